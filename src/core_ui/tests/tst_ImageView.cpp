/*
 * Checks what ImageView does to its picture, how it maps widget positions to picture positions,
 * how it loads files and which signals it sends. viewOf gives a borderless view of known size, so
 * expected coordinates can be worked out by hand. picture() and pixel() read what the view holds,
 * while shownAt and grab read what it paints; the two can differ while automatic repainting is
 * off. Tests that need files use ImageViewFiles for its data folder.
 */
#include "core_ui/ImageView.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace {

// A picture whose every pixel differs from every other, so a turn that moves
// one pixel wrongly is seen.
QImage distinctPixels(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Blue counts the pixels row by row, so in pictures of up to 256 pixels it alone tells them
    // apart: (3, 2) at width 7 gives 17. Red and green add to this in larger ones.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, x + y * w));
    return img;
}

QImage filled(int w, int h, const QColor &c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A view of a fixed inner size, without a border, so that widget positions
// and the picture area start at the same corner.
std::unique_ptr<ImageView> viewOf(int w, int h, const QImage &picture)
{
    auto view = std::make_unique<ImageView>();
    view->setBorder(false);
    view->resize(w, h);
    view->setPicture(picture);
    return view;
}

// A PNG that announces width x height pixels of 8-bit RGB and holds none of them.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // PNG stores its numbers with the highest byte first.
    const auto be32 = [](quint32 v) -> QByteArray {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The CRC-32 that PNG asks for, computed bit by bit without a table. A wrong checksum could
    // make the reader refuse the file before it looks at the size.
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : bytes) {
            c ^= quint8(b);
            // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial
            // is mixed in only for a set bit.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // QByteArray spelled out: a sum would otherwise stay a string builder
    // that refers to the lambda's temporaries.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) -> QByteArray {
        // The length counts the data alone, while the checksum covers type and data.
        return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
    };
    // The length 5 is given because the bytes contain NULs, where a plain C string would end; the
    // stream below needs its length for the same reason.
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The reader takes the size from the chunks before the first IDAT: an
    // empty compressed stream is enough.
    const QByteArray idat("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat)
           + chunk("IEND", {});
}

QRgb shownAt(ImageView &view, int x, int y)
{
    // grab paints the widget into a pixmap, even when it is not on the screen. Widget and image
    // coordinates agree only at a device pixel ratio of 1.
    return view.grab().toImage().pixel(x, y);
}

// Tests that read picture files from the test's data folder.
class ImageViewFiles : public SedimoTest
{
};

} // namespace

TEST(ImageView, QuarterTurnsMovePixelsExactlyAndClockwise)
{
    // Sides of different length, so a turn that fails to swap width and height is noticed.
    const QImage original = distinctPixels(7, 5);
    // Where the original's pixel (x, y) lands after the turn, for a w x h picture.
    using Map = std::function<QPoint(int x, int y, int w, int h)>;
    // With 7 x 5 pixels the top left corner (0, 0) goes to (4, 0), the top right corner of the 5 x
    // 7 result.
    const Map right = [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); };
    const Map half = [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); };
    const Map left = [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); };
    const struct
    {
        // In hundredths of a degree, clockwise when positive. 45000 is a whole turn and a quarter,
        // -27000 the same as a quarter to the right.
        int angle;
        QSize size;
        Map map;
    } cases[] = {
        {9000, {5, 7}, right},   {18000, {7, 5}, half},  {27000, {5, 7}, left},
        {-9000, {5, 7}, left},   {-27000, {5, 7}, right}, {45000, {5, 7}, right},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        ImageView view;
        view.setPicture(original);
        view.rotate(c.angle);
        // Must hold before the loop, since the mapped points would otherwise lie outside the
        // picture.
        ASSERT_EQ(view.picture().size(), c.size);
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                const QPoint to = c.map(x, y, original.width(), original.height());
                ASSERT_EQ(view.picture().pixel(to), original.pixel(x, y)) << x << "," << y;
            }
    }
}

TEST(ImageView, FourRightTurnsGiveTheOriginalPixels)
{
    const QImage original = distinctPixels(9, 4);
    ImageView view;
    view.setPicture(original);
    // A quarter turn only moves pixels, so nothing is lost from one step to the next.
    for (int i = 0; i < 4; ++i)
        view.rotate(9000);
    EXPECT_EQ(view.picture(), original);
}

TEST(ImageView, WholeTurnsKeepSizeAndPixels)
{
    const QImage original = distinctPixels(6, 3);
    for (const int angle : {0, 36000, -36000, 72000}) {
        SCOPED_TRACE(angle);
        ImageView view;
        view.setPicture(original);
        // The fill colour is passed on purpose: a whole turn must not bring any of it into the
        // picture.
        view.rotate(angle, 5, Qt::magenta);
        EXPECT_EQ(view.picture(), original);
    }
}

