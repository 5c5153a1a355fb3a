/*
 * Computes where the museum window's controls go for a given window size, without touching a
 * widget. moveControls works through a table of named rectangles in eight steps, and most rules
 * read positions that earlier rules have just written, so the order of the statements is part of
 * the result. The steps share the column start xR and the bottom line lineB, to which several
 * columns are fitted. The small functions before it settle rounding, the tab width and whether the
 * window's size allows a layout.
 */
#include "museum/MuseumLayout.h"

#include <cmath>

namespace MuseumLayout {

namespace {

// The places being laid out: each rule reads what earlier rules set.
class MusLayoutPass
{
public:
    explicit MusLayoutPass(Places &p) : m_p(p) {}

    // Reading a name that is not in the table yields an empty rectangle, hence 0, and adds no
    // entry.
    double L(const QString &n) const { return m_p.value(n).left(); }
    double T(const QString &n) const { return m_p.value(n).top(); }
    double W(const QString &n) const { return m_p.value(n).width(); }
    double H(const QString &n) const { return m_p.value(n).height(); }
    double R(const QString &n) const { return L(n) + W(n); }
    double B(const QString &n) const { return T(n) + H(n); }

    // Moving keeps the size, and resizing keeps the left and top edges. Sizes are held at 0 or
    // more, so a window too small for a rule gives an empty control instead of a negative extent.
    void left(const QString &n, double v) { rect(n).moveLeft(v); }
    void top(const QString &n, double v) { rect(n).moveTop(v); }
    void width(const QString &n, double v) { rect(n).setWidth(std::max(0.0, v)); }
    void height(const QString &n, double v) { rect(n).setHeight(std::max(0.0, v)); }
    void place(const QString &n, double l, double t, double w, double h)
    {
        left(n, l);
        top(n, t);
        width(n, w);
        height(n, h);
    }

private:
    // Unlike the readers, this creates an entry when the name is missing.
    QRectF &rect(const QString &n) { return m_p[n]; }
    Places &m_p;
};

QString txt(int i)
{
    return QStringLiteral("txtMuseum(%1)").arg(i);
}

QString lbl(int i)
{
    return QStringLiteral("lblFieldLabel(%1)").arg(i);
}

QString link(int i)
{
    return QStringLiteral("LinkImage(%1)").arg(i);
}

} // namespace

// Rounds to the nearest whole number and sends exact halves to the even neighbour: 2.5 gives 2,
// 3.5 gives 4 and -2.5 gives -2. std::round would differ, since it takes halves away from zero.
double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

bool redrawsPicture(const QString &pictureFile)
{
    return !pictureFile.isEmpty() && !pictureFile.contains(QStringLiteral("(n.v.)"));
}

// A strip of 1001 gives 502.5 and so 502; one of 1003 gives 503.5 and so 504.
int tabWidth(double stripWidth)
{
    return int(roundHalfEven(stripWidth / 2 + 2));
}

// Both limits are exclusive: 1001 by 651 passes, while a width of exactly 1000 does not.
bool passesGate(QSize outerPixels, bool minimized)
{
    return !minimized && float(outerPixels.width()) > 1000.0f
           && float(outerPixels.height()) > 650.0f;
}

// places is taken by value and changed through p, so the caller's table stays as it was and the
// result is the returned copy.
Places moveControls(QSizeF windowTwips, Places places, float margin, const QString &pictureFile)
{
    Q_UNUSED(pictureFile) // the window draws the picture again (redrawsPicture)
    MusLayoutPass p(places);
    const double W = windowTwips.width();
    const double H = windowTwips.height();
    const double M = margin;
    const QString nav = QStringLiteral("FrameNavigation"), back = QStringLiteral("Frame_Background"),
                  so = QStringLiteral("TabStripObjekte"), sa = QStringLiteral("TabStripAusgabe"),
                  fo = QStringLiteral("FrameObjektdaten");

    // Step 1: the outer frames and the four tab frames.
    p.top(nav, H - p.L(nav) - p.H(nav) - 500);
    p.width(nav, W - 2 * p.L(nav) - M);
    p.left(back, p.L(nav));
    p.width(back, p.W(nav));
    p.height(back, p.T(nav) - p.T(back) - 100);
    // The two strips share the width left after the first one's left offset and two margins. With
    // a frame of 10000, an offset of 100 and a margin of 50, each is 4900 wide: 100 to 5000 and
    // 5050 to 9950.
    p.width(so, (p.W(back) - p.L(so) - 2 * M) / 2);
    p.height(so, p.H(back) - p.T(so) - 2 * M);
    p.place(sa, p.R(so) + M, p.T(so), p.W(so), p.H(so));
    p.width(fo, p.W(so) - 2 * p.L(fo));
    p.height(fo, p.H(so) - p.T(fo));
    // The other three tab frames repeat the final rectangle of FrameObjektdaten, so they must
    // follow its sizing.
    for (const char *frame : {"FrameAusleihe", "FrameBilder", "FrameEigenschaften"})
        p.place(QLatin1String(frame), roundHalfEven(p.L(fo)), roundHalfEven(p.T(fo)),
                roundHalfEven(p.W(fo)), roundHalfEven(p.H(fo)));
    const double FW = p.W(QStringLiteral("FrameBilder"));
    const double FH = p.H(QStringLiteral("FrameBilder"));

    // Step 2: the two columns of "Objektdaten" and "Ausleihe".
    const double w = roundHalfEven((FW - 2 * p.L(txt(307)) - 2 * M) / 2);
    for (int i : {300, 301, 302, 303, 304, 305, 306, 307, 308, 200, 201, 202, 203, 204, 207, 210})
        p.width(txt(i), w);
    // The right column ends as far from the frame's right edge as the left one starts from its
    // left edge. For a frame of 10000, a start of 100 and a margin of 50, w is 4850, and the
    // column runs from 5050 to 9900.
    p.left(txt(300), p.L(txt(307)) + w + 2 * M);
    const double xR = p.L(txt(300));
    for (int i : {301, 306, 202, 203, 204, 210})
        p.left(txt(i), xR);
    for (int i : {202, 204, 206, 213})
        p.left(lbl(i), xR);

    // Step 3: the right column of "Objektdaten".
    const double q = roundHalfEven((FH - (p.T(lbl(300)) + 3 * 255 + 2 * 100)) / 4);
    p.height(txt(300), q);
    // With q = 1000 both fields are 1900 high, the second starting 355 below the first: 100 of gap
    // and 255 for its label.
    p.place(txt(301), xR, p.T(txt(300)), w, 2 * q - 100);
    p.place(txt(306), xR, p.B(txt(301)) + 100 + 255, w, 2 * q - 100);
    p.left(lbl(301), xR);
    p.left(lbl(305), p.L(lbl(301)));
    p.top(lbl(305), p.T(lbl(301)));
    p.left(lbl(307), p.L(lbl(301)));
    p.top(lbl(307), p.T(txt(306)) - 255);
    // The common bottom line for the steps below; it is valid only once txt(306) has its final
    // place.
    const double lineB = p.B(txt(306));

    // Step 4: the head column shares its spare height over five gaps and
    // the description.
    double s = roundHalfEven(
        (p.H(so) - (13 * 315 + 12 * 355 + 2 * 100 + 255 + p.T(lbl(100)) + 1395)) / 5);
    // Uses s before the limit below, so the description goes on shrinking when the gaps no longer
    // do: s = -300 makes it 700 high.
    p.height(txt(5), s + 1000);
    // below() adds 100, so a gap with s = -100 comes to exactly 0; anything less would make the
    // controls overlap.
    if (s < -100)
        s = -100;
    // Reads the rectangle at the moment of the call, so each control must be placed before the
    // line that hangs another one below it.
    auto below = [&p](const QString &n) { return p.B(n) + 100; };
    p.top(txt(100), p.T(lbl(100)) + 255);
    p.top(lbl(101), below(txt(100)));
    p.top(txt(101), p.T(lbl(101)) + 255);
    p.top(lbl(102), below(txt(101)));
    p.top(txt(102), p.T(lbl(102)) + 255);
    p.top(lbl(103), below(txt(102)) + s);
    p.top(link(0), p.T(lbl(103)));
    p.top(txt(0), p.T(lbl(103)) + 255);
    p.top(lbl(104), below(txt(0)));
    p.top(lbl(105), p.T(lbl(104)));
    p.top(lbl(106), p.T(lbl(104)));
    p.top(txt(1), p.T(lbl(104)) + 255);
    p.top(txt(103), p.T(txt(1)));
    p.top(txt(104), p.T(txt(1)));
    p.top(lbl(107), below(txt(104)));
    p.top(txt(105), p.T(lbl(107)) + 255);
    p.top(lbl(108), below(txt(105)) + s);
    p.top(link(1), p.T(lbl(108)));
    p.top(lbl(109), p.T(lbl(108)));
    p.top(link(2), p.T(link(1)));
    p.top(lbl(110), below(lbl(108)));
    p.top(txt(106), p.T(lbl(110)) + 255);
    p.top(lbl(111), p.T(lbl(110)));
    p.top(txt(107), p.T(txt(106)));
    p.top(lbl(112), below(txt(107)) + s);
    p.top(txt(2), p.T(lbl(112)) + 255);
    p.top(txt(3), below(txt(2)));
    p.top(txt(4), below(txt(3)));
    p.width(txt(4), p.W(txt(3)));
    p.top(lbl(115), below(txt(4)) + s);
    p.top(txt(5), p.T(lbl(115)) + 255);
    p.top(lbl(116), below(txt(5)) + s);
    p.top(txt(6), p.T(lbl(116)) + 255);
    p.top(txt(7), below(txt(6)));
    p.top(lbl(117), below(txt(7)));
    p.top(txt(109), p.T(lbl(117)) + 255);
    p.top(lbl(118), p.T(lbl(117)));
    p.top(txt(110), p.T(txt(109)));

    // Step 5: three equal fields of "Objektdaten" that end at line B.
    p.top(txt(303), p.T(lbl(308)) + 255);
    // Takes three labels of 255 and two gaps of 100 off the height. With 3965 from lbl(308) to
    // lineB, each field gets 1000; rounding can shift the end by one twip.
    const double t = roundHalfEven((lineB - (p.T(lbl(308)) + 3 * 255 + 2 * 100)) / 3);
    for (int i : {303, 304, 305})
        p.height(txt(i), t);
    p.top(lbl(309), p.T(txt(303)) + t + 100);
    p.top(txt(304), p.T(lbl(309)) + 255);
    p.top(lbl(310), p.T(txt(304)) + t + 100);
    p.top(txt(305), p.T(lbl(310)) + 255);

    // Step 6: the loan tab.
    const QString status = QStringLiteral("ComboBox200(1)"), unter = QStringLiteral("CBEigensUnter"),
                  detail = QStringLiteral("LVDetail"), save = QStringLiteral("cmdSaveReq"),
                  chk = QStringLiteral("chkFinished"), choose = QStringLiteral("ComboBox200(0)"),
                  change = QStringLiteral("cmdChangeAusstellung");
    const double tL = roundHalfEven((lineB - (p.T(lbl(206)) + 3 * 255 + 2 * 100)) / 3);
    // The field gives up room for the status row beneath it. With tL = 1500 and a status height of
    // 315 it is 1140 high; after 45 the status row follows and ends at 1500.
    p.height(txt(204), tL - (p.H(status) + 45));
    p.left(txt(208), p.R(txt(202)) - p.W(txt(208)));
    p.top(txt(208), p.B(txt(204)) + 45);
    // Fills the space from the column start to one margin before txt(208), which therefore has to
    // be placed first.
    p.place(status, xR, p.T(txt(208)), p.L(txt(208)) - xR - M, p.H(status));
    p.width(txt(205), (p.W(txt(201)) - M) / 2);
    p.place(txt(206), p.R(txt(205)) + M, p.T(txt(205)), p.W(txt(205)), p.H(txt(206)));
    p.left(lbl(208), p.L(txt(206)));
    p.top(lbl(210), p.B(txt(208)));
    p.top(unter, p.T(lbl(210)) + 255);
    p.width(unter, p.R(txt(204)) - p.L(unter));
    p.top(detail, p.B(unter) + 45);
    p.width(detail, p.W(txt(207)));
    // Makes the list end exactly tL below the top of lbl(210), whatever height the box above it
    // has.
    p.height(detail, tL - (p.B(unter) + 45 - p.T(lbl(210))));
    p.place(txt(211), p.L(txt(210)), p.T(detail), p.W(txt(210)), p.H(detail));
    p.top(txt(209), p.B(detail) + 45);
    p.width(txt(209), p.W(unter));
    p.height(txt(209), tL / 3);
    p.top(lbl(213), p.B(txt(209)) + 100);
    p.top(txt(210), p.T(lbl(213)) + 255);
    // Leaves the height of the save button free between the field's end and lineB.
    p.height(txt(210), lineB - (p.T(lbl(213)) + 255 + p.H(save)));
    p.left(save, p.R(txt(210)) - p.W(save));
    p.top(save, p.B(txt(210)) + 45);
    p.top(txt(207), p.T(txt(210)));
    p.top(lbl(209), p.T(lbl(213)));
    // These rows are built upwards from the save button, so its top must already be set.
    p.top(lbl(212), p.B(save) - p.H(lbl(212)));
    p.top(link(7), p.T(lbl(212)));
    p.top(lbl(211), p.T(lbl(212)) - 255);
    p.top(link(6), p.T(lbl(211)));
    p.left(chk, p.R(txt(202)) - p.W(chk));
    // The row is fitted from the right: the checkbox ends with the column, and the chooser takes
    // what the button and a margin leave. With the checkbox at 9000, the chooser at 100, a button
    // of 300 and a margin of 50, the chooser is 8550 wide.
    p.width(choose, p.L(chk) - (M + p.L(choose) + p.W(change)));
    p.left(change, p.R(choose));

    // Step 7: the pictures and the store location.
    const QString pic = QStringLiteral("PicBShow"), next = QStringLiteral("btnPicNext"),
                  prev = QStringLiteral("btnPicPrev"), count = QStringLiteral("lblQuRSCount"),
                  root = QStringLiteral("ComboBox400(0)"), hidden = QStringLiteral("ComboBox400(1)"),
                  tree = QStringLiteral("tvStandort"), store = QStringLiteral("cmdSaveStandort");
    const double tB = roundHalfEven((FH - 2 * p.T(lbl(400))) / 3);
    p.width(pic, p.W(unter));
    p.height(pic, 2 * tB - (p.H(next) + p.H(count) + 2 * 255));
    // Centre of the picture, so its width must be set before. With a left of 100 and a width of
    // 4000 it is 2100: "next" starts at 2350 and "prev" ends at 1850.
    const double c = p.L(pic) + p.W(pic) / 2;
    p.left(next, c + 250);
    p.top(next, p.B(pic) + 45);
    p.left(prev, c - (p.W(prev) + 250));
    p.top(prev, p.T(next));
    p.left(count, c - p.W(count) / 2);
    p.top(count, p.B(next) + 45);
    p.top(lbl(401), p.B(count) + 100);
    p.top(lbl(402), p.B(count) + 100);
    p.top(root, p.T(lbl(402)) + 255);
    p.top(txt(400), p.T(root));
    p.width(txt(400), p.R(txt(204)) - p.L(txt(400)));
    // From here the lower rows are stacked upwards from lineB, while the picture and root rows
    // came from above; the tree takes the room between.
    p.top(hidden, lineB - p.H(hidden));
    for (int i : {401, 402, 403})
        p.top(txt(i), p.T(hidden));
    p.top(lbl(403), p.T(hidden) - (p.H(lbl(403)) + 45));
    for (int i : {404, 405, 406})
        p.top(lbl(i), p.T(lbl(403)));
    p.top(tree, p.B(txt(400)) + 45);
    p.width(tree, p.W(unter));
    // Ends the tree 100 above lbl(403); if the two stacks meet, the height becomes 0.
    p.height(tree, p.T(lbl(403)) - (p.B(txt(400)) + 45 + 100));
    p.left(store, p.R(tree) - p.W(store));
    p.top(store, p.B(tree) + 45);

    // Step 8: the properties list and the path label.
    const QString details = QStringLiteral("LVFundDetails");
    p.left(details, p.L(pic));
    p.width(details, p.W(pic));
    // The top stays as passed in; only the bottom is drawn to the end of the hidden row, which is
    // lineB.
    p.height(details, p.B(hidden) - p.T(details));
    p.top(lbl(407), p.T(hidden));
    p.width(lbl(407), p.W(tree));
    return places;
}

} // namespace MuseumLayout
