#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

// An open line from the first vertex to the last, never closed or filled.
// A point is on it when its rounded distances to the ends of a segment add up
// to the segment's rounded length.
class BRUNAKT_EXPORT clsPolyline : public DelegatingShape
{
public:
    clsPolyline();
    ~clsPolyline() override;

    // The filling of a polygon's Create, without the closed flag.
    void Create(const PointList &mPoints, qint32 ID = -1, qint16 ObjektNR = 1,
                qint32 BackColor = -1, qint32 LineColor = 0, qint32 FndStID = 0, qint32 BezID = 0,
                const QString &ShapeName = QString(), qint16 ShapeType = 0, qint32 attFColor = -1,
                qint32 attBColor = -1, qint32 attLineType = 0, qint32 attSolid = -1,
                qint32 attHatch = -1, qint32 attWidth = 2, qint32 centroidX = 0,
                qint32 centroidY = 0, qint32 ParentID = 0);
    // The same, taking the list over instead of copying it when the line
    // holds no points yet.
    void Create(PointList &&mPoints, qint32 ID = -1, qint16 ObjektNR = 1,
                qint32 BackColor = -1, qint32 LineColor = 0, qint32 FndStID = 0, qint32 BezID = 0,
                const QString &ShapeName = QString(), qint16 ShapeType = 0, qint32 attFColor = -1,
                qint32 attBColor = -1, qint32 attLineType = 0, qint32 attSolid = -1,
                qint32 attHatch = -1, qint32 attWidth = 2, qint32 centroidX = 0,
                qint32 centroidY = 0, qint32 ParentID = 0);

    bool DrawInBand(QPainter *inDC, bool LineOnly, ShapeDrawRun &run) override
    {
        DrawInRun(inDC, LineOnly, run);
        return true;
    }

protected:
    void DrawNow(QPainter *inDC, bool &outResult) override;
    void HitTestNow(qint32 x, qint32 y, bool &outResult) override;
    void getSVGNow(QString &sRes) override;

private:
    static double getRoundedDistance(const POINTAPI_L &p, const POINTAPI_L &q);
};
