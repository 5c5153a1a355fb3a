// The trench, feature-complex and building-phase lists and pages: their
// files against the golden ones, the rows as outside readers see them, the
// configured terms, and the frame's dialogs, names, errors and stop.
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_overview.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/ErrPtnr.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "testsupport/StopAfterSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Writer = std::function<bool(qint32, QString &)>;

// Fifteen names, so a parsed row counts from 0: the eight corner values stand at 6 to 13 and the
// change time at 14. The tests join a parsed header with '|' and compare it with this text, so the
// order here is the column order that the files must keep.
const char *const kTrenchHeader =
    "Massnahme|Schnitt|Angelegt|Beschreibung|Befunde|Quellen|XKoord1|YKoord1|XKoord2|YKoord2|"
    "XKoord3|YKoord3|XKoord4|YKoord4|Letzte_Bearbeitung";
const char *const kComplexHeader = "Massnahme|Komplex|Lage|Beschreibung|Befunde|Quellen|"
                                   "Letzte_Bearbeitung";
const char *const kPhaseHeader = "Massnahme|Phase|Datierung|Beschreibung|Befunde|Quellen|"
                                 "Letzte_Bearbeitung";
// The closing text of a menu run for the three lists; the pages close with the first sentence
// alone. The writers put their question about showing the file after it.
const char *const kListNote = "Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte "
                              "Strich '|' und Text wird mit Anführungszeichen markiert.";

struct Output
{
    const char *name; // the golden file's stem
    // Takes an excavation id, where 0 means all of them, and a path by reference. An empty path
    // makes it a menu run that asks for the file and hands the chosen name back through the
    // reference. The tests expect false after a written file, after finding no records and after
    // an error, so the result tells nothing about the outcome; they look at the files and dialogs
    // instead.
    Writer writer;
    // True for HTML. It picks the extension of the golden file and the text that proves a file's
    // kind, and lets the column test pass over pages.
    bool page;
    const char *header;
};

// The list and the page of one kind share the stem, so only the extension tells their golden files
// apart. A new writer added here joins the tests that loop over this table, and needs golden files
// for the ids 3 and 0.
const Output kOutputs[] = {
    {"schnitte", mExportDB::SchnittToList, false, kTrenchHeader},
    {"schnitte", mExportDB::SchnittToHtml, true, kTrenchHeader},
    {"komplexe", mExportDB::KomplexToList, false, kComplexHeader},
    {"komplexe", mExportDB::KomplexToHtml, true, kComplexHeader},
    {"phasen", mExportDB::PhaseToList, false, kPhaseHeader},
    {"phasen", mExportDB::PhaseToHtml, true, kPhaseHeader},
};

