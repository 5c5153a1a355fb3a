/*
 * Checks how Module1 finds out at program start which optional tables a database has, and how it
 * records the program version there. One group of tests runs the check functions on a full schema,
 * then drops tables and runs them again, comparing the stored flags with what is left. The check
 * functions write the flags and the has functions read them, so a flag is only as fresh as the
 * last check. Another group follows the rows of tbSoftVer through a first and a second start,
 * which differ between a file database and a server.
 */
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <functional>

namespace {

class StartupFlagsTest : public StartupFlagsDbTest
{
protected:
    // The version is joined into the statement as a literal, so it must hold no apostrophe; the
    // callers pass texts such as 1.6.012.
    qint64 softVerRows(const QString &version)
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbSoftVer WHERE SoftVer_V = '") +
                         version + QStringLiteral("'"))
            .toLongLong();
    }
    qint64 allSoftVerRows()
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbSoftVer")).toLongLong();
    }
};

// Pairs a check with the flag it should set, so that the tests can run all pairs in a loop.
struct FlagCase
{
    const char *name;
    // Returns nothing on purpose: a result of the check is dropped and only the stored flag
    // counts. checkMAZuordnungN is the exception, since its caller has to store the answer through
    // the setter.
    std::function<void()> check;
    std::function<bool()> flag;
    const char *dropTable; // the table whose absence the flag reports
};

// The order of the entries matters: the drop test works through them by index and expects the
// entries after the dropped one to be still True.
const QList<FlagCase> &flagCases()
{
    static const QList<FlagCase> cases = {
        {"Archiv", [] { Module1::checkArchiv(); }, Module1::hasArchiv, "tbArchiv"},
        {"Bestattungen", [] { Module1::checkBestattungen(); }, Module1::hasBestattungen,
         "tbBestattungen"},
        {"CAD", [] { Module1::checkCAD(); }, Module1::hasCAD, "tbCad"},
        {"Gemarkung", [] { Module1::checkGemarkung(); }, Module1::hasGemarkung, "tbGemarkung"},
        {"FndStObj", [] { Module1::checkFndStObj(); }, Module1::hasFndStObj, "tbFndStObj"},
        {"FotobuchArt", [] { Module1::checkFotobuchArt(); }, Module1::hasFotobuchArt, "tbFotobuch"},
        {"GeoPic", [] { Module1::checkGeoPic(); }, Module1::hasGeoPic, "tbGeoPic"},
        {"AusgrabZusatz", [] { Module1::checkAusgrabZusatz(); }, Module1::hasAusgrabZusatz,
         "tbAusgrabZusatz"},
        {"Rest", [] { Module1::checkRest(); }, Module1::hasRest, "tbFundRestDetails"},
        {"MAZuordnungN", [] { Module1::setHasMAZuordnungN(Module1::checkMAZuordnungN()); },
         Module1::hasMAZuordnungN, "tbMitarbeiterZuordnungN"},
    };
    return cases;
}

TEST_P(StartupFlagsTest, EveryFlagAndPresenceTestIsTrueOnTheFullSchema)
{
    // The Gemarkung check answers False while no variant is on, so one must be set before the
    // loop.
    Module1::setIsZr(true);
    for (const FlagCase &c : flagCases()) {
        SCOPED_TRACE(c.name);
        // Read before its own check runs, so a check that also set the flag of a later entry would
        // be noticed here.
        EXPECT_FALSE(c.flag()) << "flags start False";
        c.check();
        EXPECT_TRUE(c.flag());
    }
    EXPECT_TRUE(Module1::checkGemarkung());
    EXPECT_TRUE(Module1::checkGeoPic());
    const struct
    {
        const char *name;
        bool (*test)();
    } tests[] = {
        {"Besprechung", Module1::existsBesprechung},
        {"AsgEPSG", Module1::existsAsgEPSG},
        {"EPSGSrText", Module1::existsEPSGSrText},
        {"FndEigenschaftenBild", Module1::existsFndEigenschaftenBild},
        {"UserRights", Module1::existsUserRights},
        {"ShapesArea", Module1::existsShapesArea},
        {"EPSG", Module1::existsEPSG},
        {"MusObj", Module1::existsMusObj},
        {"Shapes", Module1::existsShapes},
        {"SoftVer", Module1::existsSoftVer},
    };
    for (const auto &t : tests) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(t.test());
    }
    // The lookup snapshot table is made only by the master-data list import.
    EXPECT_FALSE(Module1::existsAuswahlOrg());
}

