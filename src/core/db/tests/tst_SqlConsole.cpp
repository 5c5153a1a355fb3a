/*
 * Exercises the SQL console, the script runner and the compaction of the file database against a
 * real test database. Console tests first queue the dialog answers with script(), then call into
 * Navigation, and afterwards check the return value, the dialog transcript, the files in the data
 * folder and the table contents. Compaction tests turn on who holds the database file open: the
 * program's own connection has to be closed before the file can shrink and reopened before the
 * data is queried. A second program is played by a sqlite3 process that is driven through its
 * standard input.
 */
#include "testsupport/TestDb.h"

#include "core/Cp1252.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_console.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>

namespace {

// Tests start from three rows with n = 10, 20 and 30. The sums checked further down build on that
// total of 60.
class SqlConsole : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp leaves just that function. Without this check the statements
        // below would still run, although the backend is not available.
        if (IsSkipped())
            return;
        execRaw(QStringLiteral("CREATE TABLE tbKonsole (id INTEGER PRIMARY KEY, n INTEGER, name VARCHAR(100))"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (1, 10, 'a')"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (2, 20, 'b')"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (3, 30, 'c')"));
        // The log checks look for "Benutzer 7". The number is kept outside the fixture, so
        // TearDown sets it back to 0 for the tests that follow.
        Navigation::setAktUserID(7);
    }
    void TearDown() override
    {
        Navigation::setAktUserID(0);
        DbTest::TearDown();
    }
    // Needs at least one dialog in the transcript, because last() must not be called on an empty
    // list.
    QString lastBoxText() const
    {
        return dialogs().transcript().last().value(QStringLiteral("text")).toString();
    }
    // The log is written in Windows-1252, so its bytes are decoded before they are compared with
    // Unicode text.
    QString programLog() const { return Cp1252::decode(readBytes(dataPath(QStringLiteral("Sedimo.log")))); }
    void writeScript(const QString &text) { writeBytes(dataPath(QStringLiteral("skript.sql")), Cp1252::encode(text)); }
};

TEST(SqlConsoleText, PlainSelectNeedsLeadingSelectAndNoInto)
{
    // The check is purely textual. Leading blanks already make a SELECT not plain, and the word
    // INTO counts even inside quotes, as in x = 'into'. "SELEC" covers a text shorter than the
    // keyword.
    const struct {
        const char *sql;
        bool plain;
    } cases[] = {
        {"SELECT * FROM t", true},
        {"select id from t", true},
        {"  SELECT * FROM t", false},
        {"SELECT * INTO t2 FROM t", false},
        {"SELECT * FROM t WHERE x = 'into'", false},
        {"UPDATE t SET a = 1", false},
        {"SELEC", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Navigation::isPlainSelect(u(c.sql)), c.plain);
    }
}

TEST_P(SqlConsole, ActionStatementReportsAffectedRowsAndIsRememberedAndLogged)
{
    const QString update = QStringLiteral("UPDATE tbKonsole SET n = n + 1");
    // The answers are used up in order: the first fills the entry box, the second closes the
    // result box.
    script({QStringLiteral("input: ") + update, QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 1);
    // The first number is the return value of the console, the second the count of changed rows.
    // There is no WHERE, so that is 3.
    EXPECT_EQ(lastBoxText(), u("SQL-Rückgabe = 1 - 3 DS betroffen"));
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("SQL.txt"))), update.toLatin1());
    EXPECT_TRUE(programLog().contains(QStringLiteral("Benutzer 7: ") + update)) << qPrintable(programLog());

    // The remembered statement is the preset of the next entry.
    script({QStringLiteral("input: <enter>"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 1);
    // Two runs each add 1 to three rows: 60 + 3 + 3 = 66. A sum of 63 would mean that the preset
    // was not run again.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(n) FROM tbKonsole")).toInt(), 66);

    // Cancel changes neither the memory file nor the data.
    script({QStringLiteral("input: <cancel>")});
    // Cancelling returns 0, the same as a successful SELECT in the next test, so the return value
    // alone does not tell the two apart.
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("SQL.txt"))), update.toLatin1());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(n) FROM tbKonsole")).toInt(), 66);
}

