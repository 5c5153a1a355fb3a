// The feature window's resize layout as a pure function of the window's
// size and the designed places.
#include "excavation/frmBfn.h"

#include <gtest/gtest.h>

namespace {

// A name that is not in the hash gives a null rectangle of width and height 0, so a comparison
// fails with readable numbers instead of the lookup failing.
QRect place(const QHash<QString, QRect> &r, const char *name)
{
    return r.value(QLatin1String(name));
}

// The six cells in reading order: three rows, each with its left cell and then its right cell.
const char *const kCells[] = {"TVSchnitt",  "LVBfnKomplex",    "LVBefAngabe",
                              "LVBauPhase", "LVStratigraphie", "txtAusgabe"};

// 1280 x 800 pixels and the landed frame margin of 80 twips, worked by hand.
TEST(FeatureLayout, WindowOf1280By800PixelsGivesTheWorkedPlaces)
{
    // At 15 twips a pixel the window is 19200 by 12000. Frame2 takes two thirds after three gaps
    // of 135: 2 * (19200 - 405) / 3 = 12530. FrameRechts starts at 135 + 12530 + 135 = 12800 and
    // is 19200 - 12800 - 135 - 80 = 6185 wide.
    const auto r = frmBfn::layoutFor(19200, 12000, 80, false, frmBfn::designRects());
    EXPECT_EQ(place(r, "Frame3"), QRect(135, 10630, 18850, 735));
    EXPECT_EQ(place(r, "Frame2"), QRect(135, 0, 12530, 5180));
    EXPECT_EQ(place(r, "FrameRechts"), QRect(12800, 0, 6185, 10562));
    EXPECT_EQ(place(r, "Frame1"), QRect(135, 5248, 12530, 5314));
    EXPECT_EQ(place(r, "txtBfnMemo"), QRect(360, 2640, 7634, 2390));
    EXPECT_EQ(place(r, "txtBfnTxt"), QRect(8354, 2640, 3817, 2390));
    EXPECT_EQ(place(r, "Label4").left(), 8354);
    EXPECT_EQ(place(r, "TVSchnitt"), QRect(360, 480, 5725, 1280));
    EXPECT_EQ(place(r, "LVBfnKomplex"), QRect(6445, 480, 5725, 1280));
    EXPECT_EQ(place(r, "LVBefAngabe"), QRect(360, 2102, 5725, 1280));
    EXPECT_EQ(place(r, "LVBauPhase"), QRect(6445, 2102, 5725, 1280));
    EXPECT_EQ(place(r, "LVStratigraphie"), QRect(360, 3724, 5725, 1280));
    EXPECT_EQ(place(r, "txtAusgabe"), QRect(6445, 3724, 5725, 1280));
    EXPECT_EQ(place(r, "Label8").topLeft(), QPoint(360, 1862));
    EXPECT_EQ(place(r, "Label11").topLeft(), QPoint(6445, 3484));
    EXPECT_EQ(place(r, "Label13").left(), 6445);
    EXPECT_EQ(place(r, "TVFunde"), QRect(240, 720, 5705, 3495));
    EXPECT_EQ(place(r, "LVDWG").width(), 5705);
    EXPECT_EQ(place(r, "LVQuellen"), QRect(240, 4680, 5705, 5572));
}

// Window width and height in twips, the unit that layoutFor() takes.
struct SizeCase
{
    int W, H;
};

class FeatureLayoutSizes : public ::testing::TestWithParam<SizeCase>
{
};

// Two thirds for the fields and lists, one third for the right column, six
// equal list cells, and the sources ending as high as the output box.
TEST_P(FeatureLayoutSizes, SharesTheWindowAsDesigned)
{
    const SizeCase c = GetParam();
    const auto r = frmBfn::layoutFor(c.W, c.H, 80, false, frmBfn::designRects());
    const QRect f2 = place(r, "Frame2"), fr = place(r, "FrameRechts"), f1 = place(r, "Frame1"),
                f3 = place(r, "Frame3");
    EXPECT_NEAR(f2.width(), 2 * (c.W - 3 * 135) / 3.0, 1.0);
    EXPECT_EQ(fr.left(), f2.left() + f2.width() + 135);
    // Written as left plus width because QRect::right() is one less than that. The right column
    // ends one gap of 135 and the frame margin of 80 before the window's edge.
    EXPECT_EQ(fr.left() + fr.width(), c.W - 135 - 80);
    EXPECT_EQ(f1.width(), f2.width());
    EXPECT_LT(f1.top() + f1.height(), f3.top());
    const int h = place(r, kCells[0]).height();
    for (const char *cell : kCells)
        EXPECT_EQ(place(r, cell).height(), h) << cell;
    const QRect out = place(r, "txtAusgabe"), src = place(r, "LVQuellen");
    // Compares the space left below each box inside its own frame. In the worked window both are
    // 310: 10562 - 10252 on the right and 5314 - 5004 on the left.
    EXPECT_EQ(fr.height() - (src.top() + src.height()), f1.height() - (out.top() + out.height()));
}

INSTANTIATE_TEST_SUITE_P(, FeatureLayoutSizes,
                         ::testing::Values(SizeCase{19200, 12000}, SizeCase{28800, 16200},
                                           SizeCase{15015, 9765}));

TEST(FeatureLayout, FindsTreeKeepsItsHeightWithTheCadLink)
{
    const auto design = frmBfn::designRects();
    // The fourth argument says whether the CAD link is shown. With it the finds tree keeps its
    // designed height; without it the tree gets the 3495 of the worked window.
    const auto withCad = frmBfn::layoutFor(19200, 12000, 80, true, design);
    const auto without = frmBfn::layoutFor(19200, 12000, 80, false, design);
    EXPECT_EQ(place(withCad, "TVFunde").height(), place(design, "TVFunde").height());
    EXPECT_EQ(place(without, "TVFunde").height(), 3495);
}

TEST(FeatureLayout, TinyWindowGivesNoNegativeSize)
{
    // Smaller than the gaps alone: 300 - 3 * 135 is -105, so two thirds of it would be a width of
    // -70. Such results have to be cut off at 0 for each rectangle.
    const auto r = frmBfn::layoutFor(300, 200, 80, false, frmBfn::designRects());
    for (auto it = r.cbegin(); it != r.cend(); ++it) {
        EXPECT_GE(it.value().width(), 0) << it.key().toStdString();
        EXPECT_GE(it.value().height(), 0) << it.key().toStdString();
    }
}

} // namespace
