// The start-up's own table groups, its repair statements of every start and
// after a version change, and the loading of the statement files delivered
// with the program.
#include "SchemaAdditionsFixture.h"

#include "core/Cp1252.h"
#include "core/db/Module1_schema_additions.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Schema.h"
#include "core/Navigation_progress.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// The lines of the delivered coordinate-system list.
int epsgLines()
{
    // The list lies in the build's shared data folder. A file that cannot be opened gives -1,
    // which no row count can equal, so the comparisons with rows() fail instead of passing on an
    // empty list.
    QFile f(testBuildDir() + u("/share/sedimo/TBEPSG.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Blank lines do not count, nor does the empty piece that split() leaves behind a final
        // line break; trimmed() also takes away a carriage return. The comparison with the table's
        // row count therefore rests on one INSERT per line.
        if (!line.trimmed().isEmpty())
            ++n;
    }
    return n;
}

// The tables the five calls in runTableGroups() must bring back. The tests use the list in both
// directions: absent after makeOlder(), then present or still absent, depending on the flags and
// the database kind.
const QStringList &groupTables()
{
    static const QStringList tables = {
        u("tbFndEigenschaftenBild"), u("tbGeoPic"), u("tbEPSG"), u("tbShapeTags"), u("tbShapes"),
        u("tbShapeKoordinaten"), u("tbShapesAttributes"), u("tbMitarbeiterZuordnungN"), u("tbMusObj"),
        u("tbMusAnforderung"), u("tbMusAnforderungTxt"), u("tbMusAusleihe"), u("tbMusAusstellung"),
    };
    return tables;
}

// The calls take no arguments: whether a group does anything depends on flags such as setIsLVX()
// and newMADate, so a test has to set these first.
void runTableGroups()
{
    Module1::addFndEigenschaftenBild();
    Module1::addGeoPic();
    Module1::addMappingTables();
    Module1::addMAZuordnungN();
    Module1::addMuseumTables();
}

// kTMinus1 is exactly one day before kT, the step by which a repair sets LastChange back. kT2
// matches neither, so a row carrying it must come through a repair unchanged.
const char *const kT = "2024-03-05 10:00:00";
const char *const kTMinus1 = "2024-03-04 10:00:00";
const char *const kT2 = "2024-01-01 08:30:00";

} // namespace

class SchemaAdditionsFile : public SchemaAdditionsFixture
{
};

// The PostgreSQL counterpart of SchemaAdditionsFile: the same groups are called there, but must
// leave the database as it is.
class SchemaAdditionsServer : public SchemaAdditionsFixture
{
};

