#pragma once

#include "IShape.h"
#include "brunakt_export.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QBrush;
class QPainter;
class QPen;

// The painter's pen and brush over the drawing of many shapes: taken when the
// run starts and put back when it ends; in between each shape selects its
// own only where it differs from the one selected.
class BRUNAKT_EXPORT ShapeDrawRun
{
public:
    explicit ShapeDrawRun(QPainter *dc);
    ~ShapeDrawRun();
    ShapeDrawRun(const ShapeDrawRun &) = delete;
    ShapeDrawRun &operator=(const ShapeDrawRun &) = delete;

    // The pen and brush the painter had when the run started.
    const QPen &startPen() const;
    const QBrush &startBrush() const;

    // What one kind keeps over the run: the painter's state that no shape's
    // drawing changes, and what it found for it (symbols: the picture their
    // glyphs are laid on and the glyph laid last).
    struct KindMemo
    {
        virtual ~KindMemo() = default;
    };
    std::unique_ptr<KindMemo> &kindMemo();

private:
    friend class clsShape;
    struct Saved;
    QPainter *m_dc;
    Saved *m_saved;
};

// The events a clsShape raises to the kind that owns it, synchronously inside
// Draw, HitTest and getSVG. An owner overrides the ones it handles; the others
// leave the out value as it came in.
class BRUNAKT_EXPORT clsShapeEvents
{
public:
    // Draw the kind's geometry with the pen and brush already set on inDC.
    virtual void DrawNow(QPainter *inDC, bool &outResult);
    virtual void HitTestNow(qint32 x, qint32 y, bool &outResult);
    virtual void getSVGNow(QString &sRes);

protected:
    ~clsShapeEvents() = default;
};

// The shared shape object: every kind owns one and keeps all its common
// properties and its point list in it. Without an owner it serves the program
// as the header of one stored geometry row.
class BRUNAKT_EXPORT clsShape
{
public:
    explicit clsShape(clsShapeEvents *owner = nullptr);
    ~clsShape();
    clsShape(const clsShape &) = delete;
    clsShape &operator=(const clsShape &) = delete;

    // Number of allocated elements; setting it resizes the list (a negative
    // value counts as 0, which still keeps one element) and cuts the count of
    // used points down to it.
    qint32 NumPoints() const { return m_numPoints; }
    void setNumPoints(qint32 value);

    // A copy; the empty list when no point was ever stored. Replacing the list
    // changes neither NumPoints nor the count of used points.
    PointList ShapePointList() const { return m_points; }
    void setShapePointList(const PointList &value) { m_points = value; }

    // Appends a point, growing the list by exactly one element when it is
    // full; returns the new count of used points.
    qint32 AddPoint(qint32 inX, qint32 inY);
    // Appends the points in order as AddPoint would one by one, growing the
    // list once; the moving form takes the list itself when none is stored.
    void AddPoints(const PointList &points);
    void AddPoints(PointList &&points);
    // False, with outX and outY untouched, for an index outside the used points.
    bool GetPoint(qint32 inIndex, qint32 &outX, qint32 &outY) const;

    // Sets pen and brush on inDC, lets the owner draw, restores both.
    bool Draw(QPainter *inDC, bool LineOnly = false);
    // The same within a run: pen and brush are selected where they differ
    // (a pen or brush that cannot be made selects the run's first one) and
    // stay selected afterwards.
    bool Draw(QPainter *inDC, bool LineOnly, ShapeDrawRun &run);
    bool HitTest(qint32 x, qint32 y);
    QString getSVG();

    // "#RRGGBB" of the low 24 bits of a 0x00BBGGRR colour.
    static QString convertRGB2WebHex(qint32 Color);

