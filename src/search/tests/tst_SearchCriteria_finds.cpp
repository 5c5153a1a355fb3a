// The single-find and museum-object criteria on both database kinds: their
// statement texts and lines, what they find on the fixture, and typed texts
// and list items that must be taken literally.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/tests/SearchFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "testsupport/OldSchema.h"

#include <QDate>
#include <functional>

namespace {

using Target = SearchFixture::Target;
using StateSetup = std::function<void(SearchFormState &)>;
using Entry = SearchFormState::KeyedEntry;

// Fills a search form state, turns it into search criteria and checks both the SQL text and the
// rows it finds in the fixture database. Each test passes a setup function to collect(), or to
// found() when the statement must also be run. Both leave their result in the shared members s and
// c, which lines(), where() and the direct assertions then read, so a check applies to the most
// recent collect only. SetUp() brings the program switches to one known state before each test,
// because the statements depend on them.
class SearchFindCriteria : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // A skip or a fatal failure in the base set-up only ends that function, so it has to be
        // tested again here before conn() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The statements as they read without the trigram indexes; their
        // narrowed form has its own tests (the text index parity).
        OldSchema::dropSearchIndexes(conn());
        // These switches are set through static calls and outlive the test object. One test below
        // turns setHasRest on and never turns it back, so this reset keeps the later tests on the
        // four-column text search.
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        Module1::setHasRest(false);
        mHelper::setModRestaurierung(true);
    }
    // Starts from a new state and new criteria at each call, so a test can collect several times
    // without conditions, lines or the saveEnabled flag of an earlier round leaking in.
    void collect(const StateSetup &setup)
    {
        s = SearchFormState();
        setup(s);
        c = SearchCriteria();
        c.collectSearchCriteria(s);
    }
    // Collects, builds the statement for the target and runs it. The criteria stay in c, so a
    // caller can build the same statement again for a failure message.
    QStringList found(const StateSetup &setup, Target target = Target::SingleFinds)
    {
        collect(setup);
        return ids(searchStatement(c, target));
    }
    // CritCount says how many entries of CritText count as lines, so the list is cut there before
    // comparing. If the list is shorter, mid() returns what there is.
    QStringList lines() const { return c.CritText.mid(0, c.CritCount); }
    // Gives the conditions as separate list entries, which lets a test compare one of them or its
    // position without taking the whole statement apart.
    QStringList where() const { return c.SearchSQL.getWhereClauses(); }

    SearchFormState s;
    SearchCriteria c;
};

TEST_P(SearchFindCriteria, NothingSetAddsNothingAndLeavesSavingAsItWas)
{
    collect([](SearchFormState &) {});
    // An empty and a null QString compare equal in Qt, so this accepts either form of "no
    // statement".
    EXPECT_EQ(c.SearchSQL.SQL(), QString());
    EXPECT_EQ(c.CritCount, 0);
    EXPECT_FALSE(c.saveEnabled);
    // An earlier builder's saving stays on.
    c.saveEnabled = true;
    // The two builders are called directly here because collect() would replace c and lose the
    // flag just set. The state s is still the empty one from above.
    c.getSearchCriteriaEFund(s);
    c.getSearchCriteriaObj(s);
    EXPECT_TRUE(c.saveEnabled);
    EXPECT_EQ(c.SearchSQL.SQL(), QString());

    // The loaded list alone adds its condition, but no line, field or table,
    // and does not enable saving.
    collect([](SearchFormState &s) { s.efundListCondition = u(" tbEFund.FndID IN (3) "); });
    // The condition is put in brackets with its own outer blanks kept, which is why a blank
    // follows the opening bracket and precedes the closing one.
    EXPECT_EQ(where(), QStringList{u("( tbEFund.FndID IN (3) )")});
    EXPECT_TRUE(c.SearchSQL.getTableNames().isEmpty());
    EXPECT_EQ(c.CritCount, 0);
    EXPECT_FALSE(c.saveEnabled);
}