class MissingIndexes : public SchemaAdditionsFixture
{
protected:
    // The index names of the database, lower case; on SQLite of every file.
    QStringList indexNames()
    {
        // Names are gathered from one schema on PostgreSQL, but from each attached file on SQLite,
        // because every SQLite file has its own sqlite_master. Asking the main file alone would
        // miss the indexes of the master-data tables.
        QStringList out;
        if (isPostgres()) {
            out = conn().queryColumn(
                u("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
        } else {
            for (const QString &schema : conn().queryColumn(u("SELECT name FROM pragma_database_list")))
                out += conn().queryColumn(u("SELECT name FROM ") + schema +
                                          u(".sqlite_master WHERE type = 'index'"));
        }
        // Folded to lower case on both kinds, so callers must lower the result of
        // Schema::indexName() before they look for it here.
        for (QString &n : out)
            n = n.toLower();
        return out;
    }
    void dropIndex(const QString &table, const QString &index)
    {
        // The index's name in the database is derived from the table and the index together.
        // SQLite also needs the schema of the file that holds the table, as an index lives in the
        // same file as its table.
        const QString name = Schema::indexName(table, index);
        if (isPostgres())
            execRaw(u("DROP INDEX ") + name.toLower());
        else
            execRaw(u("DROP INDEX ") + sqliteSchemaOf(table) + u(".\"") + name + u("\""));
    }
};

class StartupStatements : public SchemaAdditionsFixture
{
protected:
    // Brings the stored value into text form, so that one expected string such as kT serves both
    // database kinds.
    QString date(const QString &sql) { return dateText(scalarRaw(sql)); }
};

class DeliveredFiles : public SchemaAdditionsFixture
{
protected:
    // A file in the installed data folder, removed at the end of the test.
    QString installFile(const QByteArray &content)
    {
        // QTemporaryFile replaces the XXXXXX with characters that make the name unique, so several
        // files within one test do not collide and a log entry can be traced to its own file.
        auto f = std::make_unique<QTemporaryFile>(mHelper::installedDataFolder() +
                                                  u("/sedimo_test_XXXXXX.sql"));
        // ADD_FAILURE is used because the ASSERT and FAIL macros return without a value and so do
        // not compile in a function that returns a QString. The caller goes on with an empty name,
        // but the test is already marked as failed.
        if (!f->open()) {
            ADD_FAILURE() << "cannot write into the installed data folder";
            return QString();
        }
        f->write(content);
        // Closing writes the buffered bytes out before the program reads the file. It does not
        // delete the file; that happens when the QTemporaryFile object is destroyed.
        f->close();
        const QString name = QFileInfo(f->fileName()).fileName();
        // Ownership moves to the fixture. Left in the local pointer, the file would be deleted on
        // return, before runInsertFile() could open it by the name handed back.
        m_files.push_back(std::move(f));
        return name;
    }
    // The log is read as bytes and decoded from Windows-1252, so umlauts in its messages compare
    // correctly with QString texts.
    QString programLog() { return Cp1252::decode(readBytes(dataPath(u("Sedimo.log")))); }

private:
    // Holds the files until the fixture is destroyed, which gtest does after each single test.
    std::vector<std::unique_ptr<QTemporaryFile>> m_files;
};

TEST_P(SchemaAdditionsFile, TableGroupsOnAnOlderDatabaseGiveTheTablesOfANewOne)
{
    // The target state is recorded from the current database before makeOlder() removes the
    // tables, so the definition itself supplies the expected values and no list has to be kept up
    // to date here.
    QMap<QString, QStringList> current;
    for (const QString &t : groupTables())
        current[t] = describeSqlite(t);
    // tbAusgrab is no group table, it merely gains a column. Type, null rule and default are
    // compared, while the column's position is left out of the query.
    const QString epsgColumn = u("SELECT type, \"notnull\", dflt_value FROM pragma_table_info('tbAusgrab') "
                                 "WHERE name = 'EPSG'");
    const QStringList currentEpsgColumn = rowTexts(epsgColumn);
    // This row exists before the column does, so it shows what existing rows receive: EPSG must
    // read 0 afterwards, not NULL.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (7, 'Grabung')"));
    makeOlder();
    // Without this check a makeOlder() that removed nothing would let the comparisons below pass
    // without any table having been created.
    for (const QString &t : groupTables())
        ASSERT_FALSE(hasTable(t)) << t.toStdString();
    ASSERT_FALSE(hasColumn(u("tbAusgrab"), u("EPSG")));

    // Both switches are preconditions: the museum tables need the LVX variant and the dated staff
    // table needs newMADate, otherwise their groups do nothing.
    Module1::setIsLVX(true);
    Module1::newMADate = true;
    runTableGroups();

    for (const QString &t : groupTables()) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(describeSqlite(t), current[t]);
    }
    EXPECT_EQ(rowTexts(epsgColumn), currentEpsgColumn);
    EXPECT_EQ(count(u("SELECT EPSG FROM tbAusgrab WHERE AsgID = 7")), 0);
    EXPECT_TRUE(Module1::hasGeoPic());
    EXPECT_TRUE(Module1::hasMAZuordnungN());
    EXPECT_EQ(rows(u("tbEPSG")), epsgLines());
    // The fixture records the calls to the shape procedures. New shape tables must be filled by
    // one call with the arguments -1 and 0, and the areas worked out once.
    EXPECT_EQ(fillShapesCalls, (QList<QPair<qint32, qint32>>{{-1, 0}}));
    EXPECT_EQ(areaCalls, 1);

    // The next start finds everything in place.
    const qint64 epsgRows = rows(u("tbEPSG"));
    // Plays a restart: the flags set by the first run are dropped, then read again from the
    // database by the two check functions. If they came back false, the groups would start their
    // work over.
    Module1::resetSchemaFlagsForTests();
    Module1::checkGeoPic();
    Module1::setHasMAZuordnungN(Module1::checkMAZuordnungN());
    runTableGroups();
    EXPECT_EQ(rows(u("tbEPSG")), epsgRows);
    // The recorded calls are not cleared between the runs, so a total still at 1 means the second
    // run added none.
    EXPECT_EQ(fillShapesCalls.size(), 1);
    EXPECT_EQ(areaCalls, 1);
}

// Each case spoils one condition and calls the group that depends on it. The database is not
// rebuilt between cases, so a table created by mistake also shows in a later case that lists it
// and in the checks after the loop.
TEST_P(SchemaAdditionsFile, AGroupWhoseConditionFailsCreatesNothing)
{
    makeOlder();
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> run;
        QStringList absent;
    } cases[] = {
        {"mapping feature off",
         [] { mHelper::setModKartierung(false); },
         [] {
             Module1::addGeoPic();
             Module1::addMappingTables();
         },
         {u("tbGeoPic"), u("tbEPSG"), u("tbShapes"), u("tbShapesAttributes")}},
        {"geo pictures already flagged", [] { Module1::setHasGeoPic(true); }, [] { Module1::addGeoPic(); },
         {u("tbGeoPic")}},
        {"no /NEWMADATE", [] { Module1::newMADate = false; }, [] { Module1::addMAZuordnungN(); },
         {u("tbMitarbeiterZuordnungN")}},
        {"dated staff already flagged",
         [] {
             // newMADate is switched on here so that only the flag for an existing table can hold
             // the group back; otherwise this case would repeat the one before it.
             Module1::newMADate = true;
             Module1::setHasMAZuordnungN(true);
         },
         [] { Module1::addMAZuordnungN(); }, {u("tbMitarbeiterZuordnungN")}},
        {"not the LVX variant", [] { Module1::setIsLVX(false); }, [] { Module1::addMuseumTables(); },
         {u("tbMusObj"), u("tbMusAusstellung")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before prepare(), so that a value set by the previous case, such as the geo
        // picture flag, cannot be the reason this one creates nothing.
        resetRunValues();
        c.prepare();
        c.run();
        for (const QString &t : c.absent)
            EXPECT_FALSE(hasTable(t)) << t.toStdString();
    }
    // The mapping group would also add this column and call the shape procedures, so a refused
    // group must leave these untouched as well.
    EXPECT_FALSE(hasColumn(u("tbAusgrab"), u("EPSG")));
    EXPECT_TRUE(fillShapesCalls.isEmpty());
    EXPECT_EQ(areaCalls, 0);
}

TEST_P(SchemaAdditionsFile, AnOlderShapeTableKeepsItsRowsAndGetsTheNewColumns)
{
    makeOlder();
    // The table is first created in today's form and then cut back, so its remaining columns agree
    // with the definition.
    Module1::createDefinedTable(u("tbShapes"));
    // An older shape table had no extent index either.
    OldSchema::dropSearchIndexes(conn());
    // SQLite refuses to drop a column that an index still uses, so both indexes have to go before
    // the loop below.
    execRaw(u("DROP INDEX \"tbShapes$IX_tbShapes_ParentID\""));
    execRaw(u("DROP INDEX \"tbShapes$IX_tbShapes_MinXY\""));
    // Nine columns stay, with cid 0 to 8. The ten put back by the mapping group are appended
    // behind them, which is why the check further down starts at cid 9.
    for (const char *c : {"Area", "CentroidX", "CentroidY", "MinX", "MinY", "MaxX", "MaxY", "ParentID",
                          "ShapeEPSG", "DrawMe"})
        execRaw(u("ALTER TABLE tbShapes DROP COLUMN ") + u(c));
    // Two rows in the old form, of different ShapeTyp, to show that both survive and take the
    // defaults of the added columns.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, ShapeColor) "
              "VALUES (1, 7, 1, 1, 3, 255), (2, 7, 2, 5, 3, 255)"));

