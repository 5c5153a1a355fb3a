#include "pictures/mHelpPic_draw.h"

#include "core/SedimoError.h"
#include "core_ui/ImageView.h"
#include "core_ui/clsBackBuffer.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsShapes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

namespace mHelpPic {

namespace {

// Where the last line on a picture ended, for a line that starts there.
QHash<const QPaintDevice *, QPoint> &currentPositions()
{
    static QHash<const QPaintDevice *, QPoint> positions;
    return positions;
}

int whole(double v)
{
    return int(roundHalfEven(v, 0));
}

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

// A width-1 pen leaves out the end pixel of a line; a wider one ends round.
QPen solidPen(qint32 colour, int width)
{
    QPen pen(colourOf(colour));
    const int w = qMax(1, width);
    pen.setWidth(w);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(w == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(w == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

// The font of a text with its measures. A full redraw writes thousands of
// symbols in one font: it is made once, not for each of them.
struct TextFont
{
    QString name;
    int height = -1;
    QFont font;
};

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
    }
    return cached;
}

// Measures of the painter's font; the advances of the last texts are kept,
// as a redraw writes the same few symbols many times.
struct TextMeasures
{
    QFont font;
    double ascent = 0;
    double descent = 0;
    QHash<QString, double> advances;
};

TextMeasures &measuresOf(const QFont &font)
{
    static TextMeasures cached;
    if (cached.font != font || cached.advances.isEmpty()) {
        cached.font = font;
        const QFontMetricsF metrics(font);
        cached.ascent = metrics.ascent();
        cached.descent = metrics.descent();
        cached.advances.clear();
    }
    return cached;
}

// The rectangle whose outline covers left to right - 1 and top to bottom - 1:
// a box's right and bottom edge lie outside it (the painter's outline of a
// rectangle reaches one pixel beyond its width).
QRect outlineOf(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

constexpr qint32 kBlack = 0x000000;
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kBlue = 0xFF0000;
constexpr qint32 kWhite = 0xFFFFFF;

// Runs draw with a painter of its own on the picture; nothing without one.
template <typename Draw> void onImage(QImage *dc, Draw draw)
{
    if (!dc || dc->isNull())
        return;
    QPainter p(dc);
    draw(&p);
}

// The same on the picture of a control, repainting it when asked.
template <typename Draw> void onControl(ImageView *control, bool repaint, Draw draw)
{
    if (!control)
        return;
    if (QPainter *p = control->beginPaint()) {
        draw(p);
        control->endPaint();
    }
    if (repaint)
        control->repaintNow();
}

// The buffer in the slot holding width x height of the picture from 0, 0
// (the slot's own where it has one); the slot is left empty when that
// cannot be made.
clsBackBuffer *newSnapshot(BackBufferSlot &slot, const QImage *dc, qint32 width, qint32 height)
{
    if (!slot)
        slot = std::make_unique<clsBackBuffer>();
    if (!slot->CreateSnapshot(dc, 0, 0, width, height)) {
        slot.reset();
        return nullptr;
    }
    return slot.get();
}

struct ShapePass
{
    qint16 type;
    qint32 kind;
    bool outlineOnly;
};

// From this many shapes on, the picture's upper and lower half are drawn
// at once, each on a thread of its own; below it a thread costs more than
// it saves.
constexpr qint32 kBandsFrom = 1000;

// Where the bands of a picture ended: the passes before pass were drawn
// whole, of pass the shapes before shape.
struct BandsEnd
{
    int pass = 0;
    std::size_t shape = 0;
    bool operator<(const BandsEnd &o) const
    {
        return pass != o.pass ? pass < o.pass : shape < o.shape;
    }
};

// Draws the passes' shapes (selected, one list per pass) into the upper and
// lower rows of picture at once (the lower on a second thread, each with a
// painter of its own on the same pixels) up to the first shape that cannot
// be drawn in a band; both bands end at the same shape, as a shape decides
// alike in either. Nothing is drawn where the shapes are too few or no
// thread is to be had. A failure of either half is thrown after both ended,
// the upper half's first. plain: each pass with a PlainDrawing.
BandsEnd drawInBands(QImage &picture, const QVector<ShapePass> &passes,
                     const std::vector<std::vector<IShape *>> &selected, bool plain)
{
    std::size_t count = 0;
    for (const std::vector<IShape *> &list : selected)
        count += list.size();
    if (count < std::size_t(kBandsFrom) || picture.height() < 2)
        return {};
    uchar *bits = picture.bits(); // detached here, before the threads share it
    const int middle = picture.height() / 2;
    auto drawBand = [&](int top, int bottom) {
        QImage same(bits, picture.width(), picture.height(), picture.bytesPerLine(),
                    picture.format());
        same.setDotsPerMeterX(picture.dotsPerMeterX());
        same.setDotsPerMeterY(picture.dotsPerMeterY());
        same.setDevicePixelRatio(picture.devicePixelRatio());
        QPainter p(&same);
        p.setClipRect(QRect(0, top, picture.width(), bottom - top + 1));
        for (int i = 0; i < passes.size(); ++i) {
            std::optional<PlainDrawing> plainPass;
            if (plain)
                plainPass.emplace(&p);
            const std::vector<IShape *> &list = selected[std::size_t(i)];
            const std::size_t drawn =
                clsShapes::DrawBand(&p, top, bottom, list, passes[i].outlineOnly);
            if (drawn < list.size())
                return BandsEnd{i, drawn};
        }
        return BandsEnd{int(passes.size()), 0};
    };
    BandsEnd lowerEnd;
    std::exception_ptr lowerFailed;
    std::thread lower;
    try {
        lower = std::thread([&] {
            try {
                lowerEnd = drawBand(middle, picture.height() - 1);
            } catch (...) {
                lowerFailed = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
        return {}; // no thread to be had: the picture is drawn whole
    }
    BandsEnd upperEnd;
    try {
        upperEnd = drawBand(0, middle - 1);
    } catch (...) {
        lower.join();
        throw;
    }
    lower.join();
    if (lowerFailed)
        std::rethrow_exception(lowerFailed);
    return std::min(upperEnd, lowerEnd);
}

// Draws the passes on the picture as clsShapes::Draw does one after the
// other (plain: each with a PlainDrawing), from kBandsFrom shapes on in its
// two bands at once as far as they can be drawn so, the rest on the whole
// picture.
void drawPasses(clsShapes &shapes, QImage &picture, const QVector<ShapePass> &passes, bool plain)
{
    std::vector<std::pair<qint16, qint32>> filters;
    for (const ShapePass &pass : passes)
        filters.emplace_back(pass.type, pass.kind);
    const std::vector<std::vector<IShape *>> selected = shapes.Select(filters);
    const BandsEnd end = drawInBands(picture, passes, selected, plain);
    if (end.pass >= passes.size())
        return;
    QPainter p(&picture);
    for (int i = end.pass; i < passes.size(); ++i) {
        std::optional<PlainDrawing> plainPass;
        if (plain)
            plainPass.emplace(&p);
        clsShapes::DrawFrom(&p, selected[std::size_t(i)], i == end.pass ? end.shape : 0,
                            passes[i].outlineOnly);
    }
}

void drawLayers(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                const QVector<ShapePass> &passes, BackBufferSlot &slot)
{
    clsBackBuffer *buffer = newSnapshot(slot, dc, width, height);
    if (!buffer)
        return;
    drawPasses(shapes, *buffer->hDC(), passes, true);
    buffer->Draw(dc, 0, 0, opacity, -1);
}

} // namespace

DrawMode drawModeOf(int rasterMode)
{
    return rasterMode == 10 ? DrawMode::NotXor : DrawMode::Copy;
}

QColor colourOf(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void textOutOnDC(QPainter *dc, const QString &text, int x, int y, qint32 textColour,
                 qint32 backColour, bool opaque, int alignFlags)
{
    if (!dc)
        return;
    TextMeasures &m = measuresOf(dc->font());
    auto it = m.advances.constFind(text);
    if (it == m.advances.constEnd())
        it = m.advances.insert(text, QFontMetricsF(m.font).horizontalAdvance(text));
    const double advance = it.value();
    double left = x;
    if ((alignFlags & 6) == 6)
        left -= whole(advance / 2);
    else if (alignFlags & 2)
        left -= whole(advance);
    if (opaque)
        dc->fillRect(QRectF(left, y - m.ascent, advance, m.ascent + m.descent),
                     colourOf(backColour));
    dc->setPen(colourOf(textColour));
    dc->drawText(QPointF(left, y), text);
}

void WriteOnDC(QImage *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName, TextAlign align)
{
    onImage(dc, [&](QPainter *p) {
        WriteOnDC(p, text, x, y, fontHeight, textColour, backColour, fontName, align);
    });
}

void WriteOnDC(QPainter *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName, TextAlign align)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setFont(textFont(fontName, fontHeight).font);
    textOutOnDC(dc, text, whole(x), whole(y), textColour, backColour, backColour != 0, int(align));
}

void CrossOnDC(QImage *dc, double x, double y, double armLength, int penWidth, double r)
{
    onImage(dc, [&](QPainter *p) { CrossOnDC(p, x, y, armLength, penWidth, r); });
}

void CrossOnDC(QPainter *dc, double x, double y, double armLength, int penWidth, double r)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setPen(solidPen(kBlack, penWidth));
    dc->setBrush(colourOf(kRed));
    const int X = whole(x);
    const int Y = whole(y);
    const QPoint topLeft(whole(X - 0.8 * r), whole(Y - 0.8 * r));
    const QPoint bottomRight(whole(X + 0.8 * r), whole(Y + 0.8 * r));
    dc->drawEllipse(QRect(topLeft, bottomRight - QPoint(1, 1)));
    const double a = armLength;
    dc->drawLine(QPoint(whole(X - r), Y), QPoint(whole(X - r - a), Y));
    dc->drawLine(QPoint(whole(X + r), Y), QPoint(whole(X + r + a), Y));
    dc->drawLine(QPoint(X, whole(Y - r)), QPoint(X, whole(Y - r - a)));
    dc->drawLine(QPoint(X, whole(Y + r)), QPoint(X, whole(Y + r + a)));
}

void drawCircleCross(QImage *dc, double left, double top, double right, double bottom)
{
    onImage(dc, [&](QPainter *p) { drawCircleCross(p, left, top, right, bottom); });
}

void drawCircleCross(QPainter *dc, double left, double top, double right, double bottom)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    const int L = whole(left), T = whole(top), R = whole(right), B = whole(bottom);
    dc->setPen(solidPen(kBlack, 4));
    dc->setBrush(colourOf(kRed));
    // The box's right and bottom edge lie outside it.
    dc->drawEllipse(QRect(QPoint(L, T), QPoint(R - 1, B - 1)));
    const int yc = whole((T + B) / 2.0);
    const int xc = whole((L + R) / 2.0);
    dc->drawLine(QPoint(L - 5, yc), QPoint(R + 4, yc));
    dc->drawLine(QPoint(xc, B + 4), QPoint(xc, T - 5));
}

void drawCircleCrossOnImage(ImageView *control, double left, double top, double right,
                            double bottom, bool repaint)
{
    onControl(control, repaint, [&](QPainter *p) { drawCircleCross(p, left, top, right, bottom); });
}

void drawLine(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour, int penWidth)
{
    onImage(dc, [&](QPainter *p) { drawLine(p, x1, y1, x2, y2, colour, penWidth); });
}

void drawLine(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour, int penWidth)
{
    if (!dc)
        return;
    if (x2 == 0) {
        const QPoint current = currentPositions()[dc->device()];
        drawLineBetween(dc, current.x(), current.y(), x1, y1, colour, penWidth);
        return;
    }
    drawLineBetween(dc, x1, y1, x2, y2, colour, penWidth);
}

void drawLineBetween(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour,
                     int penWidth)
{
    onImage(dc, [&](QPainter *p) { drawLineBetween(p, x1, y1, x2, y2, colour, penWidth); });
}

void drawLineBetween(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour,
                     int penWidth)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setPen(solidPen(colour, penWidth));
    const QPoint from(whole(x1), whole(y1));
    const QPoint to(whole(x2), whole(y2));
    dc->drawLine(from, to);
    currentPositions()[dc->device()] = to;
}

void drawPolygonOnImage(ImageView *control, const QVector<QPoint> &points, int count, bool repaint)
{
    const int n = qBound(0, count, int(points.size()));
    onControl(control, repaint, [&](QPainter *p) {
        PlainDrawing plain(p, DrawMode::NotXor);
        p->setPen(solidPen(kBlack, 2));
        p->setBrush(colourOf(kBlue));
        p->drawPolygon(points.constData(), n);
    });
}

void drawRectangle(QImage *dc, const QVector<QPoint> &corners, qint32 penColour, qint32 fillColour,
                   int penWidth, DrawMode mode)
{
    onImage(dc,
            [&](QPainter *p) { drawRectangle(p, corners, penColour, fillColour, penWidth, mode); });
}

void drawRectangle(QPainter *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode)
{
    if (!dc || corners.size() < 2)
        return;
    PlainDrawing plain(dc, mode);
    dc->setPen(solidPen(penColour, penWidth));
    dc->setBrush(colourOf(fillColour));
    const QRect box = QRect(corners.at(0), corners.at(1)).normalized();
    dc->drawRect(outlineOf(box.left(), box.top(), box.right(), box.bottom()));
}

void drawFrame(QImage *dc, int left, int top, int right, int bottom, qint32 colour, int penWidth)
{
    onImage(dc, [&](QPainter *p) { drawFrame(p, left, top, right, bottom, colour, penWidth); });
}

void drawFrame(QPainter *dc, int left, int top, int right, int bottom, qint32 colour, int penWidth)
{
    if (!dc)
        return;
    PlainDrawing plain(dc);
    dc->setPen(solidPen(colour, penWidth));
    dc->drawRect(outlineOf(left, top, right, bottom));
}

void drawShapesBuffered(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                        const QVector<qint16> &shapeTypes, const QVector<qint32> &shapeKinds,
                        const QVector<bool> &outlineOnly, BackBufferSlot &slot)
{
    QVector<ShapePass> passes;
    for (int i = 0; i < shapeTypes.size(); ++i)
        passes.append({shapeTypes.at(i), shapeKinds.value(i), outlineOnly.value(i)});
    drawLayers(shapes, dc, width, height, opacity, passes, slot);
}

void drawShapesBuffered2(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                         qint16 shapeType, qint32 shapeKind, bool outlineOnly, BackBufferSlot &slot)
{
    drawLayers(shapes, dc, width, height, opacity, {{shapeType, shapeKind, outlineOnly}}, slot);
}

void drawShapesOnce(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                    BackBufferSlot &slot)
{
    drawLayers(shapes, dc, width, height, opacity, {{0, 0, false}}, slot);
}

void drawShapesOn(clsShapes &shapes, QImage *picture, qint16 shapeType, qint32 shapeKind,
                  bool outlineOnly)
{
    if (picture && !picture->isNull())
        drawPasses(shapes, *picture, {{shapeType, shapeKind, outlineOnly}}, false);
}

void snapshotDC(QImage *dc, qint32 width, qint32 height, quint8 opacity, BackBufferSlot &slot)
{
    if (clsBackBuffer *buffer = newSnapshot(slot, dc, width, height))
        buffer->Draw(dc, 0, 0, opacity, -1);
}

void redrawBackBuffer(QImage *dc, quint8 opacity, const BackBufferSlot &slot)
{
    if (slot)
        slot->Draw(dc, 0, 0, opacity, -1);
}

void freeBackBuffer(BackBufferSlot &slot)
{
    slot.reset();
}

void freeBackBuffer2(BackBufferSlot &slot)
{
    freeBackBuffer(slot);
}

void drawPolygonBuffered(QImage *dc, const QVector<QPoint> &points, int count, quint8 penWidth,
                         qint32 brushColour, qint32 penColour, qint32 width, qint32 height,
                         quint8 opacity)
{
    BackBufferSlot own;
    clsBackBuffer *buffer = newSnapshot(own, dc, width, height);
    if (!buffer)
        return;
    onImage(buffer->hDC(), [&](QPainter *p) {
        PlainDrawing plain(p);
        p->setPen(solidPen(penColour, penWidth));
        p->setBrush(colourOf(brushColour == 0 ? kWhite : brushColour));
        p->drawPolygon(points.constData(), qBound(0, count, int(points.size())));
    });
    buffer->Draw(dc, 0, 0, opacity, -1);
}

qint32 randomColor(quint8 low, quint8 high)
{
    if (high < low)
        throw SedimoError(6, QStringLiteral("Überlauf"), QStringLiteral("mHelpPic.randomColor"));
    static std::mt19937 generator(QRandomGenerator::global()->generate());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float span = float(high - low + 1);
    const auto channel = [&] { return qMin(int(high), low + int(span * unit(generator))); };
    const int red = channel();
    const int green = channel();
    const int blue = channel();
    return red | (green << 8) | (blue << 16);
}

} // namespace mHelpPic