TEST(ImageView, OtherAnglesGrowThePictureAroundItsCentreWithTheFillColour)
{
    const struct
    {
        int angle;
        QSize source;
        // Sizes are rounded up so that no corner is cut off: 141.4 gives 142, 223.2 gives 224 and
        // 186.6 gives 187.
        QSize grown;
    } cases[] = {
        {4500, {100, 100}, {142, 142}},  // 100 * sqrt 2 = 141.4
        {-4500, {100, 100}, {142, 142}},
        {3000, {200, 100}, {224, 187}},  // 200 cos 30 + 100 sin 30 = 223.2; 200 sin 30 + 100 cos 30 = 186.6
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        ImageView view;
        view.setPicture(filled(c.source.width(), c.source.height(), Qt::darkGreen));
        view.rotate(c.angle, 5, QColor(255, 0, 255));
        ASSERT_EQ(view.picture().size(), c.grown);
        // The turned rectangle does not reach the corners of the grown picture, so they show the
        // fill colour, while the centre still shows the source.
        EXPECT_EQ(view.picture().pixel(0, 0), qRgb(255, 0, 255));
        EXPECT_EQ(view.picture().pixel(c.grown.width() - 1, c.grown.height() - 1),
                  qRgb(255, 0, 255));
        EXPECT_EQ(view.picture().pixel(c.grown.width() / 2, c.grown.height() / 2),
                  QColor(Qt::darkGreen).rgb());
    }
}

TEST(ImageView, BrightnessAndContrastChangeEachChannelByTheirFormulas)
{
    // Results are held within 0 to 255: contrast 20 on 200 gives 128 + 72 * 1.2 = 214.4, so 214,
    // and on 250 it would give 274, so 255. An amount below -100 acts like -100; a factor of -0.5
    // would turn 3 into about 190 instead of 128.
    const struct
    {
        const char *step;
        int amount;
        int in;
        int out;
    } cases[] = {
        {"brightness", 20, 100, 120}, {"brightness", 20, 250, 255}, {"brightness", -20, 10, 0},
        {"brightness", -20, 128, 108},
        // 128 + (v - 128) * (100 + amount) / 100, halves away from the grey.
        {"contrast", 20, 200, 214},   {"contrast", 20, 50, 34},     {"contrast", 20, 250, 255},
        {"contrast", -20, 200, 186},  {"contrast", -20, 0, 26},     {"contrast", 20, 128, 128},
        {"contrast", -100, 255, 128}, {"contrast", -150, 3, 128},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.amount << " on " << c.in);
        ImageView view;
        // Green gets the complement of the value, so a formula that mixed the channels would miss
        // the expected red and blue.
        view.setPicture(filled(2, 2, QColor(c.in, 255 - c.in, c.in)));
        if (QByteArray(c.step) == "brightness")
            view.changeBrightness(c.amount);
        else
            view.changeContrast(c.amount);
        const QRgb p = view.picture().pixel(1, 1);
        EXPECT_EQ(qRed(p), c.out);
        EXPECT_EQ(qBlue(p), c.out);
    }
}

TEST_F(ImageViewFiles, OneAdjustmentSequenceOnTwoFreshLoadsGivesIdenticalImages)
{
    const QString file = dataPath(QStringLiteral("bild.png"));
    ASSERT_TRUE(distinctPixels(31, 17).save(file));
    // The steps round and clip, so brightness +20 and -20 do not simply cancel out. The same order
    // from the same pixels must still give the same picture.
    const auto replay = [](ImageView &view) {
        view.changeBrightness(20);
        view.changeContrast(20);
        view.rotate(9000);
        view.changeBrightness(-20);
        view.changeContrast(-20);
        view.rotate(1250);
        view.changeContrast(20);
    };
    ImageView first;
    ImageView second;
    ASSERT_TRUE(first.load(file));
    replay(first);
    // A picture shown earlier must leave no trace in what load and the steps after it produce.
    second.setPicture(filled(5, 5, Qt::red)); // something shown before
    ASSERT_TRUE(second.load(file));
    replay(second);
    EXPECT_EQ(first.picture(), second.picture());
    // Without this check the test would also pass if the steps did nothing at all.
    EXPECT_NE(first.picture().size(), QSize(31, 17)); // the sequence did change the picture
}

