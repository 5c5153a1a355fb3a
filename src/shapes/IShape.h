#pragma once

#include "brunakt_export.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

class QPainter;
class ShapeDrawRun;

// A vertex of every point list, and the bounding-box corners.
struct POINTAPI_L
{
    qint32 x = 0;
    qint32 y = 0;

    friend bool operator==(const POINTAPI_L &a, const POINTAPI_L &b)
    {
        return a.x == b.x && a.y == b.y;
    }
    friend bool operator!=(const POINTAPI_L &a, const POINTAPI_L &b) { return !(a == b); }
};

// Published for the callers (measuring, extents); the library itself uses none.
struct POINTAPI_D
{
    double x = 0.0;
    double y = 0.0;
};

// A point list, zero-based. An array that was never allocated has no
// elements, so the empty list stands for the absent array: reading an element
// of it fails with "subscript out of range".
using PointList = QVector<POINTAPI_L>;

// What the program holds of every shape kind. Colours are 0x00BBGGRR values;
// -1 means no colour where a member says so. The device context is a painter
// on any paint device; coordinates go to it unchanged.
class BRUNAKT_EXPORT IShape
{
public:
    virtual ~IShape();

    virtual qint32 ShapeCol() const = 0;
    virtual void setShapeCol(qint32 value) = 0;
    virtual qint32 BackCol() const = 0;
    virtual void setBackCol(qint32 value) = 0;
    virtual qint32 ShapePosX() const = 0;
    virtual void setShapePosX(qint32 value) = 0;
    virtual qint32 ShapePosY() const = 0;
    virtual void setShapePosY(qint32 value) = 0;
    virtual qint32 ShapeID() const = 0;
    virtual void setShapeID(qint32 value) = 0;
    virtual qint32 FndStID() const = 0;
    virtual void setFndStID(qint32 value) = 0;
    virtual qint32 BezID() const = 0;
    virtual void setBezID(qint32 value) = 0;
    virtual qint16 ShapeKind() const = 0;
    virtual void setShapeKind(qint16 value) = 0;
    virtual PointList ShapePointList() const = 0;
    virtual void setShapePointList(const PointList &value) = 0;
    virtual void setGroupID(qint32 value) = 0;
    virtual qint32 GroupID() const = 0;
    virtual void setShapeSize(qint32 value) = 0;
    virtual qint32 ShapeSize() const = 0;
    virtual void setFontName(const QString &value) = 0;
    virtual QString FontName() const = 0;
    virtual void setShapeName(const QString &value) = 0;
    virtual QString ShapeName() const = 0;
    virtual void setCharSign(qint16 value) = 0;
    virtual qint16 CharSign() const = 0;
    virtual void setShapeType(qint16 value) = 0;
    virtual qint16 ShapeType() const = 0;
    virtual void setattFColor(qint32 value) = 0;
    virtual qint32 attFColor() const = 0;
    virtual void setattBColor(qint32 value) = 0;
    virtual qint32 attBColor() const = 0;
    virtual void setattLineType(qint32 value) = 0;
    virtual qint32 attLineType() const = 0;
    virtual void setattSolid(qint32 value) = 0;
    virtual qint32 attSolid() const = 0;
    virtual void setattHatch(qint32 value) = 0;
    virtual qint32 attHatch() const = 0;
    virtual void setattWidth(qint32 value) = 0;
    virtual qint32 attWidth() const = 0;
    virtual void setArea(double value) = 0;
    virtual double Area() const = 0;

    // True when the kind's drawing call succeeded (polylines and open
    // polygons always answer False).
    virtual bool Draw(QPainter *inDC, bool LineOnly = false) = 0;
    // Draw as one of many in a run (clsShapes::Draw): the same drawing, but
    // the pen and brush stay selected for the next shape, which mostly
    // wants the same, instead of being put back after each one.
    virtual bool DrawInRun(QPainter *inDC, bool LineOnly, ShapeDrawRun &run);
    // DrawInRun within the rows of a band (ShapeSupport::BandRows) on a
    // thread of its own while the picture's other band is drawn: false, with
    // nothing drawn, where the shape cannot be drawn so (the band then ends
    // at it). Areas and lines, drawn through their vertex list alone, always
    // can; a symbol where its glyph is laid on the pixels directly; ellipses
    // and rectangles never.
    virtual bool DrawInBand(QPainter *inDC, bool LineOnly, ShapeDrawRun &run);
    virtual bool HitTest(qint32 x, qint32 y) = 0;
    virtual QString getSVG() = 0;

    virtual qint32 ParentID() const = 0;
    virtual void setParentID(qint32 value) = 0;
    virtual POINTAPI_L BRectMin() const = 0;
    virtual void setBRectMin(const POINTAPI_L &value) = 0;
    virtual POINTAPI_L BRectMax() const = 0;
    virtual void setBRectMax(const POINTAPI_L &value) = 0;
};
