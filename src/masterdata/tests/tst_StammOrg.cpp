// The master-data snapshot before a list import and the clean-up of the
// property entries an import did not meet again, on both backends.
#include "core/db/mDBHelper_stammorg.h"

#include "StammFixture.h"
#include "core/SedimoError.h"

namespace {

class StammOrgTest : public StammFixture
{
protected:
    void SetUp() override
    {
        StammFixture::SetUp();
        mDBHelper::setStammOrgCreated(false);
    }
    void TearDown() override
    {
        mDBHelper::setStammOrgCreated(false);
        StammFixture::TearDown();
    }
    // Properties: category 10 with groups 11 (property 12) and 13 (no
    // properties); a second category 20; a ware type 30 with detail rows
    // naming 12 and 20.
    void addProperties()
    {
        add(10, 400, 0, 1, QStringLiteral("Farbe"));
        add(11, 400, 10, 1, QStringLiteral("rot"));
        add(12, 400, 11, 1, QStringLiteral("hellrot"));
        add(13, 400, 10, 2, QStringLiteral("blau"));
        add(20, 400, 0, 2, QStringLiteral("Form"));
        add(30, 500, 1050, 1, QStringLiteral("Rheinzabern"));
        execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung) VALUES (12)"));
        execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung) VALUES (20)"));
        execRaw(QStringLiteral(
            "INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr) VALUES (12, 1)"));
        execRaw(QStringLiteral("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                               "FndDetailAuswahlID) VALUES (30, 11, 12)"));
        execRaw(QStringLiteral("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                               "FndDetailAuswahlID) VALUES (30, 20, 99)"));
        execRaw(QStringLiteral("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                               "FndDetailAuswahlID) VALUES (31, 98, 97)"));
    }
    qint64 rowsOf(const QString &table) { return count(table, QStringLiteral("1 = 1")); }
};

TEST_P(StammOrgTest, SnapshotCopiesThirteenCategoriesAndEveryDependentTableOnce)
{
    addProperties();
    const qint32 categories[] = {1,   9,   14,  23,  24, 25, 29,  30, 250,
                                 300, 350, 400, 500, 2,  7,  600, 700};
    qint32 id = 100;
    for (qint32 category : categories)
        add(id++, category, 0, 1, QStringLiteral("E") + QString::number(category));
    // A stale copy without tbAuswahlOrg is replaced too.
    execRaw(QStringLiteral("CREATE TABLE tbFndDefOrg (x INTEGER)"));
    mDBHelper::createStammOrg();
    EXPECT_TRUE(mDBHelper::stammOrgCreated());
    EXPECT_EQ(rowsOf(QStringLiteral("tbAuswahlOrg")),
              count(QStringLiteral("tbAuswahl"),
                    QStringLiteral("AuswahlTypNr IN (1,9,14,23,24,25,29,30,250,300,350,400,500)")));
    EXPECT_EQ(count(QStringLiteral("tbAuswahlOrg"),
                    QStringLiteral("AuswahlTypNr IN (2, 7, 600, 700, 34)")),
              0);
    EXPECT_EQ(rowsOf(QStringLiteral("tbFndDefOrg")), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("tbWarendetailsOrg")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("tbWarenartOrg")), rowsOf(QStringLiteral("tbWarenart")));
    EXPECT_EQ(rowsOf(QStringLiteral("tbFndMasseDefOrg")), rowsOf(QStringLiteral("tbFndMasseDef")));
    if (!isPostgres()) {
        // In the main file, not in the master-data file.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name IN "
                                           "('tbAuswahlOrg', 'tbWarenartOrg', 'tbWarendetailsOrg', "
                                           "'tbFndDefOrg', 'tbFndMasseDefOrg')"))
                      .toInt(),
                  5);
    }

    // A second snapshot replaces the copies with the data of that moment.
    add(200, 400, 0, 3, QStringLiteral("neu"));
    mDBHelper::createStammOrg();
    EXPECT_EQ(count(QStringLiteral("tbAuswahlOrg"), QStringLiteral("AuswahlID = 200")), 1);
}

TEST_P(StammOrgTest, CleanUpAfterAnImportNamingEveryEntryDeletesNothing)
{
    addProperties();
    mDBHelper::createStammOrg();
    execRaw(QStringLiteral("DELETE FROM tbAuswahlOrg"));
    execRaw(QStringLiteral("DELETE FROM tbWarendetailsOrg"));
    EXPECT_EQ(mDBHelper::deleteReplacedEigenschaften(), 0);
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlTypNr = 400")), 5);
    EXPECT_EQ(rowsOf(QStringLiteral("tbWarenDetails")), 3);
}

TEST_P(StammOrgTest, CleanUpKeepsEntriesInUseAndTakesTheRowsOfThoseItDeletes)
{
    addProperties();
    // "blau" is used by a find; "Form" was met again by the import.
    execRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                           "FndDetailAuswahlID) VALUES (1, 10, 13)"));
    mDBHelper::createStammOrg();
    execRaw(QStringLiteral("DELETE FROM tbAuswahlOrg WHERE AuswahlID = 20"));
    add(40, 400, 0, 4, QStringLiteral("after the snapshot"));
    EXPECT_EQ(mDBHelper::deleteReplacedEigenschaften(), 2);
    // hellrot and then rot (once nothing hung below it) went; Farbe keeps
    // blau below it; blau is in use.
    EXPECT_EQ(group(400, 0), (QStringList{"Farbe=1", "Form=2", "after the snapshot=4"}));
    EXPECT_EQ(group(400, 10), QStringList{"blau=2"});
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("DefBezeichnung = 12")), 0);
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("DefBezeichnung = 20")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("tbFndEigenschaftenBild")), 0);
    // Only the detail row naming a deleted entry went.
    EXPECT_EQ(rowsOf(QStringLiteral("tbWarenDetails")), 2);
    EXPECT_EQ(count(QStringLiteral("tbWarenDetails"), QStringLiteral("FndDetailAuswahlID = 12")),
              0);
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID = 30")), 1);
}

TEST_P(StammOrgTest, CleanUpThatFailsChangesNothing)
{
    addProperties();
    mDBHelper::createStammOrg();
    execRaw(QStringLiteral("DROP TABLE tbFndEigenschaftenBild"));
    EXPECT_THROW(mDBHelper::deleteReplacedEigenschaften(), SedimoError);
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlTypNr = 400")), 5);
    EXPECT_EQ(rowsOf(QStringLiteral("tbFndDef")), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("tbWarenDetails")), 3);
}

SEDIMO_DB_BACKENDS(StammOrgTest);

} // namespace