TEST(ImageView, SnapshotStaysUntilRepaintNow)
{
    auto view = viewOf(40, 30, filled(40, 30, Qt::red));
    // From here on the widget goes on painting the old red picture, whatever happens to the held
    // one.
    view->setAutoRepaint(false);
    // The painter belongs to the view and works on the held picture until endPaint.
    QPainter *p = view->beginPaint();
    ASSERT_NE(p, nullptr);
    p->fillRect(0, 0, 40, 30, Qt::blue);
    view->endPaint();
    // Set off-centre, so the half turn below has a visible effect: (3, 3) goes to (40 - 1 - 3, 30
    // - 1 - 3) = (36, 26).
    view->setPixel(3, 3, 0x0000FF00); // green
    view->rotate(18000);
    // Painting, setting a pixel and turning have all changed the picture, yet the widget still
    // shows red.
    EXPECT_EQ(shownAt(*view, 20, 15), QColor(Qt::red).rgb());
    view->repaintNow();
    EXPECT_EQ(shownAt(*view, 20, 15), QColor(Qt::blue).rgb());
    EXPECT_EQ(shownAt(*view, 36, 26), qRgb(0, 255, 0)); // (3, 3) turned half round
    // Automatic repainting again: a change shows without being asked.
    view->setAutoRepaint(true);
    // Takes every channel down to 0, so the view must show black straight away.
    view->changeBrightness(-255);
    EXPECT_EQ(shownAt(*view, 20, 15), qRgb(0, 0, 0));
}

TEST(ImageView, ToPictureFollowsTheShownGeometry)
{
    const struct
    {
        const char *name;
        std::function<void(ImageView &)> setup;
        // A position in the widget; `expected` is the picture position under it.
        QPointF at;
        bool rounded;
        // The position less the shown corner, divided by the scale: fitted at 0.5 from y 25, (100,
        // 50) gives 100 / 0.5 = 200 and 25 / 0.5 = 50. A point beside the picture is not clamped,
        // so (0, 0) gives y -50.
        QPointF expected;
    } cases[] = {
        // 400 x 100 fitted into 200 x 100: shown 200 x 50 from y 25.
        {"fitted centre", [](ImageView &v) { v.setFit(true); }, {100, 50}, false, {200, 50}},
        {"fitted corner", [](ImageView &v) { v.setFit(true); }, {0, 25}, false, {0, 0}},
        {"fitted outside", [](ImageView &v) { v.setFit(true); }, {0, 0}, false, {0, -50}},
        // 150 %: shown 600 x 150, scrolled by 30, 20.
        {"150 % scrolled",
         [](ImageView &v) {
             // The zoom comes first because the scroll position is clamped to the shown size: at
             // 100 % the picture is just as high as the view, and the 20 would become 0. Here 30 /
             // 1.5 = 20 and 20 / 1.5 = 13.3333.
             v.setZoom(150);
             v.setScrollPosition({30, 20});
         },
         {0, 0}, false, {20, 13.3333}},
        {"150 % scrolled, inside",
         [](ImageView &v) {
             // (120 + 30) / 1.5 = 100 and (55 + 20) / 1.5 = 50.
             v.setZoom(150);
             v.setScrollPosition({30, 20});
         },
         {120, 55}, false, {100, 50}},
        // Turned: 100 x 400 fitted into 200 x 100 at a quarter: 25 x 100 from x 87.5.
        {"turned and fitted",
         [](ImageView &v) {
             // After the turn the height limits the fit: 100 / 400 = 0.25. The width becomes 25,
             // the left edge (200 - 25) / 2 = 87.5, and (100 - 87.5) / 0.25 = 50.
             v.rotate(9000);
             v.setFit(true);
         },
         {100, 50}, false, {50, 200}},
        // 10 %: 40 x 10 centred at 80, 45; rounding changes nothing for whole sizes.
        {"10 % rounded", [](ImageView &v) { v.setZoom(10); }, {100, 50}, true, {200, 50}},
        // A part of the picture: the source rectangle starts at 100, 0.
        {"part of the picture",
         [](ImageView &v) {
             // The result counts from the whole picture's corner, not from the part's: 100 + 50 =
             // 150.
             v.setSourceRect(QRect(100, 0, 200, 100));
             v.setZoom(100);
         },
         {50, 50}, false, {150, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto view = viewOf(200, 100, filled(400, 100, Qt::gray));
        // Runs once the view has its size and picture, since fitting and scrolling are worked out
        // from both.
        c.setup(*view);
        const QPointF got = view->toPicture(c.at, c.rounded);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-3);
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-3);
    }
}

// A pick is computed in double precision: a single-precision ratio would put
// it some millionths of a pixel off, which measuring and georeferencing
// carry on into map coordinates.
TEST(ImageView, PicksAreComputedInDoublePrecision)
{
    auto view = viewOf(200, 100, filled(400, 100, Qt::gray));
    view->setFit(true); // 200 x 50 from 0, 25
    const QPointF got = view->toPicture({123.456789, 37.654321});
    // About 246.91. Single precision has steps of about 0.000015 there, far coarser than the 1e-9
    // allowed here.
    EXPECT_NEAR(got.x(), 400 * (123.456789 / 200), 1e-9);
    EXPECT_NEAR(got.y(), 100 * ((37.654321 - 25) / 50), 1e-9);
}

