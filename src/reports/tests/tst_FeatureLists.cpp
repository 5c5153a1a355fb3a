// The feature list and page and the texts of a feature's columns: the rules
// over given rows, the texts read from both database kinds, and the files
// against the golden ones as outside readers see them.
#include "reports/mExportDB_bfnsub.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_overview.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

namespace {

using BfnSubTexts::Rows;

// Goes through UTF-8, as several of the texts contain umlauts.
FieldValue fv(const char *text)
{
    return FieldValue(QString::fromUtf8(text));
}

const FieldValue kNull = FieldValue::null();
// The blanks belong to the marker: 'a', a break and 'b' give 'a [CRLF] b'.
const QString kBfnMarker = QStringLiteral(" [CRLF] ");
const QString kBfnCrLf = QStringLiteral("\r\n");

TEST(FeatureColumnTexts, PlainListJoinsUpperCasesAndMarksEveryKindOfBreak)
{
    // If the first entry is empty or null, the whole text is empty, whatever follows. A later
    // empty entry keeps its place, as in 'A1, , c'. The first letter of the joined text alone
    // becomes a capital. CR LF counts as one break, while a single CR or LF is replaced as well.
    const struct
    {
        Rows rows;
        QString lineBreak;
        const char *text;
    } cases[] = {
        {{}, kBfnMarker, ""},
        {{{fv("a1")}, {fv("b2")}}, kBfnMarker, "A1, b2"},
        {{{fv("")}, {fv("b2")}}, kBfnMarker, ""},
        {{{kNull}, {fv("b2")}}, kBfnMarker, ""},
        {{{fv("a1")}, {fv("")}, {fv("c")}}, kBfnMarker, "A1, , c"},
        {{{fv("zeile 1\r\nzeile 2")}}, kBfnMarker, "Zeile 1 [CRLF] zeile 2"},
        {{{fv("zeile 1\r\nzeile 2")}}, kBfnCrLf, "Zeile 1\r\nzeile 2"},
        {{{fv("a\nb\rc")}}, kBfnMarker, "A [CRLF] b [CRLF] c"},
        {{{fv("a\nb")}}, kBfnCrLf, "A\r\nb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BfnSubTexts::plainList(c.rows, c.lineBreak), QString::fromUtf8(c.text)) << c.text;
}

TEST(FeatureColumnTexts, DatingGivesCenturiesThirdsSpansAndTheEntry)
{
    // The century and the third come from the end year: 1267 to 1300 gives the 14th century, first
    // third. Spans of 32 or 33 years are written as thirds. 1200 to 1299 is a whole century, while
    // 1201 to 1300 is just as long but crosses the border and stays a plain span. A start of 0 or
    // null, or a missing end, leaves just the entry.
    const struct
    {
        FieldValue from, to, entry;
        const char *text;
    } cases[] = {
        {1200, 1233, kNull, "13. Jahrhundert, 1. Drittel"},
        {1234, 1266, kNull, "13. Jahrhundert, 2. Drittel"},
        {1267, 1299, kNull, "13. Jahrhundert, 3. Drittel"},
        {1266, 1299, kNull, "13. Jahrhundert, 3. Drittel"},
        {1200, 1299, kNull, "13. Jahrhundert"},
        {1201, 1300, kNull, "1201 - 1300"},
        {1150, 1230, kNull, "1150 - 1230"},
        // An end year ending in 00 to 32 lies in the first third.
        {1267, 1300, kNull, "14. Jahrhundert, 1. Drittel"},
        {1200, 1232, kNull, "13. Jahrhundert, 1. Drittel"},
        // Centuries and thirds only for four-digit end years.
        {800, 832, kNull, "800 - 832"},
        {-832, -800, kNull, "-832 - -800"},
        {1200, 1233, fv("E"), "E, 13. Jahrhundert, 1. Drittel"},
        {0, 1233, fv("römisch"), "Römisch"},
        {kNull, 1233, fv("römisch"), "Römisch"},
        {1200, kNull, kNull, ""},
        {1200, 1233, fv(""), "13. Jahrhundert, 1. Drittel"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BfnSubTexts::dating(c.from, c.to, c.entry), QString::fromUtf8(c.text)) << c.text;
}

TEST(FeatureColumnTexts, SpecificationsRoundHalfToEvenAndNameTheKindsWithoutValues)
{
    // The fields are the name and the values for x, y, z and m. Ties go to the even digit in the
    // decimal notation: 12.345 gives 12,34 and 2.135 gives 2,14. Null, 0 and an empty text count
    // as no value, a negative number does not. A kind with no value left reads 'keine Angabe'.
    const struct
    {
        Rows rows;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{{fv("K1"), kNull, kNull, 12.345, kNull}, {fv("K2"), kNull, kNull, kNull, kNull}},
         "K1: 12,34 z; K2: keine Angabe"},
        {{{fv("K"), 2.125, 0, fv(""), 2.135}}, "K: 2,12 x, 2,14 m"},
        {{{fv("K"), -3, kNull, kNull, kNull}}, "K: -3,00 x"},
        {{{fv("K"), 1, 2, 3, 4}}, "K: 1,00 x, 2,00 y, 3,00 z, 4,00 m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BfnSubTexts::specifications(c.rows), QString::fromUtf8(c.text)) << c.text;
}

TEST(FeatureColumnTexts, RelationsGroupByTextAndLeaveOutEmptyNumbers)
{
    // Numbers '0' and '' are left out, but '12a' stays, so the test is on the text and not on a
    // numeric value. A relation whose number is null still appears, by its name and without a
    // colon.
    const Rows rows = {{fv("liegt über"), fv("12")},         {fv("liegt über"), fv("0")},
                       {fv("liegt über"), fv("12a")},        {fv("liegt über"), fv("")},
                       {fv("liegt über"), fv("13")},         {fv("schneidet"), kNull},
                       {fv("wird geschnitten von"), fv("4")}};
    // Each group is closed, not separated, so the text ends with '; '.
    EXPECT_EQ(BfnSubTexts::relations(rows, kBfnMarker),
              u("Liegt über: 12, 12a, 13; Schneidet; Wird geschnitten von: 4; "));
    // With a real line break as argument the groups end with it instead of the semicolon.
    EXPECT_EQ(BfnSubTexts::relations(rows, kBfnCrLf),
              u("Liegt über: 12, 12a, 13\r\nSchneidet\r\nWird geschnitten von: 4\r\n"));
    EXPECT_EQ(BfnSubTexts::relations({}, kBfnMarker), QString());
}

TEST(FeatureColumnTexts, DescriptionAndNoteStandApartByAnEmptyLine)
{
    // The empty line appears only between two texts that are both there; a single one stands
    // without breaks around it.
    EXPECT_EQ(BfnSubTexts::descriptionAndNote(fv("B"), fv("N")), u("B\r\n\r\nN"));
    EXPECT_EQ(BfnSubTexts::descriptionAndNote(fv("B"), kNull), u("B"));
    EXPECT_EQ(BfnSubTexts::descriptionAndNote(fv(""), fv("N")), u("N"));
    EXPECT_EQ(BfnSubTexts::descriptionAndNote(kNull, kNull), QString());
}

TEST(FeatureColumnTexts, TrenchesListTheirAreasAndProfiles)
{
    // The number in front of an area is its kind: 1 is written as Fläche, 2 as Profil. Areas are
    // separated by commas, trenches by semicolons, and a trench without areas gets no dash.
    EXPECT_EQ(BfnSubTexts::trenches({{fv("1"), {{1, fv("2")}, {2, fv("1")}}}, {fv("3"), {}}}),
              u("Schnitt 1 - Fläche 2, Profil 1; Schnitt 3"));
    EXPECT_EQ(BfnSubTexts::trenches({{fv("5"), {}}}), u("Schnitt 5"));
    EXPECT_EQ(BfnSubTexts::trenches({}), QString());
}

TEST(FeatureColumnTexts, QuadrantsWithoutNamedAreasAreLeftOut)
{
    // Quadrant A has only unnamed areas and vanishes altogether. B loses its unnamed area and
    // keeps 3 and Nord, and its text ends with '; ' even as the last one.
    EXPECT_EQ(BfnSubTexts::quadrants({{fv("A"), fv(""), 1},
                                      {fv("A"), kNull, 2},
                                      {fv("B"), fv(""), 1},
                                      {fv("B"), fv("3"), 1},
                                      {fv("B"), fv("Nord"), 2}}),
              u("Quadrant B: Fläche 3; Profil Nord; "));
    EXPECT_EQ(BfnSubTexts::quadrants({{fv("A"), fv(""), 1}}), QString());
    EXPECT_EQ(BfnSubTexts::quadrants({}), QString());
}

// Every column key of a feature.
const char *const kFeatureKeys[] = {
    "BfnKomplex",         "Bauphase", "Beschreibung", "Kurzansprache", "Funde",
    "Einzelfunde",        "CAD",      "Datierung",    "Angabe",        "Stratigraphie",
    "Beschreibung&Notiz", "Schnitt",  "Quadrant"};

// Sixteen names in the order of the fields. The list's first line and the page's header cells are
// both compared with this text.
const char *const kFeatureHeader = "Massnahme|Befund|Angelegt|Kurzansprache|Datierung|Beschreibung|"
                                   "Notiz|Lage|Komplex|Phase|Stratigraphie|Befundangaben|Funde|"
                                   "Einzelfunde|Quellen|Letzte_Bearbeitung";

// Fixture with one small excavation whose records exercise each column of the lists. IDs and sort
// values are often set against each other, so that a text in ID order would differ from the
// expected one.
class FeatureLists : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // Ends here if the base has skipped the test, as there may be no database for the inserts.
        if (IsSkipped())
            return;
        // The quotes test the doubling in the list and the cleaning of file names; Ärchen must
        // sort before Grabung although it starts with an umlaut.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung \"Süd\"'), "
                  "(4, 'Ärchen')"));
        // 611 has 610 as its parent, which gives 'Grube, Pfostengrube'. The parent 699 of entry
        // 612 is left out on purpose; two tests add it later.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, Sortierung) "
                  "VALUES (610, 'grube', NULL, 1), (611, 'Pfostengrube', 610, 2), "
                  "(612, 'Sub', 699, 3), (620, 'E', NULL, 4), "
                  "(630, 'liegt über', NULL, 5), (631, 'schneidet', NULL, 6), "
                  "(640, 'K1', NULL, 1), (641, 'K2', NULL, 2), (701, 'Foto', NULL, 9)"));
        // 501 has everything, 502 little, 503 nothing; 599 belongs to no
        // excavation.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnMemo, BfnLage, "
                  "BfnKurzansprache, BfnDatierung, BfnJahrVon, BfnJahrBis, BfnErstellDatum, "
                  "LastChange) VALUES "
                  "(501, '12', 3, 1, 'zeile 1\r\nzeile 2', 'Notiz \"x\"\r\nmehr', 611, 620, 1200, "
                  "1233, '2020-05-01 00:00:00', '2020-05-02 14:30:00'), "
                  "(502, '12a', 3, 2, 'a\nb', NULL, 610, 0, 0, 1300, NULL, NULL), "
                  "(503, '13', 3, 3, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL), "
                  "(504, '0', 3, 4, NULL, '', 612, 0, 800, 832, NULL, NULL), "
                  "(505, '', 3, 5, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL), "
                  "(511, '1', 4, 1, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL), "
                  "(599, '9', 77, 1, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL)"));
        // Feature 501 lies above four others, of which 504 has the number '0' and 505 an empty
        // one. Those two are dropped, so 12a and 13 remain.
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (1, 501, 503, 630), (2, 501, 502, 630), (3, 501, 504, 630), "
                  "(4, 501, 505, 630), (5, 501, 502, 631)"));
        execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Hoehe, XKoord) "
                  "VALUES (1, 501, 640, 12.345, NULL), (2, 501, 641, NULL, NULL)"));
        // Complex 63 has an empty number and sorts first. Feature 502 is linked to it and to 61,
        // and its text is empty because the first entry is.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1) "
                  "VALUES (61, 3, 'a1', 1), (62, 3, 'b2', 2), (63, 3, '', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (501, 61), "
                  "(501, 62), (502, 63), (502, 61)"));
        // The sort values run against the IDs: phase 72 comes first, so the text is 'I, II'.
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1) VALUES "
                  "(71, 3, 'II', 2), (72, 3, 'I', 1)"));
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (501, 71), (501, 72)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndBfnNr, Sort1) VALUES "
                  "(81, '7', 501, 2), (82, '3', 501, 1)"));
        // Each find is written with the number of its group in front: 93 lies in group 3 and gives
        // 3-5, while 92 and 91 give 7-1 and 7-2.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1) VALUES (91, '2', 81, 2), "
                  "(92, '1', 81, 1), (93, '5', 82, 1)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(31, '1', 3, 1), (33, '3', 3, 3)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 33), "
                  "(501, 31)"));
        // Area 43 lies in trench 33 but isn't linked to feature 501, so 'Schnitt 3' must stand
        // without an area.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1) VALUES (41, '2', 31, 1, 1), (42, '1', 31, 2, 1), (43, '8', 33, 1, 1)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 42), "
                  "(501, 41)"));
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                  "BfnQuadrantBfnID) VALUES (51, 'A', 501), (52, 'B', 501)"));
        // Quadrant A has just an unnamed area and must not appear; of B the profile 4 remains.
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, "
                  "BfnFlaecheBfnID, BfnFlaecheQuadID, BfnFlaecheArt) VALUES "
                  "(1, '', 501, 51, 1), (2, '', 501, 52, 1), (3, '4', 501, 52, 2)"));
        // Entered in reverse order of their names; the expected text is 'A.dwg, b.dwg'.
        execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (1, 501, 'b.dwg'), "
                  "(2, 501, 'a.dwg')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'A', 'a.jpg', 701, 1)"));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 501, 391), (2, 91, 502, 394)"));
    }
    // The trench term test changes all three settings, so they are written back and loaded again
    // before the next test reads them.
    void TearDown() override
    {
        for (const char *key : {"Schnitt", "Fläche", "Profil"})
            Module1::Write_INI(u("NameConvention"), u(key), u(""));
        Module1::loadNameConvention();
        ListReportDbTest::TearDown();
    }
};