    Module1::addMappingTables();

    EXPECT_TRUE(hasTable(u("tbShapeTags")));
    EXPECT_TRUE(hasTable(u("tbShapesAttributes")));
    // Appended behind the old columns; parent and drawing switch without a default.
    EXPECT_EQ(rowTexts(u("SELECT name, dflt_value FROM pragma_table_info('tbShapes') WHERE cid >= 9")),
              (QStringList{u("Area|1"), u("CentroidX|0"), u("CentroidY|0"), u("MinX|0"), u("MinY|0"),
                           u("MaxX|0"), u("MaxY|0"), u("ParentID|<null>"), u("ShapeEPSG|<null>"),
                           u("DrawMe|<null>")}));
    // Rows that were there before get the defaults: Area 1 and CentroidX 0, while ParentID has no
    // default and stays NULL.
    EXPECT_EQ(rowTexts(u("SELECT ShapeID, Area, CentroidX, ParentID FROM tbShapes ORDER BY ShapeID")),
              (QStringList{u("1|1|0|<null>"), u("2|1|0|<null>")}));
    EXPECT_TRUE(fillShapesCalls.isEmpty()) << "existing shapes are not built again";
    EXPECT_EQ(areaCalls, 1);

    // Only the drawing attributes missing: just that table.
    execRaw(u("DROP TABLE tbShapesAttributes"));
    // tbShapes is complete by now, so this run creates the one table and must not work out the
    // areas again: areaCalls stays at 1 and both shapes remain.
    Module1::addMappingTables();
    EXPECT_TRUE(hasTable(u("tbShapesAttributes")));
    EXPECT_EQ(areaCalls, 1);
    EXPECT_EQ(rows(u("tbShapes")), 2);
}

TEST_P(SchemaAdditionsFile, ACoordinateSystemListWithoutProjectionTextsIsRefilled)
{
    makeOlder();
    // The table exists but lacks srText and proj4Text, so a check for the table's name alone would
    // find nothing to do. The columns have to be looked at.
    execRaw(u("CREATE TABLE tbEPSG (EPSGID INTEGER NOT NULL PRIMARY KEY, EPSGName VARCHAR(255), "
              "EPSG_SYS_KIND VARCHAR(255))"));
    // An entry the delivered list does not contain. It must be gone afterwards, which tells a
    // refill from a mere addition of rows.
    execRaw(u("INSERT INTO tbEPSG VALUES (999999, 'veraltet', 'projected')"));

    Module1::addMappingTables();

    EXPECT_TRUE(hasColumn(u("tbEPSG"), u("srText")));
    EXPECT_TRUE(hasColumn(u("tbEPSG"), u("proj4Text")));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEPSG WHERE EPSGID = 999999")), 0);
    EXPECT_EQ(rows(u("tbEPSG")), epsgLines());
    // The row count alone would also be right with empty projection texts; this looks into one row
    // and finds its srText filled.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEPSG WHERE EPSGID = 25832 AND srText LIKE 'PROJCS[%'")), 1);
}

TEST_P(SchemaAdditionsServer, NoTableIsCreatedOnAServer)
{
    // All conditions of the groups are met on purpose, so the database kind is the one thing left
    // that can stop them.
    makeOlder();
    Module1::setIsLVX(true);
    Module1::newMADate = true;
    runTableGroups();
    for (const QString &t : groupTables())
        EXPECT_FALSE(hasTable(t)) << t.toStdString();
    EXPECT_FALSE(hasColumn(u("tbAusgrab"), u("EPSG")));
    EXPECT_FALSE(Module1::hasGeoPic());
    EXPECT_TRUE(fillShapesCalls.isEmpty());
}

TEST_P(StartupStatements, EveryStartRepairsAgeInsertedRowsOnceAndFillMissingFeatureValues)
{
    const QString t = u(kT), t1 = u(kTMinus1), t2 = u(kT2);
    // The three find groups carry the same date kT. The quantity and archive rows below are
    // compared with it, and what matters is whether their own LastChange is equal to it.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, LastChange) VALUES (1, '1', '") + t + u("'), (2, '2', '") +
            t + u("'), (3, '3', '") + t + u("')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, LastChange) VALUES (1, '1', 1, '") + t +
            u("'), (2, '2', 1, '") + t + u("')"));
    // Category 0 has an empty amount and category 1 a NULL one, both with the group's date: they
    // go back a day. Category 2 has an amount and category 3 another date, so both stay as they
    // are.
    execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge, LastChange) VALUES "
              "(1, 0, '', '") + t + u("'), (1, 1, NULL, '") + t + u("'), (1, 2, 'x', '") + t +
            u("'), (1, 3, '', '") + t2 + u("')"));
    // FndArt 1 is used with ids of tbFundGrp and FndArt 2 with ids of tbEFund. A row goes back a
    // day when KartonNr is 'Eingefügt' and its date equals that of its find; 'Karton 5' or the
    // date kT2 keeps a row unchanged.
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, LastChange) VALUES (1, 1, 'Eingefügt', '") + t +
            u("'), (2, 1, 'Karton 5', '") + t + u("'), (3, 1, 'Eingefügt', '") + t2 +
            u("'), (1, 2, 'Eingefügt', '") + t + u("'), (2, 2, 'Karton 5', '") + t + u("')"));
    // The first row has NULL in both feature columns and must get 0. The second holds 5 and 7,
    // which the repair may not overwrite.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnKurzansprache, BfnDatierung) VALUES (1, '1', NULL, NULL), "
              "(2, '2', 5, 7)"));

    const struct
    {
        const char *sql;
        QString expected;
    } cases[] = {
        {"SELECT LastChange FROM tbFndZettelMengen WHERE FundGrpID = 1 AND FundZettelKatNr = 0", t1},
        {"SELECT LastChange FROM tbFndZettelMengen WHERE FundGrpID = 1 AND FundZettelKatNr = 1", t1},
        {"SELECT LastChange FROM tbFndZettelMengen WHERE FundGrpID = 1 AND FundZettelKatNr = 2", t},
        {"SELECT LastChange FROM tbFndZettelMengen WHERE FundGrpID = 1 AND FundZettelKatNr = 3", t2},
        {"SELECT LastChange FROM tbArchiv WHERE FndID = 1 AND FndArt = 1", t1},
        {"SELECT LastChange FROM tbArchiv WHERE FndID = 2 AND FndArt = 1", t},
        {"SELECT LastChange FROM tbArchiv WHERE FndID = 3 AND FndArt = 1", t2},
        {"SELECT LastChange FROM tbArchiv WHERE FndID = 1 AND FndArt = 2", t1},
        {"SELECT LastChange FROM tbArchiv WHERE FndID = 2 AND FndArt = 2", t},
    };
    // The second run shows that the repair does not pile up: a row moved from 5 March to 4 March
    // no longer has its group's date, so it is not moved on to 3 March.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first start" : "second start");
        Module1::runEveryStartRepairs();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(date(u(c.sql)), c.expected);
        }
        // BfnID > 0 leaves out the seeded row with id 0, which is not part of this setup.
        EXPECT_EQ(rowTexts(u("SELECT BfnID, BfnKurzansprache, BfnDatierung FROM tbBefund WHERE BfnID > 0 "
                             "ORDER BY BfnID")),
                  (QStringList{u("1|0|0"), u("2|5|7")}));
    }
}

