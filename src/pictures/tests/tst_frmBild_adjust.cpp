/*
 * Drives one viewer window through its zoom, brightness, contrast, rotation, reset and open
 * actions and checks what the picture view, the zoom box, the status panels and the step history
 * hold afterwards. The fixture gives the viewer a main window with status panels and a 60 x 40
 * picture, chosen in the open dialog that loading the form brings up. Dialog answers come from a
 * script, so a test queues them before the call that opens the dialog. Brightness and contrast
 * steps go into a history while turns are added up in one sum, and both together rebuild the
 * adjusted picture.
 */
#include "testsupport/TestFixtures.h"

#include "TestPictures.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_status.h"
#include "pictures/frmBild.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_world.h"
#include "core/GermanFormat.h"

#include "core/Module1_state.h"
#include "testsupport/StandInMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// A viewer standing alone with a picture chosen in its open dialog.
class ViewerAdjustments : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // A main window whose status bar the viewer writes to.
        main = std::make_unique<QMainWindow>();
        StandInMain::addStatusPanels(main.get());
        Module1::setMainWindow(main.get());
        TestPictures::write(dataPath(u("foto.png")), 60, 40);
        w = std::make_unique<frmBild>();
        // The answer must be queued first, because the open dialog appears inside Form_Load.
        script({u("file: ") + dataPath(u("foto.png"))});
        w->Form_Load();
    }
    void TearDown() override
    {
        // The viewer goes before the main window whose status bar it writes to, and the global
        // pointer is cleared before that window is destroyed.
        w.reset();
        Module1::setMainWindow(nullptr);
        main.reset();
        SedimoTest::TearDown();
    }
    void setZoom(float percent)
    {
        // Fit mode is switched off first, so that the view is drawn at the given percentage and
        // not at the fitted scale.
        w->lead1Tool->setFit(false);
        w->lead1Tool->setZoom(percent);
    }
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<frmBild> w;
};

TEST_F(ViewerAdjustments, ZoomStepsGoToTheNextTenAboveOrBelow)
{
    // The start value is rounded half to even to its tens before the step: 25 gives 2.5, then 2,
    // so 20 + 10 = 30, while 35 gives 3.5, then 4, so 40 + 10 = 50. Going out, 15 becomes 20 - 10
    // = 10. 14 rounds to 10 and still ends at 10, not at 0.
    const struct
    {
        bool in;
        float from;
        const char *shown;
    } cases[] = {
        {true, 25, "30 %"},  {true, 35, "50 %"},  {true, 104, "110 %"}, {true, 100, "110 %"},
        {false, 14, "10 %"}, {false, 15, "10 %"}, {false, 10, "10 %"},  {false, 100, "90 %"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.in ? "in from " : "out from ") + std::to_string(c.from));
        setZoom(c.from);
        // The marker text shows whether the click wrote to the box at all.
        w->CBZoom->setEditText(u("vorher"));
        (c.in ? w->btnZoomIn : w->btnZoomOut)->click();
        EXPECT_FALSE(w->lead1Tool->isFit());
        if (!c.in && c.from <= 10) {
            // Nothing to step down: the percentage and the list stay.
            EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), c.from);
            EXPECT_EQ(w->CBZoom->currentText(), u("vorher"));
            continue;
        }
        EXPECT_EQ(w->CBZoom->currentText(), u(c.shown));
        QString percent = u(c.shown);
        // Cuts off the blank and the percent sign, so "110 %" leaves 110.
        percent.chop(2);
        EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), percent.toFloat());
    }
    setZoom(25);
    w->btnZoomIn->click();
    EXPECT_EQ(Navigation::statusText(1), u("Position  X: 0  Y: 0  Zoomfaktor: 30 %"));
}

TEST_F(ViewerAdjustments, EnterInTheZoomListZoomsToANumberAndKeepsTheText)
{
    // "abc" is no number, so the 42 set beforehand stays. A decimal point and a trailing percent
    // sign are accepted, and the text stays as typed instead of being rewritten as "75 %".
    const struct
    {
        const char *typed;
        float zoom;
    } cases[] = {{"abc", 42}, {"75", 75}, {"7.5", 7.5}, {"150%", 150}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        setZoom(42);
        w->CBZoom->setFocus();
        w->CBZoom->lineEdit()->clear();
        QTest::keyClicks(w->CBZoom->lineEdit(), u(c.typed));
        QTest::keyClick(w->CBZoom->lineEdit(), Qt::Key_Return);
        EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), c.zoom);
        EXPECT_EQ(w->CBZoom->currentText(), u(c.typed));
        // An editable QComboBox by default appends the text entered with Return to its list. The
        // count shows that this does not happen here.
        EXPECT_EQ(w->CBZoom->count(), 7);
    }
    EXPECT_EQ(Navigation::statusText(1), u("Position  X: 0  Y: 0  Zoomfaktor: 150 %"));
}

TEST_F(ViewerAdjustments, AnEntryChosenFromTheListZooms)
{
    ASSERT_EQ(w->CBZoom->count(), 7);
    EXPECT_EQ(w->CBZoom->itemText(0), u(" 10 %"));
    EXPECT_EQ(w->CBZoom->itemText(6), u("200 %"));
    setZoom(100);
    w->CBZoom->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it.
    emit w->CBZoom->activated(1);
    EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), 25);
    EXPECT_EQ(w->CBZoom->currentText(), u(" 25 %"));
}

