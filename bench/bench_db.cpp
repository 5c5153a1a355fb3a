// Speed of the database layer on a finds-like table of 100,000 rows, each
// figure beside what the same work costs through raw Qt SQL (and the sqlite3
// shell where it exists), so the layer's own overhead shows; and lookups by
// number and by name on the program's own tables of 100,000 rows, where the
// server (texts compared without regard to case) is to stay within twice
// the file database's time; and the file database's lookup of a find spot
// by its number at 10,000, 100,000 and 1,000,000 find spots, beside the
// same statement under the binary comparison and in the sqlite3 library:
//
//   bench_db [--benchmark_filter=...] [--benchmark_repetitions=N]
//
// Every benchmark runs several times (5 unless given) and the summary at the
// end compares the best runs: the machine may be busy with other work, and
// the fastest run is the one least disturbed by it. PostgreSQL is measured
// when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a server
// (eval "$(tools/pg-test-server.sh start)").

#include "BenchDatabases.h"
#include "FindsData.h"

#include "core/LocalTimeZone.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

const int kRows = BenchFixture::size(100000, 1000);
const QString kTable = QStringLiteral("tbFund");
const QString kInsertTable = QStringLiteral("tbFundNeu");

struct Env
{
    std::unique_ptr<Connection> conn;
    QString file; // SQLite
    QString schema; // PostgreSQL
};

std::vector<FindsData::Row> g_rows;
std::vector<QVariantList> g_stored; // the rows in the file database's stored form
Env g_sqlite;
Env g_pg;
QTemporaryDir *g_dir = nullptr;

// The middle of a run's times (what a ratio measured in turns compares).
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// ---- setup -------------------------------------------------------------------

// ---- lookups by a number or name --------------------------------------------------

// The program's own tables for the lookups: 100,000 features in 100
// excavations and 100,000 find spots, the same rows on both kinds.
const QString kLookupRows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                           "FROM n WHERE i < 100000) ");

QList<Schema::Table> lookupTables()
{
    return {*Schema::table(QStringLiteral("tbBefund")), *Schema::table(QStringLiteral("tbFundstellen"))};
}

void fillLookupTables(Connection &c)
{
    Transaction t(c);
    c.executeRaw(kLookupRows + QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) "
                                              "SELECT i, 'Befund ' || i, i % 100 FROM n"));
    c.executeRaw(kLookupRows + QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr) "
                                              "SELECT i, 'FSt ' || i FROM n"));
    t.commit();
    c.executeRaw(QStringLiteral("ANALYZE"));
}

void setupSqliteLookups()
{
    Transaction t(*g_sqlite.conn);
    for (const Schema::Table &table : lookupTables()) {
        for (const QString &sql : Schema::sqliteDdl(table))
            g_sqlite.conn->executeRaw(sql);
    }
    t.commit();
    fillLookupTables(*g_sqlite.conn);
}

void setupPostgresLookups()
{
    Schema::createServerSchema(*g_pg.conn, lookupTables());
    fillLookupTables(*g_pg.conn);
}

