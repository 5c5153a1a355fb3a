// The sections of a feature's catalogue entry and its burial section, in
// both layouts, and the texts they are made of.
#include "reports/tests/BfnCatalogueDbTest.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_lookup.h"
#include "core/SedimoError.h"
#include "reports/BfnSections.h"
#include "reports/BurialSection.h"
#include "reports/ReportTexts.h"
#include "reports/frmRtf.h"
#include "testsupport/FormatDump.h"

#include <QJsonObject>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

// A span of 32 years is given as a third of a century, one of 99 years within a century as the
// whole century, and others as the two years. The third follows from the last two digits of the
// end year divided by 33, rounded down but at least 1: 1272 gives 72 / 33 = 2, 1299 gives 3, and
// 1232 gives 0, raised to 1.
TEST(BfnTexts, YearsTextGivesCenturyAndThirdOrTheSpan)
{
    const struct
    {
        int from, to;
        const char *expected;
    } cases[] = {
        {1234, 1266, "13. Jahrhundert, 2. Drittel"},
        {1201, 1233, "13. Jahrhundert, 1. Drittel"},
        {1267, 1299, "13. Jahrhundert, 3. Drittel"},
        {1200, 1299, "13. Jahrhundert"},
        {1250, 1350, "1250 - 1350"},
        // An end year ending in 00 to 32 lies in the first third, not in a
        // "0. Drittel"; the other thirds stay as computed.
        {1200, 1232, "13. Jahrhundert, 1. Drittel"},
        {1240, 1272, "13. Jahrhundert, 2. Drittel"},
        {1266, 1234, "13. Jahrhundert, 1. Drittel"}, // the end year decides
        {1201, 1300, "1201 - 1300"},                 // 99 years over two centuries
        {-50, -17, "-50 - -17"},
        {500, 533, "500 - 533"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ReportTexts::yearsText(c.from, c.to), u(c.expected));
    }
}

// Heights come in centimetres as numbers or text, with a decimal point or comma. For 160 and 170
// the mean 165 becomes 1,65 m and half the difference 5 cm. A lower value that is 0, empty or null
// means no height at all, shown as "---".
TEST(BfnTexts, BodyHeightIsTheMeanInMetresWithHalfTheRange)
{
    const FieldValue null = FieldValue::null();
    const struct
    {
        FieldValue from, to;
        const char *expected;
    } cases[] = {
        {u("160"), u("170"), "1,65 m +/- 5 cm"},
        {160, 170, "1,65 m +/- 5 cm"},
        {u("160.5"), u("165,5"), "1,63 m +/- 2 cm"}, // 1.6300, 2.5 to the even 2
        {u("0"), u("170"), "---"},
        {u(""), u("170"), "---"},
        {null, u("170"), "---"},
        // An upper value of 0 or below the lower one: no negative range.
        {u("160"), u("0"), "1,60 m +/- 0 cm"},
        {u("160"), null, "1,60 m +/- 0 cm"},
        {u("170"), u("160"), "1,70 m +/- 0 cm"},
        {u("161"), u("164"), "1,62 m +/- 2 cm"}, // 1.625 to the even 1.62; 1.5 to 2
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ReportTexts::bodyHeight(c.from, c.to), u(c.expected));
    }
    // Text that is no number is an error and not a missing value; the caller has to deal with the
    // exception.
    EXPECT_THROW(ReportTexts::bodyHeight(u("groß"), u("170")), SedimoError);
}

