// The feature window's resize layout: a pure function from the window's
// size and the designed places to the places of the frames and lists.
#include "frmBfn.h"

#include "core/Module1_schema_flags.h"
#include "core/mHelper.h"
#include "core_ui/Twips.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

// Halves go to the even number.
int whole(double x)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; qRound would give 3 for the
    // first.
    return static_cast<int>(std::nearbyint(x));
}

// A size never goes below zero, however small the designed margins make it.
int notBelowZero(double x)
{
    return std::max(0, whole(x));
}

} // namespace

// All lengths are twips. The steps build on each other: Frame3 fixes the bottom, Frame2 and
// FrameRechts the columns, Frame1 the rest, and then the lists inside them. Each name used must be
// in design, because at() would insert a missing one and a growing hash may move the rectangles
// the references point to.
QHash<QString, QRect> frmBfn::layoutFor(int W, int H, int g, bool hasCAD,
                                        const QHash<QString, QRect> &design)
{
    QHash<QString, QRect> r = design;
    auto at = [&r](const char *name) -> QRect & { return r[QLatin1String(name)]; };
    QRect &f3 = at("Frame3");
    const double m = f3.left();
    const double t = at("txtBfnMemo").left();
    const double T = at("TVSchnitt").top();
    // With H 9000, W 12000, g 100, margin 120 and a height of 600, the top is 9000 - 1220 = 7780
    // and the width 12000 - 340 = 11660.
    f3 = QRect(f3.left(), whole(H - (f3.height() + m + 500)), notBelowZero(W - (2 * m + g)),
               f3.height());

    // Continuing those numbers, c is (12000 - 360) / 3 = 3880 and f is (7780 - 240) / 2 = 3770, so
    // Frame2 becomes 7760 by 3770.
    const int c = whole((W - 3 * m) / 3);
    const int f = whole((f3.top() - 2 * m) / 2);
    QRect &f2 = at("Frame2");
    f2.setSize(QSize(std::max(0, 2 * c), std::max(0, f)));

    QRect &fr = at("FrameRechts");
    fr = QRect(whole(f2.left() + f2.width() + m), fr.top(),
               notBelowZero(W - (2 * m + f2.left() + f2.width() + g)),
               notBelowZero(f3.top() - (fr.top() + m / 2)));

    QRect &f1 = at("Frame1");
    f1.moveTo(whole(m), whole(f2.top() + f2.height() + m / 2));
    // The height uses the top set by moveTo just above, so the two calls cannot change places.
    f1.setSize(QSize(f2.width(), notBelowZero(f3.top() - (m / 2 + f1.top()))));

    // The memo takes two parts of the width and the note one, with the memo's left margin repeated
    // between them.
    const int d = whole((f2.width() - 3 * t) / 3);
    QRect &memo = at("txtBfnMemo");
    memo.setSize(QSize(std::max(0, 2 * d), notBelowZero(f2.height() - (memo.top() + 150))));
    QRect &note = at("txtBfnTxt");
    note =
        QRect(memo.left() + memo.width() + memo.left(), note.top(), std::max(0, d), memo.height());
    at("Label4").moveLeft(note.left());

    const int L = whole((f2.width() - 3 * t) / 2);
    // Three rows share Frame1, and S is the room kept for a label. With a height of 3400 and T
    // 400, N is 867, S about 143 and cellH 724; the rows start at 400, 1410 and 2420.
    const int N = whole((f1.height() - 2 * T) / 3);
    const double S = T / 2.8;
    const int cellH = notBelowZero(N - S);
    QRect &tv = at("TVSchnitt");
    const int x0 = tv.left();
    tv.setSize(QSize(std::max(0, L), cellH));
    const int x1 = 2 * x0 + tv.width();
    const int row2 = whole(T + N + S);
    const int row3 = whole(row2 + N + S);
    at("LVBfnKomplex") = QRect(x1, at("LVBfnKomplex").top(), std::max(0, L), cellH);
    at("LVBefAngabe") = QRect(x0, row2, std::max(0, L), cellH);
    at("LVBauPhase") = QRect(x1, row2, std::max(0, L), cellH);
    at("LVStratigraphie") = QRect(x0, row3, std::max(0, L), cellH);
    at("txtAusgabe") = QRect(x1, row3, std::max(0, L), cellH);
    at("Label13").moveLeft(x1);
    const struct
    {
        const char *label, *control;
    } labels[] = {{"Label8", "LVBefAngabe"},
                  {"Label7", "LVBauPhase"},
                  {"Label9", "LVStratigraphie"},
                  {"Label11", "txtAusgabe"}};
    for (const auto &l : labels) {
        // Needs the lists' new places. A label 200 high over a list at 1410 goes to 1180, leaving
        // 30 between them.
        QRect &lab = at(l.label);
        const QRect &ctl = at(l.control);
        lab.moveTo(ctl.left(), ctl.top() - (lab.height() + 30));
    }

    QRect &funde = at("TVFunde");
    if (!hasCAD)
        funde.setHeight(3495);
    funde.setWidth(notBelowZero(fr.width() - 2 * funde.left()));
    at("LVDWG").setWidth(funde.width());
    QRect &quellen = at("LVQuellen");
    quellen.setWidth(funde.width());
    const QRect &out = at("txtAusgabe");
    // Gives the source list the same distance to the bottom of its frame as the output box has in
    // Frame1, so both end alike.
    quellen.setHeight(
        notBelowZero(fr.height() - quellen.top() - (f1.height() - (out.top() + out.height()))));

    static const char *const moved[] = {
        "Frame3",     "Frame2",    "FrameRechts",  "Frame1",      "txtBfnMemo", "txtBfnTxt",
        "Label4",     "TVSchnitt", "LVBfnKomplex", "LVBefAngabe", "LVBauPhase", "LVStratigraphie",
        "txtAusgabe", "Label13",   "Label8",       "Label7",      "Label9",     "Label11",
        "TVFunde",    "LVDWG",     "LVQuellen"};
    QHash<QString, QRect> result;
    for (const char *n : moved)
        result.insert(QLatin1String(n), r.value(QLatin1String(n)));
    return result;
}

void frmBfn::moveControls()
{
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    // The present geometry serves as the design, so whatever layoutFor does not compute, such as
    // the frames' left edges, carries over from one resize to the next.
    QHash<QString, QRect> current;
    for (auto it = m_ctl.cbegin(); it != m_ctl.cend(); ++it)
        current.insert(it.key(), Twips::fromPixels(it.value()->geometry()));
    const QHash<QString, QRect> places =
        layoutFor(Twips::fromPixels(outer->width()), Twips::fromPixels(outer->height()),
                  qRound(mHelper::frameMargin()), Module1::hasCAD(), current);
    // Each name in the result must be a key of m_ctl, as the control found is used directly.
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        m_ctl.value(it.key())->setGeometry(Twips::toPixels(it.value()));
}

void frmBfn::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    // The limits are pixels of the outer window. At or below either one, or minimized, the
    // controls stay where they are.
    if (outer->width() > 1000 && outer->height() > 650 && !outer->isMinimized())
        moveControls();
}