// One lookup per iteration through the program's layer (translated
// statement, bound values, client recordset), each for another row and
// written in another letter case than stored; the row must be found.
void lookup(benchmark::State &state, Env &env, const QString &jet,
            const std::function<QVariantList(int)> &binds, const QString &stored)
{
    int k = 0;
    for (auto _ : state) {
        const int i = (k++ * 7919) % kRows + 1;
        Recordset rs = env.conn->query(jet, binds(i));
        if (rs.isEOF() || rs.field(0).toLong() != i) {
            state.SkipWithError(qPrintable(QStringLiteral("not found: ") + stored.arg(i)));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void setupSqlite()
{
    g_sqlite.file = g_dir->filePath(QStringLiteral("Kelvasa.mdb"));
    QFile f(g_sqlite.file);
    if (!f.open(QIODevice::WriteOnly))
        throw SedimoError(75, QStringLiteral("cannot create ") + g_sqlite.file, QStringLiteral("bench"));
    f.close();
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = g_sqlite.file;
    g_sqlite.conn = std::make_unique<Connection>(p);
    g_sqlite.conn->open();
    FindsData::createTable(*g_sqlite.conn, kTable);
    FindsData::createTable(*g_sqlite.conn, kInsertTable);
    FindsData::fill(*g_sqlite.conn, kTable, g_rows);
    setupSqliteLookups();
}

bool setupPostgres()
{
    ConnectionParams p;
    if (!BenchDatabases::serverParams(p))
        return false;
    BenchDatabases::createBenchSchema(p);
    g_pg.schema = p.schema;
    g_pg.conn = std::make_unique<Connection>(p);
    g_pg.conn->open();
    FindsData::createTable(*g_pg.conn, kTable);
    FindsData::fill(*g_pg.conn, kTable, g_rows);
    g_pg.conn->executeRaw(QStringLiteral("ANALYZE ") + kTable);
    setupPostgresLookups();
    return true;
}

void teardownPostgres()
{
    if (!g_pg.conn)
        return;
    BenchDatabases::dropBenchSchema(*g_pg.conn, g_pg.schema);
    g_pg.conn.reset();
}

// ---- walking all rows --------------------------------------------------------

// Raw Qt SQL: every field of every row read once.
void walkRaw(benchmark::State &state, Env &env, bool forwardOnly)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + kTable;
    for (auto _ : state) {
        QSqlQuery q(env.conn->database());
        q.setForwardOnly(forwardOnly);
        if (!q.exec(sql)) {
            state.SkipWithError("query failed");
            return;
        }
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        if (rows != kRows)
            state.SkipWithError("wrong number of rows");
    }
}

// Opening a client-side recordset (all rows read) and walking it.
void walkRecordset(benchmark::State &state, Env &env)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + kTable;
    for (auto _ : state) {
        Recordset rs = env.conn->query(sql);
        const int n = rs.fieldCount();
        int rows = 0;
        while (!rs.isEOF()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(rs.field(i));
            rs.moveNext();
            ++rows;
        }
        if (rows != kRows)
            state.SkipWithError("wrong number of rows");
    }
}

// The sqlite3 shell reading the same rows (started as a program with its
// arguments; its output is thrown away).
void walkShell(benchmark::State &state, const QString &sql)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(shell, {QStringLiteral("-readonly"), QStringLiteral("-batch"), g_sqlite.file, sql});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
            return;
        }
    }
}

// ---- in-memory work on an open recordset ------------------------------------

Recordset g_finds; // opened once for the in-memory work

Recordset &openFinds()
{
    if (!g_finds.isOpen())
        g_finds = g_sqlite.conn->query(QStringLiteral("SELECT * FROM ") + kTable);
    return g_finds;
}

void filterRecordset(benchmark::State &state, const QString &filter)
{
    Recordset &rs = openFinds();
    long count = 0;
    for (auto _ : state) {
        rs.setFilter(filter);
        count = rs.recordCount();
    }
    state.counters["rows"] = double(count);
    rs.setFilter(QString());
    if (count <= 0 || count >= kRows)
        state.SkipWithError("filter selects no row or every row");
}

// The same selection run as SQL and read through raw Qt SQL, for reference.
void filterRaw(benchmark::State &state, const QString &where)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + kTable + QStringLiteral(" WHERE ") + where;
    for (auto _ : state) {
        QSqlQuery q(g_sqlite.conn->database());
        q.setForwardOnly(true);
        q.exec(sql);
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
    }
}

void findRecordset(benchmark::State &state, const QString &criterion, bool expectFound)
{
    Recordset &rs = openFinds();
    bool found = false;
    for (auto _ : state) {
        rs.moveFirst();
        found = rs.find(criterion);
    }
    if (found != expectFound)
        state.SkipWithError("find gave the wrong answer");
}

void sortRecordset(benchmark::State &state, const QString &sort)
{
    Recordset &rs = openFinds();
    for (auto _ : state)
        rs.setSort(sort);
    rs.setSort(QString());
}

// ---- writing 100,000 rows in one transaction ------------------------------------

