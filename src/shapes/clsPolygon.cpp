/*
 * Fills the shared shape object with a vertex list and its attributes, then draws, hit-tests and
 * describes the outline from what is stored there. Both Create forms hand the geometry and
 * attributes to ShapeSupport::createOutline and keep just the closed flag here, which decides
 * between a polygon and a line when drawing. The hit test and the SVG text do not consult that
 * flag.
 */
#include "clsPolygon.h"

#include "ShapeSupport.h"

#include <QPolygon>

#include <utility>

clsPolygon::clsPolygon() = default;

clsPolygon::~clsPolygon() = default;

void clsPolygon::Create(const PointList &mPoints, qint32 ID, qint16 ObjektNR, qint32 BackColor,
                        qint32 LineColor, qint32 FndStID, qint32 BezID, const QString &ShapeName,
                        qint16 ShapeType, bool closed, qint32 attFColor, qint32 attBColor,
                        qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                        qint32 centroidX, qint32 centroidY, qint32 ParentID)
{
    ShapeSupport::createOutline(BaseClass(), mPoints, ID, ObjektNR, BackColor, LineColor, FndStID,
                                BezID, ShapeName, ShapeType, attFColor, attBColor, attLineType,
                                attSolid, attHatch, attWidth, centroidX, centroidY, ParentID);
    // Until Create has run the flag is false, so the shape draws as an open line although the
    // parameter defaults to true.
    m_closed = closed;
}

void clsPolygon::Create(PointList &&mPoints, qint32 ID, qint16 ObjektNR, qint32 BackColor,
                        qint32 LineColor, qint32 FndStID, qint32 BezID, const QString &ShapeName,
                        qint16 ShapeType, bool closed, qint32 attFColor, qint32 attBColor,
                        qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                        qint32 centroidX, qint32 centroidY, qint32 ParentID)
{
    // mPoints has a name and is therefore an lvalue; without std::move the list would no longer be
    // offered for taking over.
    ShapeSupport::createOutline(BaseClass(), std::move(mPoints), ID, ObjektNR, BackColor,
                                LineColor, FndStID, BezID, ShapeName, ShapeType, attFColor,
                                attBColor, attLineType, attSolid, attHatch, attWidth, centroidX,
                                centroidY, ParentID);
    m_closed = closed;
}

void clsPolygon::DrawNow(QPainter *inDC, bool &outResult)
{
    const QPolygon &vertices = ShapeSupport::drawnVertices(BaseClass());
    if (m_closed)
        outResult = ShapeSupport::drawPolygon(inDC, vertices);
    else
        ShapeSupport::drawLines(inDC, vertices); // an open outline reports no success
}

void clsPolygon::HitTestNow(qint32 x, qint32 y, bool &outResult)
{
    // The whole stored list, as stored: the anchor does not move the area.
    const PointList list = BaseClass().ShapePointList();
    // Called for its range check alone, and before the box test, so that an empty list is settled
    // here.
    ShapeSupport::element(list, 0); // a polygon without vertex is out of range
    // Outside the vertices' box the area holds no point; the hover tests
    // every drawn polygon on every move.
    if (!ShapeSupport::boxHolds(list, x, y)) {
        outResult = false;
        return;
    }
    QPolygon vertices;
    vertices.reserve(list.size());
    for (const POINTAPI_L &p : list)
        vertices << QPoint(p.x, p.y);
    outResult = ShapeSupport::regionContains(vertices, x, y);
}

void clsPolygon::getSVGNow(QString &sRes)
{
    const clsShape &base = BaseClass();
    // The stored colour has red in its low byte, so a BackCol of 255 is written as #FF0000; -1 has
    // all its low bytes set and is written as #FFFFFF.
    sRes = ShapeSupport::outlineElement(
        QLatin1String("polygon"),
        QLatin1String(" fill = \"") + clsShape::convertRGB2WebHex(base.BackCol()) +
            QLatin1String("\"\r\n") + QLatin1String("fill-opacity = \"1.0\" stroke = \"") +
            clsShape::convertRGB2WebHex(base.ShapeCol()) + QLatin1String("\"\r\n") +
            QLatin1String("stroke-opacity = \"1.0\" stroke-width = \"0.3pt\"\r\n"),
        base);
}