TEST_P(SqlConsole, SelectShowsRowCount)
{
    script({QStringLiteral("input: SELECT * FROM tbKonsole WHERE n > 10"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_EQ(lastBoxText(), u("Anzahl Datensätze: 2 - "));
}

TEST_P(SqlConsole, SelectEndingInSemicolonAlsoWritesItsRowsToTheOutputFile)
{
    const QString output = dataPath(QStringLiteral("SQL_Ausgabe.txt"));
    // The run without a semicolon has to come first. After the second run the output file exists,
    // and its absence could no longer be checked.
    script({QStringLiteral("input: SELECT id, name FROM tbKonsole WHERE n > 10"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_FALSE(QFileInfo::exists(output));

    script({QStringLiteral("input: SELECT id, name FROM tbKonsole WHERE n > 10 ORDER BY id;"),
            QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_EQ(lastBoxText(), u("Anzahl Datensätze: 2 - "));
    // The file holds a header of column names, then one line per row, with fields split by "|" and
    // CRLF after the last line too. The ORDER BY in the statement fixes the row order for this
    // byte comparison.
    EXPECT_EQ(readBytes(output), QByteArray("id|name\r\n2|b\r\n3|c\r\n"));
}

TEST_P(SqlConsole, SaveDumpsTheTableRowsOfItsConditionAsInserts)
{
    script({QStringLiteral("input: SAVE tbKonsole WHERE n > 10"), QStringLiteral("msgbox: Ja")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    const QString dump = Cp1252::decode(readBytes(dataPath(QStringLiteral("tbKonsole.sql"))));
    // The condition n > 10 matches ids 2 and 3, hence two inserts, with 'c' in the dump and 'a'
    // left out.
    EXPECT_EQ(dump.count(QStringLiteral("insert into tbKonsole("), Qt::CaseInsensitive), 2) << qPrintable(dump);
    EXPECT_FALSE(dump.contains(QLatin1String("'a'")));
    EXPECT_TRUE(dump.contains(QLatin1String("'c'")));
}

TEST_P(SqlConsole, ScriptRunsStatementsSpanningQuotedLinesAndLogsEachResult)
{
    // Old content that has to be gone afterwards: the comparison below covers the whole log, so a
    // run that appended to it would fail.
    writeBytes(dataPath(QStringLiteral("SQLScript.log")), "alt");
    // A line end closes a statement unless a quote is still open. The first statement therefore
    // spans three lines and keeps both CRLFs in its value, while the other three take one line
    // each.
    writeScript(QStringLiteral("  UPDATE tbKonsole SET name = 'x\r\n"
                               "y\r\n"
                               "z' WHERE id = 1\r\n"
                               "SELECT * FROM tbKonsole\r\n"
                               "UPDATE tbKonsole SET n = 0 WHERE id > 1\r\n"
                               "UPDATE tbFehltHier SET n = 0\r\n"));
    // The script returns the result of its last statement, here -9 for the table that does not
    // exist.
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("skript.sql"))), -9);
    // One result per statement, with CRLF between the entries and none after the last.
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              u("SQL-Rückgabe = 1 - 1 DS betroffen\r\n"
                "Anzahl Datensätze: 3 - \r\n"
                "SQL-Rückgabe = 1 - 2 DS betroffen\r\n"
                "SQL-Rückgabe = -9 - "));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT name FROM tbKonsole WHERE id = 1")).toString(),
              QStringLiteral("x\r\ny\r\nz"));
    // Row 1 keeps its 10 and rows 2 and 3 are set to 0, so the earlier updates stay in force
    // although the last statement failed.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(n) FROM tbKonsole")).toInt(), 10);
    EXPECT_TRUE(programLog().contains(QStringLiteral("SQL-Skript, Benutzer 7: UPDATE tbFehltHier SET n = 0")));
}

TEST_P(SqlConsole, ScriptLineNestedFarTooDeeplyFailsAloneAndTheScriptGoesOn)
{
    // Far above the 1000 levels that the translation accepts, see tst_SqlDialect.cpp.
    const int depth = 100000;
    writeScript(QStringLiteral("UPDATE tbKonsole SET n = ") + QString(depth, u'(') +
                QStringLiteral("1") + QString(depth, u')') +
                QStringLiteral(" WHERE id = 1\r\nUPDATE tbKonsole SET n = 5 WHERE id = 2\r\n"));
    // The usual error dialog, once; the script goes on with the next line.
    script({QStringLiteral("error: 2")});
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("skript.sql"))), 1);
    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QString text = lastBoxText();
    EXPECT_TRUE(text.contains(u("zu tief verschachtelt"))) << qPrintable(text);
    // The message must not quote the statement, which contains 200,000 brackets.
    EXPECT_FALSE(text.contains(u("tbKonsole"))) << qPrintable(text);
    // The refused statement is logged with 0 and no row count. The script's return value of 1
    // again comes from the last statement.
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              u("SQL-Rückgabe = 0 - \r\nSQL-Rückgabe = 1 - 1 DS betroffen"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT n FROM tbKonsole WHERE id = 1")).toInt(), 10);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT n FROM tbKonsole WHERE id = 2")).toInt(), 5);
}

