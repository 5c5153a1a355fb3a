// The viewer's resize layout: the buttons stay at the bottom in two rows,
// the picture takes the room above them.

#include "frmBild.h"

#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "core_ui/Twips.h"

#include <QMdiSubWindow>
#include <cmath>

namespace {

// A new window size becomes new places for the controls, counted in twips. Form_Resize collects
// the present places, arrangeControls computes the new ones without touching a widget, and
// Form_Resize then applies them in pixels. Both button rows are measured up from the bottom edge,
// and the picture is sized to end above the upper row. Buttons and labels only change their top.
const char *const kBildTopRow[] = {"btnOpen",   "btnKontrastP", "btnHeller", "btnRechts", "btnVor",
                                   "btnMessen", "btnMessDel",   "btnTrans",  "btnReset"};
const char *const kBildBottomRow[] = {"btnSaveAs", "btnKontrastM", "btnDunkler", "CBZoom",
                                      "btnLinks",  "btnZurueck",   "txtmasstab", "txtDistanz"};

// Twips to pixels, halves to the even pixel (centring gives half twips).
int bildPixels(double twips)
{
    return int(std::nearbyint(twips / Twips::PerPixel));
}

} // namespace

bool frmBild::layoutApplies(int widthPixels, int heightPixels)
{
    // Both limits are exclusive: a window 1000 pixels wide keeps its places, whatever its height.
    return widthPixels > 1000 && heightPixels > 650;
}

QHash<QString, QRectF> frmBild::arrangeControls(const QSizeF &window, double margin,
                                                const QHash<QString, QRectF> &design)
{
    QHash<QString, QRectF> r;
    auto at = [&](const char *name) {
        // A place already moved wins over the given one, so later steps build on the new rows. A
        // name found in neither gives an empty rectangle.
        const QString key = QLatin1String(name);
        return r.contains(key) ? r.value(key) : design.value(key);
    };
    auto putTop = [&](const char *name, double top) {
        QRectF place = at(name);
        // moveTop shifts the rectangle and keeps its height; setTop would stretch it.
        place.moveTop(top);
        r.insert(QLatin1String(name), place);
    };
    const double H = window.height();
    const double W = window.width();

    const QRectF zoomIn = at("btnZoomIn");
    const QRectF zoomOut = at("btnZoomOut");
    // With a window height of 12000 and zoom buttons 600 high, the upper row starts at 12000 -
    // 1940 = 10060 and the lower at 12000 - 1220 = 10780, which leaves 120 between them.
    const double topRow = H - (2 * zoomIn.height() + 240 + 500);
    const double bottomRow = H - (zoomOut.height() + 120 + 500);
    putTop("btnZoomIn", topRow);
    putTop("btnZoomOut", bottomRow);
    for (const char *name : kBildTopRow)
        putTop(name, topRow);
    for (const char *name : kBildBottomRow)
        putTop(name, bottomRow);

    auto centreOn = [&](const char *name, double rowTop, double rowHeight) {
        // A label 240 high in a row at 10780 that is 600 high gets the top 10780 + 300 - 120 =
        // 10960.
        putTop(name, rowTop + rowHeight / 2 - at(name).height() / 2);
    };
    centreOn("Label3", topRow, zoomIn.height());
    for (const char *name : {"Label1", "Label2", "chkSum"})
        centreOn(name, bottomRow, zoomOut.height());
    // Must follow the loop over the top row, so that the box is centred on the button's new place.
    const QRectF messen = at("btnMessen");
    centreOn("chkGeoRef", messen.top(), messen.height());

    QRectF picture = at("lead1Tool");
    picture.setWidth(W - (2 * picture.left() + margin));
    // The gap below the picture equals the one above it: with topRow 10060 and a top of 120 the
    // height is 9820, and the picture ends at 9940.
    picture.setHeight(topRow - 2 * picture.top());
    r.insert(QStringLiteral("lead1Tool"), picture);
    return r;
}

void frmBild::Form_Resize()
{
    if (isMinimized() || !layoutApplies(width(), height()))
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->isMinimized())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Resize()"));
    scope.step([this] {
        // The places now (captions fitted to the font included) are where
        // the layout starts from.
        QHash<QString, QRectF> now;
        for (auto it = m_ctl.cbegin(); it != m_ctl.cend(); ++it)
            now.insert(it.key(), QRectF(Twips::fromPixels(it.value()->geometry())));
        // Starting from the present places does not add up over several resizes, as tops and
        // picture size are computed from the window each time.
        const QHash<QString, QRectF> places =
            arrangeControls(QSizeF(Twips::fromPixels(width()), Twips::fromPixels(height())),
                            mHelper::frameMargin(), now);
        for (auto it = places.cbegin(); it != places.cend(); ++it) {
            const QRectF &p = it.value();
            // arrangeControls also returns places for names the window may not have; those are
            // passed over.
            if (QWidget *w = ctl(it.key()))
                w->setGeometry(bildPixels(p.left()), bildPixels(p.top()), bildPixels(p.width()),
                               bildPixels(p.height()));
        }
        // A fitted picture is drawn at a new scale now: the box shows it.
        if (lead1Tool->isFit() && !currentFile.isEmpty())
            showZoom();
    });
}
