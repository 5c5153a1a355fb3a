// The criteria builders of the feature and find-group tabs as statement
// texts and criteria lines, and the protocol they follow, without a database.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/mHelper.h"
#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QDate>

namespace {

// GoogleTest builds a new object for each test, so s and c start fresh there. Within one test they
// persist, and a further collect() runs on what the previous one left behind.
class SearchCriteriaText : public SedimoTest
{
protected:
    // The Oracle cases change the database kind; the others build the file
    // database's texts.
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The database kind is global to the program, so it is set before each test and put back
        // afterwards; a test that switches to 1 would otherwise change the texts of the next one.
        Module1::setDbKind(0);
    }
    void TearDown() override
    {
        Module1::setDbKind(0);
        SedimoTest::TearDown();
    }
    // The collect run over the state; the statement it leaves.
    QString collect()
    {
        // Statement, lines and count are rebuilt from the state on each run. The tests that call
        // this several times rely on it.
        c.collectSearchCriteria(s);
        return c.SearchSQL.SQL();
    }
    // The list ends with one empty entry after the real lines, which is why the expectations end
    // in an empty text. CritCount does not include it.
    QStringList lines() const { return c.CritText; }

    SearchFormState s;
    SearchCriteria c;
};

TEST_F(SearchCriteriaText, NothingSetLeavesEmptyStatementOneEmptyLineAndSavingOff)
{
    // Leftovers of an earlier search are planted in the flag, the lines, the count and the
    // statement, so the test shows that a run clears all four even when no field is filled.
    c.saveEnabled = true;
    c.CritText = {u("alt"), u("")};
    c.CritCount = 1;
    c.SearchSQL.AddTable(u("tbAlt"));
    EXPECT_EQ(collect(), QString());
    EXPECT_EQ(lines(), QStringList{QString()});
    EXPECT_EQ(c.CritCount, 0);
    EXPECT_FALSE(c.saveEnabled);
}

TEST_F(SearchCriteriaText, ExcavationAloneIsOneTableOneConditionOneFieldOneLine)
{
    // choose() takes the control's name, the shown text and the remembered value. The value 5 goes
    // into the condition and the text "Grabung Nord" into the criteria line.
    s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("5"));
    EXPECT_EQ(collect(), u("SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnAsgnr = 5)"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Ausgrabung: Grabung Nord"), u("")}));
    EXPECT_EQ(c.CritCount, 1);
    EXPECT_TRUE(c.saveEnabled);
}

TEST_F(SearchCriteriaText, ComboCountsOnlyWithListMatchAndRememberedValue)
{
    // Each of the three combos fails in one point: this one has text and value but no match in its
    // list, the next remembers 0, and the last remembers nothing.
    s.lookups.insert(u("DCAsgBFN"), {u("Grabung Nord"), false, u("5")});
    s.choose(u("DCSchnittBFN"), u("S1"), u("0"));     // after the Delete key
    s.choose(u("DCFlaecheBFN"), u("F1"), u(""));
    EXPECT_EQ(collect(), QString());
    EXPECT_FALSE(c.saveEnabled);
}

// Both criteria use tbStrat without separate aliases, so both conditions apply to the same link
// row: feature 7 must be linked by relation 300 itself, not by some other relation.
TEST_F(SearchCriteriaText, LinkTableOfTwoCriteriaStandsOnceWithItsJoinTwice)
{
    s.choose(u("DCStratBFN"), u("liegt über"), u("300"));
    s.choose(u("DCBefStratBFN"), u("7"), u("7"));
    // Each criterion adds the table and its join by itself. A repeated table is dropped, a
    // repeated condition is not, and the doubled join does not change the result.
    EXPECT_EQ(collect(),
              u("SELECT tbBefund.BfnID FROM tbStrat, tbBefund WHERE (tbStrat.StratAuswahlID = 300) "
                "AND (tbStrat.StratBfnID = tbBefund.BfnID) AND (tbStrat.StratBezugBfnID = 7) AND "
                "(tbStrat.StratBfnID = tbBefund.BfnID)"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Strat.-Bezug: liegt über"),
                                    u("Befund - Strat.-Bezug zu Befund: 7"), u("")}));
}

