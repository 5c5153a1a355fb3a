/*
 * Checks the way a picture file takes from disk into an ImageView, both through FreeImageAdapter
 * directly and through the mHelpPic procedures that fill views and map backgrounds. The fixture
 * tests write small or deliberately broken files to the data path, load them, and compare size,
 * depth, resolution and pixels. A refused file surfaces in two ways: the adapter throws a
 * SedimoError with a number, while mHelpPic shows a dialog whose answer must be scripted before
 * the call. The tests at the end use no fixture and check the adapter's conversions alone.
 */
#include "testsupport/TestFixtures.h"

#include "TestPictures.h"
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_load.h"

#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using FreeImageAdapter::Picture;

class PictureLoading : public SedimoTest
{
protected:
    QString path(const char *name) const { return dataPath(u(name)); }
    // A 1-bit picture: black with a white left half.
    QString writeMonoPicture()
    {
        // In an indexed image setPixel and fill take a palette index, not a colour: index 0 is
        // black and 1 is white. The loop sets columns 0 to 31 of 64, so a reader of this file
        // finds (5, 5) white and (50, 5) black.
        QImage mono(64, 32, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                mono.setPixel(x, y, 1);
        const QString file = path("strich.bmp");
        FreeImageAdapter::save(FreeImageAdapter::fromQImage(mono), file);
        return file;
    }
    // A box whose inner area has the size.
    static void sizeBox(ImageView &box, int w, int h)
    {
        // The first resize makes the frame measurable, the second adds it on. With a one-pixel
        // frame and w = 200, the contents are 198 wide after the first call, so the box becomes
        // 202 wide and its contents 200.
        box.resize(w, h);
        box.resize(w + (box.width() - box.contentsRect().width()),
                   h + (box.height() - box.contentsRect().height()));
    }
    // The texts of the message boxes shown so far.
    static QStringList messageTexts()
    {
        // The transcript grows over the whole test, so an index into this list counts every dialog
        // since the test began, not since the last call.
        QStringList texts;
        for (const QJsonObject &entry : dialogs().transcript())
            texts << entry.value(u("text")).toString();
        return texts;
    }
};

TEST_F(PictureLoading, DamagedOrOversizedFilesAreRefusedWithTheLoadersMessage)
{
    TestPictures::writeTruncatedJpeg(path("halb.jpg"));
    writeBytes(path("text.jpg"), "Dies ist kein Bild.\n");
    TestPictures::writePngClaiming(path("riesig.png"), 40000, 40000);
    // 321 is the invalid file format error, for damaged files as well as for files that are no
    // picture. 7 is the out of memory error, which stands here for a picture over the size limit.
    const struct
    {
        const char *name;
        int error;
    } cases[] = {{"halb.jpg", 321}, {"text.jpg", 321}, {"riesig.png", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FreeImageAdapter::load(path(c.name));
            // Reached when load returns normally; without it a wrongly accepted file would pass
            // the test unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // headerSize reports what the header claims and applies no limit; the limit belongs to
    // checkedHeaderSize and load.
    EXPECT_EQ(FreeImageAdapter::headerSize(path("riesig.png")), QSize(40000, 40000));
    // A missing file has its own number, distinct from that of an unreadable one.
    try {
        FreeImageAdapter::load(path("fehlt.jpg"));
        ADD_FAILURE() << "loaded";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
}

// Qt's reader would show the first half of a truncated JPEG: the view
// refuses it as the picture library does, with the same message, and keeps
// its picture.
TEST_F(PictureLoading, ATruncatedJpegIsRefusedByBothLoadersWithOneMessage)
{
    TestPictures::write(path("gut.png"), 40, 30);
    TestPictures::writeTruncatedJpeg(path("halb.jpg"));
    QString libraryMessage;
    try {
        FreeImageAdapter::load(path("halb.jpg"));
        ADD_FAILURE() << "the library loaded it";
    } catch (const SedimoError &e) {
        libraryMessage = e.description();
    }
    ImageView view;
    ASSERT_TRUE(view.load(path("gut.png")));
    // Taken before the failing load, so the comparison below shows that the refusal left the
    // view's pixels alone.
    const QImage before = view.picture();
    EXPECT_FALSE(view.load(path("halb.jpg")));
    EXPECT_EQ(view.lastError(), libraryMessage);
    EXPECT_EQ(view.picture(), before);
    // A whole JPEG still loads.
    TestPictures::write(path("ganz.jpg"), 30, 20);
    EXPECT_TRUE(view.load(path("ganz.jpg")));
    EXPECT_EQ(view.picture().size(), QSize(30, 20));
}

TEST_F(PictureLoading, EveryFormatsSizeIsCheckedBeforeItsPixelsAreDecoded)
{
    // 20000 x 12500 is exactly the limit; one row more is refused.
    struct Case
    {
        const char *name;
        // 16 bits are enough because a GIF header stores width and height as 16-bit fields; 60000
        // still fits below 65535.
        quint16 w, h;
        bool accepted;
    } cases[] = {
        {"grenze.gif", 20000, 12500, true},  {"zeile_mehr.gif", 20000, 12501, false},
        {"grenze.png", 20000, 12500, true},  {"zeile_mehr.png", 20000, 12501, false},
        {"riesig.gif", 60000, 60000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.name).endsWith(".gif"))
            TestPictures::writeGifClaiming(path(c.name), c.w, c.h);
        else
            TestPictures::writePngClaiming(path(c.name), c.w, c.h);
        EXPECT_EQ(FreeImageAdapter::headerSize(path(c.name)), QSize(c.w, c.h));
        try {
            // Both outcomes are held against the table: a normal return demands accepted, a throw
            // demands the opposite and number 7. The limit is 20000 * 12500 = 250,000,000 pixels,
            // and one more row makes 250,020,000.
            EXPECT_EQ(FreeImageAdapter::checkedHeaderSize(path(c.name)), QSize(c.w, c.h));
            EXPECT_TRUE(c.accepted);
        } catch (const SedimoError &e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(e.number(), 7);
        }
        // Accepted cases end at the header check, as loading one would mean a picture of 250
        // million pixels.
        if (c.accepted)
            continue;
        // Refused before anything is decoded (how fast: bench_pictures'
        // RefuseOversizedPictures).
        try {
            FreeImageAdapter::load(path(c.name));
            ADD_FAILURE() << "loaded";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 7);
        }
    }
    // A small GIF still loads, at its frame's size.
    TestPictures::writeGifClaiming(path("klein.gif"), 2, 2);
    EXPECT_EQ(FreeImageAdapter::load(path("klein.gif")).size(), QSize(2, 2));
}

TEST_F(PictureLoading, FailedLoadShowsTheMessageAndTheViewKeepsItsPicture)
{
    TestPictures::write(path("gut.png"), 40, 30);
    TestPictures::writeTruncatedJpeg(path("halb.jpg"));
    writeBytes(path("text.jpg"), "Dies ist kein Bild.\n");
    TestPictures::writePngClaiming(path("riesig.png"), 40000, 40000);
    ImageView view;
    mHelpPic::loadPicWithFreeImage(path("gut.png"), &view);
    ASSERT_TRUE(view.hasPicture());
    const QImage before = view.picture();
    for (const char *name : {"halb.jpg", "text.jpg", "riesig.png"}) {
        SCOPED_TRACE(name);
        // Each failing load opens one message box, so one answer is queued per round, before the
        // call that needs it.
        script({u("msgbox: OK")});
        mHelpPic::loadPicWithFreeImage(path(name), &view);
        EXPECT_EQ(view.picture(), before);
    }
    const QStringList texts = messageTexts();
    // One message per file, in the order of the loop: texts[0] belongs to halb.jpg and texts[2] to
    // riesig.png.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(u("Error 321 (Ungültiges Dateiformat")));
    EXPECT_TRUE(texts[0].endsWith(u(") in procedure loadPicWithFreeImage of Modul mHelpPic")));
    EXPECT_EQ(
        texts[2],
        u("Error 7 (Nicht genügend Speicher) in procedure loadPicWithFreeImage of Modul mHelpPic"));

    mHelpPic::MapPicture background;
    script({u("msgbox: OK")});
    // The loader that also fills a background reports under its own procedure name and must leave
    // that background null on failure.
    mHelpPic::loadWithFreeImage(path("riesig.png"), &view, false, 1, background);
    EXPECT_TRUE(background.isNull());
    EXPECT_EQ(view.picture(), before);
    // This is the fourth box of the test. value(3) yields an empty string if it is missing, so the
    // comparison fails instead of reading past the end.
    EXPECT_EQ(
        messageTexts().value(3),
        u("Error 7 (Nicht genügend Speicher) in procedure loadWithFreeImage of Modul mHelpPic"));
}

TEST_F(PictureLoading, OneBitPictureThroughBothLoaders)
{
    const QString file = writeMonoPicture();
    ImageView view;
    mHelpPic::MapPicture background;
    // One 1-bit file ends up at three depths: 16 bits in the background, 8 bits in the view beside
    // it, and its own 1 bit when loadPicWithFreeImage loads it further down.
    mHelpPic::loadWithFreeImage(file, &view, false, 1, background);
    EXPECT_EQ(background.bitsPerPixel(), 16);
    EXPECT_EQ(view.bitsPerPixel(), 8);
    EXPECT_EQ(view.pictureSize(), QSize(64, 32));
    EXPECT_EQ(view.pixel(5, 5), 0x00FFFFFFu);
    EXPECT_EQ(view.pixel(50, 5), 0u);

    ImageView plain;
    mHelpPic::loadPicWithFreeImage(file, &plain);
    EXPECT_EQ(plain.bitsPerPixel(), 1);
    EXPECT_EQ(plain.pixel(5, 5), 0x00FFFFFFu);
    EXPECT_EQ(plain.pixel(50, 5), 0u);
}

TEST_F(PictureLoading, BothLoadersReportTheResolutionTheFileNames)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 11811 * 0.0254 = 299.9994, so the resolution has to be rounded; cutting off the fraction
    // would give 299.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    const QString file = path("dpi300.png");
    ASSERT_TRUE(image.save(file));
    ImageView plain;
    mHelpPic::loadPicWithFreeImage(file, &plain);
    EXPECT_EQ(plain.resolution(), 300);
    ImageView map;
    mHelpPic::MapPicture background;
    // With factor 2 the view's picture shrinks, yet the resolution stays the one in the file.
    mHelpPic::loadWithFreeImage(file, &map, false, 2, background);
    EXPECT_EQ(map.resolution(), 300);
}

TEST_F(PictureLoading, ReductionFactorDividesDroppingTheRemainderAndReleaseKeepsNothing)
{
    TestPictures::write(path("breit.png"), 1000, 301);
    ImageView view;
    mHelpPic::MapPicture background;
    mHelpPic::loadWithFreeImage(path("breit.png"), &view, false, 3, background);
    // 1000 / 3 leaves 333 and 301 / 3 leaves 100, each dropping a remainder of 1. The background
    // keeps the full size.
    EXPECT_EQ(view.pictureSize(), QSize(333, 100));
    EXPECT_EQ(background.image().size(), QSize(1000, 301));
    // With the third argument true the background ends up null, even though the previous call had
    // filled it.
    mHelpPic::loadWithFreeImage(path("breit.png"), &view, true, 1, background);
    EXPECT_EQ(view.pictureSize(), QSize(1000, 301));
    EXPECT_TRUE(background.isNull());
}

TEST_F(PictureLoading, BestFitCentresThePictureInTheBox)
{
    const QRgb red = qRgb(255, 0, 0);
    TestPictures::write(path("quer.png"), 400, 100, red);
    TestPictures::write(path("hoch.png"), 100, 400, red);
    TestPictures::write(path("gleich.png"), 300, 300, red);
    const struct
    {
        const char *name;
        // Where the picture must land in a 200 x 200 box. 400 x 100 is scaled by 200 / 400 to 200
        // x 50, which leaves (200 - 50) / 2 = 75 rows above it; the upright picture is the same
        // case turned.
        QRect drawn;
    } cases[] = {
        {"quer.png", QRect(0, 75, 200, 50)},
        {"hoch.png", QRect(75, 0, 50, 200)},
        {"gleich.png", QRect(0, 0, 200, 200)},
    };
    ImageView box;
    box.setBackColor(Qt::white);
    sizeBox(box, 200, 200);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mHelpPic::loadWithFIPicBFit(path(c.name), &box);
        // The view's picture covers the whole inner area, background bars included, not just the
        // scaled file.
        ASSERT_EQ(box.pictureSize(), QSize(200, 200));
        // The corners of the drawn rectangle are the picture's; the pixels
        // just outside it are the box's background.
        const QRect r = c.drawn;
        // QRect's right() and bottom() are the last pixels inside: for quer.png bottom() is 75 +
        // 50 - 1 = 124, so row 125 is the first of the background.
        EXPECT_NE(box.pixel(r.left(), r.top()), 0x00FFFFFFu);
        EXPECT_NE(box.pixel(r.right(), r.bottom()), 0x00FFFFFFu);
        // Bars exist on one axis at most. The square picture has none, and a pixel beside it would
        // lie outside the box.
        if (r.top() > 0) {
            EXPECT_EQ(box.pixel(r.left(), r.top() - 1), 0x00FFFFFFu);
            EXPECT_EQ(box.pixel(r.left(), r.bottom() + 1), 0x00FFFFFFu);
        }
        if (r.left() > 0) {
            EXPECT_EQ(box.pixel(r.left() - 1, r.top()), 0x00FFFFFFu);
            EXPECT_EQ(box.pixel(r.right() + 1, r.top()), 0x00FFFFFFu);
        }
    }
    // A missing file leaves the box empty, without a message.
    mHelpPic::loadWithFIPicBFit(path("fehlt.png"), &box);
    // The square picture filled the box just before, so white in the middle shows that the old
    // picture was removed.
    EXPECT_EQ(box.pixel(100, 100), 0x00FFFFFFu);
    EXPECT_TRUE(dialogs().transcript().isEmpty());