TEST_P(StartupFlagsTest, DroppedTableGivesItsFlagFalseWithoutDialog)
{
    // Tables go one after the other; after each drop every check runs again,
    // so a failed probe must neither raise a dialog (the scripted dialog
    // service fails the test on any) nor spoil the checks after it.
    Module1::setIsFndStMode(true);
    const QList<FlagCase> &cases = flagCases();
    for (int dropped = 0; dropped < cases.size(); ++dropped) {
        const FlagCase &d = cases[dropped];
        SCOPED_TRACE(d.name);
        // This flag depends on a column, not on the table: tbFotobuch stays and loses only
        // FotobuchArt.
        if (QLatin1String(d.name) == QLatin1String("FotobuchArt"))
            execRaw(QStringLiteral("ALTER TABLE tbFotobuch DROP COLUMN FotobuchArt"));
        else
            execRaw(QStringLiteral("DROP TABLE ") + QLatin1String(d.dropTable));
        for (int i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            cases[i].check();
            // With CAD dropped (index 2), the flags 0 to 2 must be False and 3 to 9 True.
            // Bestattungen was True one round earlier, so a check must also take a flag back, not
            // only set it.
            EXPECT_EQ(cases[i].flag(), i > dropped);
        }
    }
    // The variant is still on, so False comes from the missing table here.
    EXPECT_FALSE(Module1::checkGemarkung());
    EXPECT_FALSE(Module1::checkGeoPic());
}

// The flag needs both the table and a variant. With no variant on, the answer is False but the
// stored flag is not touched, so the two can differ, as the last two lines show.
TEST_P(StartupFlagsTest, GemarkungFlagNeedsAFindSpotVariant)
{
    EXPECT_FALSE(Module1::checkGemarkung());
    EXPECT_FALSE(Module1::hasGemarkung()) << "the table exists, but no variant is on";
    Module1::setIsFndStMode(true);
    EXPECT_TRUE(Module1::checkGemarkung());
    EXPECT_TRUE(Module1::hasGemarkung());
    // Without a variant an existing flag stays as it is.
    Module1::setIsFndStMode(false);
    EXPECT_FALSE(Module1::checkGemarkung());
    EXPECT_TRUE(Module1::hasGemarkung());
}

TEST_P(StartupFlagsTest, ModuleTablesRecheckFollowsTheDatabase)
{
    Module1::setIsZr(true);
    Module1::checkModuleTables();
    EXPECT_TRUE(Module1::hasRest());
    EXPECT_TRUE(Module1::hasArchiv());
    execRaw(QStringLiteral("DROP TABLE tbFundRestDetails"));
    // A dropped table is noticed only by this second call; the flags of the remaining tables must
    // come through it unchanged.
    Module1::checkModuleTables();
    EXPECT_FALSE(Module1::hasRest());
    EXPECT_TRUE(Module1::hasArchiv());
    EXPECT_TRUE(Module1::hasGemarkung());
    EXPECT_TRUE(Module1::hasCAD());
}

TEST_P(StartupFlagsTest, TableExistsAnswersFalseForAnythingButAnExistingTable)
{
    EXPECT_TRUE(Module1::tableExists(QStringLiteral("tbArchiv")));
    EXPECT_TRUE(Module1::tableExists(QStringLiteral("[tbArchiv]")));
    EXPECT_TRUE(Module1::tableExistsOn(QStringLiteral("tbShapes"), &conn()));
    // Some of these texts would form a working SELECT if simply put after FROM, such as the UNION,
    // so a probe that only looks for an SQL error could answer True.
    const char *names[] = {"tbGibtEsNicht",
                           "",
                           "tb Archiv",
                           "[tb Archiv]",
                           "tbArchiv WHERE",
                           "tbArchiv; DROP TABLE tbShapes",
                           "tbArchiv UNION SELECT * FROM tbArchiv",
                           "(SELECT 1)"};
    for (const char *n : names) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Module1::tableExists(QString::fromUtf8(n)));
    }
    // tbShapes must have survived the name above that contains a DROP TABLE for it.
    EXPECT_TRUE(Module1::existsShapes());
    EXPECT_FALSE(Module1::tableExistsOn(QStringLiteral("tbArchiv"), nullptr));
}