TEST_F(SearchCriteriaText, DetailKindAndRangesShareOneDetailRow)
{
    s.choose(u("DCAngabeBFN"), u("Koordinate"), u("961"));
    // The decimal comma becomes a point in the statement, "1,5" to 1.5, while the criteria line
    // keeps the typed form. Y has no upper end, so -3 stands for both ends, in the condition and
    // in the lines.
    s.texts = {{u("txtXVonBFN"), u("1,5")}, {u("txtXBisBFN"), u("2")}, {u("txtYVonBFN"), u("-3")}};
    // The join appears three times, once for the detail kind and once for each of the two ranges.
    // Both ranges share one condition, so a single detail row has to satisfy them together with
    // kind 961.
    EXPECT_EQ(collect(),
              u("SELECT tbBefund.BfnID FROM tbBefAngabe, tbBefund WHERE (tbBefAngabe.BfnID = "
                "tbBefund.BfnID) AND (tbBefAngabe.BefAngabe = 961) AND (tbBefAngabe.BfnID = "
                "tbBefund.BfnID) AND (tbBefAngabe.BfnID = tbBefund.BfnID) AND "
                "((tbBefAngabe.xKoord BETWEEN 1.5 AND 2 AND tbBefAngabe.yKoord BETWEEN -3 AND -3 ))"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Befundangabe: Koordinate"),
                                    u("Befund - Befundangabe X-Koord von: 1,5"),
                                    u("Befund - Befundangabe X-Koord bis: 2"),
                                    u("Befund - Befundangabe Y-Koord von: -3"),
                                    u("Befund - Befundangabe Y-Koord bis: -3"), u("")}));
}

TEST_F(SearchCriteriaText, DetailRangeReadsZeroAsNotGivenAndNonNumbersAsNoRange)
{
    // A range needs a lower end that is a number other than 0. An upper end that is 0 or no number
    // takes over the lower one, so "-5" with "abc" becomes BETWEEN -5 AND -5. A null condition
    // means that none is expected.
    struct Case
    {
        const char *von, *bis, *condition;
    };
    const Case cases[] = {
        {"0", "5", nullptr},                                     // von 0: no range
        {"-5", "0", "(tbBefAngabe.Wert BETWEEN -5 AND -5 )"},      // bis 0: bis = von
        {"-5", "abc", "(tbBefAngabe.Wert BETWEEN -5 AND -5 )"},
        {"abc", "5", nullptr},                                   // no message either
        {"", "5", nullptr},                                      // a bis alone
        {"1.234", "", nullptr},                                  // ambiguous: no number
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.von);
        s.texts = {{u("txtWertVonBFN"), u(k.von)}, {u("txtWertBisBFN"), u(k.bis)}};
        collect();
        const QStringList where = c.SearchSQL.getWhereClauses();
        // Without a range the join must be missing as well; left alone, it would limit the result
        // to features that have a detail row.
        if (!k.condition)
            EXPECT_TRUE(where.isEmpty()) << where.join(u(" | ")).toStdString();
        else
            EXPECT_EQ(where, (QStringList{u("tbBefAngabe.BfnID = tbBefund.BfnID"), u(k.condition)}));
    }
}

TEST_F(SearchCriteriaText, MainEntryTakesInSubEntriesAndSubEntryOnlyItself)
{
    // A main entry alone finds the records that carry 100 themselves and those whose entry has 100
    // in AuswahlNr, which is how the sub-entries point to their main entry.
    s.choose(u("DCKurzAnspracheBFN"), u("Grube"), u("100"));
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("tbBefund.BfnKurzansprache = 100 OR tbBefund.BfnKurzansprache IN "
                            "(SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr "
                            "= 100)")});
    EXPECT_EQ(lines(), (QStringList{u("Befund - AnspracheHaupt: Grube"), u("")}));

    // The sub entry counts by its remembered value alone.
    s.lookups.insert(u("DCKurzAnspracheUnterBFN"), {u("Pfostengrube"), false, u("101")});
    s.choose(u("DCDatierungBFN(0)"), u("Römisch"), u("200"));
    // With a sub-entry given, its id replaces the main condition altogether: 201 stands alone and
    // 200 is gone. The criteria lines still name both levels.
    s.choose(u("DCDatierungBFN(1)"), u("Mittelkaiserzeit"), u("201"));
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("tbBefund.BfnKurzansprache = 101"), u("tbBefund.BfnDatierung = 201")}));
    EXPECT_EQ(lines(), (QStringList{u("Befund - AnspracheHaupt: Grube"),
                                    u("Befund - AnspracheUnter: Pfostengrube"),
                                    u("Befund - DatierungHaupt: Römisch"),
                                    u("Befund - DatierungUnter: Mittelkaiserzeit"), u("")}));
}

