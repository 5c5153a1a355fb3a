/*
 * Drives the progress functions of Navigation with the real window installed and reads the result
 * from the window's bar, label and stop button, found by object name. The calls load the window
 * when it is needed, and the stop button sets a flag and closes it. A closed window is deleted
 * only when its deferred delete event runs, so the tests call flushDeletes before they look for it
 * again. The flag and the installed window belong to the whole program, and the fixture resets
 * both around each test.
 */
#include "reports/frmAusgabeStop.h"

#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "testsupport/CaptionCheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// deleteLater only posts an event, and no event loop runs here to carry it out. This sends the
// waiting deletions at once, so that pointers to a closed window become null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The progress window as the user sees it: the one top-level window of its name.
QWidget *shownWindow()
{
    // Hidden windows are in this list too, and so is a closed one until its deletion has run.
    // Tests that need a window on the screen therefore ask isVisible as well.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u("frmAusgabeStop"))
            return w;
    return nullptr;
}

// Runs without a script of answers: the tests click the button or send keys themselves.
class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Navigation::setStopAusgabe(false);
        // Has to come before the first call that asks Navigation for its window.
        frmAusgabeStop::install();
    }
    void TearDown() override
    {
        // The order counts: first close the window, then carry out its deletion, and only then
        // take away the installed window. The flag goes last, so the next test starts with no stop
        // pending.
        Navigation::hideProgress();
        flushDeletes();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
    }
    // These find a child by object name and give null if there is none, which is why tests check
    // the result before using it.
    static QProgressBar *bar(QWidget *w) { return w->findChild<QProgressBar *>(u("ProgressBar")); }
    static QPushButton *stop(QWidget *w) { return w->findChild<QPushButton *>(u("btnStopAusgabe")); }
    static QLabel *label(QWidget *w) { return w->findChild<QLabel *>(u("lblExport")); }
};

TEST_F(ProgressWindowTest, DeletionModeSetsCaptionMaximumAndButtonAndShowsWithoutBlocking)
{
    Navigation::progressWindow().showAsgDelete(32);
    QWidget *w = shownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // A modal window would block input to the rest of the program during a run.
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), u("Löschen"));
    ASSERT_NE(bar(w), nullptr);
    ASSERT_NE(stop(w), nullptr);
    EXPECT_EQ(bar(w)->minimum(), 0);
    EXPECT_EQ(bar(w)->maximum(), 32);
    EXPECT_EQ(bar(w)->value(), 0);
    EXPECT_EQ(stop(w)->text(), u("Löschvorgang stoppen"));
    // One window for the program.
    EXPECT_EQ(&Navigation::progressWindow(), dynamic_cast<ProgressWindow *>(w));
}

TEST_F(ProgressWindowTest, ImportAndThumbnailFormsSetCaptionAndStopButtonAndShowWithoutBlocking)
{
    struct Case
    {
        // Pointers to members of the interface, so one loop can call all three forms.
        void (ProgressWindow::*show)();
        const char *caption, *stopCaption;
    } cases[] = {
        {&ProgressWindow::showQuellenImportStopp, "Quellenimport", "Import stoppen"},
        {&ProgressWindow::showCreateThumb, "Thumbnails erstellen", "Erstellung beenden"},
        {&ProgressWindow::showAusgabe, "Ausgabe", "Ausgabe stoppen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        (Navigation::progressWindow().*c.show)();
        // The window is not closed between the rounds, so each form has to replace the captions of
        // the one before.
        QWidget *w = shownWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(stop(w)->text(), QString::fromUtf8(c.stopCaption));
    }
}

TEST_F(ProgressWindowTest, UnderAModalDialogTheWindowBelongsToTheDialogSoItsStopTakesInput)
{
    // A modal dialog blocks the input of every window but its own: an
    // output run from the export dialog shows its stop button inside it.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // Makes sure of the premise: Qt must already count the dialog as the active modal one when the
    // window is shown.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    Navigation::progressWindow().showAusgabe();
    QWidget *w = shownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &dialog);
    EXPECT_TRUE(w->isVisible());
    // Closes and deletes the window while the dialog still lives, because a QObject deletes its
    // children along with itself.
    Navigation::hideProgress();
    flushDeletes();
    dialog.hide();
}

