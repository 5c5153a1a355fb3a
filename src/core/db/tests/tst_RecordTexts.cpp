/*
 * Checks the texts that mDBHelper composes for finds, features and selection entries by following
 * the ids between a few seeded rows. The fixture seeds all of them once per test, including empty
 * texts and ids that lead nowhere, and the tests read them with different separators.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/mDBHelper_texts.h"

namespace {

class RecordTextsTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function. Without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES "
                  "(9601, 'Keramik'), (9602, '')"));
        // Entry 9702 names 9701 as its parent in AuswahlNr, which gives "Irdenware - grau"; a 0
        // there means no parent.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) "
                  "VALUES (9701, 'Irdenware', 9601, 0), (9702, 'grau', 9601, 9701), "
                  "(9703, '', 9601, 0), (9704, 'Grube', 5, 0), (9705, 'Topf', 6, 0)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr) VALUES (9801, 'F 12')"));
        // Forms 9799 and 0 have no entry in tbAuswahl.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndForm, FndMaterial, "
                  "FndMaterialHaupt, FndMaterialUnter) VALUES "
                  "(9901, 9801, '3', 9705, 9601, 9701, 9702), " // all three parts
                  "(9902, 9801, '4', 9799, 9601, 9703, 9702), " // empty main material text
                  "(9903, 9801, '5', 0, 9601, 9701, NULL), "  // no sub material: no row
                  "(9904, 9801, '6', 0, 9602, 9703, 9703), "   // all parts empty
                  "(9905, 9899, '7', 0, 9601, 9701, 9702)"));  // find group gone
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnKurzansprache) VALUES "
                  "(9951, '1', 9704), (9952, '2', 9798)"));
    }
};

TEST_P(RecordTextsTest, MaterialTextJoinsThePresentParts)
{
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9901, u("-")), u("Keramik - Irdenware - grau"));
    // The material text puts a space on both sides of the separator.
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9901, u(",")), u("Keramik , Irdenware , grau"));
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9902, u("-")), u("Keramik - grau"));
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9903, u("-")), u(""));
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9904, u("-")), u(""));
    EXPECT_EQ(mDBHelper::getEFundMaterialText(9999, u("-")), u(""));
}

TEST_P(RecordTextsTest, NumbersAndEntryTextsOfFeaturesAndFinds)
{
    EXPECT_EQ(mDBHelper::getEFundFullNr(9901, u(" ")), u("F 12 3"));
    // Here the separator goes in unchanged and unpadded, and its quotes must come through as
    // ordinary characters.
    EXPECT_EQ(mDBHelper::getEFundFullNr(9901, u("'/'")), u("F 12'/'3"));
    // Group 9899 does not exist, so the whole number is empty, not just its first part.
    EXPECT_EQ(mDBHelper::getEFundFullNr(9905, u(" ")), u(""));
    EXPECT_EQ(mDBHelper::getEFundFormText(9901), u("Topf"));
    EXPECT_EQ(mDBHelper::getEFundFormText(9902), u(""));
    EXPECT_EQ(mDBHelper::getBfnKurzanspracheText(9951), u("Grube"));
    EXPECT_EQ(mDBHelper::getBfnKurzanspracheText(9952), u(""));
}

TEST_P(RecordTextsTest, EntryTextWithItsParent)
{
    EXPECT_EQ(mDBHelper::getAuswahlTextWithParent(0, u("-")), u(""));
    EXPECT_EQ(mDBHelper::getAuswahlTextWithParent(9701, u("-")), u("Irdenware"));
    EXPECT_EQ(mDBHelper::getAuswahlTextWithParent(9702, u("-")), u("Irdenware - grau"));
}

SEDIMO_DB_BACKENDS(RecordTextsTest);

} // namespace
