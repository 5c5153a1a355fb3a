#include "testsupport/TestDb.h"

#include "core/Cp1252.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_console.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class SqlConsole : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(QStringLiteral("CREATE TABLE tbKonsole (id INTEGER PRIMARY KEY, n INTEGER, name VARCHAR(100))"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (1, 10, 'a')"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (2, 20, 'b')"));
        execRaw(QStringLiteral("INSERT INTO tbKonsole VALUES (3, 30, 'c')"));
        Navigation::setAktUserID(7);
    }
    void TearDown() override
    {
        Navigation::setAktUserID(0);
        DbTest::TearDown();
    }
    QString lastBoxText() const
    {
        return dialogs().transcript().last().value(QStringLiteral("text")).toString();
    }
    QString programLog() const { return Cp1252::decode(readBytes(dataPath(QStringLiteral("Sedimo.log")))); }
    void writeScript(const QString &text) { writeBytes(dataPath(QStringLiteral("skript.sql")), Cp1252::encode(text)); }
};

TEST(SqlConsoleText, PlainSelectNeedsLeadingSelectAndNoInto)
{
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
    script({QStringLiteral("input: ") + update, QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 1);
    EXPECT_EQ(lastBoxText(), u("SQL-Rückgabe = 1 - 3 DS betroffen"));
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("SQL.txt"))), update.toLatin1());
    EXPECT_TRUE(programLog().contains(QStringLiteral("Benutzer 7: ") + update)) << qPrintable(programLog());

    // The remembered statement is the preset of the next entry.
    script({QStringLiteral("input: <enter>"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(n) FROM tbKonsole")).toInt(), 66);

    // Cancel changes neither the memory file nor the data.
    script({QStringLiteral("input: <cancel>")});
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
    script({QStringLiteral("input: SELECT id, name FROM tbKonsole WHERE n > 10"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_FALSE(QFileInfo::exists(output));

    script({QStringLiteral("input: SELECT id, name FROM tbKonsole WHERE n > 10 ORDER BY id;"),
            QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    EXPECT_EQ(lastBoxText(), u("Anzahl Datensätze: 2 - "));
    EXPECT_EQ(readBytes(output), QByteArray("id|name\r\n2|b\r\n3|c\r\n"));
}

TEST_P(SqlConsole, SaveDumpsTheTableRowsOfItsConditionAsInserts)
{
    script({QStringLiteral("input: SAVE tbKonsole WHERE n > 10"), QStringLiteral("msgbox: Ja")});
    EXPECT_EQ(Navigation::sqlConsole(), 0);
    const QString dump = Cp1252::decode(readBytes(dataPath(QStringLiteral("tbKonsole.sql"))));
    EXPECT_EQ(dump.count(QStringLiteral("insert into tbKonsole("), Qt::CaseInsensitive), 2) << qPrintable(dump);
    EXPECT_FALSE(dump.contains(QLatin1String("'a'")));
    EXPECT_TRUE(dump.contains(QLatin1String("'c'")));
}

TEST_P(SqlConsole, ScriptRunsStatementsSpanningQuotedLinesAndLogsEachResult)
{
    writeBytes(dataPath(QStringLiteral("SQLScript.log")), "alt");
    writeScript(QStringLiteral("  UPDATE tbKonsole SET name = 'x\r\n"
                               "y\r\n"
                               "z' WHERE id = 1\r\n"
                               "SELECT * FROM tbKonsole\r\n"
                               "UPDATE tbKonsole SET n = 0 WHERE id > 1\r\n"
                               "UPDATE tbFehltHier SET n = 0\r\n"));
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("skript.sql"))), -9);
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              u("SQL-Rückgabe = 1 - 1 DS betroffen\r\n"
                "Anzahl Datensätze: 3 - \r\n"
                "SQL-Rückgabe = 1 - 2 DS betroffen\r\n"
                "SQL-Rückgabe = -9 - "));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT name FROM tbKonsole WHERE id = 1")).toString(),
              QStringLiteral("x\r\ny\r\nz"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(n) FROM tbKonsole")).toInt(), 10);
    EXPECT_TRUE(programLog().contains(QStringLiteral("SQL-Skript, Benutzer 7: UPDATE tbFehltHier SET n = 0")));
}

TEST_P(SqlConsole, ScriptLineNestedFarTooDeeplyFailsAloneAndTheScriptGoesOn)
{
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
    EXPECT_FALSE(text.contains(u("tbKonsole"))) << qPrintable(text);
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              u("SQL-Rückgabe = 0 - \r\nSQL-Rückgabe = 1 - 1 DS betroffen"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT n FROM tbKonsole WHERE id = 1")).toInt(), 10);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT n FROM tbKonsole WHERE id = 2")).toInt(), 5);
}

TEST_P(SqlConsole, ScriptEndingInsideQuotedTextAsksAndLeaves)
{
    writeScript(QStringLiteral("UPDATE tbKonsole SET n = 5\r\nUPDATE tbKonsole SET name = 'offen\r\n"));
    script({QStringLiteral("error: 2")});
    EXPECT_EQ(Navigation::performSQLScript(dataPath(QStringLiteral("skript.sql"))), 1);
    EXPECT_EQ(Cp1252::decode(readBytes(dataPath(QStringLiteral("SQLScript.log")))),
              QStringLiteral("SQL-Rückgabe = 1 - 3 DS betroffen"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbKonsole WHERE name LIKE 'offen%'")).toInt(), 0);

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

TEST_P(Compaction, KeepsDataAndReplacesFileButNeverWhileOpen)
{
    // The schema's own collation must survive the copy.
    execRaw(QStringLiteral("CREATE TABLE tbGross (id INTEGER PRIMARY KEY, txt TEXT COLLATE JET)"));
    execRaw(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                           "INSERT INTO tbGross SELECT i, printf('%.500d', i) FROM c"));
    execRaw(QStringLiteral("DELETE FROM tbGross WHERE id > 3"));

    // Open on the program's own connection: refused, nothing touched.
    const QByteArray before = readBytes(dbFile());
    EXPECT_FALSE(Navigation::RepairDataBase(dbFile()));
    EXPECT_EQ(readBytes(dbFile()), before);
    EXPECT_FALSE(QFileInfo::exists(workFile()));

    conn().close();
    // Locked by another connection: refused as well.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("andere"));
        other.setDatabaseName(dbFile());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM tbGross WHERE id = 3")));
        EXPECT_FALSE(Navigation::RepairDataBase(dbFile()));
        EXPECT_TRUE(q.exec(QStringLiteral("COMMIT")));
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("andere"));
    EXPECT_FALSE(QFileInfo::exists(workFile()));

    // A work file left by an earlier run does not stop the compaction.
    writeBytes(workFile(), "Rest");
    const qint64 sizeBefore = QFileInfo(dbFile()).size();
    EXPECT_TRUE(Navigation::RepairDataBase(dbFile(), true));
    EXPECT_FALSE(QFileInfo::exists(workFile()));
    EXPECT_LT(QFileInfo(dbFile()).size(), sizeBefore / 10);

    conn().open();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbGross")).toInt(), 2);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT txt FROM tbGross WHERE id = 2")).toString(),
              QString(499, QLatin1Char('0')) + QLatin1Char('2'));
}

TEST_P(Compaction, FileThatIsNoDatabaseIsLeftAlone)
{
    writeBytes(dataPath(QStringLiteral("kaputt.mdb")), "keine Datenbank");
    EXPECT_FALSE(Navigation::RepairDataBase(dataPath(QStringLiteral("kaputt.mdb"))));
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("kaputt.mdb"))), QByteArray("keine Datenbank"));
    EXPECT_FALSE(Navigation::RepairDataBase(dataPath(QStringLiteral("fehlt.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("fehlt.mdb"))));
}

INSTANTIATE_TEST_SUITE_P(, Compaction, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

} // namespace
