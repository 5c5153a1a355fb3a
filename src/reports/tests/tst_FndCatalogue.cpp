/*
 * Runs the find catalogue and the single-find catalogue on a seeded database and compares what
 * they write, down to line ends. Runs go either through the frmRtf window, which also has a title,
 * an input state and printing, or straight through FndCatalogue into a bare Doc, where options and
 * embedding are tried out. The columns and aliases of the recordset handed in decide which lines
 * can appear, so many tests build their own SELECT. Text is checked literally and formatting
 * through golden dumps. The stop flag, the progress window, the dialog transcript and the
 * configured terms live outside the tested objects, so tests reset them or measure from a starting
 * point. Dialog answers are scripted before the call that needs them.
 */
#include "reports/tests/CatalogueDbTest.h"

#include "core/DialogService.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/mHelper_print.h"
#include "reports/EFundCatalogue.h"
#include "reports/FndCatalogue.h"
#include "core_ui/OutputRun.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "shell/frmMain.h"
#include "testsupport/FormatDump.h"
#include "testsupport/OutsideChecker.h"

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests below, which are value-parameterised and so run once per database backend.
// It adds the stop window and the find data to what CatalogueDbTest prepares.
class FindCatalogue : public CatalogueDbTest
{
protected:
    // The base part may skip the test, and a skip there returns from the base function only.
    // Without the IsSkipped check the seeding would go on with no usable database.
    void SetUp() override
    {
        CatalogueDbTest::SetUp();
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        Navigation::setStopAusgabe(false); // a stop of an earlier test is over
        seedFindCatalogue();
    }
    // GoogleTest calls this after a skipped SetUp too, so it must also cope with no stop window
    // having been installed. The progress window is hidden and pending events are handled before
    // its installer is replaced by an empty one, and the base class comes last because it was set
    // up first.
    void TearDown() override
    {
        Navigation::hideProgress();
        QCoreApplication::processEvents();
        Navigation::installProgressWindow({});
        CatalogueDbTest::TearDown();
    }
    // Counts the transcript entries from index from onwards whose text equals the given one
    // exactly. Callers take the transcript size before the run, so messages of earlier steps don't
    // count; a from at the end of the list gives 0.
    static int messagesSince(int from, const QString &text)
    {
        int n = 0;
        const QList<QJsonObject> &t = dialogs().transcript();
        for (int i = from; i < t.size(); ++i)
            if (t.at(i).value(u("text")).toString() == text)
                ++n;
        return n;
    }
};