// A "___" directly followed by a line end is the cut: the text before it is kept and loses its
// stars, so "a*b" becomes "ab". Without a cut only lines beginning with a star, or with a tab and
// a star, are kept. " x*" is dropped because a blank comes first, and "Wort___ohne" is no cut
// because text follows the underscores.
TEST(BfnTexts, PrintablePartKeepsStarLinesOrTheTextBeforeTheCut)
{
    const struct
    {
        const char *text, *expected;
    } cases[] = {
        {"", ""},
        {"nur Notizen\r\nohne Stern", ""},
        {"*gut\r\nnein\r\n\t*auch\r\n x*", "gut\r\n\tauch\r\n"},
        {"**x*", "x\r\n"},
        {"Wort\r\n___\r\n*weiter", "Wort\r\n\r\n"},
        {"a*b\r\nc\r\n___\r\nd", "ab\r\nc\r\n\r\n"},
        {"Wort___ohne Umbruch\r\n*Stern", "Stern\r\n"},
        {"*", "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReportTexts::printablePart(u(c.text)), u(c.expected));
        // The burial section offers the same split under its own name and must give the same
        // result in each case.
        EXPECT_EQ(BurialSection::SplitIlvanaKommentar(u(c.text)), u(c.expected));
    }
}

// Writes single sections into a document of their own, without the catalogue around them, so a
// section's text, header names and format can be checked separately.
class BfnSectionsTest : public BfnCatalogueDbTest
{
protected:
    struct Written
    {
        QString text;
        QString header; // what the section added to the header line
        QString dump;
    };
    // The order of the flags differs from the call inside: here rows comes before regular, while
    // schreibeBfnSubQueryRTF takes regular first. Both are bool, so a mix-up would compile.
    Written write(qint32 id, const QString &name, bool rows, bool regular = true,
                  bool brackets = true)
    {
        // A new document for each call keeps sections written earlier out of the text and the
        // header line.
        Doc d;
        d.sink.setSelFontSize(11); // the size the catalogue writes in
        d.ctx.startHeaderLine();
        // The header line already has a beginning before the section adds its name. It is
        // remembered and cut off below, so that only the addition is compared.
        const QString start = d.ctx.headerLine();
        BfnSections(d.ctx).schreibeBfnSubQueryRTF(id, name, regular, rows, brackets);
        return {d.text(), d.ctx.headerLine().mid(start.size()), FormatDump::dump(d.document)};
    }
};

// In a block a section without data writes nothing. In a row it still writes its closing bar and
// its header name, even for feature 99, which does not exist, because the cells would otherwise
// slip out from under their names.
TEST_P(BfnSectionsTest, EverySectionInBothLayoutsWithAndWithoutRows)
{
    const struct
    {
        const char *name;
        int id;
        const char *block, *row, *header;
    } cases[] = {
        {"BfnKomplex", 10, "Komplex: \tK1\r\n", "K1|", "Komplex|"},
        {"BfnKomplex", 11, "", "|", "Komplex|"},
        {"Bauphase", 10, "Phase: \tPhase II\r\n", "Phase II|", "Phase|"},
        {"Bauphase", 20, "", "|", "Phase|"},
        // The relation to feature 0 is left out, and with it its kind.
        {"Stratigraphie", 10, "schneidet: \t(13), (14)\r\n", "; schneidet:  (13), (14); |",
         "Stratigraphie|"},
        {"Stratigraphie", 11, "", "|", "Stratigraphie|"},
        // The row of zeros is left out; 0.125 and 0.375 round to the even digit.
        {"Angabe", 10, "Angabe: \tTiefe: 0,12 m; Breite: 1,50 x, 0,38 z\r\n",
         "Tiefe: 0,12 m; Breite: 1,50 x, 0,38 z|", "Angabe|"},
        {"Angabe", 11, "", "|", "Angabe|"},
        {"Datierung", 10, "Datierung: \tmittelalter, 13. Jahrhundert, 2. Drittel\r\n",
         "mittelalter, 13. Jahrhundert, 2. Drittel|", "Datierung|"},
        {"Datierung", 20, "Datierung: \t1250 - 1350\r\n", "1250 - 1350|", "Datierung|"},
        {"Datierung", 11, "", "|", "Datierung|"},
        {"Datierung", 99, "", "|", "Datierung|"}, // no such feature
        {"Beschreibung", 10, "Beschreibung: \tDunkle Verfüllung\r\n\tmit Holzkohle\r\n",
         "Dunkle Verfüllung; mit Holzkohle|", "Beschreibung|"},
        {"Beschreibung", 11, "", "|", "Beschreibung|"},
        {"Befunddatum", 10, "Datum: \t03.05.2024\r\n", "03.05.2024|", "Datum|"},
        {"Befunddatum", 11, "", "|", "Datum|"},
        // The parent entry's text goes in front.
        {"Kurzansprache", 10, "Kurzansprache: \tBefund, grube\r\n", "Befund, grube|",
         "Kurzansprache|"},
        {"Kurzansprache", 20, "Kurzansprache: \tPfostenloch\r\n", "Pfostenloch|", "Kurzansprache|"},
        {"Kurzansprache", 11, "", "|", "Kurzansprache|"},
        // Find number 2 of two find groups once, after find number 1.
        {"Funde", 10, "Funde: \t1, 2\r\n", "1, 2|", "Funde|"},
        {"Funde", 11, "", "|", "Funde|"},
        // In the single finds' sort order; one without a form is left out.
        {"Einzelfunde", 10, "Einzelfunde: \t1-1 Randscherbe, 1-2 Randscherbe\r\n",
         "1-1 Randscherbe, 1-2 Randscherbe|", "Einzelfunde|"},
        {"Einzelfunde", 20, "", "|", "Einzelfunde|"},
        {"Schnitt", 10, "Lokalisierung: \tSchnitt 2: Fläche Pl 3; Profil P1\r\n",
         "Schnitt 2: Fläche Pl 3; Profil P1; |", "Lokalisierung|"},
        {"Schnitt", 20, "", "|", "Lokalisierung|"},
        {"Quadrant", 20, "Einteilung: \tQuadrant NO: Fläche Fl. A; Profil S-Profil\r\n",
         "Quadrant NO: Fläche Fl. A; Profil S-Profil; |", "Einteilung|"},
        {"Quadrant", 10, "", "|", "Einteilung|"},
        {"CAD", 10, "DWG-Zeichnung: \tPlan12.dwg\r\n", "Plan12.dwg|", "DWG-Zeichnung|"},
        {"CAD", 11, "", "|", "DWG-Zeichnung|"},
        // A name that is no section, or one in another case, writes nothing.
        {"cad", 10, "", "", ""},
        {"Bestattung", 10, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.id));
        const Written block = write(c.id, u(c.name), false);
        EXPECT_EQ(block.text, u(c.block));
        // The block layout has its captions in the text and must leave the header line alone.
        EXPECT_EQ(block.header, QString());
        const Written row = write(c.id, u(c.name), true);
        EXPECT_EQ(row.text, u(c.row));
        EXPECT_EQ(row.header, u(c.header));
        // write() asks for regular type unless told otherwise, so no caption may be bold.
        EXPECT_FALSE(block.dump.contains(u("[b"))) << block.dump.toStdString();
    }
}

