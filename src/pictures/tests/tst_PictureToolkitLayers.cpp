// Shape layers and filled polygons through back buffers: drawn in order,
// laid over once with their opacity, and kept per window.
#include "PictureToolkitSupport.h"

#include "core_ui/clsBackBuffer.h"
#include "pictures/mHelpPic_draw.h"
#include "shapes/ShapeError.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"

#include <gtest/gtest.h>

#include <random>

using namespace PictureToolkit;

namespace {

// A filled square of the shape type with a pen of the same colour (type 1
// would be hatched).
std::shared_ptr<clsPolygon> square(int left, int top, int side, qint16 type, qint32 colour)
{
    auto shape = std::make_shared<clsPolygon>();
    shape->Create({{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}},
                  -1, 1, colour, colour, 0, 0, QString(), type);
    return shape;
}

QRgb blendedOverWhite(QColor c, int opacity)
{
    const auto mix = [opacity](int v) { return (v * opacity + 255 * (255 - opacity)) / 255; };
    return qRgb(mix(c.red()), mix(c.green()), mix(c.blue()));
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 &&
           qAbs(qBlue(a) - qBlue(b)) <= 2;
}

class PictureToolkitLayers : public testing::Test
{
protected:
    void SetUp() override { clsBackBuffer::setScreenBitsPerPixelForTests(32); }
    void TearDown() override { clsBackBuffer::setScreenBitsPerPixelForTests(0); }
};

TEST_F(PictureToolkitLayers, ThreeEntriesAreDrawnInTheirOrderAndLaidOverOnce)
{
    clsShapes shapes;
    shapes.Add(square(10, 10, 40, 4, kRed));
    shapes.Add(square(20, 20, 40, 2, kGreen));
    shapes.Add(square(30, 30, 40, 3, kBlue));
    QImage image = whitePicture(100, 100);
    mHelpPic::BackBufferSlot slot;
    // Blue first, then red, then green: green lies on top where all overlap.
    mHelpPic::drawShapesBuffered(shapes, &image, 100, 100, 128, {3, 4, 2}, {0, 0, 0},
                                 {false, false, false}, slot);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(near(image.pixel(40, 40), blendedOverWhite(QColor(0, 255, 0), 128)));
    EXPECT_TRUE(near(image.pixel(15, 15), blendedOverWhite(QColor(255, 0, 0), 128)));
    EXPECT_TRUE(near(image.pixel(65, 65), blendedOverWhite(QColor(0, 0, 255), 128)));
    EXPECT_EQ(image.pixel(90, 5), qRgb(255, 255, 255));
    // The kept layers are laid over the fresh picture once more at the new opacity.
    QImage fresh = whitePicture(100, 100);
    mHelpPic::redrawBackBuffer(&fresh, 255, slot);
    EXPECT_EQ(fresh.pixel(40, 40), qRgb(0, 255, 0));
}

TEST_F(PictureToolkitLayers, FilteredAndSingleDrawingsTakeTheirShapes)
{
    clsShapes shapes;
    shapes.Add(square(10, 10, 20, 4, kRed));
    shapes.Add(square(50, 50, 20, 2, kBlue));
    QImage only2 = whitePicture(100, 100);
    mHelpPic::BackBufferSlot second;
    mHelpPic::drawShapesBuffered2(shapes, &only2, 100, 100, 255, 2, 0, false, second);
    EXPECT_EQ(only2.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(only2.pixel(60, 60), qRgb(0, 0, 255));
    QImage all = whitePicture(100, 100);
    mHelpPic::BackBufferSlot first;
    mHelpPic::drawShapesOnce(shapes, &all, 100, 100, 255, first);
    EXPECT_EQ(all.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(all.pixel(60, 60), qRgb(0, 0, 255));
}

TEST_F(PictureToolkitLayers, TwoWindowsKeepTheirOwnLayers)
{
    clsShapes mapShapes;
    mapShapes.Add(square(10, 10, 20, 4, kRed));
    clsShapes cityShapes;
    cityShapes.Add(square(50, 50, 20, 4, kBlue));
    QImage map = whitePicture(100, 100);
    QImage city = whitePicture(100, 100);
    mHelpPic::BackBufferSlot mapBuffer;
    mHelpPic::BackBufferSlot cityBuffer;
    mHelpPic::drawShapesOnce(mapShapes, &map, 100, 100, 255, mapBuffer);
    mHelpPic::drawShapesBuffered2(cityShapes, &city, 100, 100, 255, 0, 0, false, cityBuffer);
    // The map closes: its layers go, the city map's stay.
    mHelpPic::freeBackBuffer(mapBuffer);
    EXPECT_FALSE(mapBuffer);
    QImage cityAgain = whitePicture(100, 100);
    mHelpPic::redrawBackBuffer(&cityAgain, 255, cityBuffer);
    EXPECT_EQ(cityAgain.pixel(60, 60), qRgb(0, 0, 255));
    EXPECT_EQ(cityAgain.pixel(20, 20), qRgb(255, 255, 255));
    mHelpPic::freeBackBuffer2(cityBuffer);
    EXPECT_FALSE(cityBuffer);
}

TEST_F(PictureToolkitLayers, RedrawWithoutBufferAndEmptySizesChangeNothing)
{
    QImage image = whitePicture(50, 50);
    image.setPixel(5, 5, qRgb(1, 2, 3));
    const QImage before = image;
    mHelpPic::BackBufferSlot slot;
    mHelpPic::redrawBackBuffer(&image, 255, slot);
    EXPECT_EQ(image, before);
    clsShapes shapes;
    shapes.Add(square(10, 10, 20, 4, kRed));
    for (const QSize size : {QSize(0, 50), QSize(50, 0), QSize(-1, 10)}) {
        mHelpPic::drawShapesOnce(shapes, &image, size.width(), size.height(), 255, slot);
        EXPECT_FALSE(slot);
        EXPECT_EQ(image, before);
    }
    mHelpPic::snapshotDC(&image, 50, 50, 255, slot);
    EXPECT_EQ(image, before);
    mHelpPic::drawShapesOnce(shapes, &image, 50, 50, 255, slot);
    EXPECT_NE(image, before);
    // The snapshot was replaced by the drawing; freeing it leaves nothing to lay over.
    mHelpPic::freeBackBuffer(slot);
    QImage other = before;
    mHelpPic::redrawBackBuffer(&other, 255, slot);
    EXPECT_EQ(other, before);
}

TEST_F(PictureToolkitLayers, SnapshotIsLaidBackByRedraw)
{
    QImage image = whitePicture(40, 40);
    image.setPixel(7, 7, qRgb(200, 0, 0));
    mHelpPic::BackBufferSlot slot;
    mHelpPic::snapshotDC(&image, 40, 40, 255, slot);
    const QImage kept = image;
    mHelpPic::drawLine(&image, 0, 20, 39, 20, kBlue, 3);
    mHelpPic::redrawBackBuffer(&image, 255, slot);
    EXPECT_EQ(image, kept);
}

TEST_F(PictureToolkitLayers, BufferedPolygonFillsAsAskedAndBlendsWithItsOpacity)
{
    struct Case
    {
        const char *name;
        qint32 brush;
        quint8 opacity;
        QRgb background;
        QRgb inside;
    };
    const Case cases[] = {
        {"brush 0 fills white", 0, 255, qRgb(0, 0, 255), qRgb(255, 255, 255)},
        {"red over white at 128", kRed, 128, qRgb(255, 255, 255),
         blendedOverWhite(QColor(255, 0, 0), 128)},
        {"opaque red", kRed, 255, qRgb(255, 255, 255), qRgb(255, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(c.background);
        mHelpPic::drawPolygonBuffered(&image, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 4, 2,
                                      c.brush, kRed, 60, 60, c.opacity);
        EXPECT_TRUE(near(image.pixel(30, 30), c.inside))
            << std::hex << image.pixel(30, 30) << " " << c.inside;
        EXPECT_EQ(image.pixel(3, 3), c.background);
    }
}

// A map's worth of areas, contours and lines in a picture of 400 x 300:
// small and large ones, many across the middle rows and beyond the edges,
// filled, hatched and hollow, with pens of one to three pixels.
void addManyFigures(clsShapes &shapes, int count)
{
    std::mt19937 random(20261230);
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int i = 0; i < count; ++i) {
        const int size = i % 50 == 0 ? between(60, 400) : between(1, 14);
        const int x = between(-20, 420), y = between(-20, 320);
        PointList points;
        for (int k = between(2, 7); k >= 0; --k)
            points.push_back({x + between(-size, size), y + between(-size, size)});
        const qint16 kind = qint16(1 + i % 11);
        const qint16 type = i % 13 == 0 ? 5 : 1;
        const qint32 fill = i % 7 == 0 ? -1 : qint32(random() & 0xffffff);
        const qint32 solid = i % 5 == 0 ? -1 : 0; // hatched (type 1) or filled
        const qint32 width = 1 + i % 3;
        if (i % 17 == 0) {
            auto line = std::make_shared<clsPolyline>();
            line->Create(points, i, kind, fill, qint32(random() & 0xffffff), 0, 0, QString(), type,
                         -1, -1, 0, solid, -1, width);
            shapes.Add(line);
        } else {
            auto area = std::make_shared<clsPolygon>();
            area->Create(points, i, kind, fill, qint32(random() & 0xffffff), 0, 0, QString(),
                         type, i % 19 != 0, -1, -1, 0, solid, i % 6, width);
            shapes.Add(area);
        }
    }
}

// The map's passes drawn one after the other on the picture itself.
QImage drawnInOne(clsShapes &shapes, QImage picture)
{
    QPainter p(&picture);
    const std::tuple<qint16, qint32, bool> passes[] = {
        {1, 0, false}, {5, 0, true}, {1, 5, true}, {1, 11, true}};
    for (const auto &[type, kind, outline] : passes) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        shapes.Draw(&p, type, kind, outline);
        p.restore();
    }
    return picture;
}

// A picture of many shapes is drawn in an upper and a lower band at once:
// the pixels are those of one drawing, in either picture format, also
// where a shape that cannot be drawn in a band sends the drawing back to
// one piece; a shape that cannot be drawn fails as it does there.
TEST_F(PictureToolkitLayers, ManyShapesDrawnInBandsGiveThePixelsOfOneDrawing)
{
    clsShapes shapes;
    addManyFigures(shapes, 2400);
    clsShapes withSymbol;
    for (const auto &shape : shapes)
        withSymbol.Add(shape);
    auto symbol = std::make_shared<clsSymb>();
    symbol->Create(200, 150, 'x', QStringLiteral("Arial"), 1, 3, 0, kBlue, 0, 0, 12, QString(), 1);
    withSymbol.Add(symbol);
    for (int i = 0; i < 1200; ++i)
        withSymbol.Add(shapes.Item(i + 1));
    struct Case
    {
        const char *name;
        int screenBits;
        clsShapes *shapes;
    };
    const Case cases[] = {{"32-bit picture", 32, &shapes},
                          {"24-bit picture", 24, &shapes},
                          {"a symbol among them", 32, &withSymbol}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsBackBuffer::setScreenBitsPerPixelForTests(c.screenBits);
        QImage banded = whitePicture(400, 300);
        mHelpPic::BackBufferSlot slot;
        mHelpPic::drawShapesBuffered(*c.shapes, &banded, 400, 300, 255, {1, 5, 1, 1},
                                     {0, 0, 5, 11}, {false, true, true, true}, slot);
        ASSERT_TRUE(slot);
        QImage white(slot->hDC()->size(), slot->hDC()->format());
        white.fill(Qt::white);
        const QImage reference = drawnInOne(*c.shapes, white);
        ASSERT_NE(reference, white);
        EXPECT_EQ(*slot->hDC(), reference);
        EXPECT_EQ(banded.convertToFormat(QImage::Format_RGB32),
                  reference.convertToFormat(QImage::Format_RGB32));
    }
    clsBackBuffer::setScreenBitsPerPixelForTests(32);
    auto empty = std::make_shared<clsPolygon>();
    empty->setShapeType(1);
    shapes.Add(empty);
    QImage picture = whitePicture(400, 300);
    mHelpPic::BackBufferSlot slot;
    EXPECT_THROW(mHelpPic::drawShapesBuffered(shapes, &picture, 400, 300, 255, {1}, {0}, {false},
                                              slot),
                 ShapeError);
}

// Symbols laid on the picture itself in its two bands at once: the pixels
// of one painter's drawing, also where a symbol with a background, a glyph
// not made before or a picture that takes no glyph directly sends the rest
// to the whole picture; a symbol that cannot be drawn fails as it does there,
// after those before it.
TEST_F(PictureToolkitLayers, SymbolsDrawnInBandsGiveThePixelsOfOneDrawing)
{
    std::mt19937 random(20261230);
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto symbols = [&](clsShapes &shapes, qint16 laterSize, qint32 background,
                       qint16 laterCode) {
        for (int i = 0; i < 3000; ++i) {
            auto symbol = std::make_shared<clsSymb>();
            // Many about the middle row, where the bands meet.
            const int y = i % 3 == 0 ? between(140, 160) : between(-20, 320);
            const bool later = i >= 2000;
            symbol->Create(between(-20, 420), y, later ? laterCode : qint16("xo+#"[i % 4]),
                           QStringLiteral("Arial"), i, 1, i == 1500 ? background : 0,
                           qint32(random() & 0xffffff), 0, 0,
                           later ? laterSize : qint16(i % 2 ? 12 : 16), QString(), 2);
            shapes.Add(symbol);
        }
    };
    auto drawn = [](clsShapes &shapes, QImage picture, bool bands) {
        int error = 0;
        try {
            if (bands) {
                mHelpPic::drawShapesOn(shapes, &picture, 2, 0, false);
            } else {
                QPainter p(&picture);
                shapes.Draw(&p, 2, 0, false);
            }
        } catch (const ShapeError &e) {
            error = e.number();
        }
        return std::pair{error, picture};
    };
    struct Case
    {
        const char *name;
        QImage::Format format;
        qint16 laterSize;
        qint32 background;
        qint16 laterCode;
    };
    const Case cases[] = {
        {"known glyphs", QImage::Format_RGB32, 16, 0, 'x'},
        {"a symbol with a background", QImage::Format_RGB32, 16, kBlue, 'o'},
        {"a glyph not made before", QImage::Format_RGB32, 23, 0, '+'},
        {"a 24-bit picture", QImage::Format_RGB888, 16, 0, '#'},
        {"a symbol that cannot be drawn", QImage::Format_RGB32, 12, 0, 300},
    };
    // The glyphs of the cases (x and o of 16, # and + of 12; but the one not
    // made before) are known from an earlier drawing.
    clsShapes known;
    symbols(known, 16, 0, 'o');
    drawn(known, whitePicture(40, 30), false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsShapes shapes;
        symbols(shapes, c.laterSize, c.background, c.laterCode);
        QImage white = whitePicture(400, 300).convertToFormat(c.format);
        const auto banded = drawn(shapes, white, true);
        const auto reference = drawn(shapes, white, false);
        ASSERT_NE(reference.second, white);
        EXPECT_EQ(banded.first, reference.first);
        EXPECT_EQ(banded.second, reference.second);
    }
}

} // namespace
