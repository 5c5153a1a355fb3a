#include "testsupport/TestDb.h"

#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_duplicates.h"

namespace {

class DuplicateCheckTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES "
                  "(11, '1201', 1), (12, '12a', 1), (13, 'O''Brien', 1), (14, 'Gräben', 1), "
                  "(21, '77', 2), (22, 'a\\b', 1)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt) "
                  "VALUES (31, 'P1', 5, 1), (32, 'P1', 5, 2), (33, 'P1', 6, 1)"));
    }
};

TEST_P(DuplicateCheckTest, ValueIsComparedExactlyWithoutRegardToCase)
{
    const QString tb = u("tbBefund");
    const QString col = u("BfnNr");
    struct Case
    {
        const char *value;
        const char *scopeColumn; // "" = no scope
        qint32 scopeValue;
        qint32 expected;
    };
    const Case cases[] = {
        {"12_1", "BfnAsgNr", 1, 0},   // an underscore is no wildcard
        {"12%", "BfnAsgNr", 1, 0},    // nor is a percent sign
        {"1201", "BfnAsgNr", 1, 11},
        {"12A", "BfnAsgNr", 1, 12},   // letter case does not count
        {"GRÄBEN", "BfnAsgNr", 1, 14}, // also for umlauts
        {"O'Brien", "BfnAsgNr", 1, 13},
        {"a\\b", "BfnAsgNr", 1, 22},
        {"!", "BfnAsgNr", 1, 0},
        {"77", "BfnAsgNr", 1, 0},     // taken only in another excavation
        {"77", "", 0, 21},            // without a scope any excavation counts
        {"12", "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.scopeColumn);
        EXPECT_EQ(Navigation::isDoubleName(tb, col, u(c.value), u(c.scopeColumn), c.scopeValue),
                  c.expected);
    }
}

TEST_P(DuplicateCheckTest, SecondAndThirdColumnNarrowTheRows)
{
    const auto check = [](qint32 trench, qint32 art) {
        return Navigation::isDoubleName(u("tbFlaeche"), u("FlaecheNr"), u("p1"),
                                        u("FlaecheSchnittNr"), trench, u("FlaecheArt"), art);
    };
    EXPECT_EQ(check(5, 1), 31);
    EXPECT_EQ(check(5, 2), 32);
    EXPECT_EQ(check(6, 1), 33);
    EXPECT_EQ(check(6, 2), 0);
    EXPECT_EQ(check(7, 1), 0);
}

TEST_P(DuplicateCheckTest, FailureLeftInTheErrorDialogReadsAsNotTaken)
{
    // A table that does not exist: the statement fails (its own report),
    // then the row test fails here and is left.
    script({u("error: 2"), u("error: 2")});
    m_expectScriptUsed = false;
    EXPECT_EQ(Navigation::isDoubleName(u("tbGibtEsNicht"), u("Nr"), u("1")), 0);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("isDoubleName"));
}

SEDIMO_DB_BACKENDS(DuplicateCheckTest);

} // namespace
