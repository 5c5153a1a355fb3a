// The museum window's proportional layout as a pure function of the window
// size, the frame margin and the design places it reads.
#include "museum/MuseumLayout.h"

#include <gtest/gtest.h>

namespace {

using MuseumLayout::Places;

// Builds a key in the exact spelling that design() uses in its table. The spelling matters because
// value() on a missing key hands back an empty rectangle instead of failing, so a differently
// written key would compare zeros.
QString t(int i)
{
    return QStringLiteral("txtMuseum(%1)").arg(i);
}

// The same for label keys. Several labels asked for below, such as 103 and 112, are not in
// design(); their places exist only because moveControls adds them to the map it returns.
QString l(int i)
{
    return QStringLiteral("lblFieldLabel(%1)").arg(i);
}

// The design values the layout reads (and a few widths it keeps).
Places design()
{
    // One control per row, in twips like the sizes given to moveControls. A zero stands in many
    // rows where the tests take the result from the layout.
    struct Row
    {
        const char *name;
        double left, top, width, height;
    };
    static const Row rows[] = {
        {"FrameNavigation", 120, 8905, 15000, 735},
        {"Frame_Background", 120, 120, 15000, 8685},
        {"TabStripObjekte", 4800, 480, 5100, 8205},
        {"TabStripAusgabe", 9900, 480, 5100, 8205},
        {"FrameObjektdaten", 120, 320, 0, 0},
        {"txtMuseum(307)", 120, 375, 2310, 315},
        {"txtMuseum(300)", 2670, 360, 2310, 600},
        {"lblFieldLabel(300)", 120, 120, 2310, 210},
        {"lblFieldLabel(301)", 2670, 120, 2310, 210},
        {"lblFieldLabel(100)", 120, 240, 4455, 210},
        {"txtMuseum(3)", 1680, 0, 4095, 315},
        {"txtMuseum(4)", 120, 0, 4455, 315},
        {"lblFieldLabel(108)", 120, 0, 1000, 210},
        {"lblFieldLabel(308)", 120, 3000, 2310, 210},
        {"lblFieldLabel(206)", 2670, 3600, 2310, 210},
        {"txtMuseum(204)", 2670, 3855, 2310, 800},
        {"ComboBox200(1)", 2670, 0, 1000, 330},
        {"ComboBox400(1)", 120, 0, 1100, 330},
        {"CBEigensUnter", 120, 0, 4860, 330},
        {"txtMuseum(208)", 0, 0, 1215, 315},
        {"txtMuseum(205)", 120, 3960, 1100, 315},
        {"txtMuseum(206)", 1330, 3960, 1100, 315},
        {"LVDetail", 120, 0, 2310, 900},
        {"txtMuseum(209)", 120, 0, 4860, 300},
        {"ComboBox200(0)", 120, 375, 3000, 330},
        {"tvStandort", 120, 0, 4860, 1600},
        {"lblFieldLabel(407)", 120, 0, 4860, 330},
        {"cmdSaveReq", 0, 0, 975, 300},
        {"lblFieldLabel(212)", 120, 0, 1900, 210},
        {"lblFieldLabel(403)", 120, 0, 1290, 210},
        {"chkFinished", 0, 390, 1455, 300},
        {"cmdChangeAusstellung", 0, 375, 310, 330},
        {"lblFieldLabel(400)", 120, 120, 4560, 210},
        {"PicBShow", 120, 360, 4560, 3300},
        {"btnPicNext", 0, 0, 495, 255},
        {"btnPicPrev", 0, 0, 495, 255},
        {"lblQuRSCount", 0, 0, 345, 210},
        {"txtMuseum(400)", 2280, 0, 2400, 315},
        {"cmdSaveStandort", 0, 0, 1095, 300},
        {"LVFundDetails", 120, 240, 4560, 7000},
    };
    Places p;
    // These twelve fields share one rectangle and go in first, because insert replaces an existing
    // key. txtMuseum(3) is in both lists and must end with the table's left 1680 and width 4095,
    // not with 120 and 4455 from here.
    for (int i : {100, 101, 102, 0, 104, 105, 107, 2, 3, 4, 6, 7})
        p.insert(t(i), QRectF(120, 0, 4455, 315));
    for (const Row &r : rows)
        p.insert(QString::fromLatin1(r.name), QRectF(r.left, r.top, r.width, r.height));
    return p;
}

// Turns pixels into twips at 15 twips per pixel, so 1280 by 900 becomes 19200 by 13500. The gate
// works in pixels and moveControls in twips.
QSizeF outerTwips(int widthPixels, int heightPixels)
{
    return QSizeF(widthPixels * 15.0, heightPixels * 15.0);
}

TEST(MuseumLayout, TheGateOpensAbove1000By650PixelsAndNotWhileMinimized)
{
    // Both limits are exclusive: 1000 wide fails and 1001 passes, 650 high fails and 651 passes.
    // The last case is large enough in both directions and is held back by the minimized flag
    // alone.
    const struct
    {
        int w, h;
        bool minimized, lays;
    } cases[] = {{1000, 651, false, false}, {1001, 651, false, true}, {1001, 650, false, false},
                 {1600, 1000, true, false}};
    for (const auto &c : cases)
        EXPECT_EQ(MuseumLayout::passesGate(QSize(c.w, c.h), c.minimized), c.lays)
            << c.w << "x" << c.h;
}

TEST(MuseumLayout, RoundingGoesHalfToEvenAndTabsTakeHalfTheStrip)
{
    // The two ties go in opposite directions, 10.5 down and 11.5 up, which rounding half up or
    // half down could not produce. 11.4 is no tie and goes to the nearest whole number.
    EXPECT_EQ(MuseumLayout::roundHalfEven(10.5), 10);
    EXPECT_EQ(MuseumLayout::roundHalfEven(11.5), 12);
    EXPECT_EQ(MuseumLayout::roundHalfEven(11.4), 11);
    EXPECT_EQ(MuseumLayout::tabWidth(7000), 3502);
    // An odd strip width: 3500.5 + 2 rounds to the even 3502.
    EXPECT_EQ(MuseumLayout::tabWidth(7001), 3502);
    // 7003 / 2 + 2 is 3503.5, a tie that goes up to the even 3504. Together with 7001 this rules
    // out plain truncation.
    EXPECT_EQ(MuseumLayout::tabWidth(7003), 3504);
    // A plain path is drawn again, but the same path with the suffix " (n.v.)" is not, nor is a
    // null string.
    EXPECT_TRUE(MuseumLayout::redrawsPicture(QStringLiteral("/a/b.jpg")));
    EXPECT_FALSE(MuseumLayout::redrawsPicture(QStringLiteral("/a/b.jpg (n.v.)")));
    EXPECT_FALSE(MuseumLayout::redrawsPicture(QString()));
}

TEST(MuseumLayout, ASecondPassAtTheSameSizeChangesNothing)
{
    // The first result is fed back as the design of the second pass. A place that the layout both
    // reads and writes must therefore not drift, or the controls would creep with each resize. The
    // whole maps are compared, including the places the first pass added.
    for (float m : {0.0f, 80.0f, 200.0f}) {
        const Places once = MuseumLayout::moveControls(outerTwips(1280, 900), design(), m, QString());
        const Places twice = MuseumLayout::moveControls(outerTwips(1280, 900), once, m, QString());
        EXPECT_EQ(once, twice) << "M = " << m;
    }
}

TEST(MuseumLayout, TheHeadColumnSharesItsHeightAndLimitsTheGaps)
{
    // H = 9590: the strip is 7535 high and the share s = -582.
    const Places p = MuseumLayout::moveControls(QSizeF(20000, 9590), design(), 0, QString());
    EXPECT_EQ(p.value(QStringLiteral("TabStripObjekte")).height(), 7535);
    EXPECT_EQ(p.value(t(5)).height(), 418);
    // The gaps above "Maßnahme", "Einzelfund", "Material", "Beschreibung"
    // and "Datierung" are 100 + (-100).
    const struct
    {
        int label, above;
    } gaps[] = {{103, 102}, {108, 105}, {112, 107}, {115, 4}, {116, 5}};
    // Each pair names a label and the field above it. The cut per gap stops at 100, so the label
    // touches the field. With the full share of -582 the gap would be 100 - 582 = -482 and the
    // label would cover the field.
    for (const auto &g : gaps)
        EXPECT_EQ(p.value(l(g.label)).top() - p.value(t(g.above)).bottom(), 0) << g.label;
}

TEST(MuseumLayout, WithoutMarginTheStripsAndColumnsTouch)
{
    // With margin 0 the neighbours must share an edge exactly, both the two tab strips and the two
    // field columns inside them. With margin 80 the strips stand exactly 80 apart.
    const Places p = MuseumLayout::moveControls(outerTwips(1600, 1000), design(), 0, QString());
    EXPECT_EQ(p.value(QStringLiteral("TabStripObjekte")).right(),
              p.value(QStringLiteral("TabStripAusgabe")).left());
    EXPECT_EQ(p.value(t(307)).right(), p.value(t(300)).left());
    const Places wide = MuseumLayout::moveControls(outerTwips(1600, 1000), design(), 80, QString());
    EXPECT_EQ(wide.value(QStringLiteral("TabStripAusgabe")).left()
                  - wide.value(QStringLiteral("TabStripObjekte")).right(),
              80);
}

TEST(MuseumLayout, TheListsEndAtTheObjectDataBottomLine)
{
    for (float m : {0.0f, 80.0f, 200.0f}) {
        const Places p = MuseumLayout::moveControls(outerTwips(1280, 900), design(), m, QString());
        // The bottom of txtMuseum(306) is the reference. It is not a design place, so it comes
        // from the layout and moves with the margin, while the top of LVFundDetails keeps its
        // design value of 240.
        const double lineB = p.value(t(306)).bottom();
        EXPECT_EQ(p.value(QStringLiteral("LVFundDetails")).bottom(), lineB) << m;
        EXPECT_EQ(p.value(QStringLiteral("LVFundDetails")).top(), 240) << m;
        EXPECT_EQ(p.value(QStringLiteral("ComboBox400(1)")).bottom(), lineB) << m;
        // The three equal fields end there within the third's rounding.
        EXPECT_NEAR(p.value(t(305)).bottom(), lineB, 1) << m;
        // The save button is the exception: it ends 45 twips below the common line for each of the
        // margins.
        EXPECT_EQ(p.value(QStringLiteral("cmdSaveReq")).bottom(), lineB + 45) << m;
    }
}

TEST(MuseumLayout, NearTheMinimumSizeNoSizeFallsBelowZero)
{
    // 1001 by 651 is the smallest size the gate lets through, combined here with the largest
    // margin these tests use. The loop visits each place in the result, so places added by the
    // layout are checked as well.
    const Places p = MuseumLayout::moveControls(outerTwips(1001, 651), design(), 200, QString());
    for (auto it = p.constBegin(); it != p.constEnd(); ++it) {
        EXPECT_GE(it.value().width(), 0) << it.key().toStdString();
        EXPECT_GE(it.value().height(), 0) << it.key().toStdString();
    }
    // The requirement list is the one that would come out negative there.
    EXPECT_EQ(p.value(QStringLiteral("LVDetail")).height(), 0);
}

} // namespace
