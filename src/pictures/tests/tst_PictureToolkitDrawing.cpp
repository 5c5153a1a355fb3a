// The drawing routines on pictures: markers, lines, text and the fill modes,
// checked by the figures they ask for and by the pixels they leave.
#include "PictureToolkitSupport.h"

#include "core/SedimoError.h"
#include "core_ui/ImageView.h"
#include "pictures/mHelpPic_draw.h"

#include <gtest/gtest.h>

using namespace PictureToolkit;

namespace {

// The order of the two ends matters: QLineF compares start with start and end with end, so a
// stroke recorded the other way round fails the test.
QLineF lineOf(int x1, int y1, int x2, int y2)
{
    return QLineF(x1, y1, x2, y2);
}

TEST(PictureToolkitDrawing, CircleCrossDrawsItsEllipseAndTwoStrokesAndKeepsNothingSet)
{
    RecordingDevice device;
    QPainter p(&device);
    const QPen before = p.pen();
    mHelpPic::drawCircleCross(&p, 10, 20, 30, 40);
    // Pen, brush and mode are asked for while the painter is still active; after end() it has no
    // state left to compare.
    EXPECT_EQ(p.pen(), before);
    EXPECT_EQ(p.brush(), QBrush());
    EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
    p.end();
    const QVector<Figure> &f = device.figures();
    // ASSERT rather than EXPECT, because the indexes below would run past the end of a shorter
    // list.
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].kind, QStringLiteral("ellipse"));
    EXPECT_EQ(f[0].box, QRectF(QPointF(10, 20), QPointF(30, 40)));
    EXPECT_EQ(f[0].pen.width(), 4);
    EXPECT_EQ(f[0].pen.color(), QColor(Qt::black));
    EXPECT_EQ(f[0].brush.color(), QColor(255, 0, 0));
    // The box spans x 10 to 30 and y 20 to 40, so its centre is (20, 30). Each stroke passes
    // through it and overshoots by 5 on the left and top, but by 4 on the right and bottom.
    EXPECT_EQ(f[1].line, lineOf(5, 30, 34, 30));
    EXPECT_EQ(f[2].line, lineOf(20, 44, 20, 15));
}

TEST(PictureToolkitDrawing, PositionCrossDrawsADiscAndFourArmsOutwards)
{
    RecordingDevice device;
    QPainter p(&device);
    mHelpPic::CrossOnDC(&p, 100, 100, 5, 1, 10);
    p.end();
    const QVector<Figure> &f = device.figures();
    ASSERT_EQ(f.size(), 5);
    // The disc reaches 8 from the centre and the arms run from 10 to 15, which leaves a gap of 2.
    // Each arm starts at its inner end, such as 90 to 85 on the left.
    EXPECT_EQ(f[0].box, QRectF(QPointF(92, 92), QPointF(108, 108)));
    EXPECT_EQ(f[1].line, lineOf(90, 100, 85, 100));
    EXPECT_EQ(f[2].line, lineOf(110, 100, 115, 100));
    EXPECT_EQ(f[3].line, lineOf(100, 90, 100, 85));
    EXPECT_EQ(f[4].line, lineOf(100, 110, 100, 115));
    for (const Figure &arm : f.mid(1))
        EXPECT_EQ(arm.pen.capStyle(), Qt::FlatCap);
}

TEST(PictureToolkitDrawing, LineFromTheCurrentPositionLeavesItsEndPixel)
{
    QImage image = whitePicture(60, 30);
    // This call has to come first: its end (20, 10) is the position from which the next call
    // starts, although that call names only x 30.
    mHelpPic::drawLine(&image, 10, 10, 20, 10, kRed, 1);
    // x2 = 0: from where the last line ended, whatever y2 holds.
    mHelpPic::drawLine(&image, 30, 10, 0, 25, kBlue, 1);
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 10), qRgb(255, 0, 0));
    // The first line stops short of its end pixel, so pixel 20 belongs to the second line, which
    // in turn leaves out pixel 30.
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(29, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(30, 10), qRgb(255, 255, 255));
    EXPECT_EQ(inkBox(image), QRect(QPoint(10, 10), QPoint(29, 10)));
}

TEST(PictureToolkitDrawing, WiderPensHaveRoundCaps)
{
    RecordingDevice device;
    QPainter p(&device);
    mHelpPic::drawLine(&p, 0, 0, 10, 10, kRed, 3);
    p.end();
    ASSERT_EQ(device.figures().size(), 1);
    EXPECT_EQ(device.figures()[0].pen.capStyle(), Qt::RoundCap);
}

