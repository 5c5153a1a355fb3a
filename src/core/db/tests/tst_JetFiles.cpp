/*
 * Runs the table tools of Module1 against real SQLite files and checks the result in the catalogue
 * and in the rows. The first fixture builds a table of an older layout, lets a tool change it, and
 * then tests that rows, key, unique index, default and required column have survived. The second
 * fixture derives from it and adds another master-data file, so that linked tables can be told
 * apart by the text they return. A last suite checks how mDBHelper turns default texts into column
 * defaults.
 */
#include "core/db/Module1_jetfiles.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The tools of the file database: run on SQLite only.
class JetFilesTest : public DbTest
{
protected:
    // A link outlives the connection that made it, so it has to be dropped by name. This happens
    // before the base class's teardown, while the connection is still there; with a closed
    // connection it is skipped.
    void TearDown() override
    {
        // Links of the test go with its connection.
        if (Module1::dbConnection() && Module1::dbConnection()->isOpen()) {
            // Dropping a name that is not there returns false and does not throw, so tests that
            // made no link pass through here too. A test that links under another name must add it
            // to this list.
            for (const char *name : {"tbAuswahlImp", "tbAuswahlImp2"})
                Module1::dropLinkedTable(u(name));
        }
        DbTest::TearDown();
    }

    QStringList columns(const QString &table, const QString &schema = u("main"))
    {
        return conn().queryColumn(u("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
    }
    QString tableSql(const QString &table, const QString &schema = u("main"))
    {
        // The schema is joined into the text because SQLite binds values, not identifiers. A
        // missing table gives an empty string through value(0).
        return conn()
            .queryColumn(u("SELECT sql FROM ") + schema + u(".sqlite_master WHERE name = ?"), {table})
            .value(0);
    }
    // Any SedimoError counts, whatever its cause, so the statement passed in should break one rule
    // only. A statement that succeeds leaves its row behind.
    bool fails(const QString &sql)
    {
        try {
            conn().executeRaw(sql);
        } catch (const SedimoError &) {
            return true;
        }
        return false;
    }

    // A table of an older layout: key, unique index, default, required column.
    void makeOldTable()
    {
        execRaw(u("DROP TABLE IF EXISTS tbAlt"));
        // The order ID, A, B, C, D is the starting point of the expected lists in the tests. D
        // holds digits as text, so that it can later become a number column. JET is no built-in
        // collation of SQLite; the connection has to know it.
        execRaw(u("CREATE TABLE tbAlt (ID INTEGER NOT NULL, A VARCHAR(10) COLLATE JET, "
                  "B VARCHAR(10) COLLATE JET, C INTEGER DEFAULT 7, D VARCHAR(4) COLLATE JET NOT NULL, "
                  "CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
        execRaw(u("CREATE UNIQUE INDEX [tbAlt$IDX_B] ON tbAlt (B)"));
        execRaw(u("INSERT INTO tbAlt (ID, A, B, C, D) VALUES (1, 'a1', 'b1', 1, '1990'), "
                  "(2, 'a2', 'b2', 2, '2001')"));
    }
    // The rows and the parts of the table definition a rebuild must keep.
    void expectOldTableKept()
    {
        // The columns a2, b2, 2 and 2001 join to "a2b222001". Since || turns numbers into text,
        // the check holds whether D is a text or a number column.
        EXPECT_EQ(scalarRaw(u("SELECT A || B || C || D FROM tbAlt WHERE ID = 2")).toString(), u("a2b222001"));
        EXPECT_EQ(conn().primaryKey(u("tbAlt")), QStringList{u("ID")});
        // ID 3 is free and D is filled, so only the repeated 'b1' can make this insert fail.
        EXPECT_TRUE(fails(u("INSERT INTO tbAlt (ID, B, D) VALUES (3, 'b1', 'x')"))) << "unique index lost";
        // D is left out and has no default, so only its NOT NULL can refuse the row.
        EXPECT_TRUE(fails(u("INSERT INTO tbAlt (ID, B) VALUES (3, 'b3')"))) << "required column lost";
        // This row stays in the table. A second call on the same table would fail here on ID 3, so
        // the table must be made anew before checking again.
        execRaw(u("INSERT INTO tbAlt (ID, B, D) VALUES (3, 'b3', '2020')"));
        EXPECT_EQ(scalarRaw(u("SELECT C FROM tbAlt WHERE ID = 3")).toInt(), 7) << "default lost";
    }
};

TEST_P(JetFilesTest, MoveColumnPutsItDirectlyBeforeOrBehindTheTarget)
{
    // Besides both directions, the cases show that the position word is read without regard to
    // case, that an empty position means behind the target, and that column names match in lower
    // case. The last case asks for the order that is already there: B stands before C, so nothing
    // moves.
    const struct
    {
        const char *column;
        const char *target;
        const char *position;
        QStringList expected;
    } cases[] = {
        {"D", "A", "BEFORE", {u("ID"), u("D"), u("A"), u("B"), u("C")}},
        {"A", "D", "BEFORE", {u("ID"), u("B"), u("C"), u("A"), u("D")}},
        {"A", "D", "before", {u("ID"), u("B"), u("C"), u("A"), u("D")}},
        {"D", "A", "AFTER", {u("ID"), u("A"), u("D"), u("B"), u("C")}},
        {"A", "D", "", {u("ID"), u("B"), u("C"), u("D"), u("A")}},
        {"b", "c", "BEFORE", {u("ID"), u("A"), u("B"), u("C"), u("D")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.position + " " + c.target);
        // A fresh table per case, because the move changes the order and expectOldTableKept adds a
        // row.
        makeOldTable();
        Module1::moveColumnBefore(u("tbAlt"), u(c.column), u(c.target), u(c.position), u("Kelvasa.mdb"));
        EXPECT_EQ(columns(u("tbAlt")), c.expected);
        expectOldTableKept();
    }
    EXPECT_THROW(Module1::moveColumnBefore(u("tbAlt"), u("Fehlt"), u("A"), u("BEFORE"), u("Kelvasa.mdb")),
                 SedimoError);
}

TEST_P(JetFilesTest, MoveColumnWorksInTheMasterDataFile)
{
    execRaw(u("CREATE TABLE stamm.tbS (ID INTEGER PRIMARY KEY, X INTEGER, Y INTEGER)"));
    execRaw(u("INSERT INTO stamm.tbS VALUES (1, 10, 20)"));
    // The file name selects the schema: with the master-data file the table is sought in stamm,
    // not in main.
    Module1::moveColumnBefore(u("tbS"), u("Y"), u("X"), u("BEFORE"), u("KelvasaStamm.mdb"));
    EXPECT_EQ(columns(u("tbS"), u("stamm")), (QStringList{u("ID"), u("Y"), u("X")}));
    // Reading by name shows that the value moved with its column. Had only the names changed
    // places, Y would return 10.
    EXPECT_EQ(scalarRaw(u("SELECT Y FROM tbS WHERE ID = 1")).toInt(), 20);
}

TEST_P(JetFilesTest, AlterColumnTypeWidensTextAndTurnsYearsIntoNumbers)
{
    makeOldTable();
    // An additional index on the column whose type changes; it must be there again after the
    // change.
    execRaw(u("CREATE INDEX [tbAlt$IX_D] ON tbAlt (D)"));
    // The type numbers are confirmed by the names read back below: 203 gives Memo, 3 gives Long.
    Module1::alterColumnType(u("tbAlt"), u("A"), 203);
    Module1::alterColumnType(u("tbAlt"), u("D"), 3);
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbAlt"), u("A")), u("Memo"));
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbAlt"), u("D")), u("Long"));
    EXPECT_EQ(columns(u("tbAlt")), (QStringList{u("ID"), u("A"), u("B"), u("C"), u("D")}));
    // SQLite may keep text in a column declared as a number, so the storage class is checked as
    // well: the text '1990' must have become the integer 1990.
    EXPECT_EQ(scalarRaw(u("SELECT typeof(D) FROM tbAlt WHERE ID = 1")).toString(), u("integer"));
    EXPECT_EQ(scalarRaw(u("SELECT D FROM tbAlt WHERE ID = 1")).toInt(), 1990);
    // The memo is the schema's memo type, which names no collation; the
    // program's statements still compare it without regard to case.
    EXPECT_EQ(conn().query(u("SELECT COUNT(*) FROM tbAlt WHERE A = 'A1'")).field(0).toLong(), 1);
    // The comma right after TEXT proves that neither a COLLATE clause nor another constraint
    // follows the type.
    EXPECT_TRUE(tableSql(u("tbAlt")).contains(QRegularExpression(u("\\bA\"? TEXT,"))))
        << tableSql(u("tbAlt")).toStdString();
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tbAlt$IX_D'")).toInt(), 1);
    // A second call changes nothing.
    const QString before = tableSql(u("tbAlt"));
    Module1::alterColumnType(u("tbAlt"), u("A"), 203);
    EXPECT_EQ(tableSql(u("tbAlt")), before);

    // D holds numbers now; the other properties are those of before.
    execRaw(u("UPDATE tbAlt SET D = '1990'"));
    // The update gave both rows 1990, but the check below expects 2001 in row 2. The row is
    // deleted before it is inserted again, as its ID and its B are unique.
    execRaw(u("DELETE FROM tbAlt WHERE ID = 2"));
    execRaw(u("INSERT INTO tbAlt (ID, A, B, C, D) VALUES (2, 'a2', 'b2', 2, 2001)"));
    expectOldTableKept();
    EXPECT_THROW(Module1::alterColumnType(u("tbAlt"), u("Fehlt"), 203), SedimoError);
}

TEST_P(JetFilesTest, RelinkMovesQuellCalibFromIndex13To16AndMakesItOptional)
{
    // Builds 20 columns named after their index, with QuellCalib in place of the one at calibAt.
    // With 13 there is no K13, and the neighbours are K12 and K14.
    auto makeQuelle = [this](int calibAt) {
        execRaw(u("DROP TABLE IF EXISTS tbQuelle"));
        QStringList cols;
        for (int i = 0; i < 20; ++i) {
            if (i == calibAt)
                cols.append(u("QuellCalib REAL NOT NULL DEFAULT 0"));
            else
                cols.append(u("K") + QString::number(i) + (i == 0 ? u(" INTEGER PRIMARY KEY") : u(" INTEGER")));
        }
        execRaw(u("CREATE TABLE tbQuelle (") + cols.join(u(", ")) + u(")"));
        execRaw(u("INSERT INTO tbQuelle (K0, QuellCalib) VALUES (5, 2.5)"));
    };
    // Only a column at index 13 is moved; at 12 or 16 it keeps its place.
    const struct
    {
        int at;
        int expected;
    } cases[] = {{13, 16}, {12, 12}, {16, 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        makeQuelle(c.at);
        Module1::relinkStammTables();
        const QStringList after = columns(u("tbQuelle"));
        EXPECT_EQ(after.size(), 20);
        EXPECT_EQ(after.indexOf(u("QuellCalib")), c.expected);
        if (c.at == 13) {
            // Taking QuellCalib out of index 13 shifts K14, K15 and K16 to 13, 14 and 15, which
            // leaves index 16 for it, just before K17.
            EXPECT_EQ(after.mid(13, 3), (QStringList{u("K14"), u("K15"), u("K16")}));
        }
        // Checked for all three positions: the column loses its NOT NULL even where it is not
        // moved. The name notnull is quoted because it is a keyword of SQLite.
        EXPECT_EQ(scalarRaw(u("SELECT \"notnull\" FROM pragma_table_info('tbQuelle') WHERE name = 'QuellCalib'"))
                      .toInt(),
                  0);
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT QuellCalib FROM tbQuelle WHERE K0 = 5")).toDouble(), 2.5);
    }
}

TEST_P(JetFilesTest, RelinkChangesNothingOnACurrentDatabase)
{
    createFullSchema();
    // The stored CREATE text is compared, so a rebuild that words the definition differently would
    // show too.
    const QString before = tableSql(u("tbQuelle"));
    Module1::relinkStammTables();
    EXPECT_EQ(tableSql(u("tbQuelle")), before);
}

TEST_P(JetFilesTest, RelinkWithoutMasterDataFileIsAnErrorOfTheCaller)
{
    // The new folder receives the main file only, so the relink finds no master-data file beside
    // it.
    QDir().mkpath(dataPath(u("andere")));
    QFile::copy(dataPath(u("Kelvasa.mdb")), dataPath(u("andere/Kelvasa.mdb")));
    Module1::setDbFolder(dataPath(u("andere/")));
    EXPECT_THROW(Module1::relinkStammTables(), SedimoError);
}

// Deriving from JetFilesTest brings its helpers and the TearDown that drops the links. Its tests
// are not repeated here, as googletest binds them to the suite they name.
class LinkedTablesTest : public JetFilesTest
{
protected:
    // Another folder's master-data file with a lookup table of two rows.
    QString otherStamm(const char *folder, const char *text)
    {
        QDir().mkpath(dataPath(u(folder)));
        const QString path = dataPath(u(folder) + u("/KelvasaStamm.mdb"));
        // An existing file is refused, so a folder name can be used only once within a test.
        Module1::createJetDB(path);
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = path;
        Connection c(p);
        c.open();
        c.executeRaw(u("CREATE TABLE tbAuswahl (AuswahlID INTEGER PRIMARY KEY, AuswahlKategorie TEXT)"));
        // The given text goes into row 1, the one firstText reads; it tells which file a link
        // points at.
        c.executeRaw(u("INSERT INTO tbAuswahl VALUES (1, ?), (2, 'zwei')"), {u(text)});
        c.close();
        return path;
    }
    QString firstText(const QString &table)
    {
        // Reads through the program's own lookup, so a link has to work in ordinary statements,
        // not just in the catalogue.
        return Navigation::getSQLResult(u("AuswahlKategorie"), table, u("AuswahlID = 1"));
    }
};

TEST_P(LinkedTablesTest, LinkReadsTheOtherFilesTableUnderItsOwnNameUntilDeleted)
{
    // Same table name and same ID as in the other file; only the texts 'eigen' and 'fremd' differ,
    // so a mix-up is visible.
    execRaw(u("CREATE TABLE stamm.tbAuswahl (AuswahlID INTEGER PRIMARY KEY, AuswahlKategorie TEXT)"));
    execRaw(u("INSERT INTO stamm.tbAuswahl VALUES (1, 'eigen')"));
    const QString other = otherStamm("anderer", "fremd");

    Module1::addLinkedTable(other, u("tbAuswahlImp"), u("tbAuswahl"));
    EXPECT_EQ(firstText(u("tbAuswahlImp")), u("fremd"));
    EXPECT_EQ(firstText(u("tbAuswahl")), u("eigen")) << "the own table is not shadowed";

    // It lasts over a new connection of the run.
    ASSERT_TRUE(Module1::getConnection());
    EXPECT_EQ(firstText(u("tbAuswahlImp")), u("fremd"));

    // The same name again, a missing table or file: errors to the caller.
    EXPECT_THROW(Module1::addLinkedTable(other, u("tbAuswahlImp"), u("tbAuswahl")), SedimoError);
    // A free link name, so that the error can come only from the missing table and not from a name
    // already taken.
    EXPECT_THROW(Module1::addLinkedTable(other, u("tbAuswahlImp2"), u("tbFehlt")), SedimoError);
    EXPECT_THROW(Module1::addLinkedTable(dataPath(u("fehlt/KelvasaStamm.mdb")), u("tbAuswahlImp2"),
                                         u("tbAuswahl")),
                 SedimoError);
    // A failed link must leave nothing behind, neither a file at the wrong path nor a table name.
    EXPECT_FALSE(QFile::exists(dataPath(u("fehlt/KelvasaStamm.mdb"))));
    EXPECT_FALSE(conn().tableExists(u("tbAuswahlImp2")));

    // The outcome comes back as a number: 1 for a deleted table, 5003265 for a name that does not
    // exist. No exception is thrown for the latter.
    EXPECT_EQ(Module1::deleteTableDef(u("tbAuswahlImp")), 1);
    EXPECT_FALSE(conn().tableExists(u("tbAuswahlImp")));
    EXPECT_EQ(Module1::deleteTableDef(u("tbAuswahlImp")), 5003265);
    // Only the link went: the other file keeps its rows, and nothing of it
    // stays attached.
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = other;
    Connection c(p);
    c.open();
    EXPECT_EQ(c.queryColumn(u("SELECT COUNT(*) FROM tbAuswahl")).value(0), u("2"));
    // Databases attached for links are recognised by names that begin with lnk.
    EXPECT_EQ(conn()
                  .queryColumn(u("SELECT COUNT(*) FROM pragma_database_list WHERE name LIKE 'lnk%'"))
                  .value(0),
              u("0"));
}

TEST_P(LinkedTablesTest, RelinkPointsEveryLinkAtTheMasterDataFileOfTheFolder)
{
    execRaw(u("CREATE TABLE stamm.tbAuswahl (AuswahlID INTEGER PRIMARY KEY, AuswahlKategorie TEXT)"));
    execRaw(u("INSERT INTO stamm.tbAuswahl VALUES (1, 'eigen')"));
    // The link starts at the foreign file. After the relink the same name must return 'eigen', the
    // text of the folder's own master data.
    Module1::addLinkedTable(otherStamm("anderer", "fremd"), u("tbAuswahlImp"), u("tbAuswahl"));
    Module1::relinkStammTables();
    EXPECT_EQ(firstText(u("tbAuswahlImp")), u("eigen"));
}

TEST_P(LinkedTablesTest, DropLinkedTableRemovesALinkOnlyButALocalTableWithItsRows)
{
    const QString other = otherStamm("anderer", "fremd");
    Module1::addLinkedTable(other, u("tbAuswahlImp"), u("tbAuswahl"));
    EXPECT_TRUE(Module1::dropLinkedTable(u("tbAuswahlImp")));
    EXPECT_FALSE(conn().tableExists(u("tbAuswahlImp")));

    execRaw(u("CREATE TABLE tbLokal (ID INTEGER PRIMARY KEY)"));
    execRaw(u("INSERT INTO tbLokal VALUES (1)"));
    EXPECT_TRUE(Module1::dropLinkedTable(u("tbLokal")));
    EXPECT_FALSE(conn().tableExists(u("tbLokal")));

    // A missing name, and a master-data table, which has no link of its own.
    execRaw(u("CREATE TABLE stamm.tbStammTab (ID INTEGER PRIMARY KEY)"));
    EXPECT_FALSE(Module1::dropLinkedTable(u("tbLokal")));
    // The table can be reached by its bare name, yet it lives in stamm. The call must return false
    // and leave it standing.
    EXPECT_FALSE(Module1::dropLinkedTable(u("tbStammTab")));
    EXPECT_TRUE(conn().tableExists(u("tbStammTab")));
    // A false result is silent; no dialog is shown for it.
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(LinkedTablesTest, DeleteTableDefWorksOnTheMainFileEvenWithoutTheProgramsConnection)
{
    execRaw(u("CREATE TABLE tbWeg (ID INTEGER PRIMARY KEY)"));
    // With the program's connection closed, deleteTableDef has to reach the main file by itself.
    conn().close();
    EXPECT_EQ(Module1::deleteTableDef(u("tbWeg")), 1);
    EXPECT_EQ(Module1::deleteTableDef(u("tbWeg")), 5003265);
    // Opened again for the check that follows, which goes through this connection.
    conn().open();
    EXPECT_FALSE(conn().tableExists(u("tbWeg")));
}

TEST_P(LinkedTablesTest, CreateJetDbMakesAnEmptyDatabaseAndRefusesAnExistingFile)
{
    const QString path = dataPath(u("Export.mdb"));
    Module1::createJetDB(path);
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = path;
    Connection c(p);
    ASSERT_NO_THROW(c.open());
    // A new database has an empty catalogue: no tables, no indexes.
    EXPECT_EQ(c.queryColumn(u("SELECT COUNT(*) FROM sqlite_master")).value(0), u("0"));
    c.close();
    EXPECT_THROW(Module1::createJetDB(path), SedimoError);
}

INSTANTIATE_TEST_SUITE_P(, JetFilesTest, ::testing::Values(DbBackend::SQLite), DbTest::backendName);
INSTANTIATE_TEST_SUITE_P(, LinkedTablesTest, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

// ---------------------------------------------------------------- column defaults of the schema tool

class ColumnDefaultTest : public DbTest
{
};

TEST_P(ColumnDefaultTest, NowAndDateLiteralsAreExpressionsOtherTextsLiterals)
{
    mDBHelper::fCreateTableADOX(u("tbVorgabe"));
    mDBHelper::fCreateFieldAdoX(u("tbVorgabe"), u("ID"), 3, 255, false, FieldValue(), false, true);
    // A text that is now() as a whole becomes an expression, evaluated at each insert. "Now() ist
    // jetzt" below merely begins like it and must be stored as plain text.
    mDBHelper::fCreateFieldAdoX(u("tbVorgabe"), u("Erfasst"), 7, 255, false, FieldValue(u("now()")), true);
    mDBHelper::fCreateFieldAdoX(u("tbVorgabe"), u("Stichtag"), 7, 255, false, FieldValue(u("#12/31/2020#")),
                                true);
    // The apostrophe must be doubled in the column definition and come back single.
    mDBHelper::fCreateFieldAdoX(u("tbVorgabe"), u("Name"), 202, 20, false, FieldValue(u("O'Brien")), true);
    mDBHelper::fCreateFieldAdoX(u("tbVorgabe"), u("Notiz"), 202, 20, false, FieldValue(u("Now() ist jetzt")),
                                true);
    // One second of slack on either side allows for small differences between the clock read here
    // and the one behind now().
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Only ID is given, so the other columns take their defaults.
    execRaw(u("INSERT INTO tbVorgabe (ID) VALUES (1)"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // The first 19 characters are date and time down to the second; fractions and zone are cut
    // off. The T between date and time is replaced so that one format fits both spellings.
    const QDateTime erfasst = QDateTime::fromString(
        scalarRaw(u("SELECT Erfasst FROM tbVorgabe")).toString().left(19).replace(u("T"), u(" ")),
        u("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(erfasst.isValid()) << scalarRaw(u("SELECT Erfasst FROM tbVorgabe")).toString().toStdString();
    // The value read has whole seconds, so the lower bound is cut to whole seconds too:
    // 10:00:00.700 becomes 10:00:00.000.
    EXPECT_GE(erfasst, before.addMSecs(-before.time().msec()));
    EXPECT_LE(erfasst, after);
    EXPECT_EQ(scalarRaw(u("SELECT Stichtag FROM tbVorgabe")).toString().left(10), u("2020-12-31"));
    EXPECT_EQ(scalarRaw(u("SELECT Name FROM tbVorgabe")).toString(), u("O'Brien"));
    EXPECT_EQ(scalarRaw(u("SELECT Notiz FROM tbVorgabe")).toString(), u("Now() ist jetzt"));
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

SEDIMO_DB_BACKENDS(ColumnDefaultTest);

} // namespace
