/*
 * Tests how mDBHelper writes tables as scripts of insert statements, one line for each row, in the
 * literals of dialect 0 (#...# dates, {Guid ...}) or dialect 1 (TO_DATE, CHR). The tests fill
 * tables of the full schema, let the helper write .sql files into the data folder, and then
 * compare the text or empty the tables and load the script back with Navigation::performSQLScript.
 * Loading back is tried with dialect 0 only.
 */
#include "testsupport/TestDb.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_console.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_inserts.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// The marker for a file that cannot be opened keeps it distinct from an empty one. Latin-1 turns
// each byte into one character, and without text mode the line ends stay \r\n for the comparisons.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return u("<missing>");
    return QString::fromLatin1(f.readAll());
}

class InsertScriptsTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The user's number format writes a decimal comma.
        m_locale = QLocale();
        // A number written in this format would come out as 3,25, which an insert statement takes
        // for two values. The scripts must hold 3.25 regardless.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        // The default locale applies to the whole process, so it has to be put back for the tests
        // that follow.
        QLocale::setDefault(m_locale);
        FullSchemaDbTest::TearDown();
    }

    // One audit row with every kind of literal: apostrophe, the text NULL,
    // an empty text, line breaks, a GUID and a date with a time.
    void seedProtocol()
    {
        // 'NULL' in quotes is a text of four letters here, not a missing value. PostgreSQL calls
        // the character function chr, hence the replacement.
        execRaw(u("INSERT INTO tbProtokoll (ProtID, ProtTable, ID, Bezeichnung, UserID, "
                  "UserName, Vorgang, mGUID, lastChange) VALUES (1, 'O''Brien', 5, 'NULL', 3, '', "
                  "'Zeile 1' || char(13) || char(10) || 'Zeile 2', "
                  "'{12345678-ABCD-1234-ABCD-123456789ABC}', '2024-03-05 14:07:09')")
                    .replace(u("char("), isPostgres() ? u("chr(") : u("char(")));
        // H_ZUS and H_ZUS_BIS are not named, so they are Null just like H_STRSCHL and must still
        // appear in the script.
        execRaw(u("INSERT INTO tbHausNr (ID, H_STRSCHL, H_HSNR, H_RW, H_HW) VALUES "
                  "(1, NULL, 12, 3.25, -0.5)"));
    }

    // Turns each row into one string so that whole tables can be compared as lists. Null is
    // written as "<Null>" to keep it apart from an empty text; the query needs an ORDER BY for a
    // stable result.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        Recordset rs = Navigation::executeSQL(sql);
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << (rs.field(i).isNull() ? u("<Null>") : rs.field(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

private:
    QLocale m_locale;
};

TEST_P(InsertScriptsTest, EveryValueGetsTheLiteralOfItsDialect)
{
    seedProtocol();
    // Common to both dialects: the apostrophe is doubled, and both the text 'NULL' and the empty
    // text are written as a bare NULL.
    const QString protHead =
        u("insert into tbProtokoll(ProtID,ProtTable,ID,Bezeichnung,UserID,UserName,Vorgang,"
          "mGUID,lastChange) values (1,'O''Brien',5,NULL,3,NULL,");
    struct Case
    {
        qint32 dialect;
        bool force;
        QString prot;
    } cases[] = {
        {0, true,
         protHead + u("'Zeile 1' & Chr(13) & Chr(10) & 'Zeile 2',"
                      "{Guid {12345678-ABCD-1234-ABCD-123456789ABC}},#2024-03-05 14:07:09#);\r\n")},
        {1, false,
         protHead + u("'Zeile 1' || CHR(13) || CHR(10) || 'Zeile 2',"
                      "'{12345678-ABCD-1234-ABCD-123456789ABC}',"
                      "TO_DATE('03-05-2024 14:07:09','MM-DD-YYYY HH24:MI:SS'));\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialect);
        // With an empty target name the script is named after the table. The second round writes
        // to the same file, so comparing its full text also shows that the old script was replaced
        // and not extended.
        ASSERT_TRUE(
            mDBHelper::InsertIntoTable(u("tbProtokoll"), c.dialect, QString(), c.force, QString()));
        EXPECT_EQ(readText(dataPath(u("tbProtokoll.sql"))), c.prot);
        ASSERT_TRUE(
            mDBHelper::InsertIntoTable(u("tbHausNr"), c.dialect, QString(), c.force, QString()));
        EXPECT_EQ(readText(dataPath(u("tbHausNr.sql"))),
                  u("insert into tbHausNr(ID,H_STRSCHL,H_HSNR,H_ZUS,H_ZUS_BIS,H_RW,H_HW) "
                    "values (1,NULL,12,NULL,NULL,3.25,-0.5);\r\n"));
    }
}

// "Nein" leads to dialect 1 with TO_DATE, "Ja" to dialect 0 with its # dates. Each answer is
// queued before the call that asks.
TEST_P(InsertScriptsTest, TheQuestionChoosesTheDialect)
{
    seedProtocol();
    script({u("msgbox: Nein")});
    mDBHelper::copyTableAsk(u("tbProtokoll"));
    EXPECT_TRUE(readText(dataPath(u("tbProtokoll.sql"))).contains(u(",TO_DATE('03-05-2024")));
    script({u("msgbox: Ja")});
    mDBHelper::copyTableAsk(u("tbProtokoll"));
    EXPECT_TRUE(readText(dataPath(u("tbProtokoll.sql"))).contains(u(",#2024-03-05 14:07:09#);")));
}

TEST_P(InsertScriptsTest, AFileDatabaseScriptLoadsBackIntoTheSameRows)
{
    seedProtocol();
    execRaw(u("INSERT INTO tbProtokoll (ProtID, ProtTable, ID, Bezeichnung, UserID, "
              "UserName, Vorgang, mGUID, lastChange) VALUES (2, 'zweite', 6, 'x', 1, 'Anna', "
              "'ohne', '{AAAAAAAA-ABCD-1234-ABCD-123456789ABC}', '2023-12-31 00:00:00')"));
    // Bezeichnung and UserName may not be Null: the text "NULL" and the
    // empty text, written as NULL, would not load back.
    execRaw(u("UPDATE tbProtokoll SET Bezeichnung = 'Ziel', UserName = 'Bert' WHERE ProtID = 1"));
    const QString prot = u("SELECT * FROM tbProtokoll ORDER BY ProtID");
    const QString haus = u("SELECT * FROM tbHausNr ORDER BY ID");
    const QStringList protBefore = rows(prot), hausBefore = rows(haus);
    ASSERT_EQ(protBefore.size(), 2);

    // Both calls name the same target, and both tables are restored from it below, so the second
    // must add to the script the first one wrote.
    ASSERT_TRUE(mDBHelper::InsertIntoTable(u("tbProtokoll"), 0, u("kopie"), true, QString()));
    ASSERT_TRUE(mDBHelper::InsertIntoTable(u("tbHausNr"), 0, u("kopie"), true, QString()));
    // Emptied so that the rows compared afterwards can only have come from the script.
    execRaw(u("DELETE FROM tbProtokoll"));
    execRaw(u("DELETE FROM tbHausNr"));

    Navigation::performSQLScript(dataPath(u("kopie.sql")));
    EXPECT_EQ(rows(prot), protBefore);
    EXPECT_EQ(rows(haus), hausBefore);
}

// Having no rows is a success, not a failure, but a script from an earlier run must not remain and
// pass for the present state.
TEST_P(InsertScriptsTest, AnEmptyTableRemovesItsOldScriptAndWritesNone)
{
    QFile old(dataPath(u("tbHausNr.sql")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt\r\n");
    old.close();
    EXPECT_TRUE(mDBHelper::InsertIntoTable(u("tbHausNr"), 0, QString(), true, QString()));
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("tbHausNr.sql"))));
}

TEST_P(InsertScriptsTest, SelectionListsComeOutInTheirSortOrderAndTheConditionSelectsRows)
{
    // The expected order is by type, number, then Sortierung: 90004 (9001, 1, 2) precedes 90003
    // (9001, 1, 5), then come 90002 (9001, 2) and 90001 (9002). 90005 has type 9003 and falls to
    // the condition.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung) VALUES "
              "(90001, 9002, 1, 0), (90002, 9001, 2, 0), (90003, 9001, 1, 5), "
              "(90004, 9001, 1, 2), (90005, 9003, 0, 0)"));
    ASSERT_TRUE(mDBHelper::InsertIntoTable(u("tbAuswahl"), 0, u("teil"), true,
                                           u("WHERE AuswahlTypNr IN (9001, 9002)")));
    QStringList ids;
    // Takes the first value behind "values (" in each line, which is the AuswahlID.
    for (const QString &line :
         readText(dataPath(u("teil.sql"))).split(u("\r\n"), Qt::SkipEmptyParts))
        ids << line.section(u("values ("), 1).section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(ids, (QStringList{u("90004"), u("90003"), u("90002"), u("90001")}));
}

