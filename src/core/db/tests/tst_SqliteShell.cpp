// The file database stays open to the standard sqlite3 shell, the tool users
// and administrators check a backup or repair a row with: the template pair,
// a database the program has written to, and an older database once the
// start has converted it pass the shell's integrity check and take an INSERT
// and an UPDATE from it.

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/Recordset.h"
#include "testsupport/OldSchema.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {

bool ciRun()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1" || ci == "yes";
}

// The shell's answer to statements on a file: its output, or "failed: " and
// its error text.
QString shell(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u("sqlite3")), {u("-batch"), file, sql});
    if (!p.waitForFinished(60000))
        return u("failed: no answer");
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return u("failed: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
    return out;
}

// What a user checks and changes with the shell on a pair of files.
void expectShellChecksAndChanges(const QString &mainFile, const QString &stammFile)
{
    for (const QString &file : {mainFile, stammFile}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(shell(file, u("PRAGMA integrity_check")), u("ok"));
        EXPECT_EQ(shell(file, u("SELECT count(*) FROM sqlite_master WHERE sql LIKE "
                                "'%COLLATE JET%'")),
                  u("0"));
    }
    EXPECT_EQ(shell(mainFile, u("INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnLage) VALUES "
                                "('Shell 1', 1, 'Nord'); UPDATE tbBefund SET BfnLage = 'Süd' "
                                "WHERE BfnNr = 'Shell 1'; SELECT BfnLage, length(mGUID) FROM "
                                "tbBefund WHERE BfnNr = 'Shell 1'")),
              u("Süd|38"));
    EXPECT_EQ(shell(stammFile, u("INSERT INTO tbAuswahl (AuswahlKategorie, AuswahlTypNr) VALUES "
                                 "('Shell', 9998); UPDATE tbAuswahl SET AuswahlKategorie = 'Hülle' "
                                 "WHERE AuswahlTypNr = 9998; SELECT AuswahlKategorie FROM "
                                 "tbAuswahl WHERE AuswahlTypNr = 9998")),
              u("Hülle"));
    EXPECT_EQ(shell(mainFile, u("PRAGMA integrity_check")), u("ok"));
    EXPECT_EQ(shell(stammFile, u("PRAGMA integrity_check")), u("ok"));
}

class SqliteShell : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        // Skipped with the shell's name, or failed under CI=true.
        if (outsideChecker(u("sqlite3")).isEmpty())
            return;
        FullSchemaDbTest::SetUp();
    }

    QString mainFile() const { return params().mainFile; }
    QString stammFile() const { return params().stammFile; }

    // Every table of both files with its rows, texts as stored.
    QMap<QString, QStringList> contents()
    {
        QMap<QString, QStringList> out;
        for (const char *schema : {"main", "stamm"}) {
            const QStringList tables = conn().queryColumn(
                u("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                  "'sqlite%' ORDER BY name")
                    .arg(u(schema)));
            for (const QString &t : tables) {
                QSqlQuery q(conn().database());
                EXPECT_TRUE(q.exec(u("SELECT * FROM %1.[%2]").arg(u(schema), t)));
                QStringList rows;
                while (q.next()) {
                    QStringList values;
                    for (int i = 0; i < q.record().count(); ++i) {
                        const QVariant v = q.value(i);
                        values << q.record().fieldName(i) + u("=") +
                                      (v.isNull() ? u("<Null>") : v.toString());
                    }
                    rows << values.join(u("|"));
                }
                rows.sort();
                out.insert(u(schema) + u(".") + t.toLower(), rows);
            }
        }
        return out;
    }
};

TEST_P(SqliteShell, TemplatePairIsCheckedAndChangedByTheShell)
{
    const QString dir = dataPath(u("vorlage"));
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const char *name : {"/Kelvasa.mdb", "/KelvasaStamm.mdb"})
        ASSERT_TRUE(QFile::copy(testBuildDir() + u("/share/sedimo") + u(name), dir + u(name)));
    expectShellChecksAndChanges(dir + u("/Kelvasa.mdb"), dir + u("/KelvasaStamm.mdb"));
}