TEST_P(SqlConsole, ScriptEndingInsideQuotedTextAsksAndLeaves)
{
    // The quote before "offen" is never closed, so the file ends in the middle of the second
    // statement. The first one is complete and runs.
    writeScript(QStringLiteral("UPDATE tbKonsole SET n = 5\r\nUPDATE tbKonsole SET name = 'offen\r\n"));
    script({QStringLiteral("error: 2")});
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("skript.sql"))), 1);
    // The unfinished statement gets no log line. The return value of 1 above belongs to the update
    // before it.
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              QStringLiteral("SQL-Rückgabe = 1 - 3 DS betroffen"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbKonsole WHERE name LIKE 'offen%'")).toInt(), 0);

    // A script file that does not exist gives 0.
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("fehlt.sql"))), 0);
}

SEDIMO_DB_BACKENDS(SqlConsole);

// Compaction concerns the file database only.
class Compaction : public DbTest
{
protected:
    QString dbFile() const { return dataPath(QStringLiteral("Kelvasa.mdb")); }
    QString workFile() const { return dataPath(QStringLiteral("Tempdb.mdb")); }
};

// The file's identity: a compaction that put another file in its place
// would leave another program's open connection on the old one.
ino_t inodeOf(const QString &path)
{
    // encodeName turns the path into the byte form the file system uses. If stat fails, the result
    // is 0.
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_ino;
}

// A table of 3,000 long rows of which 2 are left: compaction shrinks the file.
// With the program's collation the table is closed to the sqlite3 shell.
void fillAndThin(Connection &c, const QString &collation)
{
    // The collation is pasted straight behind the type and the column name, so the caller passes
    // it with a leading blank. An empty string leaves SQLite's default collation.
    c.executeRaw(QStringLiteral("CREATE TABLE tbGross (id INTEGER PRIMARY KEY, txt TEXT") + collation
                 + QLatin1Char(')'));
    c.executeRaw(QStringLiteral("CREATE INDEX tbGross_txt ON tbGross (txt") + collation + QLatin1Char(')'));
    // '%.500d' pads the number with zeros to 500 digits, so 3000 rows take about 1.5 MB in the
    // table and as much again in the index.
    c.executeRaw(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                                "INSERT INTO tbGross SELECT i, printf('%.500d', i) FROM c"));
    // Deleting rows frees pages inside the file but, without auto-vacuum, does not shorten it.
    // That is the space a compaction can win back.
    c.executeRaw(QStringLiteral("DELETE FROM tbGross WHERE id > 2"));
}

