/*
 * Wraps FreeImage bitmaps in owning Picture objects and moves pixels between files, FreeImage and
 * QImage. Loading identifies the format from the contents, reads the announced size, checks it
 * against MaxPixels and then decodes; messages the library emits meanwhile are gathered per thread
 * and become error text. Conversions and rescaling hand each new bitmap to checked(), which turns
 * a null result into error 7 and otherwise gives it an owner. Pixel exchange with QImage copies
 * whole rows, flipped vertically, in the layouts both sides share, and converts other layouts
 * first.
 */
#include "pictures/FreeImageAdapter.h"

#include "core/SedimoError.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstring>
#include <functional>
#include <vector>
#include <utility>

namespace FreeImageAdapter {

namespace {

const QString kFiSource = QStringLiteral("FreeImage");

// Gives a borrowed pointer: the Picture still owns the bitmap, so the result must not be unloaded,
// nor used after the Picture is reset or destroyed.
FIBITMAP *dibOf(const Picture &p)
{
    return static_cast<FIBITMAP *>(p.bitmap());
}

// The library reports damaged data (a truncated JPEG is decoded with a grey
// rest) only through its message callback: the messages of the running call
// are collected here.
thread_local QString *t_fiMessages = nullptr;

void DLL_CALLCONV collectFiMessage(FREE_IMAGE_FORMAT, const char *message)
{
    if (!t_fiMessages)
        return;
    if (!t_fiMessages->isEmpty())
        t_fiMessages->append(QStringLiteral("; "));
    t_fiMessages->append(QString::fromLocal8Bit(message));
}

// Directs the library's messages into its own text for the lifetime of the object. Captures nest:
// the constructor remembers the thread's current target and the destructor puts it back, so they
// must end in reverse order of creation, which local variables guarantee.
class FiMessageCapture
{
public:
    FiMessageCapture()
    {
        // The callback is one for the whole process, so it is set once, by the first capture; the
        // per-thread pointer decides where a message goes.
        static const bool installed = [] {
            FreeImage_SetOutputMessage(collectFiMessage);
            return true;
        }();
        Q_UNUSED(installed);
        m_previous = t_fiMessages;
        t_fiMessages = &m_text;
    }
    ~FiMessageCapture() { t_fiMessages = m_previous; }
    FiMessageCapture(const FiMessageCapture &) = delete;
    FiMessageCapture &operator=(const FiMessageCapture &) = delete;
    const QString &text() const { return m_text; }

private:
    QString m_text;
    QString *m_previous = nullptr;
};

SedimoError badFormat(const QString &message)
{
    QString text = QStringLiteral("Ungültiges Dateiformat");
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    return SedimoError(321, text, kFiSource);
}

SedimoError outOfMemory()
{
    return SedimoError(7, QStringLiteral("Nicht genügend Speicher"), kFiSource);
}

// Takes ownership of a bitmap a library call has just created; null, the library's sign that it
// made none, becomes error 7 whatever the cause.
Picture checked(FIBITMAP *dib)
{
    if (!dib)
        throw outOfMemory();
    return Picture(dib);
}

// Separates two failures: a path that is no regular file gives fileNotFound, contents without a
// readable format give 321. native is the same path in the file system's encoding.
FREE_IMAGE_FORMAT formatOfContents(const QString &path, const QByteArray &native)
{
    if (!QFileInfo(path).isFile())
        throw SedimoError::fileNotFound(path, kFiSource);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(native.constData(), 0);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        throw badFormat(QString());
    return format;
}

// The caller must have checked that at + 1 is within bytes; 0x40 followed by 0x01 gives 0x0140 =
// 320.
quint16 littleEndian16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// The first frame's size of a GIF, which the library decodes without
// reading a header alone: the logical screen, its colour table and the
// extension blocks are skipped up to the first image descriptor.
QSize gifFrameSize(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileNotFound(path, kFiSource);
    QByteArray head = f.read(13);
    if (head.size() < 13 || !head.startsWith("GIF"))
        throw badFormat(QString());
    const quint8 packed = quint8(head[10]);
    // Bit 7 announces a global colour table of 2^(n + 1) three-byte entries, n being the low three
    // bits: n = 7 gives 3 << 8 = 768 bytes.
    if (packed & 0x80)
        f.skip(qint64(3) << ((packed & 7) + 1));
    for (;;) {
        char introducer = 0;
        if (!f.getChar(&introducer))
            break;
        // After the introducer come left, top, width and height, two bytes each, so the size
        // starts at offset 4.
        if (quint8(introducer) == 0x2C) {
            const QByteArray d = f.read(8);
            if (d.size() < 8)
                break;
            return QSize(littleEndian16(d, 4), littleEndian16(d, 6));
        }
        if (quint8(introducer) != 0x21 || !f.skip(1))
            break;
        // The extension's sub-blocks up to the empty one.
        char length = 0;
        // Each sub-block starts with its length. If the file ends inside the chain, length keeps
        // its last non-zero value and the test below stops the search.
        while (f.getChar(&length) && length != 0)
            f.skip(quint8(length));
        if (length != 0)
            break;
    }
    throw badFormat(QString());
}

// The size the header announces, read without decoding a pixel. A format
// whose size cannot be read so is refused: its pixels would have to be
// decoded before any limit could be checked.
QSize readHeader(FREE_IMAGE_FORMAT format, const QString &path, const QByteArray &native)
{
    if (format == FIF_GIF)
        return gifFrameSize(path);
    if (format == FIF_KOALA)
        return QSize(320, 200); // the format has this one size
    if (!FreeImage_FIFSupportsNoPixels(format))
        throw badFormat(QStringLiteral("Bildgröße nicht vorab lesbar"));
    // The capture must exist before the load, since the library explains a failure only by
    // message. NOPIXELS makes the bitmap carry the header's data without a pixel buffer.
    FiMessageCapture messages;
    Picture header(FreeImage_Load(format, native.constData(), FIF_LOAD_NOPIXELS));
    if (header.isNull())
        throw badFormat(messages.text());
    return header.size();
}

// A picture of 16-bit or floating-point samples as an ordinary 8-bit-per-
// channel bitmap (24 or 32 bits for colour, 8-bit grey for one channel).
Picture standardCopy(FIBITMAP *dib)
{
    // The colour types have direct conversions; the remaining sample types, among them 16-bit
    // grey, are stretched linearly so that their smallest value becomes 0 and the largest 255.
    switch (FreeImage_GetImageType(dib)) {
    case FIT_RGB16:
    case FIT_RGBF:
        return checked(FreeImage_ConvertTo24Bits(dib));
    case FIT_RGBA16:
    case FIT_RGBAF:
        return checked(FreeImage_ConvertTo32Bits(dib));
    default:
        return checked(FreeImage_ConvertToStandardType(dib, TRUE));
    }
}

// An inverted ramp counts as a different colour type, so a white-is-zero picture is not grey here.
bool isGreyPalette(FIBITMAP *dib)
{
    return FreeImage_GetBPP(dib) == 8 && FreeImage_GetColorType(dib) == FIC_MINISBLACK;
}

QVector<QRgb> colourTable(FIBITMAP *dib)
{
    QVector<QRgb> table;
    const RGBQUAD *pal = FreeImage_GetPalette(dib);
    const int n = int(FreeImage_GetColorsUsed(dib));
    for (int i = 0; pal && i < n; ++i)
        table << qRgb(pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue);
    return table;
}

// Copies rows of equal byte layout; the library keeps its rows bottom-up.
void copyRows(FIBITMAP *dib, QImage &image, int bytesPerRow)
{
    // Both sides pad rows to four bytes, so bytesPerRow counts pixel bytes alone; row 0 of a
    // 10-row image comes from library row 9. The image must already have the bitmap's size and
    // depth.
    const int h = image.height();
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), FreeImage_GetScanLine(dib, h - 1 - y), size_t(bytesPerRow));
}