TEST_P(StartupStatements, VersionChangeStatementsRepairLookupsAndAddMissingRowsOnce)
{
    // Rows the statements add, taken away; rows they repair, in old form.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (0, 1079749312, 1069749512, 593252791, 1130678060, "
              "-1299828422)"));
    execRaw(u("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID IN (200, 201)"));
    execRaw(u("DELETE FROM tbBefund WHERE BfnID = 0"));
    execRaw(u("DELETE FROM tbSchnitt WHERE SchnittID = 0"));
    execRaw(u("DELETE FROM tbBfnKomplex WHERE BfnKomplexID = 0"));
    execRaw(u("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Objekt' WHERE AuswahlTypID = 2"));
    // A selection type without a text. The statements remove it, so the query for types 2, 200,
    // 201 and 5009 returns three rows.
    execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (5009, NULL)"));
    // Old forms and their outcome: 5001 has its number 50 moved to Sortierung and AuswahlNr
    // emptied, while 5002 with 150 stays. Entries 353 and 348 disappear, and 5003 and 5004, which
    // hold 961 and 349, lose those numbers. The four locations of type 600 are spread over types
    // 601 to 604.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES "
              "(5001, 36, 'a', 50, 0), (5002, 35, 'b', 150, 0), (353, 7, 'Befundangabe', NULL, 1), "
              "(5003, 7, 'c', 961, 2), (348, 6, 'd', NULL, 1), (5004, 6, 'e', 349, 1), "
              "(5005, 600, 'Standort ZEB seit 2004', NULL, 1), (5006, 600, 'Standort ZEB bis 2003', NULL, 2), "
              "(5007, 600, 'Standort Restaurierungswerkstatt', NULL, 3), (5008, 600, 'Sonstiger Standort', "
              "NULL, 4)"));
    // A NULL excavation kind becomes 0, while the 3 of the second row is kept.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgGrabungsart) VALUES (1, 'A', NULL), (2, 'B', 3)"));
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, LastChange) VALUES (1, '1', '") + u(kT) +
            u("'), (2, '2', '") + u(kT) + u("')"));
    // Group 1 has categories 0, 2 and 5, so 1, 3 and 4 must be added with the amount '-'. Group 2
    // has none and gets all six, 0 to 5. The existing amounts of '7' stay.
    execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
              "(1, 0, '7'), (1, 2, '7'), (1, 5, '7')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo) VALUES (1, '1', 1, NULL)"));
    // Empty texts in the log table must turn into '-', the form expected below.
    execRaw(u("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES "
              "('', 1, '', 1, 'x', 'neu')"));
    Module1::setIsZr(true);
    Module1::setHasArchiv(true);

    // Each expected text is one row, its columns joined by '|' and NULL written as <null>. An id
    // that is asked for but not listed must be absent, such as 595459203 in the first case or 348
    // and 353 in the fourth.
    const struct
    {
        const char *sql;
        QStringList expected;
    } cases[] = {
        {"SELECT AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr FROM tbAuswahl WHERE AuswahlID IN "
         "(1079749312, 1069749512, 595459203, 0) ORDER BY AuswahlID",
         {u("0||13|<null>"), u("1069749512|Mittelpunkt|80|<null>"), u("1079749312|Kontur-S-Punkt|80|<null>")}},
        {"SELECT AsgID, AsgGrabungsart FROM tbAusgrab ORDER BY AsgID", {u("1|0"), u("2|3")}},
        {"SELECT FundGrpID, FundZettelKatNr, FndzettelKatMenge FROM tbFndZettelMengen ORDER BY 1, 2",
         {u("1|0|7"), u("1|1|-"), u("1|2|7"), u("1|3|-"), u("1|4|-"), u("1|5|7"), u("2|0|-"), u("2|1|-"),
          u("2|2|-"), u("2|3|-"), u("2|4|-"), u("2|5|-")}},
        {"SELECT AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung FROM tbAuswahl WHERE AuswahlID BETWEEN 5001 AND "
         "5008 OR AuswahlID IN (348, 353) ORDER BY AuswahlID",
         {u("5001|36|<null>|50"), u("5002|35|150|0"), u("5003|7|<null>|2"), u("5004|6|<null>|1"),
          u("5005|601|<null>|1"), u("5006|602|<null>|2"), u("5007|603|<null>|3"), u("5008|604|<null>|4")}},
        {"SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID IN (2, 200, 201, 5009) "
         "ORDER BY 1",
         {u("2|Objektart"), u("200|F "), u("201|P ")}},
        {"SELECT AuswahlID, AuswahlKategorie, AuswahlTypNr FROM tbAuswahl WHERE AuswahlID IN (593252791, "
         "1130678060, -1299828422) ORDER BY AuswahlID",
         // The two locations the old entries 5007 and 5008 became are not
         // added a second time under the fixed ids.
         {u("593252791|Standort|601")}},
        {"SELECT ProtTable, Bezeichnung FROM tbProtokoll", {u("-|-")}},
        {"SELECT FndMemo FROM tbEFund", {u("")}},
        {"SELECT BfnNr, mGUID FROM tbBefund WHERE BfnID = 0", {u("-|{521424DA-4A01-4252-B7B4-1569BBAF00CE}")}},
        {"SELECT SchnittNr, SchnittAsgNr, mGUID FROM tbSchnitt WHERE SchnittID = 0",
         {u("-|0|{321524DA-4A01-6252-B8B3-2568BBAF00CE}")}},
        {"SELECT BfnKomplexNr, BfnKomplexAsg, mGUID FROM tbBfnKomplex WHERE BfnKomplexID = 0",
         {u("-|0|{52142532-4A01-4252-B7B4-1731BBAF00CE}")}},
    };
    // Row counts of the tables the statements insert into. The queries above look at chosen ids,
    // so a further row under another id would show up only here.
    const QStringList tables = {u("tbAuswahl"), u("tbAuswahlTyp"), u("tbFndZettelMengen"), u("tbBefund"),
                                u("tbSchnitt"), u("tbBfnKomplex")};
    QMap<QString, qint64> afterFirst;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first start" : "second start");
        Module1::runVersionChangeStatements();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(rowTexts(u(c.sql)), c.expected);
        }
        for (const QString &t : tables) {
            // The first run sets the reference and the second must reach the same count, so
            // running the statements again may neither add nor remove rows.
            if (run == 1)
                afterFirst[t] = rows(t);
            else
                EXPECT_EQ(rows(t), afterFirst[t]) << t.toStdString();
        }
    }
    // A new quantity row is a day older than its find group.
    EXPECT_EQ(date(u("SELECT LastChange FROM tbFndZettelMengen WHERE FundGrpID = 2 AND FundZettelKatNr = 4")),
              u(kTMinus1));
}

