// The data results of the upgrade checks on an older database: what the
// rows that exist hold after the element was added, and that the steps that
// run at every start touch only the rows that need them.

#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QJsonObject>
#include <cmath>

namespace {

// Puts hand-made rows into a current or aged database, runs single upgrade checks and compares the
// cells with values worked out beforehand. Most tests call the check a second time, because the
// checks run at every start and must not convert, copy or insert again. Return values are part of
// what is tested, and they differ in meaning: some checks report that the element was there
// already, others that they did the work. Message boxes count too: a test that expects one scripts
// the answer first and then reads the transcript. Further fixtures derive from the first one to
// reuse its helpers for tests bound to one backend.
const char *const kArchivMessage =
    "Die Anzahl der Tabelleneinträge für das Archiv stimmt nicht. \r\n"
    "Die fehlenden Einträge wurden automatisch eingefügt!";

// Tests that need a database without the new elements call makeOld() themselves; the others start
// from the current schema. Inserts after makeOld() may name only columns that the old schema has.
class SchemaChecksDataTest : public StartupFlagsDbTest
{
protected:
    void makeOld() { OldSchema::revertCheckElements(conn()); }
    // The cache is cleared before each look, because the columns are added or dropped in the
    // middle of a test and a remembered catalogue would give the earlier answer.
    bool hasColumn(const QString &table, const QString &column)
    {
        conn().clearCatalogCache();
        return conn().columnExists(table, column);
    }
    QVariant value(const QString &sql) { return scalarRaw(sql); }
    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    QStringList column(const QString &sql) { return conn().queryColumn(sql); }
};

TEST_P(SchemaChecksDataTest, CalibrationFactorIsConvertedOnceToTheNewUnit)
{
    makeOld();
    ASSERT_FALSE(hasColumn(QStringLiteral("tbQuelle"), QStringLiteral("QuellCalibNew")));
    // One row for each kind of input: a factor of 1, zero, a broken number and Null. Zero and Null
    // have no reciprocal and must come through as they are.
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellCalib) VALUES "
                           "(1, 'eins', 1), (2, 'null', 0), (3, 'zwei', 2.5), (4, 'leer', NULL)"));
    // False means that the column was missing on entry; the call has added it and converted the
    // rows by the time it returns.
    EXPECT_FALSE(Module1::checkQuellCalibNew());
    const struct
    {
        int id;
        double calib; // NaN: Null
        int marked;   // -1: Null
    } expected[] = {
        {1, 1.0 / 38.3616, 1},
        {2, 0.0, 0},
        {3, 1.0 / (2.5 * 38.3616), 1},
        {4, std::nan(""), 0},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.id);
        const QString where = QStringLiteral(" FROM tbQuelle WHERE QuelleID = ") + QString::number(e.id);
        const QVariant calib = value(QStringLiteral("SELECT QuellCalib") + where);
        // NaN stands for Null in the table and is unequal even to itself, so it has to be picked
        // out with isnan() before any numeric comparison.
        if (std::isnan(e.calib))
            EXPECT_TRUE(calib.isNull());
        else
            EXPECT_NEAR(calib.toDouble(), e.calib, 1e-12);
        // toInt() makes 0 of Null, so for the rows left unconverted this accepts a mark of 0 as
        // well as no mark.
        EXPECT_EQ(value(QStringLiteral("SELECT QuellCalibNew") + where).toInt(), e.marked);
    }
    // The number is written out here, so the result is also checked without repeating the formula
    // from the table above.
    EXPECT_NEAR(value(QStringLiteral("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 1")).toDouble(),
                0.0260677, 1e-7);
    // A second run sees the column and converts nothing again.
    EXPECT_TRUE(Module1::checkQuellCalibNew());
    // The conversion is its own inverse: 1 / (0.0260677 * 38.3616) is 1 again. A second conversion
    // would thus quietly bring back the old factor, and this line would notice it.
    EXPECT_NEAR(value(QStringLiteral("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 1")).toDouble(),
                1.0 / 38.3616, 1e-12);
}

