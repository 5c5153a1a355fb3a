// Importing chosen files and whole folders as sources, the thumbnails of
// picture sources made from the picture shown, and the stoppable runs that
// remake thumbnails in bulk.
#include "tst_SourceFiles.h"

#include "core/Module1_cmdline.h"
#include "core/Navigation_progress.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core_ui/ImageView.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/tests/TestPictures.h"
#include "testsupport/ProgressStandIn.h"

#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

class SourceImports : public SourceFilesTest
{
protected:
    void SetUp() override
    {
        SourceFilesTest::SetUp();
        // A skip or fatal failure in the base class ends only the base SetUp(), not this one.
        // Without the check the lines below would go on with a database that may not have been
        // prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::installProgressWindow(progress.service());
        Navigation::setStopAusgabe(false);
        QDir(dataDir()).mkpath(u("imp"));
        // The template: texts, category 602, not printed, two links.
        source(501, "Foto 17", 40, 17, 602, 0, "vorlage.jpg");
        // PrintIt = 0 differs from the 1 that an import without the template stores, so the flag
        // shows which way a row was made. Groesse is empty so that a size found later comes from
        // the picture and not from the template.
        execRaw(u("UPDATE tbQuelle SET Beschreibung = 'Südprofil', Herkunft = 'Grabung', "
                  "Groesse = '', PrintIt = 0 WHERE QuelleID = 501"));
        // The two links differ in both BezugID and category, so a copy of the wrong one, or the
        // same one copied twice, can be told apart.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie, mGUID) "
                  "VALUES (501, 7001, 391, 'l1'), (501, 7002, 394, 'l2')"));
    }
    void TearDown() override
    {
        // The installed service belongs to the member progress, so it has to be taken out before
        // the fixture is destroyed. The stop flag, the variant flags and the server copy switch
        // are not held by the fixture either and would otherwise carry over into the next test.
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        Module1::setIsFndStMode(false);
        Module1::setIsLVX(false);
        mDBHelper::setKeepsServerCopiesForTests(false);
        SourceFilesTest::TearDown();
    }
    // Stored folders are compared as plain text, so links in the data folder's path are resolved
    // first. The closing slash is part of the value: tests append file names directly, and Pfad is
    // expected to hold it too.
    QString imp() const { return QDir(dataDir()).canonicalPath() + u("/imp/"); }
    // The chooser's answer for several files of the import folder.
    static QString filesLine(const QString &folder, const QStringList &names)
    {
        // The folder must come with its closing slash, because one character is cut off unseen.
        // For "/d/imp/" with a.txt and b.pdf the answer reads "files: /d/imp|a.txt|b.pdf".
        QString dir = folder;
        dir.chop(1);
        return u("files: ") + dir + u("|") + names.join(u("|"));
    }
    // The id of the source of exactly that name (the server compares names
    // without regard to case), 0 for none.
    qint32 idOf(const QString &name)
    {
        Recordset all = Navigation::executeSQL(u("SELECT QuelleID, Name FROM tbQuelle"));
        // The query has no ORDER BY, so when two rows share a name the id is that of whichever row
        // the database delivers first. Tests that expect duplicates use named() instead.
        for (; !all.isEOF(); all.moveNext())
            if (all.field(1).toString() == name)
                return Module1::nzLong(all.field(0));
        return 0;
    }
    qint32 idOf(const char *name) { return idOf(u(name)); }
    // Counts in the program rather than in SQL, so that "eigen.txt" and "Eigen.txt" remain two
    // different names whatever the database thinks of case.
    int named(const char *name)
    {
        int n = 0;
        Recordset all = Navigation::executeSQL(u("SELECT Name FROM tbQuelle"));
        for (; !all.isEOF(); all.moveNext())
            n += all.field(0).toString() == u(name) ? 1 : 0;
        return n;
    }
    int newSources() { return count(u("SELECT COUNT(*) FROM tbQuelle WHERE QuelleID <> 501")); }
    int linksOf(qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID = %1").arg(id));
    }
    // Reads the dimensions from the file on disk. A missing thumbnail gives the invalid size -1 x
    // -1, which equals none of the expected sizes, so a comparison fails instead of passing by
    // accident.
    QSize thumbOf(const char *name)
    {
        const QString path = archive() + mHelpPic::thumbName(u(name));
        return QFile::exists(path) ? FreeImageAdapter::headerSize(path) : QSize();
    }

    // Keeps what a run reported: the form text, the labels in order and whether the window is
    // still loaded. An empty form text serves as proof that no progress window was opened. stopAt
    // sets the step at which the run is stopped, with 0 for no stop.
    ProgressStandIn progress;
};