// The rounded mapping divides by the size in whole pixels, so a tiny picture whose shown size
// rounds to 0 would otherwise mean a division by zero.
TEST(ImageView, RoundedDestinationTakesWholeSizesAndNeverZero)
{
    const struct
    {
        float zoom;
        QSize picture;
        QPointF offset; // from the destination's top-left corner
        QPointF plain;
        // For 5 x 3 shown as 2 x 2, the offset (2, 2) gives 2 * 5 / 2 = 5 and 2 * 3 / 2 = 3. For 3
        // x 3 shown as 1 x 1, 0.3 * 3 = 0.9 and 0.15 * 3 = 0.45.
        QPointF rounded;
    } cases[] = {
        // 50 % of 5 x 3 is 2.5 x 1.5, rounded (halves to even) 2 x 2.
        {50, {5, 3}, {2, 2}, {4, 4}, {5, 3}},
        // 10 % of 3 x 3 is 0.3, rounded 0, which counts as 1.
        {10, {3, 3}, {0.3, 0.15}, {3, 1.5}, {0.9, 0.45}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zoom);
        auto view = viewOf(200, 100, filled(c.picture.width(), c.picture.height(), Qt::gray));
        view->setZoom(c.zoom);
        // Starting from the shown corner keeps the expected values free of how the view centres
        // the picture.
        const QPointF at = view->destinationRect().topLeft() + c.offset;
        const QPointF plain = view->toPicture(at);
        const QPointF rounded = view->toPicture(at, true);
        EXPECT_NEAR(plain.x(), c.plain.x(), 1e-4);
        EXPECT_NEAR(plain.y(), c.plain.y(), 1e-4);
        EXPECT_NEAR(rounded.x(), c.rounded.x(), 1e-4);
        EXPECT_NEAR(rounded.y(), c.rounded.y(), 1e-4);
    }
}

TEST(ImageView, ZoomAndScrollStayWithinThePicture)
{
    auto view = viewOf(200, 100, filled(400, 100, Qt::gray));
    view->setFit(true);
    // While fitting, zoom() returns the scale in use: 200 / 400 is 50 %.
    EXPECT_FLOAT_EQ(view->zoom(), 50.0f); // the fitted scale
    EXPECT_EQ(view->destinationRect(), QRectF(0, 25, 200, 50));
    view->setFit(false);
    view->setZoom(200);
    // Far too large on purpose: the limit is shown size less view size, 800 - 200 = 600 and 200 -
    // 100 = 100.
    view->setScrollPosition({1000, 1000});
    EXPECT_EQ(view->scrollPosition(), QPoint(600, 100)); // 800 x 200 shown in 200 x 100
    EXPECT_EQ(view->destinationRect(), QRectF(-600, -100, 800, 200));
    // The scroll position is the shown corner with its sign turned, rounded to whole pixels: 120.4
    // gives 120 and 30.6 gives 31.
    view->setDestinationTopLeft({-120.4, -30.6});
    EXPECT_EQ(view->scrollPosition(), QPoint(120, 31));
    // Zooming out clamps the position to the smaller picture.
    view->setZoom(60);
    // 60 % shows 240 x 60, so x is held to 240 - 200 = 40. The height fits into the view, so y is
    // 0 and the picture is centred from (100 - 60) / 2 = 20.
    EXPECT_EQ(view->scrollPosition(), QPoint(40, 0));
    EXPECT_EQ(view->destinationRect(), QRectF(-40, 20, 240, 60));
}

