// Speed of the feature window's position tree, of adding a feature with the
// take-over of its assignments and of deleting a feature with its map
// shapes, on the file database and (when the environment names a test
// server) PostgreSQL:
//
//   bench_feature_assignments [--benchmark_filter=...]
//
// FillMainTV: the position tree of a feature in 20 trenches with 5 areas or
//   profiles each, rebuilt.
// OkWithTakeOver: OK on a new feature that takes over 100 rows of each
//   assignment kind (complexes, phases, trenches, areas, profiles) from the
//   feature shown before, up to the refreshed window (target < 100 ms).
// DeleteWithShapes: deleting a feature with 500 map shapes of 20 vertices
//   each, up to the refreshed window (target < 1 s).

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmBfn.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kAsg = 900;
// Ids of the stored features stay clear of the ones the server hands out
// to new features.
// This feature lies in 20 trenches with 5 areas or profiles each.
constexpr qint32 kTreeFeature = 5001;
constexpr int kTreeTrenches = 20;
constexpr int kAreasPerTrench = 5;
// This one has 100 rows of every assignment kind.
constexpr qint32 kTemplateFeature = 5002;
constexpr int kTakeOverRows = 100;
constexpr int kShapes = 500;
constexpr int kVertices = 20;

using BenchDatabases::numbers;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {1});
    for (qint32 f : {kTreeFeature, kTemplateFeature})
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                  {f, QString::number(f), kAsg, f, QStringLiteral("g%1").arg(f)});
    // Trenches 1 .. 100, each with area 2i - 1 (kind 1) and profile 2i
    // (kind 2), and 500 more areas and profiles (ids 1001 ..) in the first
    // 20 trenches for the tree.
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3) ") +
                 numbers(kTakeOverRows) +
                 QStringLiteral("SELECT i, 'S' || i, %1, i, ' ', 0 FROM n").arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                "FlaecheSchnittNr, Sort1, Sort2, Sort3) ") +
                 numbers(2 * kTakeOverRows) +
                 QStringLiteral("SELECT i, 'F' || i, 2 - (i % 2), (i + 1) / 2, i, ' ', 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                "FlaecheSchnittNr, Sort1, Sort2, Sort3) ") +
                 numbers(kTreeTrenches * kAreasPerTrench) +
                 QStringLiteral("SELECT 1000 + i, 'T' || i, 1 + (i % 2), 1 + ((i - 1) / %1), i, "
                                "' ', 0 FROM n")
                     .arg(kAreasPerTrench));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) ") +
                 numbers(kTreeTrenches) + QStringLiteral("SELECT %1, i FROM n").arg(kTreeFeature));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") +
                 numbers(kTreeTrenches * kAreasPerTrench) +
                 QStringLiteral("SELECT %1, 1000 + i FROM n").arg(kTreeFeature));
    const QString t = QString::number(kTemplateFeature);
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) ") +
                 numbers(kTakeOverRows) + QStringLiteral("SELECT ") + t +
                 QStringLiteral(", i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") +
                 numbers(2 * kTakeOverRows) + QStringLiteral("SELECT ") + t +
                 QStringLiteral(", i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) ") +
                 numbers(kTakeOverRows) + QStringLiteral("SELECT ") + t +
                 QStringLiteral(", i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) ") +
                 numbers(kTakeOverRows) + QStringLiteral("SELECT ") + t +
                 QStringLiteral(", i FROM n"));
    tx.commit();
}

// The take-over menu the window reads: every assignment kind ticked.
std::unique_ptr<QMainWindow> takeOverMenu()
{
    auto main = std::make_unique<QMainWindow>();
    for (int i = 1; i <= 3; ++i)
        (new QLabel(main.get()))->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i));
    for (int i = 0; i < 5; ++i) {
        auto *a = new QAction(main.get());
        a->setObjectName(QStringLiteral("mnuBfnWU_%1").arg(i));
        a->setCheckable(true);
        a->setChecked(true);
    }
    return main;
}

std::unique_ptr<frmBfn> openWindow(qint32 feature)
{
    auto w = std::make_unique<frmBfn>();
    w->resize(1280, 900);
    w->load();
    w->suchBfnNr(feature);
    return w;
}