TEST_P(SearchFindCriteria, LinesFollowTheRunOrderAndCloseWithTheFindFields)
{
    collect([](SearchFormState &s) {
        s.choose(u("DCAsg"), u("Grabung Nord"), u("1"));
        s.checks.insert(u("chkRest"), true);
        // Only the upper box is filled. Its value then serves as both bounds: the lines show 10,5
        // twice and the SQL reads BETWEEN 10.5 AND 10.5.
        s.texts.insert(u("txtKoordBis(0)"), u("10,5"));
        s.choose(u("DCMasse(0)"), u("Länge"), u("700"));
        s.texts.insert(u("txtMassVon(0)"), u("2,5"));
        // Slot 2 is chosen without any value, so its range becomes 0 to 0. Slot 1 is left out on
        // purpose: aliases are the slot number plus one, so Masse1 and Masse3 appear and Masse2
        // must not.
        s.choose(u("DCMasse(2)"), u("Breite"), u("701"));
        // The leading != negates the search, and the blanks after it are not part of the text: the
        // expected pattern is '%Rom%'.
        s.texts.insert(u("txtHerstellung"), u("!=  Rom"));
        s.choose(u("DCDatierung(0)"), u("Römisch"), u("200"));
        // The years are given in reverse. The lines must still show them as typed, 1200 and then
        // 1100.
        s.texts.insert(u("txtVon"), u("1200"));
        s.texts.insert(u("txtBis"), u("1100"));
        s.texts.insert(u("txtMemo"), u("!=Rom "));
        // In the archive box "0" is a real search text and gets its own line, unlike in the boxes
        // tested further down, where it counts as empty.
        s.texts.insert(u("txtArchiv"), u("0"));
        s.MaterialKlasse = 110;
        s.choose(u("DCGattung(0)"), u("Bronze"), u("31"));
        // The second text of this entry is already the finished line and must turn up unchanged
        // among the expected lines.
        s.keyedLists.insert(u("colFndEigen"), {{u("500"), u("Einzelfund - Form: Spiralfibel"), false}});
        s.efundListCondition = u(" tbEFund.FndID IN (1, 2) ");
    });
    // Comparing the whole list also proves the order and that nothing else adds a line. The list
    // condition set last in the form state has none.
    EXPECT_EQ(lines(), (QStringList{
                           u("Einzelfund - Ausgrabung: Grabung Nord"),
                           u("Einzelfund - Restaurierung: Abgeschlossen"),
                           u("Einzelfund - X-Koordinate von: 10,5"),
                           u("Einzelfund - X-Koordinate bis: 10,5"),
                           u("Einzelfund - Länge von: 2,5"),
                           u("Einzelfund - Länge bis: 2,5"),
                           u("Einzelfund - Breite von: 0"),
                           u("Einzelfund - Breite bis: 0"),
                           u("Einzelfund - Herstellungsort: nicht enthalten: 'Rom'"),
                           u("Einzelfund - DatierungHaupt: Römisch"),
                           u("Einzelfund - Von Jahr: 1200"),
                           u("Einzelfund - Bis Jahr: 1100"),
                           u("Einzelfund - Textsuche: nicht enthalten: 'Rom'"),
                           u("Einzelfund - Textsuche im Archiv : '0'"),
                           u("Einzelfund - Materialkategorie: Glas"),
                           u("Einzelfund - Hauptmaterial: Bronze"),
                           u("Einzelfund - Form: Spiralfibel"),
                       }));
    const QStringList w = where();
    // The SQL needs a decimal point, so the typed 10,5 appears as 10.5 here while the line above
    // keeps the comma.
    EXPECT_TRUE(w.contains(u("tbEFund.FndKoordRechts BETWEEN 10.5 AND 10.5")));
    EXPECT_TRUE(w.contains(u("+Masse1.FndMasseWert BETWEEN 2.5 AND 2.5")));
    EXPECT_TRUE(w.contains(u("+Masse3.FndMasseWert BETWEEN 0 AND 0")));
    // NOT LIKE yields NULL for an empty column, which would drop the find. The IS NULL branch
    // keeps finds without a production place in a negated search.
    EXPECT_TRUE(w.contains(u("(tbEFund.FndProvenienz  NOT LIKE '%Rom%' OR tbEFund.FndProvenienz IS NULL)")));
    EXPECT_TRUE(w.contains(u("tbEFund.FndMaterial = 110")));
    // The loaded list must close the conditions, after everything the form boxes added.
    EXPECT_EQ(w.last(), u("( tbEFund.FndID IN (1, 2) )"));
    EXPECT_FALSE(c.SearchSQL.getTableNames().contains(u("tbFndMasse Masse2")));
    // Only the head of the statement is compared. tbEFund and tbFundGrp stand last in the table
    // list although earlier conditions already use them, since they are added with the closing
    // find fields.
    EXPECT_TRUE(c.SearchSQL.SQL().startsWith(
        u("SELECT tbEFund.FndID, tbFundGrp.FndNr, tbEFund.FndNr FROM tbFndMasse Masse1, tbFndMasse Masse3, "
          "tbArchiv, tbAuswahl EFA1, tbAuswahl EFA3, tbAuswahl EFA4, tbEFund, tbFundGrp WHERE")))
        << c.SearchSQL.SQL().toStdString();
    EXPECT_TRUE(c.saveEnabled);
}

