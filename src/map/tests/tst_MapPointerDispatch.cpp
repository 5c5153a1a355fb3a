/*
 * Checks the rules that turn mouse input on the map into actions, and the length measurement
 * beside them, on plain objects without opening a map window. The dispatch tests fill a
 * MapEditState, for presses and moves also a Context, and compare the row a classifier picks with
 * the expected one. Several conditions often hold at once in these tables, so they pin the order
 * in which conditions are tried as well as the conditions themselves. Further tests cover the
 * geometry of a dragged band, the choice among overlapping geometries, and the point list and
 * rounding of clsMeasureDistance.
 */
#include "map/MapEditState.h"
#include "map/MapPointerDispatch.h"
#include "map/clsMeasureDistance.h"
#include "shapes/clsPolygon.h"

#include <QString>

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace MapPointerDispatch;

// The editing state and window context of one row of the press table.
struct PressSetup
{
    const char *label;
    // Zero means that no geometry is being drawn; the rows for drawing use an arbitrary non-zero
    // number.
    qint32 editShapeID = 0;
    int gettingCoordinate = 0;
    int mapMode = 1;
    // Caption, enabled flag and map mode together decide whether Ctrl + Shift + right binds, so
    // the defaults here (right caption, but disabled and mode 1) do not bind.
    const char *caption = "Anlegen";
    bool enabled = false;
    bool aktShape = false;
    bool fndInfoShown = false;
    bool panMode = false;
    qint32 measureState = 0;
    // Expected row for the modifier values 0 to 7, left and right button.
    const char *left;
    const char *right;
};

// Builds one string from eight classifications, so that the character at position n is the row for
// modifier value n. Shift counts 1, Ctrl 2 and Alt 4: in "HHDEHHHH" the D at position 2 is Ctrl
// and the E at position 3 is Ctrl + Shift. This reading needs row names of exactly one letter.
QString rowsFor(int button, const PressSetup &p)
{
    MapEditState s;
    s.editShapeID = p.editShapeID;
    s.panMode = p.panMode;
    s.measureState = p.measureState;
    // An empty polygon is enough, because the expected rows depend on a geometry being present and
    // not on its points.
    if (p.aktShape)
        s.aktShape = std::make_shared<clsPolygon>();
    Context c;
    c.gettingCoordinate = p.gettingCoordinate;
    c.mapMode = p.mapMode;
    c.anlegenCaption = QString::fromUtf8(p.caption);
    c.anlegenEnabled = p.enabled;
    c.fndInfoShown = p.fndInfoShown;
    QString rows;
    for (int shift = 0; shift <= 7; ++shift)
        rows += QLatin1String(name(classifyPress(button, shift, s, c)));
    return rows;
}

// Gives a row in the idle state, so a table entry has to name only what differs from it. The
// expected strings are still unset here; add fills them in.
PressSetup setup(const char *label)
{
    PressSetup p;
    p.label = label;
    return p;
}

} // namespace

