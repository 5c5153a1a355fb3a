// The tables of the archive, restoration, rights and trench-complex
// features made available in an older file database.
#include "SchemaAdditionsFixture.h"

#include "core/db/Module1_modules.h"
#include "core/db/Navigation_sqlfile.h"

#include <QFile>
#include <QMap>
#include <functional>

class ModuleTablesFile : public SchemaAdditionsFixture
{
protected:
    // Keyed by table name, so one comparison covers several tables and a failure shows which of
    // them differs.
    QMap<QString, QStringList> describeAll(const QStringList &tables)
    {
        QMap<QString, QStringList> out;
        for (const QString &t : tables)
            out[t] = describeSqlite(t);
        return out;
    }
    // The columns of a table from first to last.
    QStringList columnNames(const QString &table)
    {
        // The table name goes into the statement as it is and must hold no apostrophe. Sorting by
        // cid gives the column positions, so a comparison also fails when a column is there but in
        // another place.
        return rowTexts(u("SELECT name FROM pragma_table_info('") + table + u("') ORDER BY cid"));
    }
};

// A suite of its own, because a TEST_P runs on all backends its suite is instantiated for.
class ModuleTablesServer : public SchemaAdditionsFixture
{
};

// Groups from tbFundGrp get rows with FndArt 1 and finds from tbEFund rows with FndArt 2, so three
// groups and five finds give 1|3 and 2|5. FndID alone is not unique in tbArchiv: 2 stands for a
// group and for a find.
TEST_P(ModuleTablesFile, TheArchiveGivesEveryFindItsStorageRow)
{
    // Must be read before makeOlder(), which takes the table away.
    const QMap<QString, QStringList> current = describeAll({u("tbArchiv")});
    makeOlder();
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, LastChange) VALUES (1, '1', '2024-01-01 10:00:00'), "
              "(2, '2', '2024-02-01 10:00:00'), (3, '3', '2024-03-01 10:00:00')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, LastChange) VALUES (1, '1', 1, '2023-05-01 09:00:00'), "
              "(2, '2', 1, '2023-05-01 09:00:00'), (3, '3', 2, '2023-05-01 09:00:00'), "
              "(4, '4', 2, '2023-05-01 09:00:00'), (5, '5', 3, '2023-06-07 08:00:00')"));
    // A find without a change time still gets its row.
    execRaw(u("UPDATE tbEFund SET LastChange = NULL WHERE FndID = 4"));
    mHelper::setModArchiv(false);

    Module1::MakeArchivAvailable();

    EXPECT_EQ(describeAll({u("tbArchiv")}), current);
    EXPECT_EQ(rowTexts(u("SELECT FndArt, COUNT(*) FROM tbArchiv GROUP BY FndArt ORDER BY FndArt")),
              (QStringList{u("1|3"), u("2|5")}));
    EXPECT_EQ(dateText(scalarRaw(u("SELECT LastChange FROM tbArchiv WHERE FndID = 2 AND FndArt = 1"))),
              u("2024-02-01 10:00:00"));
    EXPECT_EQ(dateText(scalarRaw(u("SELECT LastChange FROM tbArchiv WHERE FndID = 5 AND FndArt = 2"))),
              u("2023-06-07 08:00:00"));
    EXPECT_TRUE(Module1::hasArchiv());
    EXPECT_TRUE(mHelper::modArchiv());

    // The table there: only the flags.
    execRaw(u("DELETE FROM tbArchiv WHERE FndArt = 2"));
    // With this flag set the function takes the table as present and fills nothing: the five find
    // rows just deleted stay away and the three group rows remain.
    Module1::setHasArchiv(true);
    mHelper::setModArchiv(false);
    Module1::MakeArchivAvailable();
    EXPECT_EQ(rows(u("tbArchiv")), 3);
    EXPECT_TRUE(mHelper::modArchiv());
}