// The full catalogue in its own window: two finds of one excavation, then one of another, so that
// the change of excavation has to produce a second heading.
TEST_P(FindCatalogue, OwnRunWritesTitleEntriesAndHeadingsOfEachExcavation)
{
    frmRtf w;
    Recordset rs = findGroups();
    const QString schnitt = Module1::ncSchnitt(), profil = Module1::ncProfil(),
                  flaeche = Module1::ncFlaeche(), lage = Module1::ncFundlage();
    // The caller's recordset is closed by the run itself, and the text box and the run marker must
    // be back in their idle state when the call returns.
    EXPECT_FALSE(w.fndAusgabeRTF(rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(w.windowTitle(), u("Fundkatalog "));
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
    // The first heading is followed by two blank lines, the one for Südhang by one. Columns
    // without a value leave no line: find 2 has no feature number and no dating. Numbers are
    // written with a decimal comma and two places, and the label of the coordinate line depends on
    // which kind of coordinates the find has, Gauß-Krüger for find 1 and local ones for find 2.
    const QString expected =
        u("Fundkatalog Nordhang\r\n\r\n\r\n"
          "Fundnummer: \t1\r\n"
          "\tGauß-Krüger: Rechtswert: 3512345,12 Hochwert: 5400000,38 Höhe u.NN: 98,50\r\n"
          "Befundnummer: \t(17)\r\n")
        + schnitt + u(": \t2\r\n") + profil + u(": \tP1\r\n") + lage
        + u(": \tVerfüllung\r\nDatierung von: \tRömisch\r\n"
            "Materialien: \tKeramik: 3\r\n"
            "Beschreibung: \tRandscherbe\r\n\tverziert\r\n\r\n\r\n"
            "Fundnummer: \t2\r\n"
            "\tLokale Koordinaten: Rechtswert: 12,50 Hochwert: 3,00 Niv-Höhe: -1,25\r\n")
        + schnitt + u(": \t2\r\n") + flaeche
        + u(": \tPl 3\r\n\r\n\r\n"
            "Fundkatalog Südhang\r\n\r\n"
            "Fundnummer: \t7\r\n")
        + lage + u(": \tSohle\r\n") + Module1::ncFundnotiz() + u(": \tKiste\r\n\r\n\r\n");
    EXPECT_EQ(w.sink().plainText(), expected);
    // Plain text can't show formatting, so the dump is searched for it: headings in bold 13, entry
    // numbers in bold 11, and a left indent of 2500 cancelled by a first-line indent of -2500,
    // which makes a hanging indent for the values after the tab.
    const QString dump = FormatDump::dump(*w.sink().document());
    EXPECT_TRUE(dump.startsWith(u("li=2500 fi=-2500 ri=0 tx= q=0 |[b,13]Fundkatalog Nordhang[/]")))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(u("[b,11]Fundnummer: \\t1[/]"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u("[b,13]Fundkatalog Südhang[/]"))) << dump.toStdString();
    expectGolden("fnd_catalogue", *w.sink().document());
    // The document as saved, and the window as a person sees it, kept for a look.
    const QString dir = qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR")
                            ? dataDir()
                            : qEnvironmentVariable("SEDIMO_SHOT_DIR");
    RichTextFile::save(*w.sink().document(), dir + u("/fnd_catalogue.rtf"), RichTextFile::Form::Rtf);
    EXPECT_TRUE(QFile::exists(dir + u("/fnd_catalogue.rtf")));
    w.resize(1000, 700);
    w.show();
    w.grab().save(dir + u("/fnd_catalogue.png"));
}

// Prints a catalogue long enough for a second page and reads the PDF back as text.
TEST_P(FindCatalogue, ThePrintedCatalogueHoldsTitleEntriesAndPageNumbers)
{
    // Adds finds 300 to 339, whose number equals their id. The filter built below therefore reads
    // '1', '2', '300' and so on up to '339', which gives the run enough entries to reach page 2.
    for (int i = 0; i < 40; ++i)
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndLage) VALUES "
               "(%1, 1, '%1', %1, 'Grube')")
                 .arg(300 + i));
    frmRtf w;
    Recordset rs = findGroups(u("'1', '2'") + [] {
        QString more;
        for (int i = 0; i < 40; ++i)
            more += u(", '%1'").arg(300 + i);
        return more;
    }());
    w.fndAusgabeRTF(rs);
    const QString pdf = dataPath(u("fundkatalog.pdf"));
    // The redirection is held outside the window object, so it is taken back right after printing;
    // otherwise a later print in the same process would still go to this file.
    mHelper::setPrintToPdfForTests(pdf);
    // Has to be queued before FilePrint, because the print dialog is answered while that call is
    // running.
    script({u("dialog: frmPrint click btnPrint")});
    w.FilePrint();
    mHelper::setPrintToPdfForTests(QString());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    // On a machine without pdftotext the test ends here and passes on the existence of the file
    // alone.
    if (pdftotext.isEmpty())
        return;
    const QString text = checkerOutput(pdftotext, {pdf, u("-")});
    EXPECT_TRUE(text.contains(u("Fundkatalog Nordhang"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Fundnummer:")));
    EXPECT_TRUE(text.contains(u("Seite 2")));
}

TEST_P(FindCatalogue, AnEmptyRecordsetShowsTheMessageAndLeavesTheDocumentAlone)
{
    frmRtf w;
    // Marker text: if the run cleared or wrote the document before noticing that there are no
    // rows, the comparison below would fail.
    w.sink().selText(u("alt"));
    Recordset rs = findGroups(u("'nichts'"));
    const int from = dialogs().transcript().size();
    script({u("msgbox: 1")});
    EXPECT_FALSE(w.fndAusgabeRTF(rs));
    EXPECT_EQ(messagesSince(from, u("Keine Datensätze vorhanden!")), 1);
    EXPECT_EQ(w.sink().plainText(), u("alt"));
    // The window title changes even though nothing is written, and the recordset is closed on this
    // early way out as well.
    EXPECT_EQ(w.windowTitle(), u("Fundkatalog "));
    EXPECT_FALSE(rs.isOpen());
    // Embedded: no message, nothing written.
    Recordset again = findGroups(u("'nichts'"));
    FndAusgabeOptions o;
    o.vonBefund = true;
    // Comparing the whole transcript size, not one message text, rules out a dialog of any kind
    // during the embedded run.
    const int before = dialogs().transcript().size();
    w.fndAusgabeRTF(again, o);
    EXPECT_EQ(dialogs().transcript().size(), before);
    EXPECT_EQ(w.sink().plainText(), u("alt"));
    EXPECT_FALSE(again.isOpen());
}

// A numbered catalogue over two finds. Instead of a heading per excavation, every entry carries
// the excavation's name as a line of its own.
TEST_P(FindCatalogue, NumberedCatalogueCountsFromKatNrWithMeasuresAndWithoutDating)
{
    // A measure is spread over three tables: the lookup entry holds its name, the definition its
    // unit and tbFndMasse the value for a find. Together they give "Länge: 4,5 cm".
    lookup(9101, u("Länge"), 350, 1);
    exec(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES (1, 9101, 'cm')"));
    exec(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
           "(9101, 55, 4.5)"));
    Doc d;
    // The constant 55 stands as FndID in both rows, so both entries find the one measure stored
    // above. The dating column is selected on purpose, to show that this kind of run leaves it
    // out.
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, 55 AS FndID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]#, "
          "FndDatierungVon AS #[Datierung von]# FROM tbFundGrp WHERE FndGrpID IN (100, 101) "
          "ORDER BY Sort1"));
    FndAusgabeOptions o;
    // KatNr is the number of the first entry, not an offset: 5 gives the entries 5 and 6.
    // FirstLine takes the place behind "Fundkatalog" where the excavation's name stands in the
    // window's own run.
    o.fullsort = true;
    o.KatNr = 5;
    o.bBeschreibung = false;
    o.FirstLine = u("Gefiltert nach: Nordhang");
    FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
    const QString entry = u("Maße: \tLänge: 4,5 cm\r\n") + Module1::ncAusgrabungsbezeichnung()
                          + u(": \tNordhang\r\nFundnummer: \t%1\r\n");
    // Without coordinate columns there is no coordinate line.
    const QString expected = u("Fundkatalog Gefiltert nach: Nordhang\r\n\r\n\r\n\r\n\r\n\r\n"
                               "Katalognummer: \t5\r\n")
                             + entry.arg(u("1")) + u("\r\n\r\nKatalognummer: \t6\r\n")
                             + entry.arg(u("2")) + u("\r\n\r\n");
    EXPECT_EQ(d.text(), expected);
    EXPECT_TRUE(FormatDump::dump(d.document).contains(u("[b,13]Fundkatalog Gefiltert nach: Nordhang")));
    expectGolden("fnd_numbered", d.document);
    EXPECT_FALSE(rs.isOpen());
}

