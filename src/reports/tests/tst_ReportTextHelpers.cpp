// The one-cell texts of the list reports: measures, assigned features, the
// records a source is linked to and a record's sources.
#include "reports/mExportDB_celltexts.h"

#include "PrintQString.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "testsupport/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Holds one small data set for all tests of this file. The expected strings follow from these
// rows, so a changed id, sort key or link usually changes several tests; rows that only one test
// needs are inserted there.
class ReportTextHelpers : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        // Measures of find 51: length 12 without unit, an empty width, a
        // height 0, then a depth in cm; list order by Sortierung.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(801, 'Länge', 1), (802, 'Breite', 2), (803, 'Höhe', 3), (804, 'Tiefe', 4), "
                  "(701, 'Foto', 0), (702, 'Zeichnung', 0), (703, 'Foto''%', 0), (704, NULL, 0)"));
        // Row 1 has no unit, which is where the blank before the comma in "Länge: 12 , " comes
        // from.
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES "
                  "(1, 801, NULL), (2, 802, 'cm'), (3, 803, 'cm'), (4, 804, 'cm')"));
        // MasseBezeichnungID holds the tbAuswahl id (801 to 804), the same value as
        // DefBezeichnung, not the key of tbFndMasseDef. The depth is inserted before the length so
        // that the expected order can only come from Sortierung.
        execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
                  "(804, 51, 4.5), (802, 51, NULL), (801, 51, 12), (803, 51, 0), (801, 52, 0)"));
        // Features 2, 10a and 10 assigned to area 21, by their sort keys.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(31, '10a', 1, 10, 'a', 0), (32, '2', 1, 2, '', 0), (33, '10', 1, 10, '', 0)"));
        // Inserted as 10a, 2, 10. A plain text sort would put "10" before "2"; the keys (2, ''),
        // (10, ''), (10, 'a') give 2, 10, 10a.
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 21), (32, 21), "
                  "(33, 21)"));
        // Area texts are built from two tables: number "2" here and "P1" below give "2-P1".
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (11, '2', 1)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (21, 'P1', 2, 11)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (41, '12', 1)"));
        // Find "4" goes in before "3", so "12-3, 12-4" shows that the related finds are sorted.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (51, '4', 41), "
                  "(52, '3', 41)"));
        // Sources of area 21 (kind 396): two photos, a drawing, one without
        // designation, one designated "0", one of no category; source 95 is
        // linked to both single finds and to feature 32.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1, Sort2, "
                  "Sort3) VALUES (91, 'ansicht Nord', 'a.jpg', 701, 1, '', 0), "
                  "(92, 'B', 'b.jpg', 701, 2, '', 0), (93, 'Profil', 'c.tif', 702, 1, '', 0), "
                  "(94, NULL, 'n.jpg', 701, 3, '', 0), (95, '0', 'z.jpg', 702, 5, '', 0), "
                  "(96, 'Skizze', 's.png', 703, 0, '', 0), (97, 'Lose', 'l.png', 799, 0, '', 0), "
                  "(98, 'plan', 'p.tif', 704, 0, '', 0)"));
        // The kind decides which table BezugID points into: 391 features, 394 tbSchnitt, 395
        // single finds, 396 areas. The same id under another kind is a different record.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 21, 396), (2, 92, 21, 396), "
                  "(3, 93, 21, 396), (4, 94, 21, 396), (5, 95, 21, 396), (6, 95, 51, 395), "
                  "(7, 95, 52, 395), (8, 95, 32, 391), (9, 91, 11, 394), (10, 96, 33, 391), "
                  "(11, 95, 33, 391)"));
    }
};

TEST_P(ReportTextHelpers, MeasuresLeaveOutEmptyAndZeroValuesAndKeepTheBlankOfAMissingUnit)
{
    // Value and unit are joined by a blank that stays when the unit is Null. The Null width and
    // the height 0 vanish together with their labels.
    EXPECT_EQ(mExportDB::GetMasseStr(51), u("Länge: 12 , Tiefe: 4,5 cm"));
    // Find 52 has only a 0 and find 53 has no measures at all; both give an empty text.
    EXPECT_EQ(mExportDB::GetMasseStr(52), u(""));
    EXPECT_EQ(mExportDB::GetMasseStr(53), u(""));
}

