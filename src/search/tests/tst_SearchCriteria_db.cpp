// What the collected criteria find on both database kinds: a fixture of
// features and find groups with exact ids, typed texts of every kind through
// every text entry point, and the checked-in statements of the golden cases.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/tests/SearchFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>

namespace {

using Target = SearchFixture::Target;
using StateSetup = std::function<void(SearchFormState &)>;

// Takes a search from form state to row ids: each check fills a SearchFormState, lets
// SearchCriteria collect it, turns the result into a statement for features or find groups, and
// compares the ids it returns. The tests are parameterised, so the same bodies serve both database
// kinds and branch on isPostgres() where the kinds differ.
class SearchCriteriaDb : public SearchFixture
{
protected:
    // Runs setup before collecting, so a setup may also switch Module1 modes and the collection
    // sees them. The form state is new on every call, but Module1 modes are not reset here;
    // callers that change them have to do that themselves.
    QStringList found(const StateSetup &setup, Target target)
    {
        SearchFormState s;
        setup(s);
        // Assigning a new object drops the clauses of the previous call. It is the member and not
        // a local, because callers read SearchSQL and CritText from it after the call returns.
        c = SearchCriteria();
        c.collectSearchCriteria(s);
        return ids(searchStatement(c, target));
    }
    SearchCriteria c;
};

// One row of the expectation table. The id lists are compared as lists, so order and duplicates
// count as well as the ids themselves.
struct OracleCase
{
    const char *name;
    Target target;
    StateSetup setup;
    QStringList fileDatabase;
    // Because an empty list means "same as the file database", a case in which the server finds
    // nothing while the file database finds rows cannot be written here.
    QStringList server; // empty: as on the file database
};

TEST_P(SearchCriteriaDb, CriteriaFindExactlyTheRowsTheyDescribe)
{
    const QList<OracleCase> cases = {
        {"negated text keeps features with Null columns", Target::Features,
         [](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), u("!=grube")); },
         idList({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {}},
        {"negation alone finds the features without any text", Target::Features,
         [](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), u("!=")); }, idList({13}), {}},
        {"main dating takes in its sub entries", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCDatierungBFN(0)"), u("Römisch"), u("200")); },
         idList({1, 2, 5, 10}), {}},
        {"sub dating alone", Target::Features,
         [](SearchFormState &s) {
             // The main entry stays chosen next to the sub entry, and the sub entry decides: entry
             // 200 on its own finds 1, 2, 5 and 10, with 201 added 2 and 10 remain.
             s.choose(u("DCDatierungBFN(0)"), u("Römisch"), u("200"));
             s.choose(u("DCDatierungBFN(1)"), u("Mittelkaiserzeit"), u("201"));
         },
         idList({2, 10}), {}},
        {"years overlap in either order", Target::Features,
         [](SearchFormState &s) {
             // Von is larger than Bis here. The search must still read them as the span 1100 to
             // 1200 instead of as an empty range.
             s.texts.insert(u("txtVonBFN"), u("1200"));
             s.texts.insert(u("txtBisBFN"), u("1100"));
         },
         idList({3, 5, 8}), {}},
        {"same-day last change takes the whole day and not the next midnight", Target::Features,
         [](SearchFormState &s) {
             s.checks.insert(u("chkLastChangeBFN"), true);
             // Both ends are the same date, so the upper end has to lie past it: changes count
             // from 2026-03-10 00:00 up to, but not including, 2026-03-11 00:00. A plain range
             // between two equal dates would reach midnight only.
             s.dates.insert(u("DTPickerVonBFN"), QDate(2026, 3, 10));
             s.dates.insert(u("DTPickerBisBFN"), QDate(2026, 3, 10));
         },
         idList({1, 4, 10}), {}},
        {"find-group last change", Target::FindGroups,
         [](SearchFormState &s) {
             s.checks.insert(u("chkLastChangeFnd"), true);
             s.dates.insert(u("DTPickerVonFnd"), QDate(2026, 3, 9));
             s.dates.insert(u("DTPickerBisFnd"), QDate(2026, 3, 10));
         },
         idList({1, 3}), {}},
        {"relation kind and related feature on one relation row", Target::Features,
         [](SearchFormState &s) {
             // Compare with the next case: related feature 2 alone finds 1 and 3, and adding
             // relation kind 300 leaves 1. Feature 3 has no single relation row that holds both
             // values.
             s.choose(u("DCStratBFN"), u("liegt über"), u("300"));
             s.choose(u("DCBefStratBFN"), u("2"), u("2"));
         },
         idList({1}), {}},
        {"related feature alone", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCBefStratBFN"), u("2"), u("2")); }, idList({1, 3}), {}},
        {"detail ranges apply to one detail row", Target::Features,
         [](SearchFormState &s) {
             // Decimal commas as a user types them: X runs from 1.5 to 2. Y has a lower end of -3
             // and no upper end, so a range with one side left blank stays open there.
             s.texts.insert(u("txtXVonBFN"), u("1,5"));
             s.texts.insert(u("txtXBisBFN"), u("2"));
             s.texts.insert(u("txtYVonBFN"), u("-3"));
         },
         idList({3}), {}},
        {"trench link", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCSchnittBFN"), u("O'3"), u("2")); }, idList({2}), {}},
        {"feature numbers by Sort3", Target::Features,
         [](SearchFormState &s) {
             s.texts.insert(u("txtBfnNrVon"), u("A7"));
             s.texts.insert(u("txtBfnNrBis"), u("B9"));
         },
         idList({5, 6}), {}},
        {"archive text needs a complete archive row of a find group", Target::FindGroups,
         [](SearchFormState &s) { s.texts.insert(u("txtArchivFnd"), u("box")); }, idList({1}), {}},
        {"negated archive text needs a complete archive row too", Target::FindGroups,
         [](SearchFormState &s) { s.texts.insert(u("txtArchivFnd"), u("!=Box")); }, idList({3, 5}), {}},
        {"archive store location entry text", Target::FindGroups,
         [](SearchFormState &s) { s.texts.insert(u("txtArchivFnd"), u("O'Brien")); },
         idList({1, 3, 5}), {}},
        {"ceramics present: the file database leaves out 0 and empty, the server only empty",
         Target::FindGroups,
         [](SearchFormState &s) { s.checks.insert(u("chkMaterialFnd(0)"), true); }, idList({1, 5}),
         idList({1, 2, 5})},
        {"ceramics and glass both present", Target::FindGroups,
         [](SearchFormState &s) {
             // No separate server list is needed. The server does count the ceramic "0" of find
             // group 2, as the previous case shows, but the glass condition then drops that group,
             // and both kinds end at 1 and 5.
             s.checks.insert(u("chkMaterialFnd(0)"), true);
             s.checks.insert(u("chkMaterialFnd(1)"), true);
         },
         idList({1, 5}), {}},
        {"glass quantity not containing 5", Target::FindGroups,
         [](SearchFormState &s) {
             s.checks.insert(u("chkMaterialFnd(1)"), true);
             s.texts.insert(u("txtMatFnd(1)"), u("!=5"));
         },
         idList({5, 6}), {}},
        {"dating of a find group is the entry itself", Target::FindGroups,
         [](SearchFormState &s) { s.choose(u("DCDatierungFnd(0)"), u("Römisch"), u("200")); },
         idList({1, 2}), {}},
        {"find group of a feature", Target::FindGroups,
         [](SearchFormState &s) { s.choose(u("DCBfnNrFnd"), u("15"), u("4")); }, idList({3}), {}},
        {"features of find groups of an excavation", Target::Features,
         [](SearchFormState &s) { s.choose(u("DCAsgFnd"), u("Grabung"), u("1")); }, idList({1, 2}), {}},
        {"local coordinates", Target::FindGroups,
         [](SearchFormState &s) {
             s.checks.insert(u("OptKoordFnd(0)"), true);
             s.texts.insert(u("txtKoordVonFnd(0)"), u("3,5"));
         },
         idList({1, 3}), {}},
        {"global coordinates", Target::FindGroups,
         [](SearchFormState &s) {
             // The option picks which coordinates are compared; the typed values come from the
             // same index 0 fields that the local case uses.
             s.checks.insert(u("OptKoordFnd(1)"), true);
             s.texts.insert(u("txtKoordVonFnd(0)"), u("100"));
             s.texts.insert(u("txtKoordBisFnd(0)"), u("101,5"));
         },
         idList({1, 2}), {}},
        {"find numbers by Sort1", Target::FindGroups,
         [](SearchFormState &s) {
             s.texts.insert(u("txtFndGrpNrVon"), u("12"));
             s.texts.insert(u("txtFndGrpNrBis"), u("15"));
         },
         idList({5, 6}), {}},
        {"complex names in mode 4 with the user's wildcard", Target::FindGroups,
         [](SearchFormState &s) {
             // Set inside the setup because the loop clears both modes before each case. The lower
             // case "k%" must find the complexes K1 and K2, so the typed wildcard takes effect and
             // letter case does not matter.
             Module1::setIsMode4(true);
             s.lookups.insert(u("DCBfnKomplexFnd"), {u("k%"), false, u("")});
         },
         idList({1, 2}), {}},
        {"phase name in the extended mode", Target::Features,
         [](SearchFormState &s) {
             Module1::setIsExtendedMode(true);
             s.lookups.insert(u("DCBauPhaseBFN"), {u("phase 2"), false, u("")});
         },
         idList({1}), {}},
    };
    for (const OracleCase &k : cases) {
        SCOPED_TRACE(k.name);
        // The modes are global to Module1. Without this reset a case that switches one on would
        // change how the following cases are collected.
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        const QStringList expected = isPostgres() && !k.server.isEmpty() ? k.server : k.fileDatabase;
        // The message is built only after the comparison has failed, so c already holds the
        // criteria of this case and the printed SQL is the statement that gave the wrong rows.
        EXPECT_EQ(found(k.setup, k.target), expected) << c.SearchSQL.SQL().toStdString();
    }
}

// A date literal "+ 1" is no date arithmetic for the last-change range
// on either kind: the server refuses it, the file database finds nothing.
TEST_P(SearchCriteriaDb, DatePlusOneFormFailsOrFindsNothing)
{
    // An earlier case finds features 1, 4 and 10 changed on this day, so an empty result comes
    // from the "+ 1" form and not from a lack of matching rows.
    const QString sql = u("SELECT BfnID FROM tbBefund WHERE tbBefund.LastChange BETWEEN #2026-03-10# "
                          "AND #2026-03-10# + 1");
    if (isPostgres())
        EXPECT_THROW(ids(sql), SedimoError);
    else
        EXPECT_EQ(ids(sql), QStringList());
}

// Follows a backslash through quoting, storing and searching. With standard_conforming_strings off
// the server would read it as an escape character, and 'C:\Fund' would be stored as "C:Fund".
TEST_P(SearchCriteriaDb, QuotedBackslashesAreStoredAndSearchedAsTyped)
{
    if (isPostgres()) {
        // Also on the session a silent reconnect opens, whatever the
        // server's or the client's default.
        qputenv("PGOPTIONS", "-c standard_conforming_strings=off");
        // The environment variable has to be set before the session ends, since the client library
        // reads PGOPTIONS when it opens a connection. The query below then makes the reconnect
        // happen under the unfavourable setting.
        terminateServerSession();
        EXPECT_EQ(ids(u("SELECT BfnID FROM tbBefund WHERE BfnID = 1")), idList({1}));
        // Removed only after the reconnect has taken place, so that connections opened later do
        // not inherit the option.
        qunsetenv("PGOPTIONS");
        EXPECT_EQ(scalarRaw(u("SHOW standard_conforming_strings")).toString(), u("on"));
        // A value of "on" could also come from a default. The source 'session' shows that it was
        // set on the open connection itself; without such a row the inner select is Null, the
        // whole concatenation becomes Null and the comparison fails.
        EXPECT_EQ(scalarRaw(u("SELECT current_setting('standard_conforming_strings', true) || "
                              "' ' || (SELECT setting FROM pg_settings WHERE name = "
                              "'standard_conforming_strings' AND source = 'session')"))
                      .toString(),
                  u("on on"));
    }
    // The order matters: feature 12 keeps the last value, C:\Fund, and the searches after the loop
    // count on finding it there.
    for (const char *value : {"a\\b", "C:\\Fund"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Navigation::UpdateSQL(u("UPDATE tbBefund SET BfnLage = ") +
                                        Navigation::sqlQuote(u(value)) + u(" WHERE BfnID = 12")),
                  1);
        // Reads the column back directly, so an error in storing shows up apart from an error in
        // searching.
        Recordset rs = conn().query(u("SELECT BfnLage FROM tbBefund WHERE BfnID = ?"), {12});
        EXPECT_EQ(rs.field(0).toString(), u(value));
    }
    // Feature 5 holds "Pfad C:\Fundort", feature 12 now "C:\Fund".
    EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), u("C:\\Fund")); },
                    Target::Features),
              idList({5, 12}));
    // The underscore stands for exactly one character, so it covers the "o" of "Fundort" in
    // feature 5. Feature 12 ends after "Fund" and drops out.
    EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), u("c:\\fund_rt")); },
                    Target::Features),
              idList({5}));
    // The typed text holds two backslashes in a row. Neither feature has that, so the pair must
    // not be folded into one on the way to the database.
    EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), u("C:\\\\Fund")); },
                    Target::Features),
              QStringList());
}

