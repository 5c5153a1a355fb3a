/*
 * Opens the picture viewer from the state left in Navigation and Module1 and steps through its
 * list of sources. A test adds rows and picture files, sets the current ids and the file name to
 * show, and only then calls openViewer, which reads them. Answers to dialogs are queued with
 * script() before the action that raises them, and mark() with textsSince() picks out the messages
 * of that action. Tests that open several viewers close each one and flush before the next.
 */
#include "tst_frmBild.h"

#include "core/Module1_settings.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelper_system.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"

#include <QAction>

#include <QFile>
#include <QMdiSubWindow>

namespace {

// Adds nothing to ViewerDbTest but a suite name of its own, under which its tests are instantiated
// for the databases.
class ViewerOpening : public ViewerDbTest
{
};

TEST_P(ViewerOpening, WithoutAFileNameAsksForAPictureFirstAndLeavesTheListClosed)
{
    addPicture(u("plan.png"), 80, 40);
    // The empty name is what makes the viewer ask for a file; the answer is queued further down,
    // before openViewer.
    Navigation::setShowFileName(QString());
    Module1::setQuellenForFndSt(true);
    QAction *transfer = mainEntry("mnuWerteuebernehmen");
    // Enabled by hand, so that finding it disabled later shows the effect of activating the
    // viewer. The status text "alt" serves the same purpose.
    transfer->setEnabled(true);
    int pressed = -1;
    const mHelper::ToolbarButtonHandler oldHandler =
        mHelper::setToolbarButtonHandler([&pressed](int number) { pressed = number; });
    Navigation::setStatusText(1, u("alt"));
    script({u("file: ") + fotos() + u("plan.png")});
    frmBild *w = openViewer();
    // The handler holds a reference to the local variable pressed and must not outlive it. It is
    // put back before the ASSERT below, which would leave the test at once.
    mHelper::setToolbarButtonHandler(oldHandler);
    ASSERT_NE(w, nullptr);
    // Activated: its tool-bar button pressed, the status reset, no value
    // transfer.
    EXPECT_EQ(pressed, 14);
    EXPECT_EQ(Navigation::statusText(1), u("Status "));
    EXPECT_FALSE(transfer->isEnabled());
    EXPECT_EQ(w->currentFile, fotos() + u("plan.png"));
    // A picture chosen in the dialog belongs to no list, so no record set is open and neither
    // direction can be stepped, while the editing buttons work.
    EXPECT_FALSE(w->rsBilder.isOpen());
    EXPECT_FALSE(w->btnVor->isEnabled());
    EXPECT_FALSE(w->btnZurueck->isEnabled());
    EXPECT_TRUE(w->btnHeller->isEnabled());
    EXPECT_TRUE(w->lead1Tool->isFit());
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(80, 40));
    EXPECT_TRUE(w->outsideList);
    // The request for a find spot's list waits for a viewer that has a list.
    EXPECT_TRUE(Module1::quellenForFndSt());
    // Activated in the area, the caption names the file.
    EXPECT_EQ(w->windowTitle(), u("BildAnzeige: ") + fotos() + u("plan.png"));
    EXPECT_EQ(Navigation::pictureWindowCount(), 1);
}

TEST_P(ViewerOpening, TheToolBarButtonOpensAViewerAndCarriesNoMissingNotice)
{
    addPicture(u("plan.png"), 80, 40);
    // The main window as the program makes it: its tool bar opens the
    // windows through the window opener.
    const auto opener = frmMain::setDocumentOpener(
        [](int document, bool reopen) { Navigation::LoadNewDoc(qint16(document), reopen); });
    const auto available = frmMain::setDocumentAvailability(
        [](int document) { return Navigation::hasDocumentWindow(qint16(document)); });
    // The fixture's main window is replaced. The fixture's pointer and Module1 must both name the
    // new frame before load() runs and a viewer is opened in it.
    delete main.data();
    auto *frame = new frmMain;
    main = frame;
    Module1::setMainWindow(frame);
    frame->load();
    frame->show();
    // The same number that the viewer reports as pressed when it is activated.
    QAction *button = frame->toolbarButton(14);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->data().toString(), u("Bild"));
    // A button whose document has no window carries this notice, so its absence shows that the
    // availability function knew the viewer.
    EXPECT_FALSE(button->toolTip().startsWith(u("Nicht verfügbar")))
        << qPrintable(button->toolTip());
    EXPECT_TRUE(button->isEnabled());
    // No file name to show was set, so triggering the button leads to the file dialog, whose
    // answer must already be waiting.
    script({u("file: ") + fotos() + u("plan.png")});
    button->trigger();
    flush();
    QMdiSubWindow *sub = frame->mdiArea()->activeSubWindow();
    // There may be no active subwindow; the cast then gets null and the ASSERT reports it instead
    // of a crash.
    auto *w = qobject_cast<frmBild *>(sub ? sub->widget() : nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(w->windowTitle(), u("BildAnzeige: ") + fotos() + u("plan.png"));
    EXPECT_TRUE(button->isChecked());
    frmMain::setDocumentOpener(opener);
    frmMain::setDocumentAvailability(available);
}

