#pragma once

#include "shapes/IShape.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>

class clsShape;
class Connection;

// The shape store: map geometries (rows of tbShapes) with their ordered
// vertices (tbShapeKoordinaten), the point geometries built from the
// coordinates stored with records, and the measures every geometry keeps
// (area, centroid, extent) for the map's drawing.
namespace Module1 {

// The ShapeID of the geometry of a record (owner ids fndStID/bezID, kind),
// creating the row when there is none or forceNew is set. A colour of 0
// becomes the kind's default and is written back. isNew is True when a row
// was inserted. The new row and the kind given to rows an interrupted
// creation left are one transaction (a savepoint inside the caller's): a
// database error is thrown to the caller with nothing of it kept; 0 when
// the insert stored no row.
qint32 getShapeIDForObject(qint32 fndStID, qint32 bezID, qint32 kind, qint32 &color,
                           const QString &label, qint32 typ, bool forceNew, bool &isNew,
                           qint32 parentID);

// Appends the vertex (x, y, z) to a geometry; a point geometry (kinds 6-10)
// keeps only this one, and its measures (area 1, centroid and extent at the
// vertex) are stored with it; any other geometry is measured again from
// all its vertices. All in one transaction (a savepoint inside
// the caller's): a database error is thrown to the caller with nothing
// changed, a point's old vertex kept. False (nothing changed) when the
// insert stored no row; True when the vertex was stored.
bool addShapeKoord(qint32 shapeID, double x, double y, double z);
// Appends the vertices (x, y, z of each in turn) to a geometry that is not
// a point, numbered on from its highest, in a few statements instead of
// several per vertex, and measures it once: it is left as addShapeKoord
// for each vertex in turn leaves it. One transaction (a savepoint inside the
// caller's): a database error is thrown to the caller with nothing kept.
// False (nothing kept) when not every vertex was stored.
bool addShapeKoords(qint32 shapeID, const QList<double> &xyz);

// A record's map point (a point kind, 6-10): its geometry (type 1, no
// parent, found or made with the colour and label) holding the one vertex
// (x, y, z), in one transaction. A database error is thrown to the caller
// as it came, and error 5 with failText under source when either was not
// written without one: the record's coordinate must not be stored without
// its point. The geometry's ShapeID.
qint32 setObjectPoint(qint32 fndStID, qint32 bezID, qint32 kind, qint32 color,
                      const QString &label, double x, double y, double z,
                      const QString &failText, const QString &source);

// Deletes a geometry with its vertices and group memberships and, for an
// outer contour (parentID 0), its inner contours with theirs, after the
// user's confirmation (ask: the question naming the owner; inner contours
// are always confirmed). bezID, fndStID and kind passed as 0 are read from
// the row and written back. clear also removes the record coordinate the
// point was made from (kinds 6, 8, 9, 10). One transaction; 1 when the
// geometry was deleted, 0 when the user declined or a statement failed
// (reported; nothing is changed then).
qint32 deleteShape(qint32 shapeID, bool clear, bool ask, qint32 &bezID, qint32 &fndStID,
                   qint32 &kind, qint32 parentID);

// A new shape object holding the owner ids, kind, label, id, area and parent
// of a stored geometry; owner ids and kind 0 and an empty label when there
// is no such row. A Null where a value is needed, or a failing read, is an
// error for the caller.
std::unique_ptr<clsShape> getShapeByID(qint32 shapeID);

// The label of the record that owns a geometry, as the delete question names
// it ("Ausgrabung: T1 Befund: 12"); "" for an unknown kind. A failing read
// is an error for the caller.
QString getShapeObjectName(qint32 fndStID, qint32 bezID, qint32 kind);

// The point geometries (kinds 6-10) of many records of one kind, placed in
// bulk: the rows are those that getShapeIDForObject (type 1, no parent, not
// forced) followed by addShapeKoord would write for each record in turn,
// written by a few statements per flush instead of several per record. The
// existing geometries of the kind (of one excavation or find spot, or of
// all) are read once; those of the records still without one are read again
// inside each flush's transaction, so a record never gets a second one.
class PointShapes
{
public:
    // The points of the records of one excavation or find spot (fndStID). A
    // colour of 0 becomes the kind's default. SedimoError 5 for a kind that
    // is no point kind.
    PointShapes(qint32 fndStID, qint32 kind, qint32 color);
    // The points of records of any excavation or find spot, named with each
    // place.
    PointShapes(qint32 kind, qint32 color);
    // The points of the records bezIDs only, of any excavation or find spot:
    // just their geometries are read, on the main connection, and a failing
    // read is thrown (for a caller inside its own transaction).
    PointShapes(qint32 kind, qint32 color, const QList<qint32> &bezIDs);

    // Queues the point of record bezID: its geometry is found, or created
    // with the name label, and its one vertex becomes (x, y, z). A later
    // point of the same record replaces an earlier one.
    void place(qint32 bezID, const QString &label, double x, double y, double z);
    void place(qint32 fndStID, qint32 bezID, const QString &label, double x, double y, double z);