TEST_F(SearchCriteriaText, YearsInEitherOrderGiveTheSameOverlap)
{
    s.texts = {{u("txtVonBFN"), u("1200")}, {u("txtBisBFN"), u("1100")}};
    collect();
    // The pairs joined by OR make the order of the two years irrelevant: the first reduces to an
    // end of at least 1100, the second to a start of at most 1200. A feature dated 1150 to 1180 is
    // found, one dated 1210 to 1250 fails the second condition. The third keeps out records with a
    // 0 as a year.
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("tbBefund.BfnJahrBis >= 1100 OR tbBefund.BfnJahrBis >= 1200"),
                           u("tbBefund.BfnJahrVon <= 1200 OR tbBefund.BfnJahrVon <= 1100"),
                           u("tbBefund.BfnJahrVon <> 0 AND tbBefund.BfnJahrBis <> 0")}));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Von Jahr: 1200"), u("Befund - Bis Jahr: 1100"), u("")}));

    s.texts = {{u("txtBisBFN"), u("900")}};
    collect();
    // With one year given, 900 serves as both ends, and both halves of the condition are the same.
    EXPECT_EQ(c.SearchSQL.getWhereClauses().first(),
              u("tbBefund.BfnJahrBis >= 900 OR tbBefund.BfnJahrBis >= 900"));
}

TEST_F(SearchCriteriaText, RecordNumbersCompareTheSortKeyOfTheVonNumber)
{
    // The lower number picks the sort column: "12a" starts with digits and leads to Sort1, "A7"
    // starts with a letter and leads to Sort3 with 7. The upper number gives just its digits, so
    // "12" to "A9" compares Sort1 with 12 and 9. Numbers are cut after nine digits, which makes
    // both ends of the last case 123456789.
    struct Case
    {
        const char *von, *bis, *condition;
    };
    const Case cases[] = {
        {"12a", "20", "tbBefund.Sort1 BETWEEN 12 AND 20"},
        {"A7", "B9", "tbBefund.Sort3 BETWEEN 7 AND 9"},
        {"12", "A9", "tbBefund.Sort1 BETWEEN 12 AND 9"},
        {"12", "", nullptr},
        {"A", "B", nullptr},
        {"0", "9", nullptr},
        {"1234567890123", "1234567899", "tbBefund.Sort1 BETWEEN 123456789 AND 123456789"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.von);
        s.texts = {{u("txtBfnNrVon"), u(k.von)}, {u("txtBfnNrBis"), u(k.bis)}};
        collect();
        // If one end is missing, is 0 or has no digits, neither a condition nor a line is added,
        // so the lines do not claim a filter that is not there.
        if (!k.condition) {
            EXPECT_EQ(c.SearchSQL.SQL(), QString());
            EXPECT_EQ(c.CritCount, 0);
            continue;
        }
        EXPECT_EQ(c.SearchSQL.getWhereClauses(), QStringList{u(k.condition)});
        EXPECT_EQ(lines(), (QStringList{u("Befund - BefundNr von: ") + u(k.von),
                                        u("Befund - BefundNr bis: ") + u(k.bis), u("")}));
    }
    // Find-group numbers follow the same rule on the columns of their own table.
    s.texts = {{u("txtFndGrpNrVon"), u("A5")}, {u("txtFndGrpNrBis"), u("A9")}};
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(), QStringList{u("tbFundGrp.Sort3 BETWEEN 5 AND 9")});
}

TEST_F(SearchCriteriaText, NameModesMatchPhaseAndComplexByTypedName)
{
    // In this mode the typed text counts in place of the remembered value. The complexes below
    // have the value 12 but an empty text, so they add nothing.
    Module1::setIsMode4(true);
    // A complex remembered from an earlier choice, its text emptied.
    s.lookups.insert(u("DCBfnKomplexBFN"), {u(""), true, u("12")});
    s.lookups.insert(u("DCBfnKomplexFnd"), {u(""), true, u("12")});
    EXPECT_EQ(collect(), QString());

    // The reverse case: neither a list match nor a value, yet the typed name makes a criterion.
    s.lookups.insert(u("DCBauPhaseBFN"), {u("Phase 2"), false, u("")});
    s.lookups.insert(u("DCBauphaseFnd"), {u("K%"), false, u("")});
    collect();
    // The name goes into LIKE as typed, so a "%" in it works as a wildcard: "K%" finds the phases
    // whose name begins with K.
    EXPECT_EQ(c.SearchSQL.SQL(),
              u("SELECT tbBefund.BfnID, tbFundGrp.FndGrpID, tbFundGrp.FndNr FROM tbBfnBauBezug, "
                "tbBefund, tbFundGrp WHERE (tbBfnBauBezug.BfnID = tbBefund.BfnID AND "
                "tbBfnBauBezug.BauPhaseID IN (SELECT tbBauphase.BauPhaseID FROM tbBauphase WHERE "
                "Bezeichnung LIKE 'Phase 2') ) AND (tbFundGrp.FndPhase IN (SELECT "
                "tbBauphase.BauPhaseID FROM tbBauphase WHERE Bezeichnung LIKE 'K%') )"));
    // The find-group phase brings a line and the feature phase brings none here, so lines and
    // conditions need not match one to one.
    EXPECT_EQ(lines(), (QStringList{u("Fund - Phase: K%"), u("")}));
}

