// The statements of the criteria tabs' pick lists, without a window: which
// rows each list offers for its parents, the variant, the museum right and
// the period filter, on both database kinds.
#include "search/SearchPickLists.h"
#include "search/tests/SearchPickListsFixture.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"

#include <algorithm>
#include <functional>

namespace {

using SearchPickLists::Fill;
using SearchPickLists::Parent;
using SearchPickLists::Settings;

// Adds nothing to the fixture; it gives the parameterized tests below their own suite name, which
// TEST_P and the instantiation at the end of the namespace must both use. The two
// SearchPickListParents tests are plain TESTs because they use neither the fixture nor a database.
class SearchPickListStatements : public SearchPickListsFixture
{
};

// Parent states: chosen, not chosen, a typed text matching no entry (its
// kept value still the last id), and what Delete leaves.
Parent chosen(int id)
{
    return {true, QString::number(id)};
}
const Parent notChosen{false, QString()};
Parent typedMiss(int id)
{
    // Differs from chosen() only in the flag. With typedMiss(1) the kept text is still "1", so a
    // filler that looked at the text alone would filter by feature or excavation 1, and the cases
    // below that expect the unfiltered list would fail.
    return {false, QString::number(id)};
}
// Its "0" is a valid whole number, so this state checks that the missing match alone switches the
// parent off. Record 0 exists in some lists, and filtering by it would give a different result
// from the full list.
const Parent deleted{false, QStringLiteral("0")};

QStringList sortedNumbers(QStringList v)
{
    // Compares as numbers, because a text sort would put "10" before "2". Text that is no number
    // converts to 0, so this order means something only for lists of ids; the cases that expect
    // names such as "K1" therefore compare unsorted.
    std::sort(v.begin(), v.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return v;
}

TEST(SearchPickListParents, AParentCountsOnlyWithAMatchAndAWholeNumber)
{
    // Both conditions are needed: {true, "5"} gives 5, while {false, "5"} gives 0. Text counts as
    // a whole or not at all, so "5 OR 1=1" gives 0 and not 5, and "1.5" is not cut to 1. Negative
    // ids pass through as they are.
    const struct
    {
        bool matched;
        const char *kept;
        // The expected id. A result of 0 does not tell a matched "0" from a missing match or
        // unusable text; all of them come back the same.
        qint64 id;
    } cases[] = {
        {true, "5", 5},        {true, "-1", -1}, {true, "0", 0},   {true, "", 0},
        {true, "5 OR 1=1", 0}, {true, "abc", 0}, {true, "1.5", 0}, {true, "12'a", 0},
        {false, "5", 0},       {false, "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kept);
        EXPECT_EQ(SearchPickLists::chosenId({c.matched, QString::fromUtf8(c.kept)}), c.id);
    }
}

TEST(SearchPickListParents, EveryFillerOfTheTabsIsListedWithItsParents)
{
    const auto &all = SearchPickLists::recordFillers();
    // Pins the size of the table, so adding or removing a record filler means changing this number
    // too.
    EXPECT_EQ(all.size(), 26) << "26 record lists beside the owner list";
    const SearchPickLists::RecordFiller *f = SearchPickLists::recordFiller(u("fillFndNrQ"));
    // ASSERT ends the test here on a null pointer; an EXPECT would carry on into the dereferences
    // below.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->combo, u("DCFundGrpQ"));
    // The order matters as well as the names: callers of recordFill pass their parent states by
    // position. For this filler that is feature, trench, excavation, the order in which the
    // fillFndNrQ cases below fill their lists.
    EXPECT_EQ(f->parents, (QStringList{u("DCBfnNrQ"), u("DCSchnittQ"), u("DCAsgQ")}));
    EXPECT_TRUE(f->registers);
    EXPECT_FALSE(SearchPickLists::recordFiller(u("fillDCSchnitt"))->registers);
    EXPECT_EQ(SearchPickLists::recordFiller(u("fillDCEtwas")), nullptr);
    // An unknown filler has no statement.
    EXPECT_TRUE(SearchPickLists::recordFill(u("fillDCEtwas"), {}, Settings{}).sql.isEmpty());
}

// Runs each filler's statement against the fixture's rows and compares the values that come back,
// not the SQL text. With several parents the first chosen one decides: fillFndNrQ with feature 1,
// trench 3 and excavation 1 gives only group 10, without the feature it gives 13, and with the
// excavation alone 10 and 13.
TEST_P(SearchPickListStatements, RecordListsFollowTheirFirstChosenParent)
{
    Settings plain;
    Settings hide;
    hide.hideMuseumEntries = true;
    Settings mode4;
    // Matters only while no parent is chosen. fillDCKomplexBFN with parent 2 still gives the ids 3
    // and 5 in this mode, whereas fillDCKomplexQ without a parent gives numbers such as "K1".
    mode4.mode4 = true;
    Settings extended;
    // Reduces the phase lists to distinct names when no parent is chosen, but not the complexes:
    // fillDCKomplexQ still gives the ids 1 to 5 with this setting.
    extended.extendedMode = true;
    const QStringList all4 = {u("0"), u("1"), u("2"), u("3")};
    const struct
    {
        const char *filler;
        // One state for each parent, in the filler's own parent order. The lists without parents,
        // such as fillDCAsg, pass an empty list.
        QList<Parent> parents;
        Settings settings;
        QStringList expected;
        // True where the row order is not under test: the result is then sorted by number before
        // the comparison, so the expected ids must be written in ascending order. False also
        // checks the order the statement delivers, as in 3, 1, 2 for fillDCAsg.
        bool sorted;
    } cases[] = {
        {"fillDCAsg", {}, plain, {u("3"), u("1"), u("2")}, false},
        {"fillDCAsgBFN", {}, hide, {u("1"), u("2")}, false},
        {"fillDCAsgFnd", {}, hide, {u("1"), u("2")}, false},
        {"fillDCAsgQ", {}, plain, {u("3"), u("1"), u("2")}, false},
        {"fillDCBfnNr", {chosen(1)}, plain, {u("0"), u("1")}, false},
        {"fillDCBfnNr", {notChosen}, plain, all4, false},
        {"fillDCBfnNr", {typedMiss(1)}, plain, all4, false},
        {"fillDCBfnNr", {deleted}, plain, all4, false},
        {"fillDCBefStratBFN", {chosen(2)}, plain, {u("2")}, false},
        {"fillDCBfnNrFnd", {chosen(3)}, plain, {u("3")}, false},
        // The sources tab: a trench through its links, else the excavation.
        {"fillDCBfnNrQ", {chosen(3), chosen(2)}, plain, {u("1")}, false},
        {"fillDCBfnNrQ", {notChosen, chosen(2)}, plain, {u("2")}, false},
        {"fillDCBfnNrQ", {deleted, deleted}, plain, all4, false},
        // A chosen feature decides over the excavation.
        {"fillDCSchnitt", {chosen(1), chosen(2)}, plain, {u("3")}, false},
        {"fillDCSchnitt", {typedMiss(1), chosen(1)}, plain, {u("2"), u("3")}, false},
        {"fillDCSchnitt",
         {notChosen, notChosen},
         plain,
         {u("1"), u("2"), u("3"), u("4"), u("5")},
         true},
        {"fillDCSchnittFnd", {notChosen, chosen(2)}, plain, {u("4")}, false},
        {"fillDCSchnittBFN", {chosen(1)}, plain, {u("2"), u("3")}, false},
        {"fillDCSchnittBFN", {deleted}, plain, {u("1"), u("2"), u("3"), u("4"), u("5")}, false},
        {"fillDCSchnittQ", {chosen(3)}, plain, {u("5")}, false},
        // Areas need their trench.
        {"fillDCFlaeche", {chosen(2)}, plain, {u("1"), u("2")}, false},
        {"fillDCFlaeche", {notChosen}, plain, {u("none")}, false},
        {"fillDCFlaecheBFN", {typedMiss(2)}, plain, {u("none")}, false},
        {"fillDCFlaecheFnd", {deleted}, plain, {u("none")}, false},
        {"fillDCFlaecheQ", {chosen(4)}, plain, {u("3")}, false},
        // Complexes: the filtered lists keep the placeholder 0, the others not.
        {"fillDCKomplex", {chosen(1), chosen(1)}, plain, {u("3")}, false},
        {"fillDCKomplex", {notChosen, chosen(1)}, plain, {u("0"), u("2"), u("4")}, false},
        {"fillDCKomplexFnd",
         {notChosen, notChosen},
         plain,
         {u("1"), u("2"), u("3"), u("4"), u("5")},
         true},
        {"fillDCKomplexBFN", {chosen(2)}, mode4, {u("3"), u("5")}, false},
        {"fillDCKomplexQ", {notChosen}, extended, {u("1"), u("2"), u("3"), u("4"), u("5")}, true},
        // UI mode 4 without parent: each number once, no ids.
        {"fillDCKomplexQ", {notChosen}, mode4, {u("K1"), u("K2"), u("K3"), u("12'a")}, false},
        {"fillDCKomplex", {deleted, deleted}, mode4, {u("K1"), u("K2"), u("K3"), u("12'a")}, false},
        // Phases: each name once in the extended variant or UI mode 4.
        {"fillDCBauPhase", {chosen(1)}, extended, {u("1"), u("3")}, false},
        {"fillDCBauPhaseBFN", {notChosen}, plain, {u("1"), u("2"), u("3"), u("4")}, true},
        {"fillDCBauphaseFnd", {notChosen}, extended, {u("P1"), u("P2"), u("Römisch")}, false},
        {"fillDCPhaseQ", {typedMiss(1)}, mode4, {u("P1"), u("P2"), u("Römisch")}, false},
        // Find groups: feature, then trench, then excavation.
        {"fillFndNrQ", {chosen(1), chosen(3), chosen(1)}, plain, {u("10")}, false},
        {"fillFndNrQ", {notChosen, chosen(3), chosen(1)}, plain, {u("13")}, false},
        {"fillFndNrQ", {notChosen, deleted, chosen(1)}, plain, {u("10"), u("13")}, false},
        {"fillFndNrQ",
         {notChosen, notChosen, notChosen},
         plain,
         {u("10"), u("11"), u("12"), u("13")},
         false},
        {"fillDCEFund", {chosen(10)}, plain, {u("100")}, false},
        {"fillDCEFund", {typedMiss(10)}, plain, {u("none")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filler);
        // Many cases share a filler name, so the expected values are added to the trace to tell
        // which one failed.
        SCOPED_TRACE(c.expected.join(u(",")).toStdString());
        const Fill fill = SearchPickLists::recordFill(u(c.filler), c.parents, c.settings);
        const QStringList got = boundValues(fill);
        EXPECT_EQ(c.sorted ? sortedNumbers(got) : got, c.expected) << fill.sql;
    }
}

TEST_P(SearchPickListStatements, DistinctListsBindNoIdAndKeepTheirStatedForm)
{
    Settings mode4;
    mode4.mode4 = true;
    const Fill komplex = SearchPickLists::recordFill(u("fillDCKomplexBFN"), {notChosen}, mode4);
    // A distinct entry can stand for several records, so there is no single id to bind. In the
    // fixture the five complexes 1 to 5 shrink to four numbers, K1, K2, K3 and 12'a.
    EXPECT_TRUE(komplex.boundColumn.isEmpty());
    EXPECT_EQ(komplex.listField, u("BfnKomplexNr"));
    // The whole text is compared, blanks included, so even a change of layout in the statement
    // builder shows up here.
    EXPECT_EQ(komplex.sql,
              u("SELECT DISTINCT BfnKomplexNr, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
                "tbBfnKomplex.Sort3 FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY "
                "tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
                "tbBfnKomplex.BfnKomplexNr;"));
    // A parent's id goes in as digits, never as the kept text.
    const Fill trench =
        SearchPickLists::recordFill(u("fillDCSchnitt"), {{true, u("+7")}, notChosen}, Settings{});
    // The kept "+7" appears as plain 7, which shows that the text went through a number on its way
    // into the SQL. The two blanks after AND belong to the expected text.
    EXPECT_EQ(
        trench.sql,
        u("SELECT tbSchnitt.SchnittNr, tbSchnitt.SchnittID FROM tbSchnitt, tbSchnittZuordnung "
          "WHERE tbSchnittZuordnung.SchnittID = tbSchnitt.SchnittId AND  "
          "tbSchnittZuordnung.BfnID = 7 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, "
          "tbSchnitt.Sort3, SchnittNr;"));
    EXPECT_EQ(trench.boundColumn, u("SchnittID"));
    // A kept value that is no whole number runs the list without parent.
    for (const char *kept : {"5 OR 1=1", "abc"}) {
        SCOPED_TRACE(kept);
        const Fill f = SearchPickLists::recordFill(u("fillDCBfnNr"), {{true, u(kept)}}, Settings{});
        EXPECT_EQ(f.sql, u("SELECT BfnID, BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, "
                           "tbBefund.Sort2, tbBefund.Sort3, BfnNr"));
        // Runs the statement as well: all four features come back, the same count as in the list
        // without a parent above.
        EXPECT_EQ(boundValues(f).size(), 4);
    }
}

TEST_P(SearchPickListStatements, MuseumEntriesFollowTheRightWhileTheObjectTableExists)
{
    // The fixture's user holds right 28.
    EXPECT_FALSE(Settings::current(true).hideMuseumEntries);
    // The steps build on each other. The first check needs the fixture's own user, the next ones a
    // user without the right, and the table may be dropped only after them.
    Navigation::setAktUserID(7);
    EXPECT_TRUE(Settings::current(true).hideMuseumEntries);
    EXPECT_FALSE(Settings::current(false).hideMuseumEntries) << "asked only where it matters";
    exec(u("DROP TABLE tbMusObj"));
    // The user is still 7, who had the entries hidden a moment ago, so only the missing table can
    // have turned the result to false.
    EXPECT_FALSE(Settings::current(true).hideMuseumEntries);
}

TEST_P(SearchPickListStatements, OwnerListLeavesOutTheMasterPasswordRow)
{
    // Checks the order too: 8 is expected before 7, so the list does not run by ascending id.
    EXPECT_EQ(ids(SearchPickLists::ownerListSQL()), (QStringList{u("8"), u("7")}));
}

// Runs each list twice, without and with the period filter, and states both results. The expected
// "none" is not the same as an empty result: sub-datings of 234 give an empty list because there
// are none, while main dating 0 gives "none".
TEST_P(SearchPickListStatements, LookupListsKeepToTheirKindAndThePeriodFilter)
{
    Settings none;
    Settings ma;
    // The fragment starts with a blank and AND because it continues an existing condition. It has
    // to match what Settings::current delivers, which the last test checks.
    ma.periodFilter = u(" AND (MA = 1)");
    using F = std::function<Fill(const Settings &)>;
    const struct
    {
        const char *list;
        // Wraps each call with its fixed arguments so that functions with different parameters fit
        // one table. Mind the first argument of genus, forms and properties: -1 means no material,
        // while 0 is a real one, Keramik. For shortDescriptionSubs and subDatings it is 0 that
        // means nothing chosen.
        F fill;
        QStringList withoutFilter;
        // Equal to the unfiltered list where the filter has no effect. Sub-datings of 230 show
        // both: 231 alone for single finds, but 231 and 232 for features, where the flag is false.
        // The genus list keeps its entry 0 under the filter.
        QStringList withMA;
        bool sorted;
    } cases[] = {
        {"relation kinds, all levels",
         [](const Settings &) { return SearchPickLists::stratKinds(); },
         {u("1200"), u("1201"), u("1202")},
         {u("1200"), u("1201"), u("1202")},
         false},
        {"feature details",
         [](const Settings &) { return SearchPickLists::featureDetailKinds(); },
         {u("1700"), u("1701")},
         {u("1700"), u("1701")},
         false},
        {"short descriptions",
         [](const Settings &s) { return SearchPickLists::shortDescriptions(s); },
         {u("940"), u("941")},
         {u("940")},
         false},
        {"short description subs",
         [](const Settings &s) { return SearchPickLists::shortDescriptionSubs(940, s); },
         {u("942"), u("943")},
         {u("942")},
         false},
        {"no main short description",
         [](const Settings &s) { return SearchPickLists::shortDescriptionSubs(0, s); },
         {u("none")},
         {u("none")},
         false},
        {"measures with a definition row",
         [](const Settings &s) { return SearchPickLists::measures(s); },
         {u("3500"), u("3502")},
         {u("3500")},
         false},
        {"restoration steps",
         [](const Settings &) { return SearchPickLists::restorationSteps(); },
         {u("7000"), u("7001")},
         {u("7000"), u("7001")},
         false},
        {"genus without material",
         [](const Settings &s) { return SearchPickLists::genus(-1, s); },
         {u("0")},
         {u("0")},
         false},
        {"genus of Metall",
         [](const Settings &s) { return SearchPickLists::genus(2, s); },
         {u("0"), u("10521"), u("10522")},
         {u("0"), u("10521")},
         true},
        {"forms without material",
         [](const Settings &s) { return SearchPickLists::forms(-1, s); },
         {u("3000"), u("3001"), u("3002")},
         {u("3000"), u("3001")},
         false},
        {"forms of Keramik",
         [](const Settings &s) { return SearchPickLists::forms(0, s); },
         {u("3000")},
         {u("3000")},
         false},
        {"forms of Metall",
         [](const Settings &s) { return SearchPickLists::forms(2, s); },
         {u("3001")},
         {u("3001")},
         false},
        {"properties of Keramik",
         [](const Settings &s) { return SearchPickLists::properties(0, s); },
         {u("4000")},
         {u("4000")},
         false},
        {"properties without material",
         [](const Settings &s) { return SearchPickLists::properties(-1, s); },
         {u("4000"), u("4001"), u("4002")},
         {u("4000"), u("4001")},
         false},
        {"usage kind empty",
         [](const Settings &s) { return SearchPickLists::usageEntries(0, 0, s); },
         {u("none")},
         {u("none")},
         false},
        {"usage forms without class",
         [](const Settings &s) { return SearchPickLists::usageEntries(1, 0, s); },
         {u("3000"), u("3001"), u("3002")},
         {u("3000"), u("3001")},
         false},
        {"usage forms of Metall",
         [](const Settings &s) { return SearchPickLists::usageEntries(1, 120, s); },
         {u("3001")},
         {u("3001")},
         false},
        {"usage functions",
         [](const Settings &s) { return SearchPickLists::usageEntries(2, 120, s); },
         {u("2500"), u("2501")},
         {u("2500")},
         false},
        {"source categories",
         [](const Settings &) { return SearchPickLists::sourceCategories(); },
         {u("500"), u("501")},
         {u("500"), u("501")},
         false},
        {"sub-datings, single finds",
         [](const Settings &s) { return SearchPickLists::subDatings(230, true, s); },
         {u("231"), u("232")},
         {u("231")},
         false},
        {"sub-datings, features",
         [](const Settings &s) { return SearchPickLists::subDatings(230, false, s); },
         {u("231"), u("232")},
         {u("231"), u("232")},
         false},
        {"sub-datings of a dating without any",
         [](const Settings &s) { return SearchPickLists::subDatings(234, true, s); },
         {},
         {},
         false},
        {"sub-datings without main dating",
         [](const Settings &s) { return SearchPickLists::subDatings(0, true, s); },
         {u("none")},
         {u("none")},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // Builds and runs the statement anew for each settings value, then applies the case's
        // sorting, so both comparisons below treat their rows alike.
        const auto values = [&](const Settings &s) {
            QStringList v = boundValues(c.fill(s));
            return c.sorted ? sortedNumbers(v) : v;
        };
        EXPECT_EQ(values(none), c.withoutFilter);
        EXPECT_EQ(values(ma), c.withMA);
    }
    // The check lists' query of the single-find tab differs by its blanks only.
    EXPECT_EQ(ids(SearchPickLists::sourceCategoriesSQL(true)), (QStringList{u("500"), u("501")}));
    // Both forms are kept apart on purpose here: merging them into one text would fail this check
    // even though the rows stay the same.
    EXPECT_NE(SearchPickLists::sourceCategoriesSQL(true),
              SearchPickLists::sourceCategoriesSQL(false));
}

TEST_P(SearchPickListStatements, ThePeriodFilterComesFromTheMasterDataMenu)
{
    EXPECT_TRUE(Settings::current(false).periodFilter.isEmpty());
    // The settings are read again after the switch, so the second call to current() must see the
    // change. Keeping the empty check before this line proves that the filter comes from the
    // switch and was not there from the start.
    periodMAOnly(true);
    EXPECT_EQ(Settings::current(false).periodFilter, u(" AND (MA = 1)"));
    // Ties the stored filter to a real list: without it the short descriptions are 940 and 941,
    // with it only 940 remains.
    EXPECT_EQ(boundValues(SearchPickLists::shortDescriptions(Settings::current(false))),
              QStringList{u("940")});
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so the tests above
// depend on this line and on the suite name in it.
SEDIMO_DB_BACKENDS(SearchPickListStatements);

} // namespace
