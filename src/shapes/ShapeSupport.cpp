#include "ShapeSupport.h"

#include "ShapeError.h"
#include "clsShape.h"

#include <QColor>
#include <QPainter>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QRect>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace ShapeSupport {

namespace {

// The rows the thread draws (see BandRows): all of them while top > bottom.
struct DrawnRows
{
    qint32 top = 0;
    qint32 bottom = -1;
    bool all() const { return top > bottom; }
    bool hold(qint32 y) const { return all() || (y >= top && y <= bottom); }
};

Q_NEVER_INLINE DrawnRows &drawnRows()
{
    thread_local DrawnRows rows;
    return rows;
}

[[noreturn]] void overflow()
{
    throw ShapeError(ShapeError::Overflow, "Overflow");
}

[[noreturn]] void outOfRange()
{
    throw ShapeError(ShapeError::SubscriptOutOfRange, "Subscript out of range");
}

bool canDraw(const QPainter *dc)
{
    return dc != nullptr && dc->isActive();
}

// The box of a rectangle or ellipse covers left to right - 1 and top to
// bottom - 1 whichever way round the corners are given; a QRect of one less
// in each direction, stroked with a one-unit pen, covers exactly that.
QRect deviceBox(qint32 left, qint32 top, qint32 right, qint32 bottom, bool *empty)
{
    const qint64 l = std::min<qint64>(left, right);
    const qint64 r = std::max<qint64>(left, right);
    const qint64 t = std::min<qint64>(top, bottom);
    const qint64 b = std::max<qint64>(top, bottom);
    *empty = (r - l) < 1 || (b - t) < 1;
    return QRect(int(l), int(t), int(r - l - 1), int(b - t - 1));
}

// Whether a round-joined outline of width 2 along these vertices covers the
// same pixels when it is mitred instead. The two outlines differ only at the
// outer side of each join, between the arc of radius 1 around the vertex and
// the mitre tip; around a whole-numbered vertex no pixel centre lies between
// 0.71 and 1.58 from it, so while every tip stays within 1.55 (a turn of at
// most about 99.6 degrees) no pixel changes. The arc is by far the dearest part
// of stroking a thin outline. Parallel neighbours (a straight or reversing
// vertex) keep the round join, as the mitre there is cut at its limit.
bool mitreCoversTheSamePixels(const QPainter &dc, const QPolygon &vertices, bool closed)
{
    const QPen &pen = dc.pen();
    if (pen.joinStyle() != Qt::RoundJoin || pen.style() != Qt::SolidLine ||
        pen.widthF() != 2.0 || pen.isCosmetic() ||
        dc.testRenderHint(QPainter::Antialiasing) ||
        dc.deviceTransform().type() != QTransform::TxNone)
        return false;
    // Beyond this the stroker's precision no longer keeps the margin.
    constexpr qint64 limit = qint64(1) << 20;
    QVarLengthArray<QPoint, 64> path;
    for (const QPoint &p : vertices) {
        if (qAbs(qint64(p.x())) > limit || qAbs(qint64(p.y())) > limit)
            return false;
        if (path.isEmpty() || path.last() != p)
            path.append(p); // the stroker skips segments of no length
    }
    // A line ending where it began is joined there like a polygon.
    if (path.size() > 1 && path.first() == path.last()) {
        path.removeLast();
        closed = true;
    }
    const qsizetype n = path.size();
    if (n < 2)
        return false;
    for (qsizetype i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const QPoint in = path[i] - path[(i + n - 1) % n];
        const QPoint out = path[(i + 1) % n] - path[i];
        const qint64 cross = qint64(in.x()) * out.y() - qint64(in.y()) * out.x();
        const qint64 dot = qint64(in.x()) * out.x() + qint64(in.y()) * out.y();
        if (cross == 0)
            return false;
        // The tip lies 1 / cos(turn / 2) from the vertex.
        constexpr double maxTip = 1.55;
        constexpr double minCosTurn = 2.0 / (maxTip * maxTip) - 1.0;
        static_assert(minCosTurn < 0, "a turn of up to 90 degrees always passes");
        if (dot >= 0)
            continue;
        const double lengths = std::hypot(double(in.x()), double(in.y())) *
                               std::hypot(double(out.x()), double(out.y()));
        if (double(dot) < minCosTurn * lengths)
            return false;
    }
    return true;
}

// Whether nothing of the figure of these vertices can reach the picture,
// whatever the pen's joins and caps: a layer of a large excavation mostly
// lies outside a zoomed-in view, and the painter would stroke it all before
// clipping it away.
bool liesOutsideThePicture(const QPainter &dc, const QPolygon &vertices)
{
    const QPaintDevice *device = dc.device();
    if (!device || vertices.isEmpty() || dc.deviceTransform().type() != QTransform::TxNone)
        return false;
    const QPen &pen = dc.pen();
    // A mitre reaches at most its limit times the width, a square cap less.
    const qint64 reach =
        qint64(std::ceil(pen.widthF() * std::max(2.0, pen.miterLimit()))) + 2;
    qint64 left = std::numeric_limits<qint64>::max();
    qint64 top = left;
    qint64 right = std::numeric_limits<qint64>::min();
    qint64 bottom = right;
    for (const QPoint &p : vertices) {
        left = std::min<qint64>(left, p.x());
        right = std::max<qint64>(right, p.x());
        top = std::min<qint64>(top, p.y());
        bottom = std::max<qint64>(bottom, p.y());
    }
    const DrawnRows &rows = drawnRows();
    if (!rows.all() && (bottom + reach < rows.top || top - reach > rows.bottom))
        return true;
    return right + reach < 0 || bottom + reach < 0 || left - reach > device->width() ||
           top - reach > device->height();
}

// Runs draw unless its figure lies outside the picture, with a mitred pen
// where that changes no pixel.
template <typename Draw>
void drawFigure(QPainter *dc, const QPolygon &vertices, bool closed, Draw draw)
{
    if (liesOutsideThePicture(*dc, vertices))
        return;
    if (!mitreCoversTheSamePixels(*dc, vertices, closed)) {
        draw();
        return;
    }
    const QPen round = dc->pen();
    QPen mitred = round;
    mitred.setJoinStyle(Qt::MiterJoin);
    dc->setPen(mitred);
    draw();
    dc->setPen(round);
}


// The pixels of a width-2 round-joined outline of a closed figure with
// whole-numbered vertices, where the painter's own outline gives the same:
// a pixel belongs to it when its centre lies less than 1 from the figure's
// sides. The painter strokes along the sides' offsets at 1 on a grid of
// 1/64 pixel, so a centre within 1/32 of that distance is left to it (and
// the joins' arcs never come near a pixel centre, see above). False, with
// nothing to set, where the painter must draw the outline: a centre that
// close, or a side too long to test cheaply.
bool strokePixels(const QPolygon &vertices, int width, int height, std::vector<QPoint> &pixels)
{
    pixels.clear();
    const qsizetype n = vertices.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QPoint a = vertices[k];
        const QPoint b = vertices[(k + 1) % n];
        const int left = std::max(0, std::min(a.x(), b.x()) - 2);
        const int right = std::min(width - 1, std::max(a.x(), b.x()) + 1);
        const int top = std::max(0, std::min(a.y(), b.y()) - 2);
        const int bottom = std::min(height - 1, std::max(a.y(), b.y()) + 1);
        if (left > right || top > bottom)
            continue;
        if (qint64(right - left + 1) * (bottom - top + 1) > 4096 ||
            std::abs(qint64(b.x()) - a.x()) > 4096 || std::abs(qint64(b.y()) - a.y()) > 4096)
            return false;
        // Only centres within 1.5 of the side's box can lie within 1 of the
        // side or near that: one pixel around the box is tested, no more.
        const int testLeft = std::max(left, std::min(a.x(), b.x()) - 1);
        const int testRight = std::min(right, std::max(a.x(), b.x()));
        const int testTop = std::max(top, std::min(a.y(), b.y()) - 1);
        const int testBottom = std::min(bottom, std::max(a.y(), b.y()));
        // Doubled coordinates make the centres whole numbers; the distance
        // is compared squared, times the side's squared length. Sides of at
        // most 4096 pixels each way keep every product within 64 bits.
        const qint64 ax = 2 * qint64(a.x()), ay = 2 * qint64(a.y());
        const qint64 dx = 2 * qint64(b.x()) - ax, dy = 2 * qint64(b.y()) - ay;
        const qint64 length2 = dx * dx + dy * dy;
        const qint64 sideLimit = 4 * length2; // a distance of 1 from the side
        const qint64 wx0 = 2 * qint64(testLeft) + 1 - ax;
        for (int y = testTop; y <= testBottom; ++y) {
            const qint64 wy = 2 * qint64(y) + 1 - ay;
            qint64 wx = wx0;
            qint64 t = wx * dx + wy * dy;
            qint64 cross = wx * dy - wy * dx;
            for (int x = testLeft; x <= testRight; ++x, wx += 2, t += 2 * dx, cross += 2 * dy) {
                qint64 distance2;
                qint64 limit;
                if (length2 == 0 || t <= 0) {
                    distance2 = wx * wx + wy * wy; // nearest to the side's start
                    limit = 4;
                } else if (t >= length2) {
                    const qint64 ex = wx - dx, ey = wy - dy; // nearest to its end
                    distance2 = ex * ex + ey * ey;
                    limit = 4;
                } else {
                    distance2 = cross * cross;
                    limit = sideLimit;
                }
                // |d - 1| <= 1/32 is about |d^2 - 1| <= 1/16.
                const qint64 off = distance2 - limit;
                if ((off < 0 ? -off : off) * 16 <= limit)
                    return false;
                if (distance2 < limit)
                    pixels.emplace_back(x, y);
            }
        }
    }
    return true;
}

