// Speed of the building-phase window on a large excavation (SQLite, a file
// database):
//
//   bench_groups [--benchmark_filter=...]
//
// 10,000 phases with 50 member features and 10 linked sources each.
// OpenPhaseWindow: the window made, loaded and showing the first phase with
//   its lists, go-to list filled (target < 500 ms).
// MoveToNext: one move to the next phase, lists included (target < 30 ms).
// GoToLast: geheZu to the last phase of the list (target < 30 ms).
// FillGoTo: the go-to list refilled (target < 100 ms).
#include "core/Module1_connection.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmBauPhaseEingabe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPhases = 10000;
constexpr int kMembers = 50;
constexpr int kSources = 10;
constexpr int kFeatures = 5000;
constexpr int kSourceRows = 200;

std::shared_ptr<Connection> g_conn;
QTemporaryDir *g_dir = nullptr;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, "
                                "AuswahlKategorie) VALUES (9001, 39, 'Foto')"));
    for (int i = 1; i <= kFeatures; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3) VALUES (?, ?, 1, ?, ' ', 0)"),
                  {i, QString::number(i), i});
    for (int i = 1; i <= kSourceRows; ++i)
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, "
                                 "AsgNr, Sort1, Sort2, Sort3) VALUES (?, ?, ?, 9001, 1, ?, ' ', "
                                 "0)"),
                  {i, QStringLiteral("Foto %1").arg(i), QStringLiteral("%1.jpg").arg(i), i});
    for (int p = 1; p <= kPhases; ++p) {
        c.execute(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                 "Sort1, Sort2, Sort3, BauphaseMemo) VALUES (?, ?, 1, ?, ' ', "
                                 "0, 'Mauerzug')"),
                  {p, QStringLiteral("Phase %1").arg(p), p});
        for (int m = 0; m < kMembers; ++m)
            c.execute(QStringLiteral("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (?, ?)"),
                      {(p * kMembers + m) % kFeatures + 1, p});
        for (int s = 0; s < kSources; ++s)
            c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                     "QuellenBezugKategorie) VALUES (?, ?, 397)"),
                      {(p * kSources + s) % kSourceRows + 1, p});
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
std::unique_ptr<frmBauPhaseEingabe> open()
{
    Navigation::setGotoID(QString());
    auto w = std::make_unique<frmBauPhaseEingabe>();
    w->resize(1300, 900);
    w->load();
    w->BfnListFuellen();
    return w;
}

bool showsMembers(const frmBauPhaseEingabe &w)
{
    const auto *list = w.findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    return list && list->topLevelItemCount() == kMembers;
}

void OpenPhaseWindow(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<frmBauPhaseEingabe> w = open();
        if (w->ID_Rs.recordCount() != kPhases || !showsMembers(*w))
            state.SkipWithError("the window does not hold the excavation's phases");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPhaseWindow)->Unit(benchmark::kMillisecond);

void MoveToNext(benchmark::State &state)
{
    std::unique_ptr<frmBauPhaseEingabe> w = open();
    for (auto _ : state) {
        if (w->ID_Rs.absolutePosition() >= kPhases) {
            state.PauseTiming();
            w->moveButton_Click(QStringLiteral("btnAnfang"));
            state.ResumeTiming();
        }
        w->moveButton_Click(QStringLiteral("btnVor"));
        if (!showsMembers(*w))
            state.SkipWithError("the next phase is not shown with its members");
    }
}
BENCHMARK(MoveToNext)->Unit(benchmark::kMillisecond);

void GoToLast(benchmark::State &state)
{
    std::unique_ptr<frmBauPhaseEingabe> w = open();
    for (auto _ : state) {
        state.PauseTiming();
        w->moveButton_Click(QStringLiteral("btnAnfang"));
        state.ResumeTiming();
        w->geheZu(kPhases);
        if (w->findChild<QLineEdit *>(QStringLiteral("txtBauPhaseBez"))->text() !=
            QStringLiteral("Phase %1").arg(kPhases))
            state.SkipWithError("geheZu did not reach the last phase");
    }
}
BENCHMARK(GoToLast)->Unit(benchmark::kMillisecond);

void FillGoTo(benchmark::State &state)
{
    std::unique_ptr<frmBauPhaseEingabe> w = open();
    for (auto _ : state)
        w->fillGoTo();
}
BENCHMARK(FillGoTo)->Unit(benchmark::kMillisecond);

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
        std::fprintf(stderr, "bench_groups: %s\n", qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    return rc;
}