TEST_F(SearchCriteriaText, ExtendedModeSearchesTrenchNumbersContainingTheText)
{
    Module1::setIsExtendedMode(true);
    // Although this choice has a list match and the value 4, the extended mode searches by its
    // text. The find-group field after it has no match and no value and is searched in the same
    // way.
    s.choose(u("DCSchnittBFN"), u("O'3"), u("4"));
    s.lookups.insert(u("DCSchnittFnd"), {u("O'3"), false, u("")});
    collect();
    // The text is enclosed in "%" and its apostrophe doubled, so "O'3" becomes '%O''3%'. The
    // criteria lines show it with a single apostrophe.
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("tbSchnittzuordnung.BfnID = tbBefund.BfnID AND "
                             "tbSchnittzuordnung.SchnittID IN (SELECT tbSchnitt.SchnittID FROM "
                             "tbSchnitt WHERE SchnittNr LIKE '%O''3%') "),
                           u("tbFundGrp.FndSchnitt IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt "
                             "WHERE SchnittNr LIKE '%O''3%') ")}));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Schnitt: O'3"), u("Fund - Schnitt: O'3"), u("")}));
}

TEST_F(SearchCriteriaText, LoadedListsAloneStillAddTheirBaseTables)
{
    // The list conditions arrive as finished SQL and are put into the statement in parentheses, so
    // an OR inside one could not reach beyond it.
    s.BfnListSQL = u(" tbBefund.BfnNr IN ('1','O''B') ");
    s.FndGrpListSQL = u(" tbFundGrp.FndGrpID IN (3,4) ");
    // No other field is filled, so the lists themselves have to bring in the tables, and with them
    // the id columns. Without that the conditions would name tables missing from FROM.
    EXPECT_EQ(collect(),
              u("SELECT tbBefund.BfnID, tbFundGrp.FndGrpID, tbFundGrp.FndNr FROM tbBefund, "
                "tbFundGrp WHERE (( tbBefund.BfnNr IN ('1','O''B') )) AND (( tbFundGrp.FndGrpID IN "
                "(3,4) ))"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Liste geladen: vorher gewählte Befunde"),
                                    u("Funde - Liste geladen: vorher gewählte Funde"), u("")}));
    EXPECT_TRUE(c.saveEnabled);
}

TEST_F(SearchCriteriaText, SuchBfnSqlAddsTheFeatureCriteriaAgain)
{
    s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("5"));
    collect();
    // This call adds to the collected statement and does not start a new one: the id column, the
    // condition and the criteria line appear twice, whereas the table appears once.
    c.suchBfnSQL(s);
    EXPECT_EQ(c.SearchSQL.SQL(), u("SELECT tbBefund.BfnID, tbBefund.BfnID FROM tbBefund WHERE "
                                   "(tbBefund.BfnAsgnr = 5) AND (tbBefund.BfnAsgnr = 5)"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Ausgrabung: Grabung Nord"),
                                    u("Befund - Ausgrabung: Grabung Nord"), u("")}));
    EXPECT_EQ(c.CritCount, 2);
}

TEST_F(SearchCriteriaText, FindGroupLinksFeatureOnceAndJoinsIt)
{
    s.choose(u("DCAsgBFN"), u("Grabung Nord"), u("5"));
    s.choose(u("DCBfnNrFnd"), u("17"), u("17"));
    s.choose(u("DCDatierungFnd(0)"), u("Römisch"), u("200"));
    // Both tabs need tbBefund, but it stands in FROM once, and the join ties each find group to
    // its feature. Were it listed without the join, each group would be paired with each feature
    // of the excavation.
    EXPECT_EQ(collect(),
              u("SELECT tbBefund.BfnID, tbFundGrp.FndGrpID, tbFundGrp.FndNr FROM tbBefund, "
                "tbFundGrp WHERE (tbBefund.BfnAsgnr = 5) AND (tbBefund.BfnID = tbFundGrp.FndBfnNr) "
                "AND (tbFundGrp.FndBfnNr =  17) AND ((tbFundGrp.FndDatierungVon = 200 OR "
                "tbFundGrp.FndDatierungBis = 200))"));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Ausgrabung: Grabung Nord"), u("Fund - BefundNr: 17"),
                                    u("Fund - Datierung: Römisch"), u("")}));
}

