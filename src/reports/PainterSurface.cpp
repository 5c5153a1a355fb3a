/*
 * Draws layouts given in millimetres through one QPainter, either on a caller's QPrinter or on a
 * QImage held by the surface. A non-null m_printer marks the printer case, and device() picks the
 * target by it. Positions are multiplied by m_perMm on their way to the painter, and text
 * measurements are divided by it on their way back. The painter starts on demand in painter(), so
 * measuring alone opens no print job. The printer is held by pointer and must outlive the surface.
 */
#include "PainterSurface.h"

#include "core/SedimoError.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>

namespace {

constexpr double kLineWidthMm = 0.2;
constexpr double kPreviewDpi = 96;

} // namespace

PainterSurface::PainterSurface(QPrinter &printer) : m_printer(&printer)
{
    // Dots per inch over 25.4 mm per inch: 600 dpi gives about 23.6 pixels per millimetre.
    m_perMm = printer.resolution() / 25.4;
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    m_widthMm = area.width();
    m_heightMm = area.height();
    m_pageHeightMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).height();
}

PainterSurface::PainterSurface(int widthTwips, int heightTwips)
{
    m_perMm = kPreviewDpi / 25.4;
    // At 96 dpi a pixel is 15 twips, so 11906 twips become 794 pixels. The lower bound of 1 keeps
    // a zero size from giving a null image.
    const int w = std::max(1, int(std::lround(widthTwips / 15.0)));
    const int h = std::max(1, int(std::lround(heightTwips / 15.0)));
    m_image = QImage(w, h, QImage::Format_RGB32);
    // 96 / 0.0254 is stored as 3780 dots per metre. Point sizes are resolved against this value,
    // so text would not match m_perMm without it.
    const int dpm = int(std::lround(kPreviewDpi / 0.0254));
    m_image.setDotsPerMeterX(dpm);
    m_image.setDotsPerMeterY(dpm);
    m_image.fill(Qt::white);
    // Taken from the twips and not from the rounded pixel count, so no rounding enters the layout
    // size.
    m_widthMm = widthTwips * 25.4 / 1440;
    m_heightMm = heightTwips * 25.4 / 1440;
    m_pageHeightMm = m_heightMm;
}

PainterSurface::~PainterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

QImage PainterSurface::picture()
{
    if (m_printer)
        return {};
    // The painter is ended before the image is handed out. A later drawing starts it again on the
    // same image, over what is already there.
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

QPaintDevice *PainterSurface::device() const
{
    if (m_printer)
        return m_printer;
    return const_cast<QImage *>(&m_image);
}

QPainter &PainterSurface::painter()
{
    if (!m_painter.isActive()) {
        // On a printer begin() opens the job. A refusal is thrown, so callers never get an
        // inactive painter.
        if (!m_painter.begin(device()))
            throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("mPrint"));
        // Set after begin(), which resets the painter's state; shapes are smoothed only on the
        // picture.
        m_painter.setRenderHint(QPainter::Antialiasing, !m_printer);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    return m_painter;
}

double PainterSurface::widthMm() const
{
    return m_widthMm;
}

double PainterSurface::heightMm() const
{
    return m_heightMm;
}

QFont PainterSurface::qtFont(const Font &font)
{
    QFont f(font.name);
    // Qt refuses point sizes of zero or less, so these become 1 point.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    return f;
}

double PainterSurface::rawTextWidthMm(const Font &font, const QString &text) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(qtFont(font), device());
    return metrics.horizontalAdvance(text) / m_perMm;
}

double PainterSurface::lineHeightMm(const Font &font) const
{
    const QFontMetricsF metrics(qtFont(font), device());
    return metrics.height() / m_perMm;
}

void PainterSurface::drawTextMm(double x, double y, const Font &font, const QColor &color,
                                const QString &text)
{
    QPainter &p = painter();
    const QFont f = qtFont(font);
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF metrics(f, device());
    // QPainter places text by its baseline while y is the top of the line; the ascent bridges the
    // two.
    p.drawText(QPointF(x * m_perMm, y * m_perMm + metrics.ascent()), text);
}

void PainterSurface::usePen(LineStyle style, const QColor &color)
{
    // A cosmetic pen would print its dashes solid in PDF: the pen has a
    // width, and the dashes are given in that width.
    QPen pen(color);
    pen.setWidthF(kLineWidthMm * m_perMm);
    // Square or round caps would lengthen each dash and narrow the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (style == DashDotDot) {
        const double w = kLineWidthMm;
        // Qt counts dash lengths in pen widths, hence the division: at 0.2 mm the 2 mm dash
        // becomes 10 and a 0.3 mm dot 1.5.
        pen.setDashPattern({2.0 / w, 0.6 / w, 0.3 / w, 0.6 / w, 0.3 / w, 0.6 / w});
    }
    painter().setPen(pen);
    painter().setBrush(Qt::NoBrush);
}

void PainterSurface::drawLineMm(double x1, double y1, double x2, double y2, LineStyle style,
                                const QColor &color)
{
    usePen(style, color);
    painter().drawLine(QPointF(x1 * m_perMm, y1 * m_perMm), QPointF(x2 * m_perMm, y2 * m_perMm));
}

void PainterSurface::drawRectMm(double x1, double y1, double x2, double y2, LineStyle style,
                                const QColor &color)
{
    usePen(style, color);
    // The corners may come in either order; normalized() turns negative extents round.
    painter().drawRect(
        QRectF(QPointF(x1 * m_perMm, y1 * m_perMm), QPointF(x2 * m_perMm, y2 * m_perMm))
            .normalized());
}

void PainterSurface::drawPictureMm(const QImage &picture, double x, double y, double width,
                                   double height)
{
    if (picture.isNull())
        return;
    if (width < 0 || height < 0) {
        // Its own size: the picture's resolution, 96 dpi when it has none.
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 3779.5;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 3779.5;
        // One negative size replaces both. At 3780 dots per metre, 378 pixels come out 100 mm
        // wide.
        width = picture.width() * 1000.0 / dpmX;
        height = picture.height() * 1000.0 / dpmY;
    }
    painter().drawImage(QRectF(x * m_perMm, y * m_perMm, width * m_perMm, height * m_perMm),
                        picture);
}

void PainterSurface::newPageDevice()
{
    if (!m_printer)
        return;
    // A page can only be added to an active job, so this opens it when the first page was left
    // blank.
    painter();
    m_printer->newPage();
}

void PainterSurface::endDocDevice()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterSurface::abortDevice()
{
    if (!m_printer) {
        if (m_painter.isActive())
            m_painter.end();
        m_image.fill(Qt::white);
        return;
    }
    // Noted before end(), after which isActive() is false: a job that was never opened must not
    // delete an existing file of that name. The abort comes first because end() would finish the
    // job normally.
    const bool opened = m_painter.isActive();
    if (opened)
        m_printer->abort();
    if (m_painter.isActive())
        m_painter.end();
    // A PDF job has no spooler to drop it: its file goes.
    if (opened && m_printer->outputFormat() == QPrinter::PdfFormat &&
        !m_printer->outputFileName().isEmpty())
        QFile::remove(m_printer->outputFileName());
}
