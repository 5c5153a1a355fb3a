/*
 * Checks clsBackBuffer at screen depths of 24 and 32 bits: its memory layout, blending,
 * transparent colour, resizing, snapshots and clones. The fixture sets the depth before each test
 * and writes 0 afterwards, because that setting is static and shared by the buffers. Tests paint a
 * known colour into a buffer through hDC(), draw it onto a small image and compare single pixels.
 * Expected values are written in blue, green, red order and converted by rgbOf and bgrOf.
 */
#include "core_ui/clsBackBuffer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The bytes of a pixel in the buffer's order: blue, green, red.
struct Bgr
{
    int b, g, r;
};

// Turns the order round: {200, 0, 255} becomes qRgb(255, 0, 200).
QRgb rgbOf(const Bgr &c)
{
    return qRgb(c.r, c.g, c.b);
}

Bgr bgrOf(QRgb p)
{
    return {qBlue(p), qGreen(p), qRed(p)};
}

class BackBuffer : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { clsBackBuffer::setScreenBitsPerPixelForTests(GetParam()); }
    // Without this, the last depth would leak into whatever test runs next in the process.
    void TearDown() override { clsBackBuffer::setScreenBitsPerPixelForTests(0); }

    static void fill(clsBackBuffer &buf, const QColor &c)
    {
        // A fatal assertion leaves only this helper, not the calling test.
        ASSERT_NE(buf.hDC(), nullptr);
        // The painter ends with the function, so the surface is free again for setPixel, Draw or a
        // resize.
        QPainter p(buf.hDC());
        p.fillRect(QRect(0, 0, buf.Width(), buf.Height()), c);
    }
    static QImage target(int w, int h, const QColor &c)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
};

TEST_P(BackBuffer, PixelSizeAndRowLengthFollowTheScreenDepth)
{
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(5, 2));
    // Integer division does the rounding: 24 / 8 * 5 = 15, plus 3 is 18, 18 / 4 * 4 = 16.
    EXPECT_EQ(buf.bitsPerPixel(), GetParam());
    // Rows padded to a multiple of four bytes: 15 -> 16 at 24 bits, 20 at 32.
    EXPECT_EQ(buf.bytesPerRow(), (GetParam() / 8 * 5 + 3) / 4 * 4);
    const uchar *row = buf.hDC()->constScanLine(0);
    // A new buffer is black.
    EXPECT_EQ(row[0] + row[1] + row[2], 0);
}

TEST_P(BackBuffer, InternalBlendWeighsEachColourByteByTheOpacity)
{
    // The weight is opacity / 255. For opacity 64 and blue, 0.749 x 10 + 0.251 x 20 = 12.51, which
    // rounds to 13. Opacities 1 and 254 check the ends of the range, where a rounding slip would
    // swallow the single step.
    const struct
    {
        int opacity;
        Bgr dest, buffer, expected;
    } cases[] = {
        // round(0.498 x 200 + 0.502 x 100) = 150
        {128, {200, 200, 200}, {100, 100, 100}, {150, 150, 150}},
        {128, {0, 255, 10}, {255, 0, 20}, {128, 127, 15}},
        {64, {10, 100, 250}, {20, 0, 0}, {13, 75, 187}},
        {1, {100, 0, 255}, {200, 255, 0}, {100, 1, 254}},
        {254, {0, 255, 77}, {255, 0, 77}, {254, 1, 77}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opacity);
        // Three pixels in a row, so that the row padding of 24-bit pixels and
        // the pixel steps of both bitmaps take part.
        clsBackBuffer buf;
        ASSERT_TRUE(buf.Create(3, 2));
        buf.setUseInternalBlend(true);
        fill(buf, QColor(rgbOf(c.buffer)));
        // Drawn at offset (2, 1), this pixel lands on (3, 2) of the target, the one the loop
        // treats apart.
        buf.hDC()->setPixel(1, 1, qRgb(0, 0, 0));
        QImage dc = target(6, 4, QColor(rgbOf(c.dest)));
        // The buffer covers columns 2 to 4 and rows 1 to 2 of the 6 x 4 target, leaving a border
        // to check. With -1 as the transparent colour the black pixel is blended like the others.
        ASSERT_TRUE(buf.Draw(&dc, 2, 1, quint8(c.opacity), -1));
        for (int y = 1; y <= 2; ++y) {
            for (int x = 2; x <= 4; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const Bgr got = bgrOf(dc.pixel(x, y));
                if (x == 3 && y == 2) {
                    // The black pixel of the buffer.
                    const float a = float(c.opacity) / 255.0f;
                    // Black adds nothing, so only the target's share remains: 200 at opacity 128
                    // gives 0.498 x 200 = 99.6, rounded to 100.
                    EXPECT_EQ(got.b, int(std::lrintf((1.0f - a) * float(c.dest.b))));
                    continue;
                }
                EXPECT_EQ(got.b, c.expected.b);
                EXPECT_EQ(got.g, c.expected.g);
                EXPECT_EQ(got.r, c.expected.r);
            }
        }
        // Outside the buffer's area the destination is untouched.
        EXPECT_EQ(dc.pixel(0, 0), rgbOf(c.dest));
        EXPECT_EQ(dc.pixel(5, 3), rgbOf(c.dest));
        EXPECT_EQ(dc.pixel(2, 0), rgbOf(c.dest));
    }
}