TEST_P(StartupStatements, OnAnOlderDatabaseTheStatementsPutBackTheSeededRowsWithoutADialog)
{
    // These queries cover the ids that VersionChangeStatementsRepairLookupsAndAddMissingRowsOnce
    // deletes by hand; here makeOlder() prepares the database instead.
    const QString seeded[] = {
        u("SELECT AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr FROM tbAuswahl WHERE AuswahlID IN (0, "
          "1079749312, 1069749512, 593252791, 1130678060, -1299828422) ORDER BY AuswahlID"),
        u("SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID IN (200, 201)"),
        u("SELECT BfnID, BfnNr, mGUID FROM tbBefund WHERE BfnID = 0"),
        u("SELECT SchnittID, SchnittNr, SchnittAsgNr, mGUID FROM tbSchnitt WHERE SchnittID = 0"),
        u("SELECT BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, mGUID FROM tbBfnKomplex WHERE BfnKomplexID = 0"),
    };
    // Read before makeOlder(), so the rows of a new database are the measure for what the
    // statements put back, including the fixed mGUID values.
    QStringList current;
    for (const QString &sql : seeded)
        current += rowTexts(sql);
    makeOlder();
    Module1::setIsZr(true);
    Module1::setHasArchiv(true);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Tables an older database lacks (the archive) are passed over silently.
        Module1::runEveryStartRepairs();
        Module1::runVersionChangeStatements();
        QStringList after;
        for (const QString &sql : seeded)
            after += rowTexts(sql);
        // Both lists are built by the same queries in the same order, so a lacking, altered or
        // additional row makes them differ.
        EXPECT_EQ(after, current);
    }
}

TEST_P(SchemaAdditionsFile, WithoutTheShapeProceduresTheMappingGroupStops)
{
    makeOlder();
    // Replaces the services the fixture installed with an empty set. The mapping group then has no
    // shape procedure to call and must report that with a SedimoError instead of carrying on
    // without shapes.
    Startup::installServices(StartupServices());
    EXPECT_THROW(Module1::addMappingTables(), SedimoError);
}

TEST_P(DeliveredFiles, TheCoordinateSystemListLoadsWhole)
{
    execRaw(u("DELETE FROM tbEPSG"));
    // Left over on purpose: refillEPSG() has to clear the table itself, or this row would remain
    // and the count would be one too high.
    execRaw(u("INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (999999, 'veraltet')"));
    QElapsedTimer timer;
    timer.start();
    Module1::refillEPSG();
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(rows(u("tbEPSG")), epsgLines());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEPSG WHERE EPSGID = 999999")), 0);
    EXPECT_EQ(rowTexts(u("SELECT EPSGName FROM tbEPSG WHERE EPSGID = 31467")), QStringList{u("DHDN / 3-degree Gauss-Kruger zone 3")});
    // The time is printed for information and no expectation depends on it, so a slow machine
    // cannot make the test fail.
    std::cout << "[ info ] coordinate-system list loaded in " << ms << " ms" << std::endl;
}

