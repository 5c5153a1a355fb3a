#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

// An area or contour: drawn closed and filled, or open as a line through its
// vertices; hit inside the area its vertices enclose either way.
class BRUNAKT_EXPORT clsPolygon : public DelegatingShape
{
public:
    clsPolygon();
    ~clsPolygon() override;

    // The anchor is the first vertex unless a centroid coordinate above 0 is
    // given; attFColor and attBColor of 0 or more replace the two colours; an
    // attHatch of -1 takes ObjektNR. Points are appended to any already there.
    void Create(const PointList &mPoints, qint32 ID = -1, qint16 ObjektNR = 1,
                qint32 BackColor = -1, qint32 LineColor = 0, qint32 FndStID = 0, qint32 BezID = 0,
                const QString &ShapeName = QString(), qint16 ShapeType = 0, bool closed = true,
                qint32 attFColor = -1, qint32 attBColor = -1, qint32 attLineType = 0,
                qint32 attSolid = -1, qint32 attHatch = -1, qint32 attWidth = 2,
                qint32 centroidX = 0, qint32 centroidY = 0, qint32 ParentID = 0);
    // The same, taking the list over instead of copying it when the shape
    // holds no points yet (a map builds a hundred thousand shapes).
    void Create(PointList &&mPoints, qint32 ID = -1, qint16 ObjektNR = 1,
                qint32 BackColor = -1, qint32 LineColor = 0, qint32 FndStID = 0, qint32 BezID = 0,
                const QString &ShapeName = QString(), qint16 ShapeType = 0, bool closed = true,
                qint32 attFColor = -1, qint32 attBColor = -1, qint32 attLineType = 0,
                qint32 attSolid = -1, qint32 attHatch = -1, qint32 attWidth = 2,
                qint32 centroidX = 0, qint32 centroidY = 0, qint32 ParentID = 0);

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
    bool m_closed = false;
};
