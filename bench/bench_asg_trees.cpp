// Speed of the excavation window's structure tree, on the file database and
// (when the environment names a test server) PostgreSQL:
//
//   bench_asg_trees [--benchmark_filter=...]
//
// Show/1000Trenches: "Anzeigen" on an excavation with 1,000 trenches
//   (target < 150 ms).
// ExpandTrench/200Areas2000Features: the first expansion of one trench with
//   200 areas and 2,000 features (target < 100 ms).
// ExpandAll/20000Nodes: the right-press expand-all of a tree that grows to
//   about 20,000 nodes (target < 10 s).
//
// The targets hold on both kinds; the summary after the table prints each
// row's best time beside its target.

#include "BenchDatabases.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/AsgTree.h"
#include "excavation/frmAsgEingabe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kBigTrenches = 1000;
constexpr int kAreas = 200;
constexpr int kFeatures = 2000;

// Excavation 1: 1,000 trenches. Excavation 2: one trench with 200 areas and
// 2,000 features on it, every other one on one of its areas. Excavation 3:
// 50 trenches of 10 areas, each area with 10 features, each feature with one
// find group of two single finds (about 20,000 nodes when fully open).
void fill(Connection &c)
{
    Transaction tx(c);
    auto exec = [&c](const QString &sql, const QVariantList &binds) { c.execute(sql, binds); };
    for (int asg = 1; asg <= 3; ++asg)
        exec(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, FndStID) VALUES (?, ?, "
                            "1, 0)"),
             {asg, QStringLiteral("Grabung %1").arg(asg)});
    for (int i = 1; i <= kBigTrenches; ++i)
        exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) "
                            "VALUES (?, ?, 1, ?)"),
             {i, QString::number(i), i});

    const int trench2 = 5000;
    exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (?, "
                        "'1', 2)"),
         {trench2});
    for (int a = 1; a <= kAreas; ++a)
        exec(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                            "FlaecheSchnittNr) VALUES (?, ?, ?, ?)"),
             {10000 + a, QString::number(a), a % 2 ? 1 : 2, trench2});
    for (int f = 1; f <= kFeatures; ++f) {
        const int id = 100000 + f;
        exec(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (?, ?, 2)"),
             {id, QString::number(f)});
        exec(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (?, ?)"),
             {id, trench2});
        if (f % 2)
            exec(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (?, ?)"),
                 {id, 10000 + 1 + f % kAreas});
    }

    int feature = 200000, group = 300000, single = 400000;
    for (int t = 1; t <= 50; ++t) {
        const int trench = 6000 + t;
        exec(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                            "(?, ?, 3)"),
             {trench, QString::number(t)});
        for (int a = 1; a <= 10; ++a) {
            const int area = 20000 + t * 100 + a;
            exec(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                "FlaecheSchnittNr) VALUES (?, ?, 1, ?)"),
                 {area, QString::number(a), trench});
            for (int f = 1; f <= 10; ++f) {
                ++feature;
                exec(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (?, ?, "
                                    "3)"),
                     {feature, QString::number(feature)});
                exec(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES "
                                    "(?, ?)"),
                     {feature, trench});
                exec(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES "
                                    "(?, ?)"),
                     {feature, area});
                ++group;
                exec(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                                    "FndFlaeche, FndSchnitt) VALUES (?, ?, 3, ?, ?, ?)"),
                     {group, QString::number(group), feature, area, trench});
                for (int s = 0; s < 2; ++s)
                    exec(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, "
                                        "FndMaterial, FndMaterialHaupt, FndMaterialUnter) VALUES "
                                        "(?, ?, ?, 100, 0, 0)"),
                         {++single, QString::number(s), group});
            }
        }
    }
    tx.commit();
}

// The excavation window on excavation asg of db, its record read.
std::unique_ptr<frmAsgEingabe> openOn(const BenchDb *db, qint32 asg)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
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
    BenchDatabases::addRow(kind, "Show/1000Trenches", Show, db, 0.150);
    BenchDatabases::addRow(kind, "ExpandTrench/200Areas2000Features", ExpandTrench, db, 0.100);
    BenchDatabases::addRow(kind, "ExpandAll/20000Nodes", ExpandAll, db, 10.0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toLocal8Bit());
    return BenchDatabases::runOnBoth(
        "bench_asg_trees", dir.path(), argc, argv, fill,
        QStringLiteral("tbSchnitt, tbFlaeche, tbBefund, tbSchnittZuordnung, "
                       "tbFlaechenZuordnung, tbFundGrp, tbEFund"),
        registerRows);
}