TEST_P(SchemaChecksDataTest, SourcesWithoutOwnerTakeTheEditorOfTheirExcavation)
{
    execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenId) VALUES (1, 'A', 7), (2, 'B', 9)"));
    // Source 1 has zeros and source 2 has Nulls, and both count as having no owner. Source 3 has
    // its own values, which must win over editor 7 of its excavation. Source 4 points to
    // excavation 99, which does not exist, so there is nobody to take over.
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Owner, LastEditor) VALUES "
                           "(1, 'null', 1, 0, 0), (2, 'leer', 2, NULL, NULL), (3, 'eigen', 1, 5, 4), "
                           "(4, 'ohne Grabung', 99, 0, 0)"));
    // The columns are there from the start, so this tests the filling of rows that happens on
    // every run, not the adding of columns.
    EXPECT_TRUE(Module1::checkQuelleOwner());
    const struct
    {
        int id;
        int owner;
        int editor;
    } expected[] = {{1, 7, 7}, {2, 9, 9}, {3, 5, 4}, {4, 0, 0}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.id);
        const QString where = QStringLiteral(" FROM tbQuelle WHERE QuelleID = ") + QString::number(e.id);
        // Null reads as 0 here, so source 4 passes whether its cell holds 0 or Null.
        EXPECT_EQ(value(QStringLiteral("SELECT Owner") + where).toInt(), e.owner);
        EXPECT_EQ(value(QStringLiteral("SELECT LastEditor") + where).toInt(), e.editor);
    }
}



TEST_P(SchemaChecksDataTest, PeriodFlagsAreOneForEveryLookupEntry)
{
    makeOld();
    const qint64 entries = count(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl"));
    // With an empty lookup table the counts below would compare 0 with 0 and prove nothing.
    ASSERT_GT(entries, 0);
    EXPECT_FALSE(Module1::checkAuswahlZeit());
    for (const char *flag : {"UFG", "MA", "NZ"}) {
        SCOPED_TRACE(flag);
        // The count of rows with a flag of 1 must equal the count of all rows, so a single entry
        // left at 0 or Null makes it fail.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl WHERE %1 = 1").arg(QLatin1String(flag))),
                  entries);
    }
    if (!isPostgres()) {
        // In the master-data file, where the lookup entries are.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('tbAuswahl', 'stamm') "
                                       "WHERE name IN ('UFG', 'MA', 'NZ') AND dflt_value = '1'")),
                  3);
    }
    // The same call now answers true, because the three columns exist.
    EXPECT_TRUE(Module1::checkAuswahlZeit());
}

