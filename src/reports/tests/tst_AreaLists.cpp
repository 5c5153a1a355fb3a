// The plana and profile lists and pages: rows, order, the Befunde and
// Quellen texts, the kinds' defaults and the silent and interactive runs.
#include "reports/mExportDB_areas.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

namespace {

// The seventeen column names as they stand at the start of a list file. The tests use it twice: as
// raw bytes against the file, and joined with "|" against the parsed first row.
const char *const kHeader =
    "Massnahme|Schnitt|Bezeichnung|Angelegt|Beschreibung|Befunde|Quellen|Niveau|XKoord1|YKoord1|"
    "XKoord2|YKoord2|XKoord3|YKoord3|XKoord4|YKoord4|Letzte_Bearbeitung";

// SetUp fills one small data set that is built so that id order and sort order differ, and the
// tests run list and page exports on it. Tests that change a row or the naming do so on top of
// this set.
class AreaLists : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        // The tables must exist before the inserts below, so the base class goes first. A skip
        // raised there ends only that function, not this one, hence the check of IsSkipped()
        // before the first statement.
        ListReportDbTest::SetUp();
        if (IsSkipped())
            return;
        // Excavation 3 gets no trench and so no areas; the test of the empty export relies on
        // that.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Burg'), (2, 'Alt'), "
                  "(3, 'Leer')"));
        // Trench 2 sorts before trench 1 in Burg; trench 13 has no number,
        // trench 14 belongs to no excavation.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(11, '1', 1, 5), (12, '2', 1, 1), (13, NULL, 2, 0), (14, '9', 99, 0)"));
        // Plana: two in trench 1, one in trench 2, one in Alt, one in no
        // excavation's trench, one in a missing trench. Profiles: P2 in
        // trench 1, P1 in trench 2 with lower sort keys.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1, FlaecheAnlage, FlaecheBemerkung, FlaecheNiveau, FlaecheKoord1X, "
                  "FlaecheKoord1Y, FlaecheKoord4Y, LastChange) VALUES "
                  "(21, 'Pl \"2\"', 1, 11, 2, '2024-05-02 00:00:00', 'eins\nzwei\r\ndrei N/A "
                  "#DELL# #CRLF#', 101.25, 355000.5, 5650000, 7, '2024-06-01 10:00:00'), "
                  "(22, 'Pl 1', 1, 11, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(23, 'Pl 9', 1, 12, 9, NULL, 'x', 0, 0, 0, 0, NULL), "
                  "(24, 'A1', 1, 13, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(25, 'Weg', 1, 14, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(26, 'Los', 1, 77, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(31, 'P2', 2, 11, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(32, 'P1', 2, 12, 1, NULL, NULL, 3.5, NULL, NULL, NULL, NULL)"));
        // The ids run against the sort keys: 41 has key 7 and 42 has key 3. The expected "3, 7"
        // therefore cannot come from id order.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (41, '7', 1, 7), "
                  "(42, '3', 1, 3)"));
        // Planum 21 has both features, profile 32 only feature 7, and the other areas none, which
        // covers the joined, the single and the empty Befunde cell.
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (41, 21), (42, 21), "
                  "(41, 32)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (701, 'Foto')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'Ansicht Nord', 'a.jpg', 701, 1)"));
        // The third reference points to planum 22 but carries category 391 instead of 396. Its
        // Quellen cell is expected to be empty, so a match on the id alone would show up as a
        // wrong source there.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 21, 396), (2, 91, 32, 396), "
                  "(3, 91, 22, 391)"));
    }
    void TearDown() override
    {
        // One test replaces the trench term. It is cleared and loaded again here, because the
        // loaded naming belongs to Module1 and not to the fixture object, and would otherwise
        // reach the next test.
        Module1::Write_INI(u("NameConvention"), u("Schnitt"), u(""));
        Module1::loadNameConvention();
        ListReportDbTest::TearDown();
    }
};