TEST_P(SearchFindCriteria, BoundBoxesAndTextTestsReadAsStated)
{
    // A word in a bound box is reported once; the other box stands alone.
    script({u("msgbox: OK")});
    // The mark is taken before collecting, so textsSince() returns only the messages of this one
    // run.
    const int m = mark();
    collect([](SearchFormState &s) {
        // This option switches the coordinate column: FndKoordX is searched here, while the test
        // above, without it, gets FndKoordRechts.
        s.checks.insert(u("OptKoord(0)"), true);
        s.texts.insert(u("txtKoordVon(0)"), u("5"));
        s.texts.insert(u("txtKoordBis(0)"), u("Rechts"));
    });
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte im numerischen Format eingeben!")});
    // After the message the unusable box is treated as if it were empty, so 5 becomes both the
    // lower and the upper bound.
    EXPECT_EQ(where(), QStringList{u("tbEFund.FndKoordX BETWEEN 5 AND 5")});

    // "0" counts as empty in the single-column and text-field boxes only.
    collect([](SearchFormState &s) {
        for (const char *box : {"txtHerstellung", "txtFndLage", "txtMemo"})
            s.texts.insert(u(box), u("0"));
    });
    EXPECT_EQ(c.SearchSQL.SQL(), QString());

    // Four text columns, or nine with the restoration columns in use.
    collect([](SearchFormState &s) { s.texts.insert(u("txtMemo"), u("Rom")); });
    EXPECT_EQ(where(), QStringList{u("tbEFund.FndMemo LIKE '%Rom%' OR tbFundGrp.FndNr LIKE '%Rom%' OR "
                                     "tbEFund.FndVerbleib LIKE '%Rom%' OR tbEFund.FndNr LIKE '%Rom%'")});
    // Has to be switched before the next collect, because the list of text columns is chosen while
    // the criteria are built.
    Module1::setHasRest(true);
    collect([](SearchFormState &s) { s.texts.insert(u("txtMemo"), u("Rom")); });
    // The four columns from before plus five restoration columns make nine LIKE tests in a single
    // condition.
    EXPECT_EQ(where().first().count(u(" LIKE ")), 9);
    EXPECT_TRUE(where().first().contains(u("tbEFund.RestMassnahmen LIKE '%Rom%'")));

    // A main dating alone takes in its sub entries; a class without its row
    // gives an empty name.
    collect([](SearchFormState &s) {
        s.choose(u("DCDatierung(0)"), u("Römisch"), u("200"));
        s.MaterialKlasse = 140;
    });
    // The dating matches the entry 200 itself or an entry whose AuswahlNr is 200. The material
    // class 140 still gives its condition, even though its name is empty in the line checked next.
    EXPECT_EQ(where(), (QStringList{u("tbEFund.FndDatierung = 200 OR tbEFund.FndDatierung IN (SELECT "
                                      "tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr = 200)"),
                                    u("tbEFund.FndMaterial = 140")}));
    EXPECT_EQ(lines().last(), u("Einzelfund - Materialkategorie: "));
}