TEST_P(BfnSectionsTest, AFeatureWithoutADatingEntryKeepsItsOtherSections)
{
    // No dating, and a dating whose entry is gone: the years stand alone,
    // and the feature's other sections are written as before.
    for (const char *dating : {"NULL", "987654"}) {
        SCOPED_TRACE(dating);
        // The value is put into the statement as it stands, so "NULL" sets a real null and 987654
        // an id that has no entry.
        exec(u("UPDATE tbBefund SET BfnDatierung = ") + u(dating) + u(" WHERE BfnID = 10"));
        // Without the entry's text there must be no leading comma in front of the century.
        EXPECT_EQ(write(10, u("Datierung"), false).text,
                  u("Datierung: \t13. Jahrhundert, 2. Drittel\r\n"));
        // Description, date and short text must not depend on whether the dating entry is found.
        EXPECT_EQ(write(10, u("Beschreibung"), false).text,
                  u("Beschreibung: \tDunkle Verfüllung\r\n\tmit Holzkohle\r\n"));
        EXPECT_EQ(write(10, u("Befunddatum"), true).text, u("03.05.2024|"));
        EXPECT_EQ(write(10, u("Kurzansprache"), false).text, u("Kurzansprache: \tBefund, grube\r\n"));
    }
}

TEST_P(BfnSectionsTest, CaptionsAreBoldUnlessRegularAndStratigraphyBracketsAreOptional)
{
    Written w = write(10, u("Stratigraphie"), false, false, false);
    EXPECT_EQ(w.text, u("schneidet: \t13, 14\r\n"));
    // The bold run covers the caption and its tab; the numbers after it are regular.
    EXPECT_TRUE(w.dump.contains(u("[b,11]schneidet: \\t[/][11]13, 14[/]"))) << w.dump.toStdString();
    w = write(10, u("Stratigraphie"), true, false, false);
    EXPECT_EQ(w.text, u("; schneidet:  13, 14; |"));
    w = write(10, u("Datierung"), false, false);
    EXPECT_TRUE(w.dump.contains(u("[b,11]Datierung: \\t[/]"))) << w.dump.toStdString();
    w = write(10, u("BfnKomplex"), true, false);
    EXPECT_FALSE(w.dump.contains(u("[b"))) << w.dump.toStdString(); // the row has no caption
}

