#pragma once

#include <QString>

#include <functional>
#include <memory>

class Connection;

// The databases a benchmark runs on: a file database pair in a folder, and a
// schema of its own on the PostgreSQL server that SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name.
struct BenchDb
{
    std::shared_ptr<Connection> conn;
    int kind = 0;
    QString schema;
};

using BenchFill = std::function<void(Connection &)>;

// Creates the file database pair in folder, opens it and fills it.
void openBenchSqlite(BenchDb &db, const QString &folder, const BenchFill &fill);
// Creates a schema on the named server, opens it and fills it; false when no
// server is named.
bool openBenchPostgres(BenchDb &db, const BenchFill &fill);
// Makes db the program's connection.
void useBenchDb(const BenchDb &db);
// Drops the server schema again (a message when that fails).
void dropBenchPostgres(BenchDb &db);