TEST_P(ReportTextHelpers, AssignedFeaturesComeInSortKeyOrder)
{
    EXPECT_EQ(mExportDB::GetBfnInXStr(21, u("tbFlaechenZuordnung"), u("FlaecheID")),
              u("2, 10, 10a"));
    // Table and column names are accepted in any letter case.
    EXPECT_EQ(mExportDB::GetBfnInXStr(21, u("TBFLAECHENZUORDNUNG"), u("flaecheid")),
              u("2, 10, 10a"));
    EXPECT_EQ(mExportDB::GetBfnInXStr(22, u("tbFlaechenZuordnung"), u("FlaecheID")), u(""));
    EXPECT_EQ(mExportDB::GetBfnInXStr(11, u("tbSchnittZuordnung"), u("SchnittID")), u(""));
}

TEST_P(ReportTextHelpers, AnAssignmentTableOutsideTheFourIsRefusedBeforeAnyStatement)
{
    // One case for each way to be refused: an unknown table, a column that belongs to another of
    // the tables, and a known column with more text behind it.
    struct Case { const char *table; const char *column; };
    for (const Case &c : {Case{"tbBefund; DROP TABLE tbQuelle --", "FlaecheID"},
                          Case{"tbFlaechenZuordnung", "SchnittID"},
                          Case{"tbSchnittZuordnung", "SchnittID = 0 OR 1"}}) {
        SCOPED_TRACE(c.table);
        // Each refusal raises one error dialog, so each pass needs its own scripted answer.
        script({u("error: 2")});
        const int from = mark();
        EXPECT_EQ(mExportDB::GetBfnInXStr(21, u(c.table), u(c.column)), u(""));
        EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    }
    EXPECT_EQ(mExportDB::GetQuellenArray(21, 396, u("Foto")).size(), 3); // tbQuelle still there
}

TEST_P(ReportTextHelpers, RelatedRecordsOfASourceByKind)
{
    EXPECT_EQ(mExportDB::getQRelated(95, 395), u("12-3, 12-4"));
    EXPECT_EQ(mExportDB::getQRelated(91, 396), u("2-P1"));
    EXPECT_EQ(mExportDB::getQRelated(95, 391), u("2, 10"));
    EXPECT_EQ(mExportDB::getQRelated(92, 391), u(""));
    const int from = mark();
    // Kinds without a related text give an empty string and no dialog.
    EXPECT_EQ(mExportDB::getQRelated(95, 390), u(""));
    EXPECT_EQ(mExportDB::getQRelated(95, 398), u(""));
    EXPECT_TRUE(kindsSince(from).isEmpty());
}

TEST_P(ReportTextHelpers, SourcesGroupedByCategoryWithTextDesignations)
{
    const int from = mark();
    // "ansicht Nord" is upper-cased at the start of its group; the source
    // without designation and the one designated "0" are left out.
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 396),
              u("Foto: Ansicht Nord (a.jpg), B (b.jpg); Zeichnung: Profil (c.tif)"));
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    EXPECT_EQ(mExportDB::GetQuelleStr(11, 394), u("Foto: Ansicht Nord (a.jpg)"));
    // Id 21 exists as an area, but nothing is linked to it under kind 391.
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 391), u(""));
    EXPECT_EQ(mExportDB::GetQuelleStr(22, 396), u(""));
    // With a category pattern: designations only.
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 396, u("Fo%")), u("Ansicht Nord, B"));
}

