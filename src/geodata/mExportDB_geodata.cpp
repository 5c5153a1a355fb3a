// The rows of the record geodata exports (GML, shapefile, DXF): the shapes
// of a record kind that the filter keeps, one query per shape kind.
#include "geodata/mExportDB_geodata.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "geodata/mExportDB_gml.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"
#include "reports/mExportDB_lists.h"

#include <QWidget>

#include <memory>

namespace mExportDB {

namespace {

// Every query: the shape and its vertices first (the shape id in column 0),
// then the six columns the writers read by name. Each row is one vertex (the
// vertices' key) and every other table joins by its key, so no two rows are
// alike: a DISTINCT would only make the database compare every column of
// every row, about a third of a shapefile export.
const char *const kShapeColumns = "SELECT tbShapes.*, tbShapeKoordinaten.*, "
                                  "tbAusgrab.EPSG AS epsg, ";
const char *const kShapeJoin = "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND "
                               "tbShapes.ShapeArt = ";
// Ordering by shape and then vertex number keeps a shape's rows together and in drawing order. The
// DXF writer depends on it: it collects rows for as long as the shape id stays the same, so
// scattered rows would fall apart into several shapes.
const char *const kOrder =
    " ORDER BY tbShapes.ShapeBezID, tbShapes.ShapeID, tbShapeKoordinaten.ShapeKoordNumber";

// The statement of a query: its columns after epsg, its tables after the
// shapes and vertices (the excavation among them), its joins after the shape
// kind, then the conditions in order. The lookups a record names come by
// outer joins in the tables: a record whose lookup row is missing (master
// data of another installation) is written with that text empty.
QString shapeQuery(const char *columns, const char *tables, const char *joins, qint32 shapeArt,
                   const QString &conditions, const char *order = kOrder)
{
    // The conditions follow the joins directly, so they are either empty or begin with "AND". The
    // order text has to bring its own leading blank, as nothing is inserted before it.
    return QLatin1String(kShapeColumns) + QLatin1String(columns) +
           QStringLiteral(" FROM tbShapes, tbShapeKoordinaten, ") + QLatin1String(tables) +
           QStringLiteral(" WHERE ") + QLatin1String(kShapeJoin) + QString::number(shapeArt) +
           QStringLiteral(" AND ") + QLatin1String(joins) + QLatin1Char(' ') + conditions +
           QLatin1String(order);
}

// The procedure name goes only into the error scope, so that a failure is reported under the query
// function that was called.
Recordset runQuery(const char *procedure, const QString &sql, CursorLocation location)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Public Function ") + QLatin1String(procedure) +
                             QStringLiteral("() As Recordset"));
    Recordset rs;
    // The recordset is declared outside the step, so a query that throws leaves it as constructed,
    // and the caller gets a closed one to test with geodataRowsOpen.
    scope.step([&] { rs = Navigation::executeSQL(sql, nullptr, location); });
    return rs;
}

} // namespace

Recordset getGMLAsgRS(const QString &filter, qint32 shapeArt, CursorLocation location)
{
    // The excavation owns these shapes directly, so name and site are the same text, and the
    // dating is a fixed '-' to give the writers the column they look up.
    return runQuery(
        "getGMLAsgRS",
        shapeQuery("tbAusgrab.AsgTxt AS name, '-' AS dating, AuswahlDescription.AuswahlKategorie "
                   "AS description, tbAusgrab.AsgTxt AS site, tbAusgrab.mGUID AS uuid",
                   "tbAusgrab LEFT JOIN tbAuswahl AS AuswahlDescription ON "
                   "AuswahlDescription.AuswahlID = tbAusgrab.AsgGrabungsart",
                   "tbAusgrab.AsgID = tbShapes.ShapeBezID", shapeArt, filter), location);
}

Recordset getGMLSchRS(const QString &filter, qint32 shapeArt, CursorLocation location)
{
    // No lookups are joined here. The trench and its excavation are inner joins, so a shape whose
    // trench row is missing yields no rows.
    return runQuery("getGMLSchRS",
                    shapeQuery("tbSchnitt.SchnittNr AS name, '-' AS dating, '-' AS description, "
                               "tbAusgrab.AsgTxt AS site, tbSchnitt.mGUID AS uuid",
                               "tbAusgrab, tbSchnitt",
                               "tbAusgrab.AsgID = tbSchnitt.SchnittAsgNr AND tbSchnitt.SchnittID "
                               "= tbShapes.ShapeBezID",
                               shapeArt, filter), location);
}