TEST_P(SchemaChecksDataTest, MissingArchiveRowsAreAddedOnceWithTheMessage)
{
    // Group 1 already has its archive row and group 2 has none. The dates are chosen so that going
    // back one day crosses the end of a month or a year.
    execRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, LastChange) VALUES "
                           "(1, '1', '2024-03-10 12:00:00'), (2, '2', '2024-03-01 08:30:00')"));
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, LastChange) VALUES "
                           "(10, '1.1', 1, '2024-01-01 00:00:00'), (11, '1.2', 1, '2024-02-15 10:00:00')"));
    // FndArt 1 marks a find group and 2 a single find, so the number 1 may occur once for each.
    // The row (1, 2) belongs to no single find in this test and must still survive.
    execRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, LastChange) VALUES "
                           "(1, 1, 'K1', '2020-01-01 00:00:00'), (1, 2, 'K9', '2020-01-01 00:00:00')"));
    // Provides the answer for exactly one message box. The second run further down has none left
    // to use, so it has to stay silent.
    script({QStringLiteral("msgbox: OK")});
    Module1::checkArchiv();
    EXPECT_TRUE(Module1::hasArchiv());
    // Must stop the test when nothing was shown, because first() may not be called on an empty
    // list.
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().first().value(QStringLiteral("text")).toString(), QString::fromUtf8(kArchivMessage));
    EXPECT_EQ(dialogs().transcript().first().value(QStringLiteral("title")).toString(), QStringLiteral("Sedimo1.6"));

    const struct
    {
        int id;
        int art;
        const char *box;
        const char *date;
    } expected[] = {
        {1, 1, "K1", "2020-01-01 00:00:00"},
        {1, 2, "K9", "2020-01-01 00:00:00"},
        {2, 1, "Eingefügt", "2024-02-29 08:30:00"},
        {10, 2, "Eingefügt", "2023-12-31 00:00:00"},
        {11, 2, "Eingefügt", "2024-02-14 10:00:00"},
    };
    // Two old rows plus three new ones. The loop looks only at the expected pairs, so this total
    // is what reveals a surplus row, for example group 2 entered as a single find too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbArchiv")), 5);
    for (const auto &e : expected) {
        SCOPED_TRACE(std::to_string(e.id) + "/" + std::to_string(e.art));
        const QString where =
            QStringLiteral(" FROM tbArchiv WHERE FndID = %1 AND FndArt = %2").arg(e.id).arg(e.art);
        EXPECT_EQ(value(QStringLiteral("SELECT KartonNr") + where).toString(), QString::fromUtf8(e.box));
        EXPECT_EQ(value(QStringLiteral("SELECT LastChange") + where).toDateTime(),
                  QDateTime::fromString(QString::fromUtf8(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // Rows for finds that already had theirs, and a second start: nothing.
    Module1::checkArchiv();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbArchiv")), 5);
    EXPECT_EQ(dialogs().transcript().size(), 1);
}

TEST_P(SchemaChecksDataTest, ArchiveWithoutFindsNeedsNoRepair)
{
    // With no groups and no single finds, nothing can be missing, so an empty archive is a
    // complete one.
    Module1::checkArchiv();
    EXPECT_TRUE(Module1::hasArchiv());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbArchiv")), 0);
    // No message: any dialog would fail the test.
}

TEST_P(SchemaChecksDataTest, MissingArchiveTableClearsTheFlagWithoutMessage)
{
    execRaw(QStringLiteral("DROP TABLE tbArchiv"));
    // The group gives the check something that would need an archive row. Even so it must neither
    // try to insert into the missing table nor report anything.
    execRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr) VALUES (1, '1')"));
    Module1::checkArchiv();
    EXPECT_FALSE(Module1::hasArchiv());
}

TEST_P(SchemaChecksDataTest, KindsOfMeasureAreCompletedWithoutTouchingRowsThatExist)
{
    // Row 1 decides: if it is present the list counts as complete and nothing is added, however
    // short the list is. If it is absent, the missing numbers are filled in, so two rows present
    // become 13 by adding eleven.
    struct Case
    {
        const char *name;
        const char *rows; // rows present before, "" for none
        qint64 after;
    } cases[] = {
        {"empty table", "", 13},
        {"without row 1", "(2, 'Notgrabung'), (5, 'Eigene Prospektion')", 13},
        {"row 1 alone", "(1, 'Grabung')", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(QStringLiteral("DELETE FROM tbMassnahmeTyp"));
        // An empty string means no insert at all, since VALUES with nothing after it would be an
        // SQL error.
        if (*c.rows)
            execRaw(QStringLiteral("INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES ") + QString::fromUtf8(c.rows));
        Module1::checkMassnahmeTyp();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbMassnahmeTyp")), c.after);
        // After the first call row 1 exists in all three cases, so the repeat must leave the count
        // alone, at 13 or at 1.
        Module1::checkMassnahmeTyp();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbMassnahmeTyp")), c.after);
    }
    // The row that was there keeps its text; the others are the fixed ones.
    execRaw(QStringLiteral("DELETE FROM tbMassnahmeTyp"));
    // Number 5 is taken by a text of the user's own. Filling the gaps must go by the number and
    // leave this text, while 8 and 13 receive the fixed wording.
    execRaw(QStringLiteral("INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (5, 'Eigene Prospektion')"));
    Module1::checkMassnahmeTyp();
    EXPECT_EQ(value(QStringLiteral("SELECT Typ FROM tbMassnahmeTyp WHERE IDNr = 5")).toString(),
              QStringLiteral("Eigene Prospektion"));
    EXPECT_EQ(value(QStringLiteral("SELECT Typ FROM tbMassnahmeTyp WHERE IDNr = 8")).toString(),
              QStringLiteral("bauarchäologische Untersuchung"));
    EXPECT_EQ(value(QStringLiteral("SELECT Typ FROM tbMassnahmeTyp WHERE IDNr = 13")).toString(),
              QStringLiteral("Geophysikalische Prospektion"));
}


TEST_P(SchemaChecksDataTest, AdministratorGetsEveryRightWithTheNewColumn)
{
    struct Case
    {
        const char *name;
        bool withAdmin;
    } cases[] = {{"with user 1", true}, {"without user 1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because the first round leaves the column in place and the second
        // would then find nothing to add.
        makeOld();
        execRaw(QStringLiteral("DELETE FROM tbUser"));
        execRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (2, 'Gast')"));
        if (c.withAdmin)
            execRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (1, 'Admin')"));
        // On the run that adds the column the result tells whether user 1 was found and given the
        // rights. Without that user it is false, although the column is added all the same, as the
        // next line shows.
        EXPECT_EQ(Module1::checkUserRightsColumn(), c.withAdmin);
        EXPECT_TRUE(hasColumn(QStringLiteral("tbUser"), QStringLiteral("UserRights")));
        // Counts over all users, so it also fails if the guest received the full value.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbUser WHERE UserRights = 32767")),
                  c.withAdmin ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT UserRights FROM tbUser WHERE UserID = 2")).toInt(), 0);
        // With the column present the answer is true in both rounds, even where there is no user
        // 1.
        EXPECT_TRUE(Module1::checkUserRightsColumn());
    }
}

TEST_P(SchemaChecksDataTest, SourcesThatExistArePrintedNewOnesNot)
{
    makeOld();
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName) VALUES (1, 'alt'), (2, 'auch alt')"));
    Module1::checkPrintIt();
    // Rows that were there before the column get 1, whereas the default for later rows is 0.
    // Sources already in use thus go on being printed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbQuelle WHERE PrintIt = 1")), 2);
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName) VALUES (3, 'neu')"));
    EXPECT_EQ(value(QStringLiteral("SELECT PrintIt FROM tbQuelle WHERE QuelleID = 3")).toInt(), 0);
    // Setting the rows to 1 belongs to the adding of the column. If it ran at every start, source
    // 3 would be switched on here against its own setting.
    Module1::checkPrintIt();
    EXPECT_EQ(value(QStringLiteral("SELECT PrintIt FROM tbQuelle WHERE QuelleID = 3")).toInt(), 0);
}

TEST_P(SchemaChecksDataTest, PhotoLogGetsSortKeysFromItsNumbers)
{
    makeOld();
    // '12a' is split into the number 12 and the letter, which is stored in upper case as "A"; '3'
    // has a number only. As a number 3 sorts before 12, which the plain text would not do.
    execRaw(QStringLiteral("INSERT INTO tbFotobuch (FotobuchID, FotobuchName) VALUES (1, '12a'), (2, '3')"));
    Module1::checkFotobuchSort();
    EXPECT_EQ(value(QStringLiteral("SELECT Sort1 FROM tbFotobuch WHERE FotobuchID = 1")).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("SELECT Sort2 FROM tbFotobuch WHERE FotobuchID = 1")).toString(),
              QStringLiteral("A"));
    EXPECT_EQ(value(QStringLiteral("SELECT Sort1 FROM tbFotobuch WHERE FotobuchID = 2")).toInt(), 3);
    if (!isPostgres()) {
        const QStringList cols = column(QStringLiteral("SELECT name FROM pragma_table_info('tbFotobuch')"));
        const int guid = int(cols.indexOf(QStringLiteral("mGUID")));
        // Also catches the -1 that indexOf() returns for a missing column, and makes sure that
        // guid - 3 is a valid start for mid().
        ASSERT_GE(guid, 3);
        // The place matters as well as the presence: the three columns must stand directly before
        // mGUID. SQLite's ADD COLUMN can only append at the end, so a plain ALTER TABLE would not
        // pass.
        EXPECT_EQ(cols.mid(guid - 3, 4), QStringList({QStringLiteral("Sort1"), QStringLiteral("Sort2"),
                                                      QStringLiteral("Sort3"), QStringLiteral("mGUID")}));
    }
}

TEST_P(SchemaChecksDataTest, EmptyPhotoLogGetsTheSortColumnsOnly)
{
    makeOld();
    // With no rows there are no numbers to split, and the check must still add the columns and
    // must not invent a row.
    Module1::checkFotobuchSort();
    for (const char *col : {"Sort1", "Sort2", "Sort3"}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(hasColumn(QStringLiteral("tbFotobuch"), QString::fromUtf8(col)));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbFotobuch")), 0);
}

TEST_P(SchemaChecksDataTest, FindSpotGetsItsShortDescriptionOnce)
{
    execRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (1, 'FS 1')"));
    Module1::checkFndStKBeschreibung();
    // Stops here if the column is missing, because the type and value queries below name it.
    ASSERT_TRUE(hasColumn(QStringLiteral("tbFundstellen"), QStringLiteral("FndStKBeschreibung")));
    // The type lookup is given the name as the catalogue holds it, which is lower case on
    // PostgreSQL, where unquoted names are folded.
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbFundstellen"),
                                                  isPostgres() ? QStringLiteral("fndstkbeschreibung")
                                                               : QStringLiteral("FndStKBeschreibung")),
              QStringLiteral("Memo"));
    // The find spot that existed gets Null, not an empty text.
    EXPECT_TRUE(value(QStringLiteral("SELECT FndStKBeschreibung FROM tbFundstellen")).isNull());
    // Present now: a second run must not try to add it again (that would
    // raise the schema tool's error dialog).
    Module1::checkFndStKBeschreibung();
}

