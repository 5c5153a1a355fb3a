// The feature catalogue in the document window: block and row layout, the
// section list, titles, headings, the embedded finds, stop and errors.
#include "reports/tests/BfnCatalogueDbTest.h"

#include "core/DialogService.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/mHelper_print.h"
#include "reports/BfnCatalogue.h"
#include "core_ui/OutputRun.h"
#include "reports/frmRtf.h"
#include "testsupport/FormatDump.h"
#include "testsupport/OutsideChecker.h"

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

// The tests run the catalogue through the document window and read the result from its sink as
// plain text, as a format dump and against stored documents. After a run they also look at the
// state it has to give back: the recordset, the text control and the output run.
class FeatureCatalogue : public BfnCatalogueDbTest
{
protected:
    // The document as saved, kept beside the test's data (or for a look).
    void keep(frmRtf &w, const char *name)
    {
        // The folder named in SEDIMO_SHOT_DIR is taken when the variable holds something; unset or
        // empty, the file goes to the test's own data folder.
        const QString dir = qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR")
                                ? dataDir()
                                : qEnvironmentVariable("SEDIMO_SHOT_DIR");
        const QString path = dir + u("/") + u(name) + u(".rtf");
        // Only the existence of the file is checked here; its content is covered by the
        // comparisons the tests make on the document itself.
        RichTextFile::save(*w.sink().document(), path, RichTextFile::Form::Rtf);
        EXPECT_TRUE(QFile::exists(path));
    }
    // Counts the dialogs with exactly this text from position "from" on. Take the transcript's
    // size before the run as "from", or messages of earlier steps are counted as well.
    int messagesSince(int from, const QString &text)
    {
        int n = 0;
        const QList<QJsonObject> &t = dialogs().transcript();
        for (int i = from; i < t.size(); ++i)
            if (t.at(i).value(u("text")).toString() == text)
                ++n;
        return n;
    }
    static QString firstLine(const QString &text) { return text.left(text.indexOf(u("\r\n"))); }
};

