// A server session runs in the client's time zone: the dates the server
// writes itself (LastChange defaults, Now()) are the program's local time,
// after every reconnection too. The date tests run a second time with the
// client's zone far from the test server's (ctest: ...ClientZoneApart).
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QThread>
#include <QTimeZone>

namespace {

class ServerSession : public DbTest
{
protected:
    // Seconds between a time the server wrote and the client's clock now.
    static qint64 secondsFromNow(const FieldValue &written)
    {
        return std::abs(written.toDateTime().secsTo(QDateTime::currentDateTime()));
    }
};

TEST_P(ServerSession, ServerWritesTheClientsLocalTime)
{
    if (qEnvironmentVariableIsSet("SEDIMO_TEST_TZ_APART")) {
        // This run only means something when the zones are really apart.
        const QString serverZone =
            scalarRaw(u("SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'")).toString();
        const QDateTime now = QDateTime::currentDateTime();
        ASSERT_NE(QTimeZone(serverZone.toUtf8()).offsetFromUtc(now), now.offsetFromUtc())
            << "the server runs in " << serverZone.toStdString() << " like the client";
    }
    createTables({*Schema::table(u("tbBefund"))});
    conn().execute(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (1, 'x')"));
    Recordset rs = conn().query(u("SELECT LastChange, Now() AS Jetzt FROM tbBefund"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_LE(secondsFromNow(rs.field(0)), 120) << rs.field(0).toString().toStdString();
    EXPECT_LE(secondsFromNow(rs.field(1)), 120) << rs.field(1).toString().toStdString();
}

TEST_P(ServerSession, ReopenedSessionTakesTheClientsZoneAgain)
{
    terminateServerSession();
    // The read reopens the lost connection and runs again.
    Recordset rs = conn().query(u("SELECT Now() AS Jetzt"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_LE(secondsFromNow(rs.field(0)), 120) << rs.field(0).toString().toStdString();
}

// Whether the server still has a session of that process (it ends a session asynchronously).
bool serverSessionEnds(Connection &observer, int pid)
{
    for (int i = 0; i < 200; ++i) {
        if (observer.queryColumn(u("SELECT pid FROM pg_stat_activity WHERE pid = ?"), {pid})
                .isEmpty())
            return true;
        QThread::msleep(10);
    }
    return false;
}

TEST_P(ServerSession, AHandedOverSessionStartsLikeANewOneInTheSameServerProcess)
{
    Connection fresh(params());
    fresh.open();
    const QString freshZone = fresh.queryColumn(u("SELECT current_setting('TimeZone')")).value(0);

    auto first = std::make_unique<Connection>(params());
    first->open();
    // What a session leaves behind: a temporary table, settings, a prepared statement, a lock.
    first->executeRaw(u("CREATE TEMPORARY TABLE left_behind (x int)"));
    first->executeRaw(u("SET search_path TO public"));
    first->executeRaw(u("SET TimeZone TO 'Pacific/Kiritimati'"));
    first->executeRaw(u("SET standard_conforming_strings = off"));
    first->executeRaw(u("PREPARE left_prepared AS SELECT 1"));
    first->queryColumn(u("SELECT pg_advisory_lock(4711)"));
    int pid = 0;
    const QString handed = first->detachSession(pid);
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_FALSE(first->isOpen());
    first.reset();

    Connection next(params());
    ASSERT_TRUE(next.adoptSession(handed));
    ASSERT_TRUE(next.isOpen());
    EXPECT_EQ(next.queryColumn(u("SELECT pg_backend_pid()")).value(0), QString::number(pid));
    const QStringList state = next.queryColumn(
        u("SELECT concat_ws('|', to_regclass('pg_temp.left_behind') IS NULL, "
          "current_setting('search_path'), current_setting('TimeZone'), "
          "current_setting('standard_conforming_strings'), "
          "(SELECT count(*) FROM pg_prepared_statements WHERE name = 'left_prepared'), "
          "(SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = "
          "pg_backend_pid()))"));
    EXPECT_EQ(state.value(0).toStdString(),
              QString(u("t|") + schema() + u("|") + freshZone + u("|on|0|0")).toStdString());
    // The program's own statements run on it as on any session.
    createTables({*Schema::table(u("tbBefund"))});
    next.execute(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (1, 'x')"));
    EXPECT_EQ(next.queryColumn(u("SELECT BfnNr FROM tbBefund")), QStringList{u("x")});
}

TEST_P(ServerSession, ASessionInATransactionOrForAnotherAddressIsNotHandedOver)
{
    Connection observer(params());
    observer.open();

    Connection busy(params());
    busy.open();
    const int busyPid = busy.queryColumn(u("SELECT pg_backend_pid()")).value(0).toInt();
    {
        Transaction tx(busy);
        busy.queryColumn(u("SELECT pg_advisory_xact_lock(4712)"));
        int pid = -1;
        EXPECT_TRUE(busy.detachSession(pid).isEmpty());
        EXPECT_EQ(pid, 0);
        EXPECT_FALSE(busy.isOpen());
    }
    EXPECT_TRUE(serverSessionEnds(observer, busyPid)) << "the busy session is still there";

    Connection first(params());
    first.open();
    int pid = 0;
    const QString handed = first.detachSession(pid);
    ASSERT_FALSE(handed.isEmpty());
    ConnectionParams elsewhere = params();
    elsewhere.database = u("postgres");
    Connection other(elsewhere);
    EXPECT_FALSE(other.adoptSession(handed));
    EXPECT_FALSE(other.isOpen());
    EXPECT_TRUE(serverSessionEnds(observer, pid)) << "a session not taken is ended";

    // A handed-over session the server ended meanwhile is not taken either.
    Connection second(params());
    second.open();
    const QString ended = second.detachSession(pid);
    ASSERT_FALSE(ended.isEmpty());
    observer.queryColumn(u("SELECT pg_terminate_backend(?)"), {pid});
    ASSERT_TRUE(serverSessionEnds(observer, pid));
    Connection late(params());
    EXPECT_FALSE(late.adoptSession(ended));
    late.open();
    EXPECT_EQ(late.queryColumn(u("SELECT 1")), QStringList{u("1")});
}

TEST_P(ServerSession, AHandedOverSessionKeepsItsTablesKeysForTheSameSchemaSettingOnly)
{
    createTables({*Schema::table(u("tbBefund"))});
    int catalogueReads = 0;
    const auto countCatalogueReads = [&catalogueReads](const QString &sql) {
        if (sql.contains(u("pg_attribute")))
            ++catalogueReads;
    };

    Connection first(params());
    first.open();
    const QString generated = first.generatedKey(u("tbBefund"));
    const QStringList primary = first.primaryKey(u("TBBEFUND"));
    ASSERT_EQ(generated, u("bfnid"));
    ASSERT_EQ(primary, QStringList{u("bfnid")});
    int pid = 0;
    const QString handed = first.detachSession(pid);
    ASSERT_FALSE(handed.isEmpty());

    Connection next(params());
    ASSERT_TRUE(next.adoptSession(handed));
    next.setStatementObserver(countCatalogueReads);
    EXPECT_EQ(next.generatedKey(u("TbBefund")), generated);
    EXPECT_EQ(next.primaryKey(u("tbbefund")), primary);
    EXPECT_EQ(catalogueReads, 0) << "the keys were asked again";
    // An INSERT hands back its key from the answers taken over.
    next.execute(u("INSERT INTO tbBefund (BfnNr) VALUES ('x')"));
    EXPECT_EQ(next.lastInsertId().toString(),
              next.queryColumn(u("SELECT BfnID FROM tbBefund")).value(0));

    // Another schema setting finds other tables under the same names: it asks the catalogue.
    const QString again = next.detachSession(pid);
    ASSERT_FALSE(again.isEmpty());
    ConnectionParams elsewhere = params();
    elsewhere.schema = u("public");
    Connection other(elsewhere);
    ASSERT_TRUE(other.adoptSession(again));
    catalogueReads = 0;
    other.setStatementObserver(countCatalogueReads);
    EXPECT_EQ(other.generatedKey(u("tbBefund")), QString());
    EXPECT_GT(catalogueReads, 0);
}

} // namespace

SEDIMO_DB_POSTGRESQL_ONLY(ServerSession);
