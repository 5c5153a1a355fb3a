#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

// An axis-parallel rectangle from a corner, a width and a height. ShapePosX
// and ShapePosY are a drawing offset added to the corners; the hit test uses
// the corners as created.
class BRUNAKT_EXPORT clsRectangle : public DelegatingShape
{
public:
    clsRectangle();
    ~clsRectangle() override;

    // Colours of 0 or more are taken; -1 keeps black outline and no fill.
    // A product or corner outside 32 bits fails with "overflow".
    void Create(qint32 inX, qint32 inY, qint32 inWidth, qint32 inHeight, qint32 ID = -1,
                qint16 ObjektNR = 2, qint16 ShapeType = 0, qint32 shpColor = -1, qint32 BezID = 0,
                qint32 shpBColor = -1, qint32 FndStID = 0, qint32 ParentID = 0);

protected:
    void DrawNow(QPainter *inDC, bool &outResult) override;
    void HitTestNow(qint32 x, qint32 y, bool &outResult) override;
    void getSVGNow(QString &sRes) override;

private:
    void corners(qint32 &x0, qint32 &y0, qint32 &x1, qint32 &y1) const;
};