void copyRows(const QImage &image, FIBITMAP *dib, int bytesPerRow)
{
    const int h = image.height();
    for (int y = 0; y < h; ++y)
        std::memcpy(FreeImage_GetScanLine(dib, h - 1 - y), image.constScanLine(y),
                    size_t(bytesPerRow));
}

// The library copies a picture's GeoTIFF tags to its rescaled copy as they
// are; a copy must keep the original's extent on the map, so its pixel
// size grows by the factor (sx, sy = old pixels per new pixel) and raster
// positions of tie points shrink by it.
void scaleGeoTiffTag(FIBITMAP *dib, const char *key, int count,
                     const std::function<void(double *)> &change)
{
    FITAG *tag = nullptr;
    // A tag that is absent, not made of doubles or shorter than one group is left alone.
    if (!FreeImage_GetMetadata(FIMD_GEOTIFF, dib, key, &tag) || !tag ||
        FreeImage_GetTagType(tag) != FIDT_DOUBLE || FreeImage_GetTagCount(tag) < DWORD(count))
        return;
    // The change goes to a clone, because FreeImage_SetMetadata deletes the tag stored under key
    // and keeps its own copy of the one passed; the clone therefore stays ours to delete.
    FITAG *copy = FreeImage_CloneTag(tag);
    if (!copy)
        throw outOfMemory();
    const DWORD n = FreeImage_GetTagCount(copy);
    std::vector<double> values(n);
    std::memcpy(values.data(), FreeImage_GetTagValue(copy), n * sizeof(double));
    for (DWORD at = 0; at + DWORD(count) <= n; at += DWORD(count))
        change(values.data() + at);
    FreeImage_SetTagValue(copy, values.data());
    FreeImage_SetMetadata(FIMD_GEOTIFF, dib, key, copy);
    FreeImage_DeleteTag(copy);
}