SEDIMO_DB_BACKENDS(SchemaChecksDataTest);

// ---- file database only ------------------------------------------------------

class SchemaChecksFileTest : public SchemaChecksDataTest
{
};

TEST_P(SchemaChecksFileTest, SingleFindsWithoutCoordinatesTakeThoseOfTheirGroup)
{
    makeOld();
    // Group 1 has six different values, so a mix-up between two coordinates would show. Group 2
    // has only zeros, and group 9, which find 12 refers to, does not exist.
    execRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
                           "FndKoordRechts, FndKoordHoch, FndKoordHueNN) VALUES "
                           "(1, '1', 1.5, 2.5, 3.5, 4.5, 5.5, 6.5), (2, '2', 0, 0, 0, 0, 0, 0)"));
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (10, '1.1', 1), "
                           "(11, '2.1', 2), (12, '9.1', 9)"));
    Module1::checkEFundKoord();
    // Joining with || gives Null as soon as one part is Null. A matching string therefore also
    // proves that all six columns are filled, for find 12 as well, which has no group to copy
    // from.
    const QString all = QStringLiteral(
        "SELECT FndKoordX || '/' || FndKoordY || '/' || FndKoordZ || '/' || FndKoordRechts || '/' || "
        "FndKoordHoch || '/' || FndKoordHueNN FROM tbEFund WHERE FndID = ");
    EXPECT_EQ(value(all + QStringLiteral("10")).toString(), QStringLiteral("1.5/2.5/3.5/4.5/5.5/6.5"));
    EXPECT_EQ(value(all + QStringLiteral("11")).toString(), QStringLiteral("0.0/0.0/0.0/0.0/0.0/0.0"));
    EXPECT_EQ(value(all + QStringLiteral("12")).toString(), QStringLiteral("0.0/0.0/0.0/0.0/0.0/0.0"));
    // Once the columns are there nothing is copied again, also over a find's
    // own coordinates.
    execRaw(QStringLiteral("UPDATE tbEFund SET FndKoordX = 0, FndKoordY = 0, FndKoordZ = 0, FndKoordRechts = 0, "
                           "FndKoordHoch = 0, FndKoordHueNN = 0 WHERE FndID = 10"));
    // Find 10 now has zeros while its group still has 1.5 to 6.5. A check that looked for zeros
    // instead of missing columns would copy them again.
    Module1::checkEFundKoord();
    EXPECT_EQ(value(all + QStringLiteral("10")).toString(), QStringLiteral("0.0/0.0/0.0/0.0/0.0/0.0"));
}

