#include "BenchDatabases.h"

#include "core/LocalTimeZone.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace BenchDatabases {

namespace {

std::vector<Target> &targetList()
{
    static std::vector<Target> targets;
    return targets;
}

double bestOf(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The usual table, then each row's figure against its target, so that a
// run on a loaded machine or on a server says at once what missed.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only for a terminal, as the library's own reporter does.
    TargetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.error_occurred) {
                note(name);
                m_failures[name] = r.error_message;
                continue;
            }
            // Of the aggregates only the best run counts; a single run has
            // none.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "best")
                continue;
            const double seconds =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            note(name);
            auto it = m_seconds.find(name);
            if (it == m_seconds.end() || seconds < it->second)
                m_seconds[name] = seconds;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A program that states no targets keeps the usual table alone; on the smallest
        // fixture a figure says nothing about a target.
        if (m_order.empty() || targetList().empty())
            return;
        if (BenchFixture::smallest()) {
            std::printf("\nSmallest fixture (SEDIMO_BENCH_SMALLEST): no target compared.\n");
            return;
        }
        std::printf("\nTargets (wall time per run, best run):\n");
        int targets = 0;
        std::vector<std::string> missed;
        for (const std::string &name : m_order) {
            const Target *t = targetOf(name);
            const auto failure = m_failures.find(name);
            const auto figure = m_seconds.find(name);
            if (t)
                ++targets;
            if (failure != m_failures.end() || figure == m_seconds.end()) {
                std::printf("  %-48s failed: %s\n", name.c_str(),
                            failure == m_failures.end() ? "no figure" : failure->second.c_str());
                if (t)
                    missed.push_back(name);
                continue;
            }
            const double x = figure->second;
            if (!t) {
                std::printf("  %-48s %s (no target)\n", name.c_str(), amount(x, x).c_str());
                continue;
            }
            const bool ok = t->strict ? x < t->seconds : x <= t->seconds;
            if (!ok)
                missed.push_back(name);
            std::printf("  %-48s %s %-6s (target %s %s)\n", name.c_str(),
                        amount(x, t->seconds).c_str(), ok ? "ok" : "MISSED",
                        t->strict ? "<" : "<=", amount(t->seconds, t->seconds, false).c_str());
        }
        if (missed.empty()) {
            std::printf("All %d targets met.\n", targets);
            return;
        }
        std::string names;
        for (const std::string &name : missed)
            names += (names.empty() ? "" : ", ") + name;
        std::printf("%d of %d targets MISSED: %s\n", int(missed.size()), targets, names.c_str());
    }

    // A row reported an error (its figure is missing).
    bool anyFailed() const { return !m_failures.empty(); }

private:
    std::vector<std::string> m_order;
    std::map<std::string, double> m_seconds;
    std::map<std::string, std::string> m_failures;

    void note(const std::string &name)
    {
        if (std::find(m_order.begin(), m_order.end(), name) == m_order.end())
            m_order.push_back(name);
    }

    // The target of "<kind>/<row>": one named for this kind alone first,
    // else the row's target on every kind.
    static const Target *targetOf(const std::string &name)
    {
        for (const Target &t : targetList())
            if (name == t.row)
                return &t;
        const std::string::size_type slash = name.find('/');
        if (slash == std::string::npos)
            return nullptr;
        const std::string row = name.substr(slash + 1);
        for (const Target &t : targetList())
            if (row == t.row)
                return &t;
        return nullptr;
    }

    // Seconds in the unit that suits scale: seconds from 2 s on, else ms.
    static std::string amount(double seconds, double scale, bool padded = true)
    {
        char text[40];
        if (scale >= 2)
            std::snprintf(text, sizeof text, padded ? "%9.2f s " : "%g s", seconds);
        else
            std::snprintf(text, sizeof text, padded ? "%9.2f ms" : "%g ms", seconds * 1e3);
        return text;
    }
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

QString numbers(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < %1) ")
        .arg(count);
}

void addRow(const QString &kind, const char *name, BenchFn f, const BenchDb *db)
{
    auto *row = benchmark::RegisterBenchmark(
        QString(kind + QLatin1Char('/') + QLatin1String(name)).toStdString().c_str(), f, db);
    row->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("best", &bestOf);
    if (BenchFixture::smallest())
        row->Iterations(1);
}

void setTargets(std::vector<Target> targets)
{
    targetList() = std::move(targets);
}

int runGuarded(const char *program, int &argc, char **argv, const std::function<void()> &setup)
{
    // As the program and the tests run: the local zone read once.
    cacheLocalTimeZone();
    // Files a run replaces go to a trash of the run's own, not the user's:
    // repeated rounds would fill it with hundreds of megabytes each.
    static QTemporaryDir dataHome;
    if (dataHome.isValid())
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    int rc = 0;
    try {
        setup();
        // A format asked for on the command line (json, csv) gets the
        // library's own reporter; the target table is for reading.
        bool otherFormat = false;
        for (int i = 1; i < argc; ++i)
            otherFormat = otherFormat || (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
                                          std::strcmp(argv[i] + 19, "console") != 0);
        benchmark::Initialize(&argc, argv);
        TargetReporter reporter;
        if (otherFormat) {
            benchmark::RunSpecifiedBenchmarks();
        } else {
            benchmark::RunSpecifiedBenchmarks(&reporter);
            // A row that failed fails the program: its run measured nothing.
            if (reporter.anyFailed()) {
                std::fprintf(stderr, "%s: a row failed\n", program);
                rc = 1;
            }
        }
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
            // As autovacuum leaves a table some time after a load: its
            // statistics taken and its pages marked all-visible, so that an
            // index holding every column a statement reads is read alone.
            pg.conn->executeRaw(QStringLiteral("VACUUM ANALYZE ") + analyze);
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

void addExcavation(Connection &c, qint32 asg, bool withPeriod)
{
    c.execute(withPeriod ? QStringLiteral(
                               "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (?, ?, 1)")
                         : QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {asg, QStringLiteral("Großgrabung")});
}

void grantRights(Connection &c, std::initializer_list<int> rights)
{
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    for (int right : rights)
        c.execute(QStringLiteral(
                      "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, ?, 1)"),
                  {right});
}

} // namespace BenchDatabases