// A path given by the caller makes the run silent, so no dialog may appear after mark(). The raw
// bytes are checked first for line ends and quoting, then the parsed cells for order and values.
TEST_P(AreaLists, PlanaListHoldsEveryPlanumOfTheExcavationByTrench)
{
    QString path = out(u("plana.txt"));
    const int from = mark();
    mExportDB::FlaecheToList(1, path);
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith(QByteArray(QByteArray(kHeader) + "\r\n")));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    EXPECT_EQ(bytes.count('\n'), 5); // header, three plana, the empty last line
    // The remark of planum 21 holds a bare line feed and a CRLF pair. Written unchanged they would
    // raise the counts to 7 line feeds and 6 carriage returns; 5 and 5 show that rows end in CRLF
    // and cells hold no line end.
    EXPECT_EQ(bytes.count('\r'), 5);
    // A quote inside a quoted cell is doubled, so Pl "2" takes two quotes on each side of the
    // digit, plus the closing one.
    EXPECT_TRUE(bytes.contains("\"Pl \"\"2\"\"\""));
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // Header, three plana and the empty last line, which parses as a row without cells. That is
    // why the loop over the cell counts stops before row 4.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].join(u("|")), u(kHeader));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].size(), 17) << i;
    EXPECT_EQ(rows[4], QStringList());
    // Trench 2 first (its sort key), then trench 1's plana by theirs.
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{u("Burg"), u("Schnitt 2"), u("Pl 9")}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{u("Burg"), u("Schnitt 1"), u("Pl 1")}));
    // The creation date loses its time, the change date keeps it. Both kinds of line end become "
    // [CRLF] ", while the literal "#CRLF#" in the remark stays as typed. Decimals take a comma,
    // missing corners become 0, and the 7 of FlaecheKoord4Y must land in the last corner column.
    EXPECT_EQ(rows[3],
              (QStringList{u("Burg"), u("Schnitt 1"), u("Pl \"2\""), u("02.05.2024"),
                           u("eins [CRLF] zwei [CRLF] drei N/A #DELL# #CRLF#"), u("3, 7"),
                           u("Foto: Ansicht Nord (a.jpg)"), u("101,25"), u("355000,5"),
                           u("5650000"), u("0"), u("0"), u("0"), u("0"), u("0"), u("7"),
                           u("01.06.2024 10:00:00")}));
    // No features, sources, date, remark, level or corners.
    EXPECT_EQ(rows[2].mid(3), (QStringList{u("-"), u(""), u(""), u(""), u("0"), u("0"), u("0"),
                                           u("0"), u("0"), u("0"), u("0"), u("0"), u("0"),
                                           u("-")}));
    // Parsing hides the quotes, so the raw row is checked too: an empty text is a pair of quotes,
    // whereas the "-" of a missing date and the 0 of a missing level stand without them.
    EXPECT_TRUE(bytes.contains("|\"Pl 1\"|-|\"\"|\"\"|\"\"|0|"));
}