TEST_F(SearchCriteriaText, CoordinatesInLocalOrGlobalColumnsWithDecimalPoint)
{
    // Each axis leaves one end out: X has no upper end, Y has 0 as its lower end, Z has no lower
    // end. The end that is given serves for both, so Y becomes BETWEEN 5 AND 5. Unlike the detail
    // ranges, an upper end alone is enough here.
    s.texts = {{u("txtKoordVonFnd(0)"), u("3,5")},
               {u("txtKoordVonFnd(1)"), u("0")},
               {u("txtKoordBisFnd(1)"), u("5")},
               {u("txtKoordBisFnd(2)"), u("10")}};
    // The option picks the columns: 0 takes FndKoordX, Y and Z, 1 takes FndKoordRechts, Hoch and
    // HueNN. Numbers and criteria lines are the same for both.
    s.checks.insert(u("OptKoordFnd(0)"), true);
    collect();
    const QStringList local = {u("tbFundGrp.FndKoordX BETWEEN 3.5 AND 3.5"),
                               u("tbFundGrp.FndKoordY BETWEEN 5 AND 5"),
                               u("tbFundGrp.FndKoordZ BETWEEN 10 AND 10")};
    EXPECT_EQ(c.SearchSQL.getWhereClauses(), local);
    const QStringList shown = {u("Fund - X-Koordinate von: 3,5"), u("Fund - X-Koordinate bis: 3,5"),
                               u("Fund - Y-Koordinate von: 5"),   u("Fund - Y-Koordinate bis: 5"),
                               u("Fund - Höhe von: 10"),          u("Fund - Höhe bis: 10"),
                               u("")};
    EXPECT_EQ(lines(), shown);

    // The two options are separate entries in the state, which does not enforce that one excludes
    // the other, so the first has to be cleared by hand.
    s.checks.insert(u("OptKoordFnd(0)"), false);
    s.checks.insert(u("OptKoordFnd(1)"), true);
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("tbFundGrp.FndKoordRechts BETWEEN 3.5 AND 3.5"),
                           u("tbFundGrp.FndKoordHoch BETWEEN 5 AND 5"),
                           u("tbFundGrp.FndKoordHueNN BETWEEN 10 AND 10")}));
    EXPECT_EQ(lines(), shown);
}

TEST_F(SearchCriteriaText, NonNumericCoordinateIsReportedOncePerCollectRun)
{
    // "abc" is reported and then treated as not given, so the upper end 7 also becomes the lower
    // one.
    s.texts = {{u("txtKoordVonFnd(0)"), u("abc")}, {u("txtKoordBisFnd(0)"), u("7")}};
    s.checks.insert(u("OptKoordFnd(0)"), true);
    for (int run = 0; run < 2; ++run) {
        // Queues the answer to the message box before the run that raises it. The second pass
        // shows that the message comes again with a new run and still just once in it.
        script({u("msgbox: OK")});
        const int m = mark();
        collect();
        EXPECT_EQ(textsSince(m), QStringList{u("Bitte im numerischen Format eingeben!")});
        EXPECT_EQ(c.SearchSQL.getWhereClauses(),
                  QStringList{u("tbFundGrp.FndKoordX BETWEEN 7 AND 7")});
    }
}

TEST_F(SearchCriteriaText, TextFieldsTakeInRestorationColumnsWhenThoseAreInUse)
{
    s.texts = {{u("txtMemoFnd"), u("Grube")}};
    // With this switch off the search covers four columns; with both switches set further down,
    // two restoration columns are added between FndNr and FndSonstiges.
    Module1::setHasRest(false);
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("tbFundGrp.FndMemo LIKE '%Grube%' OR tbFundGrp.FndNr LIKE '%Grube%' OR "
                            "tbFundGrp.FndSonstiges LIKE '%Grube%' OR tbFundGrp.FndLage LIKE "
                            "'%Grube%'")});
    EXPECT_EQ(lines(), (QStringList{u("Fund - Textsuche: 'Grube'"), u("")}));

    Module1::setHasRest(true);
    mHelper::setModRestaurierung(true);
    // A leading "!=" turns the search round, and the blanks around the word are dropped. The
    // columns are then joined by AND, since none may contain the word. NOT LIKE on NULL is not
    // true in SQL, so without the IS NULL parts records with an empty column would be lost.
    s.texts = {{u("txtMemoFnd"), u("!=  Grube  ")}};
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("(tbFundGrp.FndMemo NOT LIKE '%Grube%' OR tbFundGrp.FndMemo IS NULL) AND "
                            "(tbFundGrp.FndNr NOT LIKE '%Grube%' OR tbFundGrp.FndNr IS NULL) AND "
                            "(tbFundGrp.RestAltBeschreibung NOT LIKE '%Grube%' OR "
                            "tbFundGrp.RestAltBeschreibung IS NULL) AND (tbFundGrp.RestAltBemerkung "
                            "NOT LIKE '%Grube%' OR tbFundGrp.RestAltBemerkung IS NULL) AND "
                            "(tbFundGrp.FndSonstiges NOT LIKE '%Grube%' OR tbFundGrp.FndSonstiges IS "
                            "NULL) AND (tbFundGrp.FndLage NOT LIKE '%Grube%' OR tbFundGrp.FndLage IS "
                            "NULL)")});
    EXPECT_EQ(lines(), (QStringList{u("Fund - Textsuche: nicht enthalten: 'Grube'"), u("")}));

    // A zero is no search text for the text fields.
    s.texts = {{u("txtMemoFnd"), u("0")}};
    EXPECT_EQ(collect(), QString());
}