// Default options: block layout with the sections in their fixed order. Sections without content
// leave no caption, so feature 13 shrinks to its number and note. The heading changes when the
// excavation does.
TEST_P(FeatureCatalogue, TheFullListWritesEverySectionAndAHeadingPerExcavation)
{
    frmRtf w;
    Recordset rs = features();
    EXPECT_TRUE(w.bfnAusgabeRTF(rs));
    // With the default options the run takes over the recordset and closes it; the caller cannot
    // go on reading from it.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(w.windowTitle(), u("Befundkatalog"));
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
    // No burials without "Bestattung", no details without mAngaben; a 0
    // and a one-letter note are written as they stand.
    EXPECT_EQ(w.sink().plainText(),
              u("Befundkatalog Nordhang\r\n\r\n\r\n"
                "Befundnummer: \t(12)\r\n"
                "Datum: \t03.05.2024\r\n"
                "Kurzansprache: \tBefund, grube\r\n"
                "Datierung: \tmittelalter, 13. Jahrhundert, 2. Drittel\r\n"
                "Notiz: \tAm Hang\r\n"
                "Lokalisierung: \tSchnitt 2: Fläche Pl 3; Profil P1\r\n"
                "schneidet: \t(13), (14)\r\n"
                "Komplex: \tK1\r\n"
                "Phase: \tPhase II\r\n"
                "Beschreibung: \tDunkle Verfüllung\r\n\tmit Holzkohle\r\n"
                "Funde: \t1, 2\r\n"
                "Einzelfunde: \t1-1 Randscherbe, 1-2 Randscherbe\r\n\r\n\r\n"
                "Befundnummer: \t(13)\r\n"
                "Notiz: \ta\r\n\r\n\r\n"
                "Befundkatalog Südhang\r\n\r\n"
                "Befundnummer: \t(5)\r\n"
                "Kurzansprache: \tPfostenloch\r\n"
                "Datierung: \t1250 - 1350\r\n"
                "Notiz: \t0\r\n"
                "Einteilung: \tQuadrant NO: Fläche Fl. A; Profil S-Profil\r\n"
                "Funde: \t9\r\n\r\n\r\n"));
    const QString dump = FormatDump::dump(*w.sink().document());
    // A left indent of 2500 with a first line of -2500 makes a hanging indent: captions start at
    // the margin and wrapped text lines up behind the tab.
    EXPECT_TRUE(dump.startsWith(u("li=2500 fi=-2500 ri=0 tx= q=0 |[b,13]Befundkatalog Nordhang[/]")))
        << dump.toStdString();
    // The number line is bold as a whole, caption and value, unlike the other sections further
    // down.
    EXPECT_TRUE(dump.contains(u("[b,11]Befundnummer: \\t(12)[/]"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u("[b,13]Befundkatalog Südhang[/]"))) << dump.toStdString();
    // The catalogue writes its section captions in regular type.
    EXPECT_TRUE(dump.contains(u("[11]Komplex: \\tK1[/]"))) << dump.toStdString();
    expectGolden("bfn_block", *w.sink().document());
    keep(w, "bfn_block");
    w.resize(1000, 700);
    w.show();
    // The picture is there to be looked at; no expectation depends on it.
    w.grab().save(dataDir() + u("/bfn_block.png"));
}

TEST_P(FeatureCatalogue, NumberOnlyListWritesTheNumbersAndTheDetailsAsked)
{
    frmRtf w;
    Recordset rs = features();
    BfnAusgabeOptions o;
    // Section names stand between semicolons, including the first and the last.
    o.mArgList = u(";Befundnummer;");
    // The details have a switch of their own: they appear for feature 12 although the list above
    // does not name them. Features 13 and 5 have none and get no empty caption.
    o.mAngaben = true;
    w.bfnAusgabeRTF(rs, o);
    EXPECT_EQ(w.sink().plainText(),
              u("Befundkatalog Nordhang\r\n\r\n\r\n"
                "Befundnummer: \t(12)\r\n"
                "Angabe: \tTiefe: 0,12 m; Breite: 1,50 x, 0,38 z\r\n\r\n\r\n"
                "Befundnummer: \t(13)\r\n\r\n\r\n"
                "Befundkatalog Südhang\r\n\r\n"
                "Befundnummer: \t(5)\r\n\r\n\r\n"));
    expectGolden("bfn_number_only", *w.sink().document());
    keep(w, "bfn_number_only");
}

TEST_P(FeatureCatalogue, RowLayoutWritesOneLineOfCellsPerFeatureUnderTheirNames)
{
    // Both excavations by trenches: every row has the same cells.
    exec(u("UPDATE tbAusgrab SET AsgZeit = 1"));
    // This switch brings the DWG-Zeichnung column. The full list above runs without it and has no
    // drawing line for the same feature 12.
    Module1::setHasCAD(true);
    frmRtf w;
    Recordset rs = features();
    BfnAusgabeOptions o;
    o.rows = true;
    // Neither title may appear in the row layout, where the header line has to come first. The
    // same goes for mitFunden below: no find entries may break up the rows.
    o.FirstLine = u("nie");
    o.NewTitle = u("nie");
    o.mitFunden = true;
    w.bfnAusgabeRTF(rs, o);
    const QString text = w.sink().plainText();
    // The first column is named after the configured term for an excavation, so the expected text
    // asks for it instead of spelling it out.
    const QString asg = Module1::ncAusgrabungsbezeichnung();
    // A cell is closed by "|" even when empty, so feature 13 still has fourteen of them. Line ends
    // inside a value become "; ", since a real one would split the row. The Stratigraphie cell
    // starts with "; " and the Lokalisierung cell ends with it.
    EXPECT_EQ(text,
              asg + u("|Befund|Datum|Kurzansprache|Datierung|Notiz|Lokalisierung|Stratigraphie|"
                      "Komplex|Phase|Beschreibung|DWG-Zeichnung|Funde|Einzelfunde\r\n"
                      "Nordhang|(12)|03.05.2024|Befund, grube|mittelalter, 13. Jahrhundert, 2. "
                      "Drittel|Am Hang|Schnitt 2: Fläche Pl 3; Profil P1; |; schneidet:  (13), "
                      "(14); |K1|Phase II|Dunkle Verfüllung; mit Holzkohle|Plan12.dwg|1, 2|1-1 "
                      "Randscherbe, 1-2 Randscherbe|\r\n"
                      "Nordhang|(13)||||a|||||||||\r\n"
                      "Südhang|(5)||Pfostenloch|1250 - 1350|0|||||||9||\r\n"));
    // Every row has as many cells as the header line has names.
    const QStringList lines = text.split(u("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // The header line separates its fourteen names with thirteen bars; a row closes its last cell
    // too and so has fourteen, one more.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).count(QLatin1Char('|')), lines.first().count(QLatin1Char('|')) + 1) << i;
    // Rows are written without bold type throughout, the header line included.
    EXPECT_FALSE(FormatDump::dump(*w.sink().document()).contains(u("[b")));
    expectGolden("bfn_rows", *w.sink().document());
    keep(w, "bfn_rows");
}

// The excavations here use different schemes, so the header needs both location columns. A feature
// fills the one of its own excavation and must leave the other empty, or the cells after it would
// stand under wrong names.
TEST_P(FeatureCatalogue, RowLayoutOverBothSchemesWritesACellUnderEveryName)
{
    // Nordhang is dug by trenches, Südhang by feature quadrants.
    frmRtf w;
    Recordset rs = features();
    BfnAusgabeOptions o;
    o.rows = true;
    w.bfnAusgabeRTF(rs, o);
    const QStringList lines = w.sink().plainText().split(u("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = lines.first().split(QLatin1Char('|'));
    // The positions are looked up by name, so a column added in front does not upset the checks
    // below. A missing name gives -1, which the assertions catch before the positions are used.
    const int trenches = int(header.indexOf(u("Lokalisierung")));
    const int quadrants = int(header.indexOf(u("Einteilung")));
    ASSERT_GE(trenches, 0) << lines.first().toStdString();
    ASSERT_EQ(quadrants, trenches + 1) << lines.first().toStdString();
    EXPECT_EQ(header.value(trenches + 2), u("Stratigraphie"));
    for (int i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines.at(i).toStdString());
        // A cell per name, each closed by "|".
        const QStringList cells = lines.at(i).split(QLatin1Char('|'));
        // Splitting at the closing bar yields one more, empty piece after the last cell.
        EXPECT_EQ(cells.size(), header.size() + 1);
        EXPECT_EQ(cells.last(), QString());
    }
    const QStringList nord = lines.at(1).split(QLatin1Char('|'));
    const QStringList sued = lines.at(3).split(QLatin1Char('|'));
    EXPECT_EQ(nord.value(0), u("Nordhang"));
    EXPECT_EQ(nord.value(trenches), u("Schnitt 2: Fläche Pl 3; Profil P1; "));
    EXPECT_EQ(nord.value(quadrants), QString());
    EXPECT_EQ(nord.value(trenches + 2), u("; schneidet:  (13), (14); "));
    EXPECT_EQ(sued.value(0), u("Südhang"));
    EXPECT_EQ(sued.value(trenches), QString());
    EXPECT_EQ(sued.value(quadrants), u("Quadrant NO: Fläche Fl. A; Profil S-Profil; "));
    // Funde lies well behind the two location columns, so a 9 under its name shows that nothing
    // has shifted.
    EXPECT_EQ(sued.value(header.indexOf(u("Funde"))), u("9"));
}

// Feature 12 has burials and finds, feature 13 has neither, so one run shows both the embedded
// entries and their absence.
TEST_P(FeatureCatalogue, FindsAndBurialsOfEachFeatureFollowItsSections)
{
    frmRtf w;
    Recordset rs = features(u("'12', '13'"));
    BfnAusgabeOptions o;
    o.mitFunden = true;
    o.Einzelfunde = true;
    // Burials are asked for by name in the section list, finds by the two switches above.
    o.mArgList = u(";Befundnummer;Bestattung;Schnitt;");
    o.BfnBrackets = false;
    w.bfnAusgabeRTF(rs, o);
    const QString text = w.sink().plainText();
    // The burials after the first group, the location after the second, the
    // finds with the trench scheme last computed; no heading without finds.
    EXPECT_TRUE(text.startsWith(u("Befundkatalog Nordhang\r\n\r\n\r\nBefundnummer: \t12\r\n12-A\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u("Abb.:\tS1, -, -, -\r\nLokalisierung: \tSchnitt 2: ")));
    // The find entries nest: "Funde aus 12" opens the finds of the feature, and "Funde aus 1" the
    // single finds of find number 1 inside it.
    EXPECT_TRUE(text.contains(u("\r\nFunde aus 12\r\nFundnummer: \t1\r\n")));
    EXPECT_TRUE(text.contains(u("\r\nFunde aus 1\r\nFund: \t1\r\n")));
    EXPECT_EQ(text.count(u("Funde aus ")), 3); // the feature's, and per find group with finds
    // Nothing follows the number of feature 13, not even a heading for finds.
    EXPECT_TRUE(text.endsWith(u("Befundnummer: \t13\r\n\r\n\r\n"))) << text.toStdString();
    expectGolden("bfn_with_finds", *w.sink().document());
    keep(w, "bfn_with_finds");
}

TEST_P(FeatureCatalogue, TheFindEntriesShowTrenchesOnlyWhenTheTrenchSectionIsListed)
{
    // The value is the trench's id, not its number: the trench with id 3 carries number 2, which
    // is what the entry shows.
    exec(u("UPDATE tbFundGrp SET FndSchnitt = 3 WHERE FndGrpID = 100"));
    for (bool trench : {true, false}) {
        SCOPED_TRACE(trench);
        frmRtf w;
        Recordset rs = features(u("'12'"));
        BfnAusgabeOptions o;
        o.mitFunden = true;
        // The two lists differ in the trench section alone, so a difference in the find entries
        // can only come from it.
        o.mArgList = trench ? u(";Befundnummer;Schnitt;") : u(";Befundnummer;");
        w.bfnAusgabeRTF(rs, o);
        // Without the trench section the scheme stays 0: no trench in the finds.
        EXPECT_EQ(w.sink().plainText().contains(u("Fundnummer: \t1\r\nSchnitt: \t2\r\n")), trench)
            << w.sink().plainText().toStdString();
    }
}

TEST_P(FeatureCatalogue, NewTitleAndFirstLineReplaceTheTitle)
{
    frmRtf w;
    Recordset rs = features(u("'13'"));
    BfnAusgabeOptions o;
    o.NewTitle = u("ausgefüllte Einträge in den Befunden in Feld: Notiz");
    o.FirstLine = u("Gefiltert nach: Nordhang");
    o.mArgList = u(";Befundnummer;");
    w.bfnAusgabeRTF(rs, o);
    // With a title of its own the catalogue also drops the heading per excavation: "Befundkatalog
    // Nordhang" is gone. The first line comes before the title, and each is followed by two empty
    // lines.
    EXPECT_EQ(w.sink().plainText(),
              u("Gefiltert nach: Nordhang\r\n\r\n\r\n"
                "ausgefüllte Einträge in den Befunden in Feld: Notiz\r\n\r\n\r\n"
                "Befundnummer: \t(13)\r\n\r\n\r\n"));
    const QString dump = FormatDump::dump(*w.sink().document());
    EXPECT_TRUE(dump.contains(u("[b,14]Gefiltert nach: Nordhang[/]"))) << dump.toStdString();
    expectGolden("bfn_newtitle", *w.sink().document());
    keep(w, "bfn_newtitle");
}

TEST_P(FeatureCatalogue, ColumnValuesKeepTheirCaseOnlyInOrdinaryColumns)
{
    // Three features for the edge cases: a one-letter number and note, a missing number with a
    // note over two lines, and both values empty.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnLage, Sort1) VALUES "
           "(30, 'b', 1, 'x', 30), (31, NULL, 1, 'zwei\r\nZeilen', 31), (32, '', 1, '', 32)"));
    // The number b becomes B, while the one-letter note x stays as it is and the longer note gets
    // a capital. Empty values lose their caption in a block but keep their cell in a row, so
    // feature 32 leaves two line ends in one layout and two empty cells in the other.
    const struct
    {
        bool rows;
        const char *expected;
    } cases[] = {
        {false, "Befundnummer: \tB\r\nNotiz: \tx\r\n\r\n\r\nNotiz: \tZwei\r\n\tZeilen\r\n\r\n\r\n"
                "\r\n\r\n"},
        {true, "Nordhang|B|x|\r\nNordhang||Zwei; Zeilen|\r\nNordhang|||\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        frmRtf w;
        Recordset rs = Navigation::executeSQL(
            u("SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[asgnr]#, BfnNr AS #[Befundnummer]#, "
              "BfnLage AS #[Notiz]#, Sort1 AS #[sort1]# FROM tbBefund WHERE BfnID >= 30 ORDER BY "
              "Sort1"));
        BfnAusgabeOptions o;
        // The list also names sort1, yet neither layout writes a caption or a cell for it.
        o.mArgList = u(";Befundnummer;Notiz;sort1;");
        o.BfnBrackets = false;
        o.rows = c.rows;
        w.bfnAusgabeRTF(rs, o);
        const QString text = w.sink().plainText();
        // Cuts off what comes before the first feature: the header line and its line end of 2
        // characters in rows, the title with its three line ends of 2 characters each in blocks.
        EXPECT_EQ(c.rows ? text.mid(text.indexOf(u("\r\n")) + 2)
                         : text.mid(text.indexOf(u("\r\n\r\n\r\n")) + 6),
                  u(c.expected));
    }
}

TEST_P(FeatureCatalogue, AnEmptyRecordsetShowsTheMessageAndClosesItWhenAsked)
{
    for (bool unload : {true, false}) {
        SCOPED_TRACE(unload);
        frmRtf w;
        // Text already in the window must survive a run that finds nothing.
        w.sink().selText(u("alt"));
        Recordset rs = features(u("'nichts'"));
        const int from = dialogs().transcript().size();
        // The answer has to be scripted before the run, because the message box opens inside it.
        script({u("msgbox: 1")});
        BfnAusgabeOptions o;
        o.unloadRS = unload;
        w.bfnAusgabeRTF(rs, o);
        EXPECT_EQ(messagesSince(from, u("Keine Datensätze vorhanden!")), 1);
        EXPECT_EQ(w.sink().plainText(), u("alt"));
        // The window gets its title even when there is nothing to list.
        EXPECT_EQ(w.windowTitle(), u("Befundkatalog"));
        // unloadRS decides alone whether the recordset is closed; having no rows makes no
        // difference.
        EXPECT_EQ(rs.isOpen(), !unload);
    }
    // A recordset of rows stays open for the caller when asked.
    frmRtf w;
    Recordset rs = features(u("'13'"));
    BfnAusgabeOptions o;
    o.unloadRS = false;
    w.bfnAusgabeRTF(rs, o);
    EXPECT_TRUE(rs.isOpen());
}

TEST_P(FeatureCatalogue, StopEndsTheRunAfterTheCurrentFeatureWithTheHeaderLine)
{
    // One arg() replaces each %1 in the statement, so the first feature gets id 200, number S200
    // and sort key 200.
    for (int i = 0; i < 5; ++i)
        exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (%1, 'S%1', 1, %1)")
                 .arg(200 + i));
    frmRtf w;
    Recordset rs = Navigation::executeSQL(
        u("SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[asgnr]#, BfnNr AS #[Befundnummer]# FROM "
          "tbBefund WHERE BfnID >= 200 ORDER BY Sort1"));
    int entries = 0;
    // The document reports its changes while the run is writing, which lets the test stop it at a
    // known point: as soon as the second number is in the text. The counter sets the stop once,
    // though more changes may follow while two numbers are there.
    QObject::connect(w.rtfTextControl->document(), &QTextDocument::contentsChanged, &w, [&] {
        if (w.sink().plainText().count(u("(S")) == 2 && entries++ == 0)
            Navigation::setStopAusgabe(true);
    });
    BfnAusgabeOptions o;
    o.rows = true;
    o.mArgList = u(";Befundnummer;");
    w.bfnAusgabeRTF(rs, o);
    // The stop arrives in the middle of the row of S201. That row is still finished, S202 to S204
    // are not started, and the header line is there although the run ended early.
    EXPECT_EQ(w.sink().plainText(), Module1::ncAusgrabungsbezeichnung()
                                        + u("|Befund\r\nNordhang|(S200)|\r\nNordhang|(S201)|\r\n"));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
    // A stopped run must also take back its wait cursor; without an override Qt returns null.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The stop window may live on as a hidden top-level widget, so it is not its existence that
    // counts but whether it can be seen.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == u("frmAusgabeStop")) {
            EXPECT_FALSE(t->isVisible());
        }
}

TEST_P(FeatureCatalogue, AFailedSectionIsLeftOutAndTheRestIsWritten)
{
    // Without this table the Phase section fails, and Phase stands between Komplex and
    // Beschreibung in a full entry.
    exec(u("DROP TABLE tbBfnBauBezug"));
    frmRtf w;
    Recordset rs = features(u("'12'"));
    // One failed section asks twice, first for the statement and then for the section; both are
    // answered with "continue".
    script({u("error: 1"), u("error: 1")});
    w.bfnAusgabeRTF(rs);
    const QString text = w.sink().plainText();
    // Beschreibung follows Komplex directly: the failed section leaves neither a caption nor an
    // empty line.
    EXPECT_TRUE(text.contains(u("Komplex: \tK1\r\nBeschreibung: \tDunkle"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u("Einzelfunde: \t1-1 Randscherbe, 1-2 Randscherbe\r\n\r\n\r\n")));
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
}

// The category list must consist of numbers. This one would change the condition if it were pasted
// into a statement, so the run has to report an error before it writes anything, title included.
TEST_P(FeatureCatalogue, ACategoryListThatIsNoNumberListIsAnErrorAndNothingIsWritten)
{
    frmRtf w;
    Recordset rs = features();
    script({u("error: 2")});
    const int from = dialogs().transcript().size();
    BfnAusgabeOptions o;
    o.QKatList = u("-1) OR (1=1");
    w.bfnAusgabeRTF(rs, o);
    EXPECT_GT(dialogs().transcript().size(), from);
    EXPECT_EQ(w.sink().plainText(), QString());
    // The recordset is closed on the error path as well, as after a normal run.
    EXPECT_FALSE(rs.isOpen());
}

TEST_P(FeatureCatalogue, PicturesOfTheFeaturesSourcesFollowTheEntry)
{
    thumb(u("AT.jpg"), Qt::red);
    lookup(9201, u("Foto"), 6);
    // The source is tied to id 10, which is the feature with number 12 selected below.
    source(1, u("A.jpg"), 9201, 1, 1, 10, 391);
    frmRtf w;
    Recordset rs = features(u("'12'"));
    BfnAusgabeOptions o;
    o.mArgList = u(";Befundnummer;");
    o.QKatList = u("-1;");
    w.bfnAusgabeRTF(rs, o);
    // The source list first, then the pictures.
    const QString text = w.sink().plainText();
    EXPECT_TRUE(text.startsWith(u("Befundkatalog Nordhang\r\n\r\n\r\nBefundnummer: \t(12)\r\nFoto:\t")))
        << text.toStdString();
    // U+FFFC is the character Qt puts into a document's text in place of an embedded object, here
    // the picture.
    EXPECT_TRUE(text.contains(u("\r\nBild(er):\r\n\t\uFFFC"))) << text.toStdString();
    EXPECT_EQ(pictureHashes(*w.sink().document()).size(), 1);
}

TEST_P(FeatureCatalogue, ThePrintedCatalogueHoldsItsTitleAndPageNumbers)
{
    frmRtf w;
    Recordset rs = features();
    w.bfnAusgabeRTF(rs);
    const QString pdf = dataPath(u("befundkatalog.pdf"));
    // Sends the print output to a file instead of a printer. The setting lies outside the window,
    // so it is taken back right after printing; otherwise later print jobs would go to the same
    // file.
    mHelper::setPrintToPdfForTests(pdf);
    // The print dialog runs inside FilePrint, so the click on its button must be prepared
    // beforehand.
    script({u("dialog: frmPrint click btnPrint")});
    w.FilePrint();
    mHelper::setPrintToPdfForTests(QString());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    // Without pdftotext the test ends here and has shown only that a file was written.
    if (pdftotext.isEmpty())
        return;
    // The "-" makes pdftotext write to its standard output rather than to a text file.
    const QString text = checkerOutput(pdftotext, {pdf, u("-")});
    EXPECT_TRUE(text.contains(u("Befundkatalog"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Seite 1")));
}

SEDIMO_DB_BACKENDS(FeatureCatalogue);

} // namespace
