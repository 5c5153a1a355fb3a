// The right button on the feature window's Add button on both database
// kinds: the main window's batch creation of feature numbers, told which
// feature to come back to, and only when a new feature may be added.
#include "FeatureListFixture.h"

#include "core/Module1_settings.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture with two features in excavation 40, so that the window can stand on one that is not the
// first when the batch starts.
class FeatureBatch : public FeatureListFixture
{
protected:
    void SetUp() override
    {
        FeatureListFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (203, '3', 40, 3, ' ', 0, 'g203')"));
    }
    // Sends press and release to the middle of the widget, because click() cannot stand for the
    // right or middle button.
    static void press(QWidget *w, Qt::MouseButton button)
    {
        mouse(w, QEvent::MouseButtonPress, button, w->rect().center());
        mouse(w, QEvent::MouseButtonRelease, button, w->rect().center());
    }
    int features()
    {
        return scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 40")).toInt();
    }
    // Null if no child window is current or if the current one is not a feature window.
    frmBfn *shownWindow()
    {
        QMdiSubWindow *sub = main->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<frmBfn *>(sub->widget()) : nullptr;
    }
};

TEST_P(FeatureBatch, RightButtonCreatesTheRangeAndComesBackToTheShownFeature)
{
    // Closing the window restores the excavation of the settings.
    Module1::saveLastAsg(40);
    // The batch closes this window and opens another, so the pointer must be able to turn null.
    QPointer<frmBfn> w = open();
    ASSERT_NE(w, nullptr);
    // Moves on to feature 3, so that the return to it differs from simply opening at the start.
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(ctl<QLineEdit>(w, "txtBfn")->text(), u("3"));
    const int m = mark();
    // The menu entry, the range from 20 to 21 and two inputs accepted as offered make the five
    // transcript entries checked below.
    script({u("menu: mnuPopUpCreatBfnList"), u("input: 20"), u("input: 21"), u("input: <enter>"),
            u("input: <enter>")});
    press(ctl<QPushButton>(w, "btnAdd"), Qt::RightButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs().transcript().size() - m, 5);
    EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(), u("mnuPopUpBFN"));
    // Two features from before plus the numbers 20 and 21.
    EXPECT_EQ(features(), 4);
    // The window was opened afresh and stands on feature 3 again.
    frmBfn *again = shownWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ctl<QLineEdit>(again, "txtBfn")->text(), u("3"));
    EXPECT_FALSE(again->isAdding());
    // Neither the action's Tag nor gotoID() may keep a value once the window is back.
    EXPECT_EQ(mainChild<QAction>("mnuPopUpCreatBfnList")->property("Tag").toString(), QString());
    EXPECT_EQ(mainChild<QMenu>("mnuPopUpBFN")->defaultAction(),
              mainChild<QAction>("mnuPopUpCreatBfnList"));
    EXPECT_EQ(Navigation::gotoID(), QString());
}

TEST_P(FeatureBatch, NoMenuWhileAddingWithoutTheRightOrForAnotherButton)
{
    // Each case breaks exactly one condition and keeps the others, so a menu that appears points
    // to the check that failed.
    const struct
    {
        const char *what;
        Qt::MouseButton button;
        bool adding;
        bool right;
    } cases[] = {
        {"middle button", Qt::MiddleButton, false, true},
        {"while adding", Qt::RightButton, true, true},
        {"without right 1", Qt::RightButton, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Granted anew in every pass, as a case may have taken the right away.
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        auto *add = ctl<QPushButton>(w, "btnAdd");
        if (c.adding)
            add->click();
        // Taken away only after the window is open, so the press itself has to ask for the right.
        if (!c.right)
            execRaw(u("DELETE FROM tbUserRights"));
        const int m = mark();
        press(add, c.button);
        // An unchanged mark means that neither a menu nor a message appeared.
        EXPECT_EQ(mark(), m);
        EXPECT_EQ(features(), 2);
        EXPECT_EQ(w->isAdding(), c.adding);
        if (c.adding)
            add->click(); // cancelled again
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
    }
}

SEDIMO_DB_BACKENDS(FeatureBatch);

} // namespace
