/*
 * Exercises the shape kinds and their collection from outside: a test creates a shape, then
 * compares its stored values, SVG text, hit answers, error number or drawn pixels with what is
 * expected. Expectations come from tables, from files read by golden(), or from a reference
 * picture drawn with plain QPainter calls. Pictures start white or mottled and are compared pixel
 * by pixel, so any change of stroking, filling or glyph drawing shows as a coordinate. Tests share
 * no shapes; the little process-wide state they touch is the default locale, the font database,
 * the wide-blend switch and the statics of HeldUpPolygon.
 */
#include "shapes/ShapeError.h"
#include "shapes/clsCircle.h"
#include "shapes/clsPoint.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShape.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"
#include "testsupport/OutsideChecker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Shape colours carry red in the lowest byte, green in the next and blue in the third, the reverse
// of the usual web notation: 0x0000FF is red and 0xFF0000 is blue.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kBlue = 0xFF0000;
// The ends of the 32-bit range, used to drive sums and differences of coordinates just past it.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

// Returns the raw bytes, so callers compare line breaks and encoding as well as text. An
// unreadable file records a failure and returns an empty array; the test then goes on and its
// comparison fails too.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(SHAPES_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test data " << name;
        return {};
    }
    return file.readAll();
}

// The error number a call fails with; 0 when it does not fail.
int errorOf(const std::function<void()> &call)
{
    // Only a ShapeError is turned into a number; any other exception passes through to the caller.
    // Because success is reported as 0, an error numbered 0 could not be told from it.
    try {
        call();
    } catch (const ShapeError &e) {
        return e.number();
    }
    return 0;
}

