#pragma once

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