    qint32 GroupID() const { return m_groupID; }
    void setGroupID(qint32 value) { m_groupID = value; }
    qint32 ShapeSize() const { return m_shapeSize; }
    void setShapeSize(qint32 value) { m_shapeSize = value; }
    QString ShapeName() const { return m_shapeName; }
    void setShapeName(const QString &value) { m_shapeName = value; }
    const QString &FontName() const { return m_fontName; }
    void setFontName(const QString &value) { m_fontName = value; }
    qint16 CharSign() const { return m_charSign; }
    void setCharSign(qint16 value) { m_charSign = value; }
    qint16 ShapeType() const { return m_shapeType; }
    void setShapeType(qint16 value) { m_shapeType = value; }
    qint32 BackCol() const { return m_backCol; }
    void setBackCol(qint32 value) { m_backCol = value; }
    qint32 ShapeCol() const { return m_shapeCol; }
    void setShapeCol(qint32 value) { m_shapeCol = value; }
    qint32 ShapePosX() const { return m_shapePosX; }
    void setShapePosX(qint32 value) { m_shapePosX = value; }
    qint32 ShapePosY() const { return m_shapePosY; }
    void setShapePosY(qint32 value) { m_shapePosY = value; }
    qint32 attFColor() const { return m_attFColor; }
    void setattFColor(qint32 value) { m_attFColor = value; }
    qint32 attBColor() const { return m_attBColor; }
    void setattBColor(qint32 value) { m_attBColor = value; }
    qint32 attLineType() const { return m_attLineType; }
    void setattLineType(qint32 value) { m_attLineType = value; }
    qint32 attSolid() const { return m_attSolid; }
    void setattSolid(qint32 value) { m_attSolid = value; }
    qint32 attHatch() const { return m_attHatch; }
    void setattHatch(qint32 value) { m_attHatch = value; }
    qint32 attWidth() const { return m_attWidth; }
    void setattWidth(qint32 value) { m_attWidth = value; }
    qint32 ShapeID() const { return m_shapeID; }
    void setShapeID(qint32 value) { m_shapeID = value; }
    qint32 FndStID() const { return m_fndStID; }
    void setFndStID(qint32 value) { m_fndStID = value; }
    qint32 BezID() const { return m_bezID; }
    void setBezID(qint32 value) { m_bezID = value; }
    qint16 ShapeKind() const { return m_shapeKind; }
    void setShapeKind(qint16 value) { m_shapeKind = value; }
    double Area() const { return m_area; }
    void setArea(double value) { m_area = value; }
    qint32 ParentID() const { return m_parentID; }
    void setParentID(qint32 value) { m_parentID = value; }
    POINTAPI_L BRectMax() const { return m_bRectMax; }
    void setBRectMax(const POINTAPI_L &value) { m_bRectMax = value; }
    POINTAPI_L BRectMin() const { return m_bRectMin; }
    void setBRectMin(const POINTAPI_L &value) { m_bRectMin = value; }

private:
    clsShapeEvents *m_owner; // not owned: the owner owns this object
    PointList m_points;
    qint32 m_numPoints = 0;
    qint32 m_pointsUsed = 0;
    qint32 m_shapeCol = 0;
    qint32 m_backCol = -1;
    qint32 m_shapePosX = 0;
    qint32 m_shapePosY = 0;
    qint32 m_shapeID = 0;
    qint32 m_fndStID = 0;
    qint32 m_bezID = 0;
    qint32 m_parentID = 0;
    qint32 m_groupID = 0;
    qint16 m_shapeKind = 0;
    qint16 m_shapeType = 0;
    QString m_shapeName;
    qint32 m_shapeSize = 0;
    QString m_fontName;
    qint16 m_charSign = 0;
    qint32 m_attFColor = 0;
    qint32 m_attBColor = 0;
    qint32 m_attLineType = 0;
    qint32 m_attSolid = 0;
    qint32 m_attHatch = 0;
    qint32 m_attWidth = 0;
    double m_area = 0.0;
    POINTAPI_L m_bRectMin;
    POINTAPI_L m_bRectMax;
};