TEST(ImageView, ZoomTextIsReadInTheGermanForm)
{
    const struct
    {
        const char *typed;
        bool accepted;
        // The zoom after the call. Refused text, which includes zero and negative numbers, leaves
        // the 100 that a new view starts with.
        float zoom;
    } cases[] = {
        {"75", true, 75}, {"37,5", true, 37.5f}, {" 10 ", true, 10}, {"1.5", true, 1.5f},
        {"abc", false, 100}, {"0", false, 100}, {"-20", false, 100}, {"", false, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ImageView view;
        EXPECT_EQ(view.setZoomText(QString::fromUtf8(c.typed)), c.accepted);
        EXPECT_FLOAT_EQ(view.zoom(), c.zoom);
    }
}

TEST(ImageView, PixelsAreReadAndWrittenAsBlueGreenRed)
{
    ImageView view;
    view.setPicture(filled(4, 3, Qt::white));
    // Fractions are cut off, so (2.7, 1.2) means pixel (2, 1). The colour has blue in the highest
    // of its three bytes.
    view.setPixel(2.7, 1.2, 0x00FF8000); // blue 255, green 128, red 0
    EXPECT_EQ(view.picture().pixel(2, 1), qRgb(0, 0x80, 0xFF));
    EXPECT_EQ(view.pixel(2.1, 1.9), 0x00FF8000u);
    EXPECT_EQ(view.pixel(0, 0), 0x00FFFFFFu);
    // Outside the picture: read as 0, written nowhere.
    const QImage before = view.picture();
    // -0.5 must count as outside, although cutting off its fraction would give column 0; 4 and 3
    // are the first column and row past the edge.
    for (const QPointF &outside : {QPointF(-0.5, 0), QPointF(4, 0), QPointF(0, 3), QPointF(1e9, 1)}) {
        EXPECT_EQ(view.pixel(outside.x(), outside.y()), 0u);
        view.setPixel(outside.x(), outside.y(), 0x000000FF);
    }
    EXPECT_EQ(view.picture(), before);
    // Turning a colour into the other byte order and back must give the same colour; three
    // different channels show a swap.
    EXPECT_EQ(ImageView::fromBgr(ImageView::toBgr(qRgb(1, 2, 3))), qRgb(1, 2, 3));
}

TEST(ImageView, NewPictureHasTheAskedSizeAndDepthAndTakesPainting)
{
    ImageView view;
    // One bit per pixel is the smallest depth, and painting and reading must work with it as with
    // full colour.
    ASSERT_TRUE(view.createPicture(30, 20, 1));
    EXPECT_EQ(view.pictureSize(), QSize(30, 20));
    EXPECT_EQ(view.bitsPerPixel(), 1);
    EXPECT_EQ(view.resolution(), ImageView::defaultResolution);
    QPainter *p = view.beginPaint();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(view.beginPaint(), p); // one painter until it is ended
    p->fillRect(QRect(10, 0, 20, 20), Qt::black);
    // Ends the painting before the picture is read and resampled below.
    view.endPaint();
    // The rectangle begins at x 10, so this pixel shows that a new picture starts out white.
    EXPECT_EQ(view.pixel(5, 5), 0x00FFFFFFu);
    EXPECT_EQ(view.pixel(15, 5), 0u);
    // Halves both sides: column 2 comes from about column 4, which is white, and column 12 from
    // about column 24, which is black.
    view.resample(15, 10);
    EXPECT_EQ(view.pictureSize(), QSize(15, 10));
    EXPECT_EQ(view.pixel(2, 5), 0x00FFFFFFu);
    EXPECT_EQ(view.pixel(12, 5), 0u);
    view.clear();
    EXPECT_FALSE(view.hasPicture());
    EXPECT_EQ(view.pictureSize(), QSize(0, 0));
    EXPECT_EQ(view.bitsPerPixel(), 0);

    // An empty side, a negative side and 400 million pixels are refused alike. The view was
    // cleared before, so it must still have no picture and give no painter.
    for (const QSize bad : {QSize(0, 5), QSize(5, -1), QSize(20000, 20000)}) {
        SCOPED_TRACE(testing::Message() << bad.width() << "x" << bad.height());
        EXPECT_FALSE(view.createPicture(bad.width(), bad.height(), 24));
        EXPECT_FALSE(view.hasPicture());
        EXPECT_EQ(view.beginPaint(), nullptr);
    }
}

TEST_F(ImageViewFiles, LoadTakesTheFilesResolutionAndKeepsThePictureOnFailure)
{
    QImage at300 = filled(8, 6, Qt::yellow);
    // 11811 dots per metre * 0.0254 = 299.9994, which the view reports as 300.
    at300.setDotsPerMeterX(11811); // 300 dpi
    at300.setDotsPerMeterY(11811);
    const QString png = dataPath(QStringLiteral("plan.png"));
    ASSERT_TRUE(at300.save(png));
    // PPM has no resolution field.
    const QString ppm = dataPath(QStringLiteral("ohne.ppm"));
    ASSERT_TRUE(filled(3, 2, Qt::cyan).save(ppm));
    const QString text = dataPath(QStringLiteral("text.jpg"));
    // The name promises a JPEG but the content is text, so loading has to fail on the content.
    writeBytes(text, "kein Bild");

    ImageView view;
    ASSERT_TRUE(view.load(png));
    EXPECT_EQ(view.pictureSize(), QSize(8, 6));
    EXPECT_EQ(view.resolution(), 300);
    EXPECT_EQ(view.bitsPerPixel(), 24);
    ASSERT_TRUE(view.load(ppm));
    // A file without a resolution gives 96, and the 300 of the picture before does not stay.
    EXPECT_EQ(view.resolution(), 96);
    // A picture handed over carries its resolution the same way.
    view.setPicture(at300);
    EXPECT_EQ(view.resolution(), 300);
    view.setPicture(filled(3, 2, Qt::cyan));
    EXPECT_EQ(view.resolution(), 96);
    // Brings back the 3 x 2 cyan picture, which the failed loads below must leave in place.
    ASSERT_TRUE(view.load(ppm));

    // A header announcing 40000 x 40000 pixels is refused before decoding.
    const QString huge = dataPath(QStringLiteral("riesig.png"));
    // A file of a few bytes that would decode to 1.6 billion pixels, so the refusal has to rest on
    // the header alone.
    writeBytes(huge, pngHeaderOnly(40000, 40000));
    EXPECT_FALSE(view.load(huge));
    EXPECT_EQ(view.lastError(), QStringLiteral("Nicht genügend Speicher"));

    for (const QString &bad : {text, dataPath(QStringLiteral("fehlt.png")), huge}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(view.load(bad));
        EXPECT_FALSE(view.lastError().isEmpty());
        // The size and a pixel both belong to the last picture that loaded, so a failure neither
        // empties nor replaces it.
        EXPECT_EQ(view.pictureSize(), QSize(3, 2));
        EXPECT_EQ(view.pixel(0, 0), ImageView::toBgr(QColor(Qt::cyan).rgb()));
    }
}

TEST(ImageView, AutoSizeFitsTheWidgetAndItsBorderToThePicture)
{
    const struct
    {
        bool flat;
        bool border;
        // The picture's 120 x 80 plus the border on both sides: one pixel each gives 122 x 82, two
        // give 124 x 84. Without a border, flat makes no difference.
        QSize size;
    } cases[] = {
        {true, true, {122, 82}},   // a single line
        {false, true, {124, 84}},  // sunken, two pixels
        {true, false, {120, 80}},  // none
        {false, false, {120, 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "flat " << c.flat << ", border " << c.border);
        ImageView view;
        view.resize(50, 50);
        view.setFlat(c.flat);
        view.setBorder(c.border);
        view.setAutoSize(true);
        view.setPicture(filled(120, 80, Qt::gray));
        EXPECT_EQ(view.size(), c.size);
        // With automatic sizing off again, a smaller picture must not shrink the widget.
        view.setAutoSize(false);
        view.setPicture(filled(10, 10, Qt::gray));
        EXPECT_EQ(view.size(), c.size);
    }
}

TEST(ImageView, MouseAndKeyEventsReportButtonShiftAndCodes)
{
    auto view = viewOf(100, 100, filled(100, 100, Qt::gray));
    view->show();
    QSignalSpy down(view.get(), &ImageView::mouseDown);
    QSignalSpy up(view.get(), &ImageView::mouseUp);
    QSignalSpy keys(view.get(), &ImageView::keyDown);
    QSignalSpy keysUp(view.get(), &ImageView::keyUp);
    QTest::mousePress(view.get(), Qt::RightButton, Qt::ControlModifier, QPoint(10, 20));
    QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::ShiftModifier | Qt::AltModifier,
                        QPoint(30, 40));
    ASSERT_EQ(down.size(), 1);
    // Button, shift state, x and y. The right button is 2 and Ctrl is 2.
    EXPECT_EQ(down.at(0), (QVariantList{2, 2, 10.0, 20.0}));
    ASSERT_EQ(up.size(), 1);
    // The middle button is 4; Shift 1 and Alt 4 add up to 5.
    EXPECT_EQ(up.at(0), (QVariantList{4, 5, 30.0, 40.0}));

    QTest::keyPress(view.get(), Qt::Key_Space);
    QTest::keyRelease(view.get(), Qt::Key_Space);
    // QTest sends a press of the Shift key of its own before the Enter press, which makes three
    // key presses in all.
    QTest::keyPress(view.get(), Qt::Key_Return, Qt::ShiftModifier);
    // The Shift key itself comes before Enter.
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys.at(0), (QVariantList{32, 0}));
    EXPECT_EQ(keys.at(1).at(0), 16);
    EXPECT_EQ(keys.at(2), (QVariantList{13, 1}));
    ASSERT_EQ(keysUp.size(), 1);
    EXPECT_EQ(keysUp.at(0), (QVariantList{32, 0}));
}