// A row of pixels of a figure's area.
struct FillSpan
{
    int y;
    int left;  // first pixel
    int right; // one past the last
};

// A side of a figure as the scan converter steps along it.
struct FillSide
{
    qint64 x;
    qint64 delta;
    int top;
    int bottom;
    int winding;
};

// The lists each figure's drawing fills, kept per thread so that their room
// is reused. Found through a call the compiler keeps: in a shared library
// every use of a thread_local by name may look it up again, at every pixel.
struct ThreadLists
{
    std::vector<FillSide> sides;
    std::vector<std::pair<qint64, int>> crossings;
    std::vector<FillSpan> spans;
    std::vector<QPoint> pixels;
    QPolygon vertices;
};

Q_NEVER_INLINE ThreadLists &threadLists()
{
    thread_local ThreadLists lists;
    return lists;
}

// The area of a closed figure with whole-numbered vertices inside the
// picture, pixel row by pixel row, as the painter's scan converter finds it
// without antialiasing: each side crosses a row's centre at x in 16.16
// fixed point, half a pixel added, its slope truncated to 16.16 and added
// row by row from half the slope at the first row; a pixel column is the
// whole part of that; the crossings sorted by x, the rule of the fill
// (alternate: odd crossings) decides which runs between them are filled.
// Sides are taken for rows from their upper end to the row above their
// lower end.
void fillSpans(const QPolygon &vertices, std::vector<FillSpan> &spans)
{
    using Side = FillSide;
    std::vector<FillSide> &sides = threadLists().sides;
    std::vector<std::pair<qint64, int>> &crossings = threadLists().crossings;
    sides.clear();
    spans.clear();
    const qsizetype n = vertices.size();
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (qsizetype k = 0; k < n; ++k) {
        QPoint a = vertices[k];
        QPoint b = vertices[(k + 1) % n];
        int winding = 1;
        if (a.y() > b.y()) {
            std::swap(a, b);
            winding = -1;
        }
        const int sideTop = a.y();
        const int sideBottom = b.y() - 1;
        if (sideTop > sideBottom)
            continue; // level: crosses no row centre
        const qint64 start = qint64(a.x()) * 65536 + 32768;
        qint64 x = start;
        qint64 delta = 0;
        if (b.x() != a.x()) {
            const double slope = double(b.x() - a.x()) / double(b.y() - a.y());
            delta = qint64(slope * 65536.);
            x = start + ((delta * 32768) >> 16);
        }
        sides.push_back({x, delta, sideTop, sideBottom, winding});
        top = std::min(top, sideTop);
        bottom = std::max(bottom, sideBottom);
    }
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (const Side &side : sides)
            if (side.top <= y && y <= side.bottom)
                crossings.emplace_back(side.x + qint64(y - side.top) * side.delta, side.winding);
        // Few crossings a row, mostly in order already: sorted by insertion.
        for (size_t i = 1; i < crossings.size(); ++i) {
            const std::pair<qint64, int> c = crossings[i];
            size_t j = i;
            for (; j > 0 && c.first < crossings[j - 1].first; --j)
                crossings[j] = crossings[j - 1];
            crossings[j] = c;
        }
        int x = 0;
        int winding = 0;
        for (const auto &[crossing, w] : crossings) {
            const int current = int(crossing >> 16);
            if ((winding & 1) && current > x)
                spans.push_back({y, x, current});
            x = current;
            winding += w;
        }
    }
}