// Follows the whole route from the add button to the closed window: the chooser returns three
// files, the question is answered with yes, the rows are written with the template's data, and a
// notice announces that the window closes.
TEST_P(SourceImports, ChosenFilesWithTemplateTakeItsTextsCategoryPrintFlagAndLinks)
{
    for (const char *f : {"a.txt", "b.pdf", "c.rtf"})
        touch(imp() + u(f));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    // The answers are used up in the order of the dialogs, so they must stand in the same order:
    // chooser, question about the template, closing notice.
    script({filesLine(imp(), {u("a.txt"), u("b.pdf"), u("c.rtf")}), u("msgbox: Ja"),
            u("msgbox: OK")});
    click(w, "btnAdd");
    flush();
    EXPECT_EQ(titleAt(m), u("Datei(en) zu den Quellen hinzufügen  mit (*) gekennzeichnete "
                            "Formate können nur in der entsprechenden Anwendung geöffnet werden"));
    const QStringList shown = textsSince(m);
    EXPECT_TRUE(shown.contains(
        u("Möchten Sie basierend auf den Daten der letzten angezeigten Quelle, \r\n"
          "alle ausgewählten Quellen einlesen, wählen Sie bitte JA.\r\n"
          "Falls Sie die ausgewählten Quellen nur einlesen möchten \r\n"
          "ohne die Verknüpfungen und Beschreibungen zu übernehmen, wählen Sie NEIN.")));
    EXPECT_TRUE(shown.contains(u("Die Quellen müssen einmal geschlossen werden.")));
    EXPECT_EQ(progress.form, u("Quellenimport"));
    EXPECT_EQ(progress.labels.last(), u("Quelle Nr. 3 von 3 wird importiert"));
    ASSERT_EQ(newSources(), 3);
    for (const char *f : {"a.txt", "b.pdf", "c.rtf"}) {
        SCOPED_TRACE(f);
        const qint32 id = idOf(f);
        ASSERT_GT(id, 0);
        // QString compares null and empty as equal, so this does not depend on which of the two
        // the drive comes back as. The whole folder is expected in Pfad.
        EXPECT_EQ(stored("Laufwerk", id), QString());
        EXPECT_EQ(stored("Pfad", id), imp());
        EXPECT_EQ(stored("altName", id), u(f));
        // The display name is the file name without its last four characters. All three names have
        // one letter before the dot, so left(1) gives the expected text, "a" for "a.txt".
        EXPECT_EQ(stored("BezName", id), u(f).left(1));
        EXPECT_EQ(stored("QuellenKatID", id), u("602"));
        EXPECT_EQ(stored("Beschreibung", id), u("Südprofil"));
        EXPECT_EQ(stored("Herkunft", id), u("Grabung"));
        EXPECT_EQ(stored("PrintIt", id), u("0"));
        EXPECT_EQ(stored("AsgNr", id), u("40"));
        EXPECT_EQ(stored("Owner", id), u("1"));
        EXPECT_EQ(stored("LastEditor", id), u("1"));
        EXPECT_FALSE(stored("LastChange", id).isEmpty());
        EXPECT_EQ(linksOf(id), 2);
        // The count of two alone would also hold if the first link had been copied twice. This
        // looks for the second one by number and category together.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID = %1 AND "
                          "BezugID = 7002 AND QuellenBezugKategorie = 394")
                            .arg(id)),
                  1);
    }
    // The window closes after the run.
    flush();
    // Three states count as closed: the window is already deleted, it is hidden, or it is marked
    // to unload when it is next activated.
    EXPECT_TRUE(w.isNull() || !w->isVisible() || w->unloadOnActivate);
}

