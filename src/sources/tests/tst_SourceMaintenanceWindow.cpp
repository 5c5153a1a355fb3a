/*
 * Tests the maintenance jobs of the source window: checking whether the files of the stored
 * sources exist, linking the shown source from a list file, and moving descriptions out of records
 * into text files. A test fills the database and the data folder, opens the window, queues the
 * dialog answers with script() and then starts the job. The answers must be queued first, because
 * the job asks its questions while it runs. Results are read back from the tables, the written
 * files and the dialog transcript. The second fixture builds on the first and adds the records a
 * list can name.
 */
#include "tst_frmQuelle.h"

#include "core/Cp1252.h"
#include "core/Navigation_progress.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "reports/frmAusgabeStop.h"
#include "sources/frmQuelle_maintenance.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {

// The source window of excavation 40 with a picture folder and an archive.
class SourceMaintenanceWindow : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmAusgabeStop::install();
        // The archive path is a global of the program. Its old value is kept for TearDown, or
        // later tests in the same process would search this test's folder.
        m_oldArchive = Module1::quellenarchivPath;
        for (const char *d : {"fotos", "archiv", "listen"})
            QDir(dataDir()).mkpath(u(d));
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        // The tests compare this switch before and after a run, so it needs a known starting
        // value.
        Navigation::setAskQuellPathFix(true);
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        Navigation::installProgressWindow({});
        SourceWindowTest::TearDown();
    }
    QString fotos() const { return dataPath(u("fotos/")); }
    // A source of excavation 40 stored in the picture folder.
    void stored(qint32 id, const char *name, qint32 sort1)
    {
        // The name fills both BezName and Name. Pfad ends with a slash because folder and name are
        // later joined without a separator. The id also builds the mGUID, so 701 gives 'q701'. The
        // values go into the SQL as they are and must not contain a quote.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Name, Pfad, "
                  "Laufwerk, Sort1, Sort2, Sort3, mGUID) VALUES (%1, '%2', 601, 40, '%2', '%3', "
                  "'', %4, ' ', 0, 'q%1')")
                    .arg(id)
                    .arg(u(name))
                    .arg(fotos())
                    .arg(sort1));
    }
    // The path check puts the excavation's name in front: "Testgrabung" gives
    // Testgrabung_nicht_aufgefundene_Quellen.txt in the data folder.
    QString resultFile(const char *asgName) const
    {
        return mHelper::dataFolderBs() + u(asgName) + u("_nicht_aufgefundene_Quellen.txt");
    }
    // The index counts from the start of the transcript, like mark(). With m = mark() taken before
    // a run, title(m + 1) is the run's second dialog.
    static QString title(int i) { return titleAt(i); }
    // Searches the whole transcript for a fixed part of the repair question, so a question asked
    // while the window opened would count as well.
    static bool repairAsked()
    {
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(u("text")).toString().contains(u("befindet sich entweder")))
                return true;
        return false;
    }
    // The condition goes into the query unchanged; "1 = 1" therefore counts the whole table.
    int links(const char *where)
    {
        return count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE ") + u(where));
    }

private:
    QString m_oldArchive;
};

TEST_P(SourceMaintenanceWindow, MaintenanceButtonsAreNoLongerMarkedMissing)
{
    // The excavation has no sources: the window starts a new one by itself.
    frmQuelle *w = openStartingNew(QString());
    ASSERT_NE(w, nullptr);
    for (const char *name : {"btnCheckQPaths", "cmdListQ"}) {
        auto *b = ctl<QPushButton>(w, name);
        EXPECT_FALSE(b->toolTip().startsWith(u("Nicht verfügbar"))) << name;
    }
    EXPECT_TRUE(ctl<QPushButton>(w, "btnCheckQPaths")->isEnabled());
}

