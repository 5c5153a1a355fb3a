// Speed of positioning the excavation window on an excavation by id:
//
//   bench_asg_goto [--benchmark_filter=...]
//
// <Kind>/GeheZu: the excavation window open on a database of 10,000
//   excavations moves to another one through geheZu (the id list read again,
//   the excavation searched, opened and shown) (target < 50 ms).
// <Kind>/FillGotoList: the window's go-to list filled with the 10,000
//   excavations by name (it is filled when the window opens, and again after
//   OK, Save and the go-to options).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmAsgEingabe.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kExcavations = 10000;

BenchDb g_sqlite;
BenchDb g_pg;
QTemporaryDir *g_dir = nullptr;

void fill(Connection &c)
{
    Transaction tx(c);
    for (int i = 1; i <= kExcavations; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgMKZ, AsgOrt, "
                                 "AsgStadt, FndStID, AsgZeit, AsgAenID, AsgBearbeiterIn) VALUES "
                                 "(?, ?, ?, ?, 'Ort', 'Stadt', 0, 1, 1, 1)"),
                  {i, QStringLiteral("Grabung %1").arg(i, 5, 10, QLatin1Char('0')),
                   QStringLiteral("K%1").arg(i), QStringLiteral("MKZ %1").arg(i)});
    tx.commit();
}

void setupSqlite()
{
    g_sqlite = BenchDatabases::fullSqlite(g_dir->path());
    fill(*g_sqlite.conn);
}

bool setupPostgres()
{
    if (!BenchDatabases::fullServer(g_pg))
        return false;
    fill(*g_pg.conn);
    g_pg.conn->executeRaw(QStringLiteral("ANALYZE tbAusgrab"));
    return true;
}

void GeheZu(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kExcavations / 2);
    frmAsgEingabe window;
    window.load();
    // Back and forth between two excavations far apart in the list.
    qint32 target = kExcavations - 7;
    for (auto _ : state) {
        window.geheZu(target);
        if (Navigation::aktAsgID() != target) {
            state.SkipWithError("geheZu did not reach the excavation");
            break;
        }
        target = target == 7 ? kExcavations - 7 : 7;
    }
}

void FillGotoList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(1);
    frmAsgEingabe window;
    window.load();
    for (auto _ : state)
        window.fillAsgNr();
}

void registerAll(const QString &prefix, const BenchDb *db)
{
    for (const auto &[name, f] :
         {std::pair{"/GeheZu", GeheZu}, std::pair{"/FillGotoList", FillGotoList}})
        benchmark::RegisterBenchmark(QString(prefix + QLatin1String(name)).toStdString().c_str(), f,
                                     db)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    int rc = 0;
    try {
        setupSqlite();
        registerAll(QStringLiteral("SQLite"), &g_sqlite);
        if (setupPostgres())
            registerAll(QStringLiteral("PostgreSQL"), &g_pg);
        else
            std::fprintf(
                stderr,
                "bench: no PostgreSQL (SEDIMO_TEST_PG_HOST not set): its rows are left out\n");
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench_asg_goto: %s\n", qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    BenchDatabases::release(g_pg);
    return rc;
}