TEST_P(DeliveredFiles, AFileWithAnythingButPlainInsertsIsRefusedWhole)
{
    const QByteArray good = "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (1, 'gut')\r\n";
    const struct
    {
        const char *name;
        QByteArray line;
    } cases[] = {
        {"another statement", "DELETE FROM tbEPSG"},
        {"another table", "INSERT INTO tbUser (UserID, UserName) VALUES (99, 'x')"},
        {"a second statement on the line", "INSERT INTO tbEPSG (EPSGID) VALUES (2); DELETE FROM tbEPSG"},
        {"rows from a query", "INSERT INTO tbEPSG (EPSGID, EPSGName) SELECT UserID, UserPwd FROM tbUser"},
        {"a query as a value", "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (2, (SELECT UserPwd FROM tbUser))"},
        {"an expression as a value", "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (2, 'a' & 'b')"},
        {"more values than columns", "INSERT INTO tbEPSG (EPSGID) VALUES (2, 'x')"},
        {"an unterminated text", "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (2, 'x)"},
    };
    execRaw(u("DELETE FROM tbEPSG"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = installFile(good + c.line + "\r\n");
        // The list names the tables a file may fill, which is why the insert into tbUser is
        // refused although its form is plain. A refusal is a return value; it does not throw.
        EXPECT_EQ(Navigation::runInsertFile(file, {u("tbEPSG")}), Navigation::InsertFileResult::Refused);
        EXPECT_EQ(rows(u("tbEPSG")), 0);
        // The log keeps the entries of earlier cases, so the unique file name is what ties this
        // message to the current one.
        EXPECT_TRUE(programLog().contains(file + u(" wurde nicht eingelesen: Zeile 2")));
    }
    // Neither the insert into tbUser nor any of the queries on it may have changed that table.
    EXPECT_EQ(rows(u("tbUser")), 1);
}

TEST_P(DeliveredFiles, PlainInsertsGoInWithTheirValuesOrNotAtAll)
{
    // In the first literal below, \xf6 is the single Windows-1252 byte for ö. The escape ends
    // there because the l that follows is no hexadecimal digit.
    execRaw(u("DELETE FROM tbEPSG"));
    // Windows-1252 text, an apostrophe, a negative and a decimal number,
    // NULL, a closing ";", quoted names and an empty line.
    const QByteArray content = "INSERT INTO tbEPSG (EPSGID, EPSGName, EPSG_SYS_KIND, srText) VALUES "
                               "(-5, 'K\xf6ln''s Netz', NULL, '1.5');\r\n"
                               "\r\n"
                               "insert into \"tbEPSG\" ([EPSGID], EPSGName) values (+7, 'zweite')\r\n";
    // The doubled apostrophe is stored as one and +7 as 7. The last line names just two columns,
    // so the other two must be NULL.
    EXPECT_EQ(Navigation::runInsertFile(installFile(content), {u("tbEPSG")}), Navigation::InsertFileResult::Applied);
    EXPECT_EQ(rowTexts(u("SELECT EPSGID, EPSGName, EPSG_SYS_KIND, srText FROM tbEPSG ORDER BY EPSGID")),
              (QStringList{u("-5|Köln's Netz|<null>|1.5"), u("7|zweite|<null>|<null>")}));

    // A row the database refuses takes the rows before it back with it.
    const QByteArray duplicate = "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (8, 'neu')\r\n"
                                 "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (7, 'doppelt')\r\n";
    // Row 8 would be valid, but 7 is already in the table from the file before, so the key is
    // violated on the second line. The count must still be 2, which means row 8 was rolled back.
    // Unlike a refusal, this throws.
    EXPECT_THROW(Navigation::runInsertFile(installFile(duplicate), {u("tbEPSG")}), SedimoError);
    EXPECT_EQ(rows(u("tbEPSG")), 2);

    // A file that does not exist is reported by the return value and changes nothing.
    EXPECT_EQ(Navigation::runInsertFile(u("sedimo_test_missing.sql"), {u("tbEPSG")}),
              Navigation::InsertFileResult::Missing);
    EXPECT_EQ(rows(u("tbEPSG")), 2);
}

TEST_P(DeliveredFiles, AStatementFileRunsItsLinesInOrderAndAMissingOneNothing)
{
    execRaw(u("DELETE FROM tbEPSG"));
    const QString path = dataPath(u("Anweisungen.sql"));
    // The second line changes the row the first one inserts, so 'ab' results only when they run in
    // this order. The & joins texts here and has to be translated, as neither SQLite nor
    // PostgreSQL joins texts with it; runInsertFile() refuses the same operator.
    writeBytes(path, "INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (1, 'a')\r\n\r\n"
                     "UPDATE tbEPSG SET EPSGName = EPSGName & 'b' WHERE EPSGID = 1\r\n");
    Navigation::runSQLFile(path);
    EXPECT_EQ(rowTexts(u("SELECT EPSGName FROM tbEPSG")), QStringList{u("ab")});
    // Must return without an exception, and the row from before must still be there.
    Navigation::runSQLFile(dataPath(u("fehlt.sql")));
    EXPECT_EQ(rows(u("tbEPSG")), 1);
}

// gtest creates tests from TEST_P only for the parameters named in an instantiation, so this line
// is what limits the group to SQLite.
INSTANTIATE_TEST_SUITE_P(, SchemaAdditionsFile, ::testing::Values(DbBackend::SQLite), DbTest::backendName);
// An older database has none of the indexes later versions added to the
// definition: the start adds every plain one whose table and columns are
// there, in the file that holds the table, and leaves the unique keys to
// their own checks.
TEST_P(MissingIndexes, AnOlderDatabaseGetsThePlainIndexesOfTheDefinition)
{
    // Catches the error to put its description into the test report; FAIL() then leaves the test.
    try {
        OldSchema::makeOlderSchema(conn());
    } catch (const SedimoError &e) {
        FAIL() << e.description().toStdString();
    }
    QStringList dropped;
    QString unique;
    // Taken after the schema was made older, so the loop drops just those indexes that are really
    // there. Dropping an absent one would raise an error.
    const QStringList before = indexNames();
    for (const Schema::Table &t : Schema::tables()) {
        for (const Schema::Index &i : t.indexes) {
            const QString name = Schema::indexName(t.name, i.name).toLower();
            if (!before.contains(name))
                continue;
            // One unique index is enough for the check, so the first one found is dropped and the
            // others stay.
            if (i.unique && !unique.isEmpty())
                continue;
            dropIndex(t.name, i.name);
            if (i.unique)
                unique = name;
            else
                dropped.append(name);
        }
    }
    // A column an older table lacks: its index is passed over.
    execRaw(u("ALTER TABLE tbFundGrp DROP COLUMN FndBfnNr"));
    // The indexes and the column were removed by direct statements. The cached catalogue has to be
    // read anew, or the start could take a dropped index for present.
    conn().clearCatalogCache();
    const QString missingColumn = Schema::indexName(u("tbFundGrp"), u("ixFundGrp_BfnNr")).toLower();
    // Makes sure that both indexes named below were really dropped; otherwise the expectations
    // about them would prove nothing.
    ASSERT_TRUE(dropped.contains(missingColumn));
    ASSERT_TRUE(dropped.contains(Schema::indexName(u("tbAuswahl"), u("ixAuswahl_Nr")).toLower()));

    // The second run must end in the same state: the index on the dropped column and the unique
    // key are still passed over.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Module1::addMissingIndexes();
        const QStringList after = indexNames();
        // One line covers both outcomes: the comparison on the right is false for the index whose
        // column is gone and true for all others. std::as_const keeps the loop from detaching the
        // Qt list.
        for (const QString &name : std::as_const(dropped))
            EXPECT_EQ(after.contains(name), name != missingColumn) << name.toStdString();
        EXPECT_FALSE(after.contains(unique)) << unique.toStdString();
    }
    if (!isPostgres()) {
        // The master-data index lies in the master-data file.
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM ") + sqliteSchemaOf(u("tbAuswahl")) +
                            u(".sqlite_master WHERE type = 'index' AND lower(name) = '") +
                            Schema::indexName(u("tbAuswahl"), u("ixAuswahl_Nr")).toLower() + u("'"))
                      .toInt(),
                  1);
    }
}