void clearInsertTable(Env &env)
{
    env.conn->executeRaw(QStringLiteral("DELETE FROM ") + kInsertTable);
}

void insertRaw(benchmark::State &state)
{
    Env &env = g_sqlite;
    clearInsertTable(env);
    const QStringList &cols = FindsData::columns();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO ") + kInsertTable + QStringLiteral(" (")
                        + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (auto _ : state) {
        QSqlDatabase db = env.conn->database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariantList &v : g_stored) {
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v.at(i));
            if (!q.exec()) {
                state.SkipWithError("insert failed");
                break;
            }
        }
        db.commit();
    }
}

// What a program does: AddNew, set each field by name, Update.
void insertRecordset(benchmark::State &state)
{
    Env &env = g_sqlite;
    clearInsertTable(env);
    const QStringList &cols = FindsData::columns();
    for (auto _ : state) {
        Transaction t(*env.conn);
        Recordset rs = env.conn->query(QStringLiteral("SELECT * FROM ") + kInsertTable
                                       + QStringLiteral(" WHERE FndID = -1"));
        for (const FindsData::Row &r : g_rows) {
            rs.addNew();
            rs.setValue(cols.at(0), r.nr);
            rs.setValue(cols.at(1), r.sort1);
            rs.setValue(cols.at(2), r.sort2);
            rs.setValue(cols.at(3), r.sort3);
            rs.setValue(cols.at(4), r.bezeichnung);
            rs.setValue(cols.at(5), r.material);
            rs.setValue(cols.at(6), r.bemerkung);
            rs.setValue(cols.at(7), r.gewicht);
            rs.setValue(cols.at(8), r.datum);
            rs.setValue(cols.at(9), r.inventarisiert);
            rs.setValue(cols.at(10), r.altNr.isNull() ? FieldValue::null() : FieldValue(r.altNr));
            rs.update();
        }
        t.commit();
        if (rs.recordCount() != kRows)
            state.SkipWithError("wrong number of rows");
    }
}

// One bound update by key through the layer inside one transaction, where
// each statement has a savepoint of its own so that a failure undoes only
// itself, against the same update with the key written into the text, alone
// (its own transaction on the server) through raw Qt SQL on a second
// connection: one round trip, whatever the layer does. Taken in turns; the
// figure is the ratio of their median times in each run. The rows keep
// their values.
void writeInTransactionVsLiteral(benchmark::State &state, Env &env)
{
    Connection other(env.conn->params());
    other.open();
    Transaction t(*env.conn);
    const QString jet = QStringLiteral("UPDATE ") + kTable +
                        QStringLiteral(" SET FndGewicht = FndGewicht WHERE FndID = ?");
    const QString sql = env.conn->translate(jet);
    std::vector<double> bound;
    std::vector<double> literal;
    auto seconds = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    auto runBound = [&](int id) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = env.conn->execute(jet, {id}) == 1;
        bound.push_back(seconds(start));
        return ok;
    };
    auto runLiteral = [&](int id) {
        const auto start = std::chrono::steady_clock::now();
        QSqlQuery q(other.database());
        QString text = sql;
        text.replace(QLatin1Char('?'), QString::number(id));
        const bool ok = q.exec(text) && q.numRowsAffected() == 1;
        literal.push_back(seconds(start));
        return ok;
    };
    int k = 0;
    for (auto _ : state) {
        // Rows apart, so that the transaction's row locks never meet the
        // other connection.
        const int i = (k++ * 7919) % (kRows / 2) + 1;
        const bool ok = k % 2 ? runBound(i) && runLiteral(i + kRows / 2)
                              : runLiteral(i + kRows / 2) && runBound(i);
        if (!ok) {
            state.SkipWithError("row not found");
            break;
        }
    }
    state.counters["ratio"] = medianOf(literal) > 0 ? medianOf(bound) / medianOf(literal) : 0;
}

// ---- translation ------------------------------------------------------------------

