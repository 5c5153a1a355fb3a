#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// The shape store: map geometries (rows of tbShapes) with their ordered
// vertices (tbShapeKoordinaten), the point geometries built from the
// coordinates stored with records, and the measures every geometry keeps
// (area, centroid, extent) for the map's drawing.
namespace Module1 {

// The ShapeID of the geometry of a record (owner ids fndStID/bezID, kind),
// creating the row when there is none or forceNew is set. A colour of 0
// becomes the kind's default and is written back. isNew is True when a row
// was inserted. 0 when the new row could not be read back.
qint32 getShapeIDForObject(qint32 fndStID, qint32 bezID, qint32 kind, qint32 &color,
                           const QString &label, qint32 typ, bool forceNew, bool &isNew,
                           qint32 parentID);

// Appends the vertex (x, y, z) to a geometry; a point geometry (kinds 6-10)
// keeps only this one. True when the vertex row was inserted.
bool addShapeKoord(qint32 shapeID, double x, double y, double z);

// The point geometries (kinds 6-10) of many records of one excavation or
// find spot (fndStID) and one kind, placed in bulk: the rows are those that
// getShapeIDForObject (type 1, no parent, not forced) followed by
// addShapeKoord would write for each record in turn, written by a few
// statements per flush instead of several per record. The existing
// geometries of fndStID and kind are read once.
class PointShapes
{
public:
    // A colour of 0 becomes the kind's default. SedimoError 5 for a kind
    // that is no point kind.
    PointShapes(qint32 fndStID, qint32 kind, qint32 color);

    // Queues the point of record bezID: its geometry is found, or created
    // with the name label, and its one vertex becomes (x, y, z). A later
    // point of the same record replaces an earlier one.
    void place(qint32 bezID, const QString &label, double x, double y, double z);

    // Writes the queued points. A failing statement is reported by the
    // statement service, and the flush goes on with the next one.
    void flush();

private:
    struct Vertex
    {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    qint32 m_fndStID;
    qint32 m_kind;
    qint32 m_color;
    QHash<qint32, qint32> m_shapeOf;    // record -> its geometry
    QList<qint32> m_newOwners;          // records without a geometry, in order
    QHash<qint32, QString> m_newLabels; // their names
    QList<qint32> m_placed;             // records with a queued point, in order
    QHash<qint32, Vertex> m_vertexOf;   // their last point
};

// Removes the geometry of an owner (ShapeBezID) of one kind, of whatever
// excavation, with its vertices. True when a geometry was deleted; false
// when the owner has none.
bool deleteObjectShape(qint32 bezID, qint32 kind);

// Builds one point geometry per record from the coordinates stored with it:
// kind 6 find spots, 8 features, 9 find groups, 10 single finds, -1 all of
// them; asgID limits features and finds to one excavation (0 = all). Kind 8
// first adds a coordinate point for every feature that has a drawing but
// none yet. Existing geometries are reused; only their vertex moves. Always
// returns False.
bool fillShapes(qint32 kind, qint32 asgID);

// The area of a geometry from its vertices; 1 where it encloses no area
// (no vertex, a point, a line), since the map hides geometries by area.
double calcShapeArea(qint32 shapeID);

// Stores area, centroid and extent of one geometry and stamps LastChange.
void InsertShapeAreaAndCentroid(qint32 shapeID);

// Stores area, centroid and extent of every geometry; LastChange stays.
void insertAllShpArea();

} // namespace Module1
