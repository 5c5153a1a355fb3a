// Speed of the exchange window " Import / Export":
//
//   bench_exchange_window [--benchmark_filter=...]
//
// <Kind>/LoadExportWindow: the window is made and loaded and its
//   excavation list filled with 5,000 excavations (target < 300 ms).
// <Kind>/FilterOf1000Ticked: the excavation filter of 1,000 ticked rows out
//   of 5,000 (target < 50 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/db/Connection.h"
#include "core/modRegistry.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/frmImEx.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kExcavations = BenchFixture::size(5000, 100);

void fill(Connection &c)
{
    c.executeRaw(QStringLiteral("DELETE FROM tbAusgrab"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) ") +
                 BenchDatabases::numbers(kExcavations) +
                 QStringLiteral("SELECT i, 'Grabung ' || (100000 + i) FROM n"));
}

void LoadExportWindow(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        auto w = std::make_unique<frmImEx>();
        w->setzeGrabungen();
        auto *list = w->findChild<ListView *>(QStringLiteral("LVGrabungen"));
        if (!list || list->topLevelItemCount() != kExcavations) {
            state.SkipWithError("the list does not hold every excavation");
            break;
        }
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void FilterOf1000Ticked(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmImEx w;
    w.setzeGrabungen();
    auto *list = w.findChild<ListView *>(QStringLiteral("LVGrabungen"));
    for (int i = 0; list && i < 1000 && i * 5 < list->topLevelItemCount(); ++i)
        list->topLevelItem(i * 5)->setCheckState(0, Qt::Checked);
    for (auto _ : state) {
        QString filter;
        if (!w.getAusgrabungen(filter)) {
            state.SkipWithError("no filter");
            break;
        }
        benchmark::DoNotOptimize(filter);
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "LoadExportWindow", LoadExportWindow, db);
    BenchDatabases::addRow(kind, "FilterOf1000Ticked", FilterOf1000Ticked, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    // No notice about hidden files at each load.
    modRegistry::writeValue(
        QStringLiteral("HKCU"),
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
        QStringLiteral("Hidden"), QStringLiteral("D"), 1);
    Navigation::setAktUserID(1);
    BenchDatabases::setTargets({{"LoadExportWindow", 0.300}, {"FilterOf1000Ticked", 0.050}});
    return BenchDatabases::runOnBoth("bench_exchange_window", dir.path(), argc, argv, fill,
                                     QStringLiteral("tbAusgrab"), registerRows);
}