TEST(ImageView, KeyCodesFollowTheWindowsCodes)
{
    const struct
    {
        int qtKey;
        // Letters and digits have the code of their character, both Enter keys give 13, and a key
        // without a code here, such as Egrave, gives 0.
        int code;
    } cases[] = {
        {Qt::Key_A, 65},      {Qt::Key_Z, 90},       {Qt::Key_0, 48},      {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27}, {Qt::Key_Delete, 46},  {Qt::Key_Left, 37},   {Qt::Key_Down, 40},
        {Qt::Key_F1, 112},    {Qt::Key_Control, 17}, {Qt::Key_Shift, 16},  {Qt::Key_Egrave, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(ImageView::keyCodeOf(c.qtKey), c.code);
    }
}

TEST_F(ImageViewFiles, DroppedFileIsLoadedThenReported)
{
    const QString png = dataPath(QStringLiteral("Fund 12.png"));
    ASSERT_TRUE(filled(9, 7, Qt::blue).save(png));
    const QString broken = dataPath(QStringLiteral("kaputt.png"));
    writeBytes(broken, "\x89PNG\r\n"); // the start of a PNG and nothing more
    // Starts from a 4 x 4 picture, whose size tells afterwards whether a drop replaced it.
    auto view = viewOf(50, 50, filled(4, 4, Qt::red));
    QSignalSpy dropped(view.get(), &ImageView::fileDropped);
    // As a real drag: entered, then dropped.
    const auto drop = [&](const QString &file) {
        // Lives only as long as this call. sendEvent delivers both events before it returns, so
        // neither is left with a dangling pointer.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
    };
    drop(broken);
    // A file that cannot be loaded is not reported, and the picture shown stays.
    EXPECT_EQ(dropped.size(), 0);
    EXPECT_EQ(view->pictureSize(), QSize(4, 4));
    drop(png);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString(), png);
    EXPECT_EQ(view->pictureSize(), QSize(9, 7));
}

