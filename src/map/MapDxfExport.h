#pragma once

#include "reports/BatchedLookup.h"

#include <QList>
#include <QString>

class QObject;
class Recordset;
namespace ErrPtnr {
class Scope;
}

// The map's geometries as one layered DXF drawing: every outline a closed
// polyline, every point geometry a point, each on a layer of its name and
// kind and followed by its label. Widget-free: the window hands over the
// rows (its layer query or its search result) and the file name.
namespace MapDxfExport {

// The kind condition of the layer query: the checked kinds in entry order
// (" AND shapeArt IN(2,5,8) "), or "" when none or all of the entryCount
// kind entries are checked.
QString kindCondition(const QList<int> &checkedKinds, int entryCount);
// The layer variant's statement: geometries joined with their vertices, by
// kind, geometry and vertex order.
QString layerStatement(const QString &kindCondition);

// What a geometry of a kind is written as.
struct GeometryTexts
{
    enum Entity { None, Polyline, Point };
    Entity entity = None;
    QString layer;      // cleaned of \ / : ? * ^ " < > | ( )
    QString label;
    QString labelLayer;
};
// The texts the labels of a drawing look up, read for a batch of its
// geometries at a time in the order they are written, not one query per
// geometry; each gives what its one-record helper of mDBHelper gives ("" for
// a missing record or lookup row, or a Null).
class LabelLookups
{
public:
    LabelLookups();
    // The owners in the order the drawing asks for them: features (kinds 5
    // and 8) and single finds (kind 10).
    void expect(const QList<qint32> &bfnIds, const QList<qint32> &fndIds);
    // The feature's short description (getBfnKurzanspracheText).
    QString bfnKurzansprache(qint32 bfnID);
    // The find group's and the single find's numbers, one blank between
    // them (getEFundFullNr with " ").
    QString efundFullNr(qint32 fndID);
    // The single find's form (getEFundFormText).
    QString efundForm(qint32 fndID);

private:
    BatchedLookup<QString> m_kurzansprache;
    BatchedLookup<QString> m_fullNr;
    BatchedLookup<QString> m_form;
};

// The kind table: kinds 1 to 10 (11 and any other: nothing). bezID is the
// owner record, for the lookups of kinds 5, 8 and 10.
GeometryTexts geometryTexts(int kind, const QString &name, qint32 bezID, LabelLookups &lookups);

// Writes the rows from the current one as the drawing fileName, each run of
// rows with the same first column one geometry. Every failure goes to the
// scope's error dialog and its answer is obeyed; a run left there saves no
// file. No row: "Keine Daten vorhanden!" and no file. True when the file
// was saved.
bool writeDrawing(Recordset &rows, const QString &fileName, ErrPtnr::Scope &scope,
                  QObject *owner);

} // namespace MapDxfExport