TEST_P(BfnSectionsTest, DatingWithoutBothYearsWritesTheEntryAloneCapitalised)
{
    // A year of 0 counts as missing, and one year alone gives no span. The entry then stands alone
    // and gets a capital letter, whereas in front of a century it stays "mittelalter".
    exec(u("UPDATE tbBefund SET BfnJahrBis = 0 WHERE BfnID = 10"));
    EXPECT_EQ(write(10, u("Datierung"), false).text, u("Datierung: \tMittelalter\r\n"));
    EXPECT_EQ(write(10, u("Datierung"), true).text, u("Mittelalter|"));
    // The same holds when the start year is missing and the end year is there.
    exec(u("UPDATE tbBefund SET BfnJahrBis = 1300, BfnJahrVon = NULL WHERE BfnID = 10"));
    EXPECT_EQ(write(10, u("Datierung"), false).text, u("Datierung: \tMittelalter\r\n"));
    // The start year is still null from the step before, so now neither an entry nor a span is
    // left: no caption in a block, an empty cell in a row.
    exec(u("UPDATE tbBefund SET BfnDatierung = 0 WHERE BfnID = 10"));
    EXPECT_EQ(write(10, u("Datierung"), false).text, QString());
    EXPECT_EQ(write(10, u("Datierung"), true).text, u("|"));
}

TEST_P(BfnSectionsTest, DetailsWithoutNumbersKeepTheirCaption)
{
    // Leaves feature 10 a single detail that has no number to print. This differs from a feature
    // without any details, such as 11, whose block has no caption either.
    exec(u("DELETE FROM tbBefAngabe WHERE BfnAngabeID <> 2"));
    EXPECT_EQ(write(10, u("Angabe"), false).text, u("Angabe: \t\r\n"));
    EXPECT_EQ(write(10, u("Angabe"), true).text, u("|"));
}

TEST_P(BfnSectionsTest, LocationUsesTheConfiguredTermsAndSkipsAreasNumberedZero)
{
    // The apostrophe and the quotes check that a term reaches the text unchanged even with
    // characters that delimit strings in SQL.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Sondage's \"1\""));
    Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum"));
    Module1::loadNameConvention();
    // The texts are collected while the terms are in force and compared after these have been put
    // back, further down.
    const Written named = write(10, u("Schnitt"), false);
    // Sort key 0 puts the area numbered 0 in front of the others in its trench.
    exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1) "
           "VALUES (6, '0', 1, 3, 0)"));
    exec(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (10, 6)"));
    const Written block = write(10, u("Schnitt"), false);
    const Written row = write(10, u("Schnitt"), true);
    // The terms outlive the test's own objects, so they are emptied and loaded again before the
    // comparisons.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), QString());
    Module1::Write_INI(u("NameConvention"), u("Fläche"), QString());
    Module1::loadNameConvention();
    EXPECT_EQ(named.text, u("Lokalisierung: \tSondage's \"1\" 2: Planum Pl 3; Profil P1\r\n"));
    // Area 0 is the first of its trench: the caption and the trench heading
    // go with it, and the row keeps the first letter of the next area.
    EXPECT_EQ(block.text, u("Planum Pl 3; Profil P1\r\n"));
    EXPECT_EQ(row.text, u("Planum Pl 3; Profil P1; |"));
}

TEST_P(BfnSectionsTest, TheWindowsSectionWriterReportsAFailedSectionAndGoesOn)
{
    // Makes the statement of the CAD section fail; the other sections do not need this table.
    exec(u("DROP TABLE tbCad"));
    frmRtf w;
    // The statement's own error, then the section's: both answered "continue".
    script({u("error: 1"), u("error: 1")});
    const int from = dialogs().transcript().size();
    w.schreibeBfnSubQueryRTF(10, u("CAD"));
    // The failure must be reported and not swallowed: the transcript has grown.
    EXPECT_GT(dialogs().transcript().size(), from);
    w.schreibeBfnSubQueryRTF(10, u("BfnKomplex"));
    // The failed section has left no trace in the document, and the window can still write the
    // next one.
    EXPECT_EQ(w.sink().plainText(), u("Komplex: \tK1\r\n"));
}