// With vonBefund set, the run appends to text that is already there: no catalogue title, but a
// heading naming the feature, with or without brackets around its number.
TEST_P(FindCatalogue, EmbeddedRunsWriteAtTheCaretUnderTheFeatureHeading)
{
    for (bool brackets : {true, false}) {
        SCOPED_TRACE(brackets);
        Doc d;
        d.sink.setSelFontSize(11); // the size the outer catalogue writes in
        d.sink.selText(u("Befund 17\r\n"));
        // Of the coordinate columns only the height above sea level is selected, so the coordinate
        // line shrinks to that one part.
        Recordset rs = Navigation::executeSQL(
            u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]#, "
              "FndKoordHueNN FROM tbFundGrp WHERE FndGrpID = 100"));
        FndAusgabeOptions o;
        o.vonBefund = true;
        o.BfnNr = u("17");
        o.BfnBrackets = brackets;
        FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
        // The outer text must stay in front, parted from the heading by one blank line. Materials
        // and description appear because bBeschreibung keeps its default here.
        EXPECT_EQ(d.text(), u("Befund 17\r\n\r\n") + (brackets ? u("Funde aus (17)") : u("Funde aus 17"))
                                + u("\r\nFundnummer: \t1\r\n\tHöhe u.NN: 98,50\r\n"
                                    "Materialien: \tKeramik: 3\r\n"
                                    "Beschreibung: \tRandscherbe\r\n\tverziert\r\n\r\n"));
        expectGolden(brackets ? "fnd_embedded_brackets" : "fnd_embedded", d.document);
    }
}

