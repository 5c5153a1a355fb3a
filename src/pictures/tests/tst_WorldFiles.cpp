/*
 * Checks how a picture's world file is found, read and used to convert between pixels and map
 * coordinates, and how the view is centred on a position. The reading tests write only the world
 * file into the test's data folder and pass the name a picture would have. The six numbers keep
 * their file order A, D, B, E, C, F in the WorldArray, and both conversions index it that way.
 * Failure takes two paths: a malformed file throws SedimoError to the caller, whereas an
 * impossible conversion is reported through ErrPtnr and returns false.
 */
#include "testsupport/TestFixtures.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/mHelpPic_world.h"

#include <QImage>

#include <limits>

namespace {

using mHelpPic::WorldArray;

class WorldFiles : public SedimoTest
{
protected:
    // Only builds a path in the test's data folder, for pictures and world files alike; nothing is
    // created by it.
    QString picture(const char *name) const { return dataPath(u(name)); }
};

// The last three characters are replaced, whatever they are. Lower-case tif, png, jpg and gif have
// their own endings and the rest gets tfw: "A.tiff" loses "iff" and becomes "A.ttfw". A name of
// just three characters gives an empty name.
TEST(WorldFileName, LastThreeCharactersNameTheWorldFileInExactCase)
{
    const struct
    {
        const char *picture, *world;
    } cases[] = {
        {"plan.tif", "plan.tfw"}, {"plan.png", "plan.pgw"},
        {"plan.jpg", "plan.jgw"}, {"plan.gif", "plan.gfw"},
        {"A.JPG", "A.tfw"},       {"A.GIF", "A.tfw"},
        {"A.tiff", "A.ttfw"},     {"A.jpeg", "A.jtfw"},
        {"A.bmp", "A.tfw"},       {"abc", ""},
        {"abcd", "atfw"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(mHelpPic::worldFileName(u(c.picture)), u(c.world));
    }
}

TEST_F(WorldFiles, SixNumbersAreReadWhateverTheirSeparatorsAndLineEnds)
{
    const WorldArray expected{0.05, 0, 0, -0.05, 500.5, 800.25};
    // The variants cover decimal comma, tabs and blanks around the number, a last line without its
    // end, CRLF, a surplus seventh line and exponents in either case.
    const char *contents[] = {
        "0.05\n0\n0\n-0.05\n500.5\n800.25\n",
        "0,05\n0\n0\n-0,05\n500,5\n800,25\n",
        "\t0.05\t\n0\n\t0\n-0.05\t\n500.5\n800.25",
        "   0.05  \n  0\n0   \n -0.05\n  500.5 \n800.25\n",
        "0.05\r\n0\r\n0\r\n-0.05\r\n500.5\r\n800.25\r\n",
        "0.05\n0\n0\n-0.05\n500.5\n800.25\nseventh line ignored\n",
        "5E-2\n0\n0\n-5e-2\n500.5\n800.25\n",
    };
    for (const char *content : contents) {
        SCOPED_TRACE(content);
        writeBytes(picture("plan.tfw"), content);
        WorldArray world;
        // The starting value differs from the expected 5, so the check below proves that the call
        // wrote it.
        double pixelSize = -1;
        EXPECT_TRUE(mHelpPic::readWorldFile(picture("plan.tif"), world, pixelSize));
        // Stops the test before the loop could index past a shorter array.
        ASSERT_EQ(world.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(world[i], expected[i]) << "index " << i;
        // The size is in hundredths of the map unit: 0.05 becomes 5.
        EXPECT_DOUBLE_EQ(pixelSize, 5);
    }
}

TEST_F(WorldFiles, NoFileEmptyFileAndShortNameAreNotRead)
{
    WorldArray world;
    double pixelSize = 7;
    EXPECT_FALSE(mHelpPic::readWorldFile(picture("ohne.tif"), world, pixelSize));
    // Without a file the array becomes the identity, which isWorldSet accepts. Only the return
    // value tells a caller that nothing was read.
    EXPECT_EQ(world, (WorldArray{1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(mHelpPic::isWorldSet(world));

    writeBytes(picture("leer.tfw"), "");
    EXPECT_FALSE(mHelpPic::readWorldFile(picture("leer.tif"), world, pixelSize));
    // An empty file gives six zeros instead, and these do count as not set. The pixel size keeps
    // its 7 in both cases.
    EXPECT_EQ(world, WorldArray(6, 0.0));
    EXPECT_FALSE(mHelpPic::isWorldSet(world));
    EXPECT_EQ(pixelSize, 7);

    // A name of three characters is not even looked at: its world file
    // would be the folder's own "tfw".
    writeBytes(dataPath(u("tfw")), "1\n0\n0\n1\n0\n0\n");
    EXPECT_FALSE(mHelpPic::readWorldFile(u("tif"), world, pixelSize));
    EXPECT_EQ(world, (WorldArray{1, 0, 0, 1, 0, 0}));

    // Upper-case JPG looks for the tfw, not the jgw.
    writeBytes(picture("A.jgw"), "2\n0\n0\n-2\n10\n20\n");
    EXPECT_FALSE(mHelpPic::readWorldFile(picture("A.JPG"), world, pixelSize));
    writeBytes(picture("A.tfw"), "3\n0\n0\n-3\n10\n20\n");
    EXPECT_TRUE(mHelpPic::readWorldFile(picture("A.JPG"), world, pixelSize));
    EXPECT_EQ(world[0], 3);
}

// The numbers are stored one by one as they are read, so an error in the third line leaves the
// first two in the array and zeros behind them.
TEST_F(WorldFiles, MalformedFileRaisesIntoTheCallerWithTheValuesReadSoFar)
{
    const struct
    {
        const char *content;
        // 9 stands for a missing line, 13 for a line that is no finite number. Five lines without
        // a final line end give 9; with it, an empty sixth line exists and gives 13.
        int error;
        WorldArray before;
    } cases[] = {
        {"1\n2\n3\n4\n5", 9, {1, 2, 3, 4, 5, 0}},
        {"1\n2\n3\n4\n5\n", 13, {1, 2, 3, 4, 5, 0}}, // the sixth line is empty
        {"1\n2\nabc\n4\n5\n6\n", 13, {1, 2, 0, 0, 0, 0}},
        {"1\n\n3\n4\n5\n6\n", 13, {1, 0, 0, 0, 0, 0}},
        // Numbers are finite, as every number typed is.
        {"1\n2\nnan\n4\n5\n6\n", 13, {1, 2, 0, 0, 0, 0}},
        {"1\n2\n3\n4\ninf\n6\n", 13, {1, 2, 3, 4, 0, 0}},
        {"1\n2\n3\n4\n5\n-inf\n", 13, {1, 2, 3, 4, 5, 0}},
        {"1e999\n2\n3\n4\n5\n6\n", 13, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        writeBytes(picture("kaputt.tfw"), c.content);
        WorldArray world;
        double pixelSize = 42;
        try {
            mHelpPic::readWorldFile(picture("kaputt.tif"), world, pixelSize);
            // Reached only if nothing was thrown. The failure is noted without leaving the loop,
            // so the remaining contents are still tried.
            ADD_FAILURE() << "no error raised";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(world, c.before);
        // The pixel size is set only after a complete read; a caller that catches the error still
        // has its old value.
        EXPECT_EQ(pixelSize, 42);
    }
}

TEST_F(WorldFiles, PixelAndMapCoordinatesConvertWithTheRotationTerms)
{
    // A = 2, D = 0.5, B = 0, E = -2, C = 100, F = 900.
    const WorldArray world{2, 0.5, 0, -2, 100, 900};
    // Both values are converted in place, so y must be worked out from the original x, not from
    // the map x already computed.
    double x = 10, y = 20;
    EXPECT_TRUE(mHelpPic::calcCoordinate(x, y, world));
    EXPECT_DOUBLE_EQ(x, 10 * 2 + 100);
    // The term D * x makes the difference: -40 + 5 + 900 is 865. Were indexes 1 and 2 exchanged, x
    // would take up the rotation and y would be 860.
    EXPECT_DOUBLE_EQ(y, 20 * -2 + 0.5 * 10 + 900);
    EXPECT_EQ(mHelpPic::calcCoordinateAndShow(10, 20, world), u("Position  X: 120 Y: 865"));

    // Identity and all-zero arrays: the pixel itself (4 and 3 places).
    x = 1.23456, y = 2;
    EXPECT_TRUE(mHelpPic::calcCoordinate(x, y, WorldArray{1, 0, 0, 1, 0, 0}));
    EXPECT_DOUBLE_EQ(x, 1.23456);
    // An all-zero and an empty array are both refused with false, and x stays as it was.
    EXPECT_FALSE(mHelpPic::calcCoordinate(x, y, WorldArray(6, 0.0)));
    EXPECT_FALSE(mHelpPic::calcCoordinate(x, y, WorldArray()));
    EXPECT_DOUBLE_EQ(x, 1.23456);
    // A set world reads out the pixel under the position (1, 2).
    EXPECT_EQ(mHelpPic::calcCoordinateAndShow(1.23456, 2.5, WorldArray{1, 0, 0, 1, 0, 0}),
              u("Position  X: 1 Y: 2"));
    // Without a set world the position itself is shown, rounded to three places with a decimal
    // comma.
    EXPECT_EQ(mHelpPic::calcCoordinateAndShow(1.23456, 2.5, WorldArray(6, 0.0)),
              u("Position  X: 1,235 Y: 2,5"));
    // A set world with fractions: map coordinates to 4 places, German form.
    EXPECT_EQ(mHelpPic::calcCoordinateAndShow(3, 4, WorldArray{0.05, 0, 0, -0.05, 500.5, 800.25}),
              u("Position  X: 500,65 Y: 800,05"));
}

// Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. Ordinary rounding would
// turn 2.5 into 3 and move the position by a pixel.
TEST_F(WorldFiles, MapToPixelRoundsHalvesToEven)
{
    const struct
    {
        double a, e, x, y;
        double column, row;
    } cases[] = {
        {1, 1, 2.5, 3.5, 2, 4},
        {1, -1, 3.5, -2.5, 4, 2}, // negative E
        {2, -2, 5, -7, 2, 4},     // 2.5 and 3.5 pixels
        {0.5, -0.5, 10.26, -10.26, 21, 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        double x = c.x, y = c.y;
        // C and F are zero, so the result is the rounded quotient alone: 5 / 2 is 2.5 and gives 2,
        // -7 / -2 is 3.5 and gives 4.
        EXPECT_TRUE(mHelpPic::calcPosOfCoord(x, y, WorldArray{c.a, 0, 0, c.e, 0, 0}));
        EXPECT_EQ(x, c.column);
        EXPECT_EQ(y, c.row);
    }
    // There and back gives the coordinate of the nearest whole pixel.
    const WorldArray world{0.5, 0, 0, -0.5, 100, 900};
    // 1.3 / 0.5 is 2.6 and rounds to column 3, which lies at 100 + 1.5. For y, -1.4 / -0.5 is 2.8
    // and rounds to row 3, at 900 - 1.5.
    double x = 101.3, y = 898.6;
    ASSERT_TRUE(mHelpPic::calcPosOfCoord(x, y, world));
    ASSERT_TRUE(mHelpPic::calcCoordinate(x, y, world));
    EXPECT_DOUBLE_EQ(x, 101.5);
    EXPECT_DOUBLE_EQ(y, 898.5);
}

TEST_F(WorldFiles, MapToPixelWithoutAPixelSizeIsError11NotAnUndefinedPixel)
{
    // A zero in either A or E is enough to refuse the conversion, and then neither coordinate is
    // changed, not even the one whose divisor is valid.
    for (const WorldArray &world : {WorldArray{0, 0, 0, -1, 5, 5}, WorldArray{1, 0, 0, 0, 5, 5}}) {
        // The answer to the error dialog has to be queued before the call that raises it, once for
        // each pass.
        script({u("error: 2")});
        double x = 7, y = 8;
        EXPECT_FALSE(mHelpPic::calcPosOfCoord(x, y, world));
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
        EXPECT_EQ(ErrPtnr::lastReport().label0, u("11 (Division durch Null)"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("calcPosOfCoord"));
    }
}

// The y axis points down as in a picture: a target above the start, at y -10, lies at 90 degrees
// and one below it at 270.
TEST(PlaneGeometry, DirectionAngleAlongTheFourAxes)
{
    const struct
    {
        double x2, y2;
        float angle;
    } cases[] = {{10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << ", " << c.y2);
        EXPECT_NEAR(mHelpPic::directionAngle(0, 0, c.x2, c.y2), c.angle, 0.0001);
    }
}

TEST(PlaneGeometry, RotatePointTurnsAboutTheCentre)
{
    // The arguments are centre, point and degrees. A positive angle takes (10, 0) to (0, 10),
    // which is downwards in a picture and so the opposite sense to directionAngle.
    const QPointF p = mHelpPic::rotatePoint(QPointF(0, 0), QPointF(10, 0), 90);
    EXPECT_NEAR(p.x(), 0, 1e-9);
    EXPECT_NEAR(p.y(), 10, 1e-9);
    const QPointF q = mHelpPic::rotatePoint(QPointF(5, 5), QPointF(6, 5), 180);
    EXPECT_NEAR(q.x(), 4, 1e-9);
    EXPECT_NEAR(q.y(), 5, 1e-9);
    // The expected value is pi cut to 14 places. EXPECT_DOUBLE_EQ allows four units in the last
    // place and the full double value of pi is about seven away, so replacing the constant would
    // fail here.
    EXPECT_DOUBLE_EQ(mHelpPic::degToRad(180), 3.14159265358979);
}

class ZoomToCoordinate : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Half a view is 100 by 50 pixels, which is the margin the cases below are worked out
        // with.
        m_view.resize(200, 100);
        QImage picture(1000, 800, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        m_view.setPicture(picture);
    }
    ImageView m_view;
};

// The scroll position is the shown position less half a view: 500 - 100 and 400 - 50 give 400,
// 350. At x 950 only 50 of the 1000 pixels remain, less than the 100 needed, so x keeps its old
// scroll value. Without keepZoom the zoom goes to 100.
TEST_F(ZoomToCoordinate, CentresEachAxisWhereHalfAViewOfPictureRemains)
{
    const struct
    {
        bool keepZoom;
        float zoom;
        double x, y;
        QPoint scroll;
        float zoomAfter;
    } cases[] = {
        {false, 250, 500, 400, {400, 350}, 100},
        {true, 200, 300, 100, {500, 150}, 200}, // centred on the shown 600, 200
        // Little picture left to the right: x stays, y is centred.
        {false, 100, 950, 400, {37, 350}, 100},
        // Little left below: y stays.
        {false, 100, 500, 780, {400, 21}, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " keep " << c.keepZoom);
        m_view.setFit(false);
        m_view.setZoom(c.zoom);
        // The cases share one view, so each starts from a reset state. No centring below results
        // in 37 or 21, so an axis left alone can be told from one that moved.
        m_view.setScrollPosition(QPoint(37, 21));
        mHelpPic::ZoomToKoord(&m_view, c.x, c.y, c.keepZoom);
        EXPECT_FLOAT_EQ(m_view.zoom(), c.zoomAfter);
        EXPECT_EQ(m_view.scrollPosition(), c.scroll);
    }
}

TEST_F(ZoomToCoordinate, APositionNoViewCanTakeLeavesTheViewAsItIs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One unusable axis is enough, be it not a number, infinite or too large for a scroll
    // position; the other axis must not move by itself.
    const struct
    {
        bool keepZoom;
        double x, y;
    } cases[] = {
        {false, -1e300, -1e300}, {true, -1e300, 100}, {false, 500, nan},  {true, nan, 100},
        {false, -inf, 400},      {false, 500, -2e9},  {true, -6e8, 100}, // 1.2e9 at 200 %
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " keep " << c.keepZoom);
        m_view.setFit(false);
        m_view.setZoom(200);
        m_view.setScrollPosition(QPoint(37, 21));
        mHelpPic::ZoomToKoord(&m_view, c.x, c.y, c.keepZoom);
        // Even the cases without keepZoom stay at 200, so the position has to be checked before
        // the zoom is set to 100.
        EXPECT_FLOAT_EQ(m_view.zoom(), 200);
        EXPECT_EQ(m_view.scrollPosition(), QPoint(37, 21));
    }
}

} // namespace