TEST_F(ProgressWindowTest, StepsNeverPassTheMaximumAndARaisedMaximumGoesOn)
{
    ProgressWindow &p = Navigation::progressWindow();
    p.showAsgDelete(3);
    // Five steps against a maximum of 3: the two extra ones are dropped and not saved up.
    for (int i = 0; i < 5; ++i)
        Navigation::stepProgress();
    EXPECT_EQ(p.value(), 3);
    EXPECT_EQ(bar(shownWindow())->value(), 3);
    p.setMaximum(p.maximum() + 2); // the step that deletes files adds their number
    Navigation::stepProgress();
    // 3 + 1. Had the extra steps been counted, the raised maximum would now show 5.
    EXPECT_EQ(p.value(), 4);
    EXPECT_EQ(p.maximum(), 5);
}

TEST_F(ProgressWindowTest, TheStopButtonSetsTheFlagAndUnloadsTheWindow)
{
    Navigation::progressWindow().showAsgDelete(32);
    // A QPointer turns null when its widget is deleted, so it can be asked safely after the window
    // is gone.
    QPointer<QWidget> w = shownWindow();
    ASSERT_FALSE(w.isNull());
    stop(w)->click();
    EXPECT_TRUE(Navigation::stopAusgabe());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(shownWindow(), nullptr);
    // The run's own closing finds nothing more to do.
    Navigation::hideProgress();
    // The flag outlives the window, so the run can still read it after the closing.
    EXPECT_TRUE(Navigation::stopAusgabe());
}

TEST_F(ProgressWindowTest, AClickSeenDuringAStepStopsTheRunWithoutTouchingTheClosedWindow)
{
    Navigation::progressWindow().showAsgDelete(32);
    QPointer<QWidget> w = shownWindow();
    Navigation::stepProgress();
    // The timer fires when events are next handled, which is inside the following step. The button
    // is its context object, so nothing would be clicked if the button were gone by then.
    QTimer::singleShot(0, stop(w), &QPushButton::click);
    Navigation::stepProgress(); // the click arrives while the step lets events run
    EXPECT_TRUE(Navigation::stopAusgabe());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    Navigation::stepProgress(); // a run that steps once more after the stop
    // A step must not load the window again.
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(ProgressWindowTest, HideProgressClosesTheWindowAndLeavesTheFlag)
{
    Navigation::hideProgress(); // nothing loaded: nothing happens, nothing is created
    flushDeletes();
    EXPECT_EQ(shownWindow(), nullptr);

    Navigation::progressWindow().showAsgDelete(32);
    QPointer<QWidget> w = shownWindow();
    Navigation::hideProgress();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    // Closing from the program is not a stop; only the button raises the flag.
    EXPECT_FALSE(Navigation::stopAusgabe());

    // Shown again, the window starts with an empty bar.
    Navigation::progressWindow().showAsgDelete(10);
    ASSERT_NE(shownWindow(), nullptr);
    // The bar does not carry over the maximum or position of the earlier run.
    EXPECT_EQ(bar(shownWindow())->value(), 0);
}

TEST_F(ProgressWindowTest, TheOutputFormShowsItsCaptionAndButtonWithAnEmptyLine)
{
    Navigation::showProgress();
    QWidget *w = shownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), u("Ausgabe"));
    EXPECT_EQ(stop(w)->text(), u("Ausgabe stoppen"));
    ASSERT_NE(label(w), nullptr);
    // The label stays empty until a count or position is reported.
    EXPECT_TRUE(label(w)->text().isEmpty());
}

TEST_F(ProgressWindowTest, CaptionsFitInBothForms)
{
    Navigation::showProgress();
    Navigation::progressWindow().setLabelText(u("Befunde werden ausgegeben..."));
    expectCaptionsFit(shownWindow());
    Navigation::hideProgress();
    // Deletes the window, so the deletion form is laid out in a new one and not in the size left
    // by the longer label.
    flushDeletes();
    Navigation::progressWindow().showAsgDelete(32);
    expectCaptionsFit(shownWindow());
}

TEST_F(ProgressWindowTest, ALongImportLineShowsWholeInTheWindow)
{
    Navigation::progressWindow().showQuellenImportStopp();
    // The count has to be sent before the position, since the line names both. The last argument
    // chooses the wording for imports; without it the line speaks of records being exported.
    Navigation::remoteWriteProgressBar(5000, u("Max"), true);
    Navigation::remoteWriteProgressBar(4999, u("Value"), true);
    QWidget *w = shownWindow();
    ASSERT_NE(w, nullptr);
    QLabel *line = label(w);
    ASSERT_EQ(line->text(), u("Quelle Nr. 4999 von 5000 wird importiert"));
    // Lays the window out now, because a changed text otherwise takes effect only when events are
    // handled.
    w->layout()->activate();
    // The label must be at least as wide as its text, or the end of the line would be cut off.
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
    EXPECT_LE(line->geometry().right(), w->contentsRect().right());
    expectCaptionsFit(w);
}