TEST_P(FindCatalogue, AnEmbeddedRunLeavesTheProgressWindowAlone)
{
    // The outer run's window shows its own position and text.
    Navigation::showProgress();
    // Puts the outer run at 3 of 8. The embedded run goes through three finds, so if it reported
    // its own progress, the value or the labels compared below would change.
    Navigation::remoteWriteProgressBar(8, u("Max"));
    Navigation::remoteWriteProgressBar(3, u("Value"));
    ProgressWindow &p = Navigation::progressWindow();
    const int value = p.value();
    // The stop window can be reached only by its object name among the top-level widgets. The
    // assertion after the loop guards the dereferences that follow.
    QWidget *window = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == u("frmAusgabeStop"))
            window = t;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    // All label texts are joined in child order into one string, so a change in any label shows up
    // in a single comparison.
    const QString label = [&] {
        QStringList texts;
        for (QLabel *l : window->findChildren<QLabel *>())
            texts << l->text();
        return texts.join(u("|"));
    }();
    Doc d;
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]# FROM tbFundGrp "
          "ORDER BY Sort1"));
    FndAusgabeOptions o;
    o.vonBefund = true;
    o.bBeschreibung = false;
    FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
    EXPECT_EQ(d.text().count(u("Fundnummer: ")), 3);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Navigation::progressWindow().value(), value);
    QStringList after;
    for (QLabel *l : window->findChildren<QLabel *>())
        after << l->text();
    EXPECT_EQ(after.join(u("|")), label);
    EXPECT_FALSE(rs.isOpen());
}

// NewTitel stands alone as the heading: neither "Fundkatalog" nor FirstLine is added. Coordinate
// columns are selected and find 100 has values in them, yet no coordinate line may appear.
TEST_P(FindCatalogue, ANewTitleReplacesTitleFirstLineAndCoordinates)
{
    Doc d;
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]#, FndKoordRechts, "
          "FndKoordHoch FROM tbFundGrp WHERE FndGrpID = 100"));
    FndAusgabeOptions o;
    o.NewTitel = u("ausgefüllte Einträge in den Funden in Feld: Lage");
    o.FirstLine = u("nie");
    o.bBeschreibung = false;
    FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
    EXPECT_EQ(d.text(), u("ausgefüllte Einträge in den Funden in Feld: Lage\r\n\r\n\r\n"
                          "Fundnummer: \t1\r\n\r\n\r\n"));
    expectGolden("fnd_newtitel", d.document);
}

// The value in the AsgZeit column picks the location columns: 1 writes the trench, 2 the quadrant
// and area, 0 none of them. The query supplies all three columns in each pass, so the difference
// comes from the scheme alone.
TEST_P(FindCatalogue, TheSchemeDecidesWhichLocationColumnsAreWritten)
{
    // For scheme 2 the expected text holds the names stored here, NO and Fl. A, and not the raw
    // numbers that the query selects.
    exec(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung) VALUES (3, 'NO')"));
    exec(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung) VALUES (4, 'Fl. A')"));
    const QString schnitt = Module1::ncSchnitt();
    for (int scheme : {1, 2, 0}) {
        SCOPED_TRACE(scheme);
        Doc d;
        d.sink.setSelFontSize(11); // the size the outer catalogue writes in
        // The trench caption is a configured term used as a column alias, so it is quoted by the
        // dialect helper; it may contain characters that a bare name can't have.
        Recordset rs = Navigation::executeSQL(
            u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, %1 AS #[AsgZeit]#, FndSchnitt AS ")
                .arg(scheme)
            + SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(schnitt)
            + u(", FndSchnitt AS #[Quadrant]#, FndFlaeche AS #[Q-Fläche/Profil]# FROM tbFundGrp "
                "WHERE FndGrpID = 100"));
        FndAusgabeOptions o;
        o.vonBefund = true;
        o.bBeschreibung = false;
        FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
        const QString lines = scheme == 1   ? schnitt + u(": \t2\r\n")
                              : scheme == 2 ? u("Quadrant: \tNO\r\nQ-Fläche/Profil: \tFl. A\r\n")
                                            : QString();
        // BfnNr is left unset, which gives 0 in the heading, and brackets are on by default. With
        // scheme 0 the heading is followed by nothing but the closing blank line.
        EXPECT_EQ(d.text(), u("\r\nFunde aus (0)\r\n") + lines + u("\r\n"));
        expectGolden(scheme == 1 ? "fnd_scheme_trenches" : scheme == 2 ? "fnd_scheme_areas"
                                                                      : "fnd_scheme_none",
                     d.document);
    }
}