TEST_P(SearchCriteriaDb, MaterialPresenceHasTheFormOfTheDatabaseKind)
{
    // The ids are of no interest here; the call is made to fill c, whose clauses, tables and text
    // are checked below.
    found([](SearchFormState &s) { s.checks.insert(u("chkMaterialFnd(1)"), true); }, Target::FindGroups);
    const QString server = u("(tbFndZettelMengen_1.FundGrpID = tbFundGrp.FndGrpID AND "
                             "tbFndZettelMengen_1.FundZettelKatNr = 1 AND "
                             "(tbFndZettelMengen_1.FndZettelKatMenge IS NOT NULL AND "
                             "tbFndZettelMengen_1.FndZettelKatMenge <> ''))");
    // The NOT LIKE '0' part is what separates the kinds: a recorded quantity of "0" counts as
    // absent here and as present in the server form above.
    const QString file = u("(tbFndZettelMengen_1.FundGrpID = tbFundGrp.FndGrpID AND "
                           "tbFndZettelMengen_1.FundZettelKatNr = 1 AND "
                           "(tbFndZettelMengen_1.FndZettelKatMenge NOT LIKE '0' AND "
                           "tbFndZettelMengen_1.FndZettelKatMenge NOT LIKE '' AND "
                           "tbFndZettelMengen_1.FndZettelKatMenge IS NOT NULL))");
    EXPECT_EQ(c.SearchSQL.getWhereClauses(), QStringList{isPostgres() ? server : file});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbFndZettelMengen tbFndZettelMengen_1"), u("tbFundGrp")}));
    EXPECT_EQ(c.CritText.first(), u("Fund - Material: Glas"));
}

