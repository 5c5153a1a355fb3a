// The "contains" searches through the trigram indexes on both database
// kinds: they find the rows the plain LIKE finds, row for row, over texts
// with umlauts, ß and ẞ, quotes, wildcards, backslashes and letters the
// index folds otherwise than the program, and for texts too short for it.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/tests/SearchFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/db/SqlQuote.h"
#include "core/db/TextIndex.h"
#include "testsupport/OldSchema.h"

namespace {

using Target = SearchFixture::Target;

class TextIndexParity : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);
    }

    struct Search
    {
        const char *box;
        Target target;
    };

    QString statement(const Search &s, const QString &typed)
    {
        SearchFormState state;
        state.texts.insert(u(s.box), typed);
        SearchCriteria c;
        c.collectSearchCriteria(state);
        return searchStatement(c, s.target);
    }

    static QString q(const QString &text) { return Navigation::sqlQuote(text); }
};

// Rows written after the indexes were made (through their triggers), one
// changed and one deleted, so the index must have followed all three.
TEST_P(TextIndexParity, ContainsSearchesFindTheSameRowsWithAndWithoutTheTrigramIndex)
{
    const QStringList findTexts = {
        u("ÖLRESTEN am Rand"), u("Straße 12"),           u("GROẞE Scherbe"),
        u("Zitat \"Rom\" hier"), u("50%ig a_b_c"),        u("C:\\Fund\\ort"),
        u("Ελληνικά ΣΚΕΎΗ"),   u("\u212Aalkstein"),      u("ölrest alt"),
        u("Grube weg"),
    };
    for (int i = 0; i < findTexts.size(); ++i)
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, RestZustand) VALUES (") +
                QString::number(20 + i) + u(", ") + q(u("EF-") + QString::number(20 + i)) + u(", ") +
                QString::number(20 + i % 2) + u(", ") + q(findTexts.at(i)) + u(", ") +
                q(i == 3 ? u("brüchig") : QString()) + u(")"));
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndMemo, FndLage) VALUES (20, 'Öl-20', "
              "'große Grube', NULL), (21, 'G''21', 'STRASSE', 'Nord\\Ost')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnMemo, BfnLage) VALUES (20, 'B-Ölrest', "
              "'Kalk \"hell\"', 'Ελληνικά'), (21, 'B-21', '10% Ton', 'a_b')"));
    execRaw(u("UPDATE tbEFund SET FndMemo = 'neu bemalt' WHERE FndID = 28"));
    execRaw(u("DELETE FROM tbEFund WHERE FndID = 29"));

    const Search searches[] = {{"txtMemo", Target::SingleFinds},
                               {"txtMemoFnd", Target::FindGroups},
                               {"txtMemoBFN", Target::Features}};
    const QStringList patterns = {
        u("ölrest"),  u("ÖLREST"),   u("Straße"), u("STRASSE"), u("große"),  u("GROẞE"),
        u("\"Rom\""), u("\"Ro"),     u("50%"),    u("0%i"),     u("a_b"),    u("_b_"),
        u("\\Fund"),  u("C:\\"),     u("σκε"),    u("ΣΚΕΎΗ"),   u("kalk"),   u("alks"),
        u("k"),       u("ro"),       u("%"),      u("_"),       u("%%"),     u("Grube"),
        u("o'brien"), u("r%m"),      u("gr_be"),  u("1'='1"),   u("am R"),   u(" Rom"),
        u("ö"),       u("öl"),       u("l'b"),    u("alt"),     u("bemalt"), u("weg"),
        u("10% T"),   u("Nord\\O"),  u("G'2"),    u("brüch"),
    };
    // The hits through the index, and whether the index was asked.
    QList<QStringList> indexed;
    for (const QString &p : patterns) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            const bool narrowed = isPostgres() ? sql.contains(u(" IN (SELECT tb"))
                                               : sql.contains(u("$Text] MATCH"));
            EXPECT_EQ(narrowed, !TextIndex::lookupRuns(p).isEmpty()) << sql.toStdString();
            indexed.append(ids(sql));
        }
    }
    // Some of them find something, or the comparison would prove little.
    qsizetype found = 0;
    for (const QStringList &hits : std::as_const(indexed))
        found += hits.isEmpty() ? 0 : 1;
    EXPECT_GT(found, patterns.size());

    OldSchema::dropSearchIndexes(conn());
    qsizetype at = 0;
    for (const QString &p : patterns) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            EXPECT_FALSE(sql.contains(u("$Text")) || sql.contains(u(" IN (SELECT tb")));
            EXPECT_EQ(indexed.at(at++), ids(sql));
        }
    }
}

// The runs a text gives the index: stretches of three characters or more
// between the wildcards, ended also by letters the index folds otherwise.
TEST(TextIndexRuns, RunsOfThreeBetweenWildcardsAndForeignLetters)
{
    const struct
    {
        const char *text;
        QStringList runs;
    } cases[] = {
        {"Grube", {u("Grube")}},
        {"ab", {}},
        {"a%bcd_ef", {u("bcd")}},
        {"%%%", {}},
        {"Straße 1", {u("Straße 1")}},
        {"\"Rom\"", {u("\"Rom\"")}},
        {"C:\\Fund", {u("C:\\Fund")}},
        {"abΣκεύηcd", {}},
        {"Öl₂kalk", {u("kalk")}},
        {"GROẞE", {u("GRO")}},
        {"xyzẞ", {u("xyz")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextIndex::lookupRuns(QString::fromUtf8(c.text)), c.runs);
    }
}

SEDIMO_DB_BACKENDS(TextIndexParity);

} // namespace