// Compares three ways into the same import. Yes with a source shown copies everything. No keeps
// just the category 602 and leaves texts empty, PrintIt at 1 and links out. Yes in an empty window
// has no source to copy from, so even the category is 0.
TEST_P(SourceImports, ThePathDecidesCategoryTextsPrintFlagAndLinks)
{
    struct Case
    {
        const char *name;
        bool emptyWindow;
        const char *answer;
        const char *kat, *beschreibung, *printIt;
        int links;
    } cases[] = {
        {"mit.txt", false, "Ja", "602", "Südprofil", "0", 2},
        {"ohne.txt", false, "Nein", "602", "", "1", 0},
        {"leer.txt", true, "Ja", "0", "", "1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        touch(imp() + u(c.name));
        // The second file is needed to reach the import at all: a single chosen file merely fills
        // in the entry fields and writes no row.
        touch(imp() + u("zweite.txt"));
        // Moving source 501 to excavation 41 empties the window of excavation 40. Nothing moves it
        // back, so the case with the empty window has to remain the last in the table.
        if (c.emptyWindow)
            execRaw(u("UPDATE tbQuelle SET AsgNr = 41 WHERE QuelleID = 501"));
        // Queued before the window is opened, because an empty window asks for its files on its
        // own while it opens and needs the answers by then.
        script({filesLine(imp(), {u(c.name), u("zweite.txt")}), u("msgbox: ") + u(c.answer),
                u("msgbox: OK")});
        // A window without sources starts the new source by itself; the
        // other presses its add button.
        QPointer<frmQuelle> w = open(true);
        if (!c.emptyWindow) {
            ASSERT_NE(w, nullptr);
            click(w, "btnAdd");
        }
        flush();
        const qint32 id = idOf(c.name);
        ASSERT_GT(id, 0);
        EXPECT_EQ(stored("QuellenKatID", id), u(c.kat));
        EXPECT_EQ(Module1::nzValue(FieldValue(stored("Beschreibung", id))).toString(),
                  u(c.beschreibung));
        EXPECT_EQ(stored("PrintIt", id), u(c.printIt));
        EXPECT_EQ(stored("AsgNr", id), u("40"));
        EXPECT_EQ(linksOf(id), c.links);
        QStringList keys = Navigation::getSortKeys(stored("BezName", id));
        // Both sides are trimmed, so a key stored as a single blank equals an empty one. value(1)
        // gives an empty text if the list is shorter.
        EXPECT_EQ(stored("Sort2", id).trimmed(), keys.value(1).trimmed());
        // The next case chooses zweite.txt again and counts links, so rows and links of this case
        // must go while the template stays.
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID <> 501"));
        execRaw(u("DELETE FROM tbQuellenBezug WHERE QuellenID <> 501"));
        if (w)
            w->close();
        flush();
    }
}

TEST(SourceImportChooser, EachKindNamesItsPatternsOnce)
{
    const QStringList kinds = frmQuelle::sourceFileFilter().split(QStringLiteral(";;"));
    // The joint entry comes first and the one for all files last, which leaves 13 between them, as
    // many as the joint entry has patterns.
    ASSERT_EQ(kinds.size(), 15);
    EXPECT_EQ(kinds[0], QStringLiteral("Alle Quellendateien (*.bmp *.tif *.jpg *.png *.psd "
                                       "*.gif *.txt *.rtf *.pdf *.ai *.dxf *.shp *.mxd)"));
    EXPECT_EQ(kinds[1], QStringLiteral("Bitmap (*.bmp)"));
    EXPECT_EQ(kinds[7], QStringLiteral("Text (*.txt)"));
    // The first "(*)" is part of the caption: it is the mark which the chooser's title explains as
    // a format that opens only in its own application. The pattern stands in the last pair of
    // parentheses.
    EXPECT_EQ(kinds[9], QStringLiteral("PDF(*) (*.pdf)"));
    // Every file, also one without an extension.
    EXPECT_EQ(kinds[14], QStringLiteral("Alle Dateien(*) (*.*) (*)"));
}

TEST(SourceImportOwner, TheWindowsScopeDecidesExcavationFindSpotOrLoan)
{
    struct Case
    {
        bool findSpotVariant, lvx, flag;
        bool setAsgNr;
        // isFndSt is 1 for a find spot, 2 for a loan and 0 for an excavation. fndStID holds the
        // number of the find spot or of the loan, depending on it.
        qint32 isFndSt, fndStID;
    } cases[] = {
        {true, false, true, false, 1, 300},  // find-spot register, window of a find spot
        {true, true, true, false, 1, 300},   // the find-spot rule goes first
        {false, true, true, false, 2, 77},   // LVX, window of a loan
        {false, true, false, true, 0, 0},    // LVX without the flag: excavation
        {true, false, false, true, 0, 0},    // flag unset: excavation
        {false, false, true, true, 0, 0},    // no variant: excavation
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.findSpotVariant << c.lvx << c.flag);
        // The numbers 40, 300 and 77 differ so that the result shows which argument was taken.
        // With variant, LVX and flag all set the answer is 1 and 300; with LVX and flag alone it
        // is 2 and 77.
        const frmQuelle::ImportOwner o =
            frmQuelle::importOwner(c.findSpotVariant, c.lvx, c.flag, 40, 300, 77);
        EXPECT_EQ(o.setAsgNr, c.setAsgNr);
        EXPECT_EQ(o.asgNr, c.setAsgNr ? 40 : 0);
        EXPECT_EQ(o.isFndSt, c.isFndSt);
        EXPECT_EQ(o.fndStID, c.fndStID);
    }
}

TEST_P(SourceImports, FindSpotWindowGivesTheNewSourcesToTheCurrentFindSpot)
{
    // The variant switched on here and the window's own flag set below are both needed. As the
    // cases of importOwner show, the new sources would go to the excavation if one of them were
    // missing.
    Module1::setIsFndStMode(true);
    Navigation::setAktFndStID(300);
    touch(imp() + u("p.txt"));
    touch(imp() + u("q.txt"));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    w->isFndStQuelle = true;
    script({u("msgbox: Nein"), u("msgbox: OK")});
    // Calling the import directly skips the chooser, so no answer for it is queued. The list has
    // the chooser's form: the folder first, then the bare file names.
    w->AddMultipleToQuellen(imp(), {imp(), u("p.txt"), u("q.txt")});
    // The window shows source 501 (with template) unless the find spot has none.
    flush();
    const qint32 id = idOf("p.txt");
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored("IsFndSt", id), u("1"));
    EXPECT_EQ(stored("FndStID", id), u("300"));
    // The excavation number is left out for a find spot's source. nzLong lets a column without a
    // value pass as 0.
    EXPECT_EQ(Module1::nzLong(FieldValue(stored("AsgNr", id))), 0);
}