    // A file that is no picture goes to the error dialog; the box stays empty.
    writeBytes(path("text.png"), "kein Bild");
    script({u("error: 2")});
    mHelpPic::loadWithFIPicBFit(path("text.png"), &box);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("loadWithFIPicBFit"));
    EXPECT_EQ(box.pixel(100, 100), 0x00FFFFFFu);
}

TEST_F(PictureLoading, EachMapWindowKeepsItsOwnBackground)
{
    TestPictures::write(path("karte.png"), 50, 40, qRgb(0, 0, 255));
    ImageView boxA, boxB;
    sizeBox(boxA, 60, 50);
    sizeBox(boxB, 30, 20);
    mHelpPic::MapPicture a, b;
    mHelpPic::loadMapPicture(path("karte.png"), &boxA, false, a);
    mHelpPic::clearMapPicture(&boxB, b);
    // A loaded background has the file's size, whereas a cleared one takes the inner size of its
    // box, at 8 bits.
    EXPECT_EQ(a.image().size(), QSize(50, 40));
    EXPECT_EQ(b.image().size(), QSize(30, 20));
    EXPECT_EQ(b.bitsPerPixel(), 8);
    // ImageView::pixel returns red in the lowest byte and blue in the third, so blue reads
    // 0x00FF0000, the reverse of QRgb.
    EXPECT_EQ(boxA.pixel(11, 11), 0x00FF0000u);

    // Closing one window frees its background only.
    mHelpPic::freeMapPicture(a);
    // Freeing a background that is already null must do no harm.
    mHelpPic::freeMapPicture(a);
    EXPECT_TRUE(a.isNull());
    ASSERT_FALSE(b.isNull());

    QImage target(30, 20, QImage::Format_RGB32);
    // Black makes both paint calls visible: painting the freed background must leave it black,
    // painting the blank one must turn it nearly white.
    target.fill(Qt::black);
    QPainter p(&target);
    mHelpPic::paintMapPicture(&p, a); // nothing to paint
    EXPECT_EQ(target.pixel(5, 5), qRgb(0, 0, 0));
    mHelpPic::paintMapPicture(&p, b);
    p.end();
    // The blank colour as the library's 8-bit palette holds it: a light grey.
    EXPECT_GT(qGray(target.pixel(5, 5)), 240);

    // Grey: the colour picture becomes 8-bit grey.
    mHelpPic::loadMapPicture(path("karte.png"), &boxA, true, a);
    EXPECT_EQ(a.bitsPerPixel(), 8);
    EXPECT_TRUE(a.image().allGray());

    // The composed view becomes the background; painting it back on a
    // control with a picture shows it.
    QImage composed(30, 20, QImage::Format_RGB32);
    composed.fill(qRgb(0, 255, 0));
    mHelpPic::captureMapPicture(composed, b);
    ImageView control;
    control.createPicture(30, 20);
    mHelpPic::paintMapPictureOnImage(&control, b);
    EXPECT_EQ(control.pixel(3, 3), 0x0000FF00u);
    // Capturing a null image empties the background instead of keeping the previous one.
    mHelpPic::captureMapPicture(QImage(), b);
    EXPECT_TRUE(b.isNull());
}