TEST_P(BfnSectionsTest, BurialsOfAFeatureAsOneBlockEach)
{
    Doc d;
    d.sink.selText(u("Befundnummer: \t(12)\r\n"));
    EXPECT_TRUE(BurialSection(d.ctx).SchreibeBestattung(10));
    // Burial 12-A has no sex or age entered, which is shown with the lookup text of id 0. The test
    // asks for that text, as it comes from the lookup and is not fixed here.
    const QString unnamed = Navigation::getAuswahlText(0);
    // The burials come by name and not by id: 12-A has id 2 and 12-B id 1. Missing values become
    // "---", line ends inside a value get a tab so that the text stays behind its caption, and the
    // figure line follows only the burial that has a row for it.
    EXPECT_EQ(d.text(),
              u("Befundnummer: \t(12)\r\n"
                "12-A\r\nErhaltung:\t---\r\nGeschlecht:\t") + unnamed + u("\r\nAlter:\t") +
                  unnamed +
                  u(", ---\r\nKörperhöhe:\t---\r\nPathologie:\t---\r\n\t---\r\n"
                    "Bemerkungen:\t---\r\n"
                    "12-B\r\nErhaltung:\tgut erhalten\r\n\t\r\nGeschlecht:\tmännlich\r\n"
                    "Alter:\tadult, 2 Jahre 6 Monate - 4 Jahre\r\n"
                    "Körperhöhe:\t1,65 m +/- 5 cm\r\nPathologie:\t---\r\n\tBruch\r\n\t\r\n\t\r\n"
                    "Bemerkungen:\tx\r\n\t\r\n\r\nAbb.:\tS1, -, -, -\r\n"));
    // One burial: no name line; a feature without burials: nothing at all.
    exec(u("DELETE FROM tbBestattungen WHERE BestattungID = 2"));
    // With one burial left there is nothing to tell apart, so the text begins with the
    // preservation and the "12-B" line is gone.
    Doc one;
    BurialSection(one.ctx).SchreibeBestattung(10);
    EXPECT_TRUE(one.text().startsWith(u("Erhaltung:\tgut erhalten\r\n"))) << one.text().toStdString();
    Doc none;
    BurialSection(none.ctx).SchreibeBestattung(11);
    EXPECT_EQ(none.text(), QString());
}

TEST_P(BfnSectionsTest, FigureReferencesAreLeftOutWithoutTheirRowOrTable)
{
    // Four references in fixed order; a missing one is held open by "-", so the position tells
    // which kind is meant.
    EXPECT_EQ(BurialSection::getAbbildungenText(1), u("\r\nAbb.:\tS1, -, -, -\r\n"));
    EXPECT_EQ(BurialSection::getAbbildungenText(2), QString());
    // An empty reference is treated like a missing one. The doubled apostrophe is SQL for a single
    // one, which must appear as such in the text.
    exec(u("INSERT INTO Ilvana_Liste (BestID, SK, Geb, FotoAn, FotoBfnd) VALUES "
           "('2', '', 'G2', 'F''a', 'Fb')"));
    EXPECT_EQ(BurialSection::getAbbildungenText(2), u("\r\nAbb.:\t-, G2, F'a, Fb\r\n"));
    // An older file without the table: the burials are written without the line.
    exec(u("DROP TABLE Ilvana_Liste"));
    const int from = dialogs().transcript().size();
    Doc d;
    BurialSection(d.ctx).SchreibeBestattung(10);
    // A missing table is a normal case here: no dialog may appear, unlike the failed sections
    // above.
    EXPECT_EQ(dialogs().transcript().size(), from);
    EXPECT_TRUE(d.text().endsWith(u("Bemerkungen:\tx\r\n\t\r\n"))) << d.text().toStdString();
    EXPECT_FALSE(d.text().contains(u("Abb.:")));
}

TEST_P(BfnSectionsTest, ABodyHeightThatIsNoNumberGoesToTheErrorReporter)
{
    // The column accepts text, so a height may turn out not to be a number; bodyHeight then
    // throws, and the window's method has to catch it.
    exec(u("UPDATE tbBestattungen SET KHoeheVon = 'groß' WHERE BestattungID = 1"));
    frmRtf w;
    script({u("error: 2")});
    const int from = dialogs().transcript().size();
    w.SchreibeBestattung(10);
    EXPECT_GT(dialogs().transcript().size(), from);
    // Burial 12-A comes first and has nothing wrong with its height, yet it is not in the document
    // either: after the error the window holds no part of the burials.
    EXPECT_EQ(w.sink().plainText(), QString());
}

// Tests written with TEST_P run only once their suite is given parameters, which happens here for
// the fixture.
SEDIMO_DB_BACKENDS(BfnSectionsTest);

} // namespace
