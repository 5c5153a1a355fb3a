#include "BenchDatabases.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BenchDatabases {
namespace {

// The rows that have a target, in the order they were registered.
std::vector<std::pair<std::string, double>> &targets()
{
    static std::vector<std::pair<std::string, double>> t;
    return t;
}

// Prints the usual table, then each target beside the best time of its row:
// the machine may be busy with other work, and the fastest run is the one
// least disturbed by it.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type == Run::RT_Aggregate)
                continue;
            const double seconds =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            const auto it = m_best.find(r.run_name.function_name);
            if (it == m_best.end())
                m_best.emplace(r.run_name.function_name, seconds);
            else
                it->second = std::min(it->second, seconds);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const auto &[row, limit] : targets()) {
            const auto it = m_best.find(row);
            if (it == m_best.end())
                continue;
            if (!header)
                std::printf("\nTargets (best runs):\n");
            header = true;
            const bool ms = limit < 1;
            const double scale = ms ? 1e3 : 1;
            const char *unit = ms ? "ms" : "s";
            std::printf("  %-58s %8.2f %s %s (target < %g %s)\n", row.c_str(),
                        it->second * scale, unit, it->second < limit ? "ok" : "MISSED",
                        limit * scale, unit);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_best;
};

} // namespace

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

void addRow(const QString &kind, const char *name, BenchFn f, const BenchDb *db,
            double targetSeconds)
{
    addRow(kind, name, f, db);
    targets().emplace_back(QString(kind + QLatin1Char('/') + QLatin1String(name)).toStdString(),
                           targetSeconds);
}

int runGuarded(const char *program, int &argc, char **argv, const std::function<void()> &setup)
{
    int rc = 0;
    try {
        setup();
        // The targets follow the console table; another format asked for
        // on the command line gets the library's own reporter.
        bool console = true;
        for (int i = 1; i < argc; ++i) {
            const QByteArray arg(argv[i]);
            if (arg.startsWith("--benchmark_format=") && arg != "--benchmark_format=console")
                console = false;
        }
        benchmark::Initialize(&argc, argv);
        TargetReporter reporter;
        if (console)
            benchmark::RunSpecifiedBenchmarks(&reporter);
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
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows)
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
    });
    release(pg);
    return rc;
}

} // namespace BenchDatabases