TEST_P(ViewerOpening, ListsThePictureSourcesOfTheFindSpotTheExcavationOrAll)
{
    // The third argument is the excavation, the last one of source 3 its find spot. Source 5 is a
    // PDF and appears in no list, while the upper-case ending of source 4 is accepted.
    addSource(1, u("a.jpg"), 1);
    addSource(2, u("b.tif"), 2);
    addSource(3, u("c.png"), 0, "NULL", 5);
    addSource(4, u("BILD.JPG"), 1);
    addSource(5, u("text.pdf"), 1);
    addSource(6, u("d.bmp"), 1);
    addPicture(u("a.jpg"));
    // A requested find spot wins over the excavation: 5 lists source 3 alone although excavation 1
    // is set. If the request finds no find spot, all pictures are listed, not those of the
    // excavation. Without a request the find spot 5 is ignored.
    const struct
    {
        const char *name;
        bool fndStRequest;
        int fndSt;
        int asg;
        QList<int> ids;
    } cases[] = {
        {"find spot", true, 5, 1, {3}},
        {"find spot not set", true, 0, 1, {1, 2, 3, 4, 6}},
        {"excavation", false, 5, 1, {1, 4, 6}},
        {"nothing set", false, 0, 0, {1, 2, 3, 4, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set anew for each case, because a viewer that gets a list uses the request up.
        Module1::setQuellenForFndSt(c.fndStRequest);
        Navigation::setAktFndStID(c.fndSt);
        Navigation::setAktAsgID(c.asg);
        Navigation::setAktQuelleID(1);
        Navigation::setShowFileName(fotos() + u("a.jpg"));
        frmBild *w = openViewer();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(listed(w), c.ids);
        EXPECT_FALSE(Module1::quellenForFndSt());
        // The subwindow is closed, not just the viewer inside it, and flushed so that the next
        // case opens a new viewer with its own list.
        w->parentWidget()->close();
        flush();
    }
}

TEST_P(ViewerOpening, AMissingFileShowsThePreviewByIdOrAsksForAnotherPicture)
{
    // Only the row exists, no file. The preview is looked up by the source's id, 7, and not by the
    // picture's name.
    addSource(7, u("grube.jpg"), 1);
    Navigation::setAktAsgID(1);
    Navigation::setAktQuelleID(7);

    // The preview in the archive stands in for the missing file.
    TestPictures::write(dataPath(u("archiv/7PREV_1024.jpg")), 32, 24);
    Navigation::setShowFileName(fotos() + u("grube.jpg"));
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentFile, dataPath(u("archiv/7PREV_1024.jpg")));
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(32, 24));
    // The name to show is overwritten with the preview's path, which is why it is set again before
    // the second opening.
    EXPECT_EQ(Navigation::showFileName(), dataPath(u("archiv/7PREV_1024.jpg")));
    w->parentWidget()->close();
    flush();

    // Without one, the user is told and chooses a picture.
    QFile::remove(dataPath(u("archiv/7PREV_1024.jpg")));
    addPicture(u("anderes.png"), 20, 10);
    Navigation::setShowFileName(fotos() + u("grube.jpg"));
    // The answers are used in order: first the message about the missing file is confirmed, then
    // the dialog names another picture.
    script({u("msgbox: OK"), u("file: ") + fotos() + u("anderes.png")});
    const int before = mark();
    w = openViewer();
    ASSERT_NE(w, nullptr);
    // Guards first() below, which may not be called on an empty list.
    ASSERT_GE(textsSince(before).size(), 1);
    EXPECT_EQ(textsSince(before).first(), u("Die Datei ist nicht vorhanden!"));
    EXPECT_EQ(titleAt(before), u("Achtung"));
    EXPECT_EQ(w->currentFile, fotos() + u("anderes.png"));
    EXPECT_TRUE(w->outsideList);
}