// Fills the database with a small set of excavations, trenches, complexes and phases before each
// test. The ids and texts are wired into the expected rows and the golden files, so a changed or
// added record shows up in many tests at once.
class RecordLists : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base class returns only from the base's own SetUp. Without this check the
        // inserts below would still run for a skipped test.
        if (IsSkipped())
            return;
        // "Ärchen" sorts before "Bach" only by the German rule; 6 has no records.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung Süd'), "
                  "(4, 'Ärchen'), (5, 'Bach'), (6, 'Leer')"));
        // Trench 32 has no number, date, coordinates or change time; 99
        // belongs to no excavation.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                  "SchnittAnlage, SchnittBemerkung, SchnittKoord1X, SchnittKoord1Y, "
                  "SchnittKoord4Y, LastChange) VALUES "
                  "(31, '1', 3, 1, '2020-05-01 00:00:00', 'Zeile 1\r\nZeile \"2\"', 3512345.5, "
                  "5612345.25, NULL, '2020-05-02 14:30:00'), "
                  "(32, NULL, 3, 2, NULL, 'N/A\nzwei', NULL, NULL, NULL, NULL), "
                  "(33, '3', 3, 3, NULL, NULL, NULL, NULL, 7.5, '2020-06-01 00:00:00'), "
                  "(41, '1', 4, 1, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(51, '2', 5, 1, NULL, 'Bach #DELL# #CRLF#', NULL, NULL, NULL, NULL), "
                  "(99, '9', 77, 1, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // Feature 7a sorts after 5.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES "
                  "(501, '7a', 3, 7), (502, '5', 3, 5)"));
        // Feature 7a is linked before 5, here and for complex 61, while the lists must show "5,
        // 7a". The expected order therefore cannot come from the order of insertion.
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 31), "
                  "(502, 31)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (501, 61), "
                  "(502, 61)"));
        // Phase 73 is the only one with a feature, so the feature column of the other phases must
        // come out empty.
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (502, 73)"));
        // One table serves two uses: 701 and 702 are the categories under which sources are
        // grouped, and 801 is a dating of phases.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (701, 'Foto'), "
                  "(702, 'Zeichnung'), (801, 'Römisch')"));
        // Trench 32 is linked to these in the order C, B, A, yet its row must read "Foto: A
        // (a.jpg), B (b.jpg); Zeichnung: C (c.tif)". That checks both the grouping by category and
        // the sorting within it.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'A', 'a.jpg', 701, 1), (92, 'B', 'b.jpg', 701, 2), "
                  "(93, 'C', 'c.tif', 702, 3)"));
        // Trench 31 has a source only as a feature (391): not its own.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 93, 32, 394), (2, 92, 32, 394), "
                  "(3, 91, 32, 394), (4, 91, 61, 393), (5, 93, 73, 397), (6, 91, 31, 391)"));
        // Complex 62 has nothing but its excavation and sort value, which gives the row of empty
        // texts. Complex 64 points to excavation 77, which does not exist, so it must not appear
        // even when all excavations are listed. The change time of 61 is midnight and is expected
        // as a bare date, 04.03.2021.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, "
                  "BfnKomplexLage, BfnKomplexMemo, Sort1, LastChange) VALUES "
                  "(61, 3, 'K1', 'Nordost', 'Grube\r\nmit \"Rand\"', 1, '2021-03-04 00:00:00'), "
                  "(62, 3, NULL, NULL, NULL, 2, NULL), "
                  "(63, 4, 'K9', 'Süd', 'x', 1, '2021-01-01 08:00:00'), "
                  "(64, 77, 'K0', NULL, NULL, 1, NULL)"));
        // Phase II's dating entry is deleted and IV has none; I has the stored 0.
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, "
                  "BauPhaseDatierung, BauphaseMemo, Sort1, LastChange) VALUES "
                  "(71, 3, 'I', 0, 'alt\nneu', 1, '2022-02-02 00:00:00'), "
                  "(72, 3, 'II', 9999, NULL, 2, NULL), "
                  "(73, 3, 'III', 801, 'x', 3, '2022-02-03 09:15:00'), "
                  "(74, 3, 'IV', NULL, NULL, 4, NULL), "
                  "(75, 5, 'A', 801, NULL, 1, NULL)"));
    }
    // Runs even when a test stops at a failed ASSERT, so terms set by one test do not stay in the
    // settings for the next.
    void TearDown() override
    {
        for (const char *key : {"Schnitt", "NameKomplex", "NamePhase"})
            Module1::Write_INI(u("NameConvention"), u(key), u(""));
        // Has to follow the writes, because it is this call that takes the stored terms into use.
        Module1::loadNameConvention();
        ListReportDbTest::TearDown();
    }
};

TEST_P(RecordLists, ListsAndPagesEqualTheirGoldenFiles)
{
    for (const Output &o : kOutputs) {
        // Excavation 3 alone and then all of them. With six writers this makes twelve files, from
        // schnitte_3.txt to phasen_0.html.
        for (qint32 asgId : {3, 0}) {
            const QString name = u("%1_%2.%3")
                                     .arg(QString::fromLatin1(o.name))
                                     .arg(asgId)
                                     .arg(o.page ? u("html") : u("txt"));
            SCOPED_TRACE(name.toStdString());
            QString path = out(name);
            // The mark is taken just before the call, so the dialogs counted afterwards belong to
            // this writer and not to an earlier round of the loop.
            const int from = mark();
            EXPECT_FALSE(o.writer(asgId, path));
            EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
            expectGolden(path, name);
        }
    }
}

