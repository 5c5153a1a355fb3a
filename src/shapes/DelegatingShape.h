/*
 * Implements IShape once for the shape kinds by forwarding to an owned clsShape. Calls arrive
 * through the interface and go on to m_base, which is given this object as its clsShapeEvents
 * receiver, so a kind varies behaviour by answering events. DrawInBand is not forwarded: a kind
 * that leaves it alone answers false, and the band ends at that shape.
 */
#pragma once

#include "IShape.h"
#include "brunakt_export.h"
#include "clsShape.h"

// What every shape kind shares: it owns its clsShape, receives its events, and
// hands every IShape member to it unchanged. A kind adds its Create and
// overrides the events it answers.
class BRUNAKT_EXPORT DelegatingShape : public IShape, protected clsShapeEvents
{
public:
    ~DelegatingShape() override;
    // m_base is constructed with this object's address, so a copy would duplicate a base that was
    // set up for the original shape.
    DelegatingShape(const DelegatingShape &) = delete;
    DelegatingShape &operator=(const DelegatingShape &) = delete;

    clsShape &BaseClass() { return m_base; }
    const clsShape &BaseClass() const { return m_base; }

    // ShapeSupport::createOutline sets this from LineColor first, then from attFColor if that is
    // above -1, so 0 (black) counts as a colour and wins.
    qint32 ShapeCol() const override { return m_base.ShapeCol(); }
    void setShapeCol(qint32 value) override { m_base.setShapeCol(value); }
    qint32 BackCol() const override { return m_base.BackCol(); }
    void setBackCol(qint32 value) override { m_base.setBackCol(value); }
    // For outlines createOutline takes the first vertex, then replaces each coordinate whose
    // centroid value is positive: vertex (10, 20) with centroid (0, 35) gives position (10, 35).
    qint32 ShapePosX() const override { return m_base.ShapePosX(); }
    void setShapePosX(qint32 value) override { m_base.setShapePosX(value); }
    qint32 ShapePosY() const override { return m_base.ShapePosY(); }
    void setShapePosY(qint32 value) override { m_base.setShapePosY(value); }
    qint32 ShapeID() const override { return m_base.ShapeID(); }
    void setShapeID(qint32 value) override { m_base.setShapeID(value); }
    qint32 FndStID() const override { return m_base.FndStID(); }
    void setFndStID(qint32 value) override { m_base.setFndStID(value); }
    qint32 BezID() const override { return m_base.BezID(); }
    void setBezID(qint32 value) override { m_base.setBezID(value); }
    qint16 ShapeKind() const override { return m_base.ShapeKind(); }
    void setShapeKind(qint16 value) override { m_base.setShapeKind(value); }
    // The list is returned by value: editing it leaves the shape unchanged until it is passed to
    // setShapePointList.
    PointList ShapePointList() const override { return m_base.ShapePointList(); }
    void setShapePointList(const PointList &value) override { m_base.setShapePointList(value); }
    void setGroupID(qint32 value) override { m_base.setGroupID(value); }
    qint32 GroupID() const override { return m_base.GroupID(); }
    void setShapeSize(qint32 value) override { m_base.setShapeSize(value); }
    qint32 ShapeSize() const override { return m_base.ShapeSize(); }
    void setFontName(const QString &value) override { m_base.setFontName(value); }
    QString FontName() const override { return m_base.FontName(); }
    void setShapeName(const QString &value) override { m_base.setShapeName(value); }
    QString ShapeName() const override { return m_base.ShapeName(); }
    void setCharSign(qint16 value) override { m_base.setCharSign(value); }
    qint16 CharSign() const override { return m_base.CharSign(); }
    void setShapeType(qint16 value) override { m_base.setShapeType(value); }
    qint16 ShapeType() const override { return m_base.ShapeType(); }
    void setattFColor(qint32 value) override { m_base.setattFColor(value); }
    qint32 attFColor() const override { return m_base.attFColor(); }
    void setattBColor(qint32 value) override { m_base.setattBColor(value); }
    qint32 attBColor() const override { return m_base.attBColor(); }
    void setattLineType(qint32 value) override { m_base.setattLineType(value); }
    qint32 attLineType() const override { return m_base.attLineType(); }
    void setattSolid(qint32 value) override { m_base.setattSolid(value); }
    qint32 attSolid() const override { return m_base.attSolid(); }
    // createOutline replaces a hatch of -1 with the kind number: attHatch -1 with ObjektNR 7 ends
    // up passing 7 here.
    void setattHatch(qint32 value) override { m_base.setattHatch(value); }
    qint32 attHatch() const override { return m_base.attHatch(); }
    void setattWidth(qint32 value) override { m_base.setattWidth(value); }
    qint32 attWidth() const override { return m_base.attWidth(); }
    void setArea(double value) override { m_base.setArea(value); }
    double Area() const override { return m_base.Area(); }

    bool Draw(QPainter *inDC, bool LineOnly = false) override
    {
        return m_base.Draw(inDC, LineOnly);
    }
    // Passes the run on, where the IShape fallback drops it. It goes straight to m_base and not
    // through the virtual Draw, so a kind that overrides Draw must override this too.
    bool DrawInRun(QPainter *inDC, bool LineOnly, ShapeDrawRun &run) override
    {
        return m_base.Draw(inDC, LineOnly, run);
    }
    bool HitTest(qint32 x, qint32 y) override { return m_base.HitTest(x, y); }
    QString getSVG() override { return m_base.getSVG(); }

    qint32 ParentID() const override { return m_base.ParentID(); }
    void setParentID(qint32 value) override { m_base.setParentID(value); }
    POINTAPI_L BRectMin() const override { return m_base.BRectMin(); }
    void setBRectMin(const POINTAPI_L &value) override { m_base.setBRectMin(value); }
    POINTAPI_L BRectMax() const override { return m_base.BRectMax(); }
    void setBRectMax(const POINTAPI_L &value) override { m_base.setBRectMax(value); }

protected:
    // Hands out this while the kind is still unconstructed: an event raised during this
    // constructor would not reach the kind's overrides, because virtual calls stop at this class
    // until then.
    DelegatingShape();

private:
    clsShape m_base;
};
