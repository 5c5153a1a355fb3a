// Speed of the stratigraphy export (SQLite and, when the environment names a
// test server, PostgreSQL):
//
//   bench_strat_export [--benchmark_filter=...]
//
// Export: all three stages of the export of 10,000 relations over 3,000
//   features, with the file (target < 1.5 s on SQLite, < 3 s on
//   PostgreSQL).
// TreeFill: the trench tree of 300 trenches with 10 areas each
//   (target <= 300 ms).
// Reconcile: the missing counter-relations of the 10,000 relations added
//   (task 3 of the dialog; for comparison).

#include "BenchWindows.h"
#include "core/DialogService.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmConvetrSort.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kAsg = 900;
// The first number is the size named in the header. The rows built in fill and the checks in the
// benchmarks both use these constants, so either size stays consistent.
const int kFeatures = BenchFixture::size(3000, 60);
const int kRelations = BenchFixture::size(10000, 200);
const int kTrenches = BenchFixture::size(300, 10);
constexpr int kAreas = 10;

// Set by the last callback in main. Export builds its output path from it, so it must be filled
// before that row runs.
QString gDir;

// Rows that others refer to go in first: the excavation, then features, then relations, and each
// trench before its areas. One transaction holds it all, so an exception on the way leaves nothing
// committed.
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    for (int i = 1; i <= kFeatures; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {i, QString::number(i), kAsg, i});
    // Each feature lies under the next three; contemporary relations make up
    // the rest.
    int n = 0;
    // With 3,000 features this gives 3 * 3,000 - 6 = 8,994 relations, because the last three
    // features have fewer successors. Each relation is stored in one direction only, which leaves
    // Reconcile something to add.
    for (int i = 1; i <= kFeatures && n < kRelations; ++i)
        for (int step = 1; step <= 3 && n < kRelations; ++step) {
            if (i + step > kFeatures)
                continue;
            c.execute(QStringLiteral("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, "
                                     "StratBezugBfnID) VALUES (?, 397, ?)"),
                      {i, i + step});
            ++n;
        }
    // Fills the remaining 1,006 relations at full size. The step wraps i from kFeatures - 1 back
    // to 1, so i + 1 never goes past the last feature.
    for (int i = 1; n < kRelations; i = i % (kFeatures - 1) + 1, ++n)
        c.execute(QStringLiteral("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, "
                                 "StratBezugBfnID) VALUES (?, 866, ?)"),
                  {i, i + 1});
    for (int t = 1; t <= kTrenches; ++t) {
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {t, QString::number(t), kAsg, t});
        // The ID stays unique while a trench has fewer than 100 areas: area 3 of trench 2 becomes
        // 203. Areas 3, 6 and 9 get kind 2, the other seven kind 1.
        for (int a = 1; a <= kAreas; ++a)
            c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                     "FlaecheSchnittNr, Sort1, Sort2, Sort3) VALUES "
                                     "(?, ?, ?, ?, ?, ' ', 0)"),
                      {t * 100 + a, QString::number(a), a % 3 == 0 ? 2 : 1, t, a});
    }
    tx.commit();
}

// Building the dialog, filling its tree and destroying it are all timed along with the export
// itself, since the timer is not paused in the loop.
void Export(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    // The cast is unchecked, so the installed dialog service has to be a ScriptedDialogService.
    auto &dialogs = static_cast<ScriptedDialogService &>(DialogService::instance());
    const QString path = gDir + QStringLiteral("/export.lst");
    QString status;
    for (auto _ : state) {
        // One file answer is queued for each click, so every iteration writes to the same path.
        dialogs.addScript({QStringLiteral("file: ") + path});
        // The first argument selects the dialog's task: 2 here for the export, 3 in Reconcile.
        frmConvetrSort dialog(2, kAsg);
        dialog.setzeSchnitteEX();
        dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        status = dialog.findChild<QLabel *>(QStringLiteral("lblAusgabe"))->text();
    }
    // Only the last iteration is checked. A missing file has size 0 and so fails as well.
    if (status != QStringLiteral("Export beendet") || QFile(path).size() < 1000)
        state.SkipWithError("the export did not end with its file");
}

// The dialog is built once, outside the timing, and the same tree is filled again in every
// iteration. The final check therefore also fails if a refill appends to the old items instead of
// replacing them.
void TreeFill(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmConvetrSort dialog(3, kAsg);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    for (auto _ : state)
        dialog.setzeSchnitteEX();
    // The trench count is compared first, so an empty tree never reaches the access to its first
    // item.
    if (tree->topLevelItemCount() != kTrenches || tree->topLevelItem(0)->childCount() != kAreas)
        state.SkipWithError("the tree does not show every trench with its areas");
}

void Reconcile(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    // The highest ID before the first run separates the filled relations from the added ones.
    // Counting and deleting both rely on new rows getting higher IDs.
    const qint64 last = db->conn->query(QStringLiteral("SELECT MAX(StratID) FROM tbStrat"))
                            .field(0)
                            .toLongLong();
    qint64 added = 0;
    for (auto _ : state) {
        frmConvetrSort dialog(3, kAsg);
        dialog.setzeSchnitteEX();
        dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        state.PauseTiming();
        added = db->conn->query(QStringLiteral("SELECT COUNT(*) FROM tbStrat WHERE StratID > ?"),
                                {last})
                    .field(0)
                    .toLongLong();
        // Restores the table for the next iteration, which would otherwise find the
        // counter-relations already present. Counting and deleting are left out of the timing, but
        // the dialog's destruction at the end of the body is included.
        db->conn->execute(QStringLiteral("DELETE FROM tbStrat WHERE StratID > ?"), {last});
        state.ResumeTiming();
    }
    state.counters["added"] = double(added);
    if (added == 0)
        state.SkipWithError("no counter-relation was added");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Export", Export, db);
    BenchDatabases::addRow(kind, "TreeFill", TreeFill, db);
    BenchDatabases::addRow(kind, "Reconcile", Reconcile, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits are in seconds. The entry with false is the one whose limit the header gives as "<=".
    // Reconcile has no entry because it is only there for comparison.
    BenchDatabases::setTargets({{"SQLite/Export", 1.5},
                                {"PostgreSQL/Export", 3.0},
                                {"TreeFill", 0.300, false}});
    return BenchWindows::runOnBoth("bench_strat_export", argc, argv, fill,
                                   QStringLiteral("tbStrat, tbBefund"), registerRows, [] {
                                       mHelper::setModOracle(false);
                                       gDir = BenchWindows::folder();
                                   });
}