TEST_P(RecordLists, TrenchListHoldsTheRowsOfTheExcavationInItsCodePage)
{
    QString path = out(u("schnitte.txt"));
    mExportDB::SchnittToList(3, path);
    // The raw bytes are checked first, since a parsed row no longer shows the code page, the
    // quoting or the line ends. In Windows-1252 the "ü" is the single byte FC. The literal is
    // split after \xFC because "d" is also a hex digit and would otherwise be read as part of the
    // escape.
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(
        bytes.contains("\"Grabung S\xFC"
                       "d\"|\"Schnitt 1\"|01.05.2020|\"Zeile 1 [CRLF] Zeile \"\"2\"\"\"|\"5, "
                       "7a\"|\"\"|3512345,5|5612345,25|0|0|0|0|0|0|02.05.2020 14:30:00\r\n"));
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    ASSERT_EQ(rows.size(), 5); // header, three trenches, the empty last line
    // The header names go through the same parser as the rows, so this also shows that an outside
    // reader splits the line where the list means it to.
    EXPECT_EQ(rows[0].join(u("|")), u(kTrenchHeader));
    // No number: the term and its blank; "N/A" and a lone LF kept as text;
    // sources by category; no date, corners or change time: "-" and 0.
    EXPECT_EQ(rows[2],
              (QStringList{u("Grabung Süd"), u("Schnitt "), u("-"), u("N/A [CRLF] zwei"), u(""),
                           u("Foto: A (a.jpg), B (b.jpg); Zeichnung: C (c.tif)"), u("0"), u("0"),
                           u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("-")}));
    EXPECT_EQ(rows[3].mid(0, 2), (QStringList{u("Grabung Süd"), u("Schnitt 3")}));
    // Index 13 is YKoord4, the only corner value that trench 33 has. 7.5 is written with a decimal
    // comma.
    EXPECT_EQ(rows[3][13], u("7,5"));
    // The stored time is midnight, so only the date is written; trench 31 with 14:30:00 keeps its
    // time.
    EXPECT_EQ(rows[3][14], u("01.06.2020"));
    // The blank line that ends the file is read as a row without any fields, not as a row with one
    // empty field.
    EXPECT_EQ(rows[4], QStringList());
}

TEST_P(RecordLists, EveryListLineHasItsColumnsForOutsideReaders)
{
    for (const Output &o : kOutputs) {
        if (o.page)
            continue;
        SCOPED_TRACE(o.name);
        QString path = out(QString::fromLatin1(o.name) + u(".txt"));
        o.writer(0, path);
        const QList<QStringList> rows = csvRows(path, "cp1252");
        if (rows.isEmpty())
            return;
        // Columns are one more than the separators: 14 bars give 15 columns for trenches, and 6
        // give 7 for complexes and phases.
        const int columns = int(QString::fromLatin1(o.header).count(QLatin1Char('|'))) + 1;
        EXPECT_EQ(rows[0].join(u("|")), u(o.header));
        // The bound i + 1 leaves out the last row, the blank line, which has no columns and is
        // checked on its own below.
        for (int i = 0; i + 1 < rows.size(); ++i)
            EXPECT_EQ(rows[i].size(), columns) << i;
        EXPECT_EQ(rows.last(), QStringList());
        // A tool that is not installed gives an empty path, and its check is then left out without
        // failing the test.
        const QString iconv = outsideChecker(u("iconv"));
        if (!iconv.isEmpty()) {
            EXPECT_TRUE(
                checkerOutput(iconv, {u("-f"), u("WINDOWS-1252"), u("-t"), u("UTF-8"), path})
                    .startsWith(u("Massnahme|")));
        }
        // The tool names CRLF alone only if no other line end occurs; a mixed file is described as
        // "CRLF, LF". A bare LF from a memo text that got into the list would therefore fail here.
        const QString file = outsideChecker(u("file"));
        if (!file.isEmpty()) {
            EXPECT_TRUE(checkerOutput(file, {path}).contains(u("with CRLF line terminators")));
        }
    }
}