// All files go through one import, so a refused kind in the middle must not keep the files after
// it from being imported. The names also bring an apostrophe, umlauts and blanks through the
// database and back.
TEST_P(SourceImports, FileKindsDecideWhatIsImportedAndNamesGiveNumberText)
{
    struct Case
    {
        const char *file;
        bool imported;
        // The name is cut by four characters, not at the dot: "Bild.jpeg" loses "jpeg" and becomes
        // "Bild.", with the dot left over. "abc" is too short for that and stays whole.
        const char *bezName;
    } cases[] = {
        {"Bild.JPG", true, "Bild"},           {"Bild.jpeg", true, "Bild."},
        {"d.isf", false, ""},                 {"archiv.gz", false, ""},
        {"abc", true, "abc"},                 {"O'Brien.txt", true, "O'Brien"},
        {"Grüße Äcker.rtf", true, "Grüße Äcker"}, {"Grab 12 Nord.jpg", true, "Grab 12 Nord"},
    };
    QStringList names{imp()};
    for (const Case &c : cases) {
        // Files that the import opens as pictures need real picture data. Bild.jpeg may stay a
        // plain file, since that ending is not handled as a picture.
        if (QByteArray(c.file).endsWith(".jpg") || QByteArray(c.file).endsWith(".JPG"))
            TestPictures::write(imp() + u(c.file), 40, 30);
        else
            touch(imp() + u(c.file));
        names << u(c.file);
    }
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Nein"), u("msgbox: OK")});
    w->AddMultipleToQuellen(imp(), names);
    flush();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const qint32 id = idOf(u(c.file));
        EXPECT_EQ(id > 0, c.imported);
        if (!c.imported)
            continue;
        EXPECT_EQ(stored("BezName", id), u(c.bezName));
    }
    // Class 2 in any case gets a thumbnail; "jpeg" is not a picture kind.
    EXPECT_EQ(thumbOf("Bild.JPG"), QSize(200, 150));
    // "Bild.T.jpg" is what a thumbnail of Bild.jpeg would be called: four characters cut off and
    // "T.jpg" added.
    EXPECT_FALSE(QFile::exists(archive() + u("Bild.T.jpg")));
    const qint32 grab = idOf("Grab 12 Nord.jpg");
    const QStringList keys = Navigation::getSortKeys(u("Grab 12 Nord"));
    // Sort1 to Sort3 take the keys in list order, so Sort1 belongs to index 0 and Sort3 to index
    // 2.
    EXPECT_EQ(stored("Sort1", grab), keys.value(0));
    EXPECT_EQ(stored("Sort3", grab), keys.value(2));
}

TEST_P(SourceImports, TemplatesOwnFileIsSkippedOnlyWithTemplateAndCaseCounts)
{
    execRaw(u("UPDATE tbQuelle SET Pfad = '%1', Name = 'eigen.txt' WHERE QuelleID = 501")
                .arg(imp()));
    for (const char *f : {"eigen.txt", "Eigen.txt"})
        touch(imp() + u(f));
    for (const char *answer : {"Ja", "Nein"}) {
        SCOPED_TRACE(answer);
        QPointer<frmQuelle> w = open(true);
        ASSERT_NE(w, nullptr);
        script({u("msgbox: ") + u(answer), u("msgbox: OK")});
        w->AddMultipleToQuellen(imp(), {imp(), u("eigen.txt"), u("Eigen.txt")});
        flush();
        // The template itself always counts as one. With yes nothing is added to it, with no the
        // imported row makes it two.
        EXPECT_EQ(named("eigen.txt"), u(answer) == u("Ja") ? 1 : 2);
        EXPECT_EQ(named("Eigen.txt"), 1);
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID <> 501"));
        if (w)
            w->close();
        flush();
    }
}

// With three files, a stop at step 1 leaves one row and a stop at step 2 leaves two, so the file
// in hand is still finished. The ends differ: chosen files close the window after either stop, the
// folder import stays open when stopped at the first file.
TEST_P(SourceImports, StopFinishesTheFileInHandAndEndsAsEachImportSays)
{
    for (const char *f : {"s1.txt", "s2.txt", "s3.txt"})
        touch(imp() + u(f));
    struct Case
    {
        bool folder;
        int stopAt;
        int rows;
        bool closes;
    } cases[] = {
        {false, 1, 1, true}, {false, 2, 2, true}, {true, 1, 1, false}, {true, 2, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.folder ? "folder " : "files ") << c.stopAt);
        QPointer<frmQuelle> w = open(true);
        ASSERT_NE(w, nullptr);
        progress.stopAt = c.stopAt;
        const int m = mark();
        if (c.folder) {
            script({u("msgbox: Ja"), u("folder: ") + imp()});
            // The answer to the closing notice is queued just where the notice is expected, as an
            // unused answer would remain in the queue.
            if (c.closes)
                script({u("msgbox: OK")});
            w->importSourceFolder();
        } else {
            script({u("msgbox: Ja"), u("msgbox: OK")});
            w->AddMultipleToQuellen(imp(), {imp(), u("s1.txt"), u("s2.txt"), u("s3.txt")});
        }
        flush();
        EXPECT_EQ(newSources(), c.rows);
        EXPECT_FALSE(progress.loaded);
        EXPECT_EQ(textsSince(m).contains(u("Die Quellen müssen einmal geschlossen werden.")),
                  c.closes);
        if (!c.closes) {
            EXPECT_FALSE(w.isNull() || w->unloadOnActivate);
        }
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID <> 501"));
        if (w)
            w->close();
        flush();
        progress.stopAt = 0;
        // The step and the stop flag are both reset, so that the next case starts as a run that
        // nobody has stopped.
        Navigation::setStopAusgabe(false);
    }
}