TEST_P(ReportTextHelpers, DesignationsThatReadAsZeroAreLeftOut)
{
    // The test is on the number the text reads as, with decimal comma and surrounding blanks
    // allowed. Source 92 then disappears from its group together with its file name.
    for (const char *zero : {"0", "00", "0,0", " 0 "}) {
        SCOPED_TRACE(zero);
        execRaw(u("UPDATE tbQuelle SET BezName = '%1' WHERE QuelleID = 92").arg(u(zero)));
        EXPECT_EQ(mExportDB::GetQuelleStr(21, 396),
                  u("Foto: Ansicht Nord (a.jpg); Zeichnung: Profil (c.tif)"));
    }
    // "0815" reads as 815, so it stays, and it is written with its leading zero.
    execRaw(u("UPDATE tbQuelle SET BezName = '0815' WHERE QuelleID = 92"));
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 396),
              u("Foto: Ansicht Nord (a.jpg), 0815 (b.jpg); Zeichnung: Profil (c.tif)"));
}

TEST_P(ReportTextHelpers, ASourceOfNoOrAnUnknownCategory)
{
    // Category 704 has no text: the heading is ": "; a category without a
    // lookup row is not joined.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
              "QuellenBezugKategorie) VALUES (20, 97, 22, 396), (21, 98, 23, 396)"));
    // The group is kept with an empty heading, and its first designation is still upper-cased:
    // "plan" becomes "Plan".
    EXPECT_EQ(mExportDB::GetQuelleStr(23, 396), u(": Plan (p.tif)"));
    EXPECT_EQ(mExportDB::GetQuelleStr(22, 396), u(""));
}

TEST_P(ReportTextHelpers, ACategoryPatternIsAValueNotStatementText)
{
    // Feature 33 has two sources, 96 of category "Foto'%" and 95 of "Zeichnung", so the pattern
    // has to pick one. The quote is an ordinary character while the percent sign still works as a
    // wildcard.
    const int from = mark();
    // "Foto'%" matches the category "Foto'%" (and "Foto'..."), not "Foto".
    EXPECT_EQ(mExportDB::GetQuelleStr(33, 391, u("Foto'%")), u("Skizze"));
    EXPECT_EQ(mExportDB::GetQuellenArray(33, 391, u("Foto'%")), QStringList{u("Skizze")});
    // A pattern that matches several categories keeps "; " between the groups although the
    // headings are gone.
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 396, u("%")), u("Ansicht Nord, B; Profil"));
    // Pasted into the statement, this text would end the literal and make the condition true for
    // every row. As a value it is the name of no category.
    EXPECT_EQ(mExportDB::GetQuelleStr(21, 396, u("' OR ''='")), u(""));
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
}

TEST_P(ReportTextHelpers, SourceArrayHoldsOneElementPerSourceOrADash)
{
    // Unlike GetQuelleStr, the array leaves designations as stored: "ansicht Nord" keeps its small
    // letter, the Null of source 94 becomes an empty element, and "0" is kept below.
    EXPECT_EQ(mExportDB::GetQuellenArray(21, 396, u("Foto")),
              (QStringList{u("ansicht Nord"), u("B"), u("")}));
    EXPECT_EQ(mExportDB::GetQuellenArray(21, 396, u("Zeichnung")), (QStringList{u("Profil"), u("0")}));
    // No match gives one element "-", not an empty list, so a caller can't tell "no sources" by
    // the size.
    EXPECT_EQ(mExportDB::GetQuellenArray(22, 396, u("Foto")), QStringList{u("-")});
    EXPECT_EQ(mExportDB::GetQuellenArray(21, 396, u("")), QStringList{u("-")});
}