// The three sources cover the three cases: da.txt lies in its stored folder, archiv.txt only in
// the archive, weg.txt nowhere. Checking the original paths must therefore list two sources, and
// checking the archive as well must list only weg.txt.
TEST_P(SourceMaintenanceWindow, PathCheckListsTheSourcesFoundNowhereInTheChosenMode)
{
    stored(701, "da.txt", 1);
    stored(702, "archiv.txt", 2);
    stored(703, "weg.txt", 3);
    writeBytes(fotos() + u("da.txt"), "x");
    writeBytes(dataPath(u("archiv/archiv.txt")), "x");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // A line is the name, a tab and the full path. Lines are parted by CR LF, with none after the
    // last.
    const struct
    {
        const char *button;
        QString expected;
    } cases[] = {
        {"Originalpfade", u("archiv.txt\t") + fotos() + u("archiv.txt\r\nweg.txt\t") + fotos() +
                              u("weg.txt")},
        {"Quellenarchiv", u("weg.txt\t") + fotos() + u("weg.txt")},
    };
    // Both modes run in the same window and write the same file. The second, shorter result must
    // replace the first completely, or the archiv.txt line would still be there.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const int m = mark();
        script({u("msgbox: ") + u(c.button), u("msgbox: Nein")});
        click(w, "btnCheckQPaths");
        // Comparing bytes also pins the encoding, Windows-1252, and the line ends.
        EXPECT_EQ(readBytes(resultFile("Testgrabung")), Cp1252::encode(c.expected));
        ASSERT_EQ(mark(), m + 2);
        EXPECT_EQ(title(m), u("Quellenpfade überprüfen"));
        EXPECT_EQ(textsSince(m).at(0), u("Sollen nur die original Pfade überprüft werden oder "
                                         "soll auch das Quellenarchiv überprüft werden?"));
        EXPECT_EQ(title(m + 1), u("Ergebnis-Datei erstellt"));
        EXPECT_EQ(textsSince(m).at(1), u("Das Ergebnis wurde unter ") +
                                           resultFile("Testgrabung") +
                                           u(" gespeichert.\r\nMöchten Sie sich die Datei "
                                             "anzeigen lassen?"));
    }
    // No repair question came up, and the repair switch is as before.
    EXPECT_FALSE(repairAsked());
    EXPECT_TRUE(Navigation::askQuellPathFix());
    EXPECT_FALSE(Navigation::stopAusgabe());
}

TEST_P(SourceMaintenanceWindow, PathCheckWithEveryFileFoundDeletesTheOldResult)
{
    stored(701, "da.txt", 1);
    writeBytes(fotos() + u("da.txt"), "x");
    // An old result has to exist beforehand, otherwise its absence after the run would prove
    // nothing.
    writeBytes(resultFile("Testgrabung"), "alt");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // Set against the true of SetUp and after the window is open. Together with the tests that
    // start from true, this shows that a run leaves the switch at the value it found.
    Navigation::setAskQuellPathFix(false);
    const int m = mark();
    script({u("msgbox: Originalpfade"), u("msgbox: OK")});
    w->checkSourcePaths();
    EXPECT_FALSE(QFile::exists(resultFile("Testgrabung")));
    ASSERT_EQ(textsSince(m).size(), 2);
    EXPECT_EQ(textsSince(m).at(1), u("Alle Quellen wurden gefunden!"));
    EXPECT_FALSE(Navigation::askQuellPathFix());
}

// A stop given before the first missing source ends the run there: nothing
// is listed, and the report reads as for a run that found everything.
TEST_P(SourceMaintenanceWindow, PathCheckStoppedBeforeTheFirstMissReportsEverythingFound)
{
    // The window shows a source whose file is there; the others are missing.
    stored(700, "da.txt", 1);
    writeBytes(fotos() + u("da.txt"), "x");
    stored(701, "weg.txt", 2);
    stored(702, "auch-weg.txt", 3);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    // The stop comes with the answer to the mode question, so it is already given when the check
    // gets to source 701.
    script({u("msgbox: Originalpfade; stop"), u("msgbox: OK")});
    w->checkSourcePaths();
    EXPECT_FALSE(QFile::exists(resultFile("Testgrabung")));
    ASSERT_EQ(textsSince(m).size(), 2);
    EXPECT_EQ(textsSince(m).at(1), u("Alle Quellen wurden gefunden!"));
    EXPECT_FALSE(Navigation::stopAusgabe()) << "the stop ends with the run";
    EXPECT_TRUE(Navigation::askQuellPathFix());
    EXPECT_FALSE(repairAsked());
}