TEST_P(ModuleTablesFile, RestorationGetsItsColumnsTablesLookupRowsAndDeliveredData)
{
    const QStringList tables = {u("tbFundRestDetails"), u("tbRestBearbSchritteDetails"),
                                u("tbRestBearbSchritte")};
    const QMap<QString, QStringList> current = describeAll(tables);
    // tbEFund and tbFundGrp exist in the older file too, so only the names and order of their
    // columns are compared, not the full description.
    const QStringList efundColumns = columnNames(u("tbEFund"));
    const QStringList fundGrpColumns = columnNames(u("tbFundGrp"));
    makeOlder();
    // An existing row has to survive the change: Sort1 keeps its 4, and RestBearbeiterIn reads 0
    // though it is not named here, which gives 1|4|0 below.
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1) VALUES (1, '1', 1, 4)"));
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr IN (601, 603, 604)"));

    // Restoration master data delivered with the program.
    const QString delivered = mHelper::installedDataFolder() + u("/RestaurierungSQL.txt");
    ASSERT_FALSE(QFile::exists(delivered)) << "left over from an earlier run";
    // One statement a line, ended by CRLF and without a semicolon. The second refers to lookup
    // 7001, which the first inserts.
    writeBytes(delivered, "INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
                          "(7001, 900, 'Keramik reinigen')\r\n"
                          "INSERT INTO tbRestBearbSchritte (RestSchrittBezeichnung, RestSchrittAsgNr) "
                          "VALUES (7001, 0)\r\n");
    // Deletes the file when the test is left, early or not; a file left behind would stop the next
    // run at the ASSERT above.
    struct Remove
    {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{delivered};
    mHelper::setModRestaurierung(false);

    Module1::MakeRestAvailable();

    EXPECT_EQ(describeAll(tables), current);
    EXPECT_EQ(columnNames(u("tbEFund")), efundColumns);
    EXPECT_EQ(columnNames(u("tbFundGrp")), fundGrpColumns);
    EXPECT_EQ(rowTexts(u("SELECT FndNr, Sort1, RestBearbeiterIn FROM tbEFund")), QStringList{u("1|4|0")});
    const QString lookups = u("SELECT AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung FROM tbAuswahl "
                              "WHERE AuswahlTypNr IN (601, 603, 604) ORDER BY AuswahlTypNr");
    const QStringList expectedLookups = {u("601|Standort|<null>|1"),
                                         u("603|Standort Restaurierungswerkstatt|<null>|2"),
                                         u("604|Sonstiger Standort|<null>|3")};
    EXPECT_EQ(rowTexts(lookups), expectedLookups);
    EXPECT_EQ(rowTexts(u("SELECT RestSchrittBezeichnung FROM tbRestBearbSchritte")), QStringList{u("7001")});
    EXPECT_TRUE(Module1::hasRest());
    EXPECT_TRUE(mHelper::modRestaurierung());

    // Run again after it was left half-way: nothing doubles.
    Module1::setHasRest(false);
    // The delivered statements would insert 7001 a second time, so its rows are removed first. The
    // lookups 601, 603 and 604 stay: inserting them blindly would give six rows in place of three.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID = 7001"));
    execRaw(u("DELETE FROM tbRestBearbSchritte"));
    Module1::MakeRestAvailable();
    EXPECT_EQ(rowTexts(lookups), expectedLookups);
    EXPECT_EQ(rows(u("tbRestBearbSchritte")), 1);
}

// The rights word is read as seventeen binary digits, the highest first, so right r is bit 16 - r.
// 65536 is bit 16 and grants right 0; 5 is bits 2 and 0 and grants 14 and 16; 77 is 64 + 8 + 4 +
// 1, bits 6, 3, 2 and 0, and grants 10, 13, 14 and 16. 131072 is bit 17 and finds no place.
TEST_P(ModuleTablesFile, EachUsersRightsWordBecomesOneRowPerRight)
{
    const QMap<QString, QStringList> current = describeAll({u("tbUserRights")});
    makeOlder();
    execRaw(u("UPDATE tbUser SET UserRights = 65536 WHERE UserID = 1"));
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (2, 'b', NULL), (3, 'c', 0), "
              "(4, 'd', 5), (-1, 'Master', 77), (5, 'e', 131072)"));
    // The word of user 5 does not fit seventeen rights: reported, then on.
    script({u("error: 1")});

    Module1::MakeNewUserRight();

    EXPECT_EQ(describeAll({u("tbUserRights")}), current);
    // A Null or zero word gives eighteen rows with nothing granted, the other converted words
    // seventeen. The word is then set to 0, except for user -1, which keeps its 77; user 5 gets no
    // rows and keeps its word as well.
    const struct
    {
        int user;
        int rowCount;
        QStringList granted;
        const char *wordAfter;
    } cases[] = {
        {1, 17, {u("0")}, "0"},
        {2, 18, {}, "0"},
        {3, 18, {}, "0"},
        {4, 17, {u("14"), u("16")}, "0"},
        {-1, 17, {u("10"), u("13"), u("14"), u("16")}, "77"},
        {5, 0, {}, "131072"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        const QString id = QString::number(c.user);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = ") + id), c.rowCount);
        EXPECT_EQ(rowTexts(u("SELECT UserRight FROM tbUserRights WHERE RightValue = 1 AND UserID = ") + id +
                           u(" ORDER BY UserRight")),
                  c.granted);
        EXPECT_EQ(rowTexts(u("SELECT UserRights FROM tbUser WHERE UserID = ") + id), QStringList{u(c.wordAfter)});
    }
}

