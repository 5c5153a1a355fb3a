/*
 * Stores a point as two vertices in the shared shape object, which drawing and text later read
 * back.
 */
#include "clsPoint.h"

#include "ShapeSupport.h"

clsPoint::clsPoint() = default;

clsPoint::~clsPoint() = default;

void clsPoint::Create(qint32 inXa, qint32 inYa)
{
    clsShape &base = BaseClass();
    base.setShapePosX(0);
    base.setShapePosY(0);
    base.AddPoint(inXa, inYa);
    // On a fresh shape, Create(5, 7) gives the vertices (5, 7) and (6, 8).
    base.AddPoint(ShapeSupport::add(inXa, 1), ShapeSupport::add(inYa, 1));
}

void clsPoint::DrawNow(QPainter *inDC, bool &outResult)
{
    outResult = ShapeSupport::drawAnchoredEllipse(inDC, BaseClass());
}

void clsPoint::getSVGNow(QString &sRes)
{
    sRes = ShapeSupport::integerVertexText(BaseClass().ShapePointList());
}
