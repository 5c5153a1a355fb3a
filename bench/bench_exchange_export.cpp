// Speed of the member writer of the exchange format on the exchange fixture
// (ExchangeData: 125,000 rows of one excavation beside a small one):
//
//   bench_exchange_export [--benchmark_filter=...]
//
// <Kind>/BaseAndDataCategories: categories -1 and 0 to 9 of the large
//   excavation into member files (target < 5 s SQLite, < 10 s PostgreSQL).
// <Kind>/Features: category 0, its 10,000 features with their relations
//   (target < 1.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>

namespace {

QString g_folder;

// Writes the categories into a fresh member folder; false when a member is
// missing afterwards.
bool exportCategories(std::initializer_list<int> kats)
{
    const QString members = g_folder + QStringLiteral("/Tmp/Export/");
    QDir(members).removeRecursively();
    QDir().mkpath(members);
    frmImEx::state().exportedCount = 0;
    for (int k : kats)
        frmImEx::ExportData(qint16(k), members, g_folder + QStringLiteral("/"),
                            ExchangeData::mainFilter(), false, false);
    return QFileInfo::exists(members + QStringLiteral("Einzelfunde.xml")) ||
           (kats.size() == 1 && QFileInfo::exists(members + QStringLiteral("Befund.xml")));
}

void BaseAndDataCategories(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        if (!exportCategories({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
            state.SkipWithError("a member is missing");
            break;
        }
    }
    state.counters["members"] = frmImEx::state().exportedCount;
}

void Features(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        if (!exportCategories({0})) {
            state.SkipWithError("Befund.xml is missing");
            break;
        }
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "BaseAndDataCategories", BaseAndDataCategories, db);
    BenchDatabases::addRow(kind, "Features", Features, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    g_folder = dir.path();
    Navigation::setAktUserID(1);
    BenchDatabases::setTargets({{"SQLite/BaseAndDataCategories", 5.0},
                                {"PostgreSQL/BaseAndDataCategories", 10.0},
                                {"Features", 1.5}});
    return BenchDatabases::runOnBoth("bench_exchange_export", dir.path(), argc, argv,
                                     ExchangeData::fill, ExchangeData::tables(), registerRows);
}