TEST_P(SchemaChecksFileTest, OldAuditLogMovesIntoTheMainFileWithItsRows)
{
    makeOld();
    // Confirms the starting point: the old layout keeps the log in the master-data file.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM stamm.sqlite_master WHERE name = 'tbProtokoll'")), 1);
    // The numbers 4 and 9 leave gaps on purpose. Had the move numbered the rows afresh, they would
    // come out as 1 and 2.
    execRaw(QStringLiteral("INSERT INTO stamm.tbProtokoll (ProtID, ProtTable, ID, Bezeichnung, UserID, UserName, "
                           "Vorgang, mGUID, lastChange) VALUES "
                           "(4, 'tbBefund', 1, '1', 1, 'Admin', 'geändert', '{A}', '2020-01-01 10:00:00'), "
                           "(9, 'tbFundGrp', 2, '2', 1, 'Admin', 'gelöscht', '{B}', '2021-01-01 10:00:00')"));
    Module1::checkProtokoll();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM stamm.sqlite_master WHERE name = 'tbProtokoll'")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT ProtID || ' ' || Vorgang FROM main.tbProtokoll ORDER BY ProtID")),
              QStringList({QStringLiteral("4 geändert"), QStringLiteral("9 gelöscht")}));
    // With AUTOINCREMENT SQLite does not hand out a number again, even after the newest entry was
    // deleted. Copying the rows into a simply defined table would lose that.
    EXPECT_EQ(value(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE name = 'tbProtokoll'")).toString()
                  .contains(QLatin1String("AUTOINCREMENT")),
              true);
    // New entries continue after the old numbers; a second run moves nothing.
    execRaw(QStringLiteral("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, mGUID) "
                           "VALUES ('tbBefund', 3, '3', 1, 'Admin', 'neu', '{C}')"));
    // The highest moved number is 9, so the next entry gets 10.
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(ProtID) FROM tbProtokoll")).toInt(), 10);
    Module1::checkProtokoll();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM main.tbProtokoll")), 3);
}