// Checks that each file is written as a unit. The trigger fires on the number of links already
// present: for the first file's second link there are 3, for the second file's there are 5, so the
// refusal hits f2.txt after its row and first link have been written.
TEST_P(SourceImports, AFailedLinkTakesItsFilesRowBackAndKeepsTheFilesBefore)
{
    // The template's second link is refused for the second file only (the
    // template's two links, the first file's two and the second's first).
    if (kind() == 2) {
        // PostgreSQL needs the condition in a function of its own that the trigger then calls. Any
        // other kind gets the single statement below.
        execRaw(u("CREATE FUNCTION refuse_link() RETURNS trigger AS $$ BEGIN IF NEW.BezugID = "
                  "7002 AND (SELECT COUNT(*) FROM tbQuellenBezug) = 5 THEN RAISE EXCEPTION "
                  "'refused'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_link BEFORE INSERT ON tbQuellenBezug FOR EACH ROW "
                  "EXECUTE FUNCTION refuse_link()"));
    } else {
        // In SQLite, RAISE(ABORT) undoes the refused statement alone and leaves an open
        // transaction as it is. The row and the first link of f2.txt therefore vanish only if the
        // import itself rolls them back.
        execRaw(u("CREATE TRIGGER refuse_link BEFORE INSERT ON tbQuellenBezug WHEN NEW.BezugID "
                  "= 7002 AND (SELECT COUNT(*) FROM tbQuellenBezug) = 5 BEGIN SELECT "
                  "RAISE(ABORT, 'refused'); END"));
    }
    for (const char *f : {"f1.txt", "f2.txt", "f3.txt"})
        touch(imp() + u(f));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    // The error reporter is answered "leave": the import ends there.
    script({filesLine(imp(), {u("f1.txt"), u("f2.txt"), u("f3.txt")}), u("msgbox: Ja"),
            u("error: 2"), u("msgbox: OK")});
    click(w, "btnAdd");
    flush();
    // An empty queue shows that the last answer was used too, so the closing notice appears even
    // after an import that ended with an error.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    // The first file whole, the second not at all (its row and first link
    // went back with the refused link), the third never reached.
    EXPECT_EQ(newSources(), 1);
    const qint32 first = idOf("f1.txt");
    ASSERT_GT(first, 0);
    EXPECT_EQ(linksOf(first), 2);
    EXPECT_EQ(idOf("f2.txt"), 0);
    // Finds links whose source does not exist. The template's links do not count, because row 501
    // is still there.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID NOT IN (SELECT "
                      "QuelleID FROM tbQuelle)")),
              0);
}

TEST_P(SourceImports, TheWindowClosedAfterAnImportLeavesNoFrameAndTheNextOpensWhole)
{
    for (const char *f : {"g1.txt", "g2.txt"})
        touch(imp() + u(f));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->wasActivated);
    // The frame is a separate object around the window, so both are watched. QPointer turns null
    // when its object is deleted, which is what the checks after the import rely on.
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    script({filesLine(imp(), {u("g1.txt"), u("g2.txt")}), u("msgbox: Ja"), u("msgbox: OK")});
    click(w, "btnAdd");
    flush();
    EXPECT_TRUE(frame.isNull()) << "the frame stays";
    EXPECT_TRUE(w.isNull());
    for (QMdiSubWindow *sub : area->subWindowList())
        EXPECT_NE(sub->windowTitle(), u("Quellen Verwaltung ")) << "a frame of the closed window";
    // The next opening is a window of its own with its controls.
    QPointer<frmQuelle> again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(ctl<QPushButton>(again, "btnAdd")->isVisible());
    EXPECT_EQ(area->activeSubWindow(), again->parentWidget());
}

// No has two meanings here. With a source shown it imports without the template's data, so ending
// the import takes the third button; in the empty window there is no template to decline, and no
// ends the import.
TEST_P(SourceImports, AnswersThatEndBeforeAnythingIsWritten)
{
    touch(imp() + u("e1.txt"));
    touch(imp() + u("e2.txt"));
    struct Case
    {
        const char *what;
        QStringList script;
        const char *lastText; // "" for none
        bool emptyWindow;
    } cases[] = {
        {"Cancel in the three-button question", {u("msgbox: Abbrechen")}, "", false},
        {"No in the empty window", {u("msgbox: Nein")}, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptyWindow)
            execRaw(u("UPDATE tbQuelle SET AsgNr = 41 WHERE QuelleID = 501"));
        // Both cases begin with the same chosen files; the answers of the case follow, and none is
        // queued for a closing notice, because the window stays open.
        script(QStringList{filesLine(imp(), {u("e1.txt"), u("e2.txt")})} + c.script);
        // The empty window starts the new source by itself.
        QPointer<frmQuelle> w = open(true);
        ASSERT_NE(w, nullptr);
        if (!c.emptyWindow)
            click(w, "btnAdd");
        flush();
        EXPECT_EQ(newSources(), 0);
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->unloadOnActivate);
        // The pending new record was cancelled before the question.
        EXPECT_FALSE(w->isAdding());
        // An empty form text means that the run was ended before the progress window came up.
        EXPECT_TRUE(progress.form.isEmpty());
        w->close();
        flush();
    }
}

TEST_P(SourceImports, OneChosenFileOnlyFillsNameAndPreview)
{
    touch(imp() + u("einzeln.txt"), "Text der Quelle");
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    // A single file starts an ordinary new record. It stays in adding mode with name and full path
    // filled in, and the table gains no row from the choice itself.
    startNew(w, imp() + u("einzeln.txt"));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("einzeln.txt"));
    EXPECT_EQ(w->FullName, imp() + u("einzeln.txt"));
    EXPECT_TRUE(w->isAdding());
    EXPECT_EQ(newSources(), 0);
    // A cancelled chooser changes nothing either.
    click(w, "btnAdd");
    startNew(w, QString());
    EXPECT_EQ(newSources(), 0);
}

