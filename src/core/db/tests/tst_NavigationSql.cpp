/*
 * Runs statements through Navigation against small tables and checks the return code, the row
 * count, the text output and the recordsets handed back. Tests build their data with execRaw() and
 * read stored values back with scalarRaw(), apart from the functions under test. Answers to the
 * error dialog are queued with script() before the failing call, one for each time the dialog
 * opens. The two derived suites reuse the same table for what only PostgreSQL or only SQLite can
 * show.
 */
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "testsupport/TestDb.h"

#include <QFile>

namespace {

class NavigationSqlTest : public DbTest
{
protected:
    // A1 has Menge 0 and B2 has Null, so zero and Null can be told apart. ItemNr is unique, which
    // the duplicate test relies on, and the column "alte nr" holds a space and can be reached only
    // as a quoted name. The key is generated, so inserts may leave it out.
    void makeItems()
    {
        const QString key = isPostgres() ? QStringLiteral("SERIAL PRIMARY KEY")
                                         : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        execRaw(QStringLiteral("CREATE TABLE tbItem (ItemID ") + key
                + QStringLiteral(", ItemNr VARCHAR(20) NOT NULL UNIQUE, Menge INTEGER, "
                                 "\"alte nr\" VARCHAR(20), Notiz VARCHAR(100))"));
        execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge, \"alte nr\") VALUES "
                               "('A1', 0, 'x1'), ('B2', NULL, 'x2')"));
    }

    QString text(const QString &sql) { return scalarRaw(sql).toString(); }
};

TEST_P(NavigationSqlTest, UpdateSqlAnswersDuplicateAndMissingObjectWithoutDialog)
{
    makeItems();
    struct Case
    {
        const char *sql;
        qint32 result;
    } cases[] = {
        {"INSERT INTO tbItem (ItemNr) VALUES ('A1')", Navigation::UpdateResult::Duplicate},
        {"UPDATE tbGibtEsNicht SET Menge = 1", Navigation::UpdateResult::MissingObject},
        {"UPDATE tbItem SET GibtEsNicht = 1", Navigation::UpdateResult::MissingObject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Start values that show whether a failed statement touches the text or the count. It
        // touches neither, so a caller must look at the return code before using them.
        QString out = QStringLiteral("unberührt");
        qint64 count = 99;
        EXPECT_EQ(Navigation::UpdateSQL(QString::fromUtf8(c.sql), 2, &out, nullptr, &count), c.result);
        EXPECT_EQ(out, QStringLiteral("unberührt"));
        EXPECT_EQ(count, 99);
    }
    // No dialog was scripted: any dialog would have failed the test.
}

TEST_P(NavigationSqlTest, UpdateSqlReportsTheRowsAffected)
{
    makeItems();
    QString out;
    qint64 count = -1;
    // A statement that matches no row still succeeds with 1; only the text and the count tell that
    // nothing changed.
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 5 WHERE ItemNr = 'nix'"),
                                    2, &out, nullptr, &count),
              1);
    EXPECT_EQ(out, QStringLiteral("0 DS betroffen"));
    EXPECT_EQ(count, 0);

    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 5"), 2, &out, nullptr,
                                    &count),
              1);
    EXPECT_EQ(out, QStringLiteral("2 DS betroffen"));
    EXPECT_EQ(count, 2);

    // An insert that hands back its generated key still counts its row.
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('C3')"), 2,
                                    &out, nullptr, &count),
              1);
    EXPECT_EQ(out, QStringLiteral("1 DS betroffen"));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(conn().lastInsertId().toLongLong(),
              scalarRaw(QStringLiteral("SELECT ItemID FROM tbItem WHERE ItemNr = 'C3'")).toLongLong());

    // Values from outside go in bound.
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Notiz = ? WHERE ItemNr = ?"),
                                    QVariantList{QStringLiteral("O'Brien; DROP TABLE tbItem"),
                                                 QStringLiteral("A1")},
                                    &out),
              1);
    EXPECT_EQ(out, QStringLiteral("1 DS betroffen"));
    EXPECT_EQ(text(QStringLiteral("SELECT Notiz FROM tbItem WHERE ItemNr = 'A1'")),
              QStringLiteral("O'Brien; DROP TABLE tbItem"));
}