TEST_P(AreaLists, AllExcavationsByNameAndWithoutTheirOrphans)
{
    QString path = out(u("alle.txt"));
    // Excavation number 0 selects all excavations.
    mExportDB::FlaecheToList(0, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // The loop leaves out the header at index 0 and the empty last row, so only areas are
    // compared.
    QStringList areas;
    for (int i = 1; i + 1 < rows.size(); ++i)
        areas << rows[i][0] + u("/") + rows[i][1] + u("/") + rows[i][2];
    // Alt before Burg; the trench without number leaves its term and blank;
    // the areas of trench 14 (no excavation) and of the missing trench 77 are left out.
    EXPECT_EQ(areas, (QStringList{u("Alt/Schnitt /A1"), u("Burg/Schnitt 2/Pl 9"),
                                  u("Burg/Schnitt 1/Pl 1"), u("Burg/Schnitt 1/Pl \"2\"")}));
}

TEST_P(AreaLists, ProfilesComeByProfileBeforeTrench)
{
    QString path = out(u("profile.txt"));
    mExportDB::ProfilToList(0, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // Header, P1, P2 and the empty last line.
    ASSERT_EQ(rows.size(), 4);
    // P1 has one feature, so its cell holds no comma. The source is the same one planum 21 refers
    // to, as a source may belong to several areas.
    EXPECT_EQ(rows[1].mid(0, 8), (QStringList{u("Burg"), u("Schnitt 2"), u("P1"), u("-"), u(""),
                                              u("7"), u("Foto: Ansicht Nord (a.jpg)"), u("3,5")}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{u("Burg"), u("Schnitt 1"), u("P2")}));
}

TEST_P(AreaLists, ANumberOfTheColumnsFullLengthIsListedWithItsQuotes)
{
    // With its two quotes the cell is 257 characters long, two more than the number itself, and
    // must still arrive uncut and without a message.
    const QString full(255, QLatin1Char('z'));
    execRaw(u("UPDATE tbFlaeche SET FlaecheNr = '%1' WHERE FlaecheID = 23").arg(full));
    QString path = out(u("plana.txt"));
    const int from = mark();
    mExportDB::FlaecheToList(1, path);
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    EXPECT_TRUE(readBytes(path).contains(QByteArray("|\"" + full.toLatin1() + "\"|")));
    QString page = out(u("plana.html"));
    mExportDB::FlaecheToHtml(1, page);
    if (outsideChecker(u("xmllint")).isEmpty())
        return;
    // Row 1 of the page holds the headings. Planum 23 is the first data row because its trench has
    // the lowest sort key in Burg.
    EXPECT_EQ(pageXPath(page, u("string(//tr[2]/td[3])")), full);
}

TEST_P(AreaLists, TheTrenchColumnUsesTheConfiguredTerm)
{
    // Write_INI stores the term and loadNameConvention takes it into use, so the order matters.
    // The test stops if either fails, since the list would then show the old term.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Sondage")));
    ASSERT_TRUE(Module1::loadNameConvention());
    QString path = out(u("plana.txt"));
    mExportDB::FlaecheToList(1, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // The column heading is fixed; only the cells take the configured term.
    EXPECT_EQ(rows[0][1], u("Schnitt"));
    EXPECT_EQ(rows[1][1], u("Sondage 2"));
}

TEST_P(AreaLists, PageListsTheProfilesWithPlainValues)
{
    QString path = out(u("profile.html"));
    mExportDB::ProfilToHtml(1, path);
    if (outsideChecker(u("xmllint")).isEmpty())
        return;
    auto xpath = [&](const QString &expr) { return pageXPath(path, expr); };
    // The heading row and the two profiles of Burg; unlike the text file, the page has no empty
    // row at its end.
    EXPECT_EQ(xpath(u("count(//tr)")), u("3"));
    EXPECT_EQ(xpath(u("string(//tr[1]/th[17])")), u("Letzte_Bearbeitung"));
    EXPECT_EQ(xpath(u("string(//tr[2]/td[3])")), u("P1"));
    EXPECT_EQ(xpath(u("string(//tr[3]/td[3])")), u("P2"));
    EXPECT_EQ(xpath(u("string(//tr[2]/td[2])")), u("Schnitt 2"));
    // Column 9 is XKoord1, which P1 does not have; a missing corner is 0 here as in the text file.
    EXPECT_EQ(xpath(u("string(//tr[2]/td[9])")), u("0"));
}

// Whether the run is silent depends on the path: a given one means silent, an empty one means the
// interactive run that asks for a file.
TEST_P(AreaLists, WithoutAreasNothingIsWrittenAndOnlyTheMenuRunSaysSo)
{
    // Silent: no message, an older file stays untouched.
    writeBytes(out(u("leer.txt")), "alt");
    QString path = out(u("leer.txt"));
    int from = mark();
    mExportDB::FlaecheToList(3, path);
    mExportDB::ProfilToHtml(3, path);
    EXPECT_TRUE(kindsSince(from).isEmpty());
    EXPECT_EQ(readBytes(out(u("leer.txt"))), QByteArray("alt"));
    // Interactive: the message, no file dialog.
    script({u("msgbox: OK")});
    QString none;
    from = mark();
    // The check for data comes before the file dialog. Only a message box is scripted, and the
    // path stays empty because no file was chosen.
    mExportDB::FlaecheToList(3, none);
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Daten vorhanden!")});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(outFiles(), QStringList{u("leer.txt")});
}

TEST_P(AreaLists, MenuRunAsksForTheFileAndEndsWithTheQuestion)
{
    // The answers are given in the order the run asks: first the file name without an extension,
    // then "no" to showing the file.
    script({u("file: ") + out(u("plana")), u("msgbox: Nein")});
    QString path;
    const int from = mark();
    mExportDB::FlaecheToList(1, path);
    // The chosen name comes back through the path argument, with ".txt" added.
    EXPECT_EQ(path, out(u("plana.txt")));
    const QStringList texts = textsSince(from);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().endsWith(
        u("senkrechte Strich | \r\nMöchten Sie sich die Datei anzeigen lassen?")))
        << texts.last().toStdString();
    EXPECT_TRUE(readBytes(path).startsWith(kHeader));
}

} // namespace

SEDIMO_DB_BACKENDS(AreaLists);