TEST_F(SearchCriteriaText, ArchiveSearchKeepsItsTwoBlankOperatorsAndJoinTail)
{
    // In this field "0" is an ordinary search text, unlike in the text field of the test before.
    s.texts = {{u("txtArchivFnd"), u("0")}};
    collect();
    // The tail joins the three aliases of tbAuswahl, one for each archive column that refers to
    // it, and ties the archive row to its find group. It follows the bracketed alternatives: AND
    // binds tighter than OR, so without those brackets it would apply to the last alternative
    // alone.
    const QString tail = u("AND tbArchiv.FndID = FndGrpID AND FndArt = 1 AND A1.AuswahlID = "
                           "tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung AND "
                           "A4.AuswahlID = tbArchiv.StOSonst)");
    EXPECT_EQ(c.SearchSQL.getTableNames(),
              (QStringList{u("tbArchiv"), u("tbAuswahl A1"), u("tbAuswahl A3"), u("tbAuswahl A4"),
                           u("tbFundGrp")}));
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("(((A1.AuswahlKategorie LIKE '%0%') OR (A3.AuswahlKategorie LIKE '%0%') "
                            "OR (A4.AuswahlKategorie  LIKE '%0%') OR (tbArchiv.RegalPlatzArchiv LIKE "
                            "'%0%') OR (tbArchiv.KartonNr LIKE '%0%') OR (tbArchiv.StOBemerkungen "
                            "LIKE '%0%') OR (tbArchiv.Leihnehmer LIKE '%0%') OR "
                            "(tbArchiv.Ausstellungen LIKE '%0%') OR (tbArchiv.SonderAusstellungen "
                            "LIKE '%0%')) ") + tail});
    EXPECT_EQ(lines(), (QStringList{u("Fund - Textsuche im Archiv : '0'"), u("")}));

    // Negated, the alternatives become nine conditions joined by AND, each with its IS NULL part,
    // while the join tail stays the same.
    s.texts = {{u("txtArchivFnd"), u("!=Box")}};
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("((((A1.AuswahlKategorie NOT LIKE '%Box%' OR A1.AuswahlKategorie IS "
                            "NULL)) AND ((A3.AuswahlKategorie NOT LIKE '%Box%' OR "
                            "A3.AuswahlKategorie IS NULL)) AND ((A4.AuswahlKategorie NOT  LIKE "
                            "'%Box%' OR A4.AuswahlKategorie IS NULL)) AND "
                            "((tbArchiv.RegalPlatzArchiv NOT LIKE '%Box%' OR "
                            "tbArchiv.RegalPlatzArchiv IS NULL)) AND ((tbArchiv.KartonNr NOT LIKE "
                            "'%Box%' OR tbArchiv.KartonNr IS NULL)) AND ((tbArchiv.StOBemerkungen "
                            "NOT LIKE '%Box%' OR tbArchiv.StOBemerkungen IS NULL)) AND "
                            "((tbArchiv.Leihnehmer NOT LIKE '%Box%' OR tbArchiv.Leihnehmer IS "
                            "NULL)) AND ((tbArchiv.Ausstellungen NOT LIKE '%Box%' OR "
                            "tbArchiv.Ausstellungen IS NULL)) AND "
                            "((tbArchiv.SonderAusstellungen NOT LIKE '%Box%' OR "
                            "tbArchiv.SonderAusstellungen IS NULL))) ") + tail});
}

