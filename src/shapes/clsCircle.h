#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

// The ellipse in the box from anchor + vertex 0 to anchor + vertex 1. Its
// text is the bare vertex list; it is never hit.
class BRUNAKT_EXPORT clsCircle : public DelegatingShape
{
public:
    clsCircle();
    ~clsCircle() override;

    // Box with the opposite corners a and b; the vertices are kept relative
    // to the anchor (a), so moving the anchor moves the circle.
    void CreateCtoC(qint32 inXa, qint32 inYa, qint32 inXb, qint32 inYb);
    // Around the centre, half width and height truncated toward zero; the
    // vertices are absolute with the anchor (0, 0).
    void CreateCOut(qint32 inX, qint32 inY, qint32 inWidth, qint32 inHeight);

protected:
    void DrawNow(QPainter *inDC, bool &outResult) override;
    void getSVGNow(QString &sRes) override;
};
