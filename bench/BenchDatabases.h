#pragma once

#include "BenchFixture.h"
#include "core/db/Connection.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace benchmark {
class BenchmarkReporter;
class State;
} // namespace benchmark

// The databases the benchmarks run on: a file database pair with the full
// schema, and a schema of its own on the test server that
// SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (./test.sh and
// tools/pg-test-server.sh export them).
// A database a benchmark runs on (kind 0 file database, 2 PostgreSQL; the
// server schema of its own, or "").
struct BenchDb
{
    std::shared_ptr<Connection> conn;
    int kind = 0;
    QString schema;
};

namespace BenchDatabases {

// Makes the database the program's connection.
void use(const BenchDb &db);
// The file database pair with the full schema in folder.
BenchDb fullSqlite(const QString &folder);
// A schema of its own with the full schema on the test server; false when
// the environment names no server.
bool fullServer(BenchDb &db);
// Drops the server schema of a database (nothing for a file database).
void release(BenchDb &db);

// Kelvasa.mdb and KelvasaStamm.mdb with the full schema in folder, opened.
std::shared_ptr<Connection> openFullSqlite(const QString &folder);

// The test server's address; false when the environment names none.
bool serverParams(ConnectionParams &p);
// Creates a schema of its own on the server and sets p.schema to it.
void createBenchSchema(ConnectionParams &p);
// Drops the schema again; says so on stderr when that failed.
void dropBenchSchema(Connection &conn, const QString &schema);

// The excavation asg, "Großgrabung", that the window benchmarks fill; with
// withPeriod its AsgZeit is 1, otherwise Null.
void addExcavation(Connection &c, qint32 asg, bool withPeriod = false);
// User 1 holds these rights (value 1) and nobody any other.
void grantRights(Connection &c, std::initializer_list<int> rights);

// "WITH RECURSIVE n(i) AS (...) ": the numbers 1 .. count as rows of n, for
// a fill statement "INSERT INTO ... " + numbers(count) + "SELECT ... FROM n"
// that runs as given (Connection::executeRaw) on both kinds.
QString numbers(int count);

// A benchmark that runs on one of the databases.
using BenchFn = void (*)(benchmark::State &, const BenchDb *);

// Registers the row "<kind>/<name>" for db, timed in milliseconds of wall
// time (a server's share of the work is not the program's CPU time); one
// iteration under the smallest fixture (BenchFixture.h).
void addRow(const QString &kind, const char *name, BenchFn f, const BenchDb *db);

// The most one run of a row may take on every kind it runs on: {"Refill",
// 1.0} holds for "SQLite/Refill" and "PostgreSQL/Refill"; {"SQLite/Export",
// 1.5} for that kind alone, before a target of the row. strict: less than
// the bound, otherwise at most.
struct Target
{
    std::string row;
    double seconds;
    bool strict = true;
};

// The targets runGuarded and runOnBoth compare with: after the usual table
// they print each row's wall time per run (the best one when
// --benchmark_repetitions asks for several) with "ok" or "MISSED" and its
// target, rows without one as figures only. Under the smallest fixture
// (BenchFixture.h) no target is compared.
void setTargets(std::vector<Target> targets);

// Runs setup (which registers the rows), then the benchmarks the command line
// chooses. A failure is said on stderr under program's name; the program's
// connection is let go at the end. Returns the exit code.
int runGuarded(const char *program, int &argc, char **argv, const std::function<void()> &setup);

// Runs the benchmarks on the file database in folder and, when the
// environment names a server, on a schema of its own there: fill fills each
// one (the server's table analyze is analysed after), registerRows registers
// each one's rows under "SQLite" or "PostgreSQL". The server schema is dropped
// at the end. Returns the exit code.
int runOnBoth(const char *program, const QString &folder, int &argc, char **argv,
              const std::function<void(Connection &)> &fill, const QString &analyze,
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows);

} // namespace BenchDatabases
