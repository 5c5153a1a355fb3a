#pragma once

#include "TestFixtures.h"
#include "core/db/Connection.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace Schema {
struct Table;
}

// The server's template databases of the full schema (sedimo_tpl_<definition>), one per
// schema definition, may serve several checkouts on one long-lived server. Each test process
// stamps the one it takes as used; a template is dropped, by the process that builds another,
// only when nobody took it for a day.
// Stamps a template as taken now (or so many seconds ago).
void markServerTemplateUsed(Connection &admin, const QString &name, qint64 secondsAgo = 0);
// Drops the templates other than keep that were not taken for a day; returns their names.
QStringList dropUnusedServerTemplates(Connection &admin, const QString &keep);

// The database kinds a backend-parameterised test runs on.
enum class DbBackend { SQLite, PostgreSQL };

inline void PrintTo(DbBackend b, std::ostream *os)
{
    *os << (b == DbBackend::PostgreSQL ? "PostgreSQL" : "SQLite");
}

// Base fixture of the database tests, run once per backend:
//
//   class MyDbTest : public DbTest {};
//   TEST_P(MyDbTest, SomethingHolds) { execRaw("CREATE TABLE t (...)"); ... }
//   SEDIMO_DB_BACKENDS(MyDbTest);     // MyDbTest.SomethingHolds/SQLite, .../PostgreSQL
//
// Each test gets a fresh open Connection that is also the program's global
// connection (Module1::dbConnection, Module1::dbKind):
// - SQLite: Kelvasa.mdb in the test's data folder (which is also the
//   database folder) with KelvasaStamm.mdb attached;
// - PostgreSQL: a schema of its own in the test database named by
//   SEDIMO_TEST_PG_HOST / _PORT / _DB / _USER (./test.sh and
//   tools/pg-test-server.sh export them), dropped at the end; a fixture with
//   the full schema (FullSchemaDbTest) gets a database of its own instead,
//   copied from a template database on the same server. Without those
//   variables the PostgreSQL cases skip, and fail when CI=true.
class DbTest : public SedimoTest, public ::testing::WithParamInterface<DbBackend>
{
public:
    // Test names carry the backend: ".../SQLite", ".../PostgreSQL".
    static std::string backendName(const ::testing::TestParamInfo<DbBackend> &info);
    // The address of the test server from the environment; false when not set.
    static bool postgresAddress(ConnectionParams &p);

protected:
    void SetUp() override;
    void TearDown() override;

    DbBackend backend() const { return GetParam(); }
    bool isPostgres() const { return GetParam() == DbBackend::PostgreSQL; }
    // The Module1::dbKind of the backend: 0 SQLite, 2 PostgreSQL.
    int kind() const { return isPostgres() ? 2 : 0; }

    // The program's connection in force: the test's own until a
    // Module1::getConnection replaced it (then the new one, on the same
    // database and, on PostgreSQL, the same schema).
    Connection &conn() { return *connPtr(); }
    std::shared_ptr<Connection> connPtr() const;
    // The parameters the test's connection was opened with, to open a second
    // connection to the same database (and, on PostgreSQL, the same schema).
    const ConnectionParams &params() const { return m_params; }
    // PostgreSQL: the test's schema; SQLite: "".
    const QString &schema() const { return m_schema; }

    // Runs fixture DDL or data as given (no translation); a failure fails
    // the test with the driver's text.
    void execRaw(const QString &sql);
    // The database refuses every new row of the table (a trigger raising an
    // error), or those that meet when (a condition over "new.<column>"),
    // until allowInserts.
    void refuseInserts(const char *table, const QString &when = QString());
    void allowInserts(const char *table);
    // SQLite: the schema name of the file that holds the table ("main" or
    // an attached one).
    QString sqliteSchemaOf(const QString &table);
    // First column of the first row of a statement run as given; an invalid
    // QVariant when there is no row.
    QVariant scalarRaw(const QString &sql);
    // The rows the database's own shell (sqlite3 on the test's main file,
    // psql in the test's database and schema) prints for a statement in its
    // form, one line a row, columns joined by "|". False when the shell is
    // missing (the test is then skipped, or failed in CI, and returns).
    bool shellRows(const QString &sql, QStringList &rows);

    // Builds the full schema of the definition on the test connection the
    // way the program builds it: on PostgreSQL in the test's schema; on
    // SQLite the fixture's empty files are replaced by the template pair made
    // from the definition (master data attached) and the connection reopens.
    // A failure fails the test.
    void createFullSchema();

    // Creates the given tables of the definition on the test connection: on
    // the server through the server schema, on SQLite every table into the
    // main file. A failure fails the test.
    void createTables(const QList<Schema::Table> &tables);

    // Puts a copy of the file database pair of the full schema (Kelvasa.mdb,
    // KelvasaStamm.mdb) into folder, the test's local database beside a
    // server; a failure fails the test.
    static void placeFileDatabasePair(const QString &folder);

    // PostgreSQL: ends the test connection's server session from a second
    // session (pg_terminate_backend) and waits until the server has ended it.
    void terminateServerSession();

    // True for fixtures whose database starts with the full schema: on the
    // server such a test gets a copy of a template database instead of an
    // empty schema.
    virtual bool wantsFullSchema() const { return false; }
    // Notes the time since the fixture's set-up or tear-down began in the test's
    // report.
    void recordFixtureTime(const char *key);

private:
    std::shared_ptr<Connection> m_conn;
    ConnectionParams m_params;
    QString m_schema;
    // PostgreSQL, full schema: the test's own copy of the template.
    QString m_ownDatabase;
    QElapsedTimer m_fixtureClock;
    bool m_skipped = false;
};

// A DbTest whose connection holds the full schema of the definition from the
// start (see createFullSchema).
class FullSchemaDbTest : public DbTest
{
protected:
    void SetUp() override;
    bool wantsFullSchema() const override { return true; }
};

// A FullSchemaDbTest whose start-up flags (table presence, variant) are
// reset before and after each test, for the tests of the start's schema
// steps.
class StartupFlagsDbTest : public FullSchemaDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// A suite whose behaviour exists only on a server (a lost connection, ...).
#define SEDIMO_DB_POSTGRESQL_ONLY(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(DbBackend::PostgreSQL),           \
                             DbTest::backendName)

#define SEDIMO_DB_BACKENDS(Suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                      \
                             ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL), \
                             DbTest::backendName)