void translateCached(benchmark::State &state)
{
    const QString jet = QStringLiteral(
        "SELECT FndNr & ' - ' & FndBezeichnung AS Titel, FndGewicht / 1000 AS kg FROM #[tbFund]# "
        "WHERE FndDatum >= #12/31/2019# AND FndMaterial LIKE 'Ker%' AND FndInventarisiert = True "
        "ORDER BY Sort1, Sort2, Sort3");
    g_sqlite.conn->translate(jet); // fills the cache
    for (auto _ : state)
        benchmark::DoNotOptimize(g_sqlite.conn->translate(jet));
}

// ---- the summary ----------------------------------------------------------------

double bestOf(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// Prints the usual table, then the targets from the best runs.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const auto ratio = r.counters.find("ratio");
            if (ratio != r.counters.end()) {
                // Ratios measured in turns: the median run counts.
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                    m_ratios[r.run_name.function_name] = {double(ratio->second)};
                else if (r.run_type == Run::RT_Iteration)
                    m_runRatios[r.run_name.function_name].push_back(double(ratio->second));
            }
            const bool best = r.run_type == Run::RT_Aggregate && r.aggregate_name == "best";
            if (!best && r.run_type == Run::RT_Aggregate)
                continue;
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto &slot = m_seconds[r.run_name.function_name];
            // A single run has no aggregate; otherwise the best one wins.
            if (best || slot == 0 || seconds < slot)
                slot = seconds;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nTargets (best runs):\n");
        ratio("SQLite open+walk Recordset / QSqlQuery forward-only", "SQLite/Walk/Recordset",
              "SQLite/Walk/QSqlQuery", 1.1, true);
        for (const char *name : {"SQLite/Filter/Recordset/EqualAndNumber", "SQLite/Filter/Recordset/Like",
                                 "SQLite/Find/Recordset/NotFound", "SQLite/Find/Recordset/Number"})
            limit(name, name, 0.050);
        for (const char *name : {"SQLite/Sort/Recordset/Text", "SQLite/Sort/Recordset/Number"})
            limit(name, name, 0.150);
        rate("SQLite AddNew/Update rate / raw prepared insert", "SQLite/Insert/Recordset",
             "SQLite/Insert/QSqlQuery", 0.40);
        limit("cached translation", "Translate/Cached", 2e-6);
        ratio("PostgreSQL open+walk Recordset / QSqlQuery", "PostgreSQL/Walk/Recordset",
              "PostgreSQL/Walk/QSqlQuery/Scrollable", 1.5, true);
        ratio("PostgreSQL open+walk Recordset / QSqlQuery forward-only", "PostgreSQL/Walk/Recordset",
              "PostgreSQL/Walk/QSqlQuery/ForwardOnly", 1.1, true);
        ratio("SQLite open+walk Recordset / sqlite3 shell", "SQLite/Walk/Recordset", "SQLite/Walk/sqlite3", 0,
              false);
        for (const char *lookup : {"GoToByNumber", "IndexedNumber", "WholeTableName"}) {
            const std::string label = std::string("lookup ") + lookup + " PostgreSQL / SQLite";
            ratio(label.c_str(), (std::string("PostgreSQL/Lookup/") + lookup).c_str(),
                  (std::string("SQLite/Lookup/") + lookup).c_str(), 2.0, true);
        }
        measuredRatio("lookup IndexedNumber PostgreSQL bound (layer) / literal",
                      "PostgreSQL/Lookup/IndexedNumber/BoundVsLiteral", 1.1);
        // Where an indexed lookup's time goes on the server: Qt's prepared
        // statements cost three round trips (PREPARE, EXECUTE, DEALLOCATE);
        // the layer keeps them prepared, one round trip from the second run.
        measuredRatio("bound write PostgreSQL in a transaction (layer) / literal alone",
                      "PostgreSQL/Write/InTransactionVsLiteral", 0);
        ratio("lookup IndexedNumber PostgreSQL QSqlQuery prepared / literal",
              "PostgreSQL/Lookup/IndexedNumber/QSqlQuery/Prepared",
              "PostgreSQL/Lookup/IndexedNumber/QSqlQuery/Literal", 0, false);
        ratio("lookup IndexedNumber PostgreSQL Recordset / QSqlQuery prepared",
              "PostgreSQL/Lookup/IndexedNumber", "PostgreSQL/Lookup/IndexedNumber/QSqlQuery/Prepared",
              0, false);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, std::vector<double>> m_ratios;    // from the median aggregate
    std::map<std::string, std::vector<double>> m_runRatios; // from single runs

    // A ratio measured in turns; max 0: no target, for comparison.
    void measuredRatio(const char *label, const char *name, double max)
    {
        auto it = m_ratios.find(name);
        if (it == m_ratios.end())
            it = m_runRatios.find(name);
        if (it == m_runRatios.end() || it->second.empty())
            return;
        const double r = medianOf(it->second);
        if (max <= 0)
            std::printf("  %-58s %6.2fx (for comparison)\n", label, r);
        else
            std::printf("  %-58s %6.2fx %s (target <= %gx)\n", label, r, r <= max ? "ok" : "MISSED",
                        max);
    }

    const double *find(const char *name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? nullptr : &it->second;
    }

    void ratio(const char *label, const char *a, const char *b, double max, bool isTarget)
    {
        const double *x = find(a);
        const double *y = find(b);
        if (!x || !y)
            return;
        const double r = *x / *y;
        std::printf("  %-58s %6.2fx %s", label, r,
                    !isTarget ? "(for comparison)" : r <= max ? "ok" : "MISSED");
        if (isTarget)
            std::printf(" (target <= %gx)", max);
        std::printf("\n");
    }

    void limit(const char *label, const char *a, double max)
    {
        const double *x = find(a);
        if (!x)
            return;
        const bool micro = max < 1e-3;
        std::printf("  %-58s %8.2f %s %s (target < %g %s)\n", label, micro ? *x * 1e6 : *x * 1e3,
                    micro ? "us" : "ms", *x < max ? "ok" : "MISSED", micro ? max * 1e6 : max * 1e3,
                    micro ? "us" : "ms");
    }

    void rate(const char *label, const char *a, const char *b, double min)
    {
        const double *x = find(a);
        const double *y = find(b);
        if (!x || !y)
            return;
        const double share = *y / *x;
        std::printf("  %-58s %5.0f%% (%.0f vs %.0f rows/s) %s (target >= %.0f%%)\n", label, share * 100,
                    kRows / *x, kRows / *y, share >= min ? "ok" : "MISSED", min * 100);
    }
};

benchmark::internal::Benchmark *add(const std::string &name, std::function<void(benchmark::State &)> fn)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State &s) { fn(s); });
    b->ComputeStatistics("best", &bestOf)->UseRealTime()->Unit(benchmark::kMillisecond);
    return b;
}

// The indexed lookup through raw Qt SQL (the translated statement), for
// reference: prepared with the value bound, as the layer sends it, or with
// the value written into the text.
void lookupRaw(benchmark::State &state, Env &env, bool prepared)
{
    const QString sql = env.conn->translate(
        QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"));
    int k = 0;
    for (auto _ : state) {
        const int i = (k++ * 7919) % kRows + 1;
        const QString value = QStringLiteral("fst %1").arg(i);
        QSqlQuery q(env.conn->database());
        q.setForwardOnly(true);
        bool ok;
        // The file database's statement reads its value a second time
        // ("?1"), which Qt's driver cannot bind: each reading is a "?" of its
        // own here, bound to the same value.
        static const QRegularExpression param(QStringLiteral("\\?\\d*"));
        if (prepared) {
            QString text = sql;
            text.replace(param, QStringLiteral("?"));
            ok = q.prepare(text);
            for (qsizetype n = text.count(QLatin1Char('?')); n > 0; --n)
                q.addBindValue(value);
            ok = ok && q.exec();
        } else {
            QString text = sql;
            text.replace(param, env.conn->dialect().literal(value));
            ok = q.exec(text);
        }
        if (!ok || !q.next() || q.value(0).toInt() != i) {
            state.SkipWithError("not found");
            return;
        }
    }
}

// The bound lookup as the program runs it (the layer, value bound, client
// recordset) against the same statement with the value written into the
// text (raw Qt SQL, one round trip), taken in turns so that both see the
// same load on a busy machine; the figure is the ratio of their median
// times in each run.
void lookupBoundVsLiteral(benchmark::State &state, Env &env)
{
    const QString jet = QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?");
    const QString sql = env.conn->translate(jet);
    std::vector<double> bound;
    std::vector<double> literal;
    auto seconds = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    int k = 0;
    for (auto _ : state) {
        const int i = (k++ * 7919) % kRows + 1;
        const QString value = QStringLiteral("fst %1").arg(i);
        bool found = true;
        auto runBound = [&] {
            const auto start = std::chrono::steady_clock::now();
            Recordset rs = env.conn->query(jet, {value});
            found = found && !rs.isEOF() && rs.field(0).toLong() == i;
            bound.push_back(seconds(start));
        };
        auto runLiteral = [&] {
            const auto start = std::chrono::steady_clock::now();
            QSqlQuery q(env.conn->database());
            q.setForwardOnly(true);
            QString text = sql;
            text.replace(QLatin1Char('?'), env.conn->dialect().literal(value));
            found = found && q.exec(text) && q.next() && q.value(0).toInt() == i;
            literal.push_back(seconds(start));
        };
        // Each goes first every other time.
        if (k % 2) {
            runBound();
            runLiteral();
        } else {
            runLiteral();
            runBound();
        }
        if (!found) {
            state.SkipWithError("not found");
            return;
        }
    }
    state.counters["ratio"] = medianOf(literal) > 0 ? medianOf(bound) / medianOf(literal) : 0;
}

// The lookup of a find spot by its number on a file database of n find
// spots (made once per size): through the layer as the program runs it
// (typed in another letter case than stored), the same statement run as
// given under the binary comparison with the stored text, that statement in
// the sqlite3 library itself, as the sqlite3 shell runs it, and a value
// beginning with an umlaut (found nowhere), whose rows no index narrows.
Connection &sizedLookupDb(int n)
{
    static std::map<int, std::unique_ptr<Connection>> made;
    std::unique_ptr<Connection> &c = made[n];
    if (!c) {
        const QString file = g_dir->filePath(QStringLiteral("Lookup%1.mdb").arg(n));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw SedimoError(75, QStringLiteral("cannot create ") + file, QStringLiteral("bench"));
        f.close();
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = file;
        c = std::make_unique<Connection>(p);
        c->open();
        Transaction t(*c);
        for (const QString &sql : Schema::sqliteDdl(*Schema::table(QStringLiteral("tbFundstellen"))))
            c->executeRaw(sql);
        c->executeRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                     "WHERE i < %1) INSERT INTO tbFundstellen (FndStID, FndStNr) "
                                     "SELECT i, 'FSt ' || i FROM n")
                          .arg(n));
        t.commit();
        c->executeRaw(QStringLiteral("ANALYZE"));
    }
    return *c;
}