// Only the revision is padded: 5 becomes 005, while 1234 keeps its four digits and the minor
// number 10 stays as it is.
TEST(SoftVerText, FormatsTheRevisionWithAtLeastThreeDigits)
{
    EXPECT_EQ(Module1::softVerText(1, 6, 12), QStringLiteral("1.6.012"));
    EXPECT_EQ(Module1::softVerText(1, 6, 5), QStringLiteral("1.6.005"));
    EXPECT_EQ(Module1::softVerText(1, 6, 1234), QStringLiteral("1.6.1234"));
    EXPECT_EQ(Module1::softVerText(2, 10, 0), QStringLiteral("2.10.000"));
    // Pins the current program version, so this line has to change together with it.
    EXPECT_EQ(Module1::programVersionText(), QStringLiteral("1.6.790"));
}

TEST_P(StartupFlagsTest, VersionRecordIsWrittenOnceAndFoundOnTheNextStart)
{
    const QString v = Module1::programVersionText();
    if (isPostgres()) {
        // A server keeps no version record: every start is a first start,
        // and nothing is written.
        EXPECT_FALSE(Module1::checkSoftVer());
        EXPECT_FALSE(Module1::checkSoftVer());
        EXPECT_EQ(allSoftVerRows(), 0);
        return;
    }
    // A row of another version is present from the start, so the check must look for its own
    // version and not just for any row.
    execRaw(QStringLiteral("INSERT INTO tbSoftVer (SoftVer_V) VALUES ('1.6.012')"));
    EXPECT_FALSE(Module1::checkSoftVer()) << "first start of this version";
    EXPECT_EQ(softVerRows(v), 1);
    EXPECT_TRUE(Module1::checkSoftVer()) << "second start";
    EXPECT_EQ(softVerRows(v), 1);
    EXPECT_EQ(softVerRows(QStringLiteral("1.6.012")), 1) << "older versions stay";
    // The row inserted above named no date, so a count of 0 means that it received one too, not
    // only the row written by checkSoftVer.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbSoftVer WHERE SoftVer_Date IS NULL"))
                  .toLongLong(),
              0);
}

TEST_P(StartupFlagsTest, MissingVersionTableIsCreatedWithTheFirstRow)
{
    execRaw(QStringLiteral("DROP TABLE tbSoftVer"));
    if (isPostgres()) {
        // A server keeps no version record: the table is not made there.
        EXPECT_FALSE(Module1::checkSoftVer());
        EXPECT_FALSE(Module1::existsSoftVer());
        return;
    }
    EXPECT_FALSE(Module1::existsSoftVer());
    // This one call creates the table and writes the row, yet answers False because the version
    // was not recorded before.
    EXPECT_FALSE(Module1::checkSoftVer());
    EXPECT_TRUE(Module1::existsSoftVer());
    EXPECT_EQ(allSoftVerRows(), 1);
    EXPECT_EQ(softVerRows(Module1::programVersionText()), 1);
    // The moment of the first start is recorded.
    const QDateTime added =
        scalarRaw(QStringLiteral("SELECT SoftVer_Date FROM tbSoftVer")).toDateTime();
    EXPECT_TRUE(added.isValid());
    // Two minutes leave room for a slow run, but a time stored in another time zone, an hour or
    // more off, would fail.
    EXPECT_LE(qAbs(added.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_TRUE(Module1::checkSoftVer());
    EXPECT_EQ(allSoftVerRows(), 1);
}

// Runs each TEST_P once per backend; SoftVerText is a plain TEST without a database and runs once.
INSTANTIATE_TEST_SUITE_P(, StartupFlagsTest,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace
