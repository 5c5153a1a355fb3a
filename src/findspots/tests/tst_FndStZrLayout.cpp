// The city register's resize layout as a pure function: its size gate and
// the places it gives at three window sizes.
#include "findspots/FndStZrLayout.h"

#include <gtest/gtest.h>

namespace {

// Feeds the resize layout a map from control names to design rectangles and compares the
// rectangles it returns with values worked by hand. zrName builds the keys, adding an index in
// brackets for numbered controls, as in txtSearch(0), and zrDesign supplies the input the tests
// share. Each call of zrDesign returns a fresh map, so a test can add controls to its own. The
// expected numbers rest on zrDesign: changing a place there means working them out again.
QString zrName(const char *name, int i = -1)
{
    return i < 0 ? QString::fromLatin1(name)
                 : QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i)
                       + QLatin1Char(')');
}

// The designed places (twips): the content frame 15280 wide, the show
// button's left 270 as the right margin, box 0 at 4335.
FndStZrLayout::Rects zrDesign()
{
    FndStZrLayout::Rects r;
    r.insert(zrName("FrameNavigation"), QRect(60, 8755, 15280, 615));
    r.insert(zrName("Frame1"), QRect(60, 60, 15280, 8595));
    r.insert(zrName("btnShowBeschreibung"), QRect(270, 8070, 2640, 325));
    r.insert(zrName("btnDrucken"), QRect(13210, 8070, 1800, 325));
    r.insert(zrName("btnTvAsgAkualisieren"), QRect(11740, 8070, 1200, 310));
    r.insert(zrName("TVAsg"), QRect(6210, 480, 8800, 7030));
    r.insert(zrName("txtSearch", 0), QRect(6210, 7560, 7790, 315));
    r.insert(zrName("btnSearch", 0), QRect(14050, 7545, 960, 345));
    // A step of 321 is 293 of height and 28 of gap. Box 8 stands at 4335 + 8 x 321 = 6903 and ends
    // at 7196; another 28 leads to txtKurzBeschr at 7224.
    for (int k = 0; k < 9; ++k)
        r.insert(zrName("txtBeschreibung", k), QRect(270, 4335 + 321 * k, 5805, 293));
    r.insert(zrName("txtKurzBeschr"), QRect(270, 7224, 5805, 586));
    // Spans the whole column of boxes: 7224 + 586 - 4335 = 3475.
    r.insert(zrName("TxtBeschreibungGesamt"), QRect(270, 4335, 5805, 3475));
    // All ten markers start at the same top, 4000, which no expected value repeats, so a marker
    // the layout failed to move would show.
    for (int k = 0; k < 10; ++k)
        r.insert(zrName("ImageInfo", k), QRect(15, 4000, 240, 240));
    r.insert(zrName("frameControlButtons"), QRect(7450, 7875, 7560, 715));
    r.insert(zrName("PicShow"), QRect(6210, 1035, 7560, 6855));
    r.insert(zrName("cbMapLayer"), QRect(6210, 600, 1680, 315));
    r.insert(zrName("btnZoomOut"), QRect(13395, 600, 375, 315));
    r.insert(zrName("btnZoomIn"), QRect(12980, 600, 375, 315));
    r.insert(zrName("PictureSrc"), QRect(0, 0, 7560, 6855));
    return r;
}

} // namespace

TEST(FndStZrLayout, LaysOutOnlyAboveThousandBySixHundredFiftyAndNotMinimised)
{
    struct Case
    {
        int w, h;
        bool minimised, laidOut;
    };
    // Both limits are exclusive: a width of exactly 1000 or a height of exactly 650 is refused
    // however large the other side is. A minimised window is refused at a size that otherwise
    // passes.
    const Case cases[] = {
        {1000, 800, false, false}, {1200, 650, false, false}, {1001, 651, false, true},
        {1600, 1000, true, false}, {1600, 1000, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.minimised);
        EXPECT_EQ(FndStZrLayout::laysOut(c.w, c.h, c.minimised), c.laidOut);
    }
}

TEST(FndStZrLayout, AtTheDesignSizeTheBoxesAre293HighAndTheShortOneTwice)
{
    // The boxes share 8070 - 200 - 4335 - 308 = 3227 twips; an eleventh of that is 293.4, which
    // gives 293.
    const auto r = FndStZrLayout::resizeControls(15480, 9930, 80, zrDesign());
    EXPECT_EQ(r.value(zrName("txtBeschreibung", 0)), QRect(270, 4335, 5805, 293));
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ(r.value(zrName("txtBeschreibung", k)), QRect(270, 4335 + 321 * k, 5805, 293))
            << k;
    EXPECT_EQ(r.value(zrName("txtKurzBeschr")), QRect(270, 7224, 5805, 586));
    EXPECT_EQ(r.value(zrName("TxtBeschreibungGesamt")).height(), 3475);
    // Each marker is centred on its box, a half twip to the even neighbour.
    EXPECT_EQ(r.value(zrName("ImageInfo", 0)).top(), 4362);
    // The short box is 586 high, so its middle lies 293 down, and half the marker's 240 is taken
    // off: 7397.
    EXPECT_EQ(r.value(zrName("ImageInfo", 9)).top(), 7224 + 293 - 120);
}

