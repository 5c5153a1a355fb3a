#pragma once

#include <QImage>
#include <QtGlobal>
#include <memory>

// An off-screen drawing surface: the map and picture drawing compose in it
// and put the result onto the target in one step, optionally translucent or
// leaving out one colour. The "device context" of this system is an image:
// hDC() is the buffer's own, and the snapshot and drawing operations take the
// image that a window composes into.
//
// Pixels are 24 bits (blue, green, red) or, on a 32-bit screen, 32 bits with
// a fourth byte; rows are padded to a multiple of 4 bytes.
class clsBackBuffer
{
public:
    clsBackBuffer();
    ~clsBackBuffer();
    clsBackBuffer(const clsBackBuffer &) = delete;
    clsBackBuffer &operator=(const clsBackBuffer &) = delete;

    // The image to draw into (with a QPainter); null while the buffer is empty.
    QImage *hDC();

    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    // A new size of 0 or more that differs from the current one resizes
    // without stretching, keeping the content (a size of 0 cannot be made and
    // leaves the buffer unchanged); negative values are ignored.
    void setWidth(qint32 value);
    void setHeight(qint32 value);

    // Blend translucent drawing pixel by pixel instead of through the
    // painter. Off for a new buffer.
    bool UseInternalBlend() const { return m_useInternalBlend; }
    void setUseInternalBlend(bool value);

    // 24 or 32 (0 while empty), and the padded row length in bytes.
    int bitsPerPixel() const { return m_bitsPerPixel; }
    int bytesPerRow() const;

    // Releases the content, then makes an empty (black) surface of w x h.
    // False for w <= 0 or h <= 0 or when the surface cannot be made; the
    // buffer is empty then.
    bool Create(qint32 width, qint32 height);
    // Create followed by SnapShot.
    bool CreateSnapshot(const QImage *dc, qint32 x, qint32 y, qint32 width, qint32 height);
    // Changes the size: stretched (smooth scaling) or keeping the top-left
    // part. False with the buffer unchanged when the new size cannot be made;
    // False with the buffer empty when remaking it fails.
    bool ReSize(qint32 width, qint32 height, bool stretch);
    // A new buffer of the same size and content; null for an empty buffer.
    std::unique_ptr<clsBackBuffer> Clone() const;
    // Copies the area of the buffer's size at (x, y) of dc into the buffer.
    // False for an empty buffer or no dc.
    bool SnapShot(const QImage *dc, qint32 x, qint32 y);
    // Draws the buffer at (x, y) onto dc. A transparent colour (0x00BBGGRR,
    // -1 for none) leaves out the pixels of that colour and ignores the
    // opacity; otherwise opacity 255 is a plain copy and a smaller one blends
    // the buffer over dc with that constant alpha.
    bool Draw(QImage *dc, qint32 x, qint32 y, quint8 opacity = 255,
              qint32 transparentColor = -1) const;

    // The screen depth that decides the pixel size; tests pin it (0 asks the
    // screen again).
    static void setScreenBitsPerPixelForTests(int bits);

private:
    void release();
    bool copyTo(QImage *dc, qint32 x, qint32 y) const;
    std::unique_ptr<clsBackBuffer> blendedCopy(const QImage *dc, qint32 x, qint32 y,
                                               quint8 opacity) const;

    QImage m_image;
    qint32 m_width = 0;
    qint32 m_height = 0;
    int m_bitsPerPixel = 0;
    bool m_useInternalBlend = false;
};