// The typed inputs every text entry point must take literally.
const char *const kTyped[] = {"O'Brien", "x' OR '1'='1", "\\'); DROP TABLE tbBefund; --",
                              "%",       "_",            "Öllampe",
                              "öllampe", "",             "0",
                              "!=",      "!=  Rom ",     "Rom"};

// A typed text as the feature and find-group text searches read it.
SearchPattern::TypedText readTyped(const QString &typed, bool trimEnd)
{
    // Expected rows use the same split into negation and text as the search itself, so the test
    // below checks the matching and not the splitting.
    return SearchPattern::typedText(typed, trimEnd);
}

// Works out the expected rows in C++ from the fixture data and compares them with what the
// statements find, for each typed text and each text entry point with a matching rule.
TEST_P(SearchCriteriaDb, TypedTextsFindWhatTheyLiterallySay)
{
    // Counted before and after, because one of the typed texts contains a DROP TABLE statement
    // that must stay plain text.
    const int before = featureCount();
    // Both switches are on because the expected find groups below also match on the two
    // restoration texts.
    Module1::setHasRest(true);
    mHelper::setModRestaurierung(true);
    for (const char *raw : kTyped) {
        const QString typed = u(raw);
        SCOPED_TRACE(raw);

        // Features: number, position and note.
        QStringList expected;
        const bool featureSet = SearchPattern::textSet(typed);
        const SearchPattern::TypedText f = readTyped(typed, false);
        // For "!=" nothing is left after the sign and the pattern becomes "%%". That matches any
        // text but no Null, so the negation leaves the rows without any text, such as feature 13.
        const QString fp = u("%") + f.text + u("%");
        for (const SearchFixture::Feature &r : features()) {
            const bool hit =
                likeMatches(r.memo, fp) || likeMatches(r.lage, fp) || likeMatches(r.nr, fp);
            // A text that counts as not set puts no condition on the rows, so they are all
            // expected. Otherwise a row belongs when hit and negation differ: a match for "Rom",
            // no match for a negated "Rom".
            if (!featureSet || hit != f.negated)
                expected << QString::number(r.id);
        }
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemoBFN"), typed); },
                        Target::Features),
                  expected);

        // Find groups: their text fields, the restoration ones included.
        expected.clear();
        const SearchPattern::TypedText g = readTyped(typed, true);
        const QString gp = u("%") + g.text + u("%");
        for (const SearchFixture::FindGroup &r : findGroups()) {
            const bool hit = likeMatches(r.memo, gp) || likeMatches(r.nr, gp) ||
                             likeMatches(r.restBeschreibung, gp) || likeMatches(r.restBemerkung, gp) ||
                             likeMatches(r.sonst, gp) || likeMatches(r.lage, gp);
            if (!featureSet || hit != g.negated)
                expected << QString::number(r.id);
        }
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemoFnd"), typed); },
                        Target::FindGroups),
                  expected);

        // Names matched in the extended mode and mode 4: trench numbers
        // containing the text, phase and complex names as typed.
        Module1::setIsExtendedMode(true);
        // Position i belongs to feature i + 1. "!=" is no negation for these names but two
        // ordinary characters, and an empty text gives "%%", which finds the three features with a
        // trench and not all thirteen.
        const QStringList trenchNumbers = {u("S1"), u("O'3"), u("S12")}; // features 1, 2, 3
        expected.clear();
        for (int i = 0; i < 3; ++i) {
            if (likeMatches(trenchNumbers[i].toUtf8().constData(), u("%") + typed + u("%")))
                expected << QString::number(i + 1);
        }
        EXPECT_EQ(found(
                      [&](SearchFormState &s) {
                          // The id "2" passed along must not decide: the expected rows follow from
                          // the typed name alone.
                          s.lookups.insert(u("DCSchnittBFN"), {typed, true, u("2")});
                      },
                      Target::Features),
                  expected);
        Module1::setIsExtendedMode(false);
        Module1::setIsMode4(true);
        expected.clear();
        // The typed text is the whole pattern here, with no "%" added around it. So "%" finds both
        // phases, while "_" finds neither, since it covers one character and the names have seven.
        if (likeMatches("Phase 2", typed))
            expected << u("1");
        if (likeMatches("Phase 3", typed))
            expected << u("4");
        // An empty name sets no condition, so features without a phase are expected too.
        if (typed.isEmpty())
            expected = idList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
        EXPECT_EQ(found(
                      [&](SearchFormState &s) {
                          s.lookups.insert(u("DCBauPhaseBFN"), {typed, false, u("")});
                      },
                      Target::Features),
                  expected);
        expected.clear();
        for (const SearchFixture::FindGroup &r : findGroups()) {
            // A find group with none of the three complexes has a null name, which likeMatches has
            // to accept.
            const char *name = r.komplex == 1 ? "K1" : r.komplex == 2 ? "K2" : r.komplex == 3 ? "L1" : nullptr;
            if (typed.isEmpty() || likeMatches(name, typed))
                expected << QString::number(r.id);
        }
        EXPECT_EQ(found(
                      [&](SearchFormState &s) {
                          s.lookups.insert(u("DCBfnKomplexFnd"), {typed, false, u("")});
                      },
                      Target::FindGroups),
                  expected);
        // Switched off before the next round, whose text and trench searches expect neither mode
        // left over.
        Module1::setIsMode4(false);

        // Archive and quantity texts: the statements run.
        EXPECT_NO_THROW(found([&](SearchFormState &s) { s.texts.insert(u("txtArchivFnd"), typed); },
                              Target::FindGroups));
        EXPECT_NO_THROW(found(
            [&](SearchFormState &s) {
                s.checks.insert(u("chkMaterialFnd(0)"), true);
                s.texts.insert(u("txtMatFnd(0)"), typed);
            },
            Target::FindGroups));
    }
    EXPECT_EQ(featureCount(), before);
}