TEST(FreeImageAdapterPictures, QImageRoundTripKeepsDepthAndPixels)
{
    // Odd widths bring in row padding: 7 pixels of 3 bytes are 21 bytes, padded to 24. Red follows
    // x and green follows y, so a flipped or shifted row shows up.
    QImage rgb(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            rgb.setPixel(x, y, qRgb(x * 30, y * 50, 77));
    QImage argb = rgb.convertToFormat(QImage::Format_ARGB32);
    // At alpha 4 a premultiplied copy would round these small colour values away, so the pixel
    // returns intact only if colour and alpha are kept apart.
    argb.setPixel(0, 0, qRgba(1, 2, 3, 4));
    QImage indexed(9, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
    indexed.fill(0);
    indexed.setPixel(4, 1, 1);
    QImage mono(13, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    // The last pixel of the last row lies in the row's second byte, which a width rounded down to
    // whole bytes would lose.
    mono.setPixel(12, 1, 1);
    const struct
    {
        QImage image;
        // RGB32 is expected at 24 bits, since its fourth byte carries no alpha.
        int bpp;
    } cases[] = {{rgb, 24},
                 {argb, 32},
                 {indexed, 8},
                 {mono, 1},
                 {rgb.convertToFormat(QImage::Format_RGB16), 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bpp);
        const Picture picture = FreeImageAdapter::fromQImage(c.image);
        EXPECT_EQ(picture.bitsPerPixel(), c.bpp);
        const QImage back = FreeImageAdapter::toQImage(picture);
        ASSERT_EQ(back.size(), c.image.size());
        // pixel() resolves palettes, so indexed and direct formats compare alike. The 16-bit case
        // is compared with its own already reduced colours, not with the 24-bit source.
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x)
                ASSERT_EQ(back.pixel(x, y), c.image.pixel(x, y)) << x << "," << y;
    }
}

TEST(FreeImageAdapterPictures, SixteenBitGreyIsShownAndReducedLikeAnyPicture)
{
    QTemporaryDir dir;
    QImage grey(30, 20, QImage::Format_Grayscale16);
    // A ramp from left to right; the largest value, 29 * 2000 = 58000, still fits into 16 bits.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            reinterpret_cast<quint16 *>(grey.scanLine(y))[x] = quint16(x * 2000);
    const QString file = dir.filePath(QStringLiteral("tief.png"));
    ASSERT_TRUE(grey.save(file));
    const Picture picture = FreeImageAdapter::load(file);
    EXPECT_EQ(picture.bitsPerPixel(), 16);
    const QImage shown = FreeImageAdapter::toQImage(picture);
    ASSERT_EQ(shown.size(), QSize(30, 20));
    // Only the order is checked: 2000 must stay darker than 58000 once shown at 8 bits per
    // channel.
    EXPECT_LT(qGray(shown.pixel(1, 5)), qGray(shown.pixel(29, 5)));
    EXPECT_EQ(FreeImageAdapter::reduceTo8Bits(picture).bitsPerPixel(), 8);
    const QString thumb = dir.filePath(QStringLiteral("tiefT.jpg"));
    // Enlarges the 16-bit picture and stores it as a JPEG, so saving has to cope with a depth that
    // baseline JPEG does not hold.
    FreeImageAdapter::save(FreeImageAdapter::rescale(picture, 60, 40), thumb);
    EXPECT_EQ(FreeImageAdapter::load(thumb).size(), QSize(60, 40));
}

TEST(FreeImageAdapterPictures, ConversionsRescaleAndBlankPictures)
{
    QImage rgb(40, 20, QImage::Format_RGB32);
    rgb.fill(qRgb(90, 180, 30));
    const Picture picture = FreeImageAdapter::fromQImage(rgb);
    EXPECT_EQ(FreeImageAdapter::convertTo16Bits565(picture).bitsPerPixel(), 16);
    const Picture grey = FreeImageAdapter::convertToGrey8(picture);
    EXPECT_TRUE(grey.isGrey8());
    const Picture reduced = FreeImageAdapter::reduceTo8Bits(picture);
    EXPECT_EQ(reduced.bitsPerPixel(), 8);
    // With a single colour in the picture, the reduction to a palette must keep it exactly.
    EXPECT_EQ(FreeImageAdapter::toQImage(reduced).pixel(3, 3), qRgb(90, 180, 30));
    // A target side of 0 is raised to 1, so a very flat picture still yields a valid one.
    EXPECT_EQ(FreeImageAdapter::rescale(picture, 7, 0).size(), QSize(7, 1));
    // The fill colour has red in its lowest byte: 0x00123456 means red 0x56, green 0x34 and blue
    // 0x12.
    const Picture blank = FreeImageAdapter::allocate(4, 3, 24, 0x00123456);
    EXPECT_EQ(FreeImageAdapter::toQImage(blank).pixel(2, 1), qRgb(0x56, 0x34, 0x12));
}

} // namespace