void sizedLookup(benchmark::State &state, int n, int form)
{
    Connection &c = sizedLookupDb(n);
    sqlite3 *engine = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (form == 2) {
        const QByteArray file = c.params().mainFile.toUtf8();
        if (sqlite3_open_v2(file.constData(), &engine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(engine, "SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?", -1,
                               &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError("sqlite3 cannot open the database");
            sqlite3_close(engine);
            return;
        }
    }
    int k = 0;
    bool found = true;
    for (auto _ : state) {
        const int i = (k++ * 7919) % n + 1;
        if (form == 0) {
            Recordset rs = c.query(QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"),
                                   {QStringLiteral("fst %1").arg(i)});
            found = !rs.isEOF() && rs.field(0).toLong() == i;
        } else if (form == 3) {
            // A value beginning with an umlaut, which the stored numbers do
            // not have: the index cannot narrow such a value's rows.
            Recordset rs = c.query(QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"),
                                   {QStringLiteral("Öst %1").arg(i)});
            found = rs.isEOF();
        } else if (form == 1) {
            Recordset rs =
                c.queryRaw(QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"),
                           {QStringLiteral("FSt %1").arg(i)});
            found = !rs.isEOF() && rs.field(0).toLong() == i;
        } else {
            const QByteArray value = QStringLiteral("FSt %1").arg(i).toUtf8();
            sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            found = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == i;
            sqlite3_reset(stmt);
        }
        if (!found)
            break;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(engine);
    if (!found)
        state.SkipWithError("not found");
    state.SetItemsProcessed(state.iterations());
}

void registerSizedLookups()
{
    for (const int n : {BenchFixture::size(10000, 100), BenchFixture::size(100000, 1000),
                        BenchFixture::size(1000000, 10000)}) {
        const std::string prefix = "SQLite/Lookup/IndexedNumber/" + std::to_string(n);
        add(prefix, [n](benchmark::State &s) { sizedLookup(s, n, 0); })
            ->Unit(benchmark::kMicrosecond);
        add(prefix + "/Binary", [n](benchmark::State &s) { sizedLookup(s, n, 1); })
            ->Unit(benchmark::kMicrosecond);
        add(prefix + "/sqlite3", [n](benchmark::State &s) { sizedLookup(s, n, 2); })
            ->Unit(benchmark::kMicrosecond);
        add(prefix + "/Umlaut", [n](benchmark::State &s) { sizedLookup(s, n, 3); })
            ->Unit(benchmark::kMicrosecond);
    }
}

void registerLookups(const char *kind, Env &env)
{
    const std::string prefix = std::string(kind) + "/Lookup/";
    // The go-to by number: the feature number as typed, without wildcards,
    // in the current excavation.
    add(prefix + "GoToByNumber", [&env](benchmark::State &s) {
        lookup(s, env,
               QStringLiteral("SELECT BfnID FROM tbBefund WHERE BfnNr LIKE ? ESCAPE '!' AND "
                              "BfnAsgNr = ?"),
               [](int i) { return QVariantList{QStringLiteral("BEFUND %1").arg(i), i % 100}; },
               QStringLiteral("Befund %1"));
    })->Unit(benchmark::kMicrosecond);
    // A number text with an index of its own.
    add(prefix + "IndexedNumber", [&env](benchmark::State &s) {
        lookup(s, env, QStringLiteral("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"),
               [](int i) { return QVariantList{QStringLiteral("fst %1").arg(i)}; },
               QStringLiteral("FSt %1"));
    })->Unit(benchmark::kMicrosecond);
    add(prefix + "IndexedNumber/QSqlQuery/Prepared", [&env](benchmark::State &s) {
        lookupRaw(s, env, true);
    })->Unit(benchmark::kMicrosecond);
    add(prefix + "IndexedNumber/QSqlQuery/Literal", [&env](benchmark::State &s) {
        lookupRaw(s, env, false);
    })->Unit(benchmark::kMicrosecond);
    // A name without index: every row is compared.
    add(prefix + "WholeTableName", [&env](benchmark::State &s) {
        lookup(s, env, QStringLiteral("SELECT BfnID FROM tbBefund WHERE BfnNr = ?"),
               [](int i) { return QVariantList{QStringLiteral("befund %1").arg(i)}; },
               QStringLiteral("Befund %1"));
    })->Unit(benchmark::kMicrosecond);
}

void registerAll(bool withPostgres)
{
    add("SQLite/Walk/QSqlQuery", [](benchmark::State &s) { walkRaw(s, g_sqlite, true); });
    add("SQLite/Walk/Recordset", [](benchmark::State &s) { walkRecordset(s, g_sqlite); });
    add("SQLite/Walk/sqlite3", [](benchmark::State &s) {
        walkShell(s, QStringLiteral("SELECT * FROM ") + kTable + QLatin1Char(';'));
    });

    add("SQLite/Filter/Recordset/EqualAndNumber", [](benchmark::State &s) {
        filterRecordset(s, QStringLiteral("FndMaterial = 'Keramik' AND Sort1 > 20000"));
    });
    add("SQLite/Filter/Recordset/Like", [](benchmark::State &s) {
        filterRecordset(s, QStringLiteral("FndBezeichnung LIKE '*scherbe*' OR FndAltNr IS NOT NULL"));
    });
    add("SQLite/Filter/QSqlQuery/EqualAndNumber", [](benchmark::State &s) {
        filterRaw(s, QStringLiteral("FndMaterial = 'Keramik' AND Sort1 > 20000"));
    });
    add("SQLite/Find/Recordset/NotFound", [](benchmark::State &s) {
        findRecordset(s, QStringLiteral("FndNr = '40001x'"), false);
    });
    add("SQLite/Find/Recordset/Number", [](benchmark::State &s) {
        // Few rows weigh this much, the last of them near the table's end.
        findRecordset(s, QStringLiteral("FndGewicht > %1").arg(BenchFixture::size(4999.95, 4900.0)),
                      true);
    });
    add("SQLite/Sort/Recordset/Text", [](benchmark::State &s) {
        sortRecordset(s, QStringLiteral("FndBezeichnung"));
    });
    add("SQLite/Sort/Recordset/Number", [](benchmark::State &s) {
        sortRecordset(s, QStringLiteral("Sort1, Sort2, Sort3 DESC"));
    });
    add("SQLite/Sort/Recordset/ManyTexts", [](benchmark::State &s) {
        sortRecordset(s, QStringLiteral("FndBemerkung"));
    });

    add("SQLite/Insert/QSqlQuery", insertRaw)->Iterations(BenchFixture::iterations(1));
    add("SQLite/Insert/Recordset", insertRecordset)->Iterations(BenchFixture::iterations(1));

    add("Translate/Cached", translateCached)->Unit(benchmark::kMicrosecond);
    registerLookups("SQLite", g_sqlite);
    registerSizedLookups();

    if (withPostgres) {
        add("PostgreSQL/Walk/QSqlQuery/ForwardOnly", [](benchmark::State &s) { walkRaw(s, g_pg, true); });
        add("PostgreSQL/Walk/QSqlQuery/Scrollable", [](benchmark::State &s) { walkRaw(s, g_pg, false); });
        add("PostgreSQL/Walk/Recordset", [](benchmark::State &s) { walkRecordset(s, g_pg); });
        registerLookups("PostgreSQL", g_pg);
        add("PostgreSQL/Lookup/IndexedNumber/BoundVsLiteral", [](benchmark::State &s) {
            lookupBoundVsLiteral(s, g_pg);
        })->Unit(benchmark::kMicrosecond);
        add("PostgreSQL/Write/InTransactionVsLiteral",
            [](benchmark::State &s) { writeInTransactionVsLiteral(s, g_pg); })
            ->Iterations(BenchFixture::iterations(3000))
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the program, the tests and the other benchmarks run: the local zone
    // read once, not from the file system for every date.
    cacheLocalTimeZone();
    QCoreApplication app(argc, argv);

    // Several runs of each unless told otherwise: the summary takes the best.
    std::vector<char *> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    bool hasRepetitions = false;
    for (int i = 1; i < argc; ++i)
        hasRepetitions = hasRepetitions || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!hasRepetitions) {
        args.push_back(repetitions);
        args.push_back(aggregates);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;

    QTemporaryDir dir;
    g_dir = &dir;
    bool withPostgres = false;
    try {
        std::fprintf(stderr, "bench: writing %d rows ...\n", kRows);
        g_rows = FindsData::generate(kRows);
        for (const FindsData::Row &r : g_rows)
            g_stored.push_back(FindsData::storedValues(r, 0));
        setupSqlite();
        withPostgres = setupPostgres();
        if (!withPostgres)
            std::fprintf(stderr, "bench: no PostgreSQL (SEDIMO_TEST_PG_HOST not set): its rows are left out\n");
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench: setup failed: %s\n", qPrintable(e.description()));
        teardownPostgres();
        return 1;
    }

    registerAll(withPostgres);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    g_finds = Recordset();
    teardownPostgres();
    g_sqlite.conn.reset();
    return 0;
}
