// Speed of the finds window on a large excavation:
//
//   bench_finds [--benchmark_filter=...]
//
// <Kind>/Refill: the window refilled on an excavation with 20,000 find
//   groups (target <= 1 s).
// <Kind>/MoveNext: one press of the next button (target <= 50 ms).
// <Kind>/MaterialSwitch: switching between two material tabs of a find
//   group with 2,000 single finds in each (target <= 200 ms).
// <Kind>/GoToFill: the go-to list filled with the 20,000 find groups
//   (target <= 300 ms).
// <Kind>/FillStandortTV: the customer variant's store-location tree filled
//   with its 500 top locations out of 20,000 (branches down to level 8)
//   (target < 30 ms).
// <Kind>/SearchStandortLevel8: the path to a level-8 location opened in
//   that tree, the tree refilled first (target < 150 ms).
// <Kind>/ShowSingleFindArchiv: a single find's archive row shown in the
//   customer variant: the row read, the path to its level-6 location opened
//   and its exhibition history read (target < 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "finds/frmFndGruppen.h"
#include "museum/StandortTree.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const int kGroups = BenchFixture::size(20000, 200);
const int kSingles = BenchFixture::size(2000, 50);
constexpr qint32 kAsg = 900;
constexpr int kLocations = 20000;
// A location of level 8: top location 250, its third chain.
constexpr qint32 kLevel8 = 25028;
// A location of level 6 on the same chain.
constexpr qint32 kLevel6 = 25026;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {2, 11, 19, 20});
    c.executeRaw(
        QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                       "Sort3, mGUID) ") +
        BenchDatabases::numbers(kGroups) +
        QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 'g' || i FROM n").arg(kAsg));
    // The first find group holds 2,000 ceramic and 2,000 glass single finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(2 * kSingles) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, CASE WHEN i <= %1 THEN 100 ELSE "
                                "110 END, i, ' ', 0, 'e' || i FROM n")
                     .arg(kSingles));
    // 20,000 store locations: 500 top ones, each with five chains from
    // level 2 to level 8 and four more locations of level 2.
    c.executeRaw(
        QStringLiteral("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, "
                       "Standort_Kat, Standort_Nr, Sortierung) ") +
        BenchDatabases::numbers(kLocations) +
        QStringLiteral("SELECT CASE WHEN j = 0 THEN r * 100 WHEN j <= 35 THEN r * 100 + "
                       "((j - 1) / 7) * 10 + (j - 1) % 7 + 2 ELSE r * 100 + 15 + j END, "
                       "'Ort ' || i, CASE WHEN j = 0 THEN 1 WHEN j <= 35 THEN (j - 1) % 7 + 2 "
                       "ELSE 2 END, CASE WHEN j = 0 THEN 0 WHEN j <= 35 AND (j - 1) % 7 = 0 "
                       "THEN r * 100 WHEN j <= 35 THEN r * 100 + ((j - 1) / 7) * 10 + "
                       "(j - 1) % 7 + 1 ELSE r * 100 END, CASE WHEN j = 0 THEN r WHEN j <= 35 "
                       "AND (j - 1) % 7 = 0 THEN (j - 1) / 7 + 1 WHEN j <= 35 THEN 1 ELSE j - 30 "
                       "END FROM (SELECT i, (i - 1) / 40 + 1 AS r, (i - 1) % 40 AS j FROM n) q"));
    // The archive row of the first single find, at the level-6 location.
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, ZEB2004) VALUES "
                                "(1, 2, 'K 1', %1)")
                     .arg(kLevel6));
    tx.commit();
    c.syncSequence(QStringLiteral("tbFundGrp"), QStringLiteral("FndGrpID"));
    c.syncSequence(QStringLiteral("tbEFund"), QStringLiteral("FndID"));
}

constexpr auto openWindow = BenchWindows::openWindow<frmFndGruppen>;

void Refill(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state) {
        w->RefillForm();
        benchmark::DoNotOptimize(w->ID_Rs.recordCount());
    }
}

void MoveNext(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    auto *next = w->findChild<QPushButton *>(QStringLiteral("btnVor"));
    auto *first = w->findChild<QPushButton *>(QStringLiteral("btnAnfang"));
    int n = 0;
    for (auto _ : state) {
        if (++n % 1000 == 0) {
            state.PauseTiming();
            first->click();
            state.ResumeTiming();
        }
        next->click();
    }
}

void MaterialSwitch(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->selectModeTab(QStringLiteral("Fundauswertung"));
    int tab = 1;
    for (auto _ : state) {
        tab = tab == 1 ? 2 : 1;
        w->selectMaterialTab(tab);
    }
    state.counters["singles"] = double(w->oRsFnd.recordCount());
}

void GoToFill(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    auto *box = w->findChild<QComboBox *>(QStringLiteral("CBFndGeheZu"));
    for (auto _ : state)
        w->fillFndSearch(false);
    state.counters["entries"] = box->count();
}

// The window in the customer variant, where it shows the store-location tree.
std::unique_ptr<frmFndGruppen> openLvxWindow(const BenchDb *db)
{
    const bool before = Module1::isLVX();
    Module1::setIsLVX(true);
    auto w = openWindow(db);
    Module1::setIsLVX(before);
    return w;
}

void FillStandortTV(benchmark::State &state, const BenchDb *db)
{
    auto w = openLvxWindow(db);
    for (auto _ : state)
        w->fillStandortTV();
    state.counters["roots"] = w->tvStandort->topLevelItemCount();
}

void SearchStandortLevel8(benchmark::State &state, const BenchDb *db)
{
    auto w = openLvxWindow(db);
    for (auto _ : state) {
        w->searchStandort(kLevel8, true);
        QTreeWidgetItem *current = w->tvStandort->currentItem();
        if (!current || !AsgTree::key(current).startsWith(QStringLiteral("8 "))) {
            state.SkipWithError("the level-8 location was not selected");
            break;
        }
    }
}

void ShowSingleFindArchiv(benchmark::State &state, const BenchDb *db)
{
    auto w = openLvxWindow(db);
    const bool before = Module1::isLVX();
    Module1::setIsLVX(true);
    for (auto _ : state) {
        w->leseDatenArchiv(2, 1);
        QTreeWidgetItem *current = w->tvStandort->currentItem();
        if (!current || AsgTree::key(current) != QStringLiteral("6 %1").arg(kLevel6)) {
            state.SkipWithError("the level-6 location was not selected");
            break;
        }
    }
    Module1::setIsLVX(before);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FillStandortTV", FillStandortTV, db);
    BenchDatabases::addRow(kind, "SearchStandortLevel8", SearchStandortLevel8, db);
    BenchDatabases::addRow(kind, "ShowSingleFindArchiv", ShowSingleFindArchiv, db);
    BenchDatabases::addRow(kind, "Refill", Refill, db);
    BenchDatabases::addRow(kind, "MoveNext", MoveNext, db);
    BenchDatabases::addRow(kind, "MaterialSwitch", MaterialSwitch, db);
    BenchDatabases::addRow(kind, "GoToFill", GoToFill, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Refill", 1.0, false},
                                {"MoveNext", 0.050, false},
                                {"MaterialSwitch", 0.200, false},
                                {"GoToFill", 0.300, false},
                                {"FillStandortTV", 0.030},
                                {"SearchStandortLevel8", 0.150},
                                {"ShowSingleFindArchiv", 0.100}});
    return BenchWindows::runOnBoth("bench_finds", argc, argv, fill,
                                   QStringLiteral("tbFundGrp, tbEFund, tbStandort, tbArchiv"), registerRows,
                                   [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(false);
                                   });
}