TEST_F(ViewerAdjustments, StepsAreRecordedAndTheReplayRestoresThemAfterAReload)
{
    w->btnHeller->click();
    w->btnKontrastP->click();
    w->btnRechts->click();
    w->btnRechts->click();
    w->btnLinks->click();
    // Five clicks leave two entries, because turns are not recorded here. Two turns right and one
    // left add up to -9000, a net quarter turn to the right in hundredths of a degree, which makes
    // 60 x 40 into 40 x 60.
    ASSERT_EQ(w->bcHistory.size(), 2);
    EXPECT_EQ(w->bcHistory.at(0).BCType(), 0);
    EXPECT_EQ(w->bcHistory.at(0).Val(), 20);
    EXPECT_EQ(w->bcHistory.at(1).BCType(), 1);
    EXPECT_EQ(w->bcHistory.at(1).Val(), 20);
    EXPECT_EQ(w->rotationSum, -9000);
    const QImage adjusted = w->lead1Tool->picture();
    EXPECT_EQ(adjusted.size(), QSize(40, 60));

    // What the measuring tools do: paint the file again, then replay.
    mHelpPic::loadPicWithFreeImage(dataPath(u("foto.png")), w->lead1Tool);
    // The reload has dropped the adjustments, so whatever the next comparison finds comes from the
    // replay.
    EXPECT_EQ(w->lead1Tool->picture().size(), QSize(60, 40));
    w->replayHistory();
    EXPECT_EQ(w->lead1Tool->picture(), adjusted);
    // The replay must not record its own steps. Otherwise the history would grow to four entries
    // and the next replay would apply each step twice.
    EXPECT_EQ(w->bcHistory.size(), 2);
    EXPECT_EQ(w->rotationSum, -9000);
}

TEST_F(ViewerAdjustments, ResetShowsTheStoredPictureFittedWithAnEmptyHistory)
{
    const QImage stored = w->lead1Tool->picture();
    w->btnDunkler->click();
    w->btnLinks->click();
    // Leaves fit mode, so that the fitted view checked below can only come from the reset.
    setZoom(300);
    w->btnReset->click();
    EXPECT_EQ(w->lead1Tool->picture(), stored);
    EXPECT_TRUE(w->lead1Tool->isFit());
    EXPECT_TRUE(w->bcHistory.isEmpty());
    EXPECT_EQ(w->rotationSum, 0);
    EXPECT_TRUE(w->outsideList);
}

TEST_F(ViewerAdjustments, ResetOnAnEmptyViewerDoesNothing)
{
    frmBild empty;
    // An empty path stands for a cancelled dialog, so the viewer starts without a picture.
    script({u("file: ")});
    empty.Form_Load();
    ASSERT_TRUE(empty.currentFile.isEmpty());
    EXPECT_FALSE(empty.btnReset->isEnabled());
    // The entry is put in by hand to show that Reset returns before it clears anything. Reset is
    // called directly because click() has no effect on a disabled button.
    empty.bcHistory.append(clsBCType());
    empty.Reset();
    EXPECT_FALSE(empty.lead1Tool->hasPicture());
    EXPECT_EQ(empty.bcHistory.size(), 1);
}

TEST_F(ViewerAdjustments, TheBoxShowsTheFittedZoomAndTheStepsStartFromIt)
{
    ASSERT_TRUE(w->lead1Tool->isFit());
    // The window takes its size after the picture is shown: the box follows
    // the scale the picture is drawn at.
    w->resize(1100, 760);
    w->show();
    // Showing and resizing must be processed before the zoom is read, since the fitted scale
    // depends on the final size of the view.
    QCoreApplication::processEvents();
    const float drawn = w->lead1Tool->zoom();
    ASSERT_GT(drawn, 100.0f) << "the small picture is drawn enlarged";
    EXPECT_EQ(w->CBZoom->currentText(),
              GermanFormat::number(mHelpPic::roundHalfEven(double(drawn), 2)) + u(" %"));
    // One step up: the fitted zoom to its tens, and ten more.
    const double expected = mHelpPic::roundHalfEven(drawn / 10.0, 0) * 10 + 10;
    // A fitted zoom of 1234 %, for example, gives 123.4, rounded to 123, so this click would have
    // to land on 1240 %.
    w->btnZoomIn->click();
    EXPECT_FALSE(w->lead1Tool->isFit());
    EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), float(expected));
}

TEST_F(ViewerAdjustments, ANewPictureClearsTheScaleDistanceAndStatusOfTheOneBefore)
{
    w->txtmasstab->setText(u("250"));
    w->txtDistanz->setText(u("12,5"));
    Navigation::setStatusText(1, u("Position  X: 3 Y: 4  Zoomfaktor: 100 %"));
    Navigation::setStatusText(2, u("Farbe  R: 1 G: 2 B: 3"));
    TestPictures::write(dataPath(u("zwei.png")), 30, 30);
    script({u("file: ") + dataPath(u("zwei.png"))});
    w->btnOpen_Click();
    EXPECT_EQ(w->txtmasstab->text(), QString());
    EXPECT_EQ(w->txtDistanz->text(), QString());
    // Only the old coordinates and the old colour must be gone. What else the panels show is left
    // open.
    EXPECT_FALSE(Navigation::statusText(1).contains(u("X: 3")));
    EXPECT_FALSE(Navigation::statusText(2).contains(u("Farbe")));
}

TEST_F(ViewerAdjustments, ANewPictureEmptiesTheHistory)
{
    w->btnHeller->click();
    w->btnRechts->click();
    TestPictures::write(dataPath(u("zwei.png")), 30, 30);
    script({u("file: ") + dataPath(u("zwei.png"))});
    w->btnOpen_Click();
    EXPECT_TRUE(w->bcHistory.isEmpty());
    // A sum left over from the old picture would turn the new one at the next replay.
    EXPECT_EQ(w->rotationSum, 0);
    EXPECT_EQ(w->windowTitle(), u("BildAnzeige: ") + dataPath(u("zwei.png")));
}

} // namespace