TEST_P(InsertScriptsTest, CopyingAllTablesLeavesOutStoredPicturesAndUsersOfOthers)
{
    seedProtocol();
    // Tables without rows get no script anyway, so tbQuellData and xyDaten each need one for the
    // absence of their files to prove that they were left out.
    execRaw(u("INSERT INTO tbQuellData (QuellID, QuellBlob, Kind) VALUES (1, NULL, 1)"));
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (77, 'Gast')"));
    execRaw(u("CREATE TABLE xyDaten (ID INTEGER)"));
    execRaw(u("INSERT INTO xyDaten (ID) VALUES (1)"));

    struct Case
    {
        qint32 user;
        bool withUsers;
    } cases[] = {{2, false}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        // Removes what an earlier round may have written, so that the file's presence depends on
        // the current user alone: user 1 gets tbUser.sql, user 2 does not.
        QFile::remove(dataPath(u("tbUser.sql")));
        Navigation::setAktUserID(c.user);
        script({u("msgbox: Ja")});
        mDBHelper::copyAllTables();
        EXPECT_TRUE(readText(dataPath(u("tbProtokoll.sql"))).contains(u("#2024-03-05 14:07:09#")));
        EXPECT_TRUE(QFileInfo::exists(dataPath(u("tbHausNr.sql"))));
        EXPECT_FALSE(QFileInfo::exists(dataPath(u("tbQuellData.sql"))));
        EXPECT_FALSE(QFileInfo::exists(dataPath(u("xyDaten.sql"))));
        EXPECT_EQ(QFileInfo::exists(dataPath(u("tbUser.sql"))), c.withUsers);
    }
    Navigation::setAktUserID(0);
}

