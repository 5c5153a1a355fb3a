// The current geometry: its vertex markers, snapping to stored vertices and
// the red previews of a vertex or geometry drag.
#include "frmKartierungLayer.h"

#include "Module1_shapes.h"

bool frmKartierungLayer::moveShapeByKoord(qint32 shapeID, qint32 koordNumber, double x,
                                          double y)
{
    return Module1::moveShapeByKoord(shapeID, koordNumber, x, y);
}