// Four files lie in the folder and its subfolder, and d.isf is refused, so three sources arise
// with two links each, 6 in all. Pfad is that of the file's own folder, which is why c.pdf gets
// the one ending in "x/".
TEST_P(SourceImports, FolderImportCopiesTheShownSourceForEveryAcceptedFileBelow)
{
    QDir(imp()).mkpath(u("x"));
    TestPictures::write(imp() + u("a.jpg"), 400, 301);
    touch(imp() + u("b.txt"));
    touch(imp() + u("x/c.pdf"));
    touch(imp() + u("x/d.isf"));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    script({u("msgbox: Ja"), u("folder: ") + imp(), u("msgbox: OK")});
    w->importSourceFolder();
    flush();
    EXPECT_TRUE(textsSince(m).contains(
        u("Möchten Sie basierend auf den Daten der aktuellen Quelle, \r\n"
          "alle Quellen eines Ordners (incl. Unterordner) einlesen?")));
    ASSERT_EQ(newSources(), 3);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle WHERE QuelleID <> 501 AND PrintIt = 0")), 3);
    EXPECT_EQ(idOf("d.isf"), 0);
    EXPECT_EQ(stored("Pfad", idOf("c.pdf")), imp() + u("x/"));
    EXPECT_EQ(stored("Pfad", idOf("b.txt")), imp());
    EXPECT_EQ(stored("Groesse", idOf("a.jpg")), u("400 x 301 Pixel"));
    // The odd height shows the rounding: 301 * 200 / 400 is 150.5, and the thumbnail is 150 high.
    EXPECT_EQ(thumbOf("a.jpg"), QSize(200, 150));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID <> 501")), 6);
    EXPECT_EQ(progress.form, u("Quellenimport"));
    // The count covers the files found, including the refused d.isf, so it reaches 4 although
    // three rows were written.
    EXPECT_EQ(progress.labels.last(), u("Quelle Nr. 4 von 4 wird importiert"));
}

TEST_P(SourceImports, ImportedPicturesGetTheirOwnSizeNotTheTemplates)
{
    // Unlike in SetUp(), the template has a size here. A picture that merely copied the template's
    // text would show 1600 x 1200.
    execRaw(u("UPDATE tbQuelle SET Groesse = '1600 x 1200 Pixel' WHERE QuelleID = 501"));
    TestPictures::write(imp() + u("klein.jpg"), 400, 300);
    TestPictures::write(imp() + u("hoch.png"), 120, 90);
    touch(imp() + u("notiz.txt"));
    struct Case
    {
        const char *what;
        bool folder;
    } cases[] = {{"folder import", true}, {"chosen files", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID <> 501"));
        QPointer<frmQuelle> w = open();
        ASSERT_NE(w, nullptr);
        if (c.folder) {
            script({u("msgbox: Ja"), u("folder: ") + imp(), u("msgbox: OK")});
            w->importSourceFolder();
        } else {
            script({filesLine(imp(), {u("klein.jpg"), u("hoch.png"), u("notiz.txt")}),
                    u("msgbox: Ja"), u("msgbox: OK")});
            click(w, "btnAdd");
        }
        flush();
        ASSERT_EQ(newSources(), 3);
        EXPECT_EQ(stored("Groesse", idOf("klein.jpg")), u("400 x 300 Pixel"));
        EXPECT_EQ(stored("Groesse", idOf("hoch.png")), u("120 x 90 Pixel"));
        // A file that is no picture has no size of its own: it keeps the text.
        EXPECT_EQ(stored("Groesse", idOf("notiz.txt")), u("1600 x 1200 Pixel"));
        if (w)
            w->close();
        flush();
    }
}

TEST_P(SourceImports, FolderImportEndsOnAFolderThatLoopsThroughALink)
{
    QDir(imp()).mkpath(u("x"));
    touch(imp() + u("x/f.txt"));
    // The link inside x leads back to the folder above it. Followed without a check, it would
    // reach f.txt again as x/zurueck/x/f.txt and so on without end, so a single row proves both
    // that the run ends and that the file is taken once.
    ASSERT_TRUE(QFile::link(imp(), imp() + u("x/zurueck")));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Ja"), u("folder: ") + imp(), u("msgbox: OK")});
    w->importSourceFolder();
    flush();
    EXPECT_EQ(newSources(), 1);
}

// Neither case writes a row, opens the progress window or closes the source window. They differ in
// the message: the cancelled picker brings up the notice that there are no files, the empty folder
// passes in silence.
TEST_P(SourceImports, FolderImportWithoutFilesOrFolderLeavesTheWindowOpen)
{
    QDir(imp()).mkpath(u("leer"));
    struct Case
    {
        const char *what;
        QString folder;
        bool message;
    } cases[] = {
        {"a folder without files", imp() + u("leer"), false},
        {"a cancelled folder picker", QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmQuelle> w = open(true);
        ASSERT_NE(w, nullptr);
        const int m = mark();
        // An answer with nothing after "folder: " stands for the cancelled picker.
        script({u("msgbox: Ja"), u("folder: ") + c.folder});
        if (c.message)
            script({u("msgbox: OK")});
        w->importSourceFolder();
        flush();
        EXPECT_EQ(textsSince(m).contains(u("Keine Quelldateien vorhanden!")), c.message);
        EXPECT_EQ(newSources(), 0);
        EXPECT_TRUE(progress.form.isEmpty());
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->unloadOnActivate);
        w->close();
        flush();
    }
}

// The longer side becomes 200 and the other follows, cut to whole pixels: 301 x 400 gives 150.5,
// stored as 150. Small pictures are enlarged, so 100 x 50 becomes 200 x 100.
TEST_P(SourceImports, ThumbnailOfTheShownPictureKeepsItsProportions)
{
    struct Case
    {
        int w, h;
        QSize thumb;
    } cases[] = {
        {400, 301, {200, 150}},
        {301, 400, {150, 200}},
        {200, 200, {200, 200}},
        {100, 50, {200, 100}},
    };
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The size is emptied in each round because CreateThumb() leaves a stored one alone; the
        // second picture would otherwise keep the text of the first.
        execRaw(u("UPDATE tbQuelle SET Groesse = NULL, Name = 'zeige.jpg' WHERE QuelleID = 501"));
        // The row was changed past the window's recordset, which has to be read again to show the
        // new name and the empty size.
        w->rs.requery();
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        w->LEAD1->setPicture(img);
        EXPECT_TRUE(w->CreateThumb());
        EXPECT_EQ(thumbOf("zeige.jpg"), c.thumb);
        EXPECT_EQ(stored("Groesse", 501),
                  QString::number(c.w) + u(" x ") + QString::number(c.h) + u(" Pixel"));
    }
    // A stored size stays, even when it does not fit the picture.
    execRaw(u("UPDATE tbQuelle SET Groesse = 'A4' WHERE QuelleID = 501"));
    w->rs.requery();
    EXPECT_TRUE(w->CreateThumb());
    EXPECT_EQ(stored("Groesse", 501), u("A4"));
    // An empty view makes neither thumbnail nor size.
    QFile::remove(archive() + u("zeigeT.jpg"));
    execRaw(u("UPDATE tbQuelle SET Groesse = NULL WHERE QuelleID = 501"));
    w->rs.requery();
    w->LEAD1->clear();
    EXPECT_FALSE(w->CreateThumb());
    // The rounds above wrote this file and it was removed before the call, so finding it now would
    // mean that an empty view had produced one.
    EXPECT_FALSE(QFile::exists(archive() + u("zeigeT.jpg")));
    EXPECT_EQ(stored("Groesse", 501), QString());
}