// Each block changes a few conditions against the idle row, and the letters that differ from
// "HHDEHHHH" and "JJFJJJJJ" show the effect of that change.
TEST(MapPointerDispatch, EveryPressFallsIntoTheFirstRowWhoseConditionHolds)
{
    std::vector<PressSetup> table;
    // Takes the setup by value, so a block can go on changing its own p and add it again without
    // touching rows already in the table.
    auto add = [&table](PressSetup p, const char *left, const char *right) {
        p.left = left;
        p.right = right;
        table.push_back(p);
    };
    //                                     modifier 01234567   01234567
    add(setup("idle"), "HHDEHHHH", "JJFJJJJJ");
    {
        PressSetup p = setup("drawing: Shift + left places a vertex");
        p.editShapeID = 7;
        p.mapMode = 2;
        p.caption = "Fertig";
        p.enabled = true;
        // Only position 1, Shift alone, turns from H to B; Ctrl and Ctrl + Shift keep their rows
        // while drawing.
        add(p, "HBDEHHHH", "JJFJJJJJ");
    }
    for (int mode : {1, 2, 3}) {
        // A before F: Ctrl + right hands the point over instead of copying.
        PressSetup p = setup("pick pending");
        p.gettingCoordinate = mode;
        add(p, "HHDEHHHH", "JJAJJJJJ");
    }
    {
        // C before G: Ctrl + Shift + right binds the geometry under the
        // pointer; the other right presses open its context menu.
        PressSetup p = setup("geometry under the pointer, drawing mode, Anlegen enabled");
        p.aktShape = true;
        p.mapMode = 2;
        p.enabled = true;
        add(p, "HHDEHHHH", "GGFCGGGG");
        // The pending pick takes over Ctrl + right (F becomes A), while Ctrl + Shift + right still
        // binds.
        p.gettingCoordinate = 2;
        p.label = "the same with a pick pending";
        add(p, "HHDEHHHH", "GGACGGGG");
        // The pick has to be cleared before p is used again. From here on each row breaks one
        // binding condition and restores the one before, so a C turning into G has a single cause.
        p.gettingCoordinate = 0;
        p.caption = "BK anlegen";
        p.label = "caption BK anlegen does not bind";
        add(p, "HHDEHHHH", "GGFGGGGG");
        p.caption = "Fertig";
        p.label = "caption Fertig does not bind";
        add(p, "HHDEHHHH", "GGFGGGGG");
        p.caption = "Anlegen";
        p.enabled = false;
        p.label = "Anlegen disabled does not bind";
        add(p, "HHDEHHHH", "GGFGGGGG");
        p.enabled = true;
        p.mapMode = 1;
        p.label = "viewing mode does not bind";
        add(p, "HHDEHHHH", "GGFGGGGG");
    }
    {
        PressSetup p = setup("pop-up shown: left pans");
        p.fndInfoShown = true;
        add(p, "IIDEIIII", "JJFJJJJJ");
    }
    {
        PressSetup p = setup("panning armed");
        p.panMode = true;
        add(p, "IIDEIIII", "JJFJJJJJ");
    }
    // Both non-zero measuring states must give the same rows.
    for (qint32 m : {1, 2}) {
        PressSetup p = setup("measuring: left pans");
        p.measureState = m;
        add(p, "IIDEIIII", "JJFJJJJJ");
    }
    {
        PressSetup p = setup("drawing while measuring: Shift + left still places");
        p.editShapeID = 3;
        p.measureState = 2;
        // Compared with plain measuring only position 1 differs: Shift + left stays B, while the
        // other left presses that would idle as H pan as I.
        add(p, "IBDEIIII", "JJFJJJJJ");
    }
    for (const PressSetup &p : table) {
        SCOPED_TRACE(p.label);
        EXPECT_EQ(rowsFor(1, p), QLatin1String(p.left));
        EXPECT_EQ(rowsFor(2, p), QLatin1String(p.right));
        // The middle button has no row of its own.
        EXPECT_EQ(rowsFor(4, p), QLatin1String("JJJJJJJJ"));
    }
}

// The filter compares the pointer with two remembered points, the last position and the pan press
// point; a match with either one drops the move.
TEST(MapPointerDispatch, AMoveIsHandledOnlyAwayFromTheLastPositionUnlessTheViewMoved)
{
    MapEditState s;
    s.lastMouseX = 40;
    s.lastMouseY = 30;
    Context c;
    EXPECT_EQ(classifyMove(0, 0, 40, 30, s, c), MoveRow::Filtered);
    EXPECT_EQ(classifyMove(0, 0, 41, 30, s, c), MoveRow::M6);
    // Single precision: a difference below it is no move.
    EXPECT_EQ(classifyMove(0, 0, 40.0000000001, 30, s, c), MoveRow::Filtered);
    // With the view moved, the same pixel lies over another map point, so an unmoved pointer must
    // be handled too.
    c.viewMoved = true;
    EXPECT_EQ(classifyMove(0, 0, 40, 30, s, c), MoveRow::M6);
    c.viewMoved = false;
    // Back on the pan press point nothing is handled either.
    s.panStartX = 50;
    s.panStartY = 60;
    // The last position is still (40, 30), so this move is dropped by the pan press point alone.
    EXPECT_EQ(classifyMove(1, 0, 50, 60, s, c), MoveRow::Filtered);
    s.panMode = true;
    EXPECT_EQ(classifyMove(1, 0, 51, 60, s, c), MoveRow::M1);
    // Armed panning alone is not enough: without the left button the same move is an ordinary one.
    EXPECT_EQ(classifyMove(0, 0, 51, 60, s, c), MoveRow::M6);
}