// With 1000 pixels reduced to 250, sx is 4: a pixel scale of 0.5 becomes 2, raster position 100
// becomes 25, and the extent 1000 * 0.5 = 250 * 2 stays the same.
void scaleGeoTiffTags(FIBITMAP *dib, double sx, double sy)
{
    scaleGeoTiffTag(dib, "GeoPixelScale", 3, [&](double *v) {
        v[0] *= sx;
        v[1] *= sy;
    });
    // Each tie point: raster I, J, K, then model X, Y, Z.
    scaleGeoTiffTag(dib, "GeoTiePoints", 6, [&](double *v) {
        v[0] /= sx;
        v[1] /= sy;
    });
    // The 4 x 4 matrix from raster to model: its raster columns scale.
    scaleGeoTiffTag(dib, "GeoTransformationMatrix", 16, [&](double *v) {
        for (int row = 0; row < 4; ++row) {
            v[row * 4] *= sx;
            v[row * 4 + 1] *= sy;
        }
    });
}

} // namespace

Picture::Picture() = default;
Picture::Picture(void *bitmap) : m_bitmap(bitmap) {}
Picture::~Picture()
{
    reset();
}
// The source is left null, so its destructor does not unload the bitmap a second time.
Picture::Picture(Picture &&other) noexcept : m_bitmap(std::exchange(other.m_bitmap, nullptr)) {}
Picture &Picture::operator=(Picture &&other) noexcept
{
    // Without this test a self-move would unload the picture it should keep.
    if (this != &other) {
        reset();
        m_bitmap = std::exchange(other.m_bitmap, nullptr);
    }
    return *this;
}

void Picture::reset()
{
    if (m_bitmap)
        FreeImage_Unload(static_cast<FIBITMAP *>(std::exchange(m_bitmap, nullptr)));
}

bool Picture::isNull() const
{
    return !m_bitmap;
}
int Picture::width() const
{
    return m_bitmap ? int(FreeImage_GetWidth(dibOf(*this))) : 0;
}
int Picture::height() const
{
    return m_bitmap ? int(FreeImage_GetHeight(dibOf(*this))) : 0;
}
QSize Picture::size() const
{
    return QSize(width(), height());
}
int Picture::bitsPerPixel() const
{
    return m_bitmap ? int(FreeImage_GetBPP(dibOf(*this))) : 0;
}
bool Picture::isGrey8() const
{
    return m_bitmap && isGreyPalette(dibOf(*this));
}

bool isJpegFile(const QString &path)
{
    return FreeImage_GetFileType(QFile::encodeName(path).constData(), 0) == FIF_JPEG;
}

QSize headerSize(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    return readHeader(formatOfContents(path, native), path, native);
}

QSize checkedHeaderSize(const QString &path)
{
    const QSize announced = headerSize(path);
    // The product is taken in 64 bits, since 65535 x 65535 does not fit into 32 signed ones.
    // Exactly 250,000,000 pixels, such as 20000 x 12500, still pass.
    if (qint64(announced.width()) * announced.height() > MaxPixels)
        throw outOfMemory();
    return announced;
}

Picture load(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = formatOfContents(path, native);
    const QSize announced = readHeader(format, path, native);
    if (qint64(announced.width()) * announced.height() > MaxPixels)
        throw outOfMemory();
    FiMessageCapture messages;
    Picture picture(FreeImage_Load(format, native.constData(), 0));
    if (picture.isNull() || !FreeImage_HasPixels(dibOf(picture)))
        throw badFormat(messages.text());
    // The JPEG decoder reports a truncated or corrupt file only as a warning
    // and hands back a picture with a grey rest.
    if (format == FIF_JPEG && !messages.text().isEmpty())
        throw badFormat(messages.text());
    // The decoded size is tested again, since it need not match the header read beforehand.
    if (qint64(picture.width()) * picture.height() > MaxPixels)
        throw outOfMemory();
    return picture;
}

