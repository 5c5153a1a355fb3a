#pragma once

#include <QString>
#include <QtGlobal>

class Recordset;

// The DXF drawing of the record geodata export: every shape of the steps
// as a polyline or a point with its label, on layers named after the
// record kind, in the colour number of its shape kind.
namespace mExportDB {

// What one shape becomes in the drawing.
struct DxfShapeEntities
{
    enum Entity { None, Polyline, Point };
    Entity entity = None;
    bool closed = false; // polylines only
    QString layer;
    QString textLayer;   // "" when the shape gets no text
    QString text;
};

// The entities of a shape of that kind and type with its label
// (name + "_" + tag) and description; None for a kind no step delivers.
DxfShapeEntities dxfShapeEntities(qint16 shapeArt, qint32 shapeTyp, const QString &label,
                                  const QString &description);

// Writes every shape of the rows of one step (one row per vertex, the
// shape id in column 0, as the geodata queries deliver them) into the DXF
// output that is open. Errors go to the error dialog; a closed recordset
// is one.
void ExportFoundShapesToDXF(Recordset &rs);

} // namespace mExportDB