// The pattern of a hatch brush as the painter lays it, an 8 x 8
// tile from the picture's origin (1 where the brush colour goes); taken
// from the painter once per style.
const std::array<quint8, 64> &patternTile(Qt::BrushStyle style)
{
    thread_local std::array<std::array<quint8, 64>, Qt::DiagCrossPattern + 1> tiles;
    thread_local std::array<bool, Qt::DiagCrossPattern + 1> made{};
    std::array<quint8, 64> &tile = tiles[size_t(style)];
    if (!made[size_t(style)]) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.fillRect(image.rect(), QBrush(Qt::black, style));
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile[size_t(y * 8 + x)] = (image.pixel(x, y) & 0xffffffu) == 0 ? 1 : 0;
        made[size_t(style)] = true;
    }
    return tile;
}

// Whether the painter fills the figure with the scan converter above: not a
// rectangle (which it fills another way), every vertex inside the picture.
bool fillsAsScanned(const QPolygon &vertices, int width, int height)
{
    const qsizetype n = vertices.size();
    if (n < 3 || n > 0xffff)
        return false;
    bool axisParallel = true;
    for (qsizetype k = 0; k < n; ++k) {
        const QPoint p = vertices[k];
        if (p.x() < 0 || p.x() > width - 1 || p.y() < 0 || p.y() > height)
            return false;
        const QPoint q = vertices[(k + 1) % n];
        axisParallel = axisParallel && (p.x() == q.x() || p.y() == q.y());
    }
    return !(axisParallel && (n == 4 || n == 5));
}