TEST_P(RecordLists, AllExcavationsComeByTheGermanOrderWithoutOrphans)
{
    // By plain character code "Ä" comes after "Z", which would put Ärchen last; the German order
    // puts it first. Within an excavation the rows follow Sort1, so the trench without a number
    // stays between 1 and 3. The entry "Schnitt " keeps its trailing blank.
    const struct
    {
        Writer writer;
        const char *rows;
    } cases[] = {
        {mExportDB::SchnittToList,
         "Ärchen/Schnitt 1,Bach/Schnitt 2,Grabung Süd/Schnitt 1,Grabung Süd/Schnitt ,"
         "Grabung Süd/Schnitt 3"},
        {mExportDB::KomplexToList, "Ärchen/Komplex K9,Grabung Süd/Komplex K1,Grabung Süd/Komplex "},
        {mExportDB::PhaseToList, "Bach/Phase A,Grabung Süd/Phase I,Grabung Süd/Phase II,"
                                 "Grabung Süd/Phase III,Grabung Süd/Phase IV"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        QString path = out(u("alle.txt"));
        c.writer(0, path);
        const QList<QStringList> rows = csvRows(path, "cp1252");
        if (rows.isEmpty())
            return;
        QStringList got;
        // Starts after the header and stops before the blank last line, so only records are
        // joined.
        for (int i = 1; i + 1 < rows.size(); ++i)
            got << rows[i].mid(0, 2).join(u("/"));
        EXPECT_EQ(got.join(u(",")), u(c.rows));
    }
}

TEST_P(RecordLists, PhasesWithoutAValidDatingAreListedWithAnEmptyDating)
{
    QString path = out(u("phasen.txt"));
    mExportDB::PhaseToList(3, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // Header, four phases and the blank last line. The size must hold before the rows are indexed,
    // hence the ASSERT.
    ASSERT_EQ(rows.size(), 6);
    // Three different causes lead to the same empty dating: the stored 0 of phase I, the id 9999
    // of II that has no entry, and the NULL of IV. Phase III shows that a valid id, 801, is turned
    // into its text.
    EXPECT_EQ(rows[1], (QStringList{u("Grabung Süd"), u("Phase I"), u(""), u("alt [CRLF] neu"),
                                    u(""), u(""), u("02.02.2022")}));
    EXPECT_EQ(rows[2],
              (QStringList{u("Grabung Süd"), u("Phase II"), u(""), u(""), u(""), u(""), u("-")}));
    EXPECT_EQ(rows[3], (QStringList{u("Grabung Süd"), u("Phase III"), u("Römisch"), u("x"), u("5"),
                                    u("Zeichnung: C (c.tif)"), u("03.02.2022 09:15:00")}));
    EXPECT_EQ(rows[4].mid(0, 3), (QStringList{u("Grabung Süd"), u("Phase IV"), u("")}));
}

TEST_P(RecordLists, ComplexListTakesLocationFeaturesAndSources)
{
    QString path = out(u("komplexe.txt"));
    mExportDB::KomplexToList(3, path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    ASSERT_EQ(rows.size(), 4);
    // The parser has already undone the doubling of the quotes, so "Rand" stands in single pairs
    // here. The line break of the memo appears as the visible mark [CRLF], which keeps the record
    // on one line.
    EXPECT_EQ(rows[1], (QStringList{u("Grabung Süd"), u("Komplex K1"), u("Nordost"),
                                    u("Grube [CRLF] mit \"Rand\""), u("5, 7a"),
                                    u("Foto: A (a.jpg)"), u("04.03.2021")}));
    EXPECT_EQ(rows[2],
              (QStringList{u("Grabung Süd"), u("Komplex "), u(""), u(""), u(""), u(""), u("-")}));
}

TEST_P(RecordLists, ANullExcavationNameIsAnEmptyTextAndTheRowStays)
{
    // The excavation itself stays and only its name is NULL, unlike the orphans, whose excavation
    // has no record at all. Complex 63 must therefore still be listed.
    execRaw(u("UPDATE tbAusgrab SET AsgTxt = NULL WHERE AsgID = 4"));
    QString path = out(u("komplexe.txt"));
    const int from = mark();
    mExportDB::KomplexToList(4, path);
    QString page = out(u("komplexe.html"));
    mExportDB::KomplexToHtml(4, page);
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    // The leading \r\n ties the match to the start of a line, so the empty quoted text is surely
    // the first column and not some other empty field.
    EXPECT_TRUE(readBytes(path).contains("\r\n\"\"|\"Komplex K9\"|\"S\xFC"
                                         "d\"|"));
    if (outsideChecker(u("xmllint")).isEmpty())
        return;
    // The header row and the one complex of excavation 4.
    EXPECT_EQ(pageXPath(page, u("count(//tr)")), u("2"));
    EXPECT_EQ(pageXPath(page, u("string(//tr[2]/td[2])")), u("Komplex K9"));
}

TEST_P(RecordLists, ConfiguredTermsNameTheRecordsButNotTheColumns)
{
    // The three settings must be stored before the reload below. ASSERT ends the test at a failed
    // write, since the later comparisons would then only report the default terms.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Abschnitt")));
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("NameKomplex"), u("Verfüllung")));
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("NamePhase"), u("Horizont")));
    ASSERT_TRUE(Module1::loadNameConvention());
    const struct
    {
        Writer writer;
        const char *column;
        const char *value;
    } cases[] = {{mExportDB::SchnittToList, "Schnitt", "Abschnitt 1"},
                 {mExportDB::KomplexToList, "Komplex", "Verfüllung K1"},
                 {mExportDB::PhaseToList, "Phase", "Horizont I"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QString path = out(u("terms.txt"));
        c.writer(3, path);
        const QList<QStringList> rows = csvRows(path, "cp1252");
        if (rows.isEmpty())
            return;
        ASSERT_GE(rows.size(), 2);
        // Column 1 keeps its fixed name while the record below it takes the configured term:
        // "Schnitt" over "Abschnitt 1".
        EXPECT_EQ(rows[0][1], u(c.column));
        EXPECT_EQ(rows[1][1], u(c.value));
    }
}