TEST_P(SearchFindCriteria, AliasesRunFromRestorationStepsIntoDetails)
{
    // Two restoration steps are collected ahead of three details, yet the detail aliases begin at
    // 0: the steps sit in one subquery and add nothing to the outer table list.
    collect([](SearchFormState &s) {
        s.keyedLists.insert(u("colRestBearb"), {{u("600"), u("600"), false}, {u("601"), u("601"), false}});
        // The flag at the end of an entry decides how its second text is used: false reads it as
        // an entry id, true as a name to look up in tbAuswahl. The x in the first place never
        // reaches the SQL.
        s.keyedLists.insert(u("colDetails"), {{u("500"), u("500"), false},
                                              {u("501"), u("501"), false},
                                              {u("x"), u("O'Brien"), true}});
    });
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbFundDetails tbFundDetails0"), u("tbFundDetails tbFundDetails1"),
                           u("tbFundDetails tbFundDetails2"), u("tbEFund"), u("tbFundGrp")}));
    // IN alone would accept a find with just one of the steps. Grouping by find and asking for 2
    // distinct steps demands both, and DISTINCT keeps a step recorded twice from counting as two.
    // In the details, the apostrophe of the name is doubled.
    EXPECT_EQ(where(),
              (QStringList{
                  u("tbEFund.FndId IN (SELECT RestSchritt.FndDetailFndID FROM tbFundRestDetails "
                    "RestSchritt WHERE RestSchritt.FndDetailAuswahlID IN (600, 601) GROUP BY "
                    "RestSchritt.FndDetailFndID HAVING COUNT(DISTINCT RestSchritt.FndDetailAuswahlID) = 2)"),
                  u(" ((tbFundDetails0.FndDetailFndID = tbEFund.FndId AND (tbFundDetails0.FndDetailAuswahlID = "
                    "500 OR tbFundDetails0.FndDetailAuswahlID IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl "
                    "WHERE tbAuswahl.AuswahlNr = 500))) AND tbFundDetails1.FndDetailFndID = tbEFund.FndId AND "
                    "tbFundDetails1.FndDetailAuswahlID = 501 AND tbFundDetails2.FndDetailFndID = tbEFund.FndId "
                    "AND tbFundDetails2.FndDetailAuswahlID IN (SELECT AuswahlID FROM tbAuswahl WHERE "
                    "(AuswahlTypNr = 250 OR AuswahlTypNr = 300) AND AuswahlKategorie = 'O''Brien'))")}));
    // Automatic bracketing is off once details were collected. The details condition above carries
    // its own outer brackets.
    EXPECT_FALSE(c.SearchSQL.getAutoBracket());
}

TEST_P(SearchFindCriteria, RestorationStepsFindTheFindsCarryingEveryTickedStepInOneCondition)
{
    // Find 1 carries the steps 7000 to 7299, find 2 all but the last, find
    // 3 only the last.
    QStringList rows;
    for (int step = 7000; step < 7300; ++step) {
        rows << QStringLiteral("(1, 7, %1)").arg(step);
        if (step < 7299)
            rows << QStringLiteral("(2, 7, %1)").arg(step);
    }
    rows << u("(3, 7, 7299)");
    // One INSERT writes all 600 rows: 300 for find 1, 299 for find 2 and a single one for find 3.
    conn().execute(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                     "FndDetailAuswahlID) VALUES ") + rows.join(u(", ")));
    // Both ends belong to the range, so 7000 to 7001 gives two entries.
    const auto ticked = [](int from, int to) {
        QList<SearchFormState::KeyedEntry> steps;
        for (int step = from; step <= to; ++step)
            steps.append({QString::number(step), QString::number(step), false});
        return steps;
    };
    // The first case drops find 2, which lacks the last step, and the second drops find 3. In the
    // third the count must reach 300, where find 2 stops at 299.
    const struct { int from, to; QStringList expected; } cases[] = {
        {7299, 7299, {u("1"), u("3")}},
        {7000, 7001, {u("1"), u("2")}},
        {7000, 7299, {u("1")}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.to - k.from + 1);
        const QStringList hits = found([&](SearchFormState &s) {
            s.keyedLists.insert(u("colRestBearb"), ticked(k.from, k.to));
        });
        EXPECT_EQ(hits, k.expected);
        const QString sql = searchStatement(c, Target::SingleFinds);
        // The table may be named once however many steps are ticked. A join for each step would
        // name it 300 times in the last case.
        EXPECT_EQ(sql.count(u("tbFundRestDetails")), 1) << sql.toStdString();
    }
}