TEST_P(NavigationSqlTest, UpdateSqlObeysTheErrorDialog)
{
    makeItems();
    QString out;
    qint64 count = -1;

    // The statement breaks off after WHERE, a syntax error, which is not among the failures
    // answered quietly and so opens the dialog. Leaving gives 0 and keeps count at -1.
    script({QStringLiteral("error: 2")}); // leave
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 1 WHERE"), 2, &out,
                                    nullptr, &count),
              0);
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("updateSQL"));
    EXPECT_EQ(count, -1);

    // A result of 1 therefore does not prove that the statement ran: count goes from -1 to 0
    // although the same text fails as above.
    script({QStringLiteral("error: 1")}); // continue: counts as done with no rows
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 1 WHERE"), 2, &out,
                                    nullptr, &count),
              1);
    EXPECT_EQ(out, QStringLiteral("0 DS betroffen"));
    EXPECT_EQ(count, 0);

    // Repeating runs the same failing text again and opens the dialog a second time, so two
    // answers are needed. endCalls() shows that ending was asked for once; the test itself goes
    // on.
    script({QStringLiteral("error: 0"), QStringLiteral("error: 3")}); // repeat, then end
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 1 WHERE")), 0);
    EXPECT_EQ(endCalls(), 1);
}

// Unlike in UpdateSQL, a missing table is not answered quietly here: the dialog opens, is told to
// repeat, opens again and is left. The result is a closed recordset, so callers must check
// isOpen() before they read.
TEST_P(NavigationSqlTest, ExecuteSqlGivesAClosedRecordsetWhenTheUserLeaves)
{
    script({QStringLiteral("error: 0"), QStringLiteral("error: 2")});
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbGibtEsNicht"));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("executeSQL"));
}

TEST_P(NavigationSqlTest, OnlyTheLastSemicolonIsDropped)
{
    makeItems();
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT ItemNr FROM tbItem ORDER BY ItemNr;"));
    ASSERT_TRUE(rs.isOpen());
    EXPECT_FALSE(rs.source().contains(QLatin1Char(';')));
    EXPECT_EQ(rs.recordCount(), 2);

    // Of two semicolons one is left: the end is not stripped until none remain.
    rs = Navigation::executeSQL(QStringLiteral("SELECT ItemNr FROM tbItem ORDER BY ItemNr;;"));
    ASSERT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.source().endsWith(QLatin1Char(';')));
    EXPECT_FALSE(rs.source().endsWith(QLatin1String(";;")));

    QString out;
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 3;"), 2, &out), 1);
    EXPECT_EQ(out, QStringLiteral("2 DS betroffen"));
}

TEST_P(NavigationSqlTest, MarkersAndConcatenationReachTheDatabaseOnlyOutsideTexts)
{
    makeItems();
    // The marker has to reach the column "alte nr" although it is written Alte Nr, which matters
    // on PostgreSQL, where quoted names are case-sensitive. The & must join texts with Null as
    // empty: a plain || makes the whole result Null, and B2 would lose its text instead of giving
    // B2-.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT #[Alte Nr]# AS AlteNr, ItemNr & '-' & Menge AS Kette FROM tbItem "
                       "ORDER BY ItemNr"));
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("AlteNr")).toString(), QStringLiteral("x1"));
    EXPECT_EQ(rs.field(QStringLiteral("Kette")).toString(), QStringLiteral("A1-0"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("Kette")).toString(), QStringLiteral("B2-")); // Null as ""

    // Text that looks like markers or "&" is stored as typed.
    const QString typed = QStringLiteral("R&D #[x]# 'zitiert'");
    // Inside the literal nothing may be rewritten. Only the doubled apostrophes change, and that
    // is the database reading the literal: ''zitiert'' is stored as 'zitiert'.
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Notiz = 'R&D #[x]# ''zitiert''' "
                                                   "WHERE ItemNr = 'A1'")),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT Notiz FROM tbItem WHERE ItemNr = 'A1'")), typed);
}

TEST_P(NavigationSqlTest, CursorLocationChoosesServerOrClientCursor)
{
    makeItems();
    Recordset server = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbItem"), nullptr,
                                              CursorLocation::Server);
    ASSERT_TRUE(server.isOpen());
    // With two rows in the table, -1 means that the count is not known, not that there are none,
    // so it cannot serve as a loop limit or a test for an empty result.
    EXPECT_EQ(server.recordCount(), -1);
    EXPECT_FALSE(server.isUpdatable());

    Recordset client = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbItem"));
    ASSERT_TRUE(client.isOpen());
    EXPECT_EQ(client.recordCount(), 2);
    EXPECT_TRUE(client.isUpdatable());
}