TEST_P(SqliteShell, DatabaseTheProgramWroteToIsCheckedAndChangedByTheShell)
{
    for (const char *nr : {"Grube 1", "grube 2", "Äpfel"}) {
        conn().execute(u("INSERT INTO tbBefund (BfnNr, BfnAsgNr) VALUES (?, 1)"), {u(nr)});
    }
    conn().execute(u("UPDATE tbBefund SET BfnLage = 'West' WHERE BfnNr = 'GRUBE 1'"));
    Recordset rs = conn().query(u("SELECT * FROM tbAuswahl WHERE AuswahlID = 0"));
    rs.addNew();
    rs.setValue(u("AuswahlKategorie"), FieldValue(u("Keramik")));
    rs.setValue(u("AuswahlTypNr"), FieldValue(qint32(9997)));
    rs.update();
    EXPECT_EQ(
        conn().query(u("SELECT BfnLage FROM tbBefund WHERE BfnNr = 'grube 1'")).field(0).toString(),
        u("West"));
    // The shell's text search over the find features' trigram table gives
    // the program's hits, and FTS5's own check finds the table in step.
    const QStringList programHits = conn().queryColumn(
        u("SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '%grube%' ORDER BY BfnID"));
    ASSERT_EQ(programHits.size(), 2);
    EXPECT_EQ(shell(mainFile(), u("SELECT rowid FROM [tbBefund$Text] WHERE [tbBefund$Text] "
                                  "MATCH '\"grube\"' ORDER BY rowid"))
                  .split(QLatin1Char('\n')),
              programHits);
    EXPECT_EQ(shell(mainFile(), u("INSERT INTO [tbBefund$Text]([tbBefund$Text]) VALUES "
                                  "('integrity-check'); SELECT 'ok'")),
              u("ok"));
    expectShellChecksAndChanges(mainFile(), stammFile());
    // A row the shell added is found by the program's search through the table.
    EXPECT_EQ(conn().queryColumn(u("SELECT rowid FROM [tbBefund$Text] WHERE [tbBefund$Text] "
                                   "MATCH '\"shell 1\"'")),
              conn().queryColumn(u("SELECT BfnID FROM tbBefund WHERE BfnNr = 'Shell 1'")));
}

TEST_P(SqliteShell, OlderDatabaseIsConvertedKeepingEveryRow)
{
    conn().execute(
        u("INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo) VALUES ('Grube', 1, 'a''b')"));
    conn().execute(u("INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo) VALUES ('grube', 1, Null)"));
    conn().execute(
        u("INSERT INTO tbAuswahl (AuswahlKategorie, AuswahlTypNr) VALUES ('Äpfel', 9996)"));
    OldSchema::revertCheckElements(conn());
    const QMap<QString, QStringList> before = contents();
    // The earlier build's file: the shell cannot check it.
    EXPECT_TRUE(shell(mainFile(), u("PRAGMA integrity_check")).contains(u("JET")));

    Module1::checkStoredCollation();
    EXPECT_EQ(contents(), before);
    expectShellChecksAndChanges(mainFile(), stammFile());
    // The program's statements still compare without regard to case.
    EXPECT_EQ(
        conn().query(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'GRUBE'")).field(0).toLong(),
        2);

    // A second run finds nothing to convert.
    const QString schemaText =
        conn().queryColumn(u("SELECT group_concat(sql) FROM sqlite_master")).value(0);
    Module1::checkStoredCollation();
    EXPECT_EQ(conn().queryColumn(u("SELECT group_concat(sql) FROM sqlite_master")).value(0),
              schemaText);
}

INSTANTIATE_TEST_SUITE_P(, SqliteShell, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

} // namespace