// The mode question has no cancel button; closing it checks nothing and
// reports nothing, the old result stays as it was and the switches are back.
TEST_P(SourceMaintenanceWindow, PathCheckWhoseQuestionIsClosedChecksNothingAndKeepsTheOldResult)
{
    stored(700, "da.txt", 1);
    writeBytes(fotos() + u("da.txt"), "x");
    stored(701, "weg.txt", 2);
    writeBytes(resultFile("Testgrabung"), "alt");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    script({u("msgbox: <close>")});
    w->checkSourcePaths();
    // Just the mode question itself; no report follows it.
    EXPECT_EQ(textsSince(m).size(), 1);
    // Source 701 is missing, so a check that ran would have replaced this content.
    EXPECT_EQ(readBytes(resultFile("Testgrabung")), QByteArray("alt"));
    EXPECT_FALSE(Navigation::stopAusgabe());
    EXPECT_TRUE(Navigation::askQuellPathFix());
    EXPECT_FALSE(repairAsked());
}

TEST_P(SourceMaintenanceWindow, PathCheckOfAnExcavationWithoutSourcesShowsAndTouchesNothing)
{
    frmQuelle *w = openStartingNew(QString());
    ASSERT_NE(w, nullptr);
    // The excavation is switched after the window has opened, so the run concerns 41, which has no
    // sources. The old file carries the name of that excavation.
    Navigation::setAktAsgID(41);
    writeBytes(resultFile("Nachbargrabung"), "alt");
    const int m = mark();
    w->checkSourcePaths();
    // An unchanged mark means that not even the mode question came up; no answer is queued for it.
    EXPECT_EQ(mark(), m);
    EXPECT_EQ(readBytes(resultFile("Nachbargrabung")), QByteArray("alt"));
}

// Adds the shown source 501 and one record of each kind that a list line can name: a feature, a
// find and a single find.
class SourceListWindow : public SourceMaintenanceWindow
{
protected:
    void SetUp() override
    {
        SourceMaintenanceWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 1", 40, 1);
        // The feature number 12 exists in both excavations, as 210 in 40 and as 211 in 41. A
        // lookup by number alone would find both.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3, "
                  "mGUID) VALUES (210, '12', 40, NULL, 12, ' ', 0, 'b210'), (211, '12', 41, "
                  "NULL, 12, ' ', 0, 'b211')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (310, '7', 40, 7, ' ', 0, 'fg310')"));
        // The single find gets its excavation through its find: FndGrpNr 310 is find 7 of
        // excavation 40, so a list names it as 7-1.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (410, '1', 310, 1, ' ', 0, 'e410')"));
    }
};

TEST_P(SourceListWindow, ListFileLinksTheShownSourceAndARerunAddsNothing)
{
    // A line has three fields parted by semicolons: feature, find, single find. Empty fields are
    // passed over, so the first line names feature 12 and the second find 7 and single find 7-1.
    // The last line has no line end.
    writeBytes(dataPath(u("listen/liste.txt")), "12;;\r\n;7;7-1");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 501);
    // The report counts the links added, not the entries read. The second run meets the same three
    // entries, finds them linked and reports zeros.
    const struct
    {
        const char *report;
    } runs[] = {
        {"1 Verknüpungen zu Befunden, 1 Verknüpfungen zu Funden und \r\n1 Verknüpfungen zu "
         "Einzelfunden eingefügt."},
        {"0 Verknüpungen zu Befunden, 0 Verknüpfungen zu Funden und \r\n0 Verknüpfungen zu "
         "Einzelfunden eingefügt."},
    };
    for (const auto &r : runs) {
        const int m = mark();
        script({u("file: ") + dataPath(u("listen/liste.txt")), u("msgbox: OK")});
        w->linkSourceFromList();
        ASSERT_EQ(mark(), m + 2);
        EXPECT_EQ(textsSince(m).at(1), u(r.report));
    }
    // BezugID alone does not tell which table it points into; QuellenBezugKategorie does, with 391
    // for features, 392 for finds and 395 for single finds.
    EXPECT_EQ(links("QuellenID = 501 AND BezugID = 210 AND QuellenBezugKategorie = 391"), 1);
    EXPECT_EQ(links("QuellenID = 501 AND BezugID = 310 AND QuellenBezugKategorie = 392"), 1);
    EXPECT_EQ(links("QuellenID = 501 AND BezugID = 410 AND QuellenBezugKategorie = 395"), 1);
    // Three in all: the rerun doubled nothing, and feature 211 of the other excavation got no
    // link.
    EXPECT_EQ(links("1 = 1"), 3);
    // The window's lists show the new links.
    EXPECT_EQ(ctl<ListView>(w, "lvBefund")->topLevelItemCount() > 0, true);
}