TEST_P(NavigationSqlTest, StatementsRunOnTheConnectionGiven)
{
    makeItems();
    // A second connection with the same parameters as the fixture's. It is declared before rs,
    // which refers to it, and so is destroyed after it.
    Connection second(params());
    second.open();
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 7 WHERE ItemNr = 'B2'"),
                                    2, nullptr, &second),
              1);
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT Menge FROM tbItem WHERE ItemNr = 'B2'"),
                                          &second);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.connection(), &second);
    EXPECT_EQ(rs.field(0).toLong(), 7);
}

// Null and no row both give empty text, so a caller who must know whether a row exists has to ask
// existsRecord(). An empty condition leaves the WHERE clause out, and COUNT(*) then counts both
// rows.
TEST_P(NavigationSqlTest, GetSqlResultGivesTextOfTheFirstValue)
{
    makeItems();
    struct Case
    {
        const char *field;
        const char *where;
        const char *expected;
    } cases[] = {
        {"Menge", "ItemNr = 'A1'", "0"},  // zero is a value
        {"Menge", "ItemNr = 'B2'", ""},   // Null
        {"Menge", "ItemNr = 'C3'", ""},   // no row
        {"ItemNr", "Menge = 0", "A1"},
        {"COUNT(*)", "", "2"},            // no WHERE clause at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field + std::string(" / ") + c.where);
        EXPECT_EQ(Navigation::getSQLResult(QString::fromUtf8(c.field), QStringLiteral("tbItem"),
                                           QString::fromUtf8(c.where)),
                  QString::fromUtf8(c.expected));
    }
}

// The clause is passed with its own WHERE, whereas getSQLResult() takes the bare condition. Naming
// a column is optional.
TEST_P(NavigationSqlTest, ExistsRecordTellsWhetherARowIsThere)
{
    makeItems();
    EXPECT_TRUE(Navigation::existsRecord(QStringLiteral("tbItem"), QStringLiteral(" WHERE Menge = 0")));
    EXPECT_FALSE(Navigation::existsRecord(QStringLiteral("tbItem"), QStringLiteral(" WHERE Menge = 9")));
    EXPECT_TRUE(Navigation::existsRecord(QStringLiteral("tbItem"), QStringLiteral(" WHERE ItemNr = 'B2'"),
                                         QStringLiteral("ItemID")));
}