TEST_P(FindCatalogue, ThumbnailsOfTheChosenCategoriesFollowEachEntry)
{
    thumb(u("AT.jpg"), Qt::red);
    lookup(9201, u("Foto"), 6);
    source(1, u("A.jpg"), 9201, 1, 1, 100, 392);
    // Covers the forms of the category list. The category itself and "-1;" show the picture, an
    // empty list shows none, and a list that starts with 0 shows none even though 9201 follows.
    for (const char *list : {"9201", "-1;", "", "0;9201"}) {
        SCOPED_TRACE(list);
        Doc d;
        Recordset rs = Navigation::executeSQL(
            u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]# FROM tbFundGrp "
              "WHERE FndGrpID = 100"));
        FndAusgabeOptions o;
        o.vonBefund = true;
        o.bBeschreibung = false;
        o.QKatList = u(list);
        FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
        const bool shown = QByteArray(list) == "9201" || QByteArray(list) == "-1;";
        // U+FFFC is the character by which a QTextDocument represents an embedded object in its
        // text, so this finds the picture's place together with its caption. The hash count then
        // proves that an image is really there, and just once.
        EXPECT_EQ(d.text().contains(u("Bild(er):\r\n\t\uFFFC\r\n\tA.jpg\t")), shown);
        EXPECT_EQ(pictureHashes(d.document).size(), shown ? 1 : 0);
    }
}

// The list begins with a valid number, so the check must cover the whole text and not stop at the
// first part. The recordset does have rows; the empty document therefore comes from the rejection,
// which must also close the recordset and end the run.
TEST_P(FindCatalogue, ACategoryListThatIsNoNumberListIsAnErrorAndNothingIsWritten)
{
    frmRtf w;
    Recordset rs = findGroups();
    script({u("error: 2")});
    const int from = dialogs().transcript().size();
    w.fndAusgabeRTF(rs, [] {
        FndAusgabeOptions o;
        o.QKatList = u("12;1) OR (1=1");
        return o;
    }());
    EXPECT_GT(dialogs().transcript().size(), from);
    EXPECT_EQ(w.sink().plainText(), QString());
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(OutputRun::active());
}

// The stop is a request and not an abort: the find being written is completed, then the loop ends.
// Of five finds two remain.
TEST_P(FindCatalogue, StopEndsTheRunAfterTheCurrentFind)
{
    for (int i = 0; i < 5; ++i)
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1) VALUES (%1, 1, 'S%1', %1)")
                 .arg(200 + i));
    frmRtf w;
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]# FROM tbFundGrp "
          "WHERE FndGrpID >= 200 ORDER BY Sort1"));
    int entries = 0;
    // The stop button is pressed while the second find is written.
    QObject::connect(w.rtfTextControl->document(), &QTextDocument::contentsChanged, &w, [&] {
        if (w.sink().plainText().count(u("Fundnummer: \tS")) == 2 && entries++ == 0)
            Navigation::setStopAusgabe(true);
    });
    FndAusgabeOptions o;
    o.bBeschreibung = false;
    w.fndAusgabeRTF(rs, o);
    EXPECT_EQ(w.sink().plainText().count(u("Fundnummer: ")), 2);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
    // The stop window may still exist after the run; it just must not be visible.
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (t->objectName() == u("frmAusgabeStop")) {
            EXPECT_FALSE(t->isVisible());
        }
    }
}

