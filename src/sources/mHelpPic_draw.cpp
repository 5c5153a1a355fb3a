/*
 * Draws text, crosses, lines, polygons and rectangles with QPainter, without antialiasing. The
 * overloads for a QImage open a painter and hand over to the painter versions, while the ImageView
 * functions borrow the control's painter between beginPaint and endPaint. Each drawing routine
 * holds a guard object that gives the painter back in its former state. Two things outlive a call:
 * the end point of the last line per surface, which drawLine can continue from, and the most
 * recently used font with its measured text widths.
 */
#include "sources/mHelpPic_draw.h"

#include "core_ui/ImageView.h"
#include "sources/mHelpPic_world.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace mHelpPic {

namespace {

// Where the last line on a surface ended, for a line that starts there.
QHash<const QPaintDevice *, QPointF> &currentPositions()
{
    // Keyed by the paint device, not the painter, so a line can continue across separate calls
    // that each open their own painter on one image. A device without an entry starts at (0, 0).
    static QHash<const QPaintDevice *, QPointF> positions;
    return positions;
}

int whole(double v)
{
    return int(roundHalfEven(v, 0));
}

// NotXor combines the inverted source with the target by exclusive or, so drawing the same shape
// twice restores the pixels. Black inverts what lies beneath it, and on a white ground a colour
// appears as itself.
QPainter::CompositionMode compositionOf(DrawMode mode)
{
    return mode == DrawMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver;
}

// Saves the painter's state, switches antialiasing off and restores both
// when it goes.
class PlainDrawing
{
public:
    // The painter must be non-null and outlive this object, because the destructor calls restore()
    // on it.
    explicit PlainDrawing(QPainter *p, DrawMode mode = DrawMode::Copy) : m_p(p)
    {
        m_p->save();
        m_p->setRenderHint(QPainter::Antialiasing, false);
        m_p->setRenderHint(QPainter::TextAntialiasing, false);
        m_p->setCompositionMode(compositionOf(mode));
    }
    ~PlainDrawing() { m_p->restore(); }
    PlainDrawing(const PlainDrawing &) = delete;
    PlainDrawing &operator=(const PlainDrawing &) = delete;

private:
    QPainter *m_p;
};

// Widths below 1 are raised to 1. The flat cap ends a line at its end point, where Qt's default
// square cap would lengthen it by half the pen width.
QPen solidPen(qint32 colour, int width)
{
    QPen pen(colourOf(colour));
    pen.setWidth(qMax(1, width));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The font of a text with its measures. A full redraw writes thousands of
// symbols in one font: it is made once, not for each of them.
struct TextFont
{
    QString name;
    // No real request matches -1, since textFont asks for at least 1, so the first call fills the
    // cache.
    int height = -1;
    QFont font;
    double ascent = 0;
    double descent = 0;
    // Widths by text, filled on demand; mutable because advance() is const. They hold for the
    // current font alone and are cleared when it changes.
    mutable QHash<QString, double> advances;

    double advance(const QString &text) const
    {
        auto it = advances.constFind(text);
        if (it == advances.constEnd())
            it = advances.insert(text, QFontMetricsF(font).horizontalAdvance(text));
        return it.value();
    }
};

// Keeps a single font. The returned reference points into that cache, so a call with another name
// or height changes what an earlier caller still holds.
const TextFont &textFont(const QString &name, int height)
{
    static TextFont cached;
    const int pixels = qMax(1, height);
    if (cached.name != name || cached.height != pixels) {
        cached.name = name;
        cached.height = pixels;
        cached.font = QFont(name);
        // The height is the character cell's, as the symbol sizes are given.
        cached.font.setPixelSize(pixels);
        cached.font.setWeight(QFont::Normal);
        cached.font.setStyleStrategy(
            QFont::StyleStrategy(QFont::PreferOutline | QFont::NoAntialias));
        const QFontMetricsF metrics(cached.font);
        cached.ascent = metrics.ascent();
        cached.descent = metrics.descent();
        cached.advances.clear();
    }
    return cached;
}

// Colours carry red in the lowest byte and blue in the highest, so 0x0000FF is red.
constexpr qint32 kBlack = 0x000000;
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kBlue = 0xFF0000;

} // namespace

// Takes the bytes from low to high as red, green and blue: 0xFF0000 gives QColor(0, 0, 255). Bits
// above the lower 24 are ignored.
QColor colourOf(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void WriteOnDC(QImage *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName, TextAlign align)
{
    if (!dc || dc->isNull())
        return;
    QPainter p(dc);
    WriteOnDC(&p, text, x, y, fontHeight, textColour, backColour, fontName, align);
}

void WriteOnDC(QPainter *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName, TextAlign align)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    const TextFont &font = textFont(fontName, fontHeight);
    dc->setFont(font.font);
    const double advance = font.advance(text);
    // x is the left edge, middle or right edge of the text, depending on align. For x = 100 and an
    // advance of 30, the text starts at 100, 85 or 70.
    double left = whole(x);
    const double baseline = whole(y);
    if (align == TextAlign::BaselineCenter)
        left -= whole(advance / 2);
    else if (align == TextAlign::BaselineRight)
        left -= whole(advance);
    // 0 means no background, so black cannot be asked for here. The box reaches from the ascent
    // above the baseline to the descent below it.
    if (backColour != 0)
        dc->fillRect(QRectF(left, baseline - font.ascent, advance, font.ascent + font.descent),
                     colourOf(backColour));
    dc->setPen(colourOf(textColour));
    dc->drawText(QPointF(left, baseline), text);
}

void CrossOnDC(QImage *dc, double x, double y, double armLength, int penWidth, double r)
{
    if (!dc || dc->isNull())
        return;
    QPainter p(dc);
    CrossOnDC(&p, x, y, armLength, penWidth, r);
}

void CrossOnDC(QPainter *dc, double x, double y, double armLength, int penWidth, double r)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setPen(solidPen(kBlack, penWidth));
    dc->setBrush(colourOf(kRed));
    // The disc is smaller than the gap between the arms. With r = 5 and armLength = 10 its radius
    // is 4, and each arm runs from 5 to 15 away from the centre.
    dc->drawEllipse(QPointF(x, y), 0.8 * r, 0.8 * r);
    const double outer = r + armLength;
    dc->drawLine(QPointF(x - outer, y), QPointF(x - r, y));
    dc->drawLine(QPointF(x + r, y), QPointF(x + outer, y));
    dc->drawLine(QPointF(x, y - outer), QPointF(x, y - r));
    dc->drawLine(QPointF(x, y + r), QPointF(x, y + outer));
}