Picture convertTo16Bits565(const Picture &picture)
{
    return checked(FreeImage_ConvertTo16Bits565(dibOf(picture)));
}

Picture convertTo24Bits(const Picture &picture)
{
    if (FreeImage_GetImageType(dibOf(picture)) != FIT_BITMAP) {
        // standardCopy may give 8-bit grey or 32 bits, so a second conversion brings the result to
        // 24; the source is not touched.
        const Picture standard = standardCopy(dibOf(picture));
        return checked(FreeImage_ConvertTo24Bits(dibOf(standard)));
    }
    return checked(FreeImage_ConvertTo24Bits(dibOf(picture)));
}

Picture convertToGrey8(const Picture &picture)
{
    return checked(FreeImage_ConvertToGreyscale(dibOf(picture)));
}

Picture reduceTo8Bits(const Picture &picture)
{
    const bool standard = FreeImage_GetImageType(dibOf(picture)) == FIT_BITMAP;
    if (standard && picture.bitsPerPixel() == 8)
        return checked(FreeImage_Clone(dibOf(picture)));
    if (standard && picture.bitsPerPixel() == 24)
        return checked(FreeImage_ColorQuantize(dibOf(picture), FIQ_WUQUANT));
    const Picture rgb = convertTo24Bits(picture);
    return checked(FreeImage_ColorQuantize(dibOf(rgb), FIQ_WUQUANT));
}

Picture rescale(const Picture &picture, int width, int height, Filter filter)
{
    Picture scaled = checked(FreeImage_Rescale(dibOf(picture), qMax(1, width), qMax(1, height),
                                               filter == Filter::Lanczos3 ? FILTER_LANCZOS3
                                                                          : FILTER_BICUBIC));
    scaleGeoTiffTags(dibOf(scaled), double(picture.width()) / scaled.width(),
                     double(picture.height()) / scaled.height());
    return scaled;
}

Picture copyRect(const Picture &picture, const QRect &rect)
{
    const QRect r = rect.intersected(QRect(0, 0, picture.width(), picture.height()));
    // A rectangle wholly outside the picture, or an empty one, gives the top-left pixel rather
    // than an error.
    if (r.isEmpty())
        return checked(FreeImage_Copy(dibOf(picture), 0, 0, 1, 1));
    // QRect's right() and bottom() are the last pixel inside, the library's are one past it: 50
    // pixels from left 10 give right() 59 and the argument 60.
    return checked(FreeImage_Copy(dibOf(picture), r.left(), r.top(), r.right() + 1,
                                  r.bottom() + 1));
}

Picture allocate(int width, int height, int bitsPerPixel, quint32 colour)
{
    // RGBQUAD starts with blue on little-endian systems, so the colour's high byte goes first:
    // 0x000000FF is red.
    RGBQUAD fill{BYTE((colour >> 16) & 0xFF), BYTE((colour >> 8) & 0xFF), BYTE(colour & 0xFF), 0};
    return checked(FreeImage_AllocateEx(qMax(1, width), qMax(1, height), bitsPerPixel, &fill,
                                        FI_COLOR_IS_RGB_COLOR, nullptr));
}

static_assert(TiffNoCompression == TIFF_NONE, "the TIFF flag is the library's");

void save(const Picture &picture, const QString &path, int flags)
{
    const QByteArray native = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(native.constData());
    if (picture.isNull() || format == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(format))
        throw SedimoError::fileAccess(path, kFiSource);
    FIBITMAP *dib = dibOf(picture);
    // Owns the replacement bitmap and must live until the save, as dib borrows from it.
    Picture converted;
    const int bpp = int(FreeImage_GetBPP(dib));
    // JPEG can hold 8 bits, but as grey: a coloured palette picture would pass the depth test
    // below, so it is sent to 24 bits here.
    const bool colourJpeg = format == FIF_JPEG && !isGreyPalette(dib) && bpp != 24;
    if (colourJpeg || !FreeImage_FIFSupportsExportBPP(format, bpp)) {
        if (FreeImage_FIFSupportsExportBPP(format, 24))
            converted = convertTo24Bits(picture);
        else
            converted = checked(FreeImage_ConvertTo32Bits(dib));
        dib = dibOf(converted);
    }
    if (!FreeImage_Save(format, dib, native.constData(), flags))
        throw SedimoError::fileAccess(path, kFiSource);
}