TEST_P(SourceImports, ServerCopiesOfPreviewAndThumbnailAreWrittenOnceAndThePreviewFileGoes)
{
    // The copies are switched on by hand, so the test runs on backends that keep none. TearDown()
    // switches them off again, even when an ASSERT ends the test early.
    mDBHelper::setKeepsServerCopiesForTests(true);
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    execRaw(u("UPDATE tbQuelle SET Name = 'server.jpg' WHERE QuelleID = 501"));
    w->rs.requery();
    QImage img(2048, 1024, QImage::Format_RGB32);
    img.fill(Qt::blue);
    w->LEAD1->setPicture(img);
    // The second pass repeats both calls on the same picture. The counts of one per kind then show
    // that it adds no further rows.
    for (int run = 0; run < 2; ++run) {
        w->CreateScreenThumb(1024);
        w->CreateThumb();
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellData WHERE QuellID = 501 AND Kind = 1")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellData WHERE QuellID = 501 AND Kind = 2")), 1);
    EXPECT_FALSE(QFile::exists(archive() + u("serverPREV_1024.jpg")));
    EXPECT_TRUE(QFile::exists(archive() + u("serverT.jpg")));
    // Without server copies no preview is made.
    mDBHelper::setKeepsServerCopiesForTests(false);
    // The table is emptied first, so that any row found afterwards could only come from the next
    // call.
    execRaw(u("DELETE FROM tbQuellData"));
    w->CreateScreenThumb(1024);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellData")), 0);
}

TEST_P(SourceImports, CorruptPictureGetsItsRowButNoThumbnailAndLeavesTheOneBefore)
{
    TestPictures::write(imp() + u("gut.jpg"), 400, 301);
    TestPictures::writeTruncatedJpeg(imp() + u("kaputt.jpg"));
    // An older thumbnail of the damaged name stays as it was.
    TestPictures::write(archive() + u("kaputtT.jpg"), 20, 10);
    const QByteArray before = TestPictures::bytesOf(archive() + u("kaputtT.jpg"));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    // Two boxes follow the answered question, the loader's message about the damaged picture and
    // the closing notice, hence two times OK.
    script({u("msgbox: Nein"), u("msgbox: OK"), u("msgbox: OK")});
    w->AddMultipleToQuellen(imp(), {imp(), u("gut.jpg"), u("kaputt.jpg")});
    flush();
    bool loaderMessage = false;
    for (const QString &t : textsSince(m))
        loaderMessage = loaderMessage || t.contains(u("loadPicWithFreeImage"));
    EXPECT_TRUE(loaderMessage);
    EXPECT_GT(idOf("kaputt.jpg"), 0);
    EXPECT_EQ(stored("Groesse", idOf("kaputt.jpg")), QString());
    // Comparing the bytes and not just the dimensions also catches a thumbnail that was written
    // again with the same size.
    EXPECT_EQ(TestPictures::bytesOf(archive() + u("kaputtT.jpg")), before);
    EXPECT_EQ(thumbOf("gut.jpg"), QSize(200, 150));
}

