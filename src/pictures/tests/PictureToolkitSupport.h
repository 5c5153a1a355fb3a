#pragma once

// A paint device that records what the drawing routines ask the painter for
// (figures with the pen, brush and mode in force), so the figures can be
// checked by their coordinates where pixels would only blur them.

#include <QBrush>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QVector>

#include "testsupport/OutsideChecker.h"

namespace PictureToolkit {

// Colours as the drawing routines take them: 0x00BBGGRR.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kBlue = 0xFF0000;

struct Figure
{
    QString kind; // "ellipse", "line", "rect", "polygon", "text"
    QRectF box;
    QLineF line;
    QPen pen;
    QBrush brush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &s) override
    {
        if (s.state() & DirtyPen)
            m_pen = s.pen();
        if (s.state() & DirtyBrush)
            m_brush = s.brush();
        if (s.state() & DirtyCompositionMode)
            m_mode = s.compositionMode();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawEllipse(const QRectF &r) override { add("ellipse").box = r; }
    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            add("line").line = lines[i];
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            add("rect").box = rects[i];
    }
    void drawPolygon(const QPointF *points, int n, PolygonDrawMode) override
    {
        add("polygon").box = QPolygonF(QVector<QPointF>(points, points + n)).boundingRect();
    }
    void drawTextItem(const QPointF &p, const QTextItem &) override
    {
        add("text").box = QRectF(p, QSizeF());
    }

    QVector<Figure> figures;

private:
    Figure &add(const char *kind)
    {
        figures.append({QString::fromLatin1(kind), {}, {}, m_pen, m_brush, m_mode});
        return figures.last();
    }
    QPen m_pen;
    QBrush m_brush;
    QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QVector<Figure> &figures() const { return m_engine.figures; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};

// A white picture to draw on.
inline QImage whitePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every pixel that is not white.
inline QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// xmllint's verdict on a file (--noout --nonet): "" when it is well-formed
// or when xmllint is missing (the test is then marked skipped, or failed in
// CI).
inline QString lintErrors(const QString &file)
{
    const QString xmllint = outsideChecker(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QString();
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not end");
    return lint.exitCode() == 0
               ? QString()
               : QString::fromUtf8(lint.readAllStandardError()) + QStringLiteral(" ");
}

// The SVG file as rsvg-convert renders it into png; a null image when the
// renderer is missing (marked as above) or failed (then a test failure).
inline QImage rendered(const QString &svgFile, const QString &png)
{
    const QString rsvg = outsideChecker(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        return QImage();
    QProcess render;
    render.start(rsvg, {QStringLiteral("-o"), png, svgFile});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        ADD_FAILURE() << "rsvg-convert: " << render.readAllStandardError().data();
        return QImage();
    }
    return QImage(png);
}

} // namespace PictureToolkit