TEST_P(SchemaChecksFileTest, MissingAuditLogIsMadeAsDefined)
{
    // The definition is kept before the table is dropped. The comparison at the end is on the
    // exact SQL text, so even a different spacing in the statement would fail.
    const QString made = value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tbProtokoll'")).toString();
    execRaw(QStringLiteral("DROP TABLE tbProtokoll"));
    Module1::checkProtokoll();
    EXPECT_EQ(value(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE name = 'tbProtokoll'")).toString(), made);
}

TEST_P(SchemaChecksFileTest, ArchiveIsRekeyedFromRowNumberToFind)
{
    makeOld();
    // The old table is keyed by a running row number, which is what the check looks for.
    ASSERT_EQ(conn().primaryKey(QStringLiteral("tbArchiv")), QStringList(QStringLiteral("ArchivID")));
    // Both rows have FndID 1 and differ in FndArt only. A new key on FndID alone would collide or
    // lose one of them.
    execRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, LastChange) VALUES "
                           "(1, 1, 'K1', '2020-01-01 00:00:00'), (1, 2, 'K2', '2020-01-01 00:00:00')"));
    EXPECT_TRUE(Module1::checkArchivKey());
    EXPECT_FALSE(hasColumn(QStringLiteral("tbArchiv"), QStringLiteral("ArchivID")));
    EXPECT_EQ(conn().primaryKey(QStringLiteral("tbArchiv")),
              QStringList({QStringLiteral("FndID"), QStringLiteral("FndArt")}));
    EXPECT_EQ(column(QStringLiteral("SELECT KartonNr FROM tbArchiv ORDER BY FndArt")),
              QStringList({QStringLiteral("K1"), QStringLiteral("K2")}));
    // ArchivID is gone, so there is nothing to re-key and the answer turns to false.
    EXPECT_FALSE(Module1::checkArchivKey());
}

TEST_P(SchemaChecksFileTest, ShortTextsAreWidenedToMemoKeepingTheirValues)
{
    makeOld();
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndProvenienz, RestZustand) VALUES "
                           "(1, '1', 'Acker', 'gut')"));
    const struct
    {
        const char *table;
        const char *column;
    } cases[] = {
        {"tbEFund", "FndProvenienz"},   {"tbEFund", "FndLiteratur"},
        {"tbEFund", "RestHerstellung"}, {"tbEFund", "RestZustand"},
        {"tbEFund", "RestMassnahmen"},  {"tbFndZettelMengen", "FndzettelKatMenge"},
    };
    // Makes sure that every column starts as "Text"; otherwise the "Memo" found afterwards would
    // not prove a change.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(QString::fromUtf8(c.table), QString::fromUtf8(c.column)),
                  QStringLiteral("Text"));
    }
    // Only the three checks together cover all six columns, so the types are compared after the
    // last of them.
    Module1::checkEFundMemo();
    Module1::checkRestMemo();
    Module1::checkFndZettelMemo();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(QString::fromUtf8(c.table), QString::fromUtf8(c.column)),
                  QStringLiteral("Memo"));
    }
    // The texts must outlast the change of type. If either were lost to Null, the joined result
    // would be empty instead of "Ackergut".
    EXPECT_EQ(value(QStringLiteral("SELECT FndProvenienz || RestZustand FROM tbEFund")).toString(),
              QStringLiteral("Ackergut"));
}