void FillMainTV(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto w = openWindow(kTreeFeature);
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("TVSchnitt"));
    for (auto _ : state)
        w->fillMainTV();
    state.counters["trenches"] = tree->topLevelItemCount() - 1;
}

void OkWithTakeOver(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto main = takeOverMenu();
    Module1::setMainWindow(main.get());
    auto w = openWindow(kTemplateFeature);
    auto *number = w->findChild<QLineEdit *>(QStringLiteral("txtBfn"));
    // The numbers go on over the runs the library makes of this benchmark.
    static int added[3] = {};
    int &n = added[db->kind];
    for (auto _ : state) {
        state.PauseTiming();
        w->btnAdd_Click();
        number->setText(QStringLiteral("N%1-%2").arg(db->kind).arg(++n));
        state.ResumeTiming();
        w->btnAktualisieren_Click();
    }
    w.reset();
    Module1::setMainWindow(nullptr);
    // Every OK must have stored its feature with all copies.
    const int stored = db->conn
                           ->query(QStringLiteral("SELECT COUNT(*) FROM tbSchnittZuordnung z, "
                                                  "tbBefund b WHERE z.BfnID = b.BfnID AND "
                                                  "b.BfnNr LIKE ?"),
                                   {QStringLiteral("N%1-%").arg(db->kind)})
                           .field(0)
                           .toVariant()
                           .toInt();
    if (stored < n * kTakeOverRows || !BenchWindows::dialogs().unexpected().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("OK stored %1 trench copies of %2; %3")
                                           .arg(stored)
                                           .arg(n * kTakeOverRows)
                                           .arg(BenchWindows::dialogs().unexpected().join(u'|'))));
}

void DeleteWithShapes(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Connection &c = *db->conn;
    qint32 feature = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        ++feature;
        {
            Transaction tx(c);
            c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                     "Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                      {feature, QString::number(feature), kAsg, feature,
                       QStringLiteral("g%1").arg(feature)});
            const qint32 firstShape = feature * kShapes;
            c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                        "ShapeTyp, ShapeArt, ShapeColor) ") +
                         numbers(kShapes) +
                         QStringLiteral("SELECT %1 + i, 0, %2, 5, 5 + 3 * (i % 2), 0 FROM n")
                             .arg(firstShape)
                             .arg(feature));
            c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                        "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                        "ShapeKoordZ) ") +
                         numbers(kShapes * kVertices) +
                         QStringLiteral("SELECT %1 + 1 + (i - 1) / %2, 1 + (i - 1) % %2, i, i, 0 "
                                        "FROM n")
                             .arg(firstShape)
                             .arg(kVertices));
            tx.commit();
        }
        auto w = openWindow(feature);
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        state.ResumeTiming();
        w->btnDelete_Click();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    // Every delete must have taken the feature and its shapes along.
    const int left = c.query(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID > "
                                            "10000"))
                         .field(0)
                         .toVariant()
                         .toInt() +
                     c.query(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE BfnID > 10000"))
                         .field(0)
                         .toVariant()
                         .toInt();
    if (left != 0 || !BenchWindows::dialogs().unexpected().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows left; %2")
                                           .arg(left)
                                           .arg(BenchWindows::dialogs().unexpected().join(u'|'))));
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OkWithTakeOver", 0.100}, {"DeleteWithShapes", 1.0}});
    return BenchWindows::runOnBoth(
        "bench_feature_assignments", argc, argv, fill,
        QStringLiteral("tbSchnittZuordnung, tbFlaechenZuordnung, tbShapes, tbShapeKoordinaten"),
        [](const QString &kind, const BenchDb *db) {
            BenchDatabases::addRow(kind, "FillMainTV", FillMainTV, db);
            BenchDatabases::addRow(kind, "OkWithTakeOver", OkWithTakeOver, db);
            BenchDatabases::addRow(kind, "DeleteWithShapes", DeleteWithShapes, db);
        },
        [] {
            // The length guards would ask about texts nobody types here.
            mHelper::setModOracle(false);
            BenchWindows::signIn(kAsg);
            Module1::setAsgZeit(1);
        });
}
