/*
 * Keeps a vertex list and its attributes in the shared shape object and uses them to draw,
 * hit-test and describe an open line. Create passes all its arguments to
 * ShapeSupport::createOutline, and the class adds no state of its own. The hit test walks the
 * segments in order and stops at the first match.
 */
#include "clsPolyline.h"

#include "ShapeSupport.h"

#include <QPolygon>

#include <cmath>
#include <utility>

clsPolyline::clsPolyline() = default;

clsPolyline::~clsPolyline() = default;

void clsPolyline::Create(const PointList &mPoints, qint32 ID, qint16 ObjektNR, qint32 BackColor,
                         qint32 LineColor, qint32 FndStID, qint32 BezID, const QString &ShapeName,
                         qint16 ShapeType, qint32 attFColor, qint32 attBColor, qint32 attLineType,
                         qint32 attSolid, qint32 attHatch, qint32 attWidth, qint32 centroidX,
                         qint32 centroidY, qint32 ParentID)
{
    ShapeSupport::createOutline(BaseClass(), mPoints, ID, ObjektNR, BackColor, LineColor, FndStID,
                                BezID, ShapeName, ShapeType, attFColor, attBColor, attLineType,
                                attSolid, attHatch, attWidth, centroidX, centroidY, ParentID);
}

void clsPolyline::Create(PointList &&mPoints, qint32 ID, qint16 ObjektNR, qint32 BackColor,
                         qint32 LineColor, qint32 FndStID, qint32 BezID, const QString &ShapeName,
                         qint16 ShapeType, qint32 attFColor, qint32 attBColor, qint32 attLineType,
                         qint32 attSolid, qint32 attHatch, qint32 attWidth, qint32 centroidX,
                         qint32 centroidY, qint32 ParentID)
{
    ShapeSupport::createOutline(BaseClass(), std::move(mPoints), ID, ObjektNR, BackColor,
                                LineColor, FndStID, BezID, ShapeName, ShapeType, attFColor,
                                attBColor, attLineType, attSolid, attHatch, attWidth, centroidX,
                                centroidY, ParentID);
}

void clsPolyline::DrawNow(QPainter *inDC, bool &)
{
    // A polyline reports no success, whatever the drawing did.
    ShapeSupport::drawLines(inDC, ShapeSupport::drawnVertices(BaseClass()));
}

void clsPolyline::HitTestNow(qint32 x, qint32 y, bool &outResult)
{
    const PointList list = BaseClass().ShapePointList();
    ShapeSupport::element(list, 0); // no vertex at all is out of range
    const POINTAPI_L p{x, y};
    // A single vertex forms no segment, so the loop does not run and outResult keeps the false
    // that clsShape::HitTest set.
    for (qint32 i = 0; i + 1 < list.size(); ++i) {
        const POINTAPI_L &a = list.at(i);
        const POINTAPI_L &b = list.at(i + 1);
        // Rounding gives the line its catch width: on the segment (0, 0) to (10, 0), the point (5,
        // 2) is 5.39 from each end and 5 + 5 = 10 is a hit, while (5, 3) is 5.83 away and 6 + 6 =
        // 12 is a miss. Comparing doubles with == works because all three are whole numbers.
        if (getRoundedDistance(p, b) + getRoundedDistance(a, p) == getRoundedDistance(a, b)) {
            outResult = true;
            return;
        }
    }
}

double clsPolyline::getRoundedDistance(const POINTAPI_L &p, const POINTAPI_L &q)
{
    // Held as double before squaring: a difference of 50000 squares to 2500000000, beyond a
    // qint32.
    const double dx = ShapeSupport::sub(p.x, q.x);
    const double dy = ShapeSupport::sub(p.y, q.y);
    return std::round(std::sqrt(dx * dx + dy * dy));
}

void clsPolyline::getSVGNow(QString &sRes)
{
    const clsShape &base = BaseClass();
    // The fill is written as none because SVG fills a polyline with black by default.
    sRes = ShapeSupport::outlineElement(
        QLatin1String("polyline"),
        QLatin1String(" fill = \"none\"\r\n") + QLatin1String("stroke = \"") +
            clsShape::convertRGB2WebHex(base.ShapeCol()) + QLatin1String("\"\r\n") +
            QLatin1String("stroke-opacity = \"1.0\" stroke-width = \"0.2pt\"\r\n"),
        base);
}