TEST_P(InsertScriptsTest, ATargetNameOutsideTheDataFolderIsRefused)
{
    // Gives tbHausNr a row, so that there is something to write and the refusal is due to the
    // target name alone.
    seedProtocol();
    script({u("error: 2")});
    EXPECT_FALSE(mDBHelper::InsertIntoTable(u("tbHausNr"), 0, u("../ausserhalb"), true, QString()));
    EXPECT_FALSE(QFileInfo::exists(dataDir() + u("/../ausserhalb.sql")));
}

TEST_P(InsertScriptsTest, StoredGuidsThatAreNoGuidsAreQuotedAndLoadBackAsStored)
{
    // Only the full form in braces becomes a {Guid ...} literal. Everything else is quoted text
    // with doubled apostrophes; "{1}} OR 1=1 OR {guid {2", for one, contains braces that would end
    // such a literal early.
    const struct
    {
        const char *stored;
        const char *fileDb; // the literal of the file database's script
        const char *oracle;
    } cases[] = {
        {"{12345678-ABCD-1234-ABCD-123456789ABC}", "{Guid {12345678-ABCD-1234-ABCD-123456789ABC}}",
         "'{12345678-ABCD-1234-ABCD-123456789ABC}'"},
        {"12345678-abcd-1234-abcd-123456789abc", "'12345678-abcd-1234-abcd-123456789abc'",
         "'12345678-abcd-1234-abcd-123456789abc'"},
        {"x' OR 1=1 OR 'y", "'x'' OR 1=1 OR ''y'", "'x'' OR 1=1 OR ''y'"},
        {"{1}} OR 1=1 OR {guid {2", "'{1}} OR 1=1 OR {guid {2'", "'{1}} OR 1=1 OR {guid {2'"},
        {"{ABC}", "'{ABC}'", "'{ABC}'"},
    };
    int id = 0;
    for (const auto &c : cases) {
        // Bound as parameters so that quotes and braces reach the table exactly as listed. ProtID
        // counts up from 1 in the order of the cases.
        conn().execute(u("INSERT INTO tbProtokoll (ProtID, ProtTable, ID, Bezeichnung, UserID, "
                         "UserName, Vorgang, mGUID) VALUES (?, 't', 1, 'b', 1, 'n', 'v', ?)"),
                       {++id, u(c.stored)});
    }
    for (int dialect : {0, 1}) {
        SCOPED_TRACE(dialect);
        ASSERT_TRUE(
            mDBHelper::InsertIntoTable(u("tbProtokoll"), dialect, QString(), true, QString()));
        const QStringList lines =
            readText(dataPath(u("tbProtokoll.sql"))).split(u("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), int(std::size(cases)));
        for (int i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(cases[i].stored);
            // The commas on both sides make sure the literal is the complete value. lines[i]
            // belongs to cases[i] because the rows come out in the order they were inserted.
            EXPECT_TRUE(lines[i].contains(
                u(",") + u(dialect == 0 ? cases[i].fileDb : cases[i].oracle) + u(",")))
                << lines[i].toStdString();
        }
    }
    // The file database's script loads back every row as it was stored.
    const QString prot = u("SELECT ProtID, mGUID FROM tbProtokoll ORDER BY ProtID");
    const QStringList before = rows(prot);
    ASSERT_TRUE(mDBHelper::InsertIntoTable(u("tbProtokoll"), 0, u("kopie"), true, QString()));
    execRaw(u("DELETE FROM tbProtokoll"));
    Navigation::performSQLScript(dataPath(u("kopie.sql")));
    EXPECT_EQ(rows(prot), before);
}

// Tests written with TEST_P run only once they are instantiated; this supplies the database
// backends they are repeated for.
SEDIMO_DB_BACKENDS(InsertScriptsTest);

} // namespace