// The flag marks the version as known; the function then leaves without even creating the table.
TEST_P(ModuleTablesFile, RightsAreSeededOnlyAtTheFirstStartOfAVersion)
{
    makeOlder();
    Module1::setSoftVerKnown(true);
    Module1::MakeNewUserRight();
    EXPECT_FALSE(hasTable(u("tbUserRights")));
}

TEST_P(ModuleTablesFile, ModulesBecomeAvailableOnlyForUserOneInTheExtendedVariant)
{
    makeOlder();
    const struct
    {
        const char *name;
        bool extended;
        int user;
        bool available;
    } cases[] = {
        {"standard variant", false, 1, false},
        {"another user", true, 2, false},
        {"user 1 in the extended variant", true, 1, true},
    };
    // Variant and user must both fit. The available case has to stay last: makeOlder() ran once
    // before the loop, so tables created by that case would still exist in a later one and fail
    // its hasTable checks.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetRunValues();
        mHelper::setModArchiv(false);
        mHelper::setModRestaurierung(false);
        Module1::setIsExtendedMode(c.extended);
        Navigation::setAktUserID(c.user);
        Module1::makeModulesAvailable();
        EXPECT_EQ(hasTable(u("tbArchiv")), c.available);
        EXPECT_EQ(hasTable(u("tbFundRestDetails")), c.available);
        EXPECT_EQ(mHelper::modArchiv(), c.available);
        EXPECT_EQ(mHelper::modRestaurierung(), c.available);
        EXPECT_EQ(Module1::hasArchiv(), c.available);
        EXPECT_EQ(Module1::hasRest(), c.available);
    }
}

TEST_P(ModuleTablesFile, TheTrenchComplexTableIsTheDefinedOne)
{
    const QMap<QString, QStringList> current = describeAll({u("tbSchnittKomplexZO")});
    makeOlder();
    Module1::createSchnittKomplexZO();
    EXPECT_EQ(describeAll({u("tbSchnittKomplexZO")}), current);
}

// Variant and user are those for which the file database gets its tables, so their absence here is
// due to the server. The mod switches go on, but hasArchiv and hasRest stay false, in step with
// the missing tables.
TEST_P(ModuleTablesServer, AServerGetsTheFeatureSwitchesButNoTable)
{
    makeOlder();
    mHelper::setModArchiv(false);
    mHelper::setModRestaurierung(false);
    Module1::setIsExtendedMode(true);
    Navigation::setAktUserID(1);

    Module1::makeModulesAvailable();
    Module1::MakeNewUserRight();
    Module1::createSchnittKomplexZO();

    for (const char *t : {"tbArchiv", "tbFundRestDetails", "tbRestBearbSchritte", "tbUserRights",
                          "tbSchnittKomplexZO"})
        EXPECT_FALSE(hasTable(u(t))) << t;
    EXPECT_FALSE(hasColumn(u("tbEFund"), u("RestBeschreibung")));
    EXPECT_TRUE(mHelper::modArchiv());
    EXPECT_TRUE(mHelper::modRestaurierung());
    EXPECT_FALSE(Module1::hasArchiv());
    EXPECT_FALSE(Module1::hasRest());
}

INSTANTIATE_TEST_SUITE_P(, ModuleTablesFile, ::testing::Values(DbBackend::SQLite), DbTest::backendName);
SEDIMO_DB_POSTGRESQL_ONLY(ModuleTablesServer);