TEST_P(FindCatalogue, SingleFindsOfEachGroupAreListedAlsoWithoutDatingOrMaterialParts)
{
    exec(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9900, 'Keramik')"));
    lookup(9902, u("Irdenware"));
    lookup(9903, u("Rand"));
    // Find 1 has all parts filled. Find 2 has no dating, and 0 for quantity and for the third
    // material part, which must count as absent.
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndDatierung, FndJahrVon, "
           "FndJahrBis, FndMaterial, FndMaterialHaupt, FndMaterialUnter, FndMenge, FndMemo) VALUES "
           "(1, 100, '1', 1, 9801, 100, 200, 9900, 9902, 9903, 2, 'bemalt'), "
           "(2, 100, '2', 2, NULL, NULL, NULL, 9900, 9902, 0, 0, NULL)"));
    Doc d;
        d.sink.setSelFontSize(11); // the size the outer catalogue writes in
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, FndNr AS #[Fundnummer]# FROM tbFundGrp "
          "WHERE FndGrpID = 100"));
    FndAusgabeOptions o;
    o.vonBefund = true;
    o.BfnNr = u("17");
    o.bBeschreibung = false;
    o.mitEFunden = true;
    FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
    // The inner heading names the find group and has no brackets, unlike the feature heading above
    // it. Find 2 gets no dating and no quantity line, and its material ends after the second part
    // without a dangling comma. The memo 'bemalt' comes out with a capital letter.
    EXPECT_EQ(d.text(), u("\r\nFunde aus (17)\r\nFundnummer: \t1\r\n"
                          "\r\nFunde aus 1\r\n"
                          "Fund: \t1\r\nDatierung: \tRömisch, 100 n. Chr. bis 200 n. Chr.\r\n"
                          "Menge: \t2\r\nMaterial: \tKeramik, Irdenware, Rand\r\n"
                          "Beschreibung: \tBemalt\r\n\r\n"
                          "Fund: \t2\r\nMaterial: \tKeramik, Irdenware\r\n\r\n"
                          "\r\n"));
    expectGolden("fnd_with_single_finds", d.document);
}

TEST_P(FindCatalogue, SingleFindCatalogueOfItsOwnWithHeadingsCoordinatesAndSections)
{
    lookup(9101, u("Länge"), 350, 1);
    exec(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES (1, 9101, 'cm')"));
    exec(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
           "(9101, 1, 4.5)"));
    // The years cover the special cases: -50 to -50 is written once, as "50 v. Chr.", and 0 to 0
    // counts as no year, leaving just the period. Find 3 has neither dating nor coordinates and
    // belongs to the other excavation.
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndDatierung, FndJahrVon, "
           "FndJahrBis, FndKoordX, FndKoordY, FndKoordZ) VALUES "
           "(1, 100, '1', 1, 9801, -50, -50, 1.125, 2, 3), (2, 100, '2', 2, 9801, 0, 0, NULL, "
           "NULL, NULL), (3, 102, '1', 1, NULL, NULL, NULL, NULL, NULL, NULL)"));
    // The link is stored as a pair with find 1 first. The expected text names the partner under
    // find 1, as "1-2" for group and find, and has no such line under find 2.
    exec(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (1, 2)"));
    frmRtf w;
    // Both tables have a FndNr; the aliases tell them apart, and the entry joins them to "1 - 2"
    // for group 1, find 2. The LEFT JOIN keeps finds without a dating, which an inner join would
    // drop.
    Recordset rs = Navigation::executeSQL(
        u("SELECT tbEFund.FndID, tbAusgrab.AsgTxt AS ")
        + SqlDialect::forTarget(SqlDialect::Target::Jet)
              .quoteIdentifier(Module1::ncAusgrabungsbezeichnung())
        + u(", tbFundGrp.FndNr AS #[Fundnummer]#, tbEFund.FndNr AS #[Fund]#, "
            "d.AuswahlKategorie AS #[Datierung]#, FndJahrVon AS #[JahrVon]#, FndJahrBis AS "
            "#[JahrBis]#, tbEFund.FndKoordX, tbEFund.FndKoordY, tbEFund.FndKoordZ FROM "
            "((tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) INNER "
            "JOIN tbAusgrab ON tbAusgrab.AsgID = tbFundGrp.FndAsgNr) LEFT JOIN tbAuswahl d ON "
            "d.AuswahlID = tbEFund.FndDatierung ORDER BY tbEFund.FndID"));
    EFundAusgabeOptions o;
    o.bBeschreibung = false;
    EXPECT_FALSE(w.EFundAusgabeRTF(rs, o));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(w.windowTitle(), u("Fundkatalog"));
    EXPECT_EQ(w.sink().plainText(),
              u("Fundkatalog Nordhang\r\n\r\n\r\n"
                "Fundnummer: \t1 - 1\r\n"
                "\tLokale Koordinaten: Rechtswert: 1,12 Hochwert: 2,00 Niv-Höhe: 3,00\r\n"
                "Maße: \tLänge: 4,5 cm\r\nZugehörige Funde: \t1-2\r\n"
                "Datierung: \tRömisch, 50 v. Chr.\r\n\r\n\r\n"
                "Fundnummer: \t1 - 2\r\nDatierung: \tRömisch\r\n\r\n\r\n"
                "Fundkatalog Südhang\r\n\r\n"
                "Fundnummer: \t7 - 1\r\n\r\n\r\n"));
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    expectGolden("efund_catalogue", *w.sink().document());
}

