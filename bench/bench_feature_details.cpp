// Speed of the feature detail dialog and the quadrant dialog:
//
//   bench_feature_details [--benchmark_filter=...]
//
// <Kind>/OpenFeatureDetail: the feature detail dialog loaded on one of the
//   10 rows of a feature, with 200,000 rows in tbBefAngabe (target < 200 ms).
// <Kind>/StoreCoordinatePoint: OK on a new coordinate point: the row, its
//   audit row and the feature's map point stored (target < 30 ms).
// <Kind>/OpenQuadrantDialog: the quadrant dialog loaded and shown on one of
//   a feature's 500 quadrants and closed again (target < 100 ms).
// <Kind>/QuadrantGeheZu: geheZu inside that open dialog (target < 10 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmBfnAngabe.h"
#include "excavation/frmQuadrant.h"

#include <QDialog>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// With 20000 features, tbBefAngabe gets 20000 * 10 = 200,000 rows. The three feature ids below
// derive from this value, so they stay in step with the filled table when the size changes.
const int kFeatures = BenchFixture::size(20000, 200);
constexpr int kRowsPerFeature = 10;
const qint32 kFeature = kFeatures / 2;      // a feature in the middle of the table
// fill() gives detail rows to the features 1 to kFeatures and creates two more without any. The
// new points go to the first of these, so storing them leaves the ten rows that OpenFeatureDetail
// counts untouched.
const qint32 kPointFeature = kFeatures + 1; // the feature that gets new points
const qint32 kQuadrantFeature = kFeatures + 2;
const int kQuadrants = BenchFixture::size(500, 20);

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    // The table is emptied first, so that the one right left is that of user 1, the user context()
    // sets.
    c.executeRaw(QStringLiteral("DELETE FROM tbUserRights"));
    c.executeRaw(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
    // The series runs to kFeatures + 2, so the feature for new points and the one for the
    // quadrants exist as well.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) WITH RECURSIVE "
                                "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "SELECT i, CAST(i AS TEXT), 1 FROM n")
                     .arg(kFeatures + 2));
    // Integer division spreads the rows: i starts at 0 and i / 10 + 1 gives ten neighbouring rows
    // the same feature. With 20000 features, i = 99990 to 99999 become the rows of feature 10000,
    // which is kFeature.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, Wert, Hoehe, XKoord, "
                                "YKoord, GlobalLokal) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                "SELECT i + 1 FROM n WHERE i < %1) SELECT i / %2 + 1, 961, 0, "
                                "i % 100, 3500000 + i, 5600000 + i, 2 FROM n")
                     .arg(kFeatures * kRowsPerFeature - 1)
                     .arg(kRowsPerFeature));
    // No BfnQuadrantID is given here, the database assigns it. The quadrant benchmarks look up the
    // lowest id and count on from there, so they rely on these ids being consecutive.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuadrant (BfnQuadrantBfnID, BfnQuadrantBezeichnung, "
                                "BfnQuadrantBeschreibung) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                                "ALL SELECT i + 1 FROM n WHERE i < %1) SELECT %2, 'Q' || "
                                "CAST(i AS TEXT), 'Beschreibung' FROM n")
                     .arg(kQuadrants)
                     .arg(kQuadrantFeature));
    tx.commit();
}

// User and excavation must be the ones fill() inserted, both with id 1. Each benchmark calls this
// right after choosing its database.
void context()
{
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(1);
}

// Takes no connection, so the caller must have chosen the database with BenchDatabases::use
// before.
qint32 firstQuadrant()
{
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT MIN(BfnQuadrantID) FROM tbQuadrant WHERE BfnQuadrantBfnID = ?"),
        {kQuadrantFeature});
    return r.field(0).toLong();
}

// The timed part is setting the target, building the dialog and loading it. Checking the result
// and destroying the dialog happen while the clock is stopped.
void OpenFeatureDetail(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    context();
    Recordset row = Navigation::executeSQL(
        QStringLiteral("SELECT MAX(BfnAngabeID) FROM tbBefAngabe WHERE BfnID = ?"), {kFeature});
    // The highest id among the feature's ten rows; it is looked up once, before the timing begins.
    const qint32 rowID = row.field(0).toLong();
    for (auto _ : state) {
        // The dialog gets no arguments: feature and row reach it through Navigation, so they have
        // to be set before load().
        Navigation::setGotoSub(kFeature, rowID, 0);
        auto d = std::make_unique<frmBfnAngabe>();
        d->load();
        state.PauseTiming();
        if (d->rs.recordCount() != kRowsPerFeature)
            state.SkipWithError("the dialog does not hold the feature's rows");
        d->reject();
        d.reset();
        state.ResumeTiming();
    }
}