// LIKE distinguishes case in Oracle by default, so column and pattern are both put into capitals;
// "grube" and "Grube" then give the same hits. The IS NULL parts need no folding.
TEST_F(SearchCriteriaText, OracleFoldsColumnAndPatternOfTextSearches)
{
    Module1::setDbKind(1);
    s.texts = {{u("txtMemoBFN"), u("!=Grube")}, {u("txtMemoFnd"), u("Grube")}};
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("((UPPER(tbBefund.BfnMemo ) NOT LIKE UPPER('%Grube%') OR "
                             "tbBefund.BfnMemo IS NULL) AND (UPPER(tbBefund.BfnLage ) NOT LIKE "
                             "UPPER('%Grube%') OR tbBefund.BfnLage IS NULL) AND "
                             "(UPPER(tbBefund.BfnNr ) NOT LIKE UPPER('%Grube%') OR tbBefund.BfnNr "
                             "IS NULL))"),
                           u("UPPER(tbFundGrp.FndMemo) LIKE UPPER('%Grube%') OR "
                             "UPPER(tbFundGrp.FndNr) LIKE UPPER('%Grube%') OR "
                             "UPPER(tbFundGrp.FndSonstiges) LIKE UPPER('%Grube%') OR "
                             "UPPER(tbFundGrp.FndLage) LIKE UPPER('%Grube%')")}));
    EXPECT_EQ(c.CritText.first(), u("Befund - Textsuche: nicht enthalten: 'Grube'"));

    s.texts = {{u("txtArchivFnd"), u("!=Box")}};
    collect();
    // value(0) gives an empty text when there is no condition, so a missing clause fails the
    // checks below instead of reading outside the list.
    const QString archive = c.SearchSQL.getWhereClauses().value(0);
    EXPECT_TRUE(archive.startsWith(u("((((UPPER(A1.AuswahlKategorie) NOT LIKE UPPER('%Box%') OR "
                                     "A1.AuswahlKategorie IS NULL)) AND ((UPPER(A3.AuswahlKategorie) "
                                     "NOT LIKE UPPER('%Box%')")))
        << archive.toStdString();
    EXPECT_TRUE(archive.contains(u("UPPER(A4.AuswahlKategorie) NOT  LIKE UPPER('%Box%')")));

    s.texts = {{u("txtMemoBFN"), u("Grube")}};
    collect();
    // The texts are compared character by character, so the blanks inside UPPER( ) and the missing
    // one before LIKE are part of the expectation, although SQL ignores them.
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("(UPPER(tbBefund.BfnMemo )LIKE UPPER('%Grube%') Or "
                            "UPPER(tbBefund.BfnLage  )LIKE UPPER('%Grube%') Or UPPER(tbBefund.BfnNr "
                            " )LIKE UPPER('%Grube%'))")});
}

TEST_F(SearchCriteriaText, LastChangeSpansTheWholeBisDayAndNeedsBothDatesInOrder)
{
    s.checks.insert(u("chkLastChangeBFN"), true);
    // Both ends are the same day. The upper bound is written as "before the next day", 11 March,
    // so a change at any time on 10 March is found; comparing with 10 March itself would stop at
    // midnight.
    s.dates = {{u("DTPickerVonBFN"), QDate(2026, 3, 10)}, {u("DTPickerBisBFN"), QDate(2026, 3, 10)}};
    collect();
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              QStringList{u("tbBefund.LastChange >= #2026-03-10# AND tbBefund.LastChange < "
                            "#2026-03-11#")});
    // The lines show the day that was entered, not the shifted bound.
    EXPECT_EQ(lines(), (QStringList{u("Befund - letzte Änderung von: 10-03-2026"),
                                    u("Befund - letzte Änderung bis: 10-03-2026"), u("")}));

    // Three ways to get no criterion follow: dates in reverse order, which are not swapped as
    // years are, a missing second date, and valid dates with the box unticked.
    s.dates = {{u("DTPickerVonBFN"), QDate(2026, 3, 11)}, {u("DTPickerBisBFN"), QDate(2026, 3, 10)}};
    EXPECT_EQ(collect(), QString());
    s.dates = {{u("DTPickerVonBFN"), QDate(2026, 3, 10)}};
    EXPECT_EQ(collect(), QString());
    s.checks.insert(u("chkLastChangeBFN"), false);
    s.dates = {{u("DTPickerVonBFN"), QDate(2026, 3, 10)}, {u("DTPickerBisBFN"), QDate(2026, 3, 10)}};
    EXPECT_EQ(collect(), QString());
}

// A remembered value that is no whole number never reaches the statement:
// it is the conversion error, and the reporter's answer decides what stays.
TEST_F(SearchCriteriaText, ReporterAnswersOnAFailingStepActAsTheProtocolSays)
{
    // Three criteria are set up: a failing one on the feature tab, a good one after it on the same
    // tab, and a good one on the find-group tab. Which of them survive shows how far each answer
    // reaches.
    s.choose(u("DCStratBFN"), u("liegt über"), u("5 OR 1=1"));
    s.choose(u("DCAsgFnd"), u("Grabung Nord"), u("5"));
    s.texts = {{u("txtMemoBFN"), u("Grube")}};

    // 1: the half-built criterion stays (its table without condition or
    // line), the feature builder goes on.
    script({u("error: 1")});
    collect();
    // tbStrat is there because the builder adds the table before it converts the value. tbBefund
    // comes in with the text search, which is reached because the builder went on.
    EXPECT_EQ(c.SearchSQL.getTableNames(), (QStringList{u("tbStrat"), u("tbBefund"), u("tbFundGrp")}));
    EXPECT_FALSE(c.SearchSQL.SQL().contains(u("1=1")));
    EXPECT_EQ(lines(), (QStringList{u("Befund - Textsuche: 'Grube'"), u("Fund - Ausgrabung: Grabung Nord"),
                                    u("")}));

    // 2: the feature builder ends there; the find-group builder still runs.
    script({u("error: 2")});
    collect();
    // tbBefund is missing now: the builder ended at the failing step, before the text search could
    // add it.
    EXPECT_EQ(c.SearchSQL.getTableNames(), (QStringList{u("tbStrat"), u("tbFundGrp")}));
    EXPECT_EQ(c.SearchSQL.getWhereClauses(), QStringList{u("tbFundGrp.FndAsgNr = 5")});
    EXPECT_EQ(lines(), (QStringList{u("Fund - Ausgrabung: Grabung Nord"), u("")}));
    // The surviving find-group criterion is enough to keep saving on, even though the feature tab
    // failed.
    EXPECT_TRUE(c.saveEnabled);

    // 0: the step runs again (and fails again here) before the next answer.
    script({u("error: 0"), u("error: 2")});
    const int m = mark();
    collect();
    EXPECT_EQ(kindsSince(m), (QStringList{u("error"), u("error")}));
    EXPECT_EQ(c.SearchSQL.getTableNames(), (QStringList{u("tbStrat"), u("tbFundGrp")}));
}