// The row layout writes one line per single find, with cells that end in a bar, and is checked
// first for its content and then for stopping.
TEST_P(FindCatalogue, RowLayoutWritesOneLineOfCellsPerSingleFind)
{
    exec(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9900, 'Keramik')"));
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndDatierung, FndJahrVon, "
           "FndJahrBis, FndMemo, FndInventar) VALUES "
           "(1, 100, '1', 1, 9801, 100, 200, 'zwei\r\nZeilen', 'I-5'), "
           "(2, 101, '2', 2, NULL, NULL, NULL, NULL, NULL)"));
    for (int i = 3; i <= 5; ++i)
        exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (%1, 101, '%1', %1)")
                 .arg(i));
    // Both parts of the test need the same columns with different rows, so only the condition is
    // passed in.
    const auto rows = [this](const char *where) {
        return Navigation::executeSQL(
            u("SELECT tbEFund.FndID, tbAusgrab.AsgTxt AS ")
            + SqlDialect::forTarget(SqlDialect::Target::Jet)
                  .quoteIdentifier(Module1::ncAusgrabungsbezeichnung())
            + u(", 1 AS #[AsgZeit]#, tbFundGrp.FndNr AS #[Fundnummer]#, tbEFund.FndNr AS "
                "#[Fund]#, d.AuswahlKategorie AS #[Datierung]#, FndJahrVon AS #[JahrVon]#, "
                "FndJahrBis AS #[JahrBis]#, tbEFund.FndInventar AS #[InventarNr]#, "
                "tbFundGrp.FndFlaeche AS ")
            + SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(Module1::ncFlaeche())
            + u(" FROM ((tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
                "INNER JOIN tbAusgrab ON tbAusgrab.AsgID = tbFundGrp.FndAsgNr) LEFT JOIN "
                "tbAuswahl d ON d.AuswahlID = tbEFund.FndDatierung WHERE ")
            + u(where) + u(" ORDER BY tbEFund.FndID"));
    };
    frmRtf w;
    Recordset rs = rows("tbEFund.FndID <= 2");
    EFundAusgabeOptions o;
    o.vonFndGrp = true; // the document is emptied all the same
    w.sink().selText(u("alt"));
    EXPECT_FALSE(w.EFundAusgabeRTFRows(rs, o));
    EXPECT_EQ(w.windowTitle(), u("Einzelfunde"));
    EXPECT_FALSE(rs.isOpen());
    // A line break within a cell would split the row, so the memo's break turns into a full stop
    // and a space: "Zwei. Zeilen". The dating cell is written even when it has no value, as find 2
    // shows.
    EXPECT_EQ(w.sink().plainText(),
              u("Fundnummer: 1 - 1||Datierung: Römisch, 100 n. Chr. bis 200 n. Chr.|") + Module1::ncProfil()
                  + u(": P1|Beschreibung: Zwei. Zeilen|\r\n"
                      "Fundnummer: 2 - 2||Datierung: |InventarNr: |")
                  + Module1::ncFlaeche() + u(": Pl 3|\r\n"));
    EXPECT_TRUE(FormatDump::dump(*w.sink().document()).contains(u("[b,11]Fundnummer: 1 - 1|[/]")));
    expectGolden("efund_rows", *w.sink().document());

    // Stop after 2 of 5: two lines, the box enabled, no progress window left.
    Recordset five = rows("tbEFund.FndID <= 5");
    // Connected after the first run, whose two lines would otherwise have set the stop flag as
    // well. Two line ends mean that the second row is complete.
    QObject::connect(w.rtfTextControl->document(), &QTextDocument::contentsChanged, &w, [&] {
        if (w.sink().plainText().count(u("\r\n")) == 2)
            Navigation::setStopAusgabe(true);
    });
    w.EFundAusgabeRTFRows(five, EFundAusgabeOptions());
    EXPECT_EQ(w.sink().plainText().count(u("Fundnummer: ")), 2);
    EXPECT_FALSE(five.isOpen());
    EXPECT_TRUE(w.rtfTextControl->isEnabled());
    EXPECT_FALSE(OutputRun::active());
}