TEST_P(FeatureLists, ColumnTextsOfTheKeysComeFromTheDatabase)
{
    // The results follow from the fixture's rows. Feature 502 has no start year and no dating
    // entry, so its dating is empty although an end year is there. The joint key for description
    // and note keeps the stored breaks and the small first letter even when the marker is passed.
    const struct
    {
        qint32 id;
        const char *key;
        QString lineBreak;
        const char *text;
    } cases[] = {
        {501, "BfnKomplex", kBfnMarker, "A1, b2"},
        {502, "BfnKomplex", kBfnMarker, ""},
        {501, "Bauphase", kBfnMarker, "I, II"},
        {501, "Beschreibung", kBfnMarker, "Zeile 1 [CRLF] zeile 2"},
        {501, "Beschreibung", kBfnCrLf, "Zeile 1\r\nzeile 2"},
        {502, "Beschreibung", kBfnMarker, "A [CRLF] b"},
        {501, "Kurzansprache", kBfnMarker, "Grube, Pfostengrube"},
        {502, "Kurzansprache", kBfnMarker, "Grube"},
        {501, "Funde", kBfnMarker, "3, 7"},
        {501, "Einzelfunde", kBfnMarker, "3-5, 7-1, 7-2"},
        {501, "CAD", kBfnMarker, "A.dwg, b.dwg"},
        {501, "Datierung", kBfnMarker, "E, 13. Jahrhundert, 1. Drittel"},
        {502, "Datierung", kBfnMarker, ""},
        {504, "Datierung", kBfnMarker, "800 - 832"},
        {501, "Angabe", kBfnMarker, "K1: 12,34 z; K2: keine Angabe"},
        {501, "Stratigraphie", kBfnMarker, "Liegt über: 12a, 13; Schneidet: 12a; "},
        {501, "Stratigraphie", kBfnCrLf, "Liegt über: 12a, 13\r\nSchneidet: 12a\r\n"},
        {501, "Beschreibung&Notiz", kBfnMarker, "zeile 1\r\nzeile 2\r\n\r\nNotiz \"x\"\r\nmehr"},
        {501, "Schnitt", kBfnMarker, "Schnitt 1 - Fläche 2, Profil 1; Schnitt 3"},
        {501, "Quadrant", kBfnMarker, "Quadrant B: Profil 4; "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.id));
        const int from = mark();
        EXPECT_EQ(mExportDB::getBfnSubQuery(c.id, u(c.key), c.lineBreak),
                  QString::fromUtf8(c.text));
        // An error would show as a dialog and also give an empty text, so the cases that expect an
        // empty text mean something only together with this check.
        EXPECT_TRUE(kindsSince(from).isEmpty());
    }
}