TEST(MapPointerDispatch, MoveRowsFollowButtonModifierAndState)
{
    struct Case
    {
        const char *label;
        int button, shift;
        bool marker, zoom, select, drawing, pan;
        MoveRow expected;
    };
    const Case cases[] = {
        {"vertex drag", 1, 1, true, false, false, false, false, MoveRow::M2},
        {"geometry drag", 1, 4, true, false, false, false, false, MoveRow::M3},
        {"Alt + Shift is no geometry drag", 1, 5, true, false, false, false, false,
         MoveRow::M6},
        {"Ctrl + Shift is no vertex drag", 1, 3, true, false, false, false, false, MoveRow::M6},
        {"no marker: no drag", 1, 1, false, false, false, false, false, MoveRow::M6},
        {"zoom band", 1, 2, false, true, false, false, false, MoveRow::M4},
        {"selection band", 1, 3, false, false, true, false, false, MoveRow::M4},
        {"a vertex drag before the band", 1, 1, true, true, false, false, false, MoveRow::M2},
        {"drawing with Shift", 0, 1, false, false, false, true, false, MoveRow::M5},
        {"drawing with Ctrl", 0, 2, false, false, false, true, false, MoveRow::M6},
        {"panning before everything", 1, 1, true, true, false, true, true, MoveRow::M1},
        {"right drag while panning armed", 2, 0, false, false, false, false, true, MoveRow::M6},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        MapEditState s;
        // Both remembered points are set away from the pointer at (20, 20); otherwise the filter
        // could answer before the row under test is reached.
        s.lastMouseX = s.lastMouseY = 1;
        s.panStartX = s.panStartY = 1;
        if (k.marker)
            s.aktKoordMarker = std::make_shared<clsPolygon>();
        s.zoomRectActive = k.zoom;
        s.selectRectActive = k.select;
        s.editShapeID = k.drawing ? 5 : 0;
        s.panMode = k.pan;
        EXPECT_EQ(classifyMove(k.button, k.shift, 20, 20, s, Context()), k.expected);
    }
}

// The preview follows only when both coordinates differ from the last position: 10 to 12 and 10 to
// 13 do, but a change in x or y alone does not.
TEST(MapPointerDispatch, ADragAlongOneAxisLeavesThePreview)
{
    MapEditState s;
    s.lastMouseX = 10;
    s.lastMouseY = 10;
    EXPECT_TRUE(previewFollows(12, 13, s));
    EXPECT_FALSE(previewFollows(15, 10, s)); // exactly horizontal
    EXPECT_FALSE(previewFollows(10, 4, s));  // exactly vertical
}

TEST(MapPointerDispatch, ABandDraggedAboveItsAnchorAndBackSpansAnchorToPointer)
{
    MapEditState s;
    s.dragStartX = 100;
    s.dragStartY = 100;
    // Dragging up and left makes the anchor the right and bottom edge, so Left <= Right and Top <=
    // Bottom hold; 60.4 rounds to 60 and 40.6 to 41.
    Band up = bandTo(s, 60.4, 40.6);
    EXPECT_EQ((std::array<int, 4>{up.Left, up.Top, up.Right, up.Bottom}),
              (std::array<int, 4>{60, 41, 100, 100}));
    // Uses the same state as the upward drag, which shows that the band is worked out anew from
    // the anchor and not from the previous band.
    Band back = bandTo(s, 130, 150);
    EXPECT_EQ((std::array<int, 4>{back.Left, back.Top, back.Right, back.Bottom}),
              (std::array<int, 4>{100, 100, 130, 150}));
    // Ties go to the even pixel, as whole pixels are rounded here.
    Band tie = bandTo(s, 102.5, 103.5);
    EXPECT_EQ(tie.Right, 102);
    EXPECT_EQ(tie.Bottom, 104);
    // At most 10 pixels in either direction is ignored.
    EXPECT_FALSE(bandLargeEnough(0, 0, 10, 50));
    // Both sides must exceed 10 pixels, so a long but thin band is ignored as well.
    EXPECT_FALSE(bandLargeEnough(0, 0, 50, 10));
    EXPECT_TRUE(bandLargeEnough(0, 0, 11, 11));
}