TEST_P(Compaction, CompactsInPlaceAndKeepsDataButNeverWhileOpenOnTheProgramConnection)
{
    // The collation of the index must be known to rebuild it.
    fillAndThin(conn(), QStringLiteral(" COLLATE JET"));

    // Open on the program's own connection: refused, nothing touched.
    const QByteArray before = readBytes(dbFile());
    // Being open on the program's own connection gives false, whereas a file held by another
    // program gives true in the test further down.
    EXPECT_FALSE(Navigation::RepairDataBase(dbFile()));
    EXPECT_EQ(readBytes(dbFile()), before);

    conn().close();
    // A work file left by an earlier version's compaction goes.
    writeBytes(workFile(), "Rest");
    const qint64 sizeBefore = QFileInfo(dbFile()).size();
    const ino_t identity = inodeOf(dbFile());
    EXPECT_TRUE(Navigation::RepairDataBase(dbFile(), true));
    EXPECT_FALSE(QFileInfo::exists(workFile()));
    // Two of 3000 rows are left, so a tenth of the old size is a generous upper limit.
    EXPECT_LT(QFileInfo(dbFile()).size(), sizeBefore / 10);
    EXPECT_EQ(inodeOf(dbFile()), identity);

    conn().open();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbGross")).toInt(), 2);
    // printf('%.500d', 2) gives 499 zeros and a 2.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT txt FROM tbGross WHERE id = 2")).toString(),
              QString(499, QLatin1Char('0')) + QLatin1Char('2'));
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

// The standard sqlite3 shell as another program holding the file open. Each
// batch of commands ends by touching a marker file, so the test knows the
// shell has run them (its output to a pipe is not flushed line by line).
class SqliteShell
{
public:
    SqliteShell(const QString &dbFile, const QString &markerFolder) : m_markers(markerFolder)
    {
        m_shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), dbFile});
        m_started = m_shell.waitForStarted(10000);
    }
    ~SqliteShell()
    {
        // A failed ASSERT returns from the test before quit() is reached. Killing the process here
        // also ends its hold on the database file.
        if (m_shell.state() != QProcess::NotRunning) {
            m_shell.kill();
            m_shell.waitForFinished(5000);
        }
    }
    bool started() const { return m_started; }
    // Sends the commands and waits until the shell has run them.
    bool run(const QString &commands)
    {
        const QString marker = m_markers + QStringLiteral("/shell-") + QString::number(++m_batch);
        // The shell recognises a dot command only at the start of a line and with no SQL statement
        // pending. Hence the line break in front, and the rule that commands passed in must end
        // with a semicolon.
        m_shell.write((commands + QStringLiteral("\n.shell touch '") + marker + QStringLiteral("'\n")).toUtf8());
        m_shell.waitForBytesWritten(5000);
        // Waits at most 500 times 10 ms, about 5 seconds. If the marker never appears, the remove
        // below fails and run() returns false.
        for (int i = 0; i < 500 && !QFileInfo::exists(marker); ++i)
            QThread::msleep(10);
        // The next shell counts its batches from 1 again.
        return QFile::remove(marker);
    }
    // Ends the shell; what it wrote to its error output.
    QString quit()
    {
        // Closing the input and waiting for the end come before the read, so that the error output
        // is complete.
        m_shell.write(".quit\n");
        m_shell.waitForBytesWritten(5000);
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(10000);
        return QString::fromUtf8(m_shell.readAllStandardError());
    }

private:
    QProcess m_shell;
    QString m_markers;
    bool m_started = false;
    int m_batch = 0;
};