// Feature 503 is the target of a relation from 501. That must not give it a text of its own, as
// relations are read from the feature that owns them.
TEST_P(FeatureLists, AFeatureWithoutLinksHasNoTextForAnyKey)
{
    for (const char *key : kFeatureKeys) {
        SCOPED_TRACE(key);
        const int from = mark();
        EXPECT_EQ(mExportDB::getBfnSubQuery(503, u(key), kBfnMarker), QString());
        EXPECT_TRUE(kindsSince(from).isEmpty());
    }
}

TEST_P(FeatureLists, AShortDesignationUnderAMissingParentIsNoTextOnEveryKind)
{
    // 612's parent 699 does not exist: the two entries find no row.
    EXPECT_EQ(mExportDB::getBfnSubQuery(504, u("Kurzansprache"), kBfnMarker), QString());
    // Now the parent exists but has no text. The row is found and the empty parent keeps its
    // place, so the result is ', Sub' and not empty as plainList would make it.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (699, NULL)"));
    EXPECT_EQ(mExportDB::getBfnSubQuery(504, u("Kurzansprache"), kBfnMarker), u(", Sub"));
}

TEST_P(FeatureLists, TrenchTextTakesTheConfiguredTerms)
{
    // The terms are picked by the area's kind, so three different words show that none is mixed up
    // with another. They take effect with the load below.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Abschnitt")));
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum")));
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Profil"), u("Schnittansicht")));
    ASSERT_TRUE(Module1::loadNameConvention());
    EXPECT_EQ(mExportDB::getBfnSubQuery(501, u("Schnitt"), kBfnMarker),
              u("Abschnitt 1 - Planum 2, Schnittansicht 1; Abschnitt 3"));
}