TEST_P(FindCatalogue, CountersGoOnPastEntry32767)
{
    // 32,769 numbered entries of bare find groups: the entry numbers and the
    // run's own count pass 32,767 without ending the run.
    exec(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32769) "
           "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, Sort1) SELECT 100000 + i, 1, i FROM n"));
    Doc d;
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndGrpID, FndGrpID AS FndID, FndAsgNr AS #[asgnr]# FROM tbFundGrp "
          "WHERE FndGrpID > 100000 "
          "ORDER BY Sort1"));
    FndAusgabeOptions o;
    o.fullsort = true;
    o.KatNr = 1;
    o.bBeschreibung = false;
    FndCatalogue(d.ctx).fndAusgabeRTF(rs, o);
    const QString t = d.text();
    EXPECT_TRUE(t.contains(u("Katalognummer: \t32767\r\n")));
    EXPECT_TRUE(t.contains(u("Katalognummer: \t32768\r\n")));
    EXPECT_TRUE(t.contains(u("Katalognummer: \t32769\r\n")));
    // Together with the exact count below, this shows that the numbering ends with the last row
    // and that no number was left out or given twice at the limit.
    EXPECT_FALSE(t.contains(u("Katalognummer: \t32770")));
    EXPECT_EQ(t.count(u("Katalognummer: ")), 32769);
    EXPECT_FALSE(rs.isOpen());
}

// Uses terms full of characters with a meaning in SQL or in the #[ ]# name markers, once as a
// column with a value and once as its printed caption.
TEST_P(FindCatalogue, ConfiguredTermsWithQuotesAndMarkersAreCaptionsAsConfigured)
{
    // The terms come from the program's settings; a quote or the markers of a
    // name in a term must neither break nor change the statement.
    const QString lage = u("Lage \"alt\" ]# ' [x]");
    const QString schnitt = u("Schnitt's #[Nr]#");
    // Writing the settings is not enough: the terms are read by loadNameConvention, so it has to
    // be called after each change. The assertion makes sure that the term came through the
    // settings unaltered before its caption is tested.
    Module1::Write_INI(u("NameConvention"), u("Fundlage"), lage);
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), schnitt);
    Module1::loadNameConvention();
    ASSERT_EQ(Module1::ncFundlage(), lage);
    frmRtf w;
    Recordset rs = findGroups(u("'1'"));
    EXPECT_FALSE(w.fndAusgabeRTF(rs));
    // The settings outlive this test, so they are put back as soon as the run is over. The checks
    // below compare with the local copies and don't need the configured terms any more.
    Module1::Write_INI(u("NameConvention"), u("Fundlage"), QString());
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), QString());
    Module1::loadNameConvention();
    const QString t = w.sink().plainText();
    EXPECT_TRUE(t.contains(schnitt + u(": \t2\r\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(lage + u(": \tVerfüllung\r\n"))) << t.toStdString();
    EXPECT_EQ(t.count(u("Fundnummer: ")), 1);
}

// The TEST_P bodies above run only through an instantiation of the suite with its parameters.
SEDIMO_DB_BACKENDS(FindCatalogue);

} // namespace