TEST_P(NavigationSqlTest, FilterFieldJoinsTheGivenPairs)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Notiz) VALUES ('C3', 'O''Brien')"));
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbItem"));
    ASSERT_TRUE(rs.isOpen());

    // The value is passed with its plain apostrophe and doubled on the way into the filter, so
    // callers must not double it themselves.
    Recordset same = Navigation::FilterField(rs, QStringLiteral("Notiz"), QStringLiteral("O'Brien"));
    EXPECT_EQ(same.filter(), QStringLiteral("Notiz = 'O''Brien'"));
    EXPECT_EQ(same.recordCount(), 1);
    EXPECT_EQ(rs.recordCount(), 1); // the same recordset

    // A second pair with only the value empty is still appended.
    Navigation::FilterField(rs, QStringLiteral("ItemNr"), QStringLiteral("C3"),
                            FieldValue(QStringLiteral("Notiz")), FieldValue(QString()));
    // Each call replaces the filter: the condition of the first call is gone. Row C3 has O'Brien
    // in Notiz, so the empty value matches nothing.
    EXPECT_EQ(rs.filter(), QStringLiteral("ItemNr = 'C3' and Notiz = ''"));
    EXPECT_EQ(rs.recordCount(), 0);

    // The second pair is empty in both parts and is skipped, yet the third is still joined, so a
    // gap does not end the list.
    Navigation::FilterField(rs, QStringLiteral("ItemNr"), QStringLiteral("C3"), FieldValue(QString()),
                            FieldValue(QString()), FieldValue(QStringLiteral("Notiz")),
                            FieldValue(QStringLiteral("O'Brien")));
    EXPECT_EQ(rs.filter(), QStringLiteral("ItemNr = 'C3' and Notiz = 'O''Brien'"));
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST_P(NavigationSqlTest, PasswordsInUserStatementsNeverReachTheCallTrace)
{
    execRaw(QStringLiteral("CREATE TABLE tbUser (UserID INTEGER PRIMARY KEY, UserName VARCHAR(50), "
                           "UserPWD VARCHAR(100))"));
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbUser (UserID, UserName, UserPWD) "
                                                   "VALUES (1, 'admin', 'Ge''heim1')")),
              1);
    // A failing statement shows the trace in the error dialog and its protocol.
    script({QStringLiteral("error: 2")});
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbUser SET UserPWD = 'Geheim2' WHERE")), 0);
    const QString trace = ErrPtnr::entries().join(QLatin1Char('\n'));
    // First makes sure that the statement was traced at all, otherwise the missing password would
    // prove nothing.
    EXPECT_TRUE(trace.contains(QLatin1String("SQLString")));
    EXPECT_TRUE(trace.contains(QLatin1String("tbUser")));
    // Hiding that stopped at the doubled apostrophe in 'Ge''heim1' would leave heim1 in the trace.
    // The search for heim finds that tail and also Geheim2, so it covers both passwords.
    EXPECT_FALSE(trace.contains(QLatin1String("heim")));
    EXPECT_FALSE(ErrPtnr::lastReport().protocol.contains(QLatin1String("Geheim2")));
    // Nor do the values of a lookup or a filter on the user table.
    EXPECT_EQ(Navigation::getSQLResult(QStringLiteral("UserID"), QStringLiteral("tbUser"),
                                       QStringLiteral("UserPWD = 'Ge''heim1'")),
              QStringLiteral("1"));
    Recordset users = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbUser"));
    Navigation::FilterField(users, QStringLiteral("UserPWD"), QStringLiteral("Ge'heim1"));
    EXPECT_EQ(users.recordCount(), 1);
    EXPECT_FALSE(ErrPtnr::entries().join(QLatin1Char('\n')).contains(QLatin1String("heim")));
    // Other statements keep their literals for the trace.
    EXPECT_EQ(Navigation::statementForTrace(QStringLiteral("SELECT * FROM tbBefund WHERE BfnNr = '12a'")),
              QStringLiteral("SELECT * FROM tbBefund WHERE BfnNr = '12a'"));
}

TEST_P(NavigationSqlTest, ReporterReconnectRetriesQueriesBoundedButNeverRepeatsUpdates)
{
    // The error reporter reopens the global connection silently when a
    // failure names the lost server connection (ORA-03114), and answers -1.
    makeItems();
    // The failure has to carry the text ORA-03114 without an Oracle server: the databases name the
    // violated constraint in their message, and a Wert of 0 violates this one.
    execRaw(QStringLiteral("CREATE TABLE tbCheck (Wert INTEGER CONSTRAINT \"ORA-03114\" CHECK (Wert > 0))"));

    quint64 before = conn().openGeneration();
    qint64 count = 99;
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbCheck (Wert) VALUES (0)"), 2, nullptr,
                                    nullptr, &count),
              0);
    EXPECT_EQ(count, 99);
    EXPECT_EQ(conn().openGeneration(), before + 1); // reopened once, not repeated
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tbCheck")), QStringLiteral("0"));

    // A query is run again after each reconnect, but not for ever.
    before = conn().openGeneration();
    // PostgreSQL repeats the text it cannot convert in its message, SQLite the name of the missing
    // table, so both failures carry ORA-03114.
    Recordset rs = Navigation::executeSQL(
        isPostgres() ? QStringLiteral("SELECT CAST('ORA-03114' AS INTEGER) FROM tbItem")
                     : QStringLiteral("SELECT * FROM \"ORA-03114\""));
    EXPECT_FALSE(rs.isOpen());
    // The query fails each time, and each of the four failures reopens the connection, which adds
    // up to 4. A failure that does not go away therefore ends with a closed recordset while the
    // connection itself is open.
    EXPECT_EQ(conn().openGeneration(), before + 4); // the first try and three retries
    EXPECT_TRUE(conn().isOpen());
}

SEDIMO_DB_BACKENDS(NavigationSqlTest);

// ---- a lost server connection -------------------------------------------------------