TEST_P(Compaction, AnotherProgramsConnectionKeepsWorkingOnTheSameFile)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        << "the sqlite3 shell is missing (tools/deps.sh installs it)";
    conn().close();
    const QString stammFile = dataPath(QStringLiteral("KelvasaStamm.mdb"));
    const struct
    {
        const char *name;
        bool throughStamm;      // the shell opens the master-data file and attaches the main file
        const char *holding;    // what the shell does while the compaction runs
        // Tells the test to send COMMIT before the shell's next write.
        bool inTransaction;
        bool compacted;
    } cases[] = {
        {"idle connection", false, "SELECT COUNT(*) FROM tbGross;", false, true},
        {"reading connection", false, "BEGIN; SELECT COUNT(*) FROM tbGross;", true, false},
        {"writing connection", false, "BEGIN IMMEDIATE; INSERT INTO tbMarke VALUES ('offen');", true, false},
        {"idle connection through the master-data file", true, "SELECT COUNT(*) FROM m.tbGross;", false,
         true},
        {"reading through the master-data file", true, "BEGIN; SELECT COUNT(*) FROM m.tbGross;", true,
         false},
    };
    // Each case builds its file afresh. An empty file is a valid empty SQLite database, so the
    // connection can open it and create the tables.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dbFile());
        writeBytes(dbFile(), QByteArray());
        conn().open();
        fillAndThin(conn(), QString());
        conn().executeRaw(QStringLiteral("CREATE TABLE tbMarke (txt TEXT)"));
        conn().close();
        const qint64 sizeBefore = QFileInfo(dbFile()).size();
        const ino_t identity = inodeOf(dbFile());

        SqliteShell shell(c.throughStamm ? stammFile : dbFile(), dataDir());
        ASSERT_TRUE(shell.started());
        const QString prefix = c.throughStamm ? QStringLiteral("m.") : QString();
        if (c.throughStamm) {
            // Has to come before the holding commands, because those address the main file's
            // tables through the name m.
            ASSERT_TRUE(shell.run(QStringLiteral("ATTACH '") + dbFile() + QStringLiteral("' AS m;")));
        }
        ASSERT_TRUE(shell.run(QString::fromUtf8(c.holding)));

        // Returns true whether the file was compacted or skipped, so only the size below tells the
        // two apart.
        EXPECT_TRUE(Navigation::RepairDataBase(dbFile()));

        EXPECT_EQ(inodeOf(dbFile()), identity) << "the file was replaced";
        if (c.compacted) {
            EXPECT_LT(QFileInfo(dbFile()).size(), sizeBefore / 10);
        } else {
            EXPECT_EQ(QFileInfo(dbFile()).size(), sizeBefore) << "compacted while in use";
        }
        // The other program's next write lands in the database file.
        ASSERT_TRUE(shell.run((c.inTransaction ? QStringLiteral("COMMIT; ") : QString())
                              + QStringLiteral("INSERT INTO ") + prefix
                              + QStringLiteral("tbMarke VALUES ('danach');")));
        // run() reports just that a batch came to its end, not that its SQL succeeded. A failed
        // INSERT or COMMIT would show up in this error output.
        EXPECT_EQ(shell.quit().toStdString(), "");
        conn().open();
        // Counted through the program's own connection after the shell has ended: had the file
        // been swapped, the row would have gone into the old one.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbMarke WHERE txt = 'danach'")).toInt(), 1);
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbGross")).toInt(), 2);
        conn().close();
    }
    // Skipping a compaction of a file in use is no failure to tell the user of.
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(Compaction, FileThatIsNoDatabaseIsLeftAlone)
{
    writeBytes(dataPath(QStringLiteral("kaputt.mdb")), "keine Datenbank");
    EXPECT_FALSE(Navigation::RepairDataBase(dataPath(QStringLiteral("kaputt.mdb"))));
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("kaputt.mdb"))), QByteArray("keine Datenbank"));
    // SQLite creates a missing file on opening by default, so the test also checks that no file
    // has appeared.
    EXPECT_FALSE(Navigation::RepairDataBase(dataPath(QStringLiteral("fehlt.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("fehlt.mdb"))));
}

INSTANTIATE_TEST_SUITE_P(, Compaction, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

} // namespace