TEST_P(SearchCriteriaDb, ArchiveAndQuantityTextsAreTakenLiterally)
{
    // Ceramic quantities: 1 "3", 2 "0", 3 "", 4 Null, 5 "15"; the server
    // counts the "0" of find group 2 as a recorded quantity.
    struct Case
    {
        const char *archive;
        QStringList archiveIds;
        const char *quantity;
        QStringList quantityIds;
        QStringList serverQuantityIds;
    };
    // Negation does not bring back groups without a quantity. For "!=5", "15" contains a 5 and is
    // out, the empty text and Null of groups 3 and 4 stay out, and "3" remains, on the server also
    // "0". In "!=  1 " the blanks do not count, so "15" is ruled out as containing 1.
    const Case cases[] = {
        {"O'Brien", idList({1, 3, 5}), "1", idList({5}), idList({5})},
        {"x' OR '1'='1", {}, "x' OR '1'='1", {}, {}},
        {"%", idList({1, 3, 5}), "%", idList({1, 5}), idList({1, 2, 5})},
        {"_", idList({1, 3, 5}), "_", idList({1, 5}), idList({1, 2, 5})},
        {"museum", idList({3}), "!=5", idList({1}), idList({1, 2})},
        {"!=magazin", {}, "!=  1 ", idList({1}), idList({1, 2})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.archive);
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtArchivFnd"), u(k.archive)); },
                        Target::FindGroups),
                  k.archiveIds);
        EXPECT_EQ(found(
                      [&](SearchFormState &s) {
                          s.checks.insert(u("chkMaterialFnd(0)"), true);
                          s.texts.insert(u("txtMatFnd(0)"), u(k.quantity));
                      },
                      Target::FindGroups),
                  isPostgres() ? k.serverQuantityIds : k.quantityIds);
    }
}

// Supplies the database kinds as parameters; a TEST_P body does not run without such an
// instantiation.
SEDIMO_DB_BACKENDS(SearchCriteriaDb);

} // namespace