// The calibration a listed picture opens with, and what is stored of it.
TEST_P(ViewerOpening, CalibrationComesFromTheRowTheResolutionAWorldFileOrTheSettings)
{
    const struct
    {
        const char *name;
        // Goes into the row as SQL text, so that NULL and 0 can be told apart: NULL is left alone
        // and gives 1, whereas 0 asks for a calibration to be worked out.
        const char *stored;
        bool worldFile;
        bool corrupt;
        double calibration;
        // An invalid value means that the column must still be NULL.
        QVariant storedAfter;
        int messages;
    } cases[] = {
        {"empty", "NULL", false, false, 1.0, QVariant(), 0},
        {"not yet calibrated", "0", false, false, 2.54 / 96, 2.54 / 96, 0},
        {"stored", "0.25", false, false, 0.25, 0.25, 0},
        {"world file", "0", true, false, 50.0, 2.54 / 96, 0},
        {"no picture: settings", "0", false, true, 0.5, 0.0, 1},
    };
    // The setting is written with a decimal comma and must be read back as 0.5.
    Module1::Write_INI(u("Calibration"), u("Wert"), u("0,5"));
    Navigation::setAktAsgID(1);
    int id = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own row and file, so a value stored by one opening cannot reach the
        // next.
        ++id;
        const QString name = QStringLiteral("p%1.png").arg(id);
        addSource(id, name, 1, c.stored);
        if (c.corrupt)
            TestPictures::writeBytes(fotos() + name, "kein Bild");
        else
            addPicture(name);
        // The name must match the picture's ending: a .png is paired with a .pgw.
        if (c.worldFile)
            TestPictures::writeBytes(fotos() + QStringLiteral("p%1.pgw").arg(id),
                                     "0.5\n0\n0\n-0.5\n3500000\n5900000\n");
        Navigation::setAktQuelleID(id);
        Navigation::setShowFileName(fotos() + name);
        if (c.messages)
            script({u("msgbox: OK")});
        frmBild *w = openViewer();
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->calibration, c.calibration);
        const QVariant after =
            value(QStringLiteral("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = %1").arg(id));
        // A NULL where a number is expected does not slip through: it goes to the else branch,
        // where the two sides then differ.
        if (c.storedAfter.isValid() && !after.isNull())
            EXPECT_NEAR(after.toDouble(), c.storedAfter.toDouble(), 1e-9);
        else
            EXPECT_EQ(after.isNull(), !c.storedAfter.isValid());
        EXPECT_TRUE(w->btnVor->isEnabled());
        w->parentWidget()->close();
        flush();
    }
}

// Prepares three pictures of one excavation with the first as current. Opening is left to the
// tests, because some must first remove a file or store a preview.
class ViewerBrowsing : public ViewerDbTest
{
protected:
    void SetUp() override
    {
        ViewerDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the rows would be added to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("IMG_000%1.jpg").arg(i);
            addSource(i, name, 1);
            // The widths 41, 42 and 43 let a test recognise by size alone which picture is shown.
            addPicture(name, 40 + i, 30);
        }
        Navigation::setAktAsgID(1);
        Navigation::setAktQuelleID(1);
        Navigation::setShowFileName(fotos() + u("IMG_0001.jpg"));
    }
};

TEST_P(ViewerBrowsing, ForwardToTheEndAndBackEnablesTheOtherDirection)
{
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    // Switched off by hand, so that the step forward has to be what enables it.
    w->btnZurueck->setEnabled(false);
    w->btnVor->click();
    EXPECT_TRUE(w->btnZurueck->isEnabled());
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0002.jpg"));
    w->btnVor->click();
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0003.jpg"));
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(43, 30));
    // The button stays on at the last picture: the end is noticed only by a step beyond it.
    EXPECT_TRUE(w->btnVor->isEnabled());
    // Past the end: the picture stays, "vor" goes off.
    w->btnVor->click();
    EXPECT_FALSE(w->btnVor->isEnabled());
    EXPECT_EQ(w->currentFile, fotos() + u("IMG_0003.jpg"));
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0003.jpg"));
    EXPECT_TRUE(Navigation::statusText(1).startsWith(u("Position  X: 0  Y: 0  Zoomfaktor: ")));

    // The failed step did not move the list past its last row, so one step back leads to the
    // second picture and not to the third again.
    w->btnZurueck->click();
    EXPECT_TRUE(w->btnVor->isEnabled());
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0002.jpg"));
    w->btnZurueck->click();
    // The click before reached the first picture; this one goes beyond the start and switches the
    // button off.
    w->btnZurueck->click();
    EXPECT_FALSE(w->btnZurueck->isEnabled());
    EXPECT_EQ(w->currentFile, fotos() + u("IMG_0001.jpg"));
}

