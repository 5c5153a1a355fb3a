// Speed of the finds window on a large excavation (SQLite):
//
//   bench_finds [--benchmark_filter=...]
//
// Refill: the window refilled on an excavation with 20,000 find groups
//   (target <= 1 s).
// MoveNext: one press of the next button (target <= 50 ms).
// MaterialSwitch: switching between two material tabs of a find group with
//   2,000 single finds in each (target <= 200 ms).
// GoToFill: the go-to list filled with the 20,000 find groups
//   (target <= 300 ms).

#include "BenchDatabases.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "finds/frmFndGruppen.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kGroups = 20000;
constexpr int kSingles = 2000;
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {kAsg, QStringLiteral("Großgrabung")});
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    for (int right : {2, 11, 19})
        c.execute(QStringLiteral(
                      "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, ?, 1)"),
                  {right});
    for (int i = 1; i <= kGroups; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                 "Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                  {i, QString::number(i), kAsg, i, QStringLiteral("g%1").arg(i)});
    // The first find group holds 2,000 ceramic and 2,000 glass single finds.
    for (int i = 1; i <= 2 * kSingles; ++i)
        c.execute(
            QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                           "Sort2, Sort3, mGUID) VALUES (?, ?, 1, ?, ?, ' ', 0, ?)"),
            {i, QString::number(i), i <= kSingles ? 100 : 110, i, QStringLiteral("e%1").arg(i)});
    tx.commit();
}

void setup(BenchDb &db, const QTemporaryDir &dir)
{
    db = BenchDatabases::fullSqlite(dir.path());
    fill(*db.conn);
    BenchDatabases::use(db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    Module1::setHasRest(false);
}

std::unique_ptr<frmFndGruppen> openWindow()
{
    auto w = std::make_unique<frmFndGruppen>();
    w->resize(1280, 900);
    w->load();
    return w;
}

void Refill(benchmark::State &state)
{
    auto w = openWindow();
    for (auto _ : state) {
        w->RefillForm();
        benchmark::DoNotOptimize(w->ID_Rs.recordCount());
    }
}

void MoveNext(benchmark::State &state)
{
    auto w = openWindow();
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

void MaterialSwitch(benchmark::State &state)
{
    auto w = openWindow();
    w->selectModeTab(QStringLiteral("Fundauswertung"));
    int tab = 1;
    for (auto _ : state) {
        tab = tab == 1 ? 2 : 1;
        w->selectMaterialTab(tab);
    }
    state.counters["singles"] = double(w->oRsFnd.recordCount());
}

void GoToFill(benchmark::State &state)
{
    auto w = openWindow();
    auto *box = w->findChild<QComboBox *>(QStringLiteral("CBFndGeheZu"));
    for (auto _ : state)
        w->fillFndSearch(false);
    state.counters["entries"] = box->count();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    BenchDb db; // let go before the SQL driver goes with the application
    return BenchDatabases::runGuarded("bench_finds", argc, argv, [&] {
        setup(db, dir);
        for (auto [name, f] :
             {std::pair{"SQLite/Refill", Refill}, std::pair{"SQLite/MoveNext", MoveNext},
              std::pair{"SQLite/MaterialSwitch", MaterialSwitch},
              std::pair{"SQLite/GoToFill", GoToFill}})
            benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond);
    });
}