TEST_P(SchemaChecksFileTest, DrawingsGetTheirHeightRange)
{
    makeOld();
    execRaw(QStringLiteral("INSERT INTO tbCad (tbCADID, tbCADName) VALUES (1, 'Plan 1')"));
    Module1::checkCAD();
    EXPECT_TRUE(Module1::hasCAD());
    // A drawing that existed before gets 0.0 in both columns; with a Null in either one the joined
    // text would be empty.
    EXPECT_EQ(value(QStringLiteral("SELECT tbCADZMax || '/' || tbCADZMin FROM tbCad")).toString(),
              QStringLiteral("0.0/0.0"));
}

TEST_P(SchemaChecksFileTest, FileDatabaseGetsOwnerColumnsFilledAndRightsRekeyed)
{
    makeOld();
    execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenId) VALUES (1, 'A', 7)"));
    // Source 1 belongs to the excavation last edited by user 7. Source 2 has no excavation, so it
    // has no editor to take over.
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr) VALUES (1, 'q', 1), (2, 'r', NULL)"));
    const qint64 rights = count(QStringLiteral("SELECT COUNT(*) FROM tbUserRights"));
    // One call adds the two columns, fills them and renews the key of tbUserRights. It answers
    // true although the columns were missing on entry, unlike the check for QuellCalibNew.
    EXPECT_TRUE(Module1::checkQuelleOwner());
    EXPECT_EQ(value(QStringLiteral("SELECT Owner FROM tbQuelle WHERE QuelleID = 1")).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT LastEditor FROM tbQuelle WHERE QuelleID = 1")).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT Owner FROM tbQuelle WHERE QuelleID = 2")).toInt(), 0);
    EXPECT_EQ(conn().primaryKey(QStringLiteral("tbUserRights")),
              QStringList({QStringLiteral("UserID"), QStringLiteral("UserRight"), QStringLiteral("RightValue")}));
    // The new key spans three columns, and no row may be lost in the change, so the count must
    // equal the one taken before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbUserRights")), rights);
}

TEST_P(SchemaChecksFileTest, MissingKindsOfMeasureTableIsMadeAsDefined)
{
    // Read before makeOld(), while the table still has its regular definition, to compare with the
    // one the check makes.
    const QString made = value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tbMassnahmeTyp'")).toString();
    makeOld();
    Module1::checkMassnahmeTyp();
    EXPECT_EQ(value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tbMassnahmeTyp'")).toString(), made);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbMassnahmeTyp")), 13);
}

// Only SQLite is listed, so these tests do not run on a server. The tests of the base fixture are
// not repeated here either, since a TEST_P belongs to the fixture it names.
INSTANTIATE_TEST_SUITE_P(, SchemaChecksFileTest, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

// A server database that lacks what only the file database gets.
class SchemaChecksServerTest : public SchemaChecksDataTest
{
};

TEST_P(SchemaChecksServerTest, ServerDatabaseWithoutOwnerColumnIsLeftAlone)
{
    // Unquoted names are folded to lower case by PostgreSQL, so this is the same table that is
    // written as tbQuelle elsewhere.
    execRaw(QStringLiteral("ALTER TABLE tbquelle DROP COLUMN owner"));
    execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenId) VALUES (1, 'A', 7)"));
    // The excavation has editor 7 and the source has LastEditor 0, so there would be something to
    // fill in if the check went ahead.
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, LastEditor) VALUES (1, 'q', 1, 0)"));
    EXPECT_FALSE(Module1::checkQuelleOwner());
    EXPECT_FALSE(hasColumn(QStringLiteral("tbQuelle"), QStringLiteral("Owner")));
    // Still 0 and not 7: without the Owner column the check gives up before touching the other
    // column, so no half-done update is left.
    EXPECT_EQ(value(QStringLiteral("SELECT LastEditor FROM tbQuelle")).toInt(), 0);
}

SEDIMO_DB_POSTGRESQL_ONLY(SchemaChecksServerTest);

} // namespace