TEST_P(FeatureLists, AKeyInAnotherCaseIsAnErrorAndGivesNoText)
{
    // Keys are compared with their case, and an unknown one is reported by a dialog, which needs
    // this answer.
    script({u("error: 2")});
    const int from = mark();
    EXPECT_EQ(mExportDB::getBfnSubQuery(501, u("schnitt"), kBfnMarker), QString());
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
}

TEST_P(FeatureLists, TextsReadForAllFeaturesAreThoseEachFeatureReadsAlone)
{
    // Beside the fixture: a parent entry without text, a trench without
    // areas, two trenches that sort alike with areas of their own, an area
    // of no trench and a second feature's links of the same records.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (699, NULL)"));
    // 34 and 35 have the same number and sort value. Texts put together by number instead of by
    // record would merge them into one trench.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
              "(34, '4', 3, 4), (35, '4', 3, 4), (36, '6', 3, 6)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (502, 35), (502, 34), "
              "(502, 36), (504, 31)"));
    // Area 46 belongs to no trench and is linked to 502 below, but must not turn up in its text.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
              "Sort1) VALUES (44, '5', 34, 1, 1), (45, '6', 35, 2, 1), (46, '9', NULL, 1, 1)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (502, 44), "
              "(502, 45), (502, 46), (504, 41)"));
    execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
              "VALUES (6, 502, 501, 631), (7, 502, 503, 630)"));
    execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (502, 72)"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (3, 502, 'c.dwg')"));
    QStringList keys;
    for (const char *key : kFeatureKeys)
        keys << u(key);
    const int from = mark();
    // Created after the inserts and after the mark, so it reads the added rows and a dialog during
    // its construction would be noticed.
    const mExportDB::BfnSubQueryTexts all(keys);
    // Covers the features with and without links, 599 without an excavation, and 598, which has no
    // record at all.
    for (qint32 id : {501, 502, 503, 504, 505, 511, 599, 598}) {
        for (const QString &key : keys) {
            for (const QString &lineBreak : {kBfnMarker, kBfnCrLf}) {
                SCOPED_TRACE(key.toStdString() + " " + std::to_string(id) +
                             (lineBreak == kBfnCrLf ? " CRLF" : ""));
                // The single reading is the reference; its own texts are checked against fixed
                // values in the tests above.
                const QString alone = mExportDB::getBfnSubQuery(id, key, lineBreak);
                EXPECT_EQ(all.text(id, key, lineBreak), alone);
                // Feature 501 has data for all keys. Without this check, two readings that both
                // found nothing would agree and pass.
                if (id == 501)
                    EXPECT_FALSE(alone.isEmpty());
            }
        }
    }
    // The two trenches numbered 4 stay apart, each with its own area, and trench 6 stands without
    // one.
    EXPECT_EQ(all.text(502, u("Schnitt"), kBfnMarker),
              u("Schnitt 4 - Fläche 5; Schnitt 4 - Profil 6; Schnitt 6"));
    EXPECT_EQ(all.text(504, u("Kurzansprache"), kBfnMarker), u(", Sub"));
    EXPECT_TRUE(kindsSince(from).isEmpty());
    // Unlike getBfnSubQuery, which shows a dialog, this class throws on an unknown key, both when
    // it is created and when a text is asked for. A trailing blank is enough to make a key
    // unknown.
    EXPECT_THROW(mExportDB::BfnSubQueryTexts({u("schnitt")}), SedimoError);
    EXPECT_THROW(all.text(501, u("Funde "), kBfnMarker), SedimoError);
}