// Fills the figure's area with the brush on the pixels directly; false,
// with nothing drawn, for a brush or figure the painter must fill itself.
bool fillDirectly(QPainter &dc, QImage &image, const QPolygon &vertices)
{
    const QBrush &brush = dc.brush();
    const Qt::BrushStyle style = brush.style();
    if (style == Qt::NoBrush)
        return true;
    const bool solid = style == Qt::SolidPattern;
    const bool patterned = style >= Qt::HorPattern && style <= Qt::DiagCrossPattern;
    if ((!solid && !patterned) || brush.color().alpha() != 255 ||
        brush.transform().type() != QTransform::TxNone ||
        (patterned && (dc.backgroundMode() != Qt::TransparentMode ||
                       dc.brushOrigin() != QPoint(0, 0))) ||
        !fillsAsScanned(vertices, image.width(), image.height()))
        return false;
    std::vector<FillSpan> &spans = threadLists().spans;
    fillSpans(vertices, spans);
    const QRgb colour = brush.color().rgb();
    const uchar bgr[3] = {uchar(qBlue(colour)), uchar(qGreen(colour)), uchar(qRed(colour))};
    const bool wide = image.format() == QImage::Format_RGB32;
    uchar *bits = image.bits(); // not shared: no copy is made
    const qsizetype bpl = image.bytesPerLine();
    const std::array<quint8, 64> *tile = patterned ? &patternTile(style) : nullptr;
    const DrawnRows &rows = drawnRows();
    for (const FillSpan &span : spans) {
        if (!rows.hold(span.y))
            continue;
        uchar *line = bits + span.y * bpl;
        const quint8 *row = tile ? tile->data() + (span.y & 7) * 8 : nullptr;
        for (int x = span.left; x < span.right; ++x) {
            if (row && !row[x & 7])
                continue;
            if (wide)
                reinterpret_cast<QRgb *>(line)[x] = colour;
            else
                std::memcpy(line + 3 * x, bgr, 3);
        }
    }
    return true;
}

