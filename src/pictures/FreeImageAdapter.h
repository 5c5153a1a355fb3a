#pragma once

#include <QtGlobal>

#include <memory>

class QImage;
class QRect;
class QSize;
class QString;

// Pictures through the FreeImage library: loading (format from the file's
// contents), depth conversions, rescaling, quantising and saving. The
// library's bitmaps never leave this adapter: a Picture owns one and releases
// it exactly once. Failures throw SedimoError.
namespace FreeImageAdapter {

// The largest picture the loader decodes; a header announcing more is
// refused before its pixels are read (error 7).
constexpr qint64 MaxPixels = 250'000'000;

class Picture
{
public:
    Picture();
    ~Picture();
    Picture(Picture &&other) noexcept;
    Picture &operator=(Picture &&other) noexcept;
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    bool isNull() const;
    int width() const;
    int height() const;
    QSize size() const;
    // Bits per pixel: 1, 4, 8, 16, 24, 32 (or more for other pixel types).
    int bitsPerPixel() const;
    // An 8-bit picture whose palette is the plain grey ramp.
    bool isGrey8() const;
    // Releases the bitmap now; harmless when there is none.
    void reset();

    // The adapter's own: takes over a library bitmap, and hands it out.
    explicit Picture(void *bitmap);
    void *bitmap() const { return m_bitmap; }

private:
    void *m_bitmap = nullptr;
};

// Loads a picture file, its format told from its contents. A missing file
// throws 53; a file that is no picture the library reads, or whose data is
// damaged (a truncated JPEG included), throws 321 with the library's
// message; a header announcing more than MaxPixels throws 7 ("Nicht
// genügend Speicher") before decoding; every format's size is read first
// (headerSize), and the pixels are decoded once.
Picture load(const QString &path);
// True when the file's contents are a JPEG (whatever its name says).
bool isJpegFile(const QString &path);
// The size the file's header announces, read without decoding a pixel (no
// size limit). Throws 53 and 321 as load does; a format whose size cannot
// be read before decoding throws 321.
QSize headerSize(const QString &path);
// headerSize, refused with 7 above MaxPixels: the check load makes before
// it decodes.
QSize checkedHeaderSize(const QString &path);

// Depth conversions; the source stays as it is.
Picture convertTo16Bits565(const Picture &picture);
Picture convertTo24Bits(const Picture &picture);
Picture convertToGrey8(const Picture &picture);
// 8 bits per pixel: an 8-bit picture is copied as it is, any other is made
// 24-bit and quantised to a 256-colour palette by Wu's method.
Picture reduceTo8Bits(const Picture &picture);

// Rescales with the filter (bicubic unless told); each side at least 1.
enum class Filter { Bicubic, Lanczos3 };
Picture rescale(const Picture &picture, int width, int height, Filter filter = Filter::Bicubic);
// A copy of the rectangle of the picture (clipped to it; 1 x 1 at least).
Picture copyRect(const Picture &picture, const QRect &rect);
// A blank picture of the size and depth filled with the colour (0x00BBGGRR).
Picture allocate(int width, int height, int bitsPerPixel, quint32 colour);

// The library's TIFF save flag for no compression.
constexpr int TiffNoCompression = 0x0800;

// Saves in the format the file name's extension names, with the format's
// save flags (0 the library's defaults); a depth the format cannot hold is
// converted first (a colour JPEG is written from 24 bits). An unknown
// extension or a failed write throws 75.
void save(const Picture &picture, const QString &path, int flags = 0);

// The picture as a QImage of the same size, keeping 1-bit and 8-bit
// pictures indexed, and the other way round.
QImage toQImage(const Picture &picture);
Picture fromQImage(const QImage &image);

} // namespace FreeImageAdapter
