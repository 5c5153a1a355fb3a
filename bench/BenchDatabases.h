#pragma once

#include "core/db/Connection.h"

#include <QString>
#include <memory>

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

} // namespace BenchDatabases