TEST_P(BackBuffer, BlendingOntoAnotherBuffersSurfaceGivesTheSameValues)
{
    clsBackBuffer back;
    ASSERT_TRUE(back.Create(4, 4));
    fill(back, QColor(rgbOf({200, 0, 255})));
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(2, 2));
    buf.setUseInternalBlend(true);
    fill(buf, QColor(rgbOf({100, 255, 0})));
    // The 2 x 2 buffer covers (1, 1) to (2, 2), so the pixel read next is the last one blended.
    // Blue is 0.498 x 200 + 0.502 x 100 = 150.
    ASSERT_TRUE(buf.Draw(back.hDC(), 1, 1, 128));
    const Bgr got = bgrOf(back.hDC()->pixel(2, 2));
    EXPECT_EQ(got.b, 150);
    EXPECT_EQ(got.g, 128);
    EXPECT_EQ(got.r, 127);
    EXPECT_EQ(back.hDC()->pixel(0, 0), rgbOf({200, 0, 255}));
}

TEST_P(BackBuffer, OpacityZeroLeavesTheTargetAndOpacity255CopiesInBothModes)
{
    // At both ends of the range the two blend modes have to agree exactly; no tolerance is given
    // here.
    for (bool internal : {true, false}) {
        SCOPED_TRACE(internal ? "internal blend" : "painter blend");
        clsBackBuffer buf;
        ASSERT_TRUE(buf.Create(2, 2));
        buf.setUseInternalBlend(internal);
        EXPECT_EQ(buf.UseInternalBlend(), internal);
        fill(buf, QColor(10, 20, 30));
        QImage dc = target(3, 3, QColor(200, 150, 100));
        // Drawing nothing still counts as success.
        ASSERT_TRUE(buf.Draw(&dc, 0, 0, 0));
        EXPECT_EQ(dc.pixel(0, 0), qRgb(200, 150, 100));
        EXPECT_EQ(dc.pixel(1, 1), qRgb(200, 150, 100));
        // Offset (1, 1) leaves (0, 0) uncovered, so it has to keep the colour of the target.
        ASSERT_TRUE(buf.Draw(&dc, 1, 1, 255));
        EXPECT_EQ(dc.pixel(1, 1), qRgb(10, 20, 30));
        EXPECT_EQ(dc.pixel(2, 2), qRgb(10, 20, 30));
        EXPECT_EQ(dc.pixel(0, 0), qRgb(200, 150, 100));
    }
}

TEST_P(BackBuffer, PainterBlendComesWithinOneStepOfTheInternalBlend)
{
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(1, 1));
    fill(buf, QColor(rgbOf({100, 0, 255})));
    QImage dc = target(1, 1, QColor(rgbOf({200, 255, 0})));
    // The blend mode is left as the new buffer has it.
    ASSERT_TRUE(buf.Draw(&dc, 0, 0, 128));
    const Bgr got = bgrOf(dc.pixel(0, 0));
    // The painter may round differently, so one step either way is accepted around 150, 127 and
    // 128.
    EXPECT_NEAR(got.b, 150, 1);
    EXPECT_NEAR(got.g, 127, 1);
    EXPECT_NEAR(got.r, 128, 1);
}