    // Writes the queued points in one transaction (a savepoint inside the
    // caller's). A failure writes none of them, keeps them queued for a
    // repeated flush and is thrown to the caller.
    void flush();

    // The geometry a record's point is in, once flushed; 0 when the record
    // has none (its new row was not stored).
    qint32 shapeOf(qint32 fndStID, qint32 bezID) const;
    // True when one of the records bezIDs given to the constructor has a
    // row an interrupted creation left. A flush makes that row a geometry of
    // the kind but keeps each record's points in the geometry it chose,
    // while placing them one at a time would put a record's later points
    // into that older row.
    bool hasUnfinishedRows() const { return m_unfinished; }

private:
    struct Vertex
    {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    // A record's owner pair (fndStID, bezID) as one key.
    using Owner = quint64;
    static Owner ownerOf(qint32 fndStID, qint32 bezID);
    void readExisting(const QString &where, const QVariantList &binds);
    // The statements of a flush on c; the owners whose new geometry it
    // found are added to created as they are found.
    void writeQueued(Connection &c, QList<Owner> &created);

    qint32 m_fndStID;
    qint32 m_kind;
    qint32 m_color;
    QHash<Owner, qint32> m_shapeOf;    // record -> its geometry
    QList<Owner> m_newOwners;          // records without a geometry, in order
    QHash<Owner, QString> m_newLabels; // their names
    QList<Owner> m_placed;             // records with a queued point, in order
    QHash<Owner, Vertex> m_vertexOf;   // their last point
    bool m_unfinished = false;
};

// Removes the geometries of an owner (ShapeBezID) of one kind, of whatever
// excavation, with their vertices, group memberships and inner contours, in
// one transaction (a savepoint inside the caller's). True when a geometry
// was deleted; false when the owner has none. A failure deletes nothing and
// is thrown to the caller.
bool deleteObjectShape(qint32 bezID, qint32 kind);

// Builds one point geometry per record from the coordinates stored with it:
// kind 6 find spots, 8 features, 9 find groups, 10 single finds, -1 all of
// them; asgID limits features and finds to one excavation (0 = all). Kind 8
// first adds a coordinate point for every feature that has a drawing but
// none yet. Existing geometries are reused; only their vertex moves. A find
// (group or single) without a height gets its point from its two plane
// coordinates at height 0. Always returns False.
bool fillShapes(qint32 kind, qint32 asgID);

// The area of a geometry from its vertices; 1 where it encloses no area
// (no vertex, a point, a line), since the map hides geometries by area.
double calcShapeArea(qint32 shapeID);

// The centroid of a geometry whose area (as calcShapeArea gives it) is
// known: (0, 0) without vertices, the vertex of a point, the middle of two
// corners, the centroid of a ring (the middle of its extent where it
// encloses no area). An area of 0 for a ring is reported as a division by
// zero and gives (0, 0).
POINTAPI_D calcShapeCentroid(qint32 shapeID, double area);

// The extent of a geometry: index 0 the minimum corner, 1 the maximum
// corner; both (0, 0) without vertices. None when the reading failed (the
// failure was reported).
std::optional<std::array<POINTAPI_D, 2>> calcShapeMinMax(qint32 shapeID);

// Moves vertex koordNumber of a geometry to (x, y, z) and measures the
// geometry again. False (measures left as stored) when the update did not
// run.
bool changeShapeKoord(qint32 shapeID, qint32 koordNumber, double x, double y, double z);

// The extent of all vertices of an excavation's geometries: its outlines and
// points (kinds 2, 7, owned by the excavation itself) and those of its
// trenches, areas, profiles, features and finds (the other kinds but the
// find-spot ones). 1 when one of the four values is not 0, else -1 (no
// vertex, or a failure that was reported).
qint32 getASGExtent(qint32 asgID, double &minX, double &minY, double &maxX, double &maxY);

// Places vertex `from` of a geometry directly after vertex `to` (to < from
// moves it towards the start, to >= from towards the end; to = from changes
// nothing) and measures the geometry again. The vertices stay numbered 1..n
// without gaps. One transaction: a statement that fails throws to the
// caller, and nothing is changed. True when the vertex was placed.
bool renumberShapeKoord(qint32 shapeID, qint32 from, qint32 to);

// Moves every vertex of a geometry by the offset that brings vertex
// `number` to (x, y); heights and inner contours stay. One transaction, a
// failure throws to the caller. False (nothing written) when that vertex
// does not exist.
bool moveShapeByKoord(qint32 shapeID, qint32 number, double x, double y);

// Deletes the vertex with the highest number of the geometry being drawn
// and stamps the geometry, both in one transaction; its measures are left
// to the finishing of the drawing. False for a geometry without vertices or
// a failed delete or stamp (reported; the vertex stays).
bool RemoveLastShapePoint(qint32 shapeID);

// Stores area, centroid and extent of one geometry and stamps LastChange.
void InsertShapeAreaAndCentroid(qint32 shapeID);

// Stores area, centroid and extent of every geometry; LastChange stays.
void insertAllShpArea();

} // namespace Module1