// The cases switch off one pending action after the other, so each expected row is the first that
// still applies. classifyRelease is not given the button at all.
TEST(MapPointerDispatch, AReleaseEndsTheFirstPendingActionWhateverTheButton)
{
    struct Case
    {
        bool zoom, select, koord, shape;
        qint32 measure;
        ReleaseRow expected;
    };
    const Case cases[] = {
        {true, true, true, true, 2, ReleaseRow::U1},
        {false, true, true, true, 2, ReleaseRow::U2},
        {false, false, true, true, 2, ReleaseRow::U3},
        {false, false, false, true, 2, ReleaseRow::U4},
        {false, false, false, false, 1, ReleaseRow::U5},
        {false, false, false, false, 2, ReleaseRow::U5},
        {false, false, false, false, 0, ReleaseRow::U6},
    };
    for (const Case &k : cases) {
        MapEditState s;
        s.zoomRectActive = k.zoom;
        s.selectRectActive = k.select;
        s.koordMovePending = k.koord;
        s.shapeMovePending = k.shape;
        s.measureState = k.measure;
        // Comparing the names makes a failure print the readable row instead of a bare enum value.
        EXPECT_STREQ(name(classifyRelease(s)), name(k.expected));
    }
}

// The result is an index into the hits, or -1 for an empty list. The chosen kind filters first,
// then size decides, then drawing order: with kinds 2, 5, 5 of sizes 8100, 25, 400 and kind 5
// chosen, index 1 wins although index 2 was drawn later.
TEST(MapPointerDispatch, TheDrawingModeTakesTheChosenKindThenTheSmallestThenTheLastDrawn)
{
    // The geometries under the pointer in drawing order: kind and size.
    const Hit outline{2, 8100}, feature{5, 400}, contour{5, 25}, find{9, 0}, otherFeature{5, 400};
    const struct
    {
        const char *label;
        QList<Hit> hits;
        int chosenKind, expected;
    } cases[] = {
        {"nothing under the pointer", {}, 5, -1},
        {"one geometry of another kind", {outline}, 5, 0},
        {"a feature inside the outline, features chosen", {outline, feature}, 5, 1},
        {"the same drawn the other way round", {feature, outline}, 5, 0},
        {"the outline's kind chosen", {outline, feature}, 2, 0},
        {"no kind under the pointer chosen: the smallest", {outline, feature}, 10, 1},
        {"the chosen kind before a smaller point", {feature, find}, 5, 0},
        {"of the chosen kind the smallest", {outline, contour, feature}, 5, 1},
        {"of equals the one drawn last", {feature, otherFeature}, 5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(chooseHit(c.hits, c.chosenKind), c.expected);
    }
}

TEST(MeasureDistance, TheLengthIsTheSumOfTheSegmentsRoundedOnItsDecimalDigits)
{
    struct Case
    {
        const char *label;
        std::vector<std::pair<double, double>> points;
        double expected;
    };
    const Case cases[] = {
        {"no point", {}, 0},
        {"one point", {{3, 4}}, 0},
        {"3-4-5", {{0, 0}, {3, 4}}, 5},
        {"two segments", {{0, 0}, {3, 4}, {3, 8}}, 9},
        {"square root of 2", {{0, 0}, {1, 1}}, 1.414},
        {"a tie goes to the even digit", {{0, 0}, {1.0625, 0}}, 1.062},
        {"the next tie upwards", {{0, 0}, {1.0635, 0}}, 1.064},
        {"big coordinates", {{3512000.5, 5800000.25}, {3512003.5, 5800004.25}}, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        clsMeasureDistance m;
        for (const auto &p : k.points)
            m.addPoint(p.first, p.second);
        EXPECT_DOUBLE_EQ(m.getLength(), k.expected);
    }
}

// Removing from an empty list must leave the count at 0, and the object must stay usable
// afterwards.
TEST(MeasureDistance, RemovingTheLastPointShortensAndNoPointLeftIsNoError)
{
    clsMeasureDistance m;
    m.removeLastPoint();
    EXPECT_EQ(m.pointCount(), 0);
    m.addPoint(0, 0);
    m.addPoint(3, 4);
    m.addPoint(3, 8);
    // The length drops from 9 to 5, since the segment from (3, 4) to (3, 8) goes with its end
    // point.
    m.removeLastPoint();
    EXPECT_DOUBLE_EQ(m.getLength(), 5);
    m.removeLastPoint();
    EXPECT_DOUBLE_EQ(m.getLength(), 0);
    // This removes the one point left; the next call meets an empty list.
    m.removeLastPoint();
    m.removeLastPoint();
    EXPECT_EQ(m.pointCount(), 0);
    m.addPoint(1, 1);
    m.addPoint(1, 2);
    EXPECT_DOUBLE_EQ(m.getLength(), 1);
    m.resetPoints();
    EXPECT_EQ(m.pointCount(), 0);
    EXPECT_DOUBLE_EQ(m.getLength(), 0);
}
