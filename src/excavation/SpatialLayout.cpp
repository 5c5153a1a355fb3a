/*
 * Computes where the frames and growing controls of a resized window go, in twips, and places them
 * after conversion to pixels. The rectangles build on one another: the bottom bar fixes the record
 * panel's height, that panel fixes the others, and the panels fix the boxes inside them.
 */
#include "SpatialLayout.h"

#include "core_ui/Twips.h"

#include <QWidget>

namespace SpatialLayout {

Rects layoutFor(int W, int H, int m, const Design &d)
{
    Rects l;
    const int g = d.Frame2.left();
    l.Frame2 = QRect(g, H - (d.Frame2.height() + g + 500), W - (2 * g + m), d.Frame2.height());
    // A third of the free width, to the nearest twip (a third is never a
    // half, so no tie arises).
    const int free = W - 3 * g;
    // With W = 15002 and g = 135, free is 14597, remainder 2, so c becomes 4866 instead of 4865.
    const int c = free / 3 + (free % 3 == 2 ? 1 : 0);
    l.Frame3 = QRect(d.Frame3.left(), d.Frame3.top(), 2 * c, l.Frame2.top() - (g + d.Frame3.top()));
    l.Frame4 =
        QRect(W - (g + d.Frame4.width() + m), d.Frame4.top(), d.Frame4.width(), l.Frame3.height());
    // Frame3's left edge serves as the gap on both sides: Frame1 ends that far before Frame4, so
    // Frame3 and Frame4 must be set first.
    l.Frame1 = QRect(2 * l.Frame3.left() + l.Frame3.width(), d.Frame1.top(),
                     l.Frame4.left() - (3 * l.Frame3.left() + l.Frame3.width()), l.Frame3.height());
    l.txtBeschreibung = QRect(d.txtBeschreibung.left(), d.txtBeschreibung.top(),
                              l.Frame3.width() - (d.nameBox.left() + d.txtBeschreibung.left()),
                              l.Frame3.height() - (d.nameBox.left() + d.txtBeschreibung.top()));
    l.LVBfn = QRect(d.LVBfn.left(), d.LVBfn.top(), l.Frame1.width() - 2 * d.LVBfn.left(),
                    d.LVBfn.height());
    // The source list ends as far above its panel's bottom as the
    // description above the record panel's bottom.
    const int bottomGap =
        l.Frame3.height() - (d.txtBeschreibung.top() + l.txtBeschreibung.height());
    // bottomGap works out as nameBox.left(), because the description's height was reduced by
    // exactly that.
    l.LVQuellen = QRect(d.LVQuellen.left(), d.LVQuellen.top(), l.LVBfn.width(),
                        l.Frame1.height() - (d.LVQuellen.top() + bottomGap));
    l.LabelAusgrabung =
        QRect(d.LabelAusgrabung.left(), d.LabelAusgrabung.top(),
              l.Frame3.width() - 2 * d.LabelAusgrabung.left(), d.LabelAusgrabung.height());
    return l;
}

void apply(const Rects &r, const Controls &c)
{
    c.Frame2->setGeometry(Twips::toPixels(r.Frame2));
    c.Frame3->setGeometry(Twips::toPixels(r.Frame3));
    c.Frame4->setGeometry(Twips::toPixels(r.Frame4));
    c.Frame1->setGeometry(Twips::toPixels(r.Frame1));
    c.txtBeschreibung->setGeometry(Twips::toPixels(r.txtBeschreibung));
    c.LVBfn->setGeometry(Twips::toPixels(r.LVBfn));
    c.LVQuellen->setGeometry(Twips::toPixels(r.LVQuellen));
    c.LabelAusgrabung->setGeometry(Twips::toPixels(r.LabelAusgrabung));
}

bool laysOut(const QWidget *window)
{
    // Inside a parent, the parent is asked whether it is minimised, while the size tested stays
    // the window's own.
    const QWidget *outer = window->parentWidget() ? window->parentWidget() : window;
    return !outer->isMinimized() && window->width() > 1000 && window->height() > 650;
}

} // namespace SpatialLayout
