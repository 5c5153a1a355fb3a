#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Recordset;

// The GML files of the record geodata export and their application schema.
namespace mExportDB {

// How a shape is drawn in GML.
enum class GmlGeometry { Line, Polygon, Point };

// A line when the type is 5 or the kind 11, else a point from kind 6 on,
// else a polygon.
GmlGeometry gmlGeometryOf(qint32 shapeArt, qint32 shapeTyp);
// The local name of the file's feature elements for the kind (and, for
// kind 5, the type) of its first shape: "siteObjPoly", "featureObjLine", ...;
// "" for a kind without features.
QString gmlFeatureName(qint32 shapeArt, qint32 shapeTyp);
// The coordinates text of one shape: "x,y,z" per vertex joined by blanks;
// a line ends with a blank, a polygon repeats its first vertex, a point has
// its first vertex only.
QString gmlCoordinates(GmlGeometry geometry, const QList<double> &x, const QList<double> &y,
                       const QList<double> &z);

// One GML file of the rows (one per vertex: the shape id in column 0, then
// ShapeArt, ShapeTyp, ShapeBezID, the vertex and the columns epsg, name,
// dating, description, site, uuid): one feature per owner holding all its
// shapes. No file for an empty or closed recordset (a closed one is reported
// as an error); the schema beside it (same name, ".xsd") is written unless
// one declaring the file's feature is already there. Any failure leaves no
// file and an older one of that name as it was; the recordset is released.
void writeGML(Recordset rs, const QString &fileName);
// The application schema of the feature of that kind and type, replacing a
// file at path.
void writeGMLXsd(const QString &path, qint32 art, qint32 typ);
// The feature element names an existing schema declares (its xs:element
// names); empty when there is no readable file.
QStringList gmlSchemaElements(const QString &path);

} // namespace mExportDB