// A list reads the features and sources of all its records with one
// statement each; every record's text must be the one the single look-up
// gives, also where records of neighbouring ids meet.
TEST_P(ReportTextHelpers, TextsReadForAllRecordsAreThoseOfTheSingleLookUps)
{
    // Gives areas 20 and 22, on both sides of 21, features of their own, so that a row put with
    // the wrong neighbour shows up.
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (32, 22), (33, 20)"));
    // Covers the edges of grouping by record: area 24 has only the source without designation,
    // area 22 mixes a source of unknown category with a good one, and the last link has a Null
    // BezugID that must not end up under id 0.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
              "QuellenBezugKategorie) VALUES (20, 97, 22, 396), (21, 98, 23, 396), "
              "(22, 92, 20, 396), (23, 93, 22, 396), (24, 96, 20, 396), (25, 94, 24, 396), "
              "(26, 91, NULL, 396)"));
    // Ids with links, ids known only under another kind, and 0 and 25, which have none.
    const QList<qint32> records{0, 11, 20, 21, 22, 23, 24, 25, 32, 33, 51, 52};
    const int from = mark();

    // The constructor reads the texts of all records, and of() then answers for a single id; an id
    // without rows gives an empty text.
    const mExportDB::BfnInXTexts features(u("TBFLAECHENZUORDNUNG"), u("flaecheid"));
    EXPECT_EQ(features.of(21), u("2, 10, 10a"));
    EXPECT_EQ(features.of(22), u("2"));
    for (const qint32 id : records) {
        SCOPED_TRACE(id);
        EXPECT_EQ(features.of(id),
                  mExportDB::GetBfnInXStr(id, u("tbFlaechenZuordnung"), u("FlaecheID")));
    }

    const mExportDB::QuelleTexts areaSources(396);
    EXPECT_EQ(areaSources.of(21),
              u("Foto: Ansicht Nord (a.jpg), B (b.jpg); Zeichnung: Profil (c.tif)"));
    // Two categories that differ only in their ending stay separate groups.
    EXPECT_EQ(areaSources.of(20), u("Foto: B (b.jpg); Foto'%: Skizze (s.png)"));
    EXPECT_EQ(areaSources.of(22), u("Zeichnung: Profil (c.tif)"));
    struct Case { qint32 kind; const char *category; };
    // Eight kinds and patterns with twelve ids each make 96 comparisons. Kind 392 has no links, so
    // there every id must come out empty.
    for (const Case &c : {Case{396, ""}, Case{396, "Fo%"}, Case{396, "%"}, Case{394, ""},
                          Case{395, ""}, Case{391, ""}, Case{391, "Foto'%"}, Case{392, ""}}) {
        const mExportDB::QuelleTexts sources(c.kind, u(c.category));
        for (const qint32 id : records) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.kind).arg(u(c.category)).arg(id)
                             .toStdString());
            EXPECT_EQ(sources.of(id), mExportDB::GetQuelleStr(id, c.kind, u(c.category)));
        }
    }
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
}

// The single-find list reads the measures of all finds with one statement;
// each find keeps its own, also where finds of neighbouring ids meet and
// where a find has only empty values.
TEST_P(ReportTextHelpers, MeasuresReadForAllFindsAreThoseOfTheSingleLookUp)
{
    // Find 54 gets its height before its length, so the order must again come from Sortierung;
    // find 53 has only a Null.
    execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
              "(802, 50, 7), (801, 53, NULL), (803, 54, 2), (801, 54, 1.25)"));
    const int from = mark();

    const mExportDB::MasseTexts measures;
    EXPECT_EQ(measures.of(50), u("Breite: 7 cm"));
    EXPECT_EQ(measures.of(51), u("Länge: 12 , Tiefe: 4,5 cm"));
    EXPECT_EQ(measures.of(54), u("Länge: 1,25 , Höhe: 2 cm"));
    // 0, 49 and 55 have no measures and lie before, next to and behind the finds that do.
    for (const qint32 id : {0, 49, 50, 51, 52, 53, 54, 55}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(measures.of(id), mExportDB::GetMasseStr(id));
    }
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
}

// Here the refusal reaches the caller as an exception from the constructor, while the single
// look-up shows an error dialog and returns an empty text. Code that moves from one to the other
// has to handle the SedimoError.
TEST_P(ReportTextHelpers, TextsForAllRecordsRefuseAnAssignmentTableOutsideTheFour)
{
    EXPECT_THROW(mExportDB::BfnInXTexts(u("tbBefund; DROP TABLE tbQuelle --"), u("FlaecheID")),
                 SedimoError);
    EXPECT_THROW(mExportDB::BfnInXTexts(u("tbFlaechenZuordnung"), u("SchnittID")), SedimoError);
    EXPECT_EQ(mExportDB::GetQuellenArray(21, 396, u("Foto")).size(), 3); // tbQuelle still there
}

} // namespace

// TEST_P bodies run only for the parameters a fixture is instantiated with.
SEDIMO_DB_BACKENDS(ReportTextHelpers);
