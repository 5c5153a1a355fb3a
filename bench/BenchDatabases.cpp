#include "BenchDatabases.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace BenchDatabases {

std::shared_ptr<Connection> openFullSqlite(const QString &folder)
{
    const QDir dir(folder);
    const QString main = dir.filePath(QStringLiteral("Kelvasa.mdb"));
    const QString stamm = dir.filePath(QStringLiteral("KelvasaStamm.mdb"));
    Schema::createFileDatabase(main, stamm);
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = main;
    p.stammFile = stamm;
    auto conn = std::make_shared<Connection>(p);
    conn->open();
    return conn;
}

bool serverParams(ConnectionParams &p)
{
    const QString host = qEnvironmentVariable("SEDIMO_TEST_PG_HOST");
    const QString db = qEnvironmentVariable("SEDIMO_TEST_PG_DB");
    if (host.isEmpty() || db.isEmpty())
        return false;
    p.kind = 2;
    p.host = host;
    p.port = qEnvironmentVariableIntValue("SEDIMO_TEST_PG_PORT");
    p.database = db;
    p.user = qEnvironmentVariable("SEDIMO_TEST_PG_USER");
    return true;
}

void createBenchSchema(ConnectionParams &p)
{
    const QString schema =
        QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    {
        ConnectionParams serverDefault = p;
        serverDefault.schema.clear();
        Connection admin(serverDefault);
        admin.open();
        admin.executeRaw(QStringLiteral("CREATE SCHEMA ") + schema);
    }
    p.schema = schema;
}

void dropBenchSchema(Connection &conn, const QString &schema)
{
    try {
        conn.executeRaw(QStringLiteral("DROP SCHEMA ") + schema + QStringLiteral(" CASCADE"));
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench: schema %s not dropped: %s\n", qPrintable(schema),
                     qPrintable(e.description()));
    }
}

void use(const BenchDb &db)
{
    Module1::setDbKind(db.kind);
    Module1::setDbConnection(db.conn);
}

BenchDb fullSqlite(const QString &folder)
{
    BenchDb db;
    db.conn = openFullSqlite(folder);
    return db;
}

bool fullServer(BenchDb &db)
{
    ConnectionParams p;
    if (!serverParams(p))
        return false;
    createBenchSchema(p);
    db.kind = 2;
    db.schema = p.schema;
    db.conn = std::make_shared<Connection>(p);
    db.conn->open();
    Schema::createServerSchema(*db.conn);
    return true;
}

void release(BenchDb &db)
{
    if (db.conn && !db.schema.isEmpty())
        dropBenchSchema(*db.conn, db.schema);
}

void addRow(const QString &kind, const char *name, BenchFn f, const BenchDb *db)
{
    benchmark::RegisterBenchmark(
        QString(kind + QLatin1Char('/') + QLatin1String(name)).toStdString().c_str(), f, db)
        ->Unit(benchmark::kMillisecond);
}

int runGuarded(const char *program, int &argc, char **argv, const std::function<void()> &setup,
               benchmark::BenchmarkReporter *reporter)
{
    int rc = 0;
    try {
        setup();
        benchmark::Initialize(&argc, argv);
        if (reporter)
            benchmark::RunSpecifiedBenchmarks(reporter);
        else
            benchmark::RunSpecifiedBenchmarks();
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    return rc;
}

int runOnBoth(const char *program, const QString &folder, int &argc, char **argv,
              const std::function<void(Connection &)> &fill, const QString &analyze,
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows,
              benchmark::BenchmarkReporter *reporter)
{
    BenchDb sqlite;
    BenchDb pg;
    const int rc = runGuarded(program, argc, argv, [&] {
        sqlite = fullSqlite(folder);
        fill(*sqlite.conn);
        registerRows(QStringLiteral("SQLite"), &sqlite);
        if (fullServer(pg)) {
            fill(*pg.conn);
            pg.conn->executeRaw(QStringLiteral("ANALYZE ") + analyze);
            registerRows(QStringLiteral("PostgreSQL"), &pg);
        } else {
            std::fprintf(
                stderr,
                "bench: no PostgreSQL (SEDIMO_TEST_PG_HOST not set): its rows are left out\n");
        }
    }, reporter);
    release(pg);
    return rc;
}

} // namespace BenchDatabases