TEST_P(FeatureLists, ListsAndPagesEqualTheirGoldenFiles)
{
    for (bool page : {false, true}) {
        // 3 selects one excavation, 0 takes all of them.
        for (qint32 asgId : {3, 0}) {
            const QString name = u("befunde_%1.%2").arg(asgId).arg(page ? u("html") : u("txt"));
            SCOPED_TRACE(name.toStdString());
            // A path that is already filled in keeps the writer from asking for a file, so the run
            // must show no dialog.
            QString path = out(name);
            QString sql;
            const int from = mark();
            EXPECT_FALSE(page ? mExportDB::BfnToHtml(asgId, sql, path)
                              : mExportDB::BfnToList(asgId, sql, path));
            EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
            expectGolden(path, name);
        }
    }
}

TEST_P(FeatureLists, EveryListLineHasSixteenFieldsForOutsideReaders)
{
    QString path = out(u("befunde.txt"));
    QString sql;
    mExportDB::BfnToList(0, sql, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return; // python3 missing (skipped), or the file's failure is reported
    // The six are 501 to 505 and 511. Feature 599 has an excavation number without a record and
    // drops out through the join.
    ASSERT_EQ(rows.size(), 8); // header, six features, the empty last line
    EXPECT_EQ(rows[0].join(u("|")), u(kFeatureHeader));
    // The bound leaves out the last row, which is empty and has no sixteen fields.
    for (int i = 0; i + 1 < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), 16) << i;
    EXPECT_EQ(rows[1][0], u("Ärchen"));
    // Feature 501 with each field filled. Breaks in description and note become the marker, as a
    // real one would end the line; the description starts with a capital, and the dates are in
    // German notation.
    EXPECT_EQ(
        rows[2],
        (QStringList{u("Grabung \"Süd\""), u("12"), u("01.05.2020"), u("Grube, Pfostengrube"),
                     u("E, 13. Jahrhundert, 1. Drittel"), u("Zeile 1 [CRLF] zeile 2"),
                     u("Notiz \"x\" [CRLF] mehr"), u("Schnitt 1 - Fläche 2, Profil 1; Schnitt 3"),
                     u("A1, b2"), u("I, II"), u("Liegt über: 12a, 13; Schneidet: 12a; "),
                     u("K1: 12,34 z; K2: keine Angabe"), u("3, 7"), u("3-5, 7-1, 7-2"),
                     u("Foto: A (a.jpg)"), u("02.05.2020 14:30:00")}));
    EXPECT_EQ(rows[3][5], u("A [CRLF] b"));
    EXPECT_EQ(rows[3][2], u("-"));
    // The reader above has already removed quotes and decoded the text, so quoting and encoding
    // are checked on the raw bytes.
    const QByteArray bytes = readBytes(path);
    // A missing date unquoted, an empty note as two quotes, quotes doubled.
    EXPECT_TRUE(bytes.contains("\"Grabung \"\"S\xFC"
                               "d\"\"\"|\"12a\"|-|\"Grube\"|\"\"|"
                               "\"A [CRLF] b\"|\"\"|"));
    // 9 is the number of feature 599, which must be absent even from a list of all excavations.
    EXPECT_FALSE(bytes.contains("\"9\""));
}