void drawCircleCrossOnImage(ImageView *control, int left, int top, int right, int bottom,
                            bool repaint)
{
    if (!control)
        return;
    if (QPainter *p = control->beginPaint()) {
        {
            // The inner block ends the guard before endPaint(), so the state is restored while the
            // painter is still in use.
            PlainDrawing plain(p);
            p->setPen(solidPen(kBlack, 4));
            p->setBrush(colourOf(kRed));
            // QRect includes both corner points, hence the -1: left 10 and right 20 give a width
            // of 10. The arms then run from x = 5 to 24.
            p->drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
            const int midY = (top + bottom) / 2;
            const int midX = (left + right) / 2;
            p->drawLine(QPoint(left - 5, midY), QPoint(right + 4, midY));
            p->drawLine(QPoint(midX, bottom + 4), QPoint(midX, top - 5));
        }
        control->endPaint();
    }
    if (repaint)
        control->repaintNow();
}

void drawLine(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour, int penWidth)
{
    if (!dc || dc->isNull())
        return;
    QPainter p(dc);
    drawLine(&p, x1, y1, x2, y2, colour, penWidth);
}

void drawLine(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour,
              int penWidth)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setPen(solidPen(colour, penWidth));
    // Taken from the device, so the image and painter overloads share one position.
    QPointF &current = currentPositions()[dc->device()];
    QPointF from(whole(x1), whole(y1));
    QPointF to(whole(x2), whole(y2));
    // An x2 of exactly 0 marks a continuation: the line runs from the last end point to (x1, y1),
    // and y2 is ignored. After a line to (10, 5), the call (20, 8, 0, 0) draws from (10, 5) to
    // (20, 8).
    if (x2 == 0) {
        to = from;
        from = current;
    }
    dc->drawLine(from, to);
    current = to;
}

void drawPolygonOnImage(ImageView *control, const QVector<QPoint> &points, int count,
                        bool repaint)
{
    if (!control)
        return;
    // Keeps the count within the points present: 5 with three points becomes 3, and a negative
    // count becomes 0.
    const int n = qBound(0, count, int(points.size()));
    if (QPainter *p = control->beginPaint()) {
        {
            PlainDrawing plain(p, DrawMode::NotXor);
            p->setPen(solidPen(kBlack, 2));
            p->setBrush(colourOf(kBlue));
            p->drawPolygon(points.constData(), n);
        }
        control->endPaint();
    }
    if (repaint)
        control->repaintNow();
}

void drawRectangle(QImage *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode)
{
    if (!dc || dc->isNull())
        return;
    QPainter p(dc);
    drawRectangle(&p, corners, penColour, fillColour, penWidth, mode);
}

void drawRectangle(QPainter *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode)
{
    // The first two points are opposite corners and must exist; further ones are ignored.
    if (!dc || corners.size() < 2)
        return;
    PlainDrawing plain(dc, mode);
    dc->setPen(solidPen(penColour, penWidth));
    dc->setBrush(colourOf(fillColour));
    // normalized() lets the two corners come in either order.
    dc->drawRect(QRect(corners.at(0), corners.at(1)).normalized());
}

} // namespace mHelpPic