TEST_P(BackBuffer, ATransparentColourIsLeftOutAndTheRestDrawnOpaquely)
{
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(2, 1));
    buf.hDC()->setPixel(0, 0, qRgb(255, 0, 255));
    buf.hDC()->setPixel(1, 0, qRgb(1, 2, 3));
    QImage dc = target(2, 1, QColor(50, 60, 70));
    // RGB(255,0,255) as the window system writes colours: 0x00BBGGRR.
    ASSERT_TRUE(buf.Draw(&dc, 0, 0, 128, 0xFF00FF));
    // The pixel beside it arrives unchanged although the opacity is 128; a blend would have turned
    // its red into about 25.
    EXPECT_EQ(dc.pixel(0, 0), qRgb(50, 60, 70));
    EXPECT_EQ(dc.pixel(1, 0), qRgb(1, 2, 3));

    // The byte order of the colour: 0x0000FF is red, not blue.
    buf.hDC()->setPixel(0, 0, qRgb(255, 0, 0));
    // The first colour reads the same in either byte order, so only this pair of red and blue can
    // tell the two apart.
    buf.hDC()->setPixel(1, 0, qRgb(0, 0, 255));
    // The first draw changed the target, so it starts afresh.
    dc.fill(QColor(50, 60, 70));
    ASSERT_TRUE(buf.Draw(&dc, 0, 0, 255, 0x0000FF));
    EXPECT_EQ(dc.pixel(0, 0), qRgb(50, 60, 70));
    EXPECT_EQ(dc.pixel(1, 0), qRgb(0, 0, 255));
}

TEST_P(BackBuffer, CreateWithoutAPositiveSizeFailsAndEmptiesTheBuffer)
{
    for (auto size : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 5}, std::pair{5, -3}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        clsBackBuffer buf;
        // A valid buffer comes first, so the failing call has to drop an existing surface and not
        // merely refuse to make one.
        ASSERT_TRUE(buf.Create(4, 4));
        EXPECT_FALSE(buf.Create(size.first, size.second));
        EXPECT_EQ(buf.hDC(), nullptr);
        EXPECT_EQ(buf.Width(), 0);
        EXPECT_EQ(buf.Height(), 0);
        QImage dc = target(2, 2, Qt::white);
        // An emptied buffer refuses each further operation by its return value instead of
        // crashing.
        EXPECT_FALSE(buf.Draw(&dc, 0, 0));
        EXPECT_FALSE(buf.SnapShot(&dc, 0, 0));
        EXPECT_EQ(buf.Clone(), nullptr);
    }
}

TEST_P(BackBuffer, WritingTheSizeResizesKeepingTheTopLeftContent)
{
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(3, 2));
    // This pointer is used only before the size changes; afterwards hDC() is asked again, since a
    // resize may replace the image.
    QImage *img = buf.hDC();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img->setPixel(x, y, qRgb(10 * x + 1, 10 * y + 1, 7));

    buf.setWidth(0); // a size of 0 cannot be made: unchanged
    buf.setWidth(-4);
    buf.setWidth(3);
    ASSERT_EQ(buf.Width(), 3);
    // Each pixel encodes its position: (2, 1) holds 10 x 2 + 1 = 21 and 10 x 1 + 1 = 11, so
    // shifted content would show.
    EXPECT_EQ(buf.hDC()->pixel(2, 1), qRgb(21, 11, 7));

    buf.setWidth(5); // growing: old content top left, the rest black
    ASSERT_EQ(buf.Width(), 5);
    ASSERT_EQ(buf.Height(), 2);
    EXPECT_EQ(buf.hDC()->pixel(2, 1), qRgb(21, 11, 7));
    EXPECT_EQ(buf.hDC()->pixel(4, 1), qRgb(0, 0, 0));

    buf.setHeight(1); // shrinking keeps the top-left part
    ASSERT_EQ(buf.Height(), 1);
    EXPECT_EQ(buf.hDC()->pixel(0, 0), qRgb(1, 1, 7));
    EXPECT_EQ(buf.hDC()->pixel(2, 0), qRgb(21, 1, 7));
    // The resizes must not change the pixel format.
    EXPECT_EQ(buf.bitsPerPixel(), GetParam());
}

TEST_P(BackBuffer, StretchingScalesTheWholeContent)
{
    clsBackBuffer buf;
    ASSERT_TRUE(buf.Create(4, 4));
    fill(buf, QColor(90, 120, 30));
    {
        // The inner block ends the painter before ReSize touches the surface.
        QPainter p(buf.hDC());
        p.fillRect(QRect(2, 0, 2, 4), QColor(200, 10, 10));
    }
    // The width doubles and the height halves, so the colour edge moves from column 2 to column 4.
    // The corners read below lie away from it, where smoothing cannot mix the halves.
    ASSERT_TRUE(buf.ReSize(8, 2, true));
    EXPECT_EQ(buf.Width(), 8);
    EXPECT_EQ(buf.Height(), 2);
    EXPECT_EQ(buf.hDC()->pixel(0, 0), qRgb(90, 120, 30));
    EXPECT_EQ(buf.hDC()->pixel(7, 1), qRgb(200, 10, 10));
}