TEST_P(FeatureLists, ANullExcavationNameOrALongDesignationKeepsTheRow)
{
    // The parent's and the entry's texts together exceed 255 characters.
    const QString parent = QString(200, QLatin1Char('g')), entry = QString(200, QLatin1Char('p'));
    // Two texts of 200 characters and the separator make 402. The check on the row's field below
    // fails if the text is cut on the way.
    execRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = '") + parent + u("' WHERE AuswahlID = 610"));
    execRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = '") + entry + u("' WHERE AuswahlID = 611"));
    execRaw(u("UPDATE tbAusgrab SET AsgTxt = NULL WHERE AsgID = 3"));
    QString path = out(u("lang.txt")), sql;
    const int from = mark();
    mExportDB::BfnToList(0, sql, path);
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return; // python3 missing (skipped), or the file's failure is reported
    ASSERT_EQ(rows.size(), 8);
    // The excavation without a name is written as an empty field, and its five features now come
    // before Ärchen, which moves from row 1 to row 6.
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{u(""), u("12")}));
    EXPECT_EQ(rows[1][3], u("G") + parent.mid(1) + u(", ") + entry);
    EXPECT_EQ(rows[6].mid(0, 2), (QStringList{u("Ärchen"), u("1")}));
}

TEST_P(FeatureLists, AGivenQueryRunsUnchangedAndABuiltOneGoesBackToTheCaller)
{
    // Selects a feature of excavation 4 while 3 is passed as the ID. The given query must win, so
    // the file holds Ärchen.
    QString sql = u("SELECT tbBefund.BfnID, tbAusgrab.AsgTxt, tbBefund.BfnNr, tbBefund.BfnLage, "
                    "BfnErstellDatum, tbBefund.LastChange FROM tbBefund INNER JOIN tbAusgrab ON "
                    "tbBefund.BfnAsgnr = tbAusgrab.AsgID WHERE tbBefund.BfnID = 511");
    const QString given = sql;
    QString path = out(u("eins.txt"));
    mExportDB::BfnToList(3, sql, path);
    EXPECT_EQ(sql, given);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return; // python3 missing (skipped), or the file's failure is reported
    // The header, the one selected feature and the empty last line.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{u("Ärchen"), u("1")}));

    // An empty query text tells the writer to build one, and the variable receives it. The
    // expected text has the filter for excavation 3 and the sort order that the other tests rely
    // on.
    QString built;
    QString path2 = out(u("drei.txt"));
    mExportDB::BfnToList(3, built, path2);
    EXPECT_EQ(built, u("SELECT tbBefund.BfnID, tbAusgrab.AsgTxt, tbBefund.BfnNr, "
                       "tbBefund.BfnLage, BfnErstellDatum, tbBefund.LastChange FROM tbBefund "
                       "INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = tbAusgrab.AsgID WHERE "
                       "tbAusgrab.AsgID = 3 ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, "
                       "tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr"));
}

