#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Recordset;

// The shapefile sets of the record geodata export: one set per step (main
// file, index, attribute table and projection file), written through the
// shapefile writer.
namespace mExportDB {

// The ending after the base name of a set whose first shape has that kind
// (and type, for kind 5): "_SitePolygon.shp", "_FeatureLine.shp", ...;
// "" for a kind no step writes.
QString shpSuffix(qint32 shapeArt, qint32 shapeTyp);
// The shape type of that set: 13 (polyline with Z) for type 5 or kind 11,
// else 15 (polygon with Z) below kind 6, else 11 (point with Z).
int shpShapeType(qint32 shapeArt, qint32 shapeTyp);
// An attribute text: Null or empty gives "-", umlauts and ß are spelled
// out, then the text is cut to width characters.
QString shpText(const FieldValue &value, int width);
// The vertex indexes of a record of that kind and type with n stored
// vertices: a ring (below kind 6, type not 5) repeats its first vertex, a
// line keeps them as stored, a point (kinds 6 to 10) keeps its first, a
// point of type 5 none.
QList<int> shpVertexOrder(qint32 shapeArt, qint32 shapeTyp, int n);

// One set of the rows (one per vertex: the shape id in column 0, ShapeArt,
// ShapeTyp, the vertex and the columns uuid, name, description, dating,
// site and epsg, compared without letter case), named by fileName less its
// last four characters and the suffix of the first row. The old table,
// index and projection file of that name go to the trash first; the
// projection file is the coordinate system text of the last shape's code,
// written when the database has that column. Nothing for a recordset
// without rows. Failures go to the error dialog; leaving there keeps the
// records written so far and writes no projection file. The recordset is
// closed.
void ExportShapesToSHP(Recordset rs, const QString &fileName);

} // namespace mExportDB
