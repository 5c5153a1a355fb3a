// Shape layers and filled polygons through back buffers: drawn in order,
// laid over once with their opacity, and kept per window.
#include "PictureToolkitSupport.h"

#include "core_ui/clsBackBuffer.h"
#include "pictures/mHelpPic_draw.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"

#include <gtest/gtest.h>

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

} // namespace