// Here the clock runs the other way round from OpenFeatureDetail: building, loading and filling in
// the dialog are untimed, and the click that stores the point is what counts. Every stored point
// stays in the table, so the feature's row count grows with the iterations.
void StoreCoordinatePoint(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    context();
    // Gives every point of one run its own Y coordinate: 5600001, 5600002 and so on. It starts
    // again at 0 when the benchmark library calls this function anew.
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Row id 0 asks for a new row instead of an existing one.
        Navigation::setGotoSub(kPointFeature, 0, 0);
        auto d = std::make_unique<frmBfnAngabe>();
        d->load();
        // The widgets are found by object name, so a renamed one in the dialog must be renamed
        // here too.
        d->findChild<DataCombo *>(QStringLiteral("DataComboBefAngabe"))
            ->pickText(QStringLiteral("Koordinatenpunkt"));
        // Coordinates and height are entered as text with a decimal comma, the way a user would
        // type them.
        d->findChild<QLineEdit *>(QStringLiteral("txtXKoordinate"))
            ->setText(QStringLiteral("3500123,5"));
        d->findChild<QLineEdit *>(QStringLiteral("txtYKoordinate"))
            ->setText(QString::number(5600000 + ++n));
        d->findChild<QLineEdit *>(QStringLiteral("txtHoehe"))->setText(QStringLiteral("101,2"));
        state.ResumeTiming();
        d->btnAktualisieren_Click();
        state.PauseTiming();
        // UpdateModus marks a row still pending; if it is set after the click, nothing was saved
        // and the time would be meaningless.
        if (d->UpdateModus)
            state.SkipWithError("the point was not stored");
        d.reset();
        state.ResumeTiming();
    }
}

void OpenQuadrantDialog(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    context();
    // With 500 quadrants this is the lowest id + 250, a quadrant in the middle of the feature's
    // list.
    const qint32 target = firstQuadrant() + kQuadrants / 2;
    // The handler receives the shown dialog and closes it at once, so no iteration waits for a
    // user. It must be set before the first showQuadrant.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmQuadrant"),
                                             [](QDialog *d) { d->close(); });
    for (auto _ : state) {
        // The dialog is a single shared instance, unlike frmBfnAngabe above, which is built anew
        // each time. The feature is therefore set again before every showing.
        frmQuadrant::instance().setBfnID(kQuadrantFeature);
        frmQuadrant::instance().showQuadrant(target, false);
    }
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmQuadrant"), {});
}

// The measuring loop sits inside the dialog handler, because geheZu is to be timed while the
// dialog is open. The clock starts with the loop, so opening the dialog is not counted.
void QuadrantGeheZu(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    context();
    const qint32 first = firstQuadrant();
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmQuadrant"), [&](QDialog *d) {
        // Back and forth between the two ends of the feature's quadrants.
        qint32 target = first + kQuadrants - 1;
        for (auto _ : state) {
            frmQuadrant::instance().geheZu(target);
            // The dialog opens on the first quadrant and the loop starts with the last, so every
            // call really changes the record. With 500 quadrants from id 1 the targets are 500, 1,
            // 500, 1.
            target = target == first ? first + kQuadrants - 1 : first;
        }
        d->close();
    });
    frmQuadrant::instance().setBfnID(kQuadrantFeature);
    frmQuadrant::instance().showQuadrant(first, false);
    // The handler holds references to this function's locals, so it has to be removed before they
    // go out of scope.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmQuadrant"), {});
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenFeatureDetail", OpenFeatureDetail, db);
    BenchDatabases::addRow(kind, "StoreCoordinatePoint", StoreCoordinatePoint, db);
    BenchDatabases::addRow(kind, "OpenQuadrantDialog", OpenQuadrantDialog, db);
    BenchDatabases::addRow(kind, "QuadrantGeheZu", QuadrantGeheZu, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds, and the names must match those given to addRow in registerRows.
    BenchDatabases::setTargets({{"OpenFeatureDetail", 0.200},
                                {"StoreCoordinatePoint", 0.030},
                                {"OpenQuadrantDialog", 0.100},
                                {"QuadrantGeheZu", 0.010}});
    return BenchWindows::runOnBoth("bench_feature_details", argc, argv, fill,
                                   QStringLiteral("tbBefAngabe"), registerRows);
}
