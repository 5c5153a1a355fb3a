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

} // namespace

SEDIMO_DB_POSTGRESQL_ONLY(ServerSession);