// The picture behind a painter that may be written directly: a 32-bit or
// 24-bit picture of its own, untransformed, unclipped, opaque.
QImage *plainTarget(QPainter &dc)
{
    QPaintDevice *device = dc.device();
    if (!device || device->devType() != QInternal::Image || !dc.paintEngine() ||
        dc.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_BGR888) ||
        !image->isDetached() || image->devicePixelRatio() != 1.0 ||
        (dc.hasClipping() && drawnRows().all()) ||
        dc.opacity() != 1.0 || dc.compositionMode() != QPainter::CompositionMode_SourceOver ||
        dc.deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    return image;
}

// A closed figure's outline of width 2 set on the pixels directly, the fill
// left to the painter: stroking a small figure costs the painter many times
// what its few pixels do. False when the painter must draw it all.
bool drawPolygonDirectly(QPainter &dc, const QPolygon &vertices)
{
    const QPen &pen = dc.pen();
    if (pen.style() != Qt::SolidLine || pen.widthF() != 2.0 || pen.isCosmetic() ||
        pen.joinStyle() != Qt::RoundJoin || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255 || dc.testRenderHint(QPainter::Antialiasing))
        return false;
    QImage *image = plainTarget(dc);
    if (!image || !mitreCoversTheSamePixels(dc, vertices, true))
        return false;
    std::vector<QPoint> &pixels = threadLists().pixels;
    if (!strokePixels(vertices, image->width(), image->height(), pixels))
        return false;
    const QPen stroke = pen;
    if (!fillDirectly(dc, *image, vertices)) {
        dc.setPen(Qt::NoPen);
        dc.drawPolygon(vertices, Qt::OddEvenFill);
        dc.setPen(stroke);
    }
    const QRgb colour = stroke.color().rgb();
    uchar *bits = image->bits(); // not shared: no copy is made
    const qsizetype bpl = image->bytesPerLine();
    const DrawnRows &rows = drawnRows();
    if (image->format() == QImage::Format_RGB32) {
        for (const QPoint &p : pixels)
            if (rows.hold(p.y()))
                reinterpret_cast<QRgb *>(bits + p.y() * bpl)[p.x()] = colour;
    } else {
        const uchar bgr[3] = {uchar(qBlue(colour)), uchar(qGreen(colour)), uchar(qRed(colour))};
        for (const QPoint &p : pixels)
            if (rows.hold(p.y()))
                std::memcpy(bits + p.y() * bpl + 3 * p.x(), bgr, 3);
    }
    return true;
}

} // namespace