// A current database has every index of the definition: the start runs no
// index statement on it (and so keeps the catalogue it read).
TEST_P(MissingIndexes, ACurrentDatabaseGetsNoIndexStatementAtStart)
{
    // The first call brings the database up to date whatever its state, so the observed second
    // call has nothing left to create.
    Module1::addMissingIndexes();
    QStringList created;
    conn().setStatementObserver([&](const QString &sql) {
        if (sql.contains(u("CREATE INDEX"), Qt::CaseInsensitive))
            created.append(sql);
    });
    Module1::addMissingIndexes();
    // The observer refers to the local list, so it is removed before that list goes out of scope
    // and later statements could write to it.
    conn().setStatementObserver({});
    EXPECT_EQ(created.size(), 0) << created.value(0).toStdString();
}

// A find ticket's amount is a memo. On SQLite it stands in an index beside
// the group and category; on the server no index takes a memo, whose entry
// would refuse a text longer than about 2.7 KB.
TEST_P(MissingIndexes, AmountsStandInTheFileIndexAndALongAmountIsStoredOnBothKinds)
{
    Module1::addMissingIndexes();
    const QString covering =
        Schema::indexName(u("tbFndZettelMengen"), u("ixFndZettelMengen_Menge")).toLower();
    // One expectation for both kinds: the name must be present on SQLite and absent on PostgreSQL.
    EXPECT_EQ(indexNames().contains(covering), !isPostgres());
    // Letters in no order, so that the server cannot compress the text below
    // the size of an index entry.
    QString amount;
    // A fixed start value gives the same text in every run. The unsigned product wraps at 32 bits,
    // which is well defined. First step: x becomes 3554416254, shifted right by 16 that is 54236,
    // and the remainder by 26 is 0, so the text starts with 'a'.
    quint32 x = 12345;
    for (int i = 0; i < 6000; ++i) {
        x = x * 1103515245u + 12345u;
        amount += QChar(char16_t(u'a' + (x >> 16) % 26));
    }
    execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
              "VALUES (77, 3, '") +
            amount + u("')"));
    // Comparing the full text also rules out a silently shortened one.
    EXPECT_EQ(scalarRaw(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = 77"))
                  .toString(),
              amount);
}

namespace {

// The progress window as the start-up step drives it: the texts it shows.
class TextIndexProgress : public ProgressWindow
{
public:
    // The step's texts in the order they are set. Together with shown they tell whether the step
    // opened the window at all and which tables it worked on.
    QStringList labels;
    bool shown = false;
    void showAusgabe() override { shown = true; }
    void showAsgDelete(int) override { shown = true; }
    int maximum() const override { return m_max; }
    void setMaximum(int m) override { m_max = m; }
    int value() const override { return 0; }
    void setBarValue(int) override {}
    void setMax(int count) override { m_max = count; }
    int setValue(int) override { return m_max; }
    void setLabelText(const QString &text) override { labels << text; }
    void repaintNow() override {}

private:
    int m_max = 0;
};

} // namespace