TEST_P(SearchFindCriteria, MuseumLoansRequirementsAndInsuranceValues)
{
    collect([](SearchFormState &s) {
        // Unlike the restoration steps, each requirement gets its own table alias, numbered from
        // 0. The conditions come from this list and the lines from the separate text list, so two
        // ids with one text give two tables but one line.
        s.keyedLists.insert(u("colMusAnforderung"), {{u("800"), u("800"), false}, {u("801"), u("801"), false}});
        s.keyedLists.insert(u("colMusAnforderungTxt"), {{u("800"), u("Objekt - Anforderung: Klima"), false}});
        s.checks.insert(u("chkWurdeVerliehen_O"), true);
        s.checks.insert(u("chkIstVerliehen_O"), true);
        s.checks.insert(u("chkExtern_O"), true);
        s.texts.insert(u("txtBezeichnung_O"), u("O'Brien"));
    });
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbArchiv"), u("tbMusAusleihe"), u("tbMusAnforderung tbMusAnforderung0"),
                           u("tbMusAnforderung tbMusAnforderung1"), u("tbMusObj")}));
    // The single text is tried in three columns joined by Or, with the apostrophe doubled in each.
    // The comparison is exact, down to the double blanks before LIKE.
    EXPECT_EQ(where().at(1), u("(tbArchiv.KartonNr LIKE '%O''Brien%' Or tbMusObj.MusObj_SonstInvNr  LIKE "
                               "'%O''Brien%' Or tbMusObj.MusObj_Bezeichnung  LIKE '%O''Brien%')"));
    // The designation comes first although it was set last: the order is the builder's, not that
    // in which the boxes were filled.
    EXPECT_EQ(lines(), (QStringList{u("Objekt - Bezeichnung: O'Brien"), u("Objekt - Verliehen: Wurde verliehen"),
                                    u("Objekt - Verliehen: Ist aktuell verliehen"),
                                    u("Objekt - Extern: Objekt stammt aus einer einer externen Quelle"),
                                    u("Objekt - Anforderung: Klima")}));
    EXPECT_FALSE(c.SearchSQL.getAutoBracket());

    // Amounts in the German form, written in C form; the line keeps the
    // typed text; a text that is no amount leaves the criterion out.
    struct Case
    {
        // A null condition marks an input for which no condition and no line may result.
        const char *from, *to, *condition, *line;
    };
    // A bound filled alone gives >= or <=, and both together give BETWEEN. With "1000" and "viel"
    // the whole criterion disappears, because one unusable bound also takes the usable one with
    // it. "1.000" is refused rather than read as 1 or as 1000.
    const Case cases[] = {
        {"1,5", "", "tbMusAusleihe.MusAusleihe_VWert >= 1.5", "Objekt - Versicherungswert: >= 1,5"},
        {"", "1000", "tbMusAusleihe.MusAusleihe_VWert <= 1000", "Objekt - Versicherungswert: <= 1000"},
        {"1,5", "1000", "tbMusAusleihe.MusAusleihe_VWert BETWEEN 1.5 AND 1000",
         "Objekt - Versicherungswert: Zwischen 1,5 und 1000"},
        {"1.000", "", nullptr, nullptr},
        {"5 OR 1=1", "1000", nullptr, nullptr},
        {"1000", "viel", nullptr, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.from);
        collect([&](SearchFormState &s) {
            s.texts.insert(u("txtVWert_O(0)"), u(k.from));
            s.texts.insert(u("txtVWert_O(1)"), u(k.to));
        });
        // The rejected cases are settled here, before the code below makes strings from the null
        // pointers.
        if (!k.condition) {
            EXPECT_EQ(c.SearchSQL.SQL(), QString());
            EXPECT_EQ(c.CritCount, 0);
            continue;
        }
        // The link from loan to object is part of the same condition as the amount.
        EXPECT_EQ(where(), QStringList{u(k.condition) +
                                       u(" AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID")});
        EXPECT_EQ(lines(), QStringList{u(k.line)});
    }
}