qint32 add(qint32 a, qint32 b)
{
    qint32 r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

qint32 sub(qint32 a, qint32 b)
{
    qint32 r;
    if (__builtin_sub_overflow(a, b, &r))
        overflow();
    return r;
}

qint32 mul(qint32 a, qint32 b)
{
    qint32 r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

qint16 narrow16(qint32 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        overflow();
    return qint16(value);
}

const POINTAPI_L &element(const PointList &list, qint32 i)
{
    if (i < 0 || i >= list.size())
        outOfRange();
    return list.at(i);
}

POINTAPI_L &element(PointList &list, qint32 i)
{
    if (i < 0 || i >= list.size())
        outOfRange();
    return list[i];
}

namespace {

// The decimal digits of a magnitude, written backwards so that they end at
// end; returns where they begin.
char *digitsBefore(char *end, quint32 magnitude)
{
    // Two digits a step: half the divisions.
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233"
        "34353637383940414243444546474849505152535455565758596061626364656667"
        "6869707172737475767778798081828384858687888990919293949596979899";
    while (magnitude >= 100) {
        const quint32 pair = magnitude % 100;
        magnitude /= 100;
        *--end = pairs[2 * pair + 1];
        *--end = pairs[2 * pair];
    }
    if (magnitude >= 10) {
        *--end = pairs[2 * magnitude + 1];
        *--end = pairs[2 * magnitude];
    } else {
        *--end = char('0' + magnitude);
    }
    return end;
}

// Texts of numbers are ASCII: they go into the text without a conversion
// object and without a locale.
void appendAscii(QString &out, const char *begin, const char *end)
{
    const qsizetype at = out.size();
    out.resize(at + (end - begin));
    QChar *to = out.data() + at;
    while (begin != end)
        *to++ = QLatin1Char(*begin++);
}

// The coordinate text of a value, written backwards to end at end (at most
// 13 characters); returns where it begins.
char *coordTextBefore(char *end, qint32 value)
{
    // Whole thousandths: integer digits give the exact shortest form and no
    // locale can put a comma or a group separator into it.
    char *begin = end;
    const qint64 v = value;
    const quint32 magnitude = quint32(v < 0 ? -v : v); // 2^31 fits
    const quint32 fraction = magnitude % 1000;
    if (fraction != 0) {
        // Three digits without the zeros at their end.
        const char digits[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                                char('0' + fraction % 10)};
        const int kept = fraction % 100 == 0 ? 1 : fraction % 10 == 0 ? 2 : 3;
        begin -= kept;
        std::memcpy(begin, digits, size_t(kept));
        *--begin = '.';
    }
    begin = digitsBefore(begin, magnitude / 1000);
    if (v < 0)
        *--begin = '-';
    return begin;
}

} // namespace

void appendCoordText(QString &out, qint32 value)
{
    char buffer[16];
    char *const end = buffer + sizeof buffer;
    appendAscii(out, coordTextBefore(end, value), end);
}

void appendInteger(QString &out, qint32 value)
{
    char buffer[16];
    char *const end = buffer + sizeof buffer;
    const qint64 v = value;
    char *begin = digitsBefore(end, quint32(v < 0 ? -v : v));
    if (v < 0)
        *--begin = '-';
    appendAscii(out, begin, end);
}

QString coordText(qint32 value)
{
    QString text;
    appendCoordText(text, value);
    return text;
}

void appendVertexText(QString &out, const PointList &list)
{
    if (list.isEmpty())
        outOfRange();
    // The pairs are written as bytes first and join the text in one piece.
    QVarLengthArray<char, 1024> bytes;
    for (const POINTAPI_L &p : list) {
        char pair[32];
        char *const end = pair + sizeof pair;
        char *begin = coordTextBefore(end, p.y);
        *--begin = ',';
        begin = coordTextBefore(begin, p.x);
        *--begin = ' ';
        bytes.append(begin, end - begin);
    }
    // Without the blank before the first pair.
    out.append(QLatin1String(bytes.constData() + 1, bytes.size() - 1));
}

QString vertexText(const PointList &list)
{
    QString text;
    appendVertexText(text, list);
    return text;
}

QString integerVertexText(const PointList &list)
{
    if (list.isEmpty())
        outOfRange();
    QString text;
    text.reserve(list.size() * 16 + 2);
    for (const POINTAPI_L &p : list) {
        appendInteger(text, p.x);
        text += QLatin1Char(',');
        appendInteger(text, p.y);
        text += QLatin1Char(' ');
    }
    return text + QLatin1String("\r\n");
}

void appendXmlEscaped(QString &out, const QString &text)
{
    const QChar *from = text.constData();
    const QChar *const end = from + text.size();
    for (const QChar *c = from; c != end; ++c) {
        QLatin1String entity;
        switch (c->unicode()) {
        case '&':
            entity = QLatin1String("&amp;");
            break;
        case '<':
            entity = QLatin1String("&lt;");
            break;
        case '>':
            entity = QLatin1String("&gt;");
            break;
        case '"':
            entity = QLatin1String("&quot;");
            break;
        case '\'':
            entity = QLatin1String("&apos;");
            break;
        default:
            continue;
        }
        out.append(from, c - from);
        out += entity;
        from = c + 1;
    }
    out.append(from, end - from);
}

QString xmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendXmlEscaped(out, text);
    return out;
}

void appendTitleAndEnd(QString &out, const QString &name, QLatin1String element)
{
    out += QLatin1String("<title>");
    appendXmlEscaped(out, name);
    out += QLatin1String("</title>\r\n</") + element + QLatin1String(">\r\n\r\n");
}

QString outlineElement(QLatin1String element, const QString &attributes, const clsShape &base)
{
    const PointList list = base.ShapePointList();
    const QString name = base.ShapeName();
    // One string for the element: a map document holds many thousand.
    QString text;
    text.reserve(60 + attributes.size() + list.size() * 20 + name.size());
    text += QLatin1Char('<') + element + attributes + QLatin1String("points =\"");
    appendVertexText(text, list);
    text += QLatin1String("\">\r\n");
    appendTitleAndEnd(text, name, element);
    return text;
}

QColor color(qint32 bgr)
{
    const quint32 v = quint32(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

bool regionContains(const QPolygon &vertices, qint32 x, qint32 y)
{
    if (vertices.size() < 3)
        return false; // no region can be made of fewer than three vertices
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(vertices));
    path.closeSubpath();
    return path.contains(QPointF(double(x) + 0.5, double(y) + 0.5));
}

bool boxHolds(const PointList &vertices, qint32 x, qint32 y)
{
    if (vertices.isEmpty())
        return false;
    const double cx = double(x) + 0.5, cy = double(y) + 0.5;
    qint32 minX = vertices.first().x, maxX = minX, minY = vertices.first().y, maxY = minY;
    for (const POINTAPI_L &p : vertices) {
        minX = qMin(minX, p.x);
        maxX = qMax(maxX, p.x);
        minY = qMin(minY, p.y);
        maxY = qMax(maxY, p.y);
    }
    return cx >= minX && cx <= maxX && cy >= minY && cy <= maxY;
}

bool drawPolygon(QPainter *dc, const QPolygon &vertices)
{
    if (!canDraw(dc))
        return false;
    if (liesOutsideThePicture(*dc, vertices) || drawPolygonDirectly(*dc, vertices))
        return true;
    drawFigure(dc, vertices, true, [&] { dc->drawPolygon(vertices, Qt::OddEvenFill); });
    return true;
}

bool drawLines(QPainter *dc, const QPolygon &vertices)
{
    if (!canDraw(dc))
        return false;
    if (vertices.size() >= 2)
        drawFigure(dc, vertices, false, [&] { dc->drawPolyline(vertices); });
    return true;
}

bool drawRectangle(QPainter *dc, qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    if (!canDraw(dc))
        return false;
    bool empty = false;
    const QRect box = deviceBox(left, top, right, bottom, &empty);
    if (!empty) {
        // The painter strokes along left to left + width, as this polygon does.
        const QPolygon corners(box, true);
        drawFigure(dc, corners, true, [&] { dc->drawRect(box); });
    }
    return true;
}

bool drawEllipse(QPainter *dc, qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    if (!canDraw(dc))
        return false;
    bool empty = false;
    const QRect box = deviceBox(left, top, right, bottom, &empty);
    if (!empty)
        dc->drawEllipse(box);
    return true;
}

void createOutline(clsShape &base, const PointList &mPoints, qint32 ID, qint16 ObjektNR,
                   qint32 BackColor, qint32 LineColor, qint32 FndStID, qint32 BezID,
                   const QString &ShapeName, qint16 ShapeType, qint32 attFColor, qint32 attBColor,
                   qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                   qint32 centroidX, qint32 centroidY, qint32 ParentID)
{
    // The copy shares the caller's elements until either side changes them.
    createOutline(base, PointList(mPoints), ID, ObjektNR, BackColor, LineColor, FndStID, BezID,
                  ShapeName, ShapeType, attFColor, attBColor, attLineType, attSolid, attHatch,
                  attWidth, centroidX, centroidY, ParentID);
}

void createOutline(clsShape &base, PointList &&mPoints, qint32 ID, qint16 ObjektNR,
                   qint32 BackColor, qint32 LineColor, qint32 FndStID, qint32 BezID,
                   const QString &ShapeName, qint16 ShapeType, qint32 attFColor, qint32 attBColor,
                   qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                   qint32 centroidX, qint32 centroidY, qint32 ParentID)
{
    const POINTAPI_L first = element(mPoints, 0); // an empty list fails before anything is set
    base.setShapePosX(first.x);
    base.setShapePosY(first.y);
    if (centroidX > 0)
        base.setShapePosX(centroidX);
    if (centroidY > 0)
        base.setShapePosY(centroidY);
    base.setShapeID(ID);
    base.setShapeKind(ObjektNR);
    base.setShapeCol(LineColor);
    base.setBackCol(BackColor);
    base.setBezID(BezID);
    base.setFndStID(FndStID);
    base.setShapeName(ShapeName);
    base.setShapeType(ShapeType);
    base.setattHatch(attHatch);
    base.setattLineType(attLineType);
    base.setattSolid(attSolid);
    base.setattWidth(attWidth);
    base.setParentID(ParentID);
    if (attHatch == -1)
        base.setattHatch(ObjektNR);
    if (attFColor > -1)
        base.setShapeCol(attFColor);
    if (attBColor > -1)
        base.setBackCol(attBColor);
    base.AddPoints(std::move(mPoints));
}

const QPolygon &drawnVertices(const clsShape &base)
{
    const qint32 n = base.NumPoints();
    if (n <= 0)
        outOfRange();
    // The list of the thread's last drawing, its room kept: no drawing call
    // holds on to its vertices.
    QPolygon &vertices = threadLists().vertices;
    vertices.resize(n);
    QPoint *out = vertices.data();
    for (qint32 i = 0; i < n; ++i) {
        qint32 x = 0;
        qint32 y = 0;
        base.GetPoint(i, x, y);
        out[i] = QPoint(x, y); // (0, 0) where GetPoint delivers nothing
    }
    return vertices;
}

BandRows::BandRows(qint32 top, qint32 bottom)
    : m_top(std::exchange(drawnRows().top, top)),
      m_bottom(std::exchange(drawnRows().bottom, bottom))
{
}

BandRows::~BandRows()
{
    drawnRows().top = m_top;
    drawnRows().bottom = m_bottom;
}

bool bandRows(qint32 &top, qint32 &bottom)
{
    const DrawnRows &rows = drawnRows();
    top = rows.top;
    bottom = rows.bottom;
    return !rows.all();
}

bool drawAnchoredEllipse(QPainter *dc, const clsShape &base)
{
    qint32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    base.GetPoint(0, x0, y0);
    base.GetPoint(1, x1, y1);
    const qint32 ax = base.ShapePosX();
    const qint32 ay = base.ShapePosY();
    return drawEllipse(dc, add(ax, x0), add(ay, y0), add(ax, x1), add(ay, y1));
}

} // namespace ShapeSupport
