#include "clsBackBuffer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cfenv>
#include <cmath>

namespace {

int &screenBitsOverride()
{
    static int bits = 0;
    return bits;
}

// 32-bit pixels only on a screen of exactly 32 bits per pixel, else 24.
int screenBitsPerPixel()
{
    if (screenBitsOverride() != 0)
        return screenBitsOverride();
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen && screen->depth() == 32 ? 32 : 24;
}

// Both formats keep the bytes of a pixel in the order blue, green, red
// (RGB32 adds a fourth byte on this little-endian machine).
QImage::Format formatFor(int bits)
{
    return bits == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

} // namespace

clsBackBuffer::clsBackBuffer() = default;
clsBackBuffer::~clsBackBuffer() = default;

void clsBackBuffer::setScreenBitsPerPixelForTests(int bits)
{
    screenBitsOverride() = bits;
}

QImage *clsBackBuffer::hDC()
{
    return m_image.isNull() ? nullptr : &m_image;
}

int clsBackBuffer::bytesPerRow() const
{
    return m_image.isNull() ? 0 : int(m_image.bytesPerLine());
}

void clsBackBuffer::setWidth(qint32 value)
{
    if (value >= 0 && value != m_width)
        ReSize(value, m_height, false);
}

void clsBackBuffer::setHeight(qint32 value)
{
    if (value >= 0 && value != m_height)
        ReSize(m_width, value, false);
}

void clsBackBuffer::setUseInternalBlend(bool value)
{
    // The painter blends with a constant alpha on every surface, so the
    // value is taken as written (the internal blend is never forced).
    m_useInternalBlend = value;
}

void clsBackBuffer::release()
{
    m_image = QImage();
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
}

bool clsBackBuffer::Create(qint32 width, qint32 height)
{
    release();
    if (width <= 0 || height <= 0)
        return false;
    const int bits = screenBitsPerPixel();
    QImage image(width, height, formatFor(bits));
    if (image.isNull())
        return false;
    image.fill(Qt::black);
    m_image = image;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bits;
    return true;
}

bool clsBackBuffer::CreateSnapshot(const QImage *dc, qint32 x, qint32 y, qint32 width,
                                   qint32 height)
{
    // A surface of this size and depth that the snapshot covers whole is
    // taken again in place: every pixel is overwritten, and a map redrawn
    // again and again is spared making and clearing megabytes each time.
    if (!m_image.isNull() && width == m_width && height == m_height &&
        m_bitsPerPixel == screenBitsPerPixel() && dc && !dc->isNull() && dc != &m_image &&
        x >= 0 && y >= 0 && qint64(x) + width <= dc->width() && qint64(y) + height <= dc->height())
        return SnapShot(dc, x, y);
    return Create(width, height) && SnapShot(dc, x, y);
}

bool clsBackBuffer::SnapShot(const QImage *dc, qint32 x, qint32 y)
{
    if (m_image.isNull() || !dc || dc->isNull())
        return false;
    // Taken apart first when the buffer copies from itself.
    const QImage source = dc == &m_image ? m_image.copy() : *dc;
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), source, QRect(x, y, m_width, m_height));
    return p.end();
}

bool clsBackBuffer::copyTo(QImage *dc, qint32 x, qint32 y) const
{
    if (m_image.isNull() || !dc || dc->isNull())
        return false;
    QPainter p(dc);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), m_image);
    return p.end();
}

bool clsBackBuffer::ReSize(qint32 width, qint32 height, bool stretch)
{
    clsBackBuffer temp;
    if (!temp.Create(width, height))
        return false;
    if (m_image.isNull())
        return false; // nothing to copy from: the buffer stays as it is
    {
        QPainter p(&temp.m_image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (stretch) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, width, height), m_image);
        } else {
            p.drawImage(QPoint(0, 0), m_image,
                        QRect(0, 0, qMin(m_width, width), qMin(m_height, height)));
        }
        if (!p.end())
            return false;
    }
    if (!Create(width, height))
        return false;
    return temp.copyTo(&m_image, 0, 0);
}

std::unique_ptr<clsBackBuffer> clsBackBuffer::Clone() const
{
    auto copy = std::make_unique<clsBackBuffer>();
    if (!copy->Create(m_width, m_height) || !copyTo(&copy->m_image, 0, 0))
        return nullptr;
    return copy;
}

std::unique_ptr<clsBackBuffer> clsBackBuffer::blendedCopy(const QImage *dc, qint32 x, qint32 y,
                                                          quint8 opacity) const
{
    if (!m_useInternalBlend)
        return nullptr;
    if (opacity == 255)
        return Clone();
    auto snap = std::make_unique<clsBackBuffer>();
    if (!snap->CreateSnapshot(dc, x, y, m_width, m_height))
        return nullptr;
    if (opacity == 0)
        return snap;

    const float a = float(opacity) / 255.0f;
    const int srcStep = m_bitsPerPixel / 8;
    const int snapStep = snap->m_bitsPerPixel / 8;
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST); // halves go to the even neighbour
    for (int row = 0; row < m_height; ++row) {
        const uchar *src = m_image.constScanLine(row);
        uchar *dst = snap->m_image.scanLine(row);
        for (int px = 0; px < m_width; ++px) {
            // Blue, green and red; a fourth byte keeps the snapshot's value.
            for (int k = 0; k < 3; ++k) {
                uchar &d = dst[px * snapStep + k];
                const float v = (1.0f - a) * float(d) + a * float(src[px * srcStep + k]);
                d = uchar(qBound(0L, std::lrintf(v), 255L));
            }
        }
    }
    std::fesetround(oldMode);
    return snap;
}

bool clsBackBuffer::Draw(QImage *dc, qint32 x, qint32 y, quint8 opacity,
                         qint32 transparentColor) const
{
    if (m_image.isNull() || !dc || dc->isNull())
        return false;
    if (transparentColor != -1) {
        // The colour as the window system gives it: 0x00BBGGRR.
        const QRgb key = qRgb(transparentColor & 0xFF, (transparentColor >> 8) & 0xFF,
                              (transparentColor >> 16) & 0xFF);
        QImage masked = m_image.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < masked.height(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(masked.scanLine(row));
            for (int px = 0; px < masked.width(); ++px) {
                if ((line[px] & 0x00FFFFFFu) == (key & 0x00FFFFFFu))
                    line[px] = 0;
            }
        }
        QPainter p(dc);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(x, y), masked);
        return p.end();
    }
    if (opacity == 255)
        return copyTo(dc, x, y);
    if (m_useInternalBlend) {
        const std::unique_ptr<clsBackBuffer> blended = blendedCopy(dc, x, y, opacity);
        return blended && blended->Draw(dc, x, y, 255, -1);
    }
    QPainter p(dc);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(opacity / 255.0);
    p.drawImage(QPoint(x, y), m_image);
    return p.end();
}
