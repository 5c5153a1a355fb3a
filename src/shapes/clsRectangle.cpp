/*
 * Stores two opposite corners in the shared shape object and rebuilds the rectangle from them for
 * drawing and hit testing. Create needs a shape without used points, since AddPoint appends and
 * corners reads indices 0 and 1.
 */
#include "clsRectangle.h"

#include "ShapeSupport.h"

#include <QPolygon>

using ShapeSupport::add;

clsRectangle::clsRectangle() = default;

clsRectangle::~clsRectangle() = default;

void clsRectangle::Create(qint32 inX, qint32 inY, qint32 inWidth, qint32 inHeight, qint32 ID,
                          qint16 ObjektNR, qint16 ShapeType, qint32 shpColor, qint32 BezID,
                          qint32 shpBColor, qint32 FndStID, qint32 ParentID)
{
    clsShape &base = BaseClass();
    base.setNumPoints(2);
    base.setShapePosX(0);
    base.setShapePosY(0);
    base.setShapeID(ID);
    base.setShapeKind(ObjektNR);
    base.setShapeType(ShapeType);
    base.setBezID(BezID);
    // The product must fit 32 bits before the cast, so 50000 by 50000 fails although a double
    // could hold it.
    base.setArea(double(ShapeSupport::mul(inWidth, inHeight)));
    base.setFndStID(FndStID);
    base.setParentID(ParentID);
    if (shpBColor > -1)
        base.setBackCol(shpBColor);
    if (shpColor > -1)
        base.setShapeCol(shpColor);
    base.AddPoint(inX, inY);
    const POINTAPI_L opposite{add(inX, inWidth), add(inY, inHeight)};
    base.AddPoint(opposite.x, opposite.y);
    base.setBRectMin(POINTAPI_L{inX, inY});
    base.setBRectMax(opposite);
}

// GetPoint leaves its out arguments untouched for a missing point, so callers set all four to 0
// first.
void clsRectangle::corners(qint32 &x0, qint32 &y0, qint32 &x1, qint32 &y1) const
{
    // Before Create there are no corners: they stay (0, 0).
    BaseClass().GetPoint(0, x0, y0);
    BaseClass().GetPoint(1, x1, y1);
}

void clsRectangle::DrawNow(QPainter *inDC, bool &outResult)
{
    qint32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    corners(x0, y0, x1, y1);
    const qint32 dx = BaseClass().ShapePosX();
    const qint32 dy = BaseClass().ShapePosY();
    // With ShapePosX 5 and ShapePosY 0, corners (10, 20) and (40, 60) are drawn at (15, 20) and
    // (45, 60).
    outResult =
        ShapeSupport::drawRectangle(inDC, add(x0, dx), add(y0, dy), add(x1, dx), add(y1, dy));
}

void clsRectangle::HitTestNow(qint32 x, qint32 y, bool &outResult)
{
    qint32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    corners(x0, y0, x1, y1);
    QPolygon vertices;
    // The corners go round the edge in turn; swapping the last two would make the outline cross
    // itself.
    vertices << QPoint(x0, y0) << QPoint(x0, y1) << QPoint(x1, y1) << QPoint(x1, y0);
    outResult = ShapeSupport::regionContains(vertices, x, y);
}

void clsRectangle::getSVGNow(QString &sRes)
{
    // No element: the corners in stored units, as plain character data.
    sRes = ShapeSupport::integerVertexText(BaseClass().ShapePointList());
}