TEST_P(SearchFindCriteria, CriteriaFindExactlyTheRowsTheyDescribe)
{
    struct Case
    {
        const char *name;
        Target target;
        StateSetup setup;
        QStringList expected;
    };
    // The ids are compared as lists, so each expected list must also match the order in which
    // found() returns them.
    const QList<Case> cases = {
        {"both restoration steps required", Target::SingleFinds,
         [](SearchFormState &s) {
             s.keyedLists.insert(u("colRestBearb"), {{u("600"), u("600"), false}, {u("601"), u("601"), false}});
         },
         idList({1})},
        {"a main form entry takes in its sub entries", Target::SingleFinds,
         [](SearchFormState &s) { s.keyedLists.insert(u("colDetails"), {{u("500"), u("500"), false}}); },
         idList({3, 4})},
        {"a sub entry only itself", Target::SingleFinds,
         [](SearchFormState &s) { s.keyedLists.insert(u("colDetails"), {{u("501"), u("501"), false}}); },
         idList({3})},
        {"a name across the function and form lists", Target::SingleFinds,
         [](SearchFormState &s) {
             s.keyedLists.insert(u("colDetails"), {{u("x"), u("Spiralfibel"), true}});
         },
         idList({4, 5})},
        {"a name that reads as SQL is a name", Target::SingleFinds,
         [](SearchFormState &s) { s.keyedLists.insert(u("colDetails"), {{u("x"), u("1 OR 1=1"), true}}); },
         idList({6})},
        {"a name with an apostrophe", Target::SingleFinds,
         [](SearchFormState &s) { s.keyedLists.insert(u("colDetails"), {{u("x"), u("O'Brien"), true}}); },
         idList({1, 7})},
        {"two details on two rows", Target::SingleFinds,
         [](SearchFormState &s) {
             // Each name needs a detail row of its own on the same find. Singly, the names find 1
             // and 7, and 6; no find has both, so the result is empty.
             s.keyedLists.insert(u("colDetails"), {{u("x"), u("O'Brien"), true}, {u("x"), u("1 OR 1=1"), true}});
         },
         QStringList()},
        {"an empty measure range asks for 0", Target::SingleFinds,
         [](SearchFormState &s) { s.choose(u("DCMasse(0)"), u("Länge"), u("700")); }, idList({1})},
        {"measure range with a point or a comma", Target::SingleFinds,
         [](SearchFormState &s) {
             // Slot 1 works without slot 0 being filled. The upper bound is typed with a point
             // here, and the measure boxes take it just like a comma.
             s.choose(u("DCMasse(1)"), u("Länge"), u("700"));
             s.texts.insert(u("txtMassVon(1)"), u("4"));
             s.texts.insert(u("txtMassBis(1)"), u("12.5"));
         },
         idList({2, 4})},
        {"two measure slots ask for both measures", Target::SingleFinds,
         [](SearchFormState &s) {
             // One slot fills only the lower box and the other only the upper, so the search asks
             // for a length of exactly 4.5 together with a width of exactly 2.5.
             s.choose(u("DCMasse(0)"), u("Länge"), u("700"));
             s.texts.insert(u("txtMassVon(0)"), u("4,5"));
             s.choose(u("DCMasse(2)"), u("Breite"), u("701"));
             s.texts.insert(u("txtMassBis(2)"), u("2,5"));
         },
         idList({2})},
        {"years overlap in either order", Target::SingleFinds,
         [](SearchFormState &s) {
             // The same reversed years as in the line test, now run against the rows: the larger
             // year in the first box must not empty the result.
             s.texts.insert(u("txtVon"), u("1200"));
             s.texts.insert(u("txtBis"), u("1100"));
         },
         idList({2, 4, 8})},
        {"years from the bis box alone", Target::SingleFinds,
         [](SearchFormState &s) { s.texts.insert(u("txtBis"), u("150")); }, idList({1})},
        {"restored means out again after coming in", Target::SingleFinds,
         [](SearchFormState &s) { s.checks.insert(u("chkRest"), true); }, idList({1})},
        {"global coordinate from the bis box", Target::SingleFinds,
         [](SearchFormState &s) { s.texts.insert(u("txtKoordBis(0)"), u("10,5")); }, idList({2, 3})},
        {"last change takes the whole bis day", Target::SingleFinds,
         [](SearchFormState &s) {
             // Both pickers name the same day. If the end were taken as the start of that day,
             // only a change at midnight could match.
             s.checks.insert(u("chkLastChange"), true);
             s.dates.insert(u("DTPickerVon"), QDate(2026, 3, 10));
             s.dates.insert(u("DTPickerBis"), QDate(2026, 3, 10));
         },
         idList({1, 8})},
        {"main and sub material", Target::SingleFinds,
         [](SearchFormState &s) {
             s.choose(u("DCGattung(0)"), u("Bronze"), u("31"));
             s.choose(u("DCGattung(1)"), u("Zinnbronze"), u("32"));
         },
         idList({2})},
        {"excavation of the find group", Target::SingleFinds,
         [](SearchFormState &s) { s.choose(u("DCAsg"), u("Grabung"), u("2")); }, idList({5, 6})},
        {"feature of the find group", Target::SingleFinds,
         [](SearchFormState &s) { s.choose(u("DCBfnNr"), u("2"), u("2")); }, idList({3, 4})},
        {"archive text needs the archive row", Target::SingleFinds,
         [](SearchFormState &s) { s.texts.insert(u("txtArchiv"), u("box")); }, idList({4})},
        {"negated archive text drops finds without an archive row", Target::SingleFinds,
         [](SearchFormState &s) { s.texts.insert(u("txtArchiv"), u("!=Box")); }, idList({2})},
        {"two requirements on one loan", Target::Objects,
         [](SearchFormState &s) {
             s.keyedLists.insert(u("colMusAnforderung"), {{u("800"), u("800"), false}, {u("801"), u("801"), false}});
         },
         idList({1})},
        {"requirement and exhibition on one loan", Target::Objects,
         [](SearchFormState &s) {
             s.keyedLists.insert(u("colMusAnforderung"), {{u("801"), u("801"), false}});
             // The exhibition box is given its shown text as well as the value 1 that lies behind
             // it.
             s.texts.insert(u("CBAusstellungen_O"), u("Rom"));
             s.itemData.insert(u("CBAusstellungen_O"), FieldValue(1));
         },
         idList({1})},
        {"lent once and lent now on one unfinished loan", Target::Objects,
         [](SearchFormState &s) {
             s.checks.insert(u("chkWurdeVerliehen_O"), true);
             s.checks.insert(u("chkIstVerliehen_O"), true);
         },
         idList({1, 2})},
        {"insurance from 1,5 to 1000", Target::Objects,
         [](SearchFormState &s) {
             s.texts.insert(u("txtVWert_O(0)"), u("1,5"));
             s.texts.insert(u("txtVWert_O(1)"), u("1000"));
         },
         idList({2})},
        {"designation through the archive box number or the object", Target::Objects,
         [](SearchFormState &s) { s.texts.insert(u("txtBezeichnung_O"), u("o'brien")); }, idList({1})},
        {"borrower with an umlaut in either case", Target::Objects,
         [](SearchFormState &s) { s.texts.insert(u("txtLeihnehmer_O"), u("ÖZTÜRK")); }, idList({1, 2})},
        {"requirement text", Target::Objects,
         [](SearchFormState &s) { s.texts.insert(u("txtAnforderung_O"), u("50 %")); }, idList({1})},
        {"outside source", Target::Objects,
         [](SearchFormState &s) { s.checks.insert(u("chkExtern_O"), true); }, idList({3})},
        {"the object's texts", Target::Objects,
         [](SearchFormState &s) { s.texts.insert(u("txtFreitxt_O"), u("vitrine")); }, idList({2})},
        {"museum last change", Target::Objects,
         [](SearchFormState &s) {
             // The museum search has its own check box and date pickers, separate from those of
             // the finds used above.
             s.checks.insert(u("chkLastChangeMus"), true);
             s.dates.insert(u("DTPickerV_O"), QDate(2026, 3, 10));
             s.dates.insert(u("DTPickerB_O"), QDate(2026, 3, 11));
         },
         idList({1})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The text after << is evaluated only when the comparison fails, and by then found() has
        // filled c with this case, so the message shows the right statement.
        EXPECT_EQ(found(k.setup, k.target), k.expected) << searchStatement(c, k.target).toStdString();
    }
}

// The typed inputs every text entry point must take literally.
const char *const kTypedFinds[] = {"O'Brien", "x' OR '1'='1", "\\'); DROP TABLE tbEFund; --",
                              "%",       "_",            "Öllampe",
                              "öllampe", "",             "0",
                              "!=",      "!=  Rom ",     "Rom"};

TEST_P(SearchFindCriteria, TypedTextsFindWhatTheyLiterallySay)
{
    // Counting the finds before and after all inputs shows that none of them, including the one
    // holding a DROP TABLE, changed the table.
    const QString countFinds = u("SELECT COUNT(*) FROM tbEFund");
    const int before = scalarRaw(countFinds).toInt();
    const QList<SingleFind> &rows = singleFinds();
    for (const char *raw : kTypedFinds) {
        const QString typed = u(raw);
        SCOPED_TRACE(raw);
        // When the text counts as not set, no condition is expected and every find belongs to the
        // result.
        const bool set = SearchPattern::textSet(typed);
        // Production place: one column, a negated text keeps empty ones.
        const SearchPattern::TypedText p = SearchPattern::typedText(typed, false);
        QStringList expected;
        for (const SingleFind &r : rows) {
            // A find is expected when the match differs from the negation. With Rom typed, a place
            // containing Rom is in (true against false); with the same text negated it is out
            // (true against true), and a place that does not match is in.
            if (!set || likeMatches(r.provenienz, u("%") + p.text + u("%")) != p.negated)
                expected << QString::number(r.id);
        }
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtHerstellung"), typed); }), expected);
        // Text fields: the find's note, place and number, the group's number.
        const SearchPattern::TypedText t = SearchPattern::typedText(typed, true);
        expected.clear();
        for (const SingleFind &r : rows) {
            const QString pattern = u("%") + t.text + u("%");
            // Stays null when no group has the id of the find, and is handed to likeMatches() in
            // that state as well.
            const char *groupNr = nullptr;
            for (const FindGroup &g : findGroups())
                if (g.id == r.grp)
                    groupNr = g.nr;
            // These four columns mirror the statement built while setHasRest is off. With the
            // restoration columns in use, this expectation would have to cover them too.
            const bool hit = likeMatches(r.memo, pattern) || likeMatches(groupNr, pattern) ||
                             likeMatches(r.verbleib, pattern) || likeMatches(r.nr, pattern);
            // The negation applies to the four columns together: one match in any of them is
            // enough to drop the find from a negated search.
            if (!set || hit != t.negated)
                expected << QString::number(r.id);
        }
        EXPECT_EQ(found([&](SearchFormState &s) { s.texts.insert(u("txtMemo"), typed); }), expected);
        // The other entry points: the statements run.
        for (const char *box : {"txtFndLage", "txtArchiv"})
            EXPECT_NO_THROW(found([&](SearchFormState &s) { s.texts.insert(u(box), typed); }));
        // The typed text goes in as a name, with the flag set to true. Only the absence of an
        // exception is checked here, not which finds come back.
        EXPECT_NO_THROW(found([&](SearchFormState &s) { s.keyedLists.insert(u("colDetails"), {{u("x"), typed, true}}); }));
        for (const char *box : {"txtBezeichnung_O", "txtAnforderung_O", "txtFreitxt_O", "txtLeihnehmer_O",
                                "txtVWert_O(0)"})
            EXPECT_NO_THROW(found([&](SearchFormState &s) { s.texts.insert(u(box), typed); }, Target::Objects));
    }
    EXPECT_EQ(scalarRaw(countFinds).toInt(), before);
}

TEST_P(SearchFindCriteria, ListIdThatIsNoNumberIsTheConversionError)
{
    for (const char *list : {"colRestBearb", "colDetails", "colMusAnforderung"}) {
        SCOPED_TRACE(list);
        // The answer to the error has to be scripted before collecting, because the error is
        // raised while the criteria are being built.
        script({u("error: 2")});
        const int m = mark();
        collect([&](SearchFormState &s) {
            // The first text, 7, would convert without trouble. The error shows that the second
            // text is the one taken as the id.
            s.keyedLists.insert(u(list), {{u("7"), u("7 OR 1=1"), false}});
            s.choose(u("DCAsg"), u("Grabung"), u("2"));
        });
        // Exactly one report may appear, and it must be of the error kind.
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_FALSE(c.SearchSQL.SQL().contains(u("1=1")));
    }
    // Leaving in the middle of the details: their tables stay without the
    // condition, the closing fields are not added.
    script({u("error: 2")});
    collect([](SearchFormState &s) {
        s.choose(u("DCAsg"), u("Grabung"), u("2"));
        // The first entry is valid and the second is not, so the builder stops after it has
        // already added the table for the second one.
        s.keyedLists.insert(u("colDetails"), {{u("500"), u("500"), false}, {u("x"), u("x"), false}});
    });
    // tbEFund and tbFundGrp are absent because the run ended before the closing find fields, while
    // both detail tables are already in the list.
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbFundDetails tbFundDetails0"), u("tbFundDetails tbFundDetails1")}));
    // The excavation was collected before the details and keeps its condition. The details
    // condition is missing altogether, even for the valid entry 500.
    EXPECT_EQ(where(), QStringList{u("tbFundGrp.FndAsgNr = 2")});
    // Saving stays off after an interrupted run, even though one usable condition was collected.
    EXPECT_FALSE(c.saveEnabled);
}

TEST_P(SearchFindCriteria, MuseumBuilderIsSkippedWithoutItsTable)
{
    conn().execute(u("DROP TABLE tbMusObj"));
    // The cache has to be cleared after the drop, or a remembered catalogue could still report the
    // table as present.
    conn().clearCatalogCache();
    collect([](SearchFormState &s) { s.checks.insert(u("chkExtern_O"), true); });
    // The ticked box would normally add a condition and a line; without the table it must leave no
    // trace.
    EXPECT_EQ(c.SearchSQL.SQL(), QString());
    EXPECT_EQ(c.CritCount, 0);
}

// Parameterized tests run only once they are instantiated, so this line is what makes every test
// above run on the database kinds.
SEDIMO_DB_BACKENDS(SearchFindCriteria);

} // namespace