TEST(ImageView, LosingTheFocusIsReported)
{
    QWidget window;
    auto *view = new ImageView(&window);
    auto *other = new ImageView(&window);
    other->move(0, 100);
    window.show();
    // Focus events reach the views only in an active window, so it is made active before the focus
    // is set.
    QApplication::setActiveWindow(&window);
    QSignalSpy lost(view, &ImageView::focusLost);
    view->setFocus();
    // Lets the first focus change finish, so the move to the other view is a real loss of focus.
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lost.size(), 1);
}

TEST(ImageView, MovesReportTheHeldButtonsAndADoubleClickNoSecondPress)
{
    auto view = viewOf(100, 100, filled(100, 100, Qt::gray));
    QSignalSpy down(view.get(), &ImageView::mouseDown);
    QSignalSpy moves(view.get(), &ImageView::mouseMove);
    QSignalSpy doubles(view.get(), &ImageView::doubleClicked);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        // `button` is the one that caused the event, `held` the ones that are down. A move has no
        // causing button, so what it reports must come from `held`.
        QMouseEvent e(type, at, view->mapToGlobal(at), button, held, shift);
        QCoreApplication::sendEvent(view.get(), &e);
    };
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseMove, {9, 8.5}, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
         Qt::ControlModifier);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(0), (QVariantList{0, 0, 7.0, 8.0}));
    // Left 1 and right 2 add up to 3, and Ctrl gives 2; the half pixel in y is kept.
    EXPECT_EQ(moves.at(1), (QVariantList{3, 2, 9.0, 8.5}));
    // A double-click as the system delivers it: press, release, double-click, release.
    send(QEvent::MouseButtonPress, {12, 13}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {12, 13}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {12, 13}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {12, 13}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doubles.size(), 1);
    // The second press of a double-click arrives as its own event type and must not be sent on as
    // another mouseDown.
    EXPECT_EQ(down.size(), 1); // the first press only
}

TEST(ImageView, PointersTakeTheirShapes)
{
    ImageView view;
    // One view takes all shapes in turn. The arrow comes last, so it also shows that the shape
    // before it was dropped.
    const struct
    {
        ImageView::Pointer pointer;
        Qt::CursorShape shape;
    } cases[] = {
        {ImageView::Pointer::Cross, Qt::CrossCursor},
        {ImageView::Pointer::Hourglass, Qt::WaitCursor},
        {ImageView::Pointer::Custom, Qt::OpenHandCursor},
        {ImageView::Pointer::Default, Qt::ArrowCursor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.shape));
        view.setMousePointer(c.pointer);
        EXPECT_EQ(view.mousePointer(), c.pointer);
        EXPECT_EQ(view.cursor().shape(), c.shape);
    }
    view.setMousePointer(ImageView::Pointer::Custom);
    // The custom pointer is already in use, so a new cursor must take effect without setting the
    // pointer again.
    view.setCustomPointer(QCursor(Qt::SizeAllCursor));
    EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
}

TEST(ImageView, DraggingUnderTheHandMovesAZoomedPicture)
{
    const struct
    {
        ImageView::Pointer pointer;
        // The drag goes 40 to the right and 25 down, and the picture follows the hand: 100 - 40 =
        // 60 and 50 - 25 = 25.
        QPoint scrolled;
    } cases[] = {
        {ImageView::Pointer::Custom, {60, 25}},
        {ImageView::Pointer::Cross, {100, 50}}, // measuring: the picture stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.pointer));
        auto view = viewOf(200, 100, filled(400, 100, Qt::gray));
        view->show();
        // Shows 800 x 200, so the start position (100, 50) is within the limits and there is room
        // to move both ways.
        view->setZoom(200);
        view->setScrollPosition({100, 50});
        view->setMousePointer(c.pointer);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        // The move must carry the left button as held; it is what makes the movement a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(90, 75), view->mapToGlobal(QPointF(90, 75)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &move);
        EXPECT_EQ(view->scrollPosition(), c.scrolled);
    }
}

