#include "TestDb.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

namespace {

bool ciRun()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1" || ci == "yes";
}

// An empty file is a valid empty SQLite database; the connection refuses to
// create missing files itself.
bool createEmptyFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace

bool DbTest::postgresAddress(ConnectionParams &p)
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
    p.timeoutSeconds = 5;
    return true;
}

std::string DbTest::backendName(const ::testing::TestParamInfo<DbBackend> &info)
{
    return info.param == DbBackend::PostgreSQL ? "PostgreSQL" : "SQLite";
}

void DbTest::SetUp()
{
    SedimoTest::SetUp();
    if (HasFatalFailure())
        return;

    if (!isPostgres()) {
        m_params.kind = 0;
        m_params.mainFile = dataPath(QStringLiteral("Kelvasa.mdb"));
        m_params.stammFile = dataPath(QStringLiteral("KelvasaStamm.mdb"));
        ASSERT_TRUE(createEmptyFile(m_params.mainFile));
        ASSERT_TRUE(createEmptyFile(m_params.stammFile));
        Module1::setDbFolder(dataDir() + QLatin1Char('/'));
    } else {
        if (!postgresAddress(m_params)) {
            m_skipped = true;
            if (ciRun())
                FAIL() << "CI=true and no test PostgreSQL server: SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER "
                          "are not set (start it with tools/pg-test-server.sh or run ./test.sh)";
            GTEST_SKIP() << "no test PostgreSQL server (SEDIMO_TEST_PG_HOST not set)";
        }
        // A schema of the test's own, so tests never see each other's tables.
        m_schema = QStringLiteral("t_")
                   + QUuid::createUuid().toString(QUuid::Id128).left(20).toLower();
        {
            Connection admin(m_params);
            try {
                admin.open();
                admin.executeRaw(QStringLiteral("CREATE SCHEMA ") + m_schema);
            } catch (const SedimoError &e) {
                FAIL() << "test PostgreSQL server not usable: " << e.description().toStdString();
            }
        }
        m_params.schema = m_schema;
        Module1::setServerHost(m_params.host);
    }

    m_conn = std::make_shared<Connection>(m_params);
    try {
        m_conn->open();
    } catch (const SedimoError &e) {
        FAIL() << "cannot open the test database: " << e.description().toStdString();
    }
    Module1::setDbKind(kind());
    Module1::setDbConnection(m_conn);
}

void DbTest::TearDown()
{
    if (m_conn) {
        Module1::setDbConnection(nullptr);
        m_conn->close();
        m_conn.reset();
    }
    if (!m_schema.isEmpty()) {
        ConnectionParams admin = m_params;
        admin.schema.clear();
        Connection c(admin);
        try {
            c.open();
            c.executeRaw(QStringLiteral("DROP SCHEMA ") + m_schema + QStringLiteral(" CASCADE"));
        } catch (const SedimoError &e) {
            ADD_FAILURE() << "cannot drop the test schema: " << e.description().toStdString();
        }
    }
    Module1::setDbKind(0);
    SedimoTest::TearDown();
}

void DbTest::execRaw(const QString &sql)
{
    ASSERT_TRUE(m_conn) << "no connection";
    try {
        m_conn->executeRaw(sql);
    } catch (const SedimoError &e) {
        FAIL() << "fixture statement failed: " << sql.toStdString() << "\n"
               << e.description().toStdString();
    }
    m_conn->clearCatalogCache();
}

QVariant DbTest::scalarRaw(const QString &sql)
{
    if (!m_conn) {
        ADD_FAILURE() << "no connection";
        return QVariant();
    }
    try {
        QSqlQuery q = m_conn->run(sql, {}, true, true);
        if (q.next())
            return q.value(0);
    } catch (const SedimoError &e) {
        ADD_FAILURE() << "fixture query failed: " << sql.toStdString() << "\n"
                      << e.description().toStdString();
    }
    return QVariant();
}

void DbTest::createFullSchema()
{
    ASSERT_TRUE(m_conn) << "no connection";
    try {
        if (isPostgres()) {
            Schema::createServerSchema(*m_conn);
        } else {
            // The schema refuses to write over existing files.
            m_conn->close();
            ASSERT_TRUE(QFile::remove(m_params.mainFile));
            ASSERT_TRUE(QFile::remove(m_params.stammFile));
            Schema::createFileDatabase(m_params.mainFile, m_params.stammFile);
            m_conn->open();
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot build the schema: " << e.description().toStdString();
    }
    m_conn->clearCatalogCache();
}

void FullSchemaDbTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    createFullSchema();
}

void DbTest::createTables(const QList<Schema::Table> &tables)
{
    ASSERT_TRUE(m_conn) << "no connection";
    try {
        if (isPostgres()) {
            Schema::createServerSchema(*m_conn, tables);
        } else {
            Transaction tx(*m_conn);
            for (const Schema::Table &t : tables) {
                for (const QString &sql : Schema::sqliteDdl(t))
                    m_conn->executeRaw(sql);
            }
            tx.commit();
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot create the tables: " << e.description().toStdString();
    }
    m_conn->clearCatalogCache();
}

void DbTest::terminateServerSession()
{
    ASSERT_TRUE(isPostgres());
    const QVariant pid = scalarRaw(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid.isValid());
    Connection other(m_params);
    try {
        other.open();
        other.executeRaw(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 200; ++i) {
            const QStringList left = other.queryColumn(
                QStringLiteral("SELECT pid FROM pg_stat_activity WHERE pid = ?"), {pid});
            if (left.isEmpty())
                return;
            QThread::msleep(10);
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot end the server session: " << e.description().toStdString();
    }
    FAIL() << "the server session did not end";
}
