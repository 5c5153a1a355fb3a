#include "clsShape.h"

#include "ShapeSupport.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <optional>
#include <utility>

void clsShapeEvents::DrawNow(QPainter *, bool &) {}
void clsShapeEvents::HitTestNow(qint32, qint32, bool &) {}
void clsShapeEvents::getSVGNow(QString &) {}

namespace {

// Pen styles as the device context numbers them.
enum PenStyleNumber { PsSolid, PsDash, PsDot, PsDashDot, PsDashDotDot, PsNull, PsInsideFrame };
// Brush styles as the device context numbers them.
enum BrushStyleNumber { BsSolid = 0, BsHollow = 1, BsHatched = 2 };

// A pen that the device context cannot make leaves the selected one in place.
std::optional<QPen> createPen(qint32 style, qint32 width, qint32 colour)
{
    Qt::PenStyle qtStyle;
    switch (style) {
    case PsSolid:
    case PsInsideFrame:
        qtStyle = Qt::SolidLine;
        break;
    case PsDash:
        qtStyle = Qt::DashLine;
        break;
    case PsDot:
        qtStyle = Qt::DotLine;
        break;
    case PsDashDot:
        qtStyle = Qt::DashDotLine;
        break;
    case PsDashDotDot:
        qtStyle = Qt::DashDotDotLine;
        break;
    case PsNull:
        qtStyle = Qt::NoPen;
        break;
    default:
        return std::nullopt;
    }
    // A pen wider than one unit is never dashed or dotted on a device
    // context: it comes out solid.
    if (width > 1 && qtStyle != Qt::NoPen)
        qtStyle = Qt::SolidLine;
    QPen pen(ShapeSupport::color(colour));
    pen.setStyle(qtStyle);
    pen.setWidth(width > 1 ? width : 0); // 0 and 1 both give the one-unit line
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The hatch styles 0 to 5: horizontal, vertical, falling and rising
// diagonals, cross and diagonal cross. Another hatch makes no brush.
std::optional<QBrush> createBrush(qint32 style, qint32 colour, qint32 hatch)
{
    switch (style) {
    case BsSolid:
        return QBrush(ShapeSupport::color(colour), Qt::SolidPattern);
    case BsHollow:
        return QBrush(Qt::NoBrush);
    case BsHatched: {
        static const Qt::BrushStyle patterns[] = {Qt::HorPattern,   Qt::VerPattern,
                                                  Qt::FDiagPattern, Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
        if (hatch < 0 || hatch > 5)
            return std::nullopt;
        return QBrush(ShapeSupport::color(colour), patterns[hatch]);
    }
    default:
        return std::nullopt;
    }
}

// Holds pen and brush on the painter for one drawing and puts back the ones
// selected before, also when the owner's drawing fails.
class SelectedTools
{
public:
    SelectedTools(QPainter *dc, const std::optional<QPen> &pen, const std::optional<QBrush> &brush)
        : m_dc(dc != nullptr && dc->isActive() ? dc : nullptr)
    {
        if (!m_dc)
            return;
        m_oldPen = m_dc->pen();
        m_oldBrush = m_dc->brush();
        if (pen)
            m_dc->setPen(*pen);
        if (brush)
            m_dc->setBrush(*brush);
    }
    ~SelectedTools()
    {
        if (!m_dc)
            return;
        m_dc->setBrush(m_oldBrush);
        m_dc->setPen(m_oldPen);
    }
    SelectedTools(const SelectedTools &) = delete;
    SelectedTools &operator=(const SelectedTools &) = delete;

private:
    QPainter *m_dc;
    QPen m_oldPen;
    QBrush m_oldBrush;
};

} // namespace

clsShape::clsShape(clsShapeEvents *owner) : m_owner(owner) {}

clsShape::~clsShape() = default;

void clsShape::setNumPoints(qint32 value)
{
    if (value < 0)
        value = 0;
    m_numPoints = value;
    m_points.resize(value > 0 ? value : 1); // new elements are (0, 0)
    if (m_pointsUsed > value)
        m_pointsUsed = value;
}

qint32 clsShape::AddPoint(qint32 inX, qint32 inY)
{
    if (m_pointsUsed == m_numPoints)
        setNumPoints(ShapeSupport::add(m_numPoints, 1));
    POINTAPI_L &p = ShapeSupport::element(m_points, m_pointsUsed);
    p.x = inX;
    p.y = inY;
    m_pointsUsed = ShapeSupport::add(m_pointsUsed, 1);
    return m_pointsUsed;
}

void clsShape::AddPoints(const PointList &points)
{
    if (m_points.size() < m_numPoints) {
        // A replaced, shorter list: point by point, failing where AddPoint fails.
        for (const POINTAPI_L &p : points)
            AddPoint(p.x, p.y);
        return;
    }
    const qint32 n = qint32(points.size());
    if (n == 0)
        return;
    const qint32 used = ShapeSupport::add(m_pointsUsed, n);
    if (used > m_numPoints)
        setNumPoints(used);
    for (qint32 i = 0; i < n; ++i)
        ShapeSupport::element(m_points, m_pointsUsed + i) = points.at(i);
    m_pointsUsed = used;
}

void clsShape::AddPoints(PointList &&points)
{
    // Nothing stored yet: the list becomes the points, as appending would
    // make it (the count of allocated elements is the count of points).
    if (m_pointsUsed == 0 && m_numPoints == 0 && !points.isEmpty()) {
        m_numPoints = qint32(points.size());
        m_pointsUsed = m_numPoints;
        m_points = std::move(points);
        return;
    }
    AddPoints(static_cast<const PointList &>(points));
}

bool clsShape::GetPoint(qint32 inIndex, qint32 &outX, qint32 &outY) const
{
    if (inIndex < 0 || inIndex >= m_pointsUsed)
        return false;
    // A replaced, shorter list may no longer hold a used index.
    const POINTAPI_L &p = ShapeSupport::element(m_points, inIndex);
    outX = p.x;
    outY = p.y;
    return true;
}

namespace {

// The pen and brush a shape draws with.
struct Tools
{
    std::optional<QPen> pen;
    std::optional<QBrush> brush;
};

// What the pen and brush are made of: pen style, width and colour, brush
// style, colour and hatch.
struct ToolKeys
{
    qint32 penStyle, penWidth, penColour, brushStyle, brushColour, hatch;
    friend bool operator==(const ToolKeys &a, const ToolKeys &b)
    {
        return a.penStyle == b.penStyle && a.penWidth == b.penWidth && a.penColour == b.penColour &&
               a.brushStyle == b.brushStyle && a.brushColour == b.brushColour && a.hatch == b.hatch;
    }
};

ToolKeys toolKeysOf(const clsShape &s, bool LineOnly)
{
    constexpr qint32 unusedHatch = 8;
    qint32 penWidth = s.attWidth();
    qint32 brushStyle = BsSolid;
    qint32 brushColour = s.BackCol();
    qint32 hatch = unusedHatch;
    if (LineOnly) {
        penWidth = 1;
        brushStyle = BsHollow;
        brushColour = s.ShapeCol();
    } else if (s.BackCol() == -1) {
        brushStyle = BsHollow;
        brushColour = s.ShapeCol();
    } else if (s.ShapeType() == 1 && s.attSolid() == -1) {
        brushStyle = BsHatched;
        hatch = s.attHatch();
    }
    return {s.attLineType(), penWidth, s.ShapeCol(), brushStyle, brushColour, hatch};
}

Tools toolsOf(const ToolKeys &k)
{
    return {createPen(k.penStyle, k.penWidth, k.penColour),
            createBrush(k.brushStyle, k.brushColour, k.hatch)};
}

} // namespace

bool clsShape::Draw(QPainter *inDC, bool LineOnly)
{
    const Tools tools = toolsOf(toolKeysOf(*this, LineOnly));
    const SelectedTools selected(inDC, tools.pen, tools.brush);
    bool outResult = false;
    if (m_owner)
        m_owner->DrawNow(inDC, outResult);
    return outResult;
}

struct ShapeDrawRun::Saved
{
    QPen pen;
    QBrush brush;
    // The tools made last, for the next shape that mostly wants the same:
    // the painter then still holds them, and comparing a pen or brush with
    // itself is cheap.
    std::optional<ToolKeys> lastKeys;
    Tools lastTools;
    std::unique_ptr<ShapeDrawRun::KindMemo> kindMemo;
};

bool clsShape::Draw(QPainter *inDC, bool LineOnly, ShapeDrawRun &run)
{
    if (inDC != nullptr && inDC->isActive()) {
        ShapeDrawRun::Saved &saved = *run.m_saved;
        const ToolKeys keys = toolKeysOf(*this, LineOnly);
        if (!saved.lastKeys || !(*saved.lastKeys == keys)) {
            saved.lastTools = toolsOf(keys);
            saved.lastKeys = keys;
        }
        const Tools &tools = saved.lastTools;
        const QPen &pen = tools.pen ? *tools.pen : run.startPen();
        const QBrush &brush = tools.brush ? *tools.brush : run.startBrush();
        if (inDC->pen() != pen)
            inDC->setPen(pen);
        if (inDC->brush() != brush)
            inDC->setBrush(brush);
    }
    bool outResult = false;
    if (m_owner)
        m_owner->DrawNow(inDC, outResult);
    return outResult;
}

ShapeDrawRun::ShapeDrawRun(QPainter *dc)
    : m_dc(dc != nullptr && dc->isActive() ? dc : nullptr),
      m_saved(new Saved{m_dc ? m_dc->pen() : QPen(), m_dc ? m_dc->brush() : QBrush(), {}, {}, {}})
{
}

ShapeDrawRun::~ShapeDrawRun()
{
    if (m_dc && m_dc->isActive()) {
        m_dc->setBrush(m_saved->brush);
        m_dc->setPen(m_saved->pen);
    }
    delete m_saved;
}

const QPen &ShapeDrawRun::startPen() const
{
    return m_saved->pen;
}

const QBrush &ShapeDrawRun::startBrush() const
{
    return m_saved->brush;
}

std::unique_ptr<ShapeDrawRun::KindMemo> &ShapeDrawRun::kindMemo()
{
    return m_saved->kindMemo;
}

bool clsShape::HitTest(qint32 x, qint32 y)
{
    bool outResult = false;
    if (m_owner)
        m_owner->HitTestNow(x, y, outResult);
    return outResult;
}

QString clsShape::getSVG()
{
    QString sRes;
    if (m_owner)
        m_owner->getSVGNow(sRes);
    return sRes;
}

QString clsShape::convertRGB2WebHex(qint32 Color)
{
    // Red, green and blue from the low three bytes, two upper-case digits
    // each; written for every shape of an SVG document.
    static const char digits[] = "0123456789ABCDEF";
    const quint32 v = quint32(Color);
    QChar text[7] = {QLatin1Char('#')};
    for (int i = 0; i < 3; ++i) {
        const quint32 byte = (v >> (8 * i)) & 0xFF;
        text[1 + 2 * i] = QLatin1Char(digits[byte >> 4]);
        text[2 + 2 * i] = QLatin1Char(digits[byte & 0xF]);
    }
    return QString(text, 7);
}
