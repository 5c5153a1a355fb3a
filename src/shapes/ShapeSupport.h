#pragma once

// Helpers the shape kinds share inside the library: checked arithmetic with
// the error numbers of the library, the texts of the SVG output, and the few
// drawing calls of a device context, made on a painter with the same rules.

#include "IShape.h"

#include <QString>
#include <QtGlobal>

class clsShape;
class QColor;
class QPainter;
class QPolygon;

namespace ShapeSupport {

// 32-bit signed arithmetic that fails with "overflow" instead of wrapping.
qint32 add(qint32 a, qint32 b);
qint32 sub(qint32 a, qint32 b);
qint32 mul(qint32 a, qint32 b);
// Narrowing to 16 bits, "overflow" when the value does not fit.
qint16 narrow16(qint32 value);

// Element i of a point list; "subscript out of range" outside it (and for the
// absent, empty list).
const POINTAPI_L &element(const PointList &list, qint32 i);
POINTAPI_L &element(PointList &list, qint32 i);

// The stored value divided by 1000 in its shortest decimal form, "." as
// separator whatever the locale: 1500 gives 1.5, -1 gives -0.001.
QString coordText(qint32 value);
// "x,y x,y ..." in coordinate text, without a blank after the last pair.
QString vertexText(const PointList &list);
// "x,y " per element in plain integers, the last blank kept, then CR LF.
QString integerVertexText(const PointList &list);
// The five XML special characters as entities, everything else unchanged.
QString xmlEscaped(const QString &text);
// The same texts appended to out, for documents of many thousand shapes;
// an empty list fails before anything is appended.
void appendCoordText(QString &out, qint32 value);
void appendInteger(QString &out, qint32 value);
void appendVertexText(QString &out, const PointList &list);
void appendXmlEscaped(QString &out, const QString &text);
// The end of a shape's element: the name escaped as its title, the closing
// tag and an empty line.
void appendTitleAndEnd(QString &out, const QString &name, QLatin1String element);
// The element of an outline: "<", the element's name and attributes (each
// line ending in CR LF), the points of its vertices and the end. An outline
// without vertex fails with "subscript out of range".
QString outlineElement(QLatin1String element, const QString &attributes, const clsShape &base);

// A 0x00BBGGRR colour; only the low 24 bits count.
QColor color(qint32 bgr);

// A polygon region as the device context builds it (alternate fill rule)
// holds the unit cells whose centre lies inside: the right and bottom edges
// of a rectangle stay outside.
bool regionContains(const QPolygon &vertices, qint32 x, qint32 y);
// Whether the cell centre of (x, y) lies in the box of the vertices: false
// means no region of them holds it.
bool boxHolds(const PointList &vertices, qint32 x, qint32 y);

// The drawing calls; each answers False when there is no active painter.
bool drawPolygon(QPainter *dc, const QPolygon &vertices);
bool drawLines(QPainter *dc, const QPolygon &vertices);
bool drawRectangle(QPainter *dc, qint32 left, qint32 top, qint32 right, qint32 bottom);
bool drawEllipse(QPainter *dc, qint32 left, qint32 top, qint32 right, qint32 bottom);

// The filling that polygons and polylines share: anchor from the first
// vertex or the centroid, identifiers, colours (the attribute colours of 0 or
// more override), pen and hatch, then the vertices appended in order (taken
// over by the moving form where none are stored yet).
void createOutline(clsShape &base, const PointList &mPoints, qint32 ID, qint16 ObjektNR,
                   qint32 BackColor, qint32 LineColor, qint32 FndStID, qint32 BezID,
                   const QString &ShapeName, qint16 ShapeType, qint32 attFColor, qint32 attBColor,
                   qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                   qint32 centroidX, qint32 centroidY, qint32 ParentID);
void createOutline(clsShape &base, PointList &&mPoints, qint32 ID, qint16 ObjektNR,
                   qint32 BackColor, qint32 LineColor, qint32 FndStID, qint32 BezID,
                   const QString &ShapeName, qint16 ShapeType, qint32 attFColor, qint32 attBColor,
                   qint32 attLineType, qint32 attSolid, qint32 attHatch, qint32 attWidth,
                   qint32 centroidX, qint32 centroidY, qint32 ParentID);

// The vertices that a drawing reads: NumPoints of them through GetPoint, an
// element it does not deliver staying (0, 0). No vertex at all is "subscript
// out of range". The list is the thread's own, valid until its next call.
const QPolygon &drawnVertices(const clsShape &base);

// While it lasts, the thread draws only the picture's rows from top to
// bottom (its painter clipped to them, and nothing else clipping it): a
// figure outside them is passed over, the pixels laid directly are laid
// only there, everything else is worked out as for the whole picture.
class BandRows
{
public:
    BandRows(qint32 top, qint32 bottom);
    ~BandRows();
    BandRows(const BandRows &) = delete;
    BandRows &operator=(const BandRows &) = delete;

private:
    qint32 m_top, m_bottom;
};
// The thread's band while a BandRows lasts; false while it draws the whole
// picture.
bool bandRows(qint32 &top, qint32 &bottom);

// The ellipse of points and circles: the box from anchor + vertex 0 to
// anchor + vertex 1, a vertex not delivered counting as (0, 0).
bool drawAnchoredEllipse(QPainter *dc, const clsShape &base);

} // namespace ShapeSupport
