// Speed of the server synchronisation on the exchange fixture (ExchangeData:
// 125,000 rows of one excavation beside a small one), end to end as the user
// starts it: export of the large excavation into the import folder, switch
// of the connection, backup of the target, staging database and the merge
// of every member into the empty target, no previews:
//
//   bench_exchange_sync [--benchmark_filter=...]
//
// LocalToServer: from the file database to the test server (target < 60 s).
// ServerToLocal: from the test server to the file database (target < 60 s).
// Both need the server that SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (a
// schema of its own, dropped at the end); without it nothing runs.

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QString g_folder;
BenchDb g_local;
BenchDb g_server;
int g_restarts = 0;

void emptyTables(Connection &c)
{
    for (const QString &t : ExchangeData::tables().split(QStringLiteral(", ")))
        c.executeRaw(QStringLiteral("DELETE FROM ") + t);
}

// The run as the user starts it on the source's kind: the large excavation
// ticked, the audit log's question answered No, the restart box OK.
bool runSync()
{
    auto &dialogs = static_cast<ScriptedDialogService &>(DialogService::instance());
    dialogs.setDialogHandler(QStringLiteral("frmImEx"), [](QDialog *d) {
        auto *list = d->findChild<ListView *>(QStringLiteral("LVGrabungen"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(1).toInt() == ExchangeData::kMainAsg)
                item->setCheckState(0, Qt::Checked);
        }
        d->findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
        d->reject();
    });
    dialogs.addScript({QStringLiteral("msgbox: Nein"), QStringLiteral("msgbox: OK")});
    const int before = g_restarts;
    bool sync = true;
    frmImEx::showExport(sync);
    dialogs.setDialogHandler(QStringLiteral("frmImEx"), {});
    return g_restarts == before + 1;
}

qint64 count(Connection &c, const char *table)
{
    return c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
        .value(0)
        .toLongLong();
}

void direction(benchmark::State &state, int sourceKind)
{
    Connection &source = sourceKind == 0 ? *g_local.conn : *g_server.conn;
    Connection &target = sourceKind == 0 ? *g_server.conn : *g_local.conn;
    for (auto _ : state) {
        state.PauseTiming();
        frmImEx::state() = frmImEx::State();
        ExchangeData::fill(source);
        emptyTables(target);
        QDir(g_folder + QStringLiteral("/BackUp")).removeRecursively();
        Module1::setDbKind(sourceKind);
        if (!Module1::getConnection(false, false)) {
            state.SkipWithError("the source does not open");
            break;
        }
        state.ResumeTiming();
        if (!runSync()) {
            state.SkipWithError("the run did not end with its restart");
            break;
        }
        state.PauseTiming();
        const qint64 finds = count(target, "tbEFund");
        state.ResumeTiming();
        if (finds != ExchangeData::kSingleFinds) {
            state.SkipWithError("the target lacks single finds");
            break;
        }
    }
}

void LocalToServer(benchmark::State &state, const BenchDb *)
{
    direction(state, 0);
}

void ServerToLocal(benchmark::State &state, const BenchDb *)
{
    direction(state, 2);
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
    Exchange::registerWindows();
    Module1::setProgramLauncher([](const QString &, const QStringList &) {
        ++g_restarts;
        return true;
    });
    BenchDatabases::setTargets({{"LocalToServer", 60.0}, {"ServerToLocal", 60.0}});
    const int rc = BenchDatabases::runGuarded("bench_exchange_sync", argc, argv, [&] {
        QDir().mkpath(g_folder + QStringLiteral("/Tmp/Import"));
        QDir().mkpath(g_folder + QStringLiteral("/Tmp/Export"));
        Module1::setDbFolder(g_folder + QStringLiteral("/"));
        g_local = BenchDatabases::fullSqlite(g_folder);
        if (!BenchDatabases::fullServer(g_server)) {
            std::fprintf(stderr, "bench_exchange_sync: no test server named, nothing to run\n");
            return;
        }
        const ConnectionParams &p = g_server.conn->params();
        const QString pg = QStringLiteral("Postgres");
        Module1::Write_INI(pg, QStringLiteral("Host"), p.host);
        Module1::Write_INI(pg, QStringLiteral("Port"), QString::number(p.port));
        Module1::Write_INI(pg, QStringLiteral("DBName"), p.database);
        Module1::Write_INI(pg, QStringLiteral("UserName"), p.user);
        Module1::Write_INI(pg, QStringLiteral("Schema"), g_server.schema);
        BenchDatabases::addRow(QStringLiteral("Sync"), "LocalToServer", LocalToServer, &g_server);
        BenchDatabases::addRow(QStringLiteral("Sync"), "ServerToLocal", ServerToLocal, &g_server);
    });
    BenchDatabases::release(g_server);
    // Before the database drivers go with the application.
    g_server.conn.reset();
    g_local.conn.reset();
    return rc;
}