QImage toQImage(const Picture &picture)
{
    if (picture.isNull())
        return QImage();
    FIBITMAP *dib = dibOf(picture);
    const int w = picture.width();
    const int h = picture.height();
    const int bpp = picture.bitsPerPixel();
    const bool standard = FreeImage_GetImageType(dib) == FIT_BITMAP;
    QImage image;
    // Depths with the same memory layout on both sides are copied row by row; the row length is in
    // bytes, so 13 one-bit pixels take (13 + 7) / 8 = 2.
    if (standard && bpp == 1) {
        image = QImage(w, h, QImage::Format_Mono);
        image.setColorTable(colourTable(dib));
        copyRows(dib, image, (w + 7) / 8);
    } else if (standard && bpp == 8) {
        image = QImage(w, h, QImage::Format_Indexed8);
        image.setColorTable(colourTable(dib));
        copyRows(dib, image, w);
    } else if (standard && bpp == 16 && FreeImage_GetRedMask(dib) == FI16_565_RED_MASK) {
        // The red mask tells 5-6-5 from 5-5-5, which has the same depth but a different layout.
        image = QImage(w, h, QImage::Format_RGB16);
        copyRows(dib, image, w * 2);
    } else if (standard && bpp == 24) {
        image = QImage(w, h, QImage::Format_BGR888);
        copyRows(dib, image, w * 3);
    } else if (standard && bpp == 32) {
        const bool alpha = FreeImage_IsTransparent(dib);
        image = QImage(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        copyRows(dib, image, w * 4);
        // Without transparency the fourth byte means nothing to the library.
        for (int y = 0; !alpha && y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] |= 0xFF000000u;
        }
    } else {
        // 4-bit and 5-5-5 pictures go through 32 bits, the other sample
        // types through an ordinary bitmap.
        if (!standard)
            return toQImage(standardCopy(dib));
        // The recursion ends at the next call, because its input has 32 bits; the temporary may go
        // then, as the QImage holds copied rows.
        const Picture wide = checked(FreeImage_ConvertTo32Bits(dib));
        return toQImage(wide);
    }
    const unsigned dpm = FreeImage_GetDotsPerMeterX(dib);
    if (dpm > 0) {
        image.setDotsPerMeterX(int(dpm));
        image.setDotsPerMeterY(int(FreeImage_GetDotsPerMeterY(dib)));
    }
    return image;
}

Picture fromQImage(const QImage &image)
{
    if (image.isNull())
        return Picture();
    const int w = image.width();
    const int h = image.height();
    Picture picture;
    // Works on picture, so the bitmap must be allocated first. Colours beyond the bitmap's palette
    // are left out, and the table's alpha is not carried over.
    const auto setPalette = [&](const QImage &indexed) {
        RGBQUAD *pal = FreeImage_GetPalette(dibOf(picture));
        const QVector<QRgb> table = indexed.colorTable();
        for (int i = 0; i < table.size() && i < int(FreeImage_GetColorsUsed(dibOf(picture))); ++i)
            pal[i] =
                RGBQUAD{BYTE(qBlue(table[i])), BYTE(qGreen(table[i])), BYTE(qRed(table[i])), 0};
    };
    if (image.format() == QImage::Format_Mono) {
        picture = checked(FreeImage_Allocate(w, h, 1));
        setPalette(image);
        copyRows(image, dibOf(picture), (w + 7) / 8);
    } else if (image.format() == QImage::Format_Indexed8) {
        picture = checked(FreeImage_Allocate(w, h, 8));
        setPalette(image);
        copyRows(image, dibOf(picture), w);
    } else if (image.format() == QImage::Format_RGB16) {
        picture = checked(FreeImage_Allocate(w, h, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK,
                                             FI16_565_BLUE_MASK));
        copyRows(image, dibOf(picture), w * 2);
    } else if (!image.hasAlphaChannel()) {
        const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
        picture = checked(FreeImage_Allocate(w, h, 24));
        copyRows(rgb, dibOf(picture), w * 3);
    } else {
        // Alpha is kept as the fourth byte of 32-bit pixels; premultiplied formats are converted
        // to plain values by this step.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        picture = checked(FreeImage_Allocate(w, h, 32));
        copyRows(argb, dibOf(picture), w * 4);
    }
    if (image.dotsPerMeterX() > 0) {
        FreeImage_SetDotsPerMeterX(dibOf(picture), unsigned(image.dotsPerMeterX()));
        FreeImage_SetDotsPerMeterY(dibOf(picture), unsigned(image.dotsPerMeterY()));
    }
    return picture;
}

} // namespace FreeImageAdapter
