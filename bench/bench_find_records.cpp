// Speed of the finds window's record operations:
//
//   bench_find_records [--benchmark_filter=...]
//
// <Kind>/CommitSingleFind: a new single find committed with its audit row,
//   coordinates, map point and archive row (target <= 100 ms).
// <Kind>/DuplicateSingleFind: a single find with 50 properties and 20
//   measures duplicated (target <= 200 ms).
// <Kind>/DeleteFindGroup: a find group whose map shapes hold 1,000 vertices
//   deleted with its dependent rows (target <= 200 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/ScriptedDialogService.h"
#include "finds/frmFndGruppen.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

// Times three record operations by driving the finds window itself, through button clicks and
// window methods instead of direct SQL. A fixture loads one excavation whose first find group
// holds the single finds, and each benchmark opens its own window on it. An iteration is prepared
// with the clock paused, then a single user action is timed; questions that the action asks are
// answered by scripts queued beforehand. Nothing is undone between iterations, so the data changes
// as the runs go on, and fresh find numbers and a newly chosen group keep the iterations apart.
const int kGroups = BenchFixture::size(2000, 100);
const int kSingles = BenchFixture::size(500, 50);
constexpr qint32 kAsg = 900;
// FndID of the find to be duplicated. The 50 properties and 20 measures are given to this find
// alone.
constexpr qint32 kSource = 1;

// Numbers stay new across the runs of a benchmark.
int g_number = 0;

// IDs are written explicitly because later rows refer to them: the single finds name group 1, and
// the properties and measures name kSource.
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {2, 11, 19});
    // Every group has coordinates, since the commit being timed is meant to include coordinates
    // and a map point.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, FndKoordRechts, FndKoordHoch, FndKoordHueNN, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 3500100, 5600200, 98, "
                                "'g' || i FROM n")
                     .arg(kAsg));
    // The first find group holds 500 ceramic single finds; the first of them
    // has 50 properties and 20 measures.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kSingles) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 100, i, ' ', 0, 'e' || i FROM n"));
    // Property i pairs main entry i with value 100 + i, from 1/101 to 50/150, so no two rows are
    // alike.
    for (int i = 1; i <= 50; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                 "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) "
                                 "VALUES (?, ?, ?, 3)"),
                  {kSource, i, 100 + i});
    // The measured values run from 1.5 to 30.0 in steps of 1.5.
    for (int i = 1; i <= 20; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, "
                                 "FndMasseKatID, FndMasseWert) VALUES (?, ?, 2, ?)"),
                  {i, kSource, i * 1.5});
    tx.commit();
    // Explicit IDs do not advance a PostgreSQL sequence. Without this step a generated FndID could
    // start at 1 and collide with a row loaded above.
    c.syncSequence(QStringLiteral("tbFundGrp"), QStringLiteral("FndGrpID"));
    c.syncSequence(QStringLiteral("tbEFund"), QStringLiteral("FndID"));
}

constexpr auto openWindow = BenchWindows::openWindow<frmFndGruppen>;

// Only the click on btnAktualisieren is timed; starting the new find and typing its number happen
// while the clock is paused. The widget pointers belong to the window and are valid only as long
// as w lives.
void CommitSingleFind(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->selectModeTab(QStringLiteral("Fundauswertung"));
    auto *add = w->findChild<QPushButton *>(QStringLiteral("btnAdd"));
    auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnAktualisieren"));
    auto *number = w->findChild<QLineEdit *>(QStringLiteral("txtFndEinzelNr"));
    for (auto _ : state) {
        state.PauseTiming();
        add->click();
        number->setText(QStringLiteral("neu%1").arg(++g_number));
        state.ResumeTiming();
        ok->click();
    }
}

// Each copy is made from kSource under a new number. The copiedProperties counter reads the whole
// table, not just this run's copies, so it keeps growing over repeated runs: three copies in total
// give 150.
void DuplicateSingleFind(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->selectModeTab(QStringLiteral("Fundauswertung"));
    for (auto _ : state) {
        state.PauseTiming();
        // Goes back to the source each time, so that a copy is never made from whatever the
        // previous iteration left selected.
        w->GotoFund(kSource, true, false);
        // The answer must be queued before duplicateFund asks for the new number.
        BenchWindows::dialogs().addScript({QStringLiteral("input: kopie%1").arg(++g_number)});
        state.ResumeTiming();
        w->duplicateFund();
    }
    // 50 for every copy made.
    state.counters["copiedProperties"] = Module1::dbConnection()
                                             ->query(QStringLiteral("SELECT COUNT(*) FROM "
                                                                    "tbFundDetails WHERE "
                                                                    "FndDetailFndID <> ?"),
                                                     {kSource})
                                             .field(0)
                                             .toVariant()
                                             .toDouble();
}

// Each iteration uses up one find group: it moves to the last one, gives it a shape with 1,000
// vertices and deletes it. The group count in fill therefore limits how many iterations have a
// group to delete.
void DeleteFindGroup(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    Connection &c = *Module1::dbConnection();
    auto *last = w->findChild<QPushButton *>(QStringLiteral("btnEnde"));
    // Starts again at 100000 in every run, so the IDs are reused; this relies on the deletions of
    // earlier runs having removed their shapes.
    qint32 shape = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        last->click();
        // The group's ID is read after the move, so that the shape is tied to the group about to
        // be deleted.
        const qint32 group = w->ID_Rs.field(0).toVariant().toInt();
        {
            // One transaction covers the 1,001 inserts, and its block ends before the timed click,
            // so the deletion meets committed rows and no open transaction.
            Transaction tx(c);
            c.execute(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeBezID, ShapeArt, "
                                     "ShapeTyp, ShapeFndStID, DrawMe, ShapeColor) VALUES (?, ?, "
                                     "9, 3, ?, 1, 0)"),
                      {++shape, group, kAsg});
            for (int v = 1; v <= 1000; ++v)
                c.execute(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                         "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                         "ShapeKoordZ) VALUES (?, ?, ?, ?, 0)"),
                          {shape, v, 3500000.0 + v, 5600000.0 + v});
            tx.commit();
        }
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        state.ResumeTiming();
        w->btnDelete_Click();
    }
    // The loop adds one row with ShapeArt 9 per group, so a deletion that missed its shape would
    // raise this count by one each time.
    state.counters["groupShapesLeft"] =
        c.query(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9"))
            .field(0)
            .toVariant()
            .toDouble();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "CommitSingleFind", CommitSingleFind, db);
    BenchDatabases::addRow(kind, "DuplicateSingleFind", DuplicateSingleFind, db);
    BenchDatabases::addRow(kind, "DeleteFindGroup", DeleteFindGroup, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds; false goes with the targets that the header states as "<=".
    BenchDatabases::setTargets({{"CommitSingleFind", 0.100, false},
                                {"DuplicateSingleFind", 0.200, false},
                                {"DeleteFindGroup", 0.200, false}});
    return BenchWindows::runOnBoth("bench_find_records", argc, argv, fill,
                                   QStringLiteral("tbFundGrp, tbEFund, tbFundDetails"),
                                   registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(true);
                                       Module1::setHasArchiv(true);
                                   });
}