TEST_P(BackBuffer, ResizingAnEmptyBufferFails)
{
    clsBackBuffer buf;
    // Without an earlier Create, ReSize may not make a surface on its own.
    EXPECT_FALSE(buf.ReSize(4, 4, false));
    EXPECT_EQ(buf.hDC(), nullptr);
}

TEST_P(BackBuffer, SnapshotCopiesTheAreaAndCloneTheContent)
{
    QImage dc(6, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            dc.setPixel(x, y, qRgb(x * 40, y * 50, 99));
    clsBackBuffer buf;
    ASSERT_TRUE(buf.CreateSnapshot(&dc, 2, 1, 3, 2));
    // Buffer pixel (0, 0) is picture pixel (2, 1): 2 x 40 = 80 and 1 x 50 = 50. Buffer pixel (2,
    // 1) is picture pixel (4, 2), giving 160 and 100.
    EXPECT_EQ(buf.hDC()->pixel(0, 0), qRgb(80, 50, 99));
    EXPECT_EQ(buf.hDC()->pixel(2, 1), qRgb(160, 100, 99));

    const std::unique_ptr<clsBackBuffer> copy = buf.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_EQ(copy->hDC()->pixel(2, 1), qRgb(160, 100, 99));
    EXPECT_FALSE(copy->UseInternalBlend());
    // The copy is its own surface.
    copy->hDC()->setPixel(0, 0, qRgb(1, 1, 1));
    EXPECT_EQ(buf.hDC()->pixel(0, 0), qRgb(80, 50, 99));
}

// A buffer snapshotted again, of the same size or not, over an area inside
// the picture or reaching past it, with the screen's depth changed or not,
// holds what a new buffer would: the new area, black where the picture ends.
TEST_P(BackBuffer, ASnapshotTakenAgainHoldsWhatANewBufferWould)
{
    QImage first(6, 5, QImage::Format_RGB32);
    // One flat colour, so that anything left over from the first snapshot stands out against the
    // second picture.
    first.fill(QColor(10, 20, 30));
    QImage dc(6, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            dc.setPixel(x, y, qRgb(x * 40, y * 50, 77));
    // In turn: the whole picture, an area inside it, an area reaching one column and one row past
    // it (columns 3 to 6 of 0 to 5, rows 3 to 5 of 0 to 4), and the whole picture at the other
    // depth.
    const struct
    {
        int x, y, w, h;
        int depthAfter; // the screen's depth for the second snapshot
    } cases[] = {
        {0, 0, 6, 5, GetParam()}, {1, 2, 4, 3, GetParam()}, {3, 3, 4, 3, GetParam()},
        {0, 0, 6, 5, GetParam() == 24 ? 32 : 24}};
    for (const auto &c : cases) {
        clsBackBuffer kept, fresh;
        ASSERT_TRUE(kept.CreateSnapshot(&first, 0, 0, c.w, c.h));
        // The kept surface is also shared, as a picture handed on would share it.
        const QImage handedOn = *kept.hDC();
        // Changed only now, so the kept buffer still has its first surface in the old depth.
        clsBackBuffer::setScreenBitsPerPixelForTests(c.depthAfter);
        ASSERT_TRUE(kept.CreateSnapshot(&dc, c.x, c.y, c.w, c.h));
        ASSERT_TRUE(fresh.CreateSnapshot(&dc, c.x, c.y, c.w, c.h));
        // Put back before the checks, so that the next case begins at the test's own depth.
        clsBackBuffer::setScreenBitsPerPixelForTests(GetParam());
        EXPECT_EQ(kept.bitsPerPixel(), c.depthAfter);
        EXPECT_EQ(*kept.hDC(), *fresh.hDC()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // QImage shares its data until one side writes; the second snapshot must therefore not
        // write into the shared pixels.
        EXPECT_EQ(handedOn.pixel(0, 0), qRgb(10, 20, 30)) << "a shared copy is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(, BackBuffer, ::testing::Values(24, 32),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // The suffix makes the names end in 24Bit and 32Bit; GoogleTest needs
                             // them unique and without blanks or punctuation.
                             return std::to_string(info.param) + "Bit";
                         });

} // namespace