TEST_F(ProgressWindowTest, PositionsAreShownOnAScaleOfOneHundred)
{
    Navigation::showProgress();
    QWidget *w = shownWindow();
    Navigation::remoteWriteProgressBar(250, u("Max"));
    EXPECT_EQ(label(w)->text(), u("Export wird vorbereitet..."));
    EXPECT_EQ(bar(w)->maximum(), 100);
    const struct
    {
        int value;
        // The position in percent, rounded to the nearest whole number and held at 100: 1 of 250
        // is 0.4 and gives 0, 3 is 1.2 and gives 1, 249 is 99.6 and gives 100. 300 would be 120
        // and stays at 100, while the label still names 300.
        int bar;
    } steps[] = {{1, 0}, {3, 1}, {125, 50}, {249, 100}, {250, 100}, {300, 100}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.value);
        Navigation::remoteWriteProgressBar(s.value, u("Value"));
        EXPECT_EQ(bar(w)->value(), s.bar);
        EXPECT_EQ(label(w)->text(), u("Datensatz Nr. %1 von 250 wird exportiert").arg(s.value));
    }
    // A new count starts a new scale.
    Navigation::remoteWriteProgressBar(4, u("Max"), true);
    Navigation::remoteWriteProgressBar(1, u("Value"), true);
    // 1 of 4 is 25 percent; the old count of 250 no longer plays a part.
    EXPECT_EQ(bar(w)->value(), 25);
    EXPECT_EQ(label(w)->text(), u("Quelle Nr. 1 von 4 wird importiert"));
}

TEST_F(ProgressWindowTest, ACountBelowOneShowsABusyBarInsteadOfAPosition)
{
    Navigation::showProgress();
    QWidget *w = shownWindow();
    // Neither number can serve as a divisor for a percentage.
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        Navigation::remoteWriteProgressBar(count, u("Max"));
        Navigation::remoteWriteProgressBar(1, u("Value"));
        EXPECT_EQ(bar(w)->minimum(), 0);
        // A Qt progress bar whose minimum and maximum are both 0 shows a moving busy sign instead
        // of a share.
        EXPECT_EQ(bar(w)->maximum(), 0);
        EXPECT_EQ(label(w)->text(), u("Datensatz Nr. 1 von %1 wird exportiert").arg(count));
        Navigation::stepProgress();
        // A step must not bring back a range while the count is unknown.
        EXPECT_EQ(bar(w)->maximum(), 0);
    }
    // A real count brings the scale back.
    Navigation::remoteWriteProgressBar(2, u("Max"));
    Navigation::remoteWriteProgressBar(1, u("Value"));
    EXPECT_EQ(bar(w)->maximum(), 100);
    EXPECT_EQ(bar(w)->value(), 50);
}

TEST_F(ProgressWindowTest, EscapeAndEnterPressTheStopButton)
{
    // Return is the key of the main block, Enter the one of the number pad; Qt reports them as
    // different keys.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        // The round before has set the flag, and a leftover would make the check below pass
        // without a key press.
        Navigation::setStopAusgabe(false);
        Navigation::showProgress();
        QPointer<QWidget> w = shownWindow();
        ASSERT_FALSE(w.isNull());
        QTest::keyClick(stop(w), key);
        EXPECT_TRUE(Navigation::stopAusgabe());
        flushDeletes();
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(ProgressWindowTest, AfterTheStopPositionsShowNothingAndTheNextCountClearsTheFlag)
{
    Navigation::showProgress();
    Navigation::remoteWriteProgressBar(10, u("Max"));
    stop(shownWindow())->click();
    flushDeletes();
    ASSERT_TRUE(Navigation::stopAusgabe());
    // A position that arrives after the stop neither brings the window back nor clears the flag.
    Navigation::remoteWriteProgressBar(2, u("Value"));
    QWidget *w = shownWindow();
    // Either state will do: no window at all, or one that is loaded but hidden.
    EXPECT_TRUE(w == nullptr || !w->isVisible());
    EXPECT_TRUE(Navigation::stopAusgabe());
    // A new count marks the start of a new run, so a run that was stopped has to read the flag
    // before the next count is sent.
    Navigation::remoteWriteProgressBar(10, u("Max"));
    EXPECT_FALSE(Navigation::stopAusgabe());
}

} // namespace