// Lists are compared as text so that a failed expectation shows the coordinates of both sides: the
// points 10,20 and 40,60 give "(10,20)(40,60)", an empty list gives "".
std::string printable(const PointList &list)
{
    std::string text;
    for (const POINTAPI_L &p : list)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

// QImage leaves the pixels of a new picture uninitialised, so the fill is needed before anything
// is compared. RGB32 carries no transparency, which keeps alpha out of the comparisons.
QImage whiteCanvas(int width = 100, int height = 100)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws one shape on a fresh white canvas.
QImage render(IShape &shape, bool lineOnly = false, int width = 100, int height = 100,
              bool *result = nullptr)
{
    QImage image = whiteCanvas(width, height);
    QPainter painter(&image);
    // The answer of Draw is not checked here, since some kinds draw and still return false; a
    // caller who cares passes a pointer for it.
    const bool ok = shape.Draw(&painter, lineOnly);
    if (result)
        *result = ok;
    return image;
}

// Takes a shape colour apart from the low byte up, ignoring the top byte: 0x10A0E0 becomes red
// 0xE0, green 0xA0, blue 0x10.
QColor rgb(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The match is exact, so a pixel blended at an antialiased edge counts as another colour. Callers
// probe places well inside a filled area or on an unblended line.
bool isColour(const QImage &image, int x, int y, qint32 bgr)
{
    return image.pixelColor(x, y) == rgb(bgr);
}

// Builds a polygon with a black outline and background -1, which means no fill; closed chooses
// between an area and an open line.
std::shared_ptr<clsPolygon> polygon(const PointList &points, qint32 id = -1,
                                    const QString &name = QString(), bool closed = true)
{
    auto shape = std::make_shared<clsPolygon>();
    shape->Create(points, id, 1, -1, 0, 0, 0, name, 0, closed);
    return shape;
}

// The third and fourth arguments are width and height, not a second corner. Everything after the
// ID keeps the defaults of Create, which give a black outline and no fill.
std::shared_ptr<clsRectangle> rectangle(qint32 x, qint32 y, qint32 w, qint32 h, qint32 id = -1)
{
    auto shape = std::make_shared<clsRectangle>();
    shape->Create(x, y, w, h, id);
    return shape;
}

} // namespace

// --- point list -----------------------------------------------------------------------------

TEST(ShapePointList, CountsFollowAddResizeAndReplace)
{
    // Each row prepares a fresh shape, states its count and list, then states them again after one
    // more AddPoint. The second reading shows where the next point lands, which the first alone
    // cannot tell.
    struct Case
    {
        const char *what;
        std::function<void(clsShape &)> steps;
        qint32 numPoints;
        PointList list;
        qint32 addResult; // of a further AddPoint (7, 7)
        qint32 numPointsAfterAdd;
        PointList listAfterAdd;
    };
    auto twoPoints = [](clsShape &s) {
        s.AddPoint(10, 20);
        s.AddPoint(30, 40);
    };
    // NumPoints tells how many elements are allotted, AddPoint returns how many are used, and the
    // two may differ. After growing two points to five, NumPoints is 5, yet the next add fills
    // index 2, returns 3 and leaves NumPoints at 5.
    const Case cases[] = {
        {"fresh shape", [](clsShape &) {}, 0, {}, 1, 1, {{7, 7}}},
        {"two points", twoPoints, 2, {{10, 20}, {30, 40}}, 3, 3, {{10, 20}, {30, 40}, {7, 7}}},
        {"grown to five: new elements zero, next add fills index 2 without growing",
         [&](clsShape &s) {
             twoPoints(s);
             s.setNumPoints(5);
         },
         5,
         {{10, 20}, {30, 40}, {0, 0}, {0, 0}, {0, 0}},
         3,
         5,
         {{10, 20}, {30, 40}, {7, 7}, {0, 0}, {0, 0}}},
        {"shrunk to one keeps the first point and the used count",
         [&](clsShape &s) {
             // Shrinking to one drops the second point for good: the next add goes to index 1 and
             // both it and NumPoints answer 2.
             twoPoints(s);
             s.setNumPoints(1);
         },
         1,
         {{10, 20}},
         2,
         2,
         {{10, 20}, {7, 7}}},
        {"negative count behaves as zero and keeps one element",
         [&](clsShape &s) {
             // After a negative count the list still delivers one old element although NumPoints
             // is 0. The next add writes over that element instead of following it, so the list
             // ends as (7,7) alone.
             twoPoints(s);
             s.setNumPoints(-3);
         },
         0,
         {{10, 20}},
         1,
         1,
         {{7, 7}}},
        {"replaced list changes neither count",
         [&](clsShape &s) {
             // Replacing the list leaves the used count at 2, so the next add overwrites the third
             // element (3,3) with (7,7) rather than appending a fourth.
             twoPoints(s);
             s.setShapePointList({{1, 1}, {2, 2}, {3, 3}});
         },
         2,
         {{1, 1}, {2, 2}, {3, 3}},
         3,
         3,
         {{1, 1}, {2, 2}, {7, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsShape shape;
        c.steps(shape);
        EXPECT_EQ(shape.NumPoints(), c.numPoints);
        EXPECT_EQ(printable(shape.ShapePointList()), printable(c.list));
        // This call changes the shape, so the checks of the prepared state have to stand before it
        // and those of the second state after it.
        EXPECT_EQ(shape.AddPoint(7, 7), c.addResult);
        EXPECT_EQ(shape.NumPoints(), c.numPointsAfterAdd);
        EXPECT_EQ(printable(shape.ShapePointList()), printable(c.listAfterAdd));
    }
}

// An index outside the used range is answered with false, not with an error, and covers negative
// indices as well as elements that are allotted but never filled.
TEST(ShapePointList, GetPointAnswersOnlyForUsedIndices)
{
    clsShape shape;
    shape.AddPoint(10, 20);
    shape.AddPoint(30, 40);
    shape.setNumPoints(5); // allocated but unused elements are not delivered
    const struct
    {
        qint32 index;
        bool found;
        qint32 x, y;
    } cases[] = {{0, true, 10, 20}, {1, true, 30, 40}, {2, false, -5, -6}, {-1, false, -5, -6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        // Values no stored point has. When GetPoint returns false they must still be there, which
        // shows that the output arguments stay untouched on failure.
        qint32 x = -5;
        qint32 y = -6;
        EXPECT_EQ(shape.GetPoint(c.index, x, y), c.found);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The shape filled point by point sets the standard for both AddPoints overloads, including the
// error number when a preparation makes adding fail and whatever was stored up to then.
TEST(ShapePointList, AddingAListLeavesWhatAddingItsPointsOneByOneLeaves)
{
    const PointList points{{1, 2}, {3, 4}, {5, 6}};
    const struct
    {
        const char *what;
        std::function<void(clsShape &)> before;
    } cases[] = {
        {"nothing stored", [](clsShape &) {}},
        {"points stored", [](clsShape &s) { s.AddPoint(9, 9); }},
        {"spare elements", [](clsShape &s) { s.AddPoint(9, 9); s.setNumPoints(3); }},
        {"more spare elements than points", [](clsShape &s) { s.setNumPoints(6); }},
        {"replaced longer list", [](clsShape &s) { s.AddPoint(9, 9); s.setShapePointList({{7, 7}, {8, 8}, {9, 9}}); }},
        {"replaced shorter list",
         [](clsShape &s) { s.AddPoint(9, 9); s.setNumPoints(3); s.setShapePointList({{7, 7}}); }},
    };
    // Puts the whole list, the allotted count and the points GetPoint is willing to deliver into
    // one text. The used count cannot be read directly but shows in how many of the indices 0 to 7
    // are answered.
    auto state = [](const clsShape &s) {
        std::string text = printable(s.ShapePointList()) + " n" + std::to_string(s.NumPoints());
        for (qint32 i = 0; i < 8; ++i) {
            qint32 x = 0, y = 0;
            if (s.GetPoint(i, x, y))
                text += " " + std::to_string(x) + "," + std::to_string(y);
        }
        return text;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsShape single, copied, moved;
        // All three shapes get the same preparation before any is filled, so a later difference
        // can only come from the way the points were added.
        for (clsShape *s : {&single, &copied, &moved})
            c.before(*s);
        const int singleError = errorOf([&] {
            for (const POINTAPI_L &p : points)
                single.AddPoint(p.x, p.y);
        });
        EXPECT_EQ(errorOf([&] { copied.AddPoints(points); }), singleError);
        // The moving overload may empty its argument, so it gets a copy of its own; points itself
        // is needed again for the remaining rows.
        PointList taken = points;
        EXPECT_EQ(errorOf([&] { moved.AddPoints(std::move(taken)); }), singleError);
        EXPECT_EQ(state(copied), state(single));
        EXPECT_EQ(state(moved), state(single));
    }
    // The moving Create of polygons and lines gives the shape the copying one gives.
    clsPolygon area, areaMoved;
    // Every argument that shapes the outcome is given a value other than a plain default, so that
    // an overload passing one on wrongly would show in the SVG text, the anchor or the points.
    area.Create(points, 4, 2, kRed, kBlue, 1, 2, QStringLiteral("F"), 1, true);
    areaMoved.Create(PointList(points), 4, 2, kRed, kBlue, 1, 2, QStringLiteral("F"), 1, true);
    EXPECT_EQ(state(areaMoved.BaseClass()), state(area.BaseClass()));
    EXPECT_EQ(areaMoved.getSVG(), area.getSVG());
    EXPECT_EQ(areaMoved.ShapePosX(), area.ShapePosX());
    clsPolyline line, lineMoved;
    line.Create(points, 4, 2, kRed, kBlue);
    lineMoved.Create(PointList(points), 4, 2, kRed, kBlue);
    EXPECT_EQ(state(lineMoved.BaseClass()), state(line.BaseClass()));
    EXPECT_EQ(lineMoved.getSVG(), line.getSVG());
}

// Changing the delivered list must not reach into the shape: x was set to 99 in the copy, and the
// shape still answers 1.
TEST(ShapePointList, ReturnedListIsACopy)
{
    clsShape shape;
    shape.AddPoint(1, 2);
    PointList list = shape.ShapePointList();
    list[0].x = 99;
    qint32 x = 0;
    qint32 y = 0;
    ASSERT_TRUE(shape.GetPoint(0, x, y));
    EXPECT_EQ(x, 1);
}

TEST(ShapeErrors, FailingStepsReportTheirErrorNumber)
{
    // Each row creates its own objects inside the call, so no row depends on another. The overflow
    // rows go just past 2147483647: an area of 70000 by 70000 is 4900000000, a corner at the
    // largest x plus width 1 is one too far, and a circle from the smallest x to 1 spans
    // 2147483649.
    const struct
    {
        const char *what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"point read beyond a replaced, shorter list",
         [] {
             // Two points are used but the replacing list has only one element. Index 1 therefore
             // passes as used and then fails on the list itself, which gives an error where an
             // unused index would merely be answered with false.
             clsShape s;
             s.AddPoint(1, 1);
             s.AddPoint(2, 2);
             s.setShapePointList({{5, 5}});
             qint32 x, y;
             s.GetPoint(1, x, y);
         },
         ShapeError::SubscriptOutOfRange},
        {"polygon created from an empty list", [] { clsPolygon().Create({}); },
         ShapeError::SubscriptOutOfRange},
        {"polygon without vertex drawn",
         [] {
             clsPolygon p;
             QImage image = whiteCanvas();
             QPainter painter(&image);
             p.Draw(&painter);
         },
         ShapeError::SubscriptOutOfRange},
        {"polygon without vertex hit-tested", [] { clsPolygon().HitTest(0, 0); },
         ShapeError::SubscriptOutOfRange},
        {"polygon without vertex written", [] { clsPolygon().getSVG(); },
         ShapeError::SubscriptOutOfRange},
        {"polyline created from an empty list", [] { clsPolyline().Create({}); },
         ShapeError::SubscriptOutOfRange},
        {"polyline without vertex hit-tested", [] { clsPolyline().HitTest(0, 0); },
         ShapeError::SubscriptOutOfRange},
        {"polyline distance beyond 32 bits",
         [] {
             // From the first vertex to the tested point the distance in x is 4294967295, about
             // twice what 32 bits with sign can hold. Creating the line with such a vertex is
             // accepted; only measuring fails.
             clsPolyline l;
             l.Create({{kMin, 0}, {0, 0}});
             l.HitTest(kMax, 0);
         },
         ShapeError::Overflow},
        {"rectangle area beyond 32 bits", [] { clsRectangle().Create(0, 0, 70000, 70000); },
         ShapeError::Overflow},
        {"rectangle corner beyond 32 bits", [] { clsRectangle().Create(kMax, 0, 1, 1); },
         ShapeError::Overflow},
        {"rectangle drawn with an offset beyond 32 bits",
         [] {
             // The offset has to be set after Create, which puts it back to 0. Drawing then needs
             // 10 plus the largest 32-bit value.
             clsRectangle r;
             r.Create(10, 10, 10, 10);
             r.setShapePosX(kMax);
             QImage image = whiteCanvas();
             QPainter painter(&image);
             r.Draw(&painter);
         },
         ShapeError::Overflow},
        {"rectangle never created written", [] { clsRectangle().getSVG(); },
         ShapeError::SubscriptOutOfRange},
        {"circle box beyond 32 bits", [] { clsCircle().CreateCtoC(kMin, 0, 1, 0); },
         ShapeError::Overflow},
        {"circle never created written", [] { clsCircle().getSVG(); },
         ShapeError::SubscriptOutOfRange},
        {"symbol drawn at x 32766",
         [] {
             // Drawing places text in 16-bit coordinates. The anchor 32766 would still fit, but
             // the shadow 2 units to the right needs 32768, one more than 32767.
             clsSymb s;
             s.Create(32766, 10, 65);
             QImage image = whiteCanvas();
             QPainter painter(&image);
             s.Draw(&painter);
         },
         ShapeError::Overflow},
        {"symbol drawn at y beyond 16 bits",
         [] {
             // Create accepts the anchor since it is stored in 32 bits; -40000 lies below -32768
             // and fails only when the symbol is drawn.
             clsSymb s;
             s.Create(10, -40000, 65);
             QImage image = whiteCanvas();
             QPainter painter(&image);
             s.Draw(&painter);
         },
         ShapeError::Overflow},
        {"symbol with a character code above 255",
         [] {
             // The largest character code that can be drawn is 255. The argument is wider than
             // that, so 256 is stored by Create and refused by Draw.
             clsSymb s;
             s.Create(10, 10, 256);
             QImage image = whiteCanvas();
             QPainter painter(&image);
             s.Draw(&painter);
         },
         ShapeError::InvalidArgument},
        {"symbol box beyond 32 bits",
         [] {
             // The anchor at 0 is far from any limit; it is the tested x at the very end of the
             // range that leads past 32 bits.
             clsSymb s;
             s.Create(0, 0, 65);
             s.HitTest(kMax, 0);
         },
         ShapeError::Overflow},
        {"collection item 0", [] { clsShapes().Item(0); }, ShapeError::SubscriptOutOfRange},
        {"collection label of a shape without points",
         [] {
             clsShapes shapes;
             shapes.Add(std::make_shared<clsRectangle>());
             shapes.getSVG();
         },
         ShapeError::SubscriptOutOfRange},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.call), c.number);
    }
}

// A failing call is not rolled back. A caller that catches the error holds a shape with the ID,
// anchor and vertices set up to the failing step, and must not take it for either untouched or
// complete.
TEST(ShapeErrors, FailedCallKeepsWhatItChangedBefore)
{
    clsRectangle r;
    EXPECT_EQ(errorOf([&] { r.Create(0, 0, 70000, 70000, 12); }), ShapeError::Overflow);
    EXPECT_EQ(r.ShapeID(), 12);
    // Both corners are stored before the area is reckoned, so the overflow of the area leaves two
    // points behind.
    EXPECT_EQ(r.BaseClass().NumPoints(), 2);

    clsCircle c;
    EXPECT_EQ(errorOf([&] { c.CreateCtoC(kMin, 5, 1, 0); }), ShapeError::Overflow);
    EXPECT_EQ(c.ShapePosY(), 5);
    // The first vertex, always relative to the anchor here, is already in the list when the width
    // 1 minus the smallest 32-bit value overflows; the second never arrives.
    EXPECT_EQ(printable(c.ShapePointList()), "(0,0)");

    clsPolygon p; // an empty list fails before anything is set
    // The ID 44 is not taken over, in contrast to the rectangle above, because the empty list is
    // noticed first.
    EXPECT_EQ(errorOf([&] { p.Create({}, 44); }), ShapeError::SubscriptOutOfRange);
    EXPECT_EQ(p.ShapeID(), 0);

    clsShapes shapes;
    shapes.Add(rectangle(0, 0, 1, 1, 3));
    EXPECT_EQ(errorOf([&] { shapes.Remove(2); }), ShapeError::SubscriptOutOfRange);
    EXPECT_EQ(shapes.Count(), 1);
}

// --- the shared object ----------------------------------------------------------------------

TEST(SharedShape, BareObjectAnswersNothingAndLeavesThePainterAsFound)
{
    clsShape shape;
    EXPECT_EQ(shape.BackCol(), -1);
    EXPECT_EQ(shape.ShapeCol(), 0);
    EXPECT_TRUE(shape.ShapeName().isEmpty());
    EXPECT_TRUE(shape.ShapePointList().isEmpty());

    QImage image = whiteCanvas();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    // With a fill colour set there is a brush to select even in a shape without a kind. Pen and
    // brush read afterwards must be the ones given to the painter above, and no pixel may have
    // changed.
    shape.setBackCol(kRed);
    EXPECT_FALSE(shape.Draw(&painter));
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
    painter.end();
    EXPECT_EQ(image, whiteCanvas());
    EXPECT_FALSE(shape.HitTest(0, 0));
    EXPECT_TRUE(shape.getSVG().isEmpty());
}

// The lowest byte is written first. 64 + 128 * 256 + 255 * 65536 gives 40, 80 and FF in that
// order, and the top byte is dropped, so 0x12345678 becomes 785634. System colours are not looked
// up but treated as the same plain number.
TEST(SharedShape, WebColourIsRedGreenBlueOfTheLow24Bits)
{
    const struct
    {
        qint32 colour;
        const char *web;
    } cases[] = {
        {200, "#C80000"},
        {0, "#000000"},
        {-1, "#FFFFFF"},
        {64 + 128 * 256 + 255 * 65536, "#4080FF"},
        {qint32(0x8000000F), "#0F0000"}, // system colour "button face"
        {qint32(0x80000005), "#050000"}, // system colour "window"
        {0x12345678, "#785634"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(clsShape::convertRGB2WebHex(c.colour), QLatin1String(c.web));
    }
}

// Setting goes through the interface of the kind, reading through both the kind and its BaseClass.
// A property kept in the kind itself instead of the shared object would differ between the two
// readings.
TEST(SharedShape, PropertiesSetThroughAKindReachItsSharedObject)
{
    std::vector<std::shared_ptr<DelegatingShape>> kinds{
        std::make_shared<clsPolygon>(),   std::make_shared<clsPolyline>(),
        std::make_shared<clsRectangle>(), std::make_shared<clsCircle>(),
        std::make_shared<clsPoint>(),     std::make_shared<clsSymb>()};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(typeid(*kind).name());
        IShape &s = *kind;
        // Every property gets a number of its own, from 1 to 26, so that two setters or readers
        // exchanged with one another show up in the comparison.
        s.setShapeCol(1);
        s.setBackCol(2);
        s.setShapePosX(3);
        s.setShapePosY(4);
        s.setShapeID(5);
        s.setFndStID(6);
        s.setBezID(7);
        s.setShapeKind(8);
        s.setShapePointList({{9, 10}});
        s.setGroupID(11);
        s.setShapeSize(12);
        s.setFontName(QStringLiteral("F"));
        s.setShapeName(QStringLiteral("N"));
        s.setCharSign(13);
        s.setShapeType(14);
        s.setattFColor(15);
        s.setattBColor(16);
        s.setattLineType(17);
        s.setattSolid(18);
        s.setattHatch(19);
        s.setattWidth(20);
        s.setArea(21.5);
        s.setParentID(22);
        s.setBRectMin({23, 24});
        s.setBRectMax({25, 26});
        const clsShape &b = kind->BaseClass();
        // The same readers apply to the kind and to its shared object.
        auto values = [](const auto &o) {
            // The order of the readers has to match the order of the expected numbers below. A
            // double holds every 32-bit integer exactly, so the common type loses nothing, and
            // only the area needs its fraction.
            return std::vector<double>{double(o.ShapeCol()),
                                       double(o.BackCol()),
                                       double(o.ShapePosX()),
                                       double(o.ShapePosY()),
                                       double(o.ShapeID()),
                                       double(o.FndStID()),
                                       double(o.BezID()),
                                       double(o.ShapeKind()),
                                       double(o.ShapePointList().value(0).x),
                                       double(o.ShapePointList().value(0).y),
                                       double(o.GroupID()),
                                       double(o.ShapeSize()),
                                       double(o.CharSign()),
                                       double(o.ShapeType()),
                                       double(o.attFColor()),
                                       double(o.attBColor()),
                                       double(o.attLineType()),
                                       double(o.attSolid()),
                                       double(o.attHatch()),
                                       double(o.attWidth()),
                                       o.Area(),
                                       double(o.ParentID()),
                                       double(o.BRectMin().x),
                                       double(o.BRectMin().y),
                                       double(o.BRectMax().x),
                                       double(o.BRectMax().y)};
        };
        const std::vector<double> expected{1,  2,  3,  4,  5,  6,  7,  8,    9,  10, 11, 12, 13,
                                           14, 15, 16, 17, 18, 19, 20, 21.5, 22, 23, 24, 25, 26};
        EXPECT_EQ(values(s), expected);
        EXPECT_EQ(values(b), expected);
        EXPECT_EQ(b.FontName(), QStringLiteral("F"));
        EXPECT_EQ(s.ShapeName(), QStringLiteral("N"));
    }
}

// --- creating the kinds ---------------------------------------------------------------------

TEST(OutlineCreate, AnchorColoursAndHatchFollowTheArgumentsInPolygonsAndPolylines)
{
    // Starts each row from the same neutral arguments, so that a row names only what it changes.
    // For the attribute colours and the hatch -1 means not given; for the centroid it is 0.
    struct Args
    {
        qint16 objektNr = 1;
        qint32 backColor = -1;
        qint32 lineColor = 0;
        qint32 attFColor = -1;
        qint32 attBColor = -1;
        qint32 attHatch = -1;
        qint32 centroidX = 0;
        qint32 centroidY = 0;
    };
    struct Expected
    {
        qint32 posX, posY, shapeCol, backCol, attHatch;
    };
    auto withCentroid = [](qint32 cx, qint32 cy) {
        Args a;
        a.centroidX = cx;
        a.centroidY = cy;
        return a;
    };
    auto withHatch = [](qint16 nr, qint32 hatch) {
        Args a;
        a.objektNr = nr;
        a.attHatch = hatch;
        return a;
    };
    auto withColours = [](qint32 line, qint32 fore, qint32 back, qint32 attBack) {
        Args a;
        a.lineColor = line;
        a.attFColor = fore;
        a.backColor = back;
        a.attBColor = attBack;
        return a;
    };
    // A centroid coordinate replaces that of the first vertex only when it is above 0, and each
    // axis is decided alone: centroid (7,-3) on vertex (30,40) gives the anchor (7,40). An
    // attribute colour wins whenever it is not -1, so 0, black, does replace red.
    const struct
    {
        const char *what;
        Args args;
        Expected expected;
    } cases[] = {
        {"anchor is the first vertex", Args{}, {30, 40, 0, -1, 1}},
        {"centroid y alone replaces y", withCentroid(0, 500), {30, 500, 0, -1, 1}},
        {"negative centroid keeps the vertex", withCentroid(7, -3), {7, 40, 0, -1, 1}},
        {"omitted hatch takes the object number", withHatch(3, -1), {30, 40, 0, -1, 3}},
        {"given hatch stays", withHatch(3, 2), {30, 40, 0, -1, 2}},
        {"attribute colour 0 overrides", withColours(kRed, 0, kBlue, 0), {30, 40, 0, 0, 1}},
        {"attribute colour -1 keeps the arguments",
         withColours(kRed, -1, kBlue, -1),
         {30, 40, kRed, kBlue, 1}},
    };
    const PointList points{{30, 40}, {50, 60}};
    for (const auto &c : cases) {
        const Args &a = c.args;
        clsPolygon polygonShape;
        // The two Create calls differ in one place: the polygon takes the closed flag before the
        // attribute colours, the polyline has none. The arguments after it are shifted by one, and
        // many of them would convert silently if they were confused.
        polygonShape.Create(points, -1, a.objektNr, a.backColor, a.lineColor, 0, 0, QString(), 0,
                            true, a.attFColor, a.attBColor, 0, -1, a.attHatch, 2, a.centroidX,
                            a.centroidY);
        clsPolyline polylineShape;
        polylineShape.Create(points, -1, a.objektNr, a.backColor, a.lineColor, 0, 0, QString(), 0,
                             a.attFColor, a.attBColor, 0, -1, a.attHatch, 2, a.centroidX,
                             a.centroidY);
        for (const IShape *s :
             {static_cast<IShape *>(&polygonShape), static_cast<IShape *>(&polylineShape)}) {
            SCOPED_TRACE(std::string(c.what) + (s == &polygonShape ? " (polygon)" : " (polyline)"));
            EXPECT_EQ(s->ShapePosX(), c.expected.posX);
            EXPECT_EQ(s->ShapePosY(), c.expected.posY);
            EXPECT_EQ(s->ShapeCol(), c.expected.shapeCol);
            EXPECT_EQ(s->BackCol(), c.expected.backCol);
            EXPECT_EQ(s->attHatch(), c.expected.attHatch);
            // the attribute colours only choose; they are not stored
            EXPECT_EQ(s->attFColor(), 0);
            EXPECT_EQ(s->attBColor(), 0);
        }
    }
}

// Create adds to the vertices already there instead of starting anew, so filling an object twice
// joins both outlines: two vertices and then one give three.
TEST(OutlineCreate, SecondCreateAppendsItsVertices)
{
    clsPolyline line;
    line.Create({{0, 0}, {10, 0}});
    line.Create({{20, 0}});
    EXPECT_EQ(printable(line.ShapePointList()), "(0,0)(10,0)(20,0)");
    EXPECT_EQ(line.BaseClass().NumPoints(), 3);
}

TEST(RectangleCreate, StoresCornersAreaBoxAndZeroOffset)
{
    clsRectangle r;
    // Set beforehand so that the 0 checked at the end proves that Create resets the offset and
    // does not merely find it at 0.
    r.setShapePosX(9);
    r.Create(10, 20, 30, 40);
    EXPECT_EQ(printable(r.ShapePointList()), "(10,20)(40,60)");
    EXPECT_EQ(r.BaseClass().NumPoints(), 2);
    EXPECT_EQ(r.Area(), 1200.0);
    EXPECT_EQ(r.ShapeKind(), 2);
    EXPECT_EQ(r.ShapeCol(), 0);
    EXPECT_EQ(r.BackCol(), -1);
    EXPECT_EQ(r.BRectMin(), (POINTAPI_L{10, 20}));
    EXPECT_EQ(r.BRectMax(), (POINTAPI_L{40, 60}));
    EXPECT_EQ(r.ShapePosX(), 0);

    clsRectangle negative;
    // A negative width is kept as it is: the area is -30 * 40 = -1200, and the box minimum is the
    // first corner with x 40, although the other corner at x 10 lies further left.
    negative.Create(40, 20, -30, 40);
    EXPECT_EQ(negative.Area(), -1200.0);
    EXPECT_EQ(negative.BRectMin(), (POINTAPI_L{40, 20}));
}

// The two circle methods store different things. Corner to corner keeps the first corner as anchor
// and the vertices relative to it, (0,0) and (20,40); around a centre the anchor stays 0 and the
// vertices are absolute.
TEST(CircleCreate, VerticesAndAnchorPerCreationMethod)
{
    const struct
    {
        const char *what;
        // The casts are unchecked, so the kind a row creates here must be the one its make
        // function below returns. Sizes are halved toward zero: width 5 gives 2 to either side,
        // height -3 gives -1, hence the vertices (-2,-1) and (2,1).
        std::function<void(DelegatingShape &)> create;
        std::function<std::shared_ptr<DelegatingShape>()> make;
        qint32 posX, posY;
        const char *vertices;
    } cases[] = {
        {"corner to corner",
         [](DelegatingShape &s) { static_cast<clsCircle &>(s).CreateCtoC(10, 20, 30, 60); },
         [] { return std::make_shared<clsCircle>(); }, 10, 20, "(0,0)(20,40)"},
        {"around a centre",
         [](DelegatingShape &s) { static_cast<clsCircle &>(s).CreateCOut(100, 50, 40, 20); },
         [] { return std::make_shared<clsCircle>(); }, 0, 0, "(80,60)(120,40)"},
        {"odd and negative size truncates toward zero",
         [](DelegatingShape &s) { static_cast<clsCircle &>(s).CreateCOut(0, 0, 5, -3); },
         [] { return std::make_shared<clsCircle>(); }, 0, 0, "(-2,-1)(2,1)"},
        {"point", [](DelegatingShape &s) { static_cast<clsPoint &>(s).Create(3, -4); },
         [] { return std::make_shared<clsPoint>(); }, 0, 0, "(3,-4)(4,-3)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = c.make();
        // A leftover value that each way of creating must replace, be it by the first corner or by
        // 0.
        shape->setShapePosX(77);
        c.create(*shape);
        EXPECT_EQ(shape->ShapePosX(), c.posX);
        EXPECT_EQ(shape->ShapePosY(), c.posY);
        EXPECT_EQ(printable(shape->ShapePointList()), c.vertices);
    }
}

// The minimum of the box takes the smaller x but the larger y, 200 + 5, and the maximum the
// smaller y, 200 - 5. Code reading it must not expect the minimum y to be the smaller one.
TEST(SymbolCreate, BoxHoldsTheLargerYInItsMinimumAndSecondCreateKeepsTheFirstAnchor)
{
    clsSymb s;
    s.Create(100, 200, 65);
    EXPECT_EQ(s.BRectMin(), (POINTAPI_L{95, 205}));
    EXPECT_EQ(s.BRectMax(), (POINTAPI_L{105, 195}));
    EXPECT_EQ(s.BackCol(), 0);
    EXPECT_EQ(s.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(s.Area(), 1.0);

    // The second call moves the reported anchor to 1000 but leaves the hit box and the SVG circle
    // at the first one. ShapePosX is therefore no guide to where a symbol created twice appears.
    s.Create(1000, 2000, 65, QStringLiteral("Arial"), -1, 1, 0, 0, 0, 0, 10, QStringLiteral("B"));
    EXPECT_EQ(s.ShapePosX(), 1000);
    EXPECT_TRUE(s.HitTest(100, 200));
    EXPECT_FALSE(s.HitTest(1000, 2000));
    EXPECT_TRUE(s.getSVG().contains(QLatin1String("cx=\"0.1\" cy=\"0.2\"")));
}

// --- SVG text -------------------------------------------------------------------------------

TEST(ShapeSvg, PolygonPolylineSymbolAndLabelMatchTheirFilesByteForByte)
{
    // The comparison is of UTF-8 bytes, so a changed blank, line break or attribute order fails
    // even where a viewer would show the same picture.
    clsPolygon area;
    area.Create({{0, 0}, {1500, 0}, {1500, 2000}}, -1, 1, -1, kRed, 0, 0, QStringLiteral("F1"));
    EXPECT_EQ(area.getSVG().toUtf8(), golden("polygon_without_fill.svg"));

    clsPolyline line;
    line.Create({{1000, 2000}, {3500, -250}}, -1, 1, -1, kRed, 0, 0, QStringLiteral("L1"));
    EXPECT_EQ(line.getSVG().toUtf8(), golden("polyline_red.svg"));

    clsSymb symbol;
    symbol.Create(1000, -2500, 65, QStringLiteral("Arial"), -1, 1, 0, kRed, 0, 0, 10,
                  QStringLiteral("A"));
    EXPECT_EQ(symbol.getSVG().toUtf8(), golden("symbol_red_at_negative_y.svg"));

    clsShapes labelled;
    labelled.Add(polygon({{1500, -250}, {3000, 0}, {0, 0}}, 1, QStringLiteral("A")));
    // The collection returns two texts: element 0 holds the shapes, element 1 the labels. Here
    // only the label is of interest; it stands at the first vertex, (1500,-250).
    EXPECT_EQ(labelled.getSVG()[1].toUtf8(), golden("label_at_first_vertex.svg"));
}

// Covers the joining of several kinds in the order they were added, a name outside ASCII, and the
// special treatment of type 5, whose shape is written but not labelled.
TEST(ShapeSvg, CollectionJoinsShapesWithLineBreaksAndLabelsAllButInnerContours)
{
    clsShapes layer;
    layer.Add(polygon({{0, 0}, {1500, 0}, {1500, 2000}}, 1, QStringLiteral("F1")));
    std::dynamic_pointer_cast<clsPolygon>(layer.Item(1))->setShapeCol(kRed);
    auto wall = rectangle(10, 20, 30, 40, 2);
    wall->setShapeName(QStringLiteral("Mauer ä"));
    layer.Add(wall);
    auto inner = std::make_shared<clsPolygon>();
    inner->Create({{100, 100}, {200, 100}, {200, 200}}, 3, 1, kGreen, 0, 0, 0,
                  QStringLiteral("innen"), 5);
    layer.Add(inner);
    auto symbol = std::make_shared<clsSymb>();
    symbol->Create(1000, -2500, 65, QStringLiteral("Arial"), 4, 1, 0, kRed, 0, 0, 10,
                   QStringLiteral("A"));
    layer.Add(symbol);

    const auto svg = layer.getSVG();
    EXPECT_EQ(svg[0].toUtf8(), golden("layer_shapes.svg"));
    EXPECT_EQ(svg[1].toUtf8(), golden("layer_labels.svg"));

    // The argument limits the output to one type. Type 5 brings the inner contour alone, starting
    // with its line break, and no label at all.
    const auto onlyInner = layer.getSVG(5);
    EXPECT_TRUE(onlyInner[0].startsWith(QLatin1String("\r\n<polygon fill = \"#00FF00\"")));
    EXPECT_TRUE(onlyInner[1].isEmpty());

    // An empty collection yields two empty texts, without a stray line break.
    const auto none = clsShapes().getSVG();
    EXPECT_TRUE(none[0].isEmpty());
    EXPECT_TRUE(none[1].isEmpty());
}

// Coordinates are whole thousandths. Trailing zeros are dropped, so 100010 gives 100.01 and 1000
// gives 1, while a sign survives a whole part of 0, so -250 gives -0.25. The smallest 32-bit value
// is included because its magnitude does not fit in 32 bits with sign.
TEST(ShapeSvg, VerticesAreWrittenInThousandthsWithPointAndSign)
{
    const struct
    {
        qint32 value;
        const char *text;
    } cases[] = {
        {1500, "1.5"},  {1000, "1"},        {-250, "-0.25"},       {12345, "12.345"},
        {-1, "-0.001"}, {0, "0"},           {20, "0.02"},          {999, "0.999"},
        {-1000, "-1"},  {100010, "100.01"}, {kMax, "2147483.647"}, {kMin, "-2147483.648"},
    };
    // German number formatting uses a decimal comma, which would break the coordinate pairs. With
    // it as default the output must still have points. The setting holds for the whole process,
    // hence the reset at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        clsPolygon p; // one vertex: no blank after the single pair
        p.Create({{c.value, 7}});
        const QString svg = p.getSVG();
        const QString expected = QLatin1String("\r\npoints =\"") + QLatin1String(c.text) +
                                 QLatin1String(",0.007\">\r\n");
        EXPECT_TRUE(svg.contains(expected)) << svg.toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

// These kinds write only their vertex pairs as plain integers, each followed by a blank, then a
// line break: no element, no thousandths. A circle created corner to corner writes its relative
// vertices, so its place is not in the text.
TEST(ShapeSvg, RectangleCircleAndPointWriteTheirIntegerVertices)
{
    auto circleCtoC = std::make_shared<clsCircle>();
    circleCtoC->CreateCtoC(10, 20, 30, 60);
    auto circleCOut = std::make_shared<clsCircle>();
    circleCOut->CreateCOut(100, 50, 40, 20);
    auto point = std::make_shared<clsPoint>();
    point->Create(-3, 4);
    auto extremes = std::make_shared<clsPoint>();
    // A point stores a second vertex one further in x and y. One less than the largest value is
    // therefore the last y that works: the second vertex lands exactly on 2147483647.
    extremes->Create(kMin, kMax - 1);
    auto moved = rectangle(10, 20, 30, 40);
    moved->setShapePosX(5); // the offset does not appear
    const struct
    {
        const char *what;
        std::shared_ptr<IShape> shape;
        const char *text;
    } cases[] = {
        {"rectangle", moved, "10,20 40,60 \r\n"},
        {"circle corner to corner", circleCtoC, "0,0 20,40 \r\n"},
        {"circle around a centre", circleCOut, "80,60 120,40 \r\n"},
        {"point", point, "-3,4 -2,5 \r\n"},
        {"point at the ends of 32 bits", extremes,
         "-2147483648,2147483646 -2147483647,2147483647 \r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shape->getSVG(), QLatin1String(c.text));
    }
}

// The polygon and the symbol share one name, hence two equal titles. Quotes and apostrophes are
// escaped as well, and the labels go through the same replacement as the titles.
TEST(ShapeSvg, NamesAreEscapedSoThatAnXmlParserAcceptsTheFile)
{
    const QString name = QStringLiteral("A&B<1>");
    clsShapes layer;
    layer.Add(polygon({{0, 0}, {1000, 0}, {1000, 1000}}, 1, name));
    auto line = std::make_shared<clsPolyline>();
    line->Create({{0, 0}, {2000, 2000}}, 2, 1, -1, 0, 0, 0, QStringLiteral("\"O'Neil\" ä"));
    layer.Add(line);
    auto symbol = std::make_shared<clsSymb>();
    symbol->Create(500, 500, 65, QStringLiteral("Arial"), 3, 1, 0, 0, 0, 0, 10, name);
    layer.Add(symbol);

    const auto svg = layer.getSVG();
    EXPECT_EQ(svg[0].count(QLatin1String("<title>A&amp;B&lt;1&gt;</title>")), 2);
    EXPECT_TRUE(svg[0].contains(QString::fromUtf8("<title>&quot;O&apos;Neil&quot; ä</title>")));
    EXPECT_TRUE(svg[1].contains(QLatin1String(">A&amp;B&lt;1&gt;</text>")));

    // Without the program the test ends here and rests on the text checks above; with it, a real
    // parser has to accept the output.
    const QString xmllint = outsideChecker(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("layer.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The collection delivers fragments without a root element. They become a document only with
    // this declaration and the enclosing svg element, which also supplies the namespace.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">");
    file.write(svg[0].toUtf8());
    file.write(svg[1].toUtf8());
    file.write("</svg>\r\n");
    file.close();
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    // The exit code means something only once the process has ended, so running out of the 30
    // seconds stops the test here.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// --- hit testing ----------------------------------------------------------------------------

TEST(ShapeHitTest, EachKindAnswersByItsOwnRule)
{
    // Polygon answers go by whole cells: a point stands for the cell to its right and below. Of
    // the square from 0 to 100, x 0 to 99 are inside and x 100 is outside, and the same holds for
    // y.
    const PointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto openSquare = polygon(square, 1, QString(), false);
    auto closedSquare = polygon(square);
    auto movedSquare = polygon(square);
    movedSquare->setShapePosX(500); // the anchor does not move the area
    auto bowTie = polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
    // The centre of the star is enclosed twice. Under the alternate fill rule an even count is
    // outside, so the middle misses while a tip hits.
    auto star = polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    // Stored from x 10 to 40 and drawn 5 further right. The hit test follows the stored place, so
    // x 12 hits and x 44, which is drawn, does not.
    auto movedRectangle = rectangle(10, 20, 30, 40);
    movedRectangle->setShapePosX(5);
    auto flippedRectangle = rectangle(40, 20, -30, 40);
    auto line = [](const PointList &points) {
        auto shape = std::make_shared<clsPolyline>();
        shape->Create(points);
        return shape;
    };
    // The polyline answers agree with this reckoning: the distances to both ends of a segment,
    // each rounded, add up to its rounded length. At 7 off the middle of 100 that is 50 + 50, a
    // hit; at 8 off it is 51 + 51, a miss. So the reach grows with the length, and the line from
    // (0,0) to (2,2) misses its own midpoint, 1 + 1 against 3.
    auto shortLine = line({{0, 0}, {10, 0}});
    auto symbol = std::make_shared<clsSymb>();
    // The size 50 has no influence on the hit box, which stays 95 to 105 by 195 to 205 with both
    // ends included.
    symbol->Create(100, 200, 65, QStringLiteral("Arial"), -1, 1, 0, 0, 0, 0, 50);
    auto circle = std::make_shared<clsCircle>();
    circle->CreateCtoC(10, 20, 30, 60);
    auto point = std::make_shared<clsPoint>();
    point->Create(5, 5);

    const struct
    {
        const char *what;
        std::shared_ptr<IShape> shape;
        qint32 x, y;
        bool hit;
    } cases[] = {
        {"open polygon, inside its area", openSquare, 50, 50, true},
        {"open polygon, outside", openSquare, 150, 50, false},
        {"closed polygon, left edge", closedSquare, 0, 50, true},
        {"closed polygon, last column inside", closedSquare, 99, 99, true},
        {"closed polygon, right edge", closedSquare, 100, 50, false},
        {"closed polygon, bottom edge", closedSquare, 50, 100, false},
        {"polygon with moved anchor, stored area", movedSquare, 50, 50, true},
        {"bow tie, left lobe", bowTie, 20, 50, true},
        {"bow tie, open top between the lobes", bowTie, 50, 20, false},
        {"star, a tip", star, 50, 15, true},
        {"star, centre enclosed twice", star, 50, 45, false},
        {"offset rectangle, stored place", movedRectangle, 12, 30, true},
        {"offset rectangle, drawn place only", movedRectangle, 44, 30, false},
        {"rectangle, right edge", movedRectangle, 40, 30, false},
        {"rectangle, last cell inside", movedRectangle, 39, 59, true},
        {"rectangle with negative width", flippedRectangle, 12, 30, true},
        {"polyline, midpoint", shortLine, 5, 0, true},
        {"polyline, 2 off the middle", shortLine, 5, 2, true},
        {"polyline, first end", shortLine, 0, 0, true},
        {"polyline, last end", shortLine, 10, 0, true},
        {"polyline, 3 off the middle", shortLine, 5, 3, false},
        {"polyline, beyond the end", shortLine, 11, 0, false},
        {"polyline, before the start", shortLine, -1, 0, false},
        {"polyline, 1 off the end", shortLine, 10, 1, false},
        {"polyline of 100, 7 off", line({{0, 0}, {100, 0}}), 50, 7, true},
        {"polyline of 100, 8 off", line({{0, 0}, {100, 0}}), 50, 8, false},
        {"polyline of 1000, 22 off", line({{0, 0}, {1000, 0}}), 500, 22, true},
        {"polyline of 1000, 23 off", line({{0, 0}, {1000, 0}}), 500, 23, false},
        {"diagonal polyline, own midpoint", line({{0, 0}, {2, 2}}), 1, 1, false},
        {"polyline, no closing segment", line({{0, 0}, {10, 0}, {10, 10}}), 5, 5, false},
        {"polyline of one vertex", line({{5, 5}}), 5, 5, false},
        {"symbol, anchor", symbol, 100, 200, true},
        {"symbol, upper left corner", symbol, 95, 195, true},
        {"symbol, lower right corner", symbol, 105, 205, true},
        {"symbol, left of box", symbol, 94, 200, false},
        {"symbol, right of box", symbol, 106, 200, false},
        {"symbol, above box", symbol, 100, 194, false},
        {"symbol, below box", symbol, 100, 206, false},
        {"circle, centre", circle, 20, 40, false},
        {"point, its vertex", point, 5, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shape->HitTest(c.x, c.y), c.hit);
    }
}

// At (75,75) both squares are hit and the one added first answers, although the later one is drawn
// over it. A miss gives 0, so a shape whose ID is 0 cannot be told from no shape.
TEST(ShapeHitTest, CollectionAnswersTheEarliestAddedShapeHit)
{
    clsShapes layer;
    layer.Add(polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 7));
    layer.Add(polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 9));
    EXPECT_EQ(layer.HitTest(75, 75), 7);
    EXPECT_EQ(layer.HitTest(120, 120), 9);
    EXPECT_EQ(layer.HitTest(300, 300), 0);
    layer.Remove(1);
    EXPECT_EQ(layer.HitTest(75, 75), 9);
}

// --- collection -----------------------------------------------------------------------------

TEST(ShapeCollection, FindsByIdAndRemovesByPosition)
{
    // The IDs are chosen unlike the positions, which count from 1, so that mixing up the two would
    // fail. A search that finds nothing returns a null pointer and sets the position to -1.
    clsShapes layer;
    for (qint32 id : {11, 12, 13})
        layer.Add(rectangle(0, 0, 1, 1, id));
    qint32 colIndex = 0;
    auto found = layer.getShapeByShapeID(13, colIndex);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ShapeID(), 13);
    EXPECT_EQ(colIndex, 3);
    EXPECT_FALSE(layer.getShapeByShapeID(99, colIndex));
    EXPECT_EQ(colIndex, -1);

    // Removal goes by position, and the later shapes move up: after position 1 is gone, ID 12
    // stands there. A position found earlier is no longer valid afterwards.
    layer.Remove(1);
    EXPECT_EQ(layer.Count(), 2);
    EXPECT_EQ(layer.Item(1)->ShapeID(), 12);
    std::vector<qint32> ids;
    for (const auto &shape : layer)
        ids.push_back(shape->ShapeID());
    EXPECT_EQ(ids, (std::vector<qint32>{12, 13}));
}

// In both filters 0 means no restriction, and when both are given a shape must satisfy the two.
// The order of arguments is type before kind here, whereas the rectangle's Create takes kind
// before type.
TEST(ShapeCollection, DrawFilterSelectsByKindAndType)
{
    auto filled = [](qint32 x, qint16 kind, qint16 type, qint32 colour) {
        auto r = std::make_shared<clsRectangle>();
        r->Create(x, 10, 20, 20, -1, kind, type, colour, 0, colour);
        return r;
    };
    const struct
    {
        const char *what;
        qint16 type;
        qint32 kind;
        bool red, green, blue;
    } cases[] = {
        {"everything", 0, 0, true, true, true},
        {"kind 3 of any type", 0, 3, true, true, false},
        {"type 1 of any kind", 1, 0, true, false, true},
        {"kind 3 and type 2", 2, 3, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clsShapes layer;
        layer.Add(filled(10, 3, 1, kRed));
        layer.Add(filled(40, 3, 2, kGreen));
        layer.Add(filled(70, 4, 1, kBlue));
        QImage image = whiteCanvas();
        QPainter painter(&image);
        layer.Draw(&painter, c.type, c.kind);
        painter.end();
        // The squares are 20 wide and start at x 10, 40 and 70, so each probe lies 10 inside its
        // own square and touches neither an outline nor a neighbour.
        EXPECT_EQ(isColour(image, 20, 20, kRed), c.red);
        EXPECT_EQ(isColour(image, 50, 20, kGreen), c.green);
        EXPECT_EQ(isColour(image, 80, 20, kBlue), c.blue);
    }
}

// Offset sets the anchor of every shape, but only some kinds draw by it. The polygon reports 40 as
// its x and is still drawn at its vertices, while the rectangle moves from (0,0) to (40,20).
TEST(ShapeCollection, OffsetMovesRectanglesButNotPolygons)
{
    clsShapes layer;
    auto r = std::make_shared<clsRectangle>();
    r->Create(0, 0, 10, 10, 1, 2, 0, kRed, 0, kRed);
    layer.Add(r);
    auto p = std::make_shared<clsPolygon>();
    p->Create({{0, 50}, {10, 50}, {10, 60}, {0, 60}}, 2, 1, kBlue, kBlue);
    layer.Add(p);
    layer.Offset(40, 20);
    EXPECT_EQ(p->ShapePosX(), 40);
    QImage image = whiteCanvas();
    QPainter painter(&image);
    layer.Draw(&painter);
    painter.end();
    EXPECT_TRUE(isColour(image, 45, 25, kRed));
    EXPECT_TRUE(isColour(image, 5, 5, 0xFFFFFF));
    EXPECT_TRUE(isColour(image, 5, 55, kBlue));
}

// --- drawing --------------------------------------------------------------------------------

TEST(ShapeDrawing, PenAndBrushFollowLineOnlyFillAndHatch)
{
    // Each row describes one way the settings can compete, and what shows in the middle and along
    // the left edge as the result.
    struct Case
    {
        const char *what;
        bool lineOnly;
        qint32 backCol;
        qint16 shapeType;
        qint32 attSolid;
        qint32 attWidth;
        qint32 attLineType;
        const char *inside; // "white", "fill" or "hatch" at the middle
        bool thickOutline;  // pen colour 2 units inside the left edge
        bool dottedOutline; // gaps along the left edge
    };
    // A hatch needs a fill colour, type 1 and attSolid -1 together; with any other type or
    // attSolid the fill is solid. Drawing lines only sets aside the width too: the first row asks
    // for 5 and gets no thick outline. A dotted line shows gaps only at width 1.
    const Case cases[] = {
        {"line only beats fill and hatch", true, kBlue, 1, -1, 5, 0, "white", false, false},
        {"no fill beats hatch", false, -1, 1, -1, 1, 0, "white", false, false},
        {"hatched", false, kBlue, 1, -1, 1, 0, "hatch", false, false},
        {"solid when not type 1", false, kBlue, 0, -1, 1, 0, "fill", false, false},
        {"solid when attSolid is not -1", false, kBlue, 1, 0, 1, 0, "fill", false, false},
        {"wide pen", false, -1, 0, 0, 5, 0, "white", true, false},
        {"dotted thin pen", false, -1, 0, 0, 1, 2, "white", false, true},
        {"dotted wide pen comes out solid", false, -1, 0, 0, 3, 2, "white", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsRectangle r;
        r.Create(10, 10, 80, 80, -1, 2, c.shapeType, kRed);
        r.setBackCol(c.backCol);
        r.setattSolid(c.attSolid);
        r.setattHatch(4); // cross
        r.setattWidth(c.attWidth);
        r.setattLineType(c.attLineType);
        bool ok = false;
        const QImage image = render(r, c.lineOnly, 100, 100, &ok);
        EXPECT_TRUE(ok);
        int filled = 0;
        // Counts fill-coloured pixels in a field of 40 by 40 that stays clear of even the widest
        // outline. 1600 means solid, 0 means empty, and anything between is a hatch whose gaps
        // leave the white showing.
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x)
                filled += isColour(image, x, y, kBlue) ? 1 : 0;
        const std::string inside = c.inside;
        if (inside == "white")
            EXPECT_EQ(filled, 0);
        else if (inside == "fill")
            EXPECT_EQ(filled, 40 * 40);
        else
            EXPECT_TRUE(filled > 0 && filled < 40 * 40) << filled;
        int gaps = 0;
        // Walks down 60 pixels of the left edge. 60 gaps would mean no line at all, which is why
        // the count must stay below that even for a dotted one.
        for (int y = 20; y < 80; ++y)
            gaps += isColour(image, 10, y, kRed) ? 0 : 1;
        EXPECT_LT(gaps, 60); // the outline is there
        EXPECT_EQ(gaps > 0, c.dottedOutline);
        // The outline is centred on x 10, so a pen of 5 covers x 8 to 12 while one of 3 ends at
        // 11. Column 12 thus tells the wide pen from the others.
        EXPECT_EQ(isColour(image, 12, 50, kRed), c.thickOutline);
    }
}

// With the offset 5 the left edge is at 10 + 5 = 15 and the last column at 15 + 30 - 1 = 44; the
// columns next to them on the outside must stay white.
TEST(ShapeDrawing, RectangleIsDrawnAtItsCornersPlusTheOffset)
{
    auto r = rectangle(10, 20, 30, 40);
    r->setShapeCol(kRed);
    r->setShapePosX(5);
    const QImage image = render(*r);
    EXPECT_FALSE(isColour(image, 14, 30, kRed));
    EXPECT_TRUE(isColour(image, 15, 30, kRed));
    EXPECT_TRUE(isColour(image, 44, 30, kRed));
    EXPECT_FALSE(isColour(image, 45, 30, kRed));
}

// The return value false does not mean that nothing was drawn: both open kinds draw their line and
// report false, and only the closed polygon reports true. Their fill colour is ignored as well.
TEST(ShapeDrawing, OpenPolygonAndPolylineDrawOnlyTheirLineAndReportFalse)
{
    const PointList vertices{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    clsPolygon open;
    open.Create(vertices, 1, 1, kBlue, kRed, 0, 0, QString(), 0, false);
    clsPolyline line;
    line.Create(vertices, 1, 1, kBlue, kRed);
    clsPolygon closed;
    closed.Create(vertices, 1, 1, kBlue, kRed);
    for (IShape *shape : {static_cast<IShape *>(&open), static_cast<IShape *>(&line)}) {
        // Starts as the opposite of what is expected, so that the value checked can only have come
        // from Draw.
        bool ok = true;
        const QImage image = render(*shape, false, 100, 100, &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(isColour(image, 50, 10, kRed));
        EXPECT_TRUE(isColour(image, 50, 50, 0xFFFFFF)); // not filled
        EXPECT_TRUE(isColour(image, 10, 50, 0xFFFFFF)); // not closed
    }
    bool ok = false;
    const QImage image = render(closed, false, 100, 100, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(isColour(image, 50, 50, kBlue));
    EXPECT_TRUE(isColour(image, 10, 50, kRed));
}

// The vertices are relative to the anchor. At (10,20) the box of 20 by 40 has its middle at
// (20,40); with the anchor at (100,100) the middle is at (110,120) and the old place stays white.
TEST(ShapeDrawing, CircleBoxFollowsItsAnchor)
{
    clsCircle circle;
    circle.CreateCtoC(10, 20, 30, 60);
    circle.setBackCol(kBlue);
    QImage image = render(circle, false, 200, 200);
    EXPECT_TRUE(isColour(image, 20, 40, kBlue));
    circle.setShapePosX(100);
    circle.setShapePosY(100);
    image = render(circle, false, 200, 200);
    EXPECT_FALSE(isColour(image, 20, 40, kBlue));
    EXPECT_TRUE(isColour(image, 110, 120, kBlue));
    circle.setBackCol(-1);
    image = render(circle, false, 200, 200);
    EXPECT_TRUE(isColour(image, 110, 120, 0xFFFFFF)); // outline only
}

TEST(ShapeDrawing, SymbolHasAShadowAndAPaintedCellOnlyWithBackground)
{
    // Sorts pixels into symbol, shadow and background by loose limits, since blended edge pixels
    // have mixed colours and are left out. Uniting an empty QRect with a pixel gives that pixel,
    // so the two rectangles grow into the bounds of their colour.
    auto classify = [](const QImage &image, QRect *blue, QRect *dark, int *red) {
        *red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    *blue |= QRect(x, y, 1, 1);
                else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                    *dark |= QRect(x, y, 1, 1);
                else if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++*red;
            }
    };
    for (qint32 backColour : {0, kRed}) {
        SCOPED_TRACE(backColour);
        clsSymb symbol;
        symbol.Create(20, 60, 'H', QStringLiteral("Arial"), -1, 1, backColour, kBlue, 0, 0, 40);
        QImage image = whiteCanvas();
        QPainter painter(&image);
        const QFont before = painter.font();
        EXPECT_TRUE(symbol.Draw(&painter, true)); // line only changes nothing
        EXPECT_EQ(painter.font(), before);
        painter.end();
        QRect blue, dark;
        int red = 0;
        classify(image, &blue, &dark, &red);
        // The edges of an empty rectangle say nothing, so the comparisons below need at least one
        // blue pixel.
        ASSERT_FALSE(blue.isEmpty());
        EXPECT_GE(blue.left(), 20);
        EXPECT_LE(blue.bottom(), 60);
        // The shadow can be measured only without background: its right and bottom edges stick out
        // by 2 and 1 beyond the symbol's. With a background the test only asks that the cell was
        // painted.
        if (backColour == 0) {
            EXPECT_EQ(dark.right(), blue.right() + 2);
            EXPECT_EQ(dark.bottom(), blue.bottom() + 1);
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_GT(red, 0);
        }
    }
}

// --- thin outlines ---------------------------------------------------------------------------
// The library strokes outlines of width 2 more cheaply where it can; what the user sees must be
// what a round-joined, round-capped pen of that width draws.

namespace {

// Cap and join have to be set explicitly, as a QPen starts with square caps and bevelled joins.
// This is the pen every thin outline is measured against.
QPen roundPen(qint32 bgr, int width)
{
    QPen pen(rgb(bgr));
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The picture of the vertices drawn straight with the round pen: filled with the alternate
// rule in fill colour when closed, else as an open line.
QImage roundJoinedDrawing(const QVector<QPolygon> &outlines, bool closed, qint32 fill, int width,
                          int height, int penWidth = 2)
{
    // All outlines go through one painter in the given order, so where they overlap, the later
    // covers the earlier just as in a collection. The pen is black, so shapes compared with it
    // need line colour 0.
    QImage image = whiteCanvas(width, height);
    QPainter painter(&image);
    painter.setPen(roundPen(0, penWidth));
    painter.setBrush(rgb(fill));
    for (const QPolygon &outline : outlines) {
        if (closed)
            painter.drawPolygon(outline, Qt::OddEvenFill);
        else
            painter.drawPolyline(outline);
    }
    return image;
}

PointList pointsOf(const QPolygon &outline)
{
    PointList points;
    for (const QPoint &p : outline)
        points.append({p.x(), p.y()});
    return points;
}

// The first pixel where two pictures differ, or "" when none does.
std::string firstDifference(const QImage &a, const QImage &b)
{
    // Answers with text so that a failing check names the place, for example "(12,40)". Rows are
    // searched from the top, so it is the uppermost difference, and its leftmost pixel.
    if (a.size() != b.size())
        return "different sizes";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return {};
}

} // namespace

TEST(ShapeDrawing, ACollectionDrawsEachShapeAsItsOwnDrawAndPutsThePainterBack)
{
    // Shapes that select the same pen one after the other, one whose pen or brush cannot be
    // made (it draws with the painter's own), outlines only, a symbol in between.
    clsShapes shapes;
    // Varies just the place, line style, hatch number and type, so that neighbours may or may not
    // want the same pen and brush.
    auto add = [&](qint32 x, qint32 lineType, qint32 hatch, qint16 type) {
        auto shape = std::make_shared<clsPolygon>();
        shape->Create({{x, 10}, {x + 20, 14}, {x + 24, 40}, {x + 4, 44}}, 1, 1, kBlue, kRed, 0, 0,
                      QString(), type, true, -1, -1, lineType, -1, hatch, 2);
        shapes.Add(shape);
    };
    add(5, 0, 2, 1);
    add(20, 0, 2, 1);
    add(35, 99, 2, 1); // no such pen style
    add(50, 0, 9, 1);  // no such hatch
    // Symbols of other glyphs, sizes and colours one after the other, one on a painted
    // cell (drawn by the painter) between them, and a pen selected again after another.
    auto symbol = [&](qint32 x, qint32 y, qint16 code, qint32 back, qint32 colour, qint16 size) {
        auto s = std::make_shared<clsSymb>();
        s->Create(x, y, code, QStringLiteral("Arial"), -1, 1, back, colour, 0, 0, size);
        shapes.Add(s);
    };
    symbol(60, 60, 'H', 0, kGreen, 20);
    symbol(30, 70, 'H', 0, kBlue, 20);
    symbol(40, 80, 'W', 0, kBlue, 14);
    symbol(50, 75, 'W', kRed, kGreen, 14);
    symbol(70, 85, 'W', 0, kGreen, 14);
    add(65, 1, 3, 1);
    add(10, 0, 2, 1);
    // Start settings unlike any shape's own. A shape that has to draw with the painter's pen or
    // brush shows them, and would show something else if the previous shape's were still selected.
    const QPen startPen(QColor(0, 200, 0), 3);
    const QBrush startBrush(QColor(200, 200, 0), Qt::Dense4Pattern);
    for (const bool lineOnly : {false, true}) {
        SCOPED_TRACE(lineOnly);
        // One picture comes from the collection's Draw, in which successive shapes may share what
        // they select, the other from separate Draw calls in the same order. Sharing must change
        // neither the pixels nor the pen and brush found afterwards.
        QImage together = whiteCanvas(), oneByOne = whiteCanvas();
        {
            QPainter p(&together);
            p.setPen(startPen);
            p.setBrush(startBrush);
            shapes.Draw(&p, 0, 0, lineOnly);
            EXPECT_EQ(p.pen(), startPen);
            EXPECT_EQ(p.brush(), startBrush);
        }
        {
            QPainter p(&oneByOne);
            p.setPen(startPen);
            p.setBrush(startBrush);
            for (const auto &shape : shapes)
                shape->Draw(&p, lineOnly);
        }
        EXPECT_EQ(firstDifference(together, oneByOne), "");
    }
}

TEST(ShapeCollection, ALargeCollectionReleasedLetsGoOfItsShapesButNotOfOnesHeldElsewhere)
{
    // A small and a large collection, because a large one may be given up away from the calling
    // thread. Weak pointers watch the shapes without keeping them alive.
    for (const int count : {10, 5000}) {
        SCOPED_TRACE(count);
        std::vector<std::weak_ptr<IShape>> released;
        std::shared_ptr<clsPolygon> held;
        {
            clsShapes shapes;
            for (int i = 0; i < count; ++i) {
                auto shape = std::make_shared<clsPolygon>();
                shape->Create({{i, 1}, {i + 5, 1}, {i, 9}}, i, 1, kBlue, kRed, 0, 0,
                              QStringLiteral("Fläche %1").arg(i));
                released.push_back(shape);
                shapes.Add(shape);
                // One shape in the middle gets a second owner outside. Releasing the collection
                // must leave it whole, which its name and vertices below confirm.
                if (i == count / 2)
                    held = shape;
            }
        }
        EXPECT_EQ(held->ShapeName(), QStringLiteral("Fläche %1").arg(count / 2));
        EXPECT_EQ(printable(held->ShapePointList()),
                  printable({{count / 2, 1}, {count / 2 + 5, 1}, {count / 2, 9}}));
        // The shapes no one else holds go, if not at once then soon.
        const auto gone = [&] {
            return std::all_of(released.begin(), released.end(), [&](const auto &w) {
                return w.expired() || w.lock() == held;
            });
        };
        // Waits at most 5 seconds in steps of 10 milliseconds and leaves as soon as the condition
        // holds, so a release in the background is given time without slowing the normal run.
        for (int wait = 0; wait < 500 && !gone(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(gone());
        EXPECT_FALSE(released[size_t(count / 2)].expired());
    }
}

// A shape whose release waits until the test lets it go on.
class HeldUpPolygon final : public clsPolygon
{
public:
    // Reports that the release has begun, then blocks until letGo is set. The wait gives up the
    // mutex while it sleeps, so the test can read the count meanwhile. It must run in another
    // thread than the test's own, or no one would be left to let it go.
    ~HeldUpPolygon() override
    {
        std::unique_lock<std::mutex> lock(mutex());
        ++releasing();
        changed().notify_all();
        changed().wait(lock, [] { return letGo(); });
    }
    // The state lives in function statics because the object is being destroyed while it is in
    // use, and the test needs to reach it without holding the object.
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable &changed()
    {
        static std::condition_variable c;
        return c;
    }
    static int &releasing()
    {
        static int n = 0;
        return n;
    }
    static bool &letGo()
    {
        static bool go = false;
        return go;
    }
};

TEST(ShapeCollection, CollectionsReleasedFasterThanTheReleaserCanAreReleasedAtOnce)
{
    // Must be large enough that a collection of this size is handed to the releaser. Released in
    // the calling thread, the first collection would block the test itself.
    constexpr int large = 3000;
    auto released = [](bool heldUp, std::vector<std::weak_ptr<IShape>> &shapesOf) {
        clsShapes shapes;
        for (int i = 0; i < large; ++i) {
            // Only the very first shape of a collection can block; one is enough to stop the
            // releaser before it reaches the rest.
            auto shape = heldUp && i == 0 ? std::make_shared<HeldUpPolygon>()
                                          : std::make_shared<clsPolygon>();
            shape->Create({{i, 1}, {i + 5, 1}, {i, 9}}, i, 1, kBlue, kRed, 0, 0,
                          QStringLiteral("Fläche %1").arg(i));
            shapesOf.push_back(shape);
            shapes.Add(shape);
        }
    };
    const auto expired = [](const std::vector<std::weak_ptr<IShape>> &shapes) {
        return std::all_of(shapes.begin(), shapes.end(),
                           [](const auto &w) { return w.expired(); });
    };
    {
        const std::lock_guard<std::mutex> lock(HeldUpPolygon::mutex());
        // Resets what an earlier run in the same process left in the statics; with letGo still
        // true, the destructor would not stop at all.
        HeldUpPolygon::letGo() = false;
        HeldUpPolygon::releasing() = 0;
    }
    // The releaser stops at the first collection's first shape.
    std::vector<std::weak_ptr<IShape>> first, second, third, fourth;
    released(true, first);
    {
        // Goes on only when the releaser is known to stand inside the first destructor. Without
        // this wait it would be chance how many collections it had already taken.
        std::unique_lock<std::mutex> lock(HeldUpPolygon::mutex());
        ASSERT_TRUE(HeldUpPolygon::changed().wait_for(lock, std::chrono::seconds(10), [] {
            return HeldUpPolygon::releasing() == 1;
        }));
    }
    // Two more wait for it; the one after them goes before it is let go.
    released(false, second);
    released(false, third);
    released(false, fourth);
    // The fourth finds two collections waiting already and is released by the caller before the
    // function returns, which limits how much memory can pile up. The second and third must still
    // be alive at this moment.
    EXPECT_TRUE(expired(fourth));
    EXPECT_FALSE(expired(second));
    EXPECT_FALSE(expired(third));
    {
        // The flag changes under the mutex the destructor waits with, so the change cannot slip in
        // between its check and its sleep and leave it waiting.
        const std::lock_guard<std::mutex> lock(HeldUpPolygon::mutex());
        HeldUpPolygon::letGo() = true;
    }
    HeldUpPolygon::changed().notify_all();
    for (int wait = 0; wait < 1000 && !(expired(first) && expired(second) && expired(third));
         ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(expired(first));
    EXPECT_TRUE(expired(second));
    EXPECT_TRUE(expired(third));
}

TEST(ShapeDrawing, SymbolsOnAPlainPictureHaveThePixelsOfThePaintersGlyphs)
{
    // Overlapping symbols of every code, several fonts, sizes and colours whose bytes all
    // differ, at random places and across each of the picture's four edges (at every offset
    // from wholly outside inwards), on a mottled picture: laid on the pixels directly, and
    // drawn by the painter (a clip of the whole picture makes it draw every glyph itself), with
    // the processor's wider registers where it has them and without. A picture with alpha or of
    // 24 bits is always drawn by the painter, the same way.
    std::mt19937 random(7);
    // Draws again until red, green and blue all differ. With equal bytes, two exchanged channels
    // would go unnoticed.
    const auto colourOfDifferentBytes = [&] {
        for (;;) {
            const qint32 c = qint32(random() & 0xFFFFFF);
            const int b0 = c & 0xFF, b1 = (c >> 8) & 0xFF, b2 = (c >> 16) & 0xFF;
            if (b0 != b1 && b1 != b2 && b0 != b2)
                return c;
        }
    };
    constexpr int width = 120, height = 90;
    clsShapes symbols;
    // 72: about the largest glyphs laid directly; 90: filled by the painter as a path.
    const qint16 sizes[] = {0, -9, 7, 12, 15, 16, 30, 72, 90};
    const QString fonts[] = {QStringLiteral("Arial"), QStringLiteral("DejaVu Serif")};
    auto add = [&](int x, int y, int code, int i) {
        auto symbol = std::make_shared<clsSymb>();
        // Font, size and symbol kind run with periods 2, 9 and 11, which share no factor, so a
        // combination returns only after 198 symbols.
        symbol->Create(x, y, qint16(code), fonts[i % 2], i, qint16(1 + i % 11), 0,
                       colourOfDifferentBytes(), 0, 0, sizes[i % 9]);
        symbols.Add(symbol);
    };
    int i = 0;
    // Covers every code from 32 to 255, 224 symbols, at places that may lie up to 10 pixels
    // outside the picture. The counter goes on into the next loop so that the mixing of fonts and
    // sizes continues.
    for (int code = 32; code < 256; ++code, ++i)
        add(int(random() % 140) - 10, int(random() % 110) - 10, code, i);
    for (int offset = -34; offset <= 4; ++offset, ++i) {
        const int code = "HWgj@%&"[i % 7];
        const int along = int(random() % 100) - 5;
        add(offset, along % height, code, i);                  // left
        add(width - 1 - offset, along % height, code, i);      // right
        add(along % width, offset + 20, code, i);              // top (the anchor is the baseline)
        add(along % width, height - 1 - offset + 20, code, i); // bottom
    }
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_BGR888}) {
        QImage background(width, height, format);
        // The pattern gives blending a different ground at each pixel. The top byte is forced to
        // 255 because a premultiplied picture needs colour bytes no larger than its alpha.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                background.setPixel(x, y, 0xff000000u | random());
        // The four values are the combinations of two bits: the lower switches antialiased text,
        // the upper the wider registers.
        for (const int way : {0, 1, 2, 3}) {
            const bool antialiased = way & 1, wide = way & 2;
            SCOPED_TRACE(testing::Message() << "format " << format << " antialiased " << antialiased
                                            << " wide " << wide);
            // The switch is static and outlives the test, so the former choice is kept and put
            // back after both pictures are drawn.
            const bool wideBefore = clsSymb::setWideBlendAllowed(wide);
            QImage direct = background.copy();
            QImage painted = background.copy();
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::TextAntialiasing, antialiased);
                const QFont font = p.font();
                const QPen pen = p.pen();
                symbols.Draw(&p);
                EXPECT_EQ(p.font(), font);
                EXPECT_EQ(p.pen(), pen);
                EXPECT_EQ(p.backgroundMode(), Qt::TransparentMode);
            }
            {
                QPainter p(&painted);
                p.setRenderHint(QPainter::TextAntialiasing, antialiased);
                p.setClipRect(painted.rect());
                symbols.Draw(&p);
            }
            clsSymb::setWideBlendAllowed(wideBefore);
            // Two pictures on which nothing was drawn would also be equal, so it is checked first
            // that the symbols left a trace.
            EXPECT_NE(direct, background);
            EXPECT_EQ(firstDifference(direct, painted), "");
        }
    }
}

TEST(ShapeDrawing, ASymbolFontMadeKnownLaterIsDrawnFromThenOn)
{
    const QString family = QStringLiteral("Sedimo_Sym");
    // If the family is known from the start there is no fallback drawing to compare with. The font
    // added below is not removed, so a repetition in the same process ends here too.
    if (QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the font is known already";
    auto draw = [&] {
        clsSymb symbol;
        symbol.Create(20, 60, 111, family, 1, 9, 0, kBlue, 0, 0, 40);
        QImage image = whiteCanvas();
        QPainter painter(&image);
        symbol.Draw(&painter, false);
        return image;
    };
    // Drawn with a fallback font while the family is unknown.
    const QImage fallback = draw();
    // Returns -1 when the font cannot be loaded, and then the comparison below would be pointless.
    // The path is relative to the test program, so the fonts must lie in the share directory
    // beside its own.
    ASSERT_GE(QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/../share/sedimo/fonts/") +
                                                family + QStringLiteral(".ttf")),
              0);
    const QImage ownFont = draw();
    // Whatever was remembered for the family while it was unknown must give way once the font
    // exists; a glyph kept from the fallback would make both pictures equal.
    EXPECT_NE(ownFont, fallback);
    // The same symbol the same way again.
    EXPECT_EQ(draw(), ownFont);
}

TEST(ThinOutlines, EveryTurnOfAnOpenLineIsDrawnAsTheRoundJoinDrawsIt)
{
    // Every pair of segments up to 6 pixels in x and y meeting at one vertex: turns of every
    // size on both sides of the cheaper stroke's limit, sharp ones, straight and reversing.
    constexpr int range = 6;
    // The middle of a 32 by 32 picture, which leaves room for segments of 6 pixels and the pen in
    // every direction.
    const QPoint vertex(16, 16);
    int compared = 0;
    for (int ux = -range; ux <= range; ++ux)
        for (int uy = -range; uy <= range; ++uy)
            for (int wx = -range; wx <= range; ++wx)
                for (int wy = -range; wy <= range; ++wy) {
                    const QPoint in(ux, uy);
                    const QPoint out(wx, wy);
                    // A segment without length is no turn. Leaving it out reduces the 13 * 13 =
                    // 169 vectors on each side to 168, which is where the final count comes from.
                    if (in.isNull() || out.isNull())
                        continue;
                    const QPolygon outline{vertex - in, vertex, vertex + out};
                    clsPolyline line;
                    line.Create(pointsOf(outline));
                    const std::string difference =
                        firstDifference(render(line, false, 32, 32),
                                        roundJoinedDrawing({outline}, false, 0, 32, 32));
                    // Stops at the first difference, since one fault in the stroke could otherwise
                    // report thousands of the 28224 pairs.
                    ASSERT_EQ(difference, "") << "in (" << ux << "," << uy << ") out (" << wx
                                              << "," << wy << ")";
                    ++compared;
                }
    EXPECT_EQ(compared, 168 * 168);
}

TEST(ThinOutlines, ClosedAndSpecialOutlinesAreDrawnAsTheRoundJoinDrawsThem)
{
    struct Case
    {
        const char *what;
        QPolygon outline;
        bool closed;
        int penWidth;
    };
    // Outlines at which joining is easily done wrongly. The two turns near 100 degrees differ by
    // one pixel: from (30,0) into (-5,-30) is 99.5 degrees, into (-6,-30) 101.3. Repeated and
    // reversing vertices have no usable direction or a full turn, and the far vertices test large
    // coordinates on a small picture.
    const QVector<Case> cases{
        {"right angles", QPolygon{{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true, 2},
        {"turn of 97.6 degrees at the start", QPolygon{{10, 10}, {40, 14}, {48, 35}, {22, 48}, {10, 30}},
         true, 2},
        {"turn of 99 degrees", QPolygon{{10, 40}, {40, 40}, {35, 10}, {5, 10}}, true, 2},
        {"turn of 101 degrees", QPolygon{{10, 40}, {40, 40}, {34, 10}, {5, 10}}, true, 2},
        {"first point repeated at the end", QPolygon{{10, 10}, {50, 10}, {50, 40}, {10, 40}, {10, 10}},
         true, 2},
        {"line ending where it began", QPolygon{{10, 10}, {50, 10}, {50, 40}, {10, 40}, {10, 10}},
         false, 2},
        {"repeated vertex", QPolygon{{10, 10}, {50, 10}, {50, 10}, {50, 40}, {10, 40}}, true, 2},
        {"straight vertex", QPolygon{{10, 10}, {30, 10}, {50, 10}, {50, 40}, {10, 40}}, true, 2},
        {"spike back along itself", QPolygon{{10, 10}, {50, 10}, {20, 10}, {20, 40}}, false, 2},
        {"two points only", QPolygon{{10, 10}, {50, 30}}, true, 2},
        {"one point only", QPolygon{{10, 10}, {10, 10}}, false, 2},
        {"wider pen", QPolygon{{10, 10}, {40, 14}, {48, 35}, {22, 48}, {10, 30}}, true, 4},
        {"far outside the picture",
         QPolygon{{-3000000, 10}, {50, 10}, {50, 40}, {10, 3000000}}, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QImage drawn;
        // The flag chooses the kind as well as the reference: a polygon filled in blue, or a
        // polyline without fill. Both get line colour black, the colour of the reference pen.
        if (c.closed) {
            clsPolygon shape;
            shape.Create(pointsOf(c.outline), 1, 1, kBlue, 0);
            shape.setattWidth(c.penWidth);
            drawn = render(shape, false, 64, 64);
        } else {
            clsPolyline shape;
            shape.Create(pointsOf(c.outline));
            shape.setattWidth(c.penWidth);
            drawn = render(shape, false, 64, 64);
        }
        EXPECT_EQ(firstDifference(drawn, roundJoinedDrawing({c.outline}, c.closed, kBlue, 64, 64,
                                                            c.penWidth)),
                  "");
    }
}

TEST(ThinOutlines, IrregularOutlinesOfEverySizeAreDrawnAsTheRoundJoinDrawsThem)
{
    // Rounded, jittered rings of 5 to 16 vertices and 2 to 46 pixels across, some crossing the
    // picture's edges: sides in every direction, so that pixel centres lie at every distance
    // from the outline's edge.
    std::mt19937 random(11);
    auto unit = [&] { return double(random() % 1000) / 1000.0; };
    QVector<QPolygon> outlines;
    // Runs until 4000 usable outlines exist, so discarded ones are replaced. The centres lie
    // between -20 and 660 by -20 and 500 on a picture of 640 by 480, which puts some rings across
    // its edges.
    while (outlines.size() < 4000) {
        const double r = 2 + random() % 44;
        const double cx = -20 + unit() * 680, cy = -20 + unit() * 520, a0 = unit() * 6.2832;
        const int m = 5 + int(random() % 12);
        QPolygon outline;
        for (int k = 0; k < m; ++k) {
            const double a = a0 + k * 6.2832 / m + (unit() - 0.5) * 0.3;
            // The distance from the centre varies between 0.85 and 1.15 times r, and the angle by
            // up to 0.15 either way, so the sides are of uneven length and direction.
            const double rr = r * (0.85 + 0.3 * unit());
            const QPoint p(int(std::lround(cx + rr * std::cos(a))),
                           int(std::lround(cy + rr * std::sin(a))));
            // On small rings neighbouring vertices can round to the same pixel; the repetition is
            // dropped, and a ring left with fewer than three points is discarded below.
            if (outline.isEmpty() || outline.last() != p)
                outline << p;
        }
        if (outline.size() >= 3)
            outlines.append(outline);
    }
    clsShapes shapes;
    for (const QPolygon &outline : outlines) {
        auto shape = std::make_shared<clsPolygon>();
        shape->Create(pointsOf(outline), 1, 1, kBlue, 0);
        shapes.Add(shape);
    }
    QImage drawn = whiteCanvas(640, 480);
    {
        QPainter painter(&drawn);
        shapes.Draw(&painter);
    }
    EXPECT_EQ(firstDifference(drawn, roundJoinedDrawing(outlines, true, kBlue, 640, 480)), "");
    // The same on a picture of 24-bit pixels, in colours whose bytes all differ.
    for (const auto &shape : shapes) {
        // The outlines turn to red C0, green 80, blue 30 and the fill to E0, A0, 10. With all
        // bytes different, a wrong byte order in the 24-bit picture cannot pass.
        shape->setShapeCol(0x3080C0);
        shape->setBackCol(0x10A0E0);
    }
    QImage drawn32 = whiteCanvas(640, 480);
    QImage drawn24(640, 480, QImage::Format_BGR888);
    drawn24.fill(Qt::white);
    for (QImage *image : {&drawn32, &drawn24}) {
        QPainter painter(image);
        shapes.Draw(&painter);
    }
    EXPECT_EQ(firstDifference(drawn24.convertToFormat(QImage::Format_RGB32), drawn32), "");

    // Hatched, as the map's areas are: each of the six hatches.
    const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The hatch numbers 0 to 5 stand for the six patterns in the order listed above. The reference
    // is drawn while the shapes are being set, which works because the collection is walked in the
    // order of the outlines, so k belongs to both.
    QImage hatched = whiteCanvas(640, 480), expected = whiteCanvas(640, 480);
    {
        QPainter painter(&hatched);
        QPainter reference(&expected);
        reference.setPen(roundPen(0x3080C0, 2));
        int k = 0;
        for (const auto &shape : shapes) {
            shape->setShapeType(1);
            shape->setattHatch(k % 6);
            reference.setBrush(QBrush(rgb(0x10A0E0), hatches[k % 6]));
            reference.drawPolygon(outlines[k], Qt::OddEvenFill);
            ++k;
        }
        // The collection is drawn only after the loop has given every shape its hatch; the
        // reference has by then drawn the same outlines in the same order.
        shapes.Draw(&painter);
    }
    EXPECT_EQ(firstDifference(hatched, expected), "");
}

TEST(ThinOutlines, TenThousandPolygonsOfAMapViewAreDrawnAsTheRoundJoinDrawsThem)
{
    // The layer of the drawing benchmark: small filled pentagons over a full-HD view,
    // overlapping each other.
    clsShapes shapes;
    QVector<QPolygon> outlines;
    QVector<qint32> fills;
    for (int i = 0; i < 10000; ++i) {
        // The pentagon is 38 pixels wide and high, so with x below 1880 and y below 1040 every one
        // of them lies wholly inside 1920 by 1080. The multipliers scatter neighbours in number
        // over the view.
        const int x = (i * 97) % 1880;
        const int y = (i * 61) % 1040;
        const QPolygon outline{{x, y}, {x + 30, y + 4}, {x + 38, y + 25}, {x + 12, y + 38}, {x, y + 20}};
        // The unsigned product wraps around by rule and is cut to 24 bits, giving each polygon a
        // colour of its own: number 1 gets 0x2880E3. A wrong order of overlapping polygons would
        // therefore show.
        const qint32 fill = qint32((quint32(i) * 2654435u) & 0xFFFFFFu);
        auto shape = std::make_shared<clsPolygon>();
        shape->Create(pointsOf(outline), i + 1, 1, fill, 0, 0, 0, QString(), 4);
        shapes.Add(shape);
        outlines.append(outline);
        fills.append(fill);
    }
    QImage drawn = whiteCanvas(1920, 1080);
    {
        QPainter painter(&drawn);
        shapes.Draw(&painter);
    }
    QImage expected = whiteCanvas(1920, 1080);
    {
        QPainter painter(&expected);
        painter.setPen(roundPen(0, 2));
        for (int i = 0; i < outlines.size(); ++i) {
            painter.setBrush(rgb(fills[i]));
            painter.drawPolygon(outlines[i], Qt::OddEvenFill);
        }
    }
    EXPECT_EQ(firstDifference(drawn, expected), "");
}

TEST(ThinOutlines, RectanglesAreDrawnAsTheRoundJoinDrawsThem)
{
    struct Case
    {
        QRect box; // x, y, width, height as given to Create
        int penWidth;
    };
    // Boxes down to one pixel, where the outline leaves no room for a fill or shrinks to a point,
    // and boxes crossing two edges of the picture.
    const QVector<Case> cases{{{10, 10, 40, 30}, 2}, {{10, 10, 3, 3}, 2}, {{10, 10, 2, 30}, 2},
                              {{10, 10, 1, 30}, 2}, {{10, 10, 1, 1}, 2},  {{10, 10, 40, 30}, 5},
                              {{-5, -5, 20, 20}, 2}, {{50, 50, 40, 40}, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.box.width()) + " x " + std::to_string(c.box.height()) +
                     " at " + std::to_string(c.box.x()) + ", pen " + std::to_string(c.penWidth));
        clsRectangle shape;
        shape.Create(c.box.x(), c.box.y(), c.box.width(), c.box.height(), -1, 2, 0, 0, 0, kBlue);
        shape.setattWidth(c.penWidth);
        QImage expected = whiteCanvas(64, 64);
        {
            QPainter painter(&expected);
            painter.setPen(roundPen(0, c.penWidth));
            painter.setBrush(rgb(kBlue));
            // QPainter draws the outline of a QRect through x and x + width, one further than the
            // shape does. A box of 40 from x 10 has its last line at 49, hence the size less 1; a
            // box of 1 by 1 becomes a single point.
            painter.drawRect(QRect(c.box.topLeft(), c.box.size() - QSize(1, 1)));
        }
        EXPECT_EQ(firstDifference(render(shape, false, 64, 64), expected), "");
    }
}

TEST(ThinOutlines, FiguresJustOutsideThePictureStillDrawWhatReachesIntoIt)
{
    // Outlines whose vertices all lie beyond one edge but whose pen reaches over it, and
    // some that stay clear of it by a pixel.
    struct Case
    {
        const char *what;
        QPolygon outline;
        int penWidth;
    };
    // Half the pen's width decides, on a picture with columns and rows 0 to 63. With pen 5 a
    // vertex at y 65 reaches up to 62.5 and touches the last row, while one at 67 ends at 64.5 and
    // stays clear. Skipping a figure by its vertices alone would lose the first.
    const QVector<Case> cases{
        {"left, reaching in", QPolygon{{-1, 10}, {-1, 40}, {-30, 25}}, 2},
        {"left, clear", QPolygon{{-2, 10}, {-2, 40}, {-30, 25}}, 2},
        {"right, reaching in", QPolygon{{64, 10}, {64, 40}, {90, 25}}, 2},
        {"top, wide pen reaching in", QPolygon{{10, -3}, {40, -3}, {25, -30}}, 7},
        {"bottom, round join reaching in", QPolygon{{10, 90}, {25, 65}, {40, 90}}, 5},
        {"bottom, clear", QPolygon{{10, 90}, {25, 67}, {40, 90}}, 5},
        {"corner, reaching in", QPolygon{{-1, -1}, {-30, -2}, {-2, -30}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsPolygon shape;
        shape.Create(pointsOf(c.outline), 1, 1, kBlue, 0);
        shape.setattWidth(c.penWidth);
        const QImage expected = roundJoinedDrawing({c.outline}, true, kBlue, 64, 64, c.penWidth);
        EXPECT_EQ(firstDifference(render(shape, false, 64, 64), expected), "");
    }
}

// The box test before the area test changes no answer: random polygons,
// concave and self-crossing ones among them, against the region alone.
TEST(PolygonHitTest, TheBoxFirstGivesTheAnswersOfTheRegion)
{
    std::mt19937 rng(10000);
    // Vertices and tested points come from the same range, so the points fall inside, outside and
    // near the edges of each polygon, and some polygons have vertices with negative coordinates.
    std::uniform_int_distribution<int> coord(-20, 120);
    for (int shape = 0; shape < 20; ++shape) {
        PointList points;
        // Between 3 and 11 vertices; taken in random order, the larger ones nearly always cross
        // themselves.
        const int n = 3 + shape % 9;
        for (int i = 0; i < n; ++i)
            points.append(POINTAPI_L{coord(rng), coord(rng)});
        clsPolygon polygon;
        polygon.Create(points, 1);
        QPainterPath path;
        // The same alternate rule the hit test follows; the winding rule would count doubly
        // enclosed parts as inside.
        path.setFillRule(Qt::OddEvenFill);
        QPolygonF ring;
        for (const POINTAPI_L &p : points)
            ring << QPointF(p.x, p.y);
        path.addPolygon(ring);
        path.closeSubpath();
        for (int k = 0; k < 500; ++k) {
            const int x = coord(rng), y = coord(rng);
            // The reference asks for the centre of the cell, half a unit right of and below the
            // given point. That matches the edge rule of the hit test: for a square from 0 to 100,
            // x 0 becomes 0.5 and is inside, x 100 becomes 100.5 and is outside.
            ASSERT_EQ(polygon.HitTest(x, y), path.contains(QPointF(x + 0.5, y + 0.5)))
                << shape << ": " << x << "," << y;
        }
    }
}