TEST_P(SourceImports, BulkRunsCountEverySourceAndSkipWhatTheyMust)
{
    TestPictures::write(imp() + u("p1.jpg"), 400, 301);
    TestPictures::write(imp() + u("p2.png"), 100, 50);
    touch(imp() + u("t.txt"));
    // The runs count all sources, so the template is removed to make the total exactly 3.
    execRaw(u("DELETE FROM tbQuellenBezug"));
    execRaw(u("DELETE FROM tbQuelle"));
    int id = 601;
    // The first arg() fills both places of %1 with the id. Name and folder then go in together, so
    // that a percent sign in the one is not taken for a place marker by the other.
    for (const char *f : {"p1.jpg", "t.txt", "p2.png"})
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Name, Pfad, Laufwerk, Sort1, "
                  "Sort2, Sort3, mGUID) VALUES (%1, 'b', 40, '%2', '%3', '', 0, ' ', 0, 'g%1')")
                    .arg(id++)
                    .arg(u(f), imp()));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    w->recreateThumbsOfExcavation();
    EXPECT_EQ(progress.form, u("Thumbnails erstellen"));
    EXPECT_TRUE(progress.labels.contains(u("Thumbnailerstellung wird vorbereitet...")));
    // The text file is counted as number 2 although no thumbnail can be made of it.
    EXPECT_TRUE(progress.labels.contains(u("Bild 2 von 3 wird verarbeitet")));
    EXPECT_EQ(progress.labels.last(), u("Bild 3 von 3 wird verarbeitet"));
    EXPECT_EQ(thumbOf("p1.jpg"), QSize(200, 150));
    EXPECT_EQ(thumbOf("p2.png"), QSize(200, 100));
    EXPECT_FALSE(progress.loaded);

    // The whole database: existing thumbnails stay, missing ones are made.
    TestPictures::write(archive() + u("p1T.jpg"), 10, 10);
    // One thumbnail is replaced by a 10 x 10 picture and the other removed. If p1 still measures
    // 10 x 10 after the run, it was left alone; p2 must be made anew.
    QFile::remove(archive() + u("p2T.jpg"));
    progress.labels.clear();
    // With Shift held as well nothing may start. The labels were cleared before, so an empty list
    // proves it, and the next call with Control alone does run.
    w->cmdRecreateThumbs_MouseUp(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(progress.labels.isEmpty());
    w->cmdRecreateThumbs_MouseUp(Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(progress.labels.contains(u("Bild 3 von 3 wird verarbeitet")));
    EXPECT_EQ(thumbOf("p1.jpg"), QSize(10, 10));
    EXPECT_EQ(thumbOf("p2.png"), QSize(200, 100));
}

// The thumbnail of a.jpg would be named aT.jpg, which is taken by a source's own picture. Its 640
// x 480 serve as the mark: a thumbnail written over it would measure 200 x 150.
TEST_P(SourceImports, ThumbnailsNeverReplaceAnotherSourcesOwnPicture)
{
    // aT.jpg in the archive is a source of its own, not a.jpg's thumbnail.
    TestPictures::write(archive() + u("a.jpg"), 400, 300);
    TestPictures::write(archive() + u("aT.jpg"), 640, 480);
    execRaw(u("DELETE FROM tbQuellenBezug"));
    execRaw(u("DELETE FROM tbQuelle"));
    int id = 601;
    for (const char *f : {"a.jpg", "aT.jpg"})
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Name, Pfad, Laufwerk, Sort1, "
                  "Sort2, Sort3, mGUID) VALUES (%1, 'b', 40, '%2', '%3', '', 0, ' ', 0, 'g%1')")
                    .arg(id++)
                    .arg(u(f), archive()));
    QPointer<frmQuelle> w = open();
    ASSERT_NE(w, nullptr);
    w->recreateThumbsOfExcavation();
    EXPECT_EQ(FreeImageAdapter::headerSize(archive() + u("aT.jpg")), QSize(640, 480));
    // Its own thumbnail is made as ever.
    EXPECT_EQ(thumbOf("aT.jpg"), QSize(200, 150));
    // Nor does the thumbnail of the picture shown.
    w->showPreview(archive() + u("a.jpg"));
    // This calls the writer directly with the shown picture, the ending and the size 200. An empty
    // result stands for the refusal, and the file is measured again to confirm it.
    EXPECT_TRUE(mHelpPic::writeArchivePicture(FreeImageAdapter::fromQImage(w->LEAD1->picture()),
                                              u("a.jpg"), u("T.jpg"), 200)
                    .isEmpty());
    EXPECT_EQ(FreeImageAdapter::headerSize(archive() + u("aT.jpg")), QSize(640, 480));
}

TEST_P(SourceImports, BulkRunOverAnExcavationWithoutSourcesOpensNoWindow)
{
    // Excavation 41 has no sources, since SetUp() puts the template into 40.
    Navigation::setAktAsgID(41);
    // The window starts a new source by itself; its file dialog cancelled.
    QPointer<frmQuelle> w = openStartingNew(QString());
    ASSERT_NE(w, nullptr);
    const int m = mark();
    w->recreateThumbsOfExcavation();
    EXPECT_TRUE(progress.form.isEmpty());
    EXPECT_TRUE(textsSince(m).isEmpty());
}

// Tests written with TEST_P need an instantiation to run; this one supplies the databases for the
// fixture above.
SEDIMO_DB_BACKENDS(SourceImports);

} // namespace