TEST_P(SourceListWindow, UnusableListFilesAreRefusedWithTheirMessage)
{
    // The first two files have usable content and fail by their names, one for the hyphen, one for
    // the space. The third has a good name, but its three semicolons make four fields.
    const struct
    {
        const char *file, *content, *title, *textStart;
    } cases[] = {
        {"Liste-1.txt", "12;;", "Sedimo", "Der Dateiname enthält nicht gültige Zeichen.\r\n"
                                          "Ersetzen Sie bitte die Zeichen [\\-/:?*^\"<>|]"},
        {"meine liste.txt", "12;;", "Sedimo", "Der Dateiname enthält nicht gültige Zeichen."},
        {"vier.txt", "12;;;", "Die Datei ist nicht korrekt",
         "Die Datei hat nicht das richtige Format.\r\n"},
    };
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dataPath(u("listen/")) + u(c.file);
        writeBytes(path, c.content);
        const int m = mark();
        script({u("file: ") + path, u("msgbox: OK")});
        w->linkSourceFromList();
        ASSERT_EQ(mark(), m + 2);
        EXPECT_EQ(title(m + 1), u(c.title));
        EXPECT_TRUE(textsSince(m).at(1).startsWith(u(c.textStart)));
    }
    // Each file names feature 12, which exists, so a file that was read in spite of the message
    // would have left a link.
    EXPECT_EQ(links("1 = 1"), 0);
}