// The places at three window sizes (outer size in twips, frame margin 80),
// worked by hand from the design places.
TEST(FndStZrLayout, GivesTheWorkedPlacesAtThreeSizes)
{
    struct Case
    {
        // The rows below are filled by position and nearly all cells are QRect, so a swapped pair
        // would still compile. Note that search comes before searchText.
        int W, H;
        QRect nav, frame, show, print, refresh, tree, search, searchText, box8, shortText,
            tools, pic, zoomOut, zoomIn;
    };
    // Second row worked through: the button at 10140 leaves 10140 - 200 - 4335 - 308 = 5297, and
    // an eleventh, 481.5, becomes 482. The eleven shares are nine single boxes and two for the
    // short one. Box 8 then stands at 4335 + 8 x (482 + 28) = 8415.
    const Case cases[] = {
        {15480, 9930, {60, 8755, 15280, 615}, {60, 60, 15280, 8595}, {270, 8070, 2640, 325},
         {13210, 8070, 1800, 325}, {11740, 8070, 1200, 310}, {6210, 480, 8800, 7030},
         {14050, 7560, 960, 345}, {6210, 7560, 7790, 315}, {270, 6903, 5805, 293},
         {270, 7224, 5805, 586}, {7450, 7875, 7560, 715}, {6210, 1035, 8800, 6660},
         {14635, 600, 375, 315}, {14220, 600, 375, 315}},
        {19200, 12000, {60, 10825, 19000, 615}, {60, 60, 19000, 10665},
         {270, 10140, 2640, 325}, {16930, 10140, 1800, 325}, {15460, 10140, 1200, 310},
         {6210, 480, 12520, 9100}, {17770, 9630, 960, 345}, {6210, 9630, 11510, 315},
         {270, 8415, 5805, 482}, {270, 8925, 5805, 964}, {11170, 9945, 7560, 715},
         {6210, 1035, 12520, 8730}, {18355, 600, 375, 315}, {17940, 600, 375, 315}},
        // 300 twips a box exactly: 11 x 300 + 308 between box 0 and 200
        // above the button.
        {16000, 10003, {60, 8828, 15800, 615}, {60, 60, 15800, 8668}, {270, 8143, 2640, 325},
         {13730, 8143, 1800, 325}, {12260, 8143, 1200, 310}, {6210, 480, 9320, 7103},
         {14570, 7633, 960, 345}, {6210, 7633, 8310, 315}, {270, 6959, 5805, 300},
         {270, 7287, 5805, 600}, {7970, 7948, 7560, 715}, {6210, 1035, 9320, 6733},
         {15155, 600, 375, 315}, {14740, 600, 375, 315}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        const auto r = FndStZrLayout::resizeControls(c.W, c.H, 80, zrDesign());
        // value gives an empty rectangle for an unknown name, so a control missing from the result
        // fails here too.
        EXPECT_EQ(r.value(zrName("FrameNavigation")), c.nav);
        EXPECT_EQ(r.value(zrName("Frame1")), c.frame);
        EXPECT_EQ(r.value(zrName("btnShowBeschreibung")), c.show);
        EXPECT_EQ(r.value(zrName("btnDrucken")), c.print);
        EXPECT_EQ(r.value(zrName("btnTvAsgAkualisieren")), c.refresh);
        EXPECT_EQ(r.value(zrName("TVAsg")), c.tree);
        EXPECT_EQ(r.value(zrName("btnSearch", 0)), c.search);
        EXPECT_EQ(r.value(zrName("txtSearch", 0)), c.searchText);
        EXPECT_EQ(r.value(zrName("txtBeschreibung", 8)), c.box8);
        EXPECT_EQ(r.value(zrName("txtKurzBeschr")), c.shortText);
        EXPECT_EQ(r.value(zrName("frameControlButtons")), c.tools);
        EXPECT_EQ(r.value(zrName("PicShow")), c.pic);
        EXPECT_EQ(r.value(zrName("btnZoomOut")), c.zoomOut);
        EXPECT_EQ(r.value(zrName("btnZoomIn")), c.zoomIn);
        EXPECT_EQ(r.value(zrName("PictureSrc")), QRect(QPoint(0, 0), c.pic.size()));
        // Rules that hold at every size.
        EXPECT_EQ(c.searchText.width(), c.tree.width() - c.search.width() - 50);
        // Checks the table itself, and through the comparisons above the layout as well.
        // QRect::right is left + width - 1 on both sides, so the offset cancels out.
        EXPECT_EQ(c.zoomOut.right(), c.pic.right());
        EXPECT_EQ(c.shortText.height(), 2 * c.box8.height());
    }
}

TEST(FndStZrLayout, TheLayerBoxesStandAfterTheSymbolSliderAtTheTopOfNurAktuelle)
{
    FndStZrLayout::Rects r = zrDesign();
    r.insert(zrName("SliderSymbSize"), QRect(11700, 600, 1200, 300));
    r.insert(zrName("chkFndStAnzeigeAlle"), QRect(7980, 660, 1440, 285));
    const int widths[4] = {1110, 1035, 780, 660};
    for (int i = 0; i < 4; ++i)
        r.insert(zrName("chkLayerShape", i), QRect(0, 0, widths[i], 285));
    const auto placed = FndStZrLayout::resizeControls(16000, 10003, 80, r);
    // The first box starts 60 after the slider's end, 11700 + 1200 + 60 = 12960, and each further
    // one 60 after its neighbour: 12960 + 1110 + 60 = 14130. The top, 660, equals that of
    // chkFndStAnzeigeAlle and not the slider's 600.
    const int lefts[4] = {12960, 14130, 15225, 16065};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(placed.value(zrName("chkLayerShape", i)), QRect(lefts[i], 660, widths[i], 285))
            << i;
    // Without the boxes the layout places none.
    EXPECT_FALSE(FndStZrLayout::resizeControls(16000, 10003, 80, zrDesign())
                     .contains(zrName("chkLayerShape", 0)));
}