TEST_P(FeatureLists, ThePageKeepsTheDescriptionsLinesAndMarksTheOthers)
{
    if (outsideChecker(u("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint missing";
    QString path = out(u("befunde.html"));
    QString sql;
    mExportDB::BfnToHtml(3, sql, path);
    // Reads the header cells of the first row by their text nodes; xmllint prints them on separate
    // lines, which are joined here with the bar.
    const QString names = checkerOutput(outsideChecker(u("xmllint")),
                                        {u("--html"), u("--xpath"), u("//tr[1]/th/text()"), path});
    EXPECT_EQ(names.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(u("|")), u(kFeatureHeader));
    // The header and the five features of excavation 3.
    EXPECT_EQ(pageXPath(path, u("count(//tr)")), u("6"));
    EXPECT_EQ(pageXPath(path, u("count(//tr[2]/td[6]/br)")), u("1"));
    // string() leaves the break element out, so the two lines run together; a marker between them
    // would show up here.
    EXPECT_EQ(pageXPath(path, u("string(//tr[2]/td[6])")), u("Zeile 1zeile 2"));
    EXPECT_EQ(pageXPath(path, u("count(//tr[2]/td[7]/br)")), u("1"));
    EXPECT_EQ(pageXPath(path, u("string(//tr[2]/td[1])")), u("Grabung \"Süd\""));
}

TEST_P(FeatureLists, TheMenuRunClosesWithTheBarAndItsBlank)
{
    // The file name is answered without an ending; the writer adds '.txt' and hands the full path
    // back. Nein declines the offer to open the file.
    script({u("file: ") + out(u("befunde")), u("msgbox: Nein")});
    const int from = mark();
    // An empty path is what makes the writer ask for a file and show the closing message.
    QString path, sql;
    mExportDB::BfnToList(3, sql, path);
    EXPECT_EQ(path, out(u("befunde.txt")));
    ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(textsSince(from).last(),
              u("Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich | "
                "\r\nMöchten Sie sich die Datei anzeigen lassen?"));
}

TEST_P(FeatureLists, TheOverviewWritesTheFeatureFiles)
{
    // The quotes in the excavation's name don't appear in the file name, so 'Grabung "Süd"' is
    // looked up as 'Grabung Süd'. The start of the file shows that the feature writer has filled
    // it.
    writeOverviewLists(3);
    EXPECT_TRUE(readBytes(out(u("Grabung Süd_Befunde.txt"))).startsWith("Massnahme|Befund|"))
        << outFiles().join(u(",")).toStdString();
}

} // namespace

// Without this instantiation the TEST_P tests of the fixture would not run; the plain TEST cases
// above need no database and run without it.
SEDIMO_DB_BACKENDS(FeatureLists);