TEST_F(SearchCriteriaText, ReadyLinesOfKeyedListsAreAppendedInTickOrder)
{
    // The entries carry their finished criteria line as the second member, and it is taken over
    // unchanged.
    s.keyedLists.insert(u("colFndEigen"), {{u("11"), u("Einzelfund - Form: Rand"), false},
                                           {u("12"), u("Einzelfund - Form: Boden"), false}});
    s.keyedLists.insert(u("colRestBearbStr"), {{u("7"), u("Einzelfund - Restaurierung - Reinigung"), false}});
    // An entry with an empty line is passed over, so it neither leaves a gap in the list nor
    // raises the count.
    s.keyedLists.insert(u("colMusAnforderungTxt"), {{u("9"), u(""), false}});
    // Name and text are joined with ": ". The line goes in front of the closing empty entry, which
    // stays last through all the calls that follow.
    c.addCriteriaText(u("Befund - Textsuche"), u("'x'"));
    c.addDetailCriteriaText(s);
    c.addObjCriteriaText(s);
    EXPECT_EQ(lines(), (QStringList{u("Befund - Textsuche: 'x'"), u("Einzelfund - Form: Rand"),
                                    u("Einzelfund - Form: Boden"),
                                    u("Einzelfund - Restaurierung - Reinigung"), u("")}));
    // One line added directly and three from the lists make 4; the closing empty entry is not
    // counted.
    EXPECT_EQ(c.CritCount, 4);
}

TEST_F(SearchCriteriaText, OracleFoldsSingleFindAndMuseumTextSearchesOnly)
{
    Module1::setDbKind(1);
    // The three fields cover a negated search with blanks after "!=", a plain one, and a museum
    // text whose apostrophe has to be doubled.
    s.texts = {{u("txtHerstellung"), u("!=  Rom")}, {u("txtFndLage"), u("Rom")},
               {u("txtBezeichnung_O"), u("O'Brien")}};
    s.choose(u("DCAsg"), u("Grabung"), u("3"));
    collect();
    // The museum builder adds to the statement that collect() left, so it has to run second. Its
    // two conditions follow the single-find ones, and the first of them links the museum entry to
    // its archive row by find kind and find id.
    c.getSearchCriteriaObj(s);
    EXPECT_EQ(c.SearchSQL.getWhereClauses(),
              (QStringList{u("tbFundGrp.FndAsgNr = 3"),
                           u("(UPPER(tbEFund.FndProvenienz ) NOT LIKE UPPER('%Rom%') OR "
                             "tbEFund.FndProvenienz IS NULL)"),
                           u("UPPER(tbEFund.FndLiteratur ) LIKE UPPER('%Rom%')"),
                           u("tbArchiv.FndArt = tbMusobj.MusObj_FndArt AND tbArchiv.FndID = "
                             "tbMusobj.MusObj_FndID"),
                           u("(UPPER(tbArchiv.KartonNr )LIKE UPPER('%O''Brien%') Or "
                             "UPPER(tbMusObj.MusObj_SonstInvNr  )LIKE UPPER('%O''Brien%') Or "
                             "UPPER(tbMusObj.MusObj_Bezeichnung  )LIKE UPPER('%O''Brien%'))")}));
    // Just the first three lines are compared, which are those of the single-find fields.
    EXPECT_EQ(lines().mid(0, 3), (QStringList{u("Einzelfund - Ausgrabung: Grabung"),
                                              u("Einzelfund - Herstellungsort: nicht enthalten: 'Rom'"),
                                              u("Einzelfund - Literatur: 'Rom'")}));
}

} // namespace