namespace {

// Plana (1) and profiles (2) share their query.
Recordset areaRows(const char *procedure, qint32 flaecheArt, const QString &filter,
                   qint32 shapeArt, CursorLocation location)
{
    // The joined text is kept in a named variable because shapeQuery takes a bare pointer; the
    // bytes have to live until the statement has been built. The FlaecheArt condition separates
    // the two area kinds, which share one table.
    const QByteArray joins = "tbAusgrab.AsgID = tbSchnitt.SchnittAsgNr AND tbSchnitt.SchnittID = "
                             "tbFlaeche.FlaecheSchnittNr AND tbFlaeche.FlaecheID = "
                             "tbShapes.ShapeBezID AND tbFlaeche.FlaecheArt = " +
                             QByteArray::number(flaecheArt);
    // The name joins the trench number and the area number, so area 2 in trench 14 is written as
    // "14-2".
    return runQuery(procedure,
                    shapeQuery("tbSchnitt.SchnittNr & '-' & tbFlaeche.FlaecheNr AS name, '-' AS "
                               "dating, tbFlaeche.FlaecheBemerkung AS description, "
                               "tbAusgrab.AsgTxt AS site, tbFlaeche.mGUID AS uuid",
                               "tbAusgrab, tbSchnitt, tbFlaeche", joins.constData(), shapeArt,
                               filter), location);
}

} // namespace

Recordset getGMLFlRS(const QString &filter, qint32 shapeArt, CursorLocation location)
{
    return areaRows("getGMLFlRS", 1, filter, shapeArt, location);
}

Recordset getGMLPRRS(const QString &filter, qint32 shapeArt, CursorLocation location)
{
    return areaRows("getGMLPRRS", 2, filter, shapeArt, location);
}

Recordset getGMLBfnRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                      const QString &typCondition, CursorLocation location)
{
    // tbBefund has to stand directly before the LEFT JOINs: the comma binds more loosely than
    // JOIN, so an ON clause can use only tables of its own join chain. The type condition comes
    // first and carries blanks at both ends. Sorting by ShapeTyp before ShapeID puts a feature's
    // outlines (type 1) ahead of its higher types, and a shape's vertices still stay together,
    // since all of them share the one type of their shape.
    return runQuery(
        "getGMLBfnRS",
        shapeQuery("tbBefund.BfnNr AS name, AuswahlDat.AuswahlKategorie AS dating, "
                   "AuswahlDescription.AuswahlKategorie AS description, tbAusgrab.AsgTxt AS "
                   "site, tbBefund.mGUID AS uuid",
                   "tbAusgrab, tbBefund LEFT JOIN tbAuswahl AS AuswahlDescription ON "
                   "AuswahlDescription.AuswahlID = tbBefund.BfnKurzansprache LEFT JOIN "
                   "tbAuswahl AS AuswahlDat ON AuswahlDat.AuswahlID = tbBefund.BfnDatierung",
                   "tbAusgrab.AsgID = tbBefund.BfnAsgNr AND tbBefund.BfnID = "
                   "tbShapes.ShapeBezID",
                   shapeArt, typCondition + filter + addFilter,
                   " ORDER BY tbShapes.ShapeBezID, tbShapes.ShapeTyp, tbShapes.ShapeID, "
                   "tbShapeKoordinaten.ShapeKoordNumber"), location);
}

Recordset getGMLFndRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                      CursorLocation location)
{
    // tbAuswahl is joined twice under two aliases, one for each end of the dating range, which is
    // written as "from - to". filter and addFilter are put together with nothing between them, so
    // any blank needed there has to come from the strings.
    return runQuery(
        "getGMLFndRS",
        shapeQuery("tbFundGrp.FndNr AS name, AuswahlDatVon.AuswahlKategorie & ' - ' & "
                   "AuswahlDatBis.AuswahlKategorie AS dating, tbFundGrp.FndMemo AS "
                   "description, tbAusgrab.AsgTxt AS site, tbFundGrp.mGUID AS uuid",
                   "tbAusgrab, tbFundGrp LEFT JOIN tbAuswahl AS AuswahlDatVon ON "
                   "AuswahlDatVon.AuswahlID = tbFundGrp.FndDatierungVon LEFT JOIN tbAuswahl AS "
                   "AuswahlDatBis ON AuswahlDatBis.AuswahlID = tbFundGrp.FndDatierungBis",
                   "tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND tbFundGrp.FndGrpID = "
                   "tbShapes.ShapeBezID",
                   shapeArt, filter + addFilter), location);
}

