// Speed of the feature window on an excavation with 10,000 features, on the
// file database and (when the environment names a test server) PostgreSQL:
//
//   bench_features [--benchmark_filter=...]
//
// Open: the window loaded and its first feature shown (target < 300 ms).
// Move: one step forward or back (target < 30 ms median).
// Save: a changed description stored (target < 50 ms).
// FillGotoList: the go-to list of 10,000 numbers filled (target < 200 ms).

#include "BenchDatabases.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmBfn.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFeatures = 10000;
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (?, ?, 1)"),
              {kAsg, QStringLiteral("Großgrabung")});
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    c.execute(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
    for (int i = 1; i <= kFeatures; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3, BfnMemo, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?, ?)"),
                  {i, QString::number(i), kAsg, i, QStringLiteral("Verfüllung %1").arg(i),
                   QStringLiteral("g%1").arg(i)});
    tx.commit();
}

std::unique_ptr<frmBfn> openWindow()
{
    auto w = std::make_unique<frmBfn>();
    w->resize(1280, 900);
    w->load();
    return w;
}

void Open(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = openWindow();
        benchmark::DoNotOptimize(w->rs.recordCount());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void Move(benchmark::State &state)
{
    auto w = openWindow();
    w->suchBfnNr(kFeatures / 2);
    auto *next = w->findChild<QPushButton *>(QStringLiteral("btnVor"));
    auto *back = w->findChild<QPushButton *>(QStringLiteral("btnZurueck"));
    bool forward = true;
    for (auto _ : state) {
        (forward ? next : back)->click();
        forward = !forward;
    }
}

void Save(benchmark::State &state)
{
    auto w = openWindow();
    w->suchBfnNr(kFeatures / 2);
    auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtBfnMemo"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text->setPlainText(QStringLiteral("Beschreibung %1").arg(++n));
        state.ResumeTiming();
        w->btnSpeichern_Click();
    }
}

void FillGotoList(benchmark::State &state)
{
    auto w = openWindow();
    for (auto _ : state)
        w->fillBfnSearch();
    state.counters["entries"] = w->findChild<QComboBox *>(QStringLiteral("CBBfnGeheZu"))->count();
}

void registerOn(const char *prefix, const BenchDb &db)
{
    const std::pair<const char *, void (*)(benchmark::State &)> runs[] = {
        {"Open", Open}, {"Move", Move}, {"Save", Save}, {"FillGotoList", FillGotoList}};
    for (const auto &r : runs) {
        auto f = r.second;
        benchmark::RegisterBenchmark((std::string(prefix) + "/" + r.first).c_str(),
                                     [db, f](benchmark::State &s) {
                                         BenchDatabases::use(db);
                                         f(s);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    // The length guards would ask about texts nobody types here.
    mHelper::setModOracle(false);
    QTemporaryDir dir;
    BenchDb sqlite, server;
    int rc = 0;
    try {
        sqlite = BenchDatabases::fullSqlite(dir.path());
        fill(*sqlite.conn);
        registerOn("SQLite", sqlite);
        if (BenchDatabases::fullServer(server)) {
            fill(*server.conn);
            registerOn("PostgreSQL", server);
        }
        Navigation::setAktUserID(1);
        Navigation::setAktAsgID(kAsg);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench_features: %s\n", qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    BenchDatabases::release(server);
    sqlite.conn.reset();
    server.conn.reset();
    return rc;
}