TEST_P(RecordLists, PagesShowTheColumnNamesAndOneRowPerRecord)
{
    // The whole test reads pages through this tool, so without it the test is reported as skipped
    // rather than passed.
    if (outsideChecker(u("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint missing";
    // The row counts include the header: three trenches give 4, two complexes 3 and four phases 5.
    const struct
    {
        Writer writer;
        const char *header;
        const char *rows;
    } cases[] = {{mExportDB::SchnittToHtml, kTrenchHeader, "4"},
                 {mExportDB::KomplexToHtml, kComplexHeader, "3"},
                 {mExportDB::PhaseToHtml, kPhaseHeader, "5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        QString path = out(u("seite.html"));
        c.writer(3, path);
        const QString names =
            checkerOutput(outsideChecker(u("xmllint")),
                          {u("--html"), u("--xpath"), u("//tr[1]/th/text()"), path});
        // The column names arrive one to a line; joining them with '|' allows a comparison with
        // the same header text that the lists use.
        EXPECT_EQ(names.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(u("|")), u(c.header));
        EXPECT_EQ(pageXPath(path, u("count(//tr)")), u(c.rows));
    }
    // The trench without corners shows 0, the one without number its term.
    QString path = out(u("schnitte.html"));
    mExportDB::SchnittToHtml(3, path);
    // The cell holds the term and its trailing blank, as in the list; normalize-space removes the
    // blank before the comparison.
    EXPECT_EQ(pageXPath(path, u("normalize-space(//tr[3]/td[2])")), u("Schnitt"));
    // XPath counts cells from 1, so td[7] is XKoord1 and td[14] is YKoord4, the first and the last
    // corner value.
    EXPECT_EQ(pageXPath(path, u("string(//tr[3]/td[7])")), u("0"));
    EXPECT_EQ(pageXPath(path, u("string(//tr[3]/td[14])")), u("0"));
    // A br element has no text, so the two lines of the memo run together here; the count below
    // proves that the break itself is there.
    EXPECT_EQ(pageXPath(path, u("string(//tr[3]/td[4])")), u("N/Azwei"));
    EXPECT_EQ(pageXPath(path, u("count(//tr[3]/td[4]/br)")), u("1"));
}

TEST_P(RecordLists, MenuRunsAskForTheFileAndCloseWithTheirOwnTexts)
{
    // The extension is added unless the name already ends in it, in upper or lower case.
    // "Liste.csv" becomes "Liste.csv.txt" and "x.htm" becomes "x.htm.html", while "P.TXT" and
    // "Bericht.HTML" stay as typed.
    const struct
    {
        Writer writer;
        const char *typed;
        const char *written;
        const char *note;
    } cases[] = {
        {mExportDB::SchnittToList, "schnitte", "schnitte.txt", kListNote},
        {mExportDB::KomplexToList, "Liste.csv", "Liste.csv.txt", kListNote},
        {mExportDB::PhaseToList, "P.TXT", "P.TXT", kListNote},
        {mExportDB::SchnittToHtml, "a", "a.html", "Die Datei wurde erstellt."},
        {mExportDB::KomplexToHtml, "x.htm", "x.htm.html", "Die Datei wurde erstellt."},
        {mExportDB::PhaseToHtml, "Bericht.HTML", "Bericht.HTML", "Die Datei wurde erstellt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The scripted answers are in the order of the dialogs: first the file name, then "Nein"
        // to the question whether to show the file.
        script({u("file: ") + out(u(c.typed)), u("msgbox: Nein")});
        const int from = mark();
        QString path;
        EXPECT_FALSE(c.writer(3, path));
        EXPECT_EQ(path, out(u(c.written)));
        EXPECT_TRUE(QFile::exists(path));
        // ASSERT, because the lines below read the last dialog and make sense only if it is the
        // closing message.
        ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
        const QJsonObject box = dialogs().transcript().last();
        // The pages use this title too, although they are not text files.
        EXPECT_EQ(box.value(u("title")).toString(), u("Text-Datei erstellt"));
        EXPECT_EQ(textsSince(from).last(),
                  u(c.note) + u("\r\nMöchten Sie sich die Datei anzeigen lassen?"));
    }
}

TEST_P(RecordLists, WithoutRecordsOnlyTheMenuRunSaysSoAndNoFileIsTouched)
{
    for (const Output &o : kOutputs) {
        SCOPED_TRACE(o.name);
        // One answer covers the first call only. The second call gets a path and must not open a
        // dialog.
        script({u("msgbox: OK")});
        int from = mark();
        QString none;
        EXPECT_FALSE(o.writer(6, none));
        EXPECT_EQ(kindsSince(from), QStringList{u("msgbox")});
        EXPECT_EQ(textsSince(from), QStringList{u("Keine Daten vorhanden!")});
        EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), mHelper::appTitle());
        // The path stays empty, so no file name was chosen or handed back.
        EXPECT_TRUE(none.isEmpty());
        // An existing file at the given path shows whether a writer opens its target before it
        // knows that there are records. Its content must survive all six writers.
        writeBytes(out(u("alt")), "alt");
        QString path = out(u("alt"));
        from = mark();
        o.writer(6, path);
        EXPECT_TRUE(kindsSince(from).isEmpty());
        EXPECT_EQ(readBytes(out(u("alt"))), QByteArray("alt"));
    }
    EXPECT_EQ(outFiles(), QStringList{u("alt")});
    // Replaced files are moved to the trash, so an empty trash shows that "alt" was not exchanged
    // for a new file either.
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_P(RecordLists, AGivenPathIsWrittenAsItStandsWithoutAQuestion)
{
    for (const Output &o : kOutputs) {
        SCOPED_TRACE(o.name);
        // The name has no extension and is the same for all six writers. None may be added to a
        // given path, and each run after the first meets the file of the one before.
        QString path = out(u("out"));
        const int from = mark();
        o.writer(3, path);
        EXPECT_TRUE(kindsSince(from).isEmpty());
        EXPECT_EQ(path, out(u("out")));
        EXPECT_EQ(outFiles(), QStringList{u("out")});
        EXPECT_TRUE(readBytes(path).contains(o.page ? "<TABLE" : "Massnahme|"));
    }
    // The five older files went to the trash one by one.
    EXPECT_EQ(trashed().size(), 5);
}

TEST_P(RecordLists, AnErrorNamesTheWriterAndLeavingWritesNoFile)
{
    // The list's file cannot be made in a folder that is not there.
    const struct
    {
        Writer writer;
        const char *proc;
    } cases[] = {{mExportDB::SchnittToList, "SchnittToList"},
                 {mExportDB::KomplexToList, "KomplexToList"},
                 {mExportDB::PhaseToList, "PhaseToList"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proc);
        // The scripted answer to the one error dialog that the missing folder must cause.
        script({u("error: 2")});
        QString path = out(u("fehlt/e.txt"));
        const int from = mark();
        EXPECT_FALSE(c.writer(3, path));
        EXPECT_EQ(kindsSince(from), QStringList{u("error")});
        // The report is a reference and is read before resetForTests is called further down.
        const ErrPtnr::ErrorReport &report = ErrPtnr::lastReport();
        EXPECT_EQ(report.modul, u("mExportDB"));
        EXPECT_EQ(report.proc, u(c.proc));
        // The writer's own entry in the trace, before the lookups of its rows.
        ErrPtnr::resetForTests();
        // Excavation 6 has no records, so no lookups for rows follow and the writer's own entry is
        // the last in the trace.
        QString none = out(u("leer.txt"));
        c.writer(6, none);
        EXPECT_TRUE(ErrPtnr::entries().last().endsWith(
            u("[mExportDB] Function %1() b Boolean").arg(u(c.proc))))
            << ErrPtnr::entries().join(u("\n")).toStdString();
    }
    EXPECT_TRUE(outFiles().isEmpty());
    // The missing folder must not be created as a way round the error.
    EXPECT_FALSE(QFileInfo::exists(out(u("fehlt"))));
}

TEST_P(RecordLists, StopAtTheTenthOfAHundredTrenchesWritesTenRowsThenAsks)
{
    // Excavation 6 is otherwise empty, so these are its only rows. %2 stands twice in the text and
    // both places take i: trench 1010 gets the number '10' and the sort value 10.
    for (int i = 1; i <= 100; ++i)
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(%1, '%2', 6, %2)")
                    .arg(1000 + i)
                    .arg(i));
    StopAfterSteps progress;
    // Must be in place before the writer runs, as the stop comes from this progress window.
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 10;
    script({u("file: ") + out(u("hundert")), u("msgbox: Nein")});
    QString path;
    const int from = mark();
    mExportDB::SchnittToList(6, path);
    EXPECT_EQ(progress.shownValue, 10);
    // Splitting at LF alone leaves the CR at the end of each line, which is why the lines are
    // compared with "\r" below.
    const QList<QByteArray> lines = readBytes(out(u("hundert.txt"))).split('\n');
    ASSERT_EQ(lines.size(), 13); // header, ten rows, the empty line, after the last LF
    EXPECT_EQ(lines[0], QByteArray(kTrenchHeader) + "\r");
    EXPECT_TRUE(lines[10].startsWith("\"Leer\"|\"Schnitt 10\"|"));
    EXPECT_EQ(lines[11], QByteArray("\r"));
    // A stopped run ends like a full one: the file is closed with its blank line, and the usual
    // message follows with no extra question about the stop.
    EXPECT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Text-Datei erstellt"));
}

TEST_P(RecordLists, TheOverviewWritesTheTrenchComplexAndPhaseFiles)
{
    writeOverviewLists(3);
    for (const char *kind : {"Schnitt", "Komplex", "Phase"}) {
        SCOPED_TRACE(kind);
        // The file name is made of the excavation's name and the kind.
        const QString file = out(u("Grabung Süd_%1.txt").arg(u(kind)));
        // The second column name differs between the three lists, so this start proves that each
        // file holds its own kind and not one of the others.
        EXPECT_TRUE(readBytes(file).startsWith(QByteArray(QByteArray("Massnahme|") + kind + '|')))
            << file.toStdString();
    }
}

} // namespace

SEDIMO_DB_BACKENDS(RecordLists);
