/*
 * Stores an ellipse as two opposite box corners on the base shape, which drawing and text output
 * later read back.
 */
#include "clsCircle.h"

#include "ShapeSupport.h"

using ShapeSupport::add;
using ShapeSupport::sub;

clsCircle::clsCircle() = default;

clsCircle::~clsCircle() = default;

void clsCircle::CreateCtoC(qint32 inXa, qint32 inYa, qint32 inXb, qint32 inYb)
{
    clsShape &base = BaseClass();
    base.setShapePosX(inXa);
    base.setShapePosY(inYa);
    base.AddPoint(0, 0);
    base.AddPoint(sub(inXb, inXa), sub(inYb, inYa));
}

void clsCircle::CreateCOut(qint32 inX, qint32 inY, qint32 inWidth, qint32 inHeight)
{
    clsShape &base = BaseClass();
    base.setShapePosX(0);
    base.setShapePosY(0);
    // Odd sizes lose a unit: width 5 around x 10 gives corners 8 and 12.
    const qint32 hw = inWidth / 2; // C++ division truncates toward zero
    const qint32 hh = inHeight / 2;
    base.AddPoint(sub(inX, hw), add(inY, hh));
    base.AddPoint(add(inX, hw), sub(inY, hh));
}

void clsCircle::DrawNow(QPainter *inDC, bool &outResult)
{
    outResult = ShapeSupport::drawAnchoredEllipse(inDC, BaseClass());
}

// The anchor is left out: corners (10, 20) and (30, 50) through CreateCtoC give "0,0 20,30 ".
void clsCircle::getSVGNow(QString &sRes)
{
    sRes = ShapeSupport::integerVertexText(BaseClass().ShapePointList());
}