// An older database has no search indexes: the start-up step builds them
// once, from the rows already there and with the progress window naming
// each table, and the next start finds nothing to do. On SQLite the file
// stays sound for the sqlite3 shell, its FTS5 tables find the rows and the
// map's R*Tree holds the geometries.
TEST_P(MissingIndexes, AnOlderDatabaseGetsTheSearchIndexesOnceFilledWithItsRows)
{
    OldSchema::dropSearchIndexes(conn());
    conn().clearCatalogCache();
    // The rows are inserted after the search indexes were dropped, so no trigger could have
    // entered them. If a search finds them later, the step itself must have read them from the
    // tables.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr) VALUES (900, 'G-900')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo) VALUES (901, 'E-901', 900, "
              "'ÖLRESTEN am Rand')"));
    // The box reaches from 10 to 30 in x and from 20 to 40 in y. Both map queries further down ask
    // for 15 to 25 by 25 to 35, which lies wholly inside it.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, MinX, MinY, MaxX, MaxY) VALUES (902, 1, 1, 1, 1, 0, 10, 20, 30, 40)"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Herkunft) VALUES (903, 'Q', 'Straße 12')"));
    // Contains the capital ẞ, which the later search for 'große' must find in its small form.
    execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName) VALUES (904, 'GROẞE Grube')"));
    // The step run with a progress window of its own.
    const auto runStep = [](TextIndexProgress &window) {
        // Both ways of getting a window return the caller's object. The entry refers to a local
        // variable, so it is taken out again right after the step; otherwise a later call could
        // reach a window that no longer exists.
        Navigation::installProgressWindow({[&]() -> ProgressWindow * { return &window; },
                                           [&]() -> ProgressWindow * { return &window; }, [] {}});
        Module1::addMissingSearchIndexes();
        Navigation::installProgressWindow({});
    };
    TextIndexProgress progress;
    runStep(progress);
    EXPECT_TRUE(progress.shown);
    // Exactly one label per table: none would mean the table was left out, two that its index was
    // built twice.
    for (const char *table : {"tbBefund", "tbFundGrp", "tbEFund", "tbShapes", "tbQuelle",
                              "tbMusObj", "tbTagebuch", "tbFotobuch"})
        EXPECT_TRUE(progress.labels.filter(u(table)).size() == 1) << table;

    if (isPostgres()) {
        const QStringList present = conn().queryColumn(
            u("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
        // Goes by the definition instead of a fixed list, so a text search column added there is
        // checked here without a change.
        for (const Schema::Table &t : Schema::tables()) {
            for (const QString &col : t.textSearchColumns)
                EXPECT_TRUE(present.contains(Schema::postgresTextIndexName(t, col).toLower()))
                    << col.toStdString();
        }
        // The index of the map's parts holds the geometry's part.
        const Schema::Table &shapes = *Schema::table(u("tbShapes"));
        EXPECT_TRUE(present.contains(Schema::postgresPartIndexName(shapes).toLower()));
        // PostgreSQL's % keeps the sign of the left side, so a part has two possible remainders.
        // With 100 parts, say, 902 gives 2, and a negative id of the same part gives 2 - 100 =
        // -98. The condition names both.
        const QString part = u("SELECT shapeid FROM tbshapes WHERE (shapeid % %1) IN (%2, %3)")
                                 .arg(Schema::kServerViewParts)
                                 .arg(902 % Schema::kServerViewParts)
                                 .arg(902 % Schema::kServerViewParts - Schema::kServerViewParts);
        // The map's GiST index finds the geometry already there by its box.
        execRaw(u("SET enable_seqscan = off"));
        // A part's rows through the part index, where the planner may take it
        // (a table this small is read more cheaply through its key).
        execRaw(u("SET enable_indexscan = off; SET enable_indexonlyscan = off"));
        // With sequential, index and index-only scans discouraged, a bitmap scan is what remains
        // for the planner, and that one can use the part index. EXPLAIN returns its plan as text,
        // one line per row.
        QSqlQuery partPlan = conn().run(u("EXPLAIN ") + part, {}, true, true);
        QStringList partLines;
        while (partPlan.next())
            partLines << partPlan.value(0).toString();
        // The plan alone says nothing about the result, so the query itself is run too and must
        // return the one geometry.
        EXPECT_EQ(conn().queryColumn(part), QStringList{u("902")});
        EXPECT_EQ(partLines.filter(u("\"tbshapes$part\"")).size(), 1)
            << partLines.join(u("\n")).toStdString();
        // Index scans are allowed again before the extent query, while sequential ones stay
        // discouraged until that is done.
        execRaw(u("RESET enable_indexscan; RESET enable_indexonlyscan"));
        const QString overlap = u("SELECT shapeid FROM tbshapes WHERE ") +
                                Schema::postgresExtentBox(*Schema::table(u("tbShapes")), {}) +
                                u(" && box(point(15, 25), point(25, 35))");
        QStringList plan;
        QSqlQuery q = conn().run(u("EXPLAIN ") + overlap, {}, true, true);
        while (q.next())
            plan << q.value(0).toString();
        EXPECT_EQ(conn().queryColumn(overlap), QStringList{u("902")});
        // These settings last for the whole session, so they are put back before anything else
        // uses the connection.
        execRaw(u("RESET enable_seqscan"));
        EXPECT_TRUE(plan.filter(u("\"tbshapes$extent\"")).size() == 1)
            << plan.join(u("\n")).toStdString();
    } else {
        // The search text is a part of ÖLRESTEN in small letters, so the index must find pieces of
        // words and fold the case of umlauts too.
        EXPECT_EQ(conn().queryColumn(u("SELECT rowid FROM [tbEFund$Text] WHERE [tbEFund$Text] "
                                       "MATCH '\"ölres\"'")),
                  QStringList{u("901")});
        // The query offers both spellings, with SS and with ß, and the row written 'Straße' must
        // be found by it.
        EXPECT_EQ(conn().queryColumn(u("SELECT rowid FROM [tbQuelle$Text] WHERE [tbQuelle$Text] "
                                       "MATCH '\"STRASSE\" OR \"straße\"'")),
                  QStringList{u("903")});
        EXPECT_EQ(conn().queryColumn(u("SELECT rowid FROM [tbFotobuch$Text] WHERE "
                                       "[tbFotobuch$Text] MATCH '\"große\"'")),
                  QStringList{u("904")});
        // The map's R*Tree holds the geometry already there.
        EXPECT_EQ(conn().queryColumn(u("SELECT id FROM [tbShapes$Extent] WHERE minx <= 15 AND "
                                       "maxx >= 25 AND miny <= 25 AND maxy >= 35")),
                  QStringList{u("902")});
        // SQLite's own check of the file answers with the single row 'ok' when it finds no damage.
        EXPECT_EQ(conn().queryColumn(u("PRAGMA integrity_check")), QStringList{u("ok")});
        // FTS5's own check compares the index with the rows it was built from.
        execRaw(u("INSERT INTO [tbEFund$Text]([tbEFund$Text]) VALUES ('integrity-check')"));
    }

    // A fresh window, so its empty list and unset flag speak for the second run alone.
    TextIndexProgress again;
    runStep(again);
    EXPECT_FALSE(again.shown);
    EXPECT_TRUE(again.labels.isEmpty());
}

// Instantiated for PostgreSQL alone, the opposite of the SQLite line further up.
SEDIMO_DB_POSTGRESQL_ONLY(SchemaAdditionsServer);
// These last three groups run on both database kinds; where the outcome differs, the test bodies
// branch on isPostgres().
SEDIMO_DB_BACKENDS(MissingIndexes);
SEDIMO_DB_BACKENDS(StartupStatements);
SEDIMO_DB_BACKENDS(DeliveredFiles);
