#pragma once

// What the files of the shape store share: constants, the reading of a
// geometry's vertices and the measuring of a vertex list. For the shape
// store's own files only.

#include "core/FieldValue.h"
#include "core/db/FndStKoordArt.h"
#include "shapes/IShape.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Connection;

namespace Module1::ShapeStore {

// The module the shape store reports its errors under.
QString moduleName();

// ShapeArt of a row left unfinished by an older creation of a geometry.
constexpr qint32 kCreatingMarker = -1000;
// Owner kinds of the point geometries.
constexpr qint32 kFndStPoint = 6;
constexpr qint32 kAsgPoint = 7;
constexpr qint32 kBfnPoint = 8;
constexpr qint32 kFndPoint = 9;
constexpr qint32 kEFndPoint = 10;
// Lookup entry "Mittelpunkt" of the find-spot coordinate kinds.
constexpr qint32 kFndStCentre = FndStKoordArt::Mittelpunkt;
// Feature detail of a coordinate point.
constexpr qint32 kBfnCoordinate = 961;

inline bool isPointKind(qint32 kind)
{
    return kind >= kFndStPoint && kind <= kEFndPoint;
}

// A number the geometry needs: Null is an error (94), as is a non-number.
double requiredNumber(const FieldValue &v);
// An id or kind the geometry needs: Null is an error (94).
qint32 requiredLong(const FieldValue &v);

// The SQL literal of the present date and time.
QString nowLiteral();

// Deletes the rows of one geometry on c: its vertices, its group
// memberships and its row, and with withInnerContours first those of its
// inner contours. The drawing attributes are left to their next rebuild,
// which drops the rows of deleted geometries. For the caller's transaction;
// throws on failure.
void deleteGeometryRows(Connection &c, qint32 shapeID, bool withInnerContours);

struct Vertex
{
    double x = 0;
    double y = 0;
};

// The vertices of a geometry in their order, read once.
QList<Vertex> readVertices(qint32 shapeID);

// What one pass over a vertex list gives: its extent and, for a ring, the
// sums the area and the centroid are made of.
struct VertexSums
{
    qsizetype count = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double twiceArea = 0; // signed; 0 for a ring without enclosed area
    double sumX = 0, sumY = 0;
    Vertex first, second; // the vertices of a point or a two-corner rectangle
};
VertexSums sumVertices(const QList<Vertex> &v);

// The area with the zero rule: 1 where the list encloses none.
double areaOf(const VertexSums &s);
// The centroid for a given area; a ring with area 0 is a division by zero
// (SedimoError 11).
POINTAPI_D centroidOf(const VertexSums &s, double area);

struct ShapeMeasures
{
    double area = 0;
    double centroidX = 0;
    double centroidY = 0;
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};
ShapeMeasures measure(const QList<Vertex> &v);

// Many rows in one statement: the rows go in as one bound JSON text, an
// array of arrays of numbers, which this table expression reads back as
// rows j, field k of a row being "j.value ->> k" (cast to its type). Bound
// one by one, the values of tens of thousands of rows cost more than the
// writing itself on both kinds.
QString jsonRowSource(const Connection &c);

// Many ids in one statement: the table expression that reads them back as
// rows j with the id in j.value, and the one text to bind for them.
struct IdRows
{
    QString source;
    QString text;
};
IdRows idRows(const Connection &c, const QList<qint32> &ids);

// Stores the measures of one geometry through the statement service
// (reported there when it fails); stampLastChange also stamps the row.
void storeMeasures(qint32 shapeID, const ShapeMeasures &m, bool stampLastChange);
// Measures the geometry from its stored vertices and stores the measures and
// the stamp on c, the main connection, inside the caller's transaction: a
// failure throws, so a vertex change never stays without the measures that
// cover it.
void remeasure(Connection &c, qint32 shapeID);

} // namespace Module1::ShapeStore