class NavigationServerTest : public NavigationSqlTest
{
};

// The server session is ended while the connection still counts as open, so its next use fails. A
// query changes nothing and can be run again, and with no dialog scripted it has to come back with
// both rows by itself.
TEST_P(NavigationServerTest, ExecuteSqlReconnectsAndReturnsRowsWithoutDialog)
{
    makeItems();
    terminateServerSession();
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT ItemNr FROM tbItem ORDER BY ItemNr"));
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("A1"));
    EXPECT_TRUE(conn().isOpen());
}

// An update is not run again after the reconnect; a repeat could apply a change twice if the first
// had gone through. The user is asked instead, and leaving gives 0 with count still -1.
TEST_P(NavigationServerTest, UpdateSqlAfterALostConnectionIsNotReportedAsDone)
{
    makeItems();
    terminateServerSession();
    script({QStringLiteral("error: 2")});
    qint64 count = -1;
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = 9"), 2, nullptr, nullptr,
                                    &count),
              0);
    EXPECT_EQ(count, -1);
    // The statement did not run, and the connection works again.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tbItem WHERE Menge = 9")), QStringLiteral("0"));
}

SEDIMO_DB_POSTGRESQL_ONLY(NavigationServerTest);

// ---- the file database only ------------------------------------------------------------

class FileDatabaseSqlTest : public NavigationSqlTest
{
};

// The answer is -8, not 0, so a caller that checks only for 0 misses this failure.
TEST_P(FileDatabaseSqlTest, DriverErrorWithoutEngineCodeGivesMinusEightWithoutDialog)
{
    makeItems();
    qint64 count = 99;
    // Too few values for the markers: the driver refuses before the engine runs.
    EXPECT_EQ(Navigation::UpdateSQL(QStringLiteral("UPDATE tbItem SET Menge = ? WHERE ItemNr = ?"),
                                    QVariantList{1}, nullptr, nullptr, &count),
              Navigation::UpdateResult::NoEngineCode);
    EXPECT_EQ(count, 99);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tbItem WHERE Menge = 1")), QStringLiteral("0"));
}

TEST_P(FileDatabaseSqlTest, UpdateSqlWConnRunsOnItsOwnConnectionWithoutDialog)
{
    const QString other = dataPath(QStringLiteral("KelvasaImp.mdb"));
    // SQLite takes a file of zero bytes as an empty database, whatever its extension.
    writeBytes(other, QByteArray());
    {
        // The block destroys this connection before updateSQLWConn() opens the file itself, so the
        // two do not hold it at the same time.
        ConnectionParams p;
        p.mainFile = other;
        Connection c(p);
        c.open();
        c.executeRaw(QStringLiteral("CREATE TABLE tbProtokoll (ProtID INTEGER PRIMARY KEY, Text1 TEXT)"));
        c.executeRaw(QStringLiteral("INSERT INTO tbProtokoll VALUES (1, 'a')"));
    }
    // Only the file name is passed; the file itself lies in the data folder. ProtID 1 is taken,
    // which gives -10; the missing table below gives 5003011 and a finished statement 1.
    EXPECT_EQ(Navigation::updateSQLWConn(QStringLiteral("KelvasaImp.mdb"),
                                         QStringLiteral("INSERT INTO tbProtokoll VALUES (1, 'b')")),
              -10);
    EXPECT_EQ(Navigation::updateSQLWConn(QStringLiteral("KelvasaImp.mdb"),
                                         QStringLiteral("DELETE FROM tbGibtEsNicht")),
              5003011);
    EXPECT_EQ(Navigation::updateSQLWConn(QStringLiteral("KelvasaImp.mdb"),
                                         QStringLiteral("DROP TABLE tbProtokoll")),
              1);
    ConnectionParams p;
    p.mainFile = other;
    Connection c(p);
    c.open();
    EXPECT_FALSE(c.tableExists(QStringLiteral("tbProtokoll")));
    // A file that is not there is not created.
    EXPECT_EQ(Navigation::updateSQLWConn(QStringLiteral("Fehlt.mdb"),
                                         QStringLiteral("CREATE TABLE t (a INTEGER)")),
              0);
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("Fehlt.mdb"))));
}

INSTANTIATE_TEST_SUITE_P(, FileDatabaseSqlTest, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);

} // namespace
