#pragma once

#include <QRect>

class QWidget;

// The resize layout that the trench window and the area and profile window
// share: the record panel takes two thirds of the width left after three
// gaps, the lists' panel and the side buttons' panel follow it, and the
// description box and the two lists grow with their panels. Pure, so that
// it is checked against worked examples without a window; each window
// hands in its own design rectangles (twips).
namespace SpatialLayout {

struct Design
{
    QRect Frame1, Frame2, Frame3, Frame4;
    QRect LabelAusgrabung;
    QRect nameBox; // the number box; only its left edge is read
    QRect txtBeschreibung, LVBfn, LVQuellen;
};

// The places (twips) the layout gives the frames and the growing controls.
struct Rects
{
    QRect Frame1, Frame2, Frame3, Frame4;
    QRect txtBeschreibung, LVBfn, LVQuellen, LabelAusgrabung;
};

// For a window of W x H twips with frame margin m.
Rects layoutFor(int W, int H, int m, const Design &d);

// The controls the layout moves, in the window that owns them.
struct Controls
{
    QWidget *Frame1, *Frame2, *Frame3, *Frame4;
    QWidget *txtBeschreibung, *LVBfn, *LVQuellen, *LabelAusgrabung;
};

// Places the controls at the rectangles (twips).
void apply(const Rects &r, const Controls &c);

// True when a window of that inner size (pixels) is laid out anew: wider
// than 1000 and higher than 650 pixels, and not minimised.
bool laysOut(const QWidget *window);

} // namespace SpatialLayout