TEST_P(SourceListWindow, ListedDescriptionsMoveIntoTextSourcesBesideTheList)
{
    QString memo;
    // The counted sentences make a cut at the wrong place visible, and the ä is one byte in
    // Windows-1252 but two in UTF-8, so the file comparison below also checks the encoding.
    for (int i = 0; memo.size() < 5000; ++i)
        memo += u("Satz %1 über Grube ä. ").arg(i);
    memo = memo.left(5000);
    // Feature 211 belongs to excavation 41 while the window works on 40. The slash in its number
    // cannot stand in a file name, so the file must get 12_a while the titles keep 12/a.
    execRaw(u("UPDATE tbBefund SET BfnNr = '12/a', BfnMemo = '") + memo +
            u("' WHERE BfnID = 211"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, "
              "BfnKomplexMemo, mGUID) VALUES (13, 'K3', 40, 'kurz', 'k13')"));
    // The first line holds the headings, then follow ID and number parted by a bar. One list ends
    // with a line break, the other does not.
    writeBytes(dataPath(u("listen/befundliste.txt")), "ID|Nr\r\n211|12/a\r\n210|12\r\n");
    writeBytes(dataPath(u("listen/komplexliste.txt")), "ID|Nr\r\n13|K3");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const QString befunde = dataPath(u("listen/befundliste.txt"));
    // The second run uses the same list and must add neither a source nor a file.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The typed folder is only stored with the source; the text file itself is written beside
        // the list. Drive E: need not exist.
        script({u("file: ") + befunde, u("input: E:\\Quellen\\Texte\\")});
        EXPECT_TRUE(w->ListeZuordnenTxt2Long(u("tbBefund"), u("BfnID"), u("BfnNr"), u("BfnMemo"),
                                             u("BfnAsgNr")));
        // Feature 210 has no description: nothing of it is moved.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle WHERE QuellenKatID = 351")), 1);
        // The two lists and the one description.
        EXPECT_EQ(QDir(dataPath(u("listen"))).entryList(QDir::Files).size(), 3);
    }
    const QString file = dataPath(u("listen/Beschreibung_Befund_12_a.txt"));
    // Checked after the second run: by then the record holds only the shortened text, and writing
    // that out again would have lost the full description.
    EXPECT_EQ(readBytes(file), Cp1252::encode(memo));
    const QString where = u(" FROM tbQuelle WHERE QuellenKatID = 351");
    EXPECT_EQ(value(u("SELECT Name") + where).toString(), u("Beschreibung_Befund_12_a.txt"));
    EXPECT_EQ(value(u("SELECT altName") + where).toString(), u("Beschreibung_Befund_12_a.txt"));
    EXPECT_EQ(value(u("SELECT BezName") + where).toString(), u("Beschreibung zu Befund 12/a"));
    EXPECT_EQ(value(u("SELECT Beschreibung") + where).toString(),
              u("Vollständige Beschreibung zu Befund 12/a"));
    EXPECT_EQ(value(u("SELECT Laufwerk") + where).toString(), u("E:"));
    EXPECT_EQ(value(u("SELECT Pfad") + where).toString(), u("\\Quellen\\Texte\\"));
    // The excavation of the feature, not the one shown in the window.
    EXPECT_EQ(value(u("SELECT AsgNr") + where).toInt(), 41);
    EXPECT_EQ(value(u("SELECT Owner") + where).toInt(), 1);
    EXPECT_EQ(value(u("SELECT Sort1") + where).toInt(), 0);
    const QString pointer = value(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = 211")).toString();
    // 3950 characters of the text, 3 dots, 2 for CR LF and 38 for the closing sentence make 3993.
    // A pointer added again by the second run would change the sum.
    EXPECT_EQ(pointer.size(), 3993);
    EXPECT_EQ(pointer, memo.left(3950) + u("...\r\nVollständige Beschreibung siehe Quelle"));
    EXPECT_EQ(links("BezugID = 211 AND QuellenBezugKategorie = 391"), 1);

    // A complex; the typed path without a final separator is stored as typed.
    script({u("file: ") + dataPath(u("listen/komplexliste.txt")), u("input: /srv/texte")});
    EXPECT_TRUE(w->ListeZuordnenTxt2Long(u("tbBfnKomplex"), u("BfnKomplexID"), u("BfnKomplexNr"),
                                         u("BfnKomplexMemo"), u("BfnKomplexAsg")));
    const QString k = u(" FROM tbQuelle WHERE Name = 'Beschreibung_Befundkomplex_K3.txt'");
    // Without a drive letter the whole path goes into Pfad.
    EXPECT_EQ(value(u("SELECT Laufwerk") + k).toString(), u(""));
    EXPECT_EQ(value(u("SELECT Pfad") + k).toString(), u("/srv/texte"));
    EXPECT_EQ(links("BezugID = 13 AND QuellenBezugKategorie = 393"), 1);
    // Four characters are far below the cut at 3950, so the text stays whole, yet it still gets
    // the pointer.
    EXPECT_EQ(value(u("SELECT BfnKomplexMemo FROM tbBfnKomplex WHERE BfnKomplexID = 13"))
                  .toString(),
              u("kurz...\r\nVollständige Beschreibung siehe Quelle"));
    EXPECT_EQ(readBytes(dataPath(u("listen/Beschreibung_Befundkomplex_K3.txt"))),
              QByteArray("kurz"));
}

TEST_P(SourceListWindow, IdListWithoutWholeNumbersChangesNothing)
{
    // Gives feature 210 a description, so there is something that a wrongly read list could move.
    execRaw(u("UPDATE tbBefund SET BfnMemo = 'Text' WHERE BfnID = 210"));
    // Both entries begin with digits but are not whole numbers.
    writeBytes(dataPath(u("listen/ids.txt")), "ID\r\n12x\r\n1; DROP TABLE tbBefund\r\n");
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const int features = count(u("SELECT COUNT(*) FROM tbBefund"));
    script({u("file: ") + dataPath(u("listen/ids.txt")), u("input: /srv/texte/")});
    w->ListeZuordnenTxt2Long(u("tbBefund"), u("BfnID"), u("BfnNr"), u("BfnMemo"), u("BfnAsgNr"));
    // The query works and gives the old count, so the second entry was not run as SQL.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund")), features);
    EXPECT_EQ(value(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = 210")).toString(), u("Text"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle WHERE QuellenKatID = 351")), 0);
}

// A TEST_P suite needs its own instantiation. The derived fixture is a suite of its own and does
// not repeat the tests of its base.
SEDIMO_DB_BACKENDS(SourceMaintenanceWindow);
SEDIMO_DB_BACKENDS(SourceListWindow);

} // namespace
