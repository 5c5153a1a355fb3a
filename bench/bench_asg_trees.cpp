// Speed of the excavation window's structure tree:
//
//   bench_asg_trees [--benchmark_filter=...]
//
// <Kind>/Show/1000Trenches: "Anzeigen" on an excavation with 1,000 trenches
//   (target < 150 ms).
// <Kind>/ExpandTrench/200Areas2000Features: the first expansion of one
//   trench with 200 areas and 2,000 features (target < 100 ms).
// <Kind>/ExpandAll/20000Nodes: the right-press expand-all of a tree that
//   grows to about 20,000 nodes (target < 10 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "excavation/AsgTree.h"
#include "excavation/frmAsgEingabe.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kBigTrenches = BenchFixture::size(1000, 20);
const int kAreas = BenchFixture::size(200, 10);
const int kFeatures = BenchFixture::size(2000, 40);

// Excavation 1: 1,000 trenches. Excavation 2: one trench with 200 areas and
// 2,000 features on it, every other one on one of its areas. Excavation 3:
// 50 trenches of 10 areas, each area with 10 features, each feature with one
// find group of two single finds (about 20,000 nodes when fully open).
void fill(Connection &c)
{
    using BenchDatabases::numbers;
    Transaction tx(c);
    auto exec = [&c](const QString &sql) { c.executeRaw(sql); };
    exec(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, FndStID) ") + numbers(3) +
         QStringLiteral("SELECT i, 'Grabung ' || i, 1, 0 FROM n"));
    exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) ") +
         numbers(kBigTrenches) + QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i FROM n"));

    // Excavation 2: areas 10001 .. 10200 (odd ones of kind 1), features
    // 100001 .. 102000, the odd ones also on area 10001 + f % 200.
    exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (5000, "
                        "'1', 2)"));
    exec(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                        "FlaecheSchnittNr) ") +
         numbers(kAreas) +
         QStringLiteral("SELECT 10000 + i, CAST(i AS TEXT), 2 - i % 2, 5000 FROM n"));
    exec(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) ") + numbers(kFeatures) +
         QStringLiteral("SELECT 100000 + i, CAST(i AS TEXT), 2 FROM n"));
    exec(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) ") + numbers(kFeatures) +
         QStringLiteral("SELECT 100000 + i, 5000 FROM n"));
    exec(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") +
         numbers(kFeatures) +
         QStringLiteral("SELECT 100000 + i, 10001 + i % %1 FROM n WHERE i % 2 = 1").arg(kAreas));

    // Excavation 3: trenches 6001 .. 6050 with areas 20000 + t * 100 + a
    // (a = 1 .. 10); feature 200000 + i lies in trench t = (i - 1) / 100 + 1,
    // area a = (i - 1) / 10 % 10 + 1 and holds find group 300000 + i with
    // the single finds "0" and "1" (400000 + 2i - 1, 400000 + 2i).
    const QString trench = QStringLiteral("6000 + (i - 1) / 100 + 1");
    const QString area =
        QStringLiteral("20000 + ((i - 1) / 100 + 1) * 100 + (i - 1) / 10 % 10 + 1");
    exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) ") +
         numbers(50) + QStringLiteral("SELECT 6000 + i, CAST(i AS TEXT), 3 FROM n"));
    exec(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                        "FlaecheSchnittNr) ") +
         numbers(500) +
         QStringLiteral("SELECT 20000 + ((i - 1) / 10 + 1) * 100 + (i - 1) % 10 + 1, "
                        "CAST((i - 1) % 10 + 1 AS TEXT), 1, 6000 + (i - 1) / 10 + 1 FROM n"));
    exec(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) ") + numbers(5000) +
         QStringLiteral("SELECT 200000 + i, CAST(200000 + i AS TEXT), 3 FROM n"));
    exec(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) ") + numbers(5000) +
         QStringLiteral("SELECT 200000 + i, ") + trench + QStringLiteral(" FROM n"));
    exec(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") + numbers(5000) +
         QStringLiteral("SELECT 200000 + i, ") + area + QStringLiteral(" FROM n"));
    exec(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
                        "FndSchnitt) ") +
         numbers(5000) +
         QStringLiteral("SELECT 300000 + i, CAST(300000 + i AS TEXT), 3, 200000 + i, ") + area +
         QStringLiteral(", ") + trench + QStringLiteral(" FROM n"));
    exec(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                        "FndMaterialHaupt, FndMaterialUnter) ") +
         numbers(10000) +
         QStringLiteral("SELECT 400000 + i, CAST((i - 1) % 2 AS TEXT), 300000 + (i + 1) / 2, 100, "
                        "0, 0 FROM n"));
    tx.commit();
}

// The excavation window on excavation asg, its record read.
std::unique_ptr<frmAsgEingabe> openOn(const BenchDb *db, qint32 asg)
{
    BenchDatabases::use(*db);
    Navigation::setAktAsgID(asg);
    auto w = std::make_unique<frmAsgEingabe>();
    w->load();
    return w;
}

void press(QTreeWidget *tree, Qt::MouseButton button)
{
    const QPointF at(1, 1);
    QMouseEvent down(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), button,
                     button, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &down);
}

void Show(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, 1);
    auto *button = w->findChild<QPushButton *>(QStringLiteral("btnTvAsgAkualisieren"));
    for (auto _ : state)
        button->click();
    state.counters["nodes"] = w->structureTree().count();
}

void ExpandTrench(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, 2);
    auto *button = w->findChild<QPushButton *>(QStringLiteral("btnTvAsgAkualisieren"));
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    for (auto _ : state) {
        state.PauseTiming();
        button->click();
        press(tree, Qt::RightButton); // allows expansion; the walk itself is not timed here
        button->click();
        QTreeWidgetItem *trench = tree->topLevelItem(0);
        state.ResumeTiming();
        w->fillChildTVNodeFlaeche(trench);
    }
    state.counters["nodes"] = w->structureTree().count();
}

void ExpandAll(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, 3);
    auto *button = w->findChild<QPushButton *>(QStringLiteral("btnTvAsgAkualisieren"));
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    for (auto _ : state) {
        state.PauseTiming();
        button->click();
        state.ResumeTiming();
        press(tree, Qt::RightButton);
    }
    state.counters["nodes"] = w->structureTree().count();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Show/1000Trenches", Show, db);
    BenchDatabases::addRow(kind, "ExpandTrench/200Areas2000Features", ExpandTrench, db);
    BenchDatabases::addRow(kind, "ExpandAll/20000Nodes", ExpandAll, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Show/1000Trenches", 0.150},
                                {"ExpandTrench/200Areas2000Features", 0.100},
                                {"ExpandAll/20000Nodes", 10.0}});
    return BenchWindows::runOnBoth(
        "bench_asg_trees", argc, argv, fill,
        QStringLiteral("tbSchnitt, tbFlaeche, tbBefund, tbSchnittZuordnung, tbFlaechenZuordnung, "
                       "tbFundGrp, tbEFund"),
        registerRows, [] { Navigation::setAktUserID(1); });
}
