// Speed of the area and profile window on a large trench (SQLite, a file
// database):
//
//   bench_areas [--benchmark_filter=...]
//
// OpenAreaWindow: the window made, loaded and showing the first of the
//   2,000 areas of a trench, go-to list filled (target < 250 ms).
// FillFeatureList: the feature list of an area with 5,000 assigned features
//   filled, the record shown again (target < 200 ms).
// SortFeatureList: one header click on "BefundNr" of that list, sorting the
//   5,000 numbers as record numbers (target < 50 ms).
#include "core/Module1_connection.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/ListSort.h"
#include "excavation/frmFlaeche.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kAreas = 2000;
constexpr int kFeatures = 5000;
constexpr qint32 kBigTrench = 1;     // 2,000 areas
constexpr qint32 kFeatureTrench = 2; // one area with 5,000 features
constexpr qint32 kFeatureArea = 100000;

std::shared_ptr<Connection> g_conn;
QTemporaryDir *g_dir = nullptr;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3) VALUES (1, '1', 1, 1, ' ', 0), "
                                "(2, '2', 1, 2, ' ', 0)"));
    c.executeRaw(QStringLiteral("DELETE FROM tbUserRights"));
    c.executeRaw(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 6, 1)"));
    for (int i = 1; i <= kAreas; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                                 "FlaecheArt, Sort1, Sort2, Sort3, FlaecheBemerkung) "
                                 "VALUES (?, ?, ?, 1, ?, ' ', 0, 'Planum')"),
                  {i, QString::number(i), kBigTrench, i});
    c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                             "FlaecheArt, Sort1, Sort2, Sort3) VALUES (?, '1', ?, 1, 1, ' ', 0)"),
              {kFeatureArea, kFeatureTrench});
    // Numbers as they come from the field: plain, with a letter, with a
    // trailing number, so the sort has all three parts to compare.
    for (int i = 1; i <= kFeatures; ++i) {
        const QString nr = i % 3 == 0   ? QStringLiteral("%1a").arg(i % 997)
                           : i % 3 == 1 ? QString::number(i)
                                        : QStringLiteral("%1b%2").arg(i % 499).arg(i % 7);
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3) VALUES (?, ?, 1, ?, ' ', 0)"),
                  {i, nr, kFeatures - i});
        c.execute(
            QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (?, ?)"),
            {i, kFeatureArea});
    }
    tx.commit();
}

void setup()
{
    const QString main = g_dir->filePath(QStringLiteral("Kelvasa.mdb"));
    const QString stamm = g_dir->filePath(QStringLiteral("KelvasaStamm.mdb"));
    Schema::createFileDatabase(main, stamm);
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = main;
    p.stammFile = stamm;
    g_conn = std::make_shared<Connection>(p);
    g_conn->open();
    fill(*g_conn);
    Module1::setDbKind(0);
    Module1::setDbConnection(g_conn);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(1);
}

// What the opener and the first activation do: make, load, show.
std::unique_ptr<frmFlaeche> openOn(qint32 trench)
{
    Navigation::setGotoFlaeche(trench, 1, false, 0);
    Navigation::setGotoID(QString());
    auto w = std::make_unique<frmFlaeche>();
    w->resize(1300, 900);
    w->load();
    w->BfnListFuellen();
    return w;
}

void OpenAreaWindow(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<frmFlaeche> w = openOn(kBigTrench);
        if (w->rs.recordCount() != kAreas)
            state.SkipWithError("the window does not hold the trench's areas");
        state.PauseTiming();
        w->contentChanged = false;
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAreaWindow)->Unit(benchmark::kMillisecond);

void FillFeatureList(benchmark::State &state)
{
    std::unique_ptr<frmFlaeche> w = openOn(kFeatureTrench);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state) {
        w->BfnListFuellen();
        if (list->topLevelItemCount() != kFeatures)
            state.SkipWithError("the list does not hold the area's features");
    }
}
BENCHMARK(FillFeatureList)->Unit(benchmark::kMillisecond);

void SortFeatureList(benchmark::State &state)
{
    std::unique_ptr<frmFlaeche> w = openOn(kFeatureTrench);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state) {
        ListSort::headerClick(list, 1);
        benchmark::DoNotOptimize(list->topLevelItem(0));
    }
}
BENCHMARK(SortFeatureList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    g_dir = &dir;
    int rc = 0;
    try {
        setup();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench_areas: %s\n", qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    return rc;
}
