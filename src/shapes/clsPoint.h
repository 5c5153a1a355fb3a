#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

// A point drawn as the ellipse of the one-unit box at its vertex; its text is
// the bare vertex list; it is never hit.
class BRUNAKT_EXPORT clsPoint : public DelegatingShape
{
public:
    clsPoint();
    ~clsPoint() override;

    // Anchor (0, 0); vertex 0 is the point, vertex 1 the opposite corner of
    // its one-unit box, (inXa + 1, inYa + 1).
    void Create(qint32 inXa, qint32 inYa);

protected:
    void DrawNow(QPainter *inDC, bool &outResult) override;
    void getSVGNow(QString &sRes) override;
};