TEST_P(ViewerBrowsing, AMissingFileIsReportedAndThePictureShownStays)
{
    // The file goes while its row stays, so the list still leads to it.
    QFile::remove(fotos() + u("IMG_0002.jpg"));
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    const int before = mark();
    w->btnVor->click();
    ASSERT_EQ(textsSince(before).size(), 1);
    EXPECT_EQ(textsSince(before).first(),
              u("Die angegebene Datei: IMG_0002.jpg existiert nicht! "));
    // Name and picture must agree after the failure: both still belong to the first source.
    EXPECT_EQ(w->currentFile, fotos() + u("IMG_0001.jpg"));
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(41, 30));
    // The list moved on: the next step shows the third picture.
    w->btnVor->click();
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0003.jpg"));
}

TEST_P(ViewerBrowsing, EachPictureStartsWithAnEmptyHistory)
{
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    w->btnHeller->click();
    w->btnRechts->click();
    // Two buttons were pressed but the history has one entry; the turn to the right is kept as a
    // sum instead, here -9000. Both must be cleared by the next picture, or they would be applied
    // to the wrong one.
    ASSERT_EQ(w->bcHistory.size(), 1);
    ASSERT_EQ(w->rotationSum, -9000);
    w->btnVor->click();
    EXPECT_TRUE(w->bcHistory.isEmpty());
    EXPECT_EQ(w->rotationSum, 0);
    EXPECT_FALSE(w->lead1Tool->isHidden());
}

TEST_P(ViewerBrowsing, AfterACorruptPictureFromTheDialogTheListGoesOn)
{
    TestPictures::writeTruncatedJpeg(fotos() + u("kaputt.jpg"));
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + fotos() + u("kaputt.jpg"), u("msgbox: OK")});
    const int before = mark();
    w->btnOpen->click();
    // The file dialog counts as the first text, so the error message is the one at index 1.
    ASSERT_EQ(textsSince(before).size(), 2);
    EXPECT_TRUE(textsSince(before).at(1).endsWith(
        u("in procedure loadPicWithFreeImage of Modul mHelpPic")));
    EXPECT_TRUE(w->outsideList);
    // The dialog did not move the list: it still stands on the first source, and the step leads to
    // the second and back into the list.
    w->btnVor->click();
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0002.jpg"));
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(42, 30));
    EXPECT_FALSE(w->outsideList);
}

TEST_P(ViewerBrowsing, AServerPreviewStandsInForAMissingFileWhereCopiesAreKept)
{
    TestPictures::write(dataPath(u("kopie.jpg")), 25, 20);
    // The setting is global to the program, so it is turned on only for this test and off again
    // after the step that needs it.
    mDBHelper::setKeepsServerCopiesForTests(true);
    // Stored under source id 2, whose file is then deleted, so that the copy is the only picture
    // left for it.
    mDBHelper::addBLOB(dataPath(u("kopie.jpg")), 2, mDBHelper::BlobPreview);
    QFile::remove(fotos() + u("IMG_0002.jpg"));
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    w->btnVor->click();
    mDBHelper::setKeepsServerCopiesForTests(false);
    EXPECT_EQ(w->windowTitle(), u("Bildanzeige IMG_0002.jpg-Preview"));
    // The copy is written to the archive under the source's id and shown from there. Its size of
    // 25 by 20 rules out the original, which was 42 by 30.
    EXPECT_EQ(w->currentFile, dataPath(u("archiv/2PREV_1024.jpg")));
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(25, 20));
}

// Both suites are instantiated separately, as each fixture class is a suite of its own.
SEDIMO_DB_BACKENDS(ViewerOpening);
SEDIMO_DB_BACKENDS(ViewerBrowsing);

} // namespace
