#pragma once

#include "core/db/Connection.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class Recordset;
namespace ErrPtnr {
class Scope;
}

// The geodata exports of records (GML, shapefile, DXF): the shapes of the
// record kind ("Asg", "Schnitt", "Planum", "Profil", "Bfn", "Fnd", "EFnd" or
// "All") of the records the filter keeps, one step per shape kind. filter
// and secondFilter are SQL conditions made by program code only (the
// excavation chooser, the search's builders), each beginning with "AND".
namespace mExportDB {

// The record queries a step runs.
enum class GeodataQuery { Asg, Sch, Fl, PR, Bfn, Fnd, EFnd };

// One step of an export: one shape kind of one record kind.
struct GeodataStep
{
    const char *kind;         // the record kind that runs it (and "All")
    GeodataQuery query;
    qint32 shapeArt;
    const char *typCondition; // feature steps only
    const char *suffix;       // the GML file's ending after the base name
    const char *allSuffix;    // the same under "All"
};

inline constexpr GeodataStep kGeodataSteps[] = {
    {"Asg", GeodataQuery::Asg, 2, "", "_Poly.gml", "_Site_Poly.gml"},
    {"Asg", GeodataQuery::Asg, 7, "", "_Points.gml", "_Site_Points.gml"},
    {"Schnitt", GeodataQuery::Sch, 3, "", "_Poly.gml", "_Zone_Poly.gml"},
    {"Planum", GeodataQuery::Fl, 4, "", "_Poly.gml", "_Planum_Poly.gml"},
    {"Profil", GeodataQuery::PR, 11, "", "_Line.gml", "_Profil_Line.gml"},
    {"Bfn", GeodataQuery::Bfn, 5, " AND shapeTyp <> 5 ", "_Poly.gml", "_Feature_Poly.gml"},
    {"Bfn", GeodataQuery::Bfn, 5, " AND shapeTyp = 5 ", "_Line.gml", "_Feature_Line.gml"},
    {"Bfn", GeodataQuery::Bfn, 8, "", "_Points.gml", "_Feature_Points.gml"},
    {"Fnd", GeodataQuery::Fnd, 9, "", "_Points.gml", "_FindingGroup_Points.gml"},
    {"EFnd", GeodataQuery::EFnd, 10, "", "_Points.gml", "_Finding_Points.gml"},
};

// The step runs for the kind: its own kind or "All", compared exactly.
bool geodataStepRuns(const GeodataStep &step, const QString &kind);
// The step's query with the filters it takes.
Recordset geodataStepRows(const GeodataStep &step, const QString &filter,
                          const QString &addFilter,
                          CursorLocation location = CursorLocation::Client);
// The file name of the step's GML file: the name less its last four
// characters and the step's suffix.
QString geodataStepFile(const GeodataStep &step, const QString &kind, const QString &fileName);
// The save dialog of an export ("gml-Datei", "gml"): the chosen name with
// the extension, or "" when cancelled or left empty.
QString askGeodataFile(const QString &description, const QString &ext);
// The file of an export: fileName, or when it is empty the save dialog's
// answer; "" when another output runs (after its message) or the dialog
// was cancelled.
QString geodataTarget(const QString &fileName, const QString &description, const QString &ext);
// The index of a column the writers need; throws SedimoError 3265 when the
// rows lack it.
int geodataColumn(const Recordset &rs, const char *name);
// Throws SedimoError 91 for the closed recordset of a failed query.
void geodataRowsOpen(const Recordset &rs);

// Writes one step's rows; name is the export's chosen file name.
using GeodataStepWriter =
    std::function<void(Recordset rows, const GeodataStep &step, const QString &name)>;
// The frame of every geodata export under the entry's scope: refused while
// another output runs; an empty fileName asked for with the save dialog
// (description, ext), cancelling ends silently (false); then each step of
// the kind written, a step's failed query reported to the scope (leaving
// ends the export without the message), and "Der Export wurde beendet.".
// With progress the export runs with the progress window, lets events
// through before each step and ends at a stop; without, it runs to its end
// and lets no events through. location is where each step's rows are kept
// (Server: forward-only, for a writer that reads them once in order). True
// once the steps ran.
bool runGeodataExport(ErrPtnr::Scope &scope, const QString &description, const QString &ext,
                      const QString &filter, const QString &kind, const QString &fileName,
                      const QString &secondFilter, bool withProgress,
                      const GeodataStepWriter &writeStep,
                      CursorLocation location = CursorLocation::Client);

// The columns of a step's rows that the writers read, found by name (letter
// case ignored) once; a missing one throws SedimoError 3265.
struct GeodataColumns
{
    int art, typ, owner, uuid, name, description, dating, site, epsg, x, y, z;
    explicit GeodataColumns(const Recordset &rs);
};
// A vertex ordinate of the row; Null or empty throws SedimoError 94.
double geodataOrdinate(const Recordset &rs, int column);

// The shapes of one kind with their vertices, one row per vertex: every
// column of tbShapes (ShapeID first), every column of tbShapeKoordinaten,
// then epsg, name, dating, description, site and uuid; ordered by owner,
// shape and vertex (features also by shape type). A record whose lookup row
// (kind, dating, description, form, material) is missing is kept, that text
// Null. A closed recordset when the query failed.
Recordset getGMLAsgRS(const QString &filter, qint32 shapeArt,
                      CursorLocation location = CursorLocation::Client);
Recordset getGMLSchRS(const QString &filter, qint32 shapeArt,
                      CursorLocation location = CursorLocation::Client);
Recordset getGMLFlRS(const QString &filter, qint32 shapeArt,
                     CursorLocation location = CursorLocation::Client);
Recordset getGMLPRRS(const QString &filter, qint32 shapeArt,
                     CursorLocation location = CursorLocation::Client);
Recordset getGMLBfnRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                      const QString &typCondition,
                      CursorLocation location = CursorLocation::Client);
Recordset getGMLFndRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                      CursorLocation location = CursorLocation::Client);
Recordset getGMLEFndRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                       CursorLocation location = CursorLocation::Client);

// One GML file per step that finds shapes, then "Der Export wurde beendet.".
// An empty fileName is asked for; cancelling ends silently. True once the
// steps ran.
bool createGMLQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());
bool createSHPQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());
// One DXF drawing of the steps' shapes under the name (asked for when
// empty; cancelling ends silently), then the question whether to open it.
// True once the file was written.
bool createDXFQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());

} // namespace mExportDB
