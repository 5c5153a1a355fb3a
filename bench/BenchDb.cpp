/*
 * Sets up a benchmark's database, as a file pair or a server schema, and keeps its open connection
 * in a BenchDb. Opening and filling come first, then useBenchDb hands the connection to Module1,
 * and dropBenchPostgres comes last because it sends its statement over that same connection.
 */
#include "BenchDb.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QUuid>
#include <cstdio>

void openBenchSqlite(BenchDb &db, const QString &folder, const BenchFill &fill)
{
    const QString main = QDir(folder).filePath(QStringLiteral("Kelvasa.mdb"));
    const QString stamm = QDir(folder).filePath(QStringLiteral("KelvasaStamm.mdb"));
    Schema::createFileDatabase(main, stamm);
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = main;
    p.stammFile = stamm;
    db.kind = 0;
    db.conn = std::make_shared<Connection>(p);
    db.conn->open();
    fill(*db.conn);
}

bool openBenchPostgres(BenchDb &db, const BenchFill &fill)
{
    const QString host = qEnvironmentVariable("SEDIMO_TEST_PG_HOST");
    const QString database = qEnvironmentVariable("SEDIMO_TEST_PG_DB");
    // Without a host or a database name nothing is created and db stays as it was.
    if (host.isEmpty() || database.isEmpty())
        return false;
    ConnectionParams p;
    p.kind = 2;
    p.host = host;
    p.port = qEnvironmentVariableIntValue("SEDIMO_TEST_PG_PORT");
    p.database = database;
    p.user = qEnvironmentVariable("SEDIMO_TEST_PG_USER");
    // The first 16 hex digits of a random UUID keep runs that share a server apart.
    db.schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    {
        // This first connection has no schema set, as the schema doesn't exist yet.
        Connection admin(p);
        admin.open();
        admin.executeRaw(QStringLiteral("CREATE SCHEMA ") + db.schema);
    }
    p.schema = db.schema;
    // Kind and connection are set before the tables are made, so dropBenchPostgres can still drop
    // the schema if that step or fill throws.
    db.kind = 2;
    db.conn = std::make_shared<Connection>(p);
    db.conn->open();
    Schema::createServerSchema(*db.conn);
    fill(*db.conn);
    return true;
}

void useBenchDb(const BenchDb &db)
{
    Module1::setDbKind(db.kind);
    Module1::setDbConnection(db.conn);
}

void dropBenchPostgres(BenchDb &db)
{
    // A file database, or a BenchDb that was never opened, has no schema to drop.
    if (!db.conn || db.kind != 2)
        return;
    try {
        db.conn->executeRaw(QStringLiteral("DROP SCHEMA ") + db.schema + QStringLiteral(" CASCADE"));
    } catch (const SedimoError &) {
        std::fprintf(stderr, "bench: schema %s not dropped\n", qPrintable(db.schema));
    }
}