Recordset getGMLEFndRS(const QString &filter, qint32 shapeArt, const QString &addFilter,
                       CursorLocation location)
{
    // A single find reaches its excavation only through its find group, hence the extra table.
    // Both tables have a FndNr column, so it must stay qualified; group 120 and find 3 give the
    // name "120-3".
    return runQuery(
        "getGMLEFndRS",
        shapeQuery("tbFundGrp.FndNr & '-' & tbEFund.FndNr AS name, AuswahlDat.AuswahlKategorie "
                   "AS dating, tbAuswahlTyp.AuswahlTypText & ' - ' & AuswahlDesc.AuswahlKategorie "
                   "AS description, tbAusgrab.AsgTxt AS site, tbEFund.mGUID AS uuid",
                   "tbAusgrab, tbFundGrp, tbEFund LEFT JOIN tbAuswahl AS AuswahlDesc ON "
                   "AuswahlDesc.AuswahlID = tbEFund.FndForm LEFT JOIN tbAuswahl AS AuswahlDat "
                   "ON AuswahlDat.AuswahlID = tbEFund.FndDatierung LEFT JOIN tbAuswahlTyp ON "
                   "tbAuswahlTyp.AuswahlTypID = tbEFund.FndMaterial",
                   "tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND tbFundGrp.FndGrpID = "
                   "tbEFund.FndGrpNr AND tbEFund.FndID = tbShapes.ShapeBezID",
                   shapeArt, filter + addFilter), location);
}

QString geodataTarget(const QString &fileName, const QString &description, const QString &ext)
{
    // The check comes before the save dialog, so nobody is asked for a name that could not be
    // used. Callers see the same empty string for a refusal and for a cancelled dialog.
    if (OutputRun::refuseIfActive(Module1::mainWindow()))
        return QString();
    // A name passed in is taken unchanged; only the dialog's answer is given the extension.
    return fileName.isEmpty() ? askGeodataFile(description, ext) : fileName;
}

int geodataColumn(const Recordset &rs, const char *name)
{
    const int i = rs.fieldIndex(QLatin1String(name));
    // Stopping here keeps a negative index from being used as a column number later, and the
    // message names the column that is absent.
    if (i < 0)
        throw SedimoError(3265, QStringLiteral("Das Feld ") + QLatin1String(name) +
                                    QStringLiteral(" fehlt."));
    return i;
}

void geodataRowsOpen(const Recordset &rs)
{
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                             "festgelegt"));
}

GeodataColumns::GeodataColumns(const Recordset &rs)
{
    // The fields have no initial values, so a column added to the struct must also be looked up
    // here. A missing column throws out of the constructor, and no partly filled object remains.
    const auto at = [&rs](const char *n) { return geodataColumn(rs, n); };
    art = at("ShapeArt");
    typ = at("ShapeTyp");
    owner = at("ShapeBezID");
    uuid = at("uuid");
    name = at("name");
    description = at("description");
    dating = at("dating");
    site = at("site");
    epsg = at("epsg");
    x = at("ShapeKoordX");
    y = at("ShapeKoordY");
    z = at("ShapeKoordZ");
}

double geodataOrdinate(const Recordset &rs, int column)
{
    const FieldValue v = rs.field(column);
    // Only a missing value is refused; a stored 0 is a valid ordinate and passes through.
    if (v.isNull() || v.isEmpty())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null (Koordinate)"));
    return v.toDouble();
}

bool geodataStepRuns(const GeodataStep &step, const QString &kind)
{
    // "Bfn" matches three steps: areas, lines and points. A kind that matches none, such as "bfn"
    // in lower case, runs no step, yet runGeodataExport still shows its closing message and
    // returns true.
    return kind == QLatin1String("All") || kind == QLatin1String(step.kind);
}