TEST(ImageView, APictureFillingTheViewShowsPixelForPixel)
{
    const QImage first = distinctPixels(40, 30);
    auto view = viewOf(40, 30, first);
    // Converted because QImage's comparison also looks at the format, and the grabbed image may
    // have another one.
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), first);
    // Shown again after a change of the same size: the new pixels, none of
    // the old.
    const QImage second = first.mirrored(true, true);
    view->setPicture(second);
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), second);
    // A part of a larger picture that fills the view: that part.
    const QImage large = distinctPixels(60, 50);
    view->setPicture(large);
    view->setSourceRect(QRect(5, 4, 40, 30));
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
              large.copy(5, 4, 40, 30));
    // A smaller picture is centred on the background again.
    view->setSourceRect(QRect());
    view->setBackColor(Qt::blue);
    view->setPicture(distinctPixels(20, 10));
    EXPECT_EQ(shownAt(*view, 1, 1), QColor(Qt::blue).rgb());
    // 20 x 10 in 40 x 30 starts at (10, 10), so this is the picture's first pixel and (1, 1) above
    // lies on the background.
    EXPECT_EQ(shownAt(*view, 10, 10), distinctPixels(20, 10).pixel(0, 0));
}

TEST(ImageView, DrawingOnThePictureInPlaceGivesWhatSetPictureOfADrawnCopyGives)
{
    const auto draw = [](QImage *picture) {
        QPainter p(picture);
        p.fillRect(QRect(2, 3, 10, 4), Qt::green);
    };
    QImage expected = distinctPixels(40, 30);
    draw(&expected);
    auto view = viewOf(40, 30, distinctPixels(40, 30));
    // The address of the pixels, read through a const call that does not make QImage copy them.
    const uchar *pixels = view->picture().constBits();
    bool drawn = false;
    view->drawOnPicture([&](QImage *picture) {
        drawn = true;
        // The view holds no picture meanwhile.
        EXPECT_FALSE(view->hasPicture());
        draw(picture);
    });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(view->picture(), expected);
    // QImage copies its pixels when they are written to while shared, so an equal address shows
    // that the view kept no second reference during the drawing.
    EXPECT_EQ(view->picture().constBits(), pixels); // drawn where it lay
    EXPECT_EQ(view->bitsPerPixel(), 24);
    EXPECT_EQ(shownAt(*view, 5, 4), QColor(Qt::green).rgb());

    // A drawing that fails still gives the picture back, drawn as far as it
    // got, and the failure goes on to the caller.
    EXPECT_THROW(view->drawOnPicture([](QImage *picture) {
        // Changes the picture before it throws, so the test can tell the half-finished drawing
        // from the old picture.
        picture->fill(Qt::red);
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    // The view must have its picture back even though the exception passed through drawOnPicture.
    ASSERT_TRUE(view->hasPicture());
    EXPECT_EQ(view->picture().pixel(20, 20), QColor(Qt::red).rgb());

    // Without a picture nothing is drawn.
    view->clear();
    drawn = false;
    view->drawOnPicture([&](QImage *) { drawn = true; });
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(view->hasPicture());
}

TEST(ImageView, CoveringThePictureGivesWhatPaintingTheCoverGives)
{
    QImage halfRed(40, 30, QImage::Format_ARGB32);
    halfRed.fill(QColor(255, 0, 0, 128));
    QImage otherResolution = distinctPixels(40, 30).mirrored();
    otherResolution.setDotsPerMeterX(otherResolution.dotsPerMeterX() + 100);
    const struct
    {
        const char *name;
        QImage cover;
        // Sharing needs an opaque cover of the same size and resolution. Sharing a cover of
        // another resolution would bring that resolution along, and the other cases need the old
        // pixels or another size.
        bool shared; // taken without a copy
    } cases[] = {
        {"opaque, same size", distinctPixels(40, 30).mirrored(), true},
        {"translucent", halfRed, false},
        {"smaller", distinctPixels(10, 8), false},
        {"larger", distinctPixels(50, 40), false},
        {"other resolution", otherResolution, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage base = filled(40, 30, Qt::blue);
        // A deep copy, so painting the expected result leaves `base` as it is for the view. The
        // block below ends the painter before the image is compared.
        QImage expected = base.copy();
        {
            QPainter p(&expected);
            p.drawImage(QPoint(0, 0), c.cover);
        }
        auto view = viewOf(40, 30, base);
        view->coverPicture(c.cover);
        EXPECT_EQ(view->picture(), expected);
        // Equal addresses mean that the view holds the cover's own pixels; different ones mean
        // that it painted onto its picture.
        EXPECT_EQ(view->picture().constBits() == c.cover.constBits(), c.shared);
        EXPECT_EQ(view->bitsPerPixel(), 24);
        EXPECT_EQ(shownAt(*view, 20, 15), expected.pixel(20, 15));
    }
    ImageView empty;
    // Covering needs a picture underneath, so an empty view stays empty.
    empty.coverPicture(distinctPixels(4, 4));
    EXPECT_FALSE(empty.hasPicture());
}