TEST(PictureToolkitDrawing, TextStandsOnItsBaselineAnchoredAndBoxedAsAsked)
{
    struct Case
    {
        const char *name;
        // 0 means no box. 0xE6E6E6 has three equal bytes of 230, so the expected pixel does not
        // depend on the channel order.
        qint32 back;
        mHelpPic::TextAlign align;
    };
    const Case cases[] = {
        {"transparent, left", 0, mHelpPic::TextAlign::BaselineLeft},
        {"grey box, left", 0xE6E6E6, mHelpPic::TextAlign::BaselineLeft},
        {"transparent, centred", 0, mHelpPic::TextAlign::BaselineCenter},
        {"grey box, centred", 0xE6E6E6, mHelpPic::TextAlign::BaselineCenter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = whitePicture(200, 60);
        mHelpPic::WriteOnDC(&image, QStringLiteral("HHH"), 100, 40, 20, 0, c.back,
                            QStringLiteral("Arial"), c.align);
        // Black ink only: the letters stand on the baseline (H has no descender).
        QImage ink = image;
        // Everything lighter than 100, the box at 230 included, turns white, so that only dark
        // letter pixels are measured. The writes detach ink from image, which keeps its box for
        // the checks below.
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (qGray(ink.pixel(x, y)) > 100)
                    ink.setPixel(x, y, qRgb(255, 255, 255));
        const QRect letters = inkBox(ink);
        ASSERT_FALSE(letters.isEmpty());
        // The baseline is at y 40 and the last inked row is the one just above it.
        EXPECT_EQ(letters.bottom(), 39);
        if (c.align == mHelpPic::TextAlign::BaselineLeft)
            EXPECT_NEAR(letters.left(), 100, 3);
        else
            EXPECT_NEAR(letters.center().x(), 100, 2);
        // The box is the cell: above the letters and below the baseline.
        const QRgb boxPixel = image.pixel(letters.center().x(), 42);
        if (c.back == 0)
            EXPECT_EQ(boxPixel, qRgb(255, 255, 255));
        else
            EXPECT_EQ(boxPixel, qRgb(230, 230, 230));
        const QRect all = inkBox(image);
        // One comparison serves both cases: without a box the two heights must agree, with one
        // they must differ.
        EXPECT_EQ(all.height() == letters.height(), c.back == 0);
    }
}

TEST(PictureToolkitDrawing, TextFarOutsideThePictureIsClipped)
{
    QImage image = whitePicture(50, 50);
    const QImage before = image;
    mHelpPic::WriteOnDC(&image, QStringLiteral("X"), 70000.4, -40000, 12, 0, 0xE6E6E6,
                        QStringLiteral("Arial"));
    EXPECT_EQ(image, before);
}

TEST(PictureToolkitDrawing, PolygonDrawnTwiceLeavesThePictureAsItWas)
{
    ImageView view;
    QImage picture(80, 60, QImage::Format_RGB32);
    // Red follows x (at most 237) and green follows y (at most 236), so no two pixels share a
    // colour and restoring a wrong or flat colour would show.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3, y * 4, (x * y) % 256));
    view.setPicture(picture);
    const QImage before = view.picture();
    const QVector<QPoint> outline{{5, 5}, {70, 10}, {60, 50}, {10, 40}};
    mHelpPic::drawPolygonOnImage(&view, outline, 4, false);
    // Without this check, two calls that draw nothing would pass as well.
    EXPECT_NE(view.picture(), before);
    mHelpPic::drawPolygonOnImage(&view, outline, 4, true);
    EXPECT_EQ(view.picture(), before);
}

TEST(PictureToolkitDrawing, RectangleAndFrameKeepTheirRightAndBottomEdgeOutside)
{
    QImage image = whitePicture(40, 40);
    mHelpPic::drawRectangle(&image, {QPoint(5, 5), QPoint(15, 12)}, 0, kBlue, 1,
                            mHelpPic::drawModeOf(13));
    // The corner (15, 12) is exclusive: the last inked column is 14 and the last row 11.
    EXPECT_EQ(inkBox(image), QRect(QPoint(5, 5), QPoint(14, 11)));
    EXPECT_EQ(image.pixel(10, 8), qRgb(0, 0, 255));
    QImage framed = whitePicture(40, 40);
    mHelpPic::drawFrame(&framed, 20, 20, 30, 35, kRed, 1);
    EXPECT_EQ(inkBox(framed), QRect(QPoint(20, 20), QPoint(29, 34)));
    // No brush of its own: the inside stays.
    EXPECT_EQ(framed.pixel(25, 27), qRgb(255, 255, 255));
}

TEST(PictureToolkitDrawing, RasterModeTenIsNotXorAndOthersCopy)
{
    EXPECT_EQ(mHelpPic::drawModeOf(10), mHelpPic::DrawMode::NotXor);
    EXPECT_EQ(mHelpPic::drawModeOf(13), mHelpPic::DrawMode::Copy);
    QImage image = whitePicture(20, 20);
    image.setPixel(3, 3, qRgb(10, 200, 30));
    const QImage before = image;
    // Not-xor undoes itself when repeated. At (3, 3), inside the fill, green 200 combined with the
    // 0 of blue gives 55, and 55 combined with 0 gives 200 again.
    for (int i = 0; i < 2; ++i)
        mHelpPic::drawRectangle(&image, {QPoint(1, 1), QPoint(9, 9)}, kRed, kBlue, 1,
                                mHelpPic::drawModeOf(10));
    EXPECT_EQ(image, before);
}

TEST(PictureToolkitDrawing, RandomColoursStayWithinTheirBounds)
{
    struct Case
    {
        quint8 low, high;
    };
    for (const Case c : {Case{0, 100}, Case{140, 255}, Case{5, 5}, Case{0, 255}}) {
        // The casts are needed because a quint8 would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int(c.low) << ".." << int(c.high));
        for (int i = 0; i < 500; ++i) {
            const qint32 colour = mHelpPic::randomColor(c.low, c.high);
            for (int shift : {0, 8, 16}) {
                const int channel = (colour >> shift) & 0xFF;
                ASSERT_GE(channel, c.low);
                ASSERT_LE(channel, c.high);
            }
            // Nothing may be set above the three colour bytes.
            ASSERT_EQ(colour & ~0xFFFFFF, 0);
        }
    }
    EXPECT_EQ(mHelpPic::randomColor(5, 5), 0x050505);
}

TEST(PictureToolkitDrawing, RandomColourWithHighBelowLowIsError6)
{
    try {
        mHelpPic::randomColor(100, 99);
        // Reached only if nothing was thrown. FAIL returns from the test instead of throwing, so
        // the handler below does not see it.
        FAIL() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

} // namespace