Recordset geodataStepRows(const GeodataStep &step, const QString &filter,
                          const QString &addFilter, CursorLocation location)
{
    // The second filter reaches only features, find groups and single finds. Under "All" the
    // excavation, trench and area steps are therefore limited by the first filter alone.
    switch (step.query) {
    case GeodataQuery::Asg:
        return getGMLAsgRS(filter, step.shapeArt, location);
    case GeodataQuery::Sch:
        return getGMLSchRS(filter, step.shapeArt, location);
    case GeodataQuery::Fl:
        return getGMLFlRS(filter, step.shapeArt, location);
    case GeodataQuery::PR:
        return getGMLPRRS(filter, step.shapeArt, location);
    case GeodataQuery::Bfn:
        return getGMLBfnRS(filter, step.shapeArt, addFilter, QLatin1String(step.typCondition),
                           location);
    case GeodataQuery::Fnd:
        return getGMLFndRS(filter, step.shapeArt, addFilter, location);
    case GeodataQuery::EFnd:
        return getGMLEFndRS(filter, step.shapeArt, addFilter, location);
    }
    // Only a query value outside the cases above gets here; the result looks like that of a failed
    // query.
    return Recordset();
}

QString geodataStepFile(const GeodataStep &step, const QString &kind, const QString &fileName)
{
    // The four characters are the dot and a three-letter extension, so a name passed in must have
    // one. "dig.gml" becomes "dig_Poly.gml" for kind "Bfn" and "dig_Feature_Poly.gml" under "All".
    // The longer endings are needed there because several record kinds share "_Poly.gml" and would
    // otherwise get the same file name.
    return fileName.left(fileName.size() - 4) +
           QLatin1String(kind == QLatin1String("All") ? step.allSuffix : step.suffix);
}

QString askGeodataFile(const QString &description, const QString &ext)
{
    const QString chosen = ReportFile::askSaveName(description, ext);
    // A cancelled dialog has to stay an empty string, since geodataTarget's callers take any other
    // text as a file name.
    return chosen.isEmpty() ? QString() : ReportFile::withExtension(chosen, ext);
}

bool runGeodataExport(ErrPtnr::Scope &scope, const QString &description, const QString &ext,
                      const QString &filter, const QString &kind, const QString &fileName,
                      const QString &secondFilter, bool withProgress,
                      const GeodataStepWriter &writeStep, CursorLocation location)
{
    const QString name = geodataTarget(fileName, description, ext);
    if (name.isEmpty())
        return false;
    {
        // The enclosing block ends the run before the closing message is shown. Without progress
        // the pointer stays null, which the stop check in the loop allows for.
        std::unique_ptr<OutputRun> run;
        if (withProgress && !(run = OutputRun::start(scope)))
            return false;
        for (const GeodataStep &step : kGeodataSteps) {
            if (!geodataStepRuns(step, kind))
                continue;
            // A stop ends the export as after its last step.
            if (run && !run->letEventsThrough())
                break;
            // Declared anew for each step, so a failed query cannot pass on the rows of the step
            // before.
            Recordset rows;
            scope.step([&] { rows = geodataStepRows(step, filter, secondFilter, location); });
            // Leaving after an error skips the message but still returns true; false means that no
            // step was started.
            if (scope.left())
                return true;
            // This call is outside scope.step, so a writer has to report its own errors. It may
            // also receive a closed recordset, when the query failed and the user chose to go on.
            writeStep(std::move(rows), step, name);
        }
    }
    // A stopped export arrives here as well and shows the same message.
    DialogService::msgBox(QStringLiteral("Der Export wurde beendet."), MsgStyle::OKOnly,
                          mHelper::appTitle());
    return true;
}

bool createGMLQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Public Function createGMLQuery() As Boolean"));
    // The writer holds kind by reference, which is sound because it is called only before
    // runGeodataExport returns.
    return runGeodataExport(scope, QStringLiteral("gml-Datei"), QStringLiteral("gml"), filter,
                            kind, fileName, secondFilter, true,
                            [&kind](Recordset rows, const GeodataStep &step, const QString &name) {
                                writeGML(std::move(rows), geodataStepFile(step, kind, name));
                            });
}

} // namespace mExportDB
