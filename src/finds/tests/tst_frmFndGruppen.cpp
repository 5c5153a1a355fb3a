// The finds window driven headless on both database kinds: opening and
// closing, modes and tabs, edit rights, navigation and go-to, opening on a
// find, the unsaved-changes question and saving, and its source lists.
#include "finds/frmFndGruppen.h"
#include "finds/tests/FindsWindowTest.h"

#include "finds/FindsWindows.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/mHelper_koord.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Every TEST_P on this class runs once for each database kind named at the end of the file. The
// tests share one pattern: rights() and finds() set the stage, script() lines up the answers for
// the message boxes to come, mark() notes the place in the message log, and textsSince() returns
// what was shown after it. The script has to be set before the step that raises the box.
class FindsWindow : public FindsWindowTest
{
protected:
    // Three find groups of the excavation, one of the neighbour; single finds
    // of group 1 in ceramics and metal, of group 2 in glass.
    void finds()
    {
        // The first argument is the FndGrpID, the second the FndNr. For groups 1 to 3 both are
        // alike. Group 9 carries number "1" in the neighbour excavation, so a lookup that ignored
        // the excavation would find two groups numbered "1".
        group(1, "1", Grabung, 1);
        group(2, "2", Grabung, 2);
        group(3, "3", Grabung, 3);
        group(9, "1", Nachbar, 1);
        // The arguments start with FndID, single find number and FndGrpID. Group 1 ends up with
        // two ceramic finds and one metal find, group 2 with one glass find and group 3 with none;
        // several tests below count on exactly this spread.
        single(11, "1.1", 1, 100, 1);
        single(12, "1.2", 1, 100, 2);
        single(13, "1.3", 1, 120, 3);
        single(21, "2.1", 2, 110, 1);
    }
    // The window may close itself while it is shown: watched tells.
    frmFndGruppen *openWindow(QPointer<frmFndGruppen> *watched = nullptr)
    {
        // The returned raw pointer dangles once the window has destroyed itself. A test that
        // expects or rules out closing must look at the QPointer, which turns null on destruction.
        return FindsWindowTest::openWindow(nullptr, watched);
    }
};

// Compared letter by letter, line breaks included. The same question covers an edited find ticket
// and an edited single find, so tests in both modes use it.
const QString kRecordQuestion =
    QStringLiteral("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                   "Drücken Sie Ja, um zu speichern.\r\n"
                   "Drücken Sie Nein, um die Änderungen zu verwerfen.");

// finds() is left out on purpose: the window has to meet an empty set together with a user who may
// not add a record. With either a group or the right to add one it would have something to show.
TEST_P(FindsWindow, WithoutRightAndWithoutFindGroupsTheWindowSaysSoAndCloses)
{
    rights({});
    script({u("msgbox: OK")});
    const int m = mark();
    QPointer<frmFndGruppen> w;
    openWindow(&w);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests, so the pending deletions are sent
    // by hand. Without this the window could still exist when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(textsSince(m),
              QStringList{u("Es ist kein Datensatz vorhanden und Sie haben nicht die Berechtigung "
                            "einen neuen anzulegen.\r\nDas Fenster wird geschlossen.")});
    // Both outcomes count as closed: the object is gone, or it still exists but is hidden.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// The go-to list stands for the set the window works on. It must hold the three numbers of the
// current excavation in sort order, with the first one loaded into the boxes.
TEST_P(FindsWindow, OpensOnTheFirstFindGroupInSortOrderAndSetsTheActivationMarks)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(w->FndModus(), u("Zettel"));
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText(), u("Notiz 1"));
    QStringList entries;
    auto *goTo = ctl<QComboBox>(w, "CBFndGeheZu");
    for (int i = 0; i < goTo->count(); ++i)
        entries << goTo->itemText(i);
    // The neighbour's group of the same number is not in the set.
    EXPECT_EQ(entries, (QStringList{u("1"), u("2"), u("3")}));
    EXPECT_EQ(main->findChild<QAction *>(u("mnuGehezuQuelleFnd"))->property("Tag").toString(),
              u("0"));
    EXPECT_FALSE(main->findChild<QMenu *>(u("mnuWerteuebernehmen"))->isEnabled());
    EXPECT_FALSE(main->findChild<QAction *>(u("mnuFndMenge"))->isVisible());
    // Filling the boxes from the record changes their text just as a user would. Reading must
    // therefore end with the edit mark down and Save disabled, or the first move would ask about
    // changes nobody made.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

// All rows run on one window, one after another, so the order of the table matters. Evaluation and
// restoration each come up twice, reached from different modes, which shows that captions and
// material tabs are set anew on each switch and not left over from the mode before.
TEST_P(FindsWindow, ModeSwitchShowsTheModesFramesCaptionsAndLocks)
{
    rights({2, 11, 19, 20});
    finds();
    frmFndGruppen *w = openWindow();
    // key is what selectModeTab() takes, mode is what FndModus() answers; the two words differ, as
    // with "Fundaufnahme" and "Zettel". A nullptr caption means that the two labels are not
    // checked in that row, which is so in the modes that hide the single-find frame.
    const struct
    {
        const char *key;
        const char *mode;
        bool ticket, singles, archive, print, locked;
        const char *label4, *label12;
        int materialTabs;
    } cases[] = {
        {"Fundauswertung", "Auswertung", false, true, false, false, true, "Datum", "Literatur", 6},
        {"Restaurierung", "Restaurierung", false, true, false, true, true, "Berichtsdatum",
         "Herstellungstechnik", 7},
        {"Fundarchiv", "Archiv", false, false, true, false, true, nullptr, nullptr, 7},
        {"Restaurierung", "Restaurierung", false, true, false, true, true, "Berichtsdatum",
         "Herstellungstechnik", 7},
        {"Fundauswertung", "Auswertung", false, true, false, false, true, "Datum", "Literatur", 6},
        {"Fundaufnahme", "Zettel", true, false, false, true, false, nullptr, nullptr, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        w->selectModeTab(u(c.key));
        EXPECT_EQ(w->FndModus(), u(c.mode));
        // isVisibleTo(w) tells whether the frame would show if w itself were shown. The result
        // depends on the hide and show calls inside the window, not on whether the headless window
        // is on screen.
        EXPECT_EQ(ctl<QFrame>(w, "FrameFundAuswertung")->isVisibleTo(w), c.ticket);
        EXPECT_EQ(ctl<QFrame>(w, "FrameF")->isVisibleTo(w), c.singles);
        EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->isVisibleTo(w), c.singles);
        EXPECT_EQ(ctl<QFrame>(w, "FrameArchiv")->isVisibleTo(w), c.archive);
        EXPECT_EQ(ctl<QPushButton>(w, "btnDruck")->isVisibleTo(w), c.print);
        EXPECT_EQ(ctl(w, "txtFndNr")->isReadOnly(), c.locked);
        if (c.label4) {
            EXPECT_EQ(ctl<QLabel>(w, "Label4")->text(), u(c.label4));
            EXPECT_EQ(ctl<QLabel>(w, "Label12")->text(), u(c.label12));
        }
        // The count moves between 6 and 7: evaluation and ticket have six material tabs,
        // restoration and archive seven. Going from archive back to evaluation must therefore take
        // the extra tab away again.
        EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->count(), c.materialTabs);
    }
}

TEST_P(FindsWindow, WithoutRestorationDataOnlyTwoModeTabsRemain)
{
    // The flag is lowered before the window is opened, so that the mode tabs are built without it.
    Module1::setHasRest(false);
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    auto *tabs = ctl<QTabBar>(w, "TabStripZettel");
    // ASSERT and not EXPECT, because the next line reads the tab at index 1. The key lies in the
    // tab's data, not in its caption, and is the same word that selectModeTab() takes.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabData(1).toString(), u("Fundauswertung"));
}

TEST_P(FindsWindow, RightsFollowModeRightAndOwnerRule)
{
    finds();
    // Makes group 2 the "own group" of the table below by entering 5 as its editor. Group 1 keeps
    // the editor it was created with, so the same right 28 must open the one and lock the other.
    execRaw(u("UPDATE tbFundGrp SET FndBearbeiter = 5 WHERE FndGrpID = 2"));
    // Right 28 counts only while the museum module is on.
    mHelper::setModMuseum(true);
    // Each row is a set of held rights plus the group to look at. Rows three and four differ in
    // the group alone, which pins the rule that right 28 counts for the user's own groups and not
    // as a general edit right.
    const struct
    {
        const char *name;
        std::initializer_list<int> held;
        qint32 groupId;
        bool ticketEditable;
    } cases[] = {
        {"right 2", {2}, 1, true},
        {"no right", {11}, 1, false},
        {"owner with right 28, own group", {28}, 2, true},
        {"right 28, other group", {28}, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rights(c.held);
        // Closing the window went back to the last stored excavation.
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow();
        // The window opens on group 1, so the jump is needed for the row on group 2. It also makes
        // the locks follow the record shown and not just the rights held at opening.
        w->GotoFund(c.groupId, false, false);
        EXPECT_EQ(ctl<QFrame>(w, "FrameFndBeschreibung")->isEnabled(), c.ticketEditable);
        EXPECT_EQ(ctl<QPushButton>(w, "btnDelete")->isEnabled(), c.ticketEditable);
        EXPECT_EQ(ctl<QPushButton>(w, "btnDuplicate")->isEnabled(), c.ticketEditable);
    }
    // The module switch is held outside the window and would stay on for the following tests. The
    // loop uses EXPECT checks, which do not leave the function, so this line is reached after a
    // failed case too.
    mHelper::setModMuseum(false);
}

TEST_P(FindsWindow, NextAtTheEndSaysSoAndShowsTheLastGroupAgain)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    // Group 3 is the last of the set, so the next click has nowhere to go. The window must stay on
    // "3" and not wrap round to "1" or show an empty record.
    w->GotoFund(3, false, false);
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("3"));
    // The status bar belongs to the main window, hence the search in main. The blank at the end is
    // part of the expected text.
    EXPECT_EQ(ctl<QLabel>(main, "sbStatusBar_Panel1")->text(),
              u("Ende der Datensatzgruppe erreicht "));
}

TEST_P(FindsWindow, MovingOnAMaterialWithoutSingleFindsKeepsTheWindowOpen)
{
    rights({2, 11});
    finds();
    // The window is watched through a QPointer because the failure looked for here is that it
    // closes itself; a raw pointer could not show that.
    QPointer<frmFndGruppen> w;
    openWindow(&w);
    w->selectModeTab(u("Fundauswertung"));
    w->selectMaterialTab(4); // no organic single finds in group 1
    EXPECT_TRUE(ctl(w, "txtFndEinzelNr")->text().isEmpty());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    ctl<QPushButton>(w, "btnVor")->click();
    // A close asked for during the click may still wait in the event queue. Running the events and
    // the pending deletions first makes sure that a late close is seen by the checks below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stops the test if the window is gone, as the next lines call into it.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->FndModus(), u("Auswertung"));
}

TEST_P(FindsWindow, EditedTicketIsAskedAboutAndYesStoresWithOneAuditRow)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    // setText() emits textChanged but not textEdited, and it is enough to raise contentChanged.
    ctl(w, "txtFndLage")->setText(u("Nordprofil, Ecke"));
    EXPECT_TRUE(w->contentChanged);
    script({u("msgbox: Ja")});
    const int m = mark();
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(textsSince(m), QStringList{kRecordQuestion});
    EXPECT_EQ(titleAt(m), u("Fund"));
    EXPECT_EQ(scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).toString(),
              u("Nordprofil, Ecke"));
    // One save gives one row in tbProtokoll, with table, record id and the action "geändert". Two
    // rows would mean that the save ran twice for one answer.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbFundGrp' AND ID = 1 "
                      "AND Vorgang = 'geändert'")),
              1);
    // After the save the move that raised the question is still carried out, so the window now
    // shows group 2.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
}

TEST_P(FindsWindow, EditedTicketAnsweredNoLeavesTheDatabaseUnchanged)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    ctl(w, "txtFndLage")->setText(u("verworfen"));
    script({u("msgbox: Nein")});
    ctl<QPushButton>(w, "btnVor")->click();
    // An unset FndLage may come back as NULL or as an empty text. Either will do, as long as the
    // typed word has not been stored.
    EXPECT_TRUE(
        scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).isNull() ||
        scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).toString().isEmpty());
    // Counts the whole protocol and not just the rows of this group, so an entry written for some
    // other record would show up as well.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
}

TEST_P(FindsWindow, TicketEditsOfAUserWithRight2ButNot11AreAskedAbout)
{
    // The question used to test right 11 in every mode: a ticket editor
    // without the single-find right lost his edits without a word.
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    ctl(w, "txtFndLage")->setText(u("Südwand"));
    script({u("msgbox: Ja")});
    const int m = mark();
    // checkChanged() is called directly, without a move, so the question and the save are tested
    // apart from navigation. It gives true here after a good save and also after No in the
    // ChangeCheck test below.
    EXPECT_TRUE(w->checkChanged());
    EXPECT_EQ(textsSince(m), QStringList{kRecordQuestion});
    EXPECT_EQ(scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).toString(),
              u("Südwand"));
}

TEST_P(FindsWindow, RefusedSaveKeepsTheEditsMarkedSoLeavingAsksAgain)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    // Number "2" is held by group 2 of the same excavation, so the save that follows the Yes must
    // be refused.
    ctl(w, "txtFndNr")->setText(u("2")); // the number of another group
    // Two boxes follow each other in one click: first the question whether to save, then the
    // notice that the number is taken. The answers are used in this order.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int m = mark();
    ctl<QPushButton>(w, "btnVor")->click();
    // value(1) gives an empty string if there was no second message, so a missing notice fails the
    // comparison and does not read past the end of the list.
    EXPECT_EQ(textsSince(m).value(1),
              u("Die Fundnummer existiert schon, geben Sie bitte eine andere ein.\r\n"
                "Drücken Sie OK, um es zu wiederholen."));
    EXPECT_EQ(titleAt(m + 1), u("Hinweis"));
    // Still on the first group, still marked, still saveable.
    EXPECT_EQ(scalarRaw(u("SELECT FndNr FROM tbFundGrp WHERE FndGrpID = 1")).toString(), u("1"));
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    script({u("msgbox: Nein")});
    // The second click must ask the same question once more. Had the refused save lowered
    // contentChanged, this move would go ahead in silence and the typed number would be lost.
    const int again = mark();
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(textsSince(again), QStringList{kRecordQuestion});
}

TEST_P(FindsWindow, EditedSingleFindIsStoredOnceInItsOwnColumns)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    // Later checks speak of FndID 11, which is the single find numbered "1.1". The test makes sure
    // it is the one shown before it edits anything.
    ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
    // txtMemo serves two columns: in evaluation it stands for FndMemo, in restoration for
    // RestBeschreibung. The mode at the time of saving decides which one is written.
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("Randscherbe"));
    // Single finds have their own edit mark, eFundChanged, beside contentChanged for the find
    // ticket.
    EXPECT_TRUE(w->eFundChanged);
    script({u("msgbox: Ja")});
    const int m = mark();
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(textsSince(m), QStringList{kRecordQuestion});
    EXPECT_EQ(scalarRaw(u("SELECT FndMemo FROM tbEFund WHERE FndID = 11")).toString(),
              u("Randscherbe"));
    // "Rest 11" is the text the record was created with. It must survive, or an evaluation save
    // would have put the memo or an empty text into the restoration column.
    EXPECT_EQ(scalarRaw(u("SELECT RestBeschreibung FROM tbEFund WHERE FndID = 11")).toString(),
              u("Rest 11"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbEFund' AND ID = 11")),
              1);
    // In this mode the next button steps through single finds and not through groups: from "1.1"
    // to "1.2" inside group 1.
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.2"));
}

TEST_P(FindsWindow, EditedSingleFindAnsweredNoLeavesTheDatabaseUnchanged)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("verworfen"));
    script({u("msgbox: Nein")});
    ctl<QPushButton>(w, "btnVor")->click();
    // The text from the creation of the record is still there. As no protocol row exists either,
    // the No did not go through a save that wrote the old values back.
    EXPECT_EQ(scalarRaw(u("SELECT FndMemo FROM tbEFund WHERE FndID = 11")).toString(),
              u("Memo 11"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(FindsWindow, RestorationSaveWritesOnlyRestorationColumns)
{
    rights({2, 11, 19});
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Restaurierung"));
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("gereinigt"));
    // Saves by the button, which asks nothing, so no answers are scripted here.
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(scalarRaw(u("SELECT RestBeschreibung FROM tbEFund WHERE FndID = 11")).toString(),
              u("gereinigt"));
    // The counterpart of the evaluation test above: the same box is saved in the other mode, and
    // now FndMemo has to keep its "Memo 11".
    EXPECT_EQ(scalarRaw(u("SELECT FndMemo FROM tbEFund WHERE FndID = 11")).toString(),
              u("Memo 11"));
}

TEST_P(FindsWindow, GotoFundOnASingleFindOfAnotherGroupEndsInEvaluation)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    // Moves to group 2 first, so that the jump to single find 13 has to change the group as well.
    // With the second argument false the id is a FndGrpID, with true it is a FndID.
    w->GotoFund(2, false, false);
    ASSERT_EQ(w->FndModus(), u("Zettel"));
    w->GotoFund(13, true, false);
    EXPECT_EQ(w->FndModus(), u("Auswertung"));
    // Mode tab, material tab, single find and group must agree after the jump. Find 13 is metal
    // and belongs to group 1, so the material tab has to leave its old place and the ticket number
    // has to go back from "2" to "1".
    EXPECT_EQ(ctl<QTabBar>(w, "TabStripZettel")->currentIndex(), 1);
    EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->currentIndex(), 2); // "Metall"
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.3"));
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
}

TEST_P(FindsWindow, GotoFundTable)
{
    rights({2, 11, 19});
    finds();
    // startMode is a tab key, mode the expected FndModus(). In the second row rest is true and yet
    // evaluation stays: the flag does not pull a window that is already in evaluation over to
    // restoration. A nullptr singleNumber means that the row ends on a group, where no single find
    // is checked.
    const struct
    {
        const char *name;
        const char *startMode; // key selected first
        qint32 id;
        bool single, rest;
        const char *mode, *number, *singleNumber;
    } cases[] = {
        {"group from evaluation goes to the ticket", "Fundauswertung", 2, false, false, "Zettel",
         "2", nullptr},
        {"single find of the same group keeps evaluation", "Fundauswertung", 12, true, true,
         "Auswertung", "1", "1.2"},
        {"single find of another group from the ticket", "Fundaufnahme", 21, true, false,
         "Auswertung", "2", "2.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow();
        w->selectModeTab(u(c.startMode));
        w->GotoFund(c.id, c.single, c.rest);
        EXPECT_EQ(w->FndModus(), u(c.mode));
        EXPECT_EQ(ctl(w, "txtFndNr")->text(), u(c.number));
        if (c.singleNumber) {
            EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u(c.singleNumber));
        }
        // The window sits in a subwindow, which is its parent, and that is what gets closed. The
        // deletion is then carried out at once, so the next row starts with a new window and not
        // with the mode left over from this one.
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FindsWindow, SingleFindOfAGroupOutsideTheSetIsNotFoundTwice)
{
    rights({2, 11});
    finds();
    // Single find 91 exists, but its group 9 lies in the neighbour excavation and so outside the
    // window's set.
    single(91, "n.1", 9, 100, 1);
    frmFndGruppen *w = openWindow();
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    w->GotoFund(91, true, false);
    // One jump gives two notices, so two answers are scripted. With a single answer the second box
    // would find the script empty.
    EXPECT_EQ(textsSince(m),
              (QStringList{u("Leider nichts gefunden!"), u("Leider nichts gefunden!")}));
    // The failed jump leaves the shown group alone, but the mode has already changed to
    // evaluation.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
    EXPECT_EQ(w->FndModus(), u("Auswertung"));
}

TEST_P(FindsWindow, EmptyOrZeroNumberAsksForANumberEvenWithoutMessages)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    // "0" and the empty text are treated alike as no number. Both flags are false in the call, and
    // the request for a number still appears.
    for (const char *nr : {"0", ""}) {
        SCOPED_TRACE(nr);
        script({u("msgbox: OK")});
        const int m = mark();
        w->suchFndNr(u(nr), false, false);
        EXPECT_EQ(textsSince(m), QStringList{u("Bitte erst eine Fundnummer eingeben!")});
    }
}

TEST_P(FindsWindow, TypedNumberAndEnterInTheGoToListJumps)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    auto *goTo = ctl<QComboBox>(w, "CBFndGeheZu");
    goTo->setFocus();
    // Empties the edit field first. Otherwise the typed "3" would join the number already standing
    // there.
    goTo->setEditText(QString());
    QTest::keyClicks(goTo->lineEdit(), u("3"));
    QTest::keyClick(goTo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("3"));
}

TEST_P(FindsWindow, MovingASingleFindIntoAGroupHoldingItsNumberIsRefused)
{
    rights({2, 11});
    finds();
    // Gives group 2 a single find with the number of the one to be moved. Single find numbers have
    // to differ within a group, so find 11 cannot go there.
    single(22, "1.1", 2, 110, 2); // group 2 holds "1.1" already
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
    // Switches the go-to box over to assigning: the same list and button now pick a new group for
    // the shown single find, which the changed caption tells.
    w->fillFndSearch(true);
    EXPECT_EQ(ctl<QPushButton>(w, "btnGehZu")->text(), u("zuweisen"));
    auto *goTo = ctl<QComboBox>(w, "CBFndGeheZu");
    goTo->setCurrentIndex(goTo->findText(u("2")));
    // Yes confirms the move, and the clash of numbers is reported after that. The refusal is thus
    // the second message, at index 1.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int m = mark();
    ctl<QPushButton>(w, "btnGehZu")->click();
    EXPECT_EQ(textsSince(m).value(1),
              u("Die Fundnummer existiert schon, geben Sie bitte eine andere ein.\r\n"
                "Drücken Sie OK, um es zu wiederholen."));
    // The find is still in group 1, so the check ran before anything was written.
    EXPECT_EQ(scalarRaw(u("SELECT FndGrpNr FROM tbEFund WHERE FndID = 11")).toInt(), 1);
}

TEST_P(FindsWindow, MovingASingleFindAsksAndMovesIt)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    w->fillFndSearch(true);
    auto *goTo = ctl<QComboBox>(w, "CBFndGeheZu");
    // The No row has to come first. It leaves the find where it was and the box in assigning mode,
    // so the Yes row can click again without another fillFndSearch().
    const struct
    {
        const char *answer;
        int group;
    } cases[] = {{"Nein", 1}, {"Ja", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The target is chosen afresh in each round, so the second click does not depend on what
        // the first one left selected.
        goTo->setCurrentIndex(goTo->findText(u("3")));
        script({u("msgbox: %1").arg(u(c.answer))});
        const int m = mark();
        ctl<QPushButton>(w, "btnGehZu")->click();
        EXPECT_EQ(titleAt(m), u("Einzelfundzuweisung"));
        EXPECT_EQ(scalarRaw(u("SELECT FndGrpNr FROM tbEFund WHERE FndID = 11")).toInt(), c.group);
    }
    // Find "1.1" now belongs to group 3, so the window, still on group 1, shows the next one left
    // there. The button is back at going to a find, since a finished move ends the assigning mode.
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.2"));
    EXPECT_EQ(ctl<QPushButton>(w, "btnGehZu")->text(), u("gehe zu"));
}

TEST_P(FindsWindow, MovingASingleFindNeedsTheWriteRightOfTheMode)
{
    rights({2}); // no single-find right
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    w->fillFndSearch(true);
    auto *goTo = ctl<QComboBox>(w, "CBFndGeheZu");
    goTo->setCurrentIndex(goTo->findText(u("3")));
    script({u("msgbox: OK")});
    const int m = mark();
    ctl<QPushButton>(w, "btnGehZu")->click();
    // One message and no confirmation question: the right is tested before the user is asked
    // whether to move the find.
    EXPECT_EQ(textsSince(m),
              QStringList{u("Sie haben keine ausreichende Berechtigung für diesen Vorgang!")});
    EXPECT_EQ(scalarRaw(u("SELECT FndGrpNr FROM tbEFund WHERE FndID = 11")).toInt(), 1);
    // The refusal does not leave the assigning mode, in contrast to a move that went through.
    EXPECT_EQ(ctl<QPushButton>(w, "btnGehZu")->text(), u("zuweisen"));
}

TEST_P(FindsWindow, ChangeCheckAsksMeasuresThenArchiveThenRecord)
{
    const QString measures =
        u("Sie haben bei den Maßen etwas geändert, aber nicht gespeichert.\r\n"
          "Drücken Sie Ja, um zu speichern.\r\nDrücken Sie Nein, um die Änderungen zu "
          "verwerfen.");
    const QString archive =
        u("Sie haben bei den Archivdaten etwas geändert, aber nicht gespeichert.\r\n"
          "Drücken Sie Ja, um zu speichern.\r\nDrücken Sie Nein, um die Änderungen zu "
          "verwerfen.");
    // held are the user's rights, the three bools say which part has been edited, and answers and
    // questions go pair by pair. With all three edited and right 20 held, the questions must come
    // as measures, archive, record; without right 20 the archive question is left out and its mark
    // stays up.
    const struct
    {
        const char *name;
        std::initializer_list<int> held;
        bool measure, archived, record;
        QStringList answers;
        QStringList questions;
        bool archiveFlagAfter;
    } cases[] = {
        {"nothing edited", {2}, false, false, false, {}, {}, false},
        {"measure and record, No to both",
         {2},
         true,
         false,
         true,
         {u("msgbox: Nein"), u("msgbox: Nein")},
         {measures, kRecordQuestion},
         false},
        {"archive with right 20",
         {2, 20},
         false,
         true,
         false,
         {u("msgbox: Nein")},
         {archive},
         false},
        {"archive without right 20", {2}, false, true, false, {}, {}, true},
        {"all three",
         {2, 20},
         true,
         true,
         true,
         {u("msgbox: Nein"), u("msgbox: Nein"), u("msgbox: Nein")},
         {measures, archive, kRecordQuestion},
         false},
    };
    finds();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rights(c.held);
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow();
        // The measure is typed key by key. This emits textEdited as a user's input does, which
        // setText() would not.
        if (c.measure)
            QTest::keyClicks(ctl(w, "txtMasse"), u("12"));
        // The archive mark is raised directly, which spares a switch to the archive mode, itself a
        // step that might ask about changes.
        w->archivChanged = c.archived;
        if (c.record)
            ctl(w, "txtFndLage")->setText(u("geändert"));
        script(c.answers);
        const int m = mark();
        EXPECT_TRUE(w->checkChanged());
        EXPECT_EQ(textsSince(m), c.questions);
        // No lowers the archive mark. In the row without right 20 nothing was asked, so the mark
        // stays as it was set.
        EXPECT_EQ(w->archivChanged, c.archiveFlagAfter);
        // No keeps the record marked until the next one is read.
        EXPECT_EQ(w->contentChanged, c.record);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        // Takes back every sign of an edit before the window closes. The scripted answers are used
        // up by now, so a question raised by the closing would have no answer.
        w->contentChanged = false;
        w->archivChanged = false;
        ctl<QPushButton>(w, "btnSpeichernMasse")->setEnabled(false);
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FindsWindow, ArchiveModeGivesDuplicateTheDeleteButtonsState)
{
    rights({2, 20});
    finds();
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundarchiv"));
    EXPECT_EQ(ctl<QPushButton>(w, "btnDuplicate")->isEnabled(),
              ctl<QPushButton>(w, "btnDelete")->isEnabled());
    // The comparison above would also hold with both buttons disabled. This line settles that they
    // are enabled, which gives the check after the next call its meaning: there Duplicate goes off
    // again.
    EXPECT_TRUE(ctl<QPushButton>(w, "btnDuplicate")->isEnabled());
    // A mere new round of rights disables it again.
    w->setEditRights();
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDuplicate")->isEnabled());
}

TEST_P(FindsWindow, RequeryOfTheListDoesNotReopenTheFindGroup)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    w->GotoFund(2, false, false);
    // The jump to group 2 has raised or may have raised this mark. Lowering it here lets the check
    // after the requery tell whether the requery raised it.
    w->fndGrpChanged = false;
    // Changes the row behind the window's back. If the requery of the list ID_Rs opened the group
    // again, rs would now hold "neu"; the old empty text shows that it did not.
    execRaw(u("UPDATE tbFundGrp SET FndLage = 'neu' WHERE FndGrpID = 2"));
    w->ID_Rs.requery();
    EXPECT_FALSE(w->fndGrpChanged);
    EXPECT_TRUE(w->rs.field(QStringLiteral("FndLage")).toString().isEmpty());
}

TEST_P(FindsWindow, CtrlSSavesTheTicketAndCtrlKeysRestWithoutTheAddButton)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    ctl(w, "txtFndLage")->setText(u("per Tastatur"));
    // The key goes to the edit box and not to the window itself, because that is where the focus
    // is while a user types.
    QTest::keyClick(ctl(w, "txtFndLage"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).toString(),
              u("per Tastatur"));
    EXPECT_FALSE(w->contentChanged);
    // With the add button disabled the shortcuts rest. The second text stays in the box, and the
    // database keeps "per Tastatur" from the first save.
    ctl<QPushButton>(w, "btnAdd")->setEnabled(false);
    ctl(w, "txtFndLage")->setText(u("nicht gespeichert"));
    QTest::keyClick(ctl(w, "txtFndLage"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalarRaw(u("SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1")).toString(),
              u("per Tastatur"));
    // The second edit was never stored, so its mark is lowered by hand and the window has nothing
    // to ask about when it goes.
    w->contentChanged = false;
}

TEST_P(FindsWindow, DeleteRemovesNoFindGroupWhileItHoldsSingleFinds)
{
    // The plain protocol delete removed the shown find group in every mode,
    // also while a single find was shown, and left its single finds behind.
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    // The same button acts on different records. In the ticket mode it aims at group 1, which
    // still holds three single finds, and is refused with a notice. In evaluation it aims at the
    // shown single find and asks first; the No keeps it.
    const struct
    {
        const char *key;
        const char *answer;
        const char *text;
    } cases[] = {{"Fundaufnahme", "msgbox: OK", "Löschen Sie bitte erst die Einzelfunde"},
                 {"Fundauswertung", "msgbox: Nein", "Möchten Sie diesen Fund löschen? "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        w->selectModeTab(u(c.key));
        script({u(c.answer)});
        const int m = mark();
        ctl<QPushButton>(w, "btnDelete")->click();
        EXPECT_EQ(textsSince(m), QStringList{u(c.text)});
        // finds() creates four groups and four single finds. Both counts are taken over the whole
        // tables, so a deletion of the wrong record would be noticed too.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundGrp")), 4);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEFund")), 4);
    }
}

TEST_P(FindsWindow, HandOverRunsWithItsBoundValuesAndSpansExcavations)
{
    rights({2});
    finds();
    // The filter is a statement with a placeholder plus its values, and it has to be handed over
    // before the window opens. FndNr "1" fits group 1 and the neighbour's group 9, so the set
    // reaches over two excavations.
    Navigation::setFndFilter(u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp WHERE "
                               "FndNr = ? ORDER BY FndAsgNr"),
                             QVariantList{u("1")});
    frmFndGruppen *w = openWindow();
    EXPECT_TRUE(w->filterSuche());
    // The window takes the hand-over away when it opens, so a window opened later does not start
    // with the same filter. The window itself keeps the statement and its values.
    EXPECT_TRUE(Navigation::fndFilterSQL().isEmpty());
    EXPECT_EQ(w->filterValues(), QVariantList{u("1")});
    // The same statement with other values is another set.
    EXPECT_TRUE(w->showsHandOver(w->filterStr(), QVariantList{u("1")}));
    EXPECT_FALSE(w->showsHandOver(w->filterStr(), QVariantList{u("2")}));
    // Two entries, both numbered "1", one from each excavation.
    EXPECT_EQ(ctl<QComboBox>(w, "CBFndGeheZu")->count(), 2);
    // Going to a group of the other excavation also changes the current excavation for the rest of
    // the program.
    w->GotoFund(9, false, false);
    EXPECT_EQ(Navigation::aktAsgID(), Nachbar);
}

TEST_P(FindsWindow, HandOverOfMoreThanOneStatementIsNotRun)
{
    rights({2});
    finds();
    Navigation::setFndFilterSQL(
        u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp; DELETE FROM tbFundGrp"));
    script({u("error: 2")});
    // The scripted answer is there in case an error box comes up. This line keeps the test from
    // failing if none does and the answer is left over.
    m_expectScriptUsed = false;
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundGrp")), 4);
    // With no set to show, the window opens locked: the ticket cannot be edited and no record can
    // be added.
    EXPECT_FALSE(ctl<QFrame>(w, "FrameFndBeschreibung")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
}

TEST_P(FindsWindow, SourceListsKeepGroupAndSingleFindLinksApart)
{
    rights({2, 11});
    finds();
    // Sources are listed with their category, so one has to exist. Source 3 points to category
    // 777, for which this test creates no entry.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (600, 'Foto')"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Sort1, Sort2, Sort3) "
              "VALUES (1, 'Plan', 600, 1, ' ', 0), (2, 'Dia', 600, 2, ' ', 0), "
              "(3, 'ohne Kategorie', 777, 3, ' ', 0)"));
    // Group 11 does not exist: the single find's id coincides with it.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(1, 1, 392), (1, 1, 392), (3, 1, 392), (2, 11, 395), (1, 11, 392)"));
    frmFndGruppen *w = openWindow();
    // Reads the text of column 1 from each row. A row listed twice appears twice in the result,
    // which the first check relies on.
    auto rowsOf = [](ListView *l) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(1);
        return out;
    };
    // Linked twice, listed twice; the source without a category is not listed.
    EXPECT_EQ(rowsOf(ctl<ListView>(w, "LVQuellenGrp")), (QStringList{u("Plan"), u("Plan")}));
    w->selectModeTab(u("Fundauswertung"));
    // Two links carry BezugID 11, one to "Dia" with 395 and one to "Plan" with 392. The single
    // find's list must go by both fields; by the id alone it would show "Plan" as well.
    EXPECT_EQ(rowsOf(ctl<ListView>(w, "LVQuellen")), QStringList{u("Dia")});
}

TEST_P(FindsWindow, LaysOutOnlyAboveThousandBySixHundredFiftyPixels)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // A maximised subwindow takes its size from the area around it. It has to be in its normal
    // state for the sizes below to count.
    sub->showNormal();
    auto *header = ctl<QFrame>(w, "FrameFndBeschreibung");
    // Both limits are exclusive and both must be passed: 1001 by 651 is laid out, while 1000 by
    // 651 fails on the width and 1001 by 650 on the height.
    const struct
    {
        int width, height;
        bool laidOut;
    } cases[] = {{1001, 651, true}, {1000, 651, false}, {1001, 650, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        // Shrinks the window below both limits first, so that the resize of the case is a real
        // change of size and sends a resize event.
        sub->resize(900, 600);
        // A width of 10 serves as a marker. If the layout runs it overwrites the marker; if the
        // header is still 10 wide afterwards, nothing was laid out.
        header->resize(10, header->height());
        sub->resize(c.width, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(header->width() != 10, c.laidOut);
    }
}

TEST_P(FindsWindow, DocumentOneIsTheFindsWindowAndOtherWindowsOpenItOnAFind)
{
    rights({2, 11});
    finds();
    auto *mainArea = new QMdiArea(main);
    // The main window takes ownership of the area here, so the test does not delete it.
    main->setCentralWidget(mainArea);
    main->show();
    // The opener is shared by the whole process. Clearing it first makes sure that the window
    // found under number 1 comes from registerWindows() below.
    Navigation::resetOpenerForTests();
    Finds::registerWindows();
    EXPECT_TRUE(Navigation::hasDocumentWindow(1));
    QPointer<QWidget> w = Navigation::LoadNewDoc(1);
    ASSERT_TRUE(qobject_cast<frmFndGruppen *>(w.data()));
    EXPECT_EQ(w->windowTitle(), u("Fund Verwaltung "));
    // Opened first into the window area (as /fnd does at the start), it
    // fills the area rather than standing at its least size.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    // A second request for the same document gives back the window already open and does not
    // create another.
    EXPECT_EQ(Navigation::LoadNewDoc(1), w);
    // The way the trees, sources and searches reach it.
    QMetaObject::invokeMethod(w.data(), "GotoFund", Q_ARG(qint32, 21), Q_ARG(bool, true),
                              Q_ARG(bool, false));
    // The call above finds GotoFund by its name and argument types at run time. If the method were
    // renamed, or its parameters no longer matched qint32, bool, bool, the build would still pass
    // and the jump would just not happen, which the next two checks would show.
    auto *f = qobject_cast<frmFndGruppen *>(w.data());
    EXPECT_EQ(f->FndModus(), u("Auswertung"));
    EXPECT_EQ(ctl(f, "txtFndEinzelNr")->text(), u("2.1"));
    // Clears the registration again, so the following tests do not meet an opener from this one.
    Navigation::resetOpenerForTests();
}

// --- find ticket: checks and writing of the find group ---

const QString kNumberTaken =
    QStringLiteral("Die Fundnummer existiert schon, geben Sie bitte eine andere ein.\r\n"
                   "Drücken Sie OK, um es zu wiederholen.");
// Covers two inputs, the empty box and "0".
const QString kNumberMissing =
    QStringLiteral("Bitte erst eine Fundnummer eingeben.\r\nDrücken Sie OK, um es zu wiederholen.");
const QString kDateWrong =
    QStringLiteral("Sie müssen bei der Funddatum - Angabe ein gültiges Datum eingeben!");
// Unlike the other texts this is a question with a way back: OK stores the new number, Cancel
// drops the edits and shows the stored group again.
const QString kNumberChanged = QStringLiteral(
    "Sie haben die Fundnummer geändert.\r\nWenn Sie das beabsichtigen, klicken Sie auf 'OK', "
    "wenn Sie einen neuen \r\nDatensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken "
    "Sie auf \r\ndie Schaltfläche 'neuen Datensatz anlegen'");

TEST_P(FindsWindow, TicketSaveChecksShowEveryMessageInOrderAndStoreOnlyWhenAllPass)
{
    // One row is one attempt to save group 1. A nullptr storedNumber stands for a refused save:
    // SchreibeDaten() returns false, the row in the database is unchanged and no protocol entry
    // exists.
    struct Case
    {
        const char *number;
        const char *date;
        QStringList answers;
        QStringList messages;
        const char *storedNumber; // nullptr: nothing stored
        QDate storedDate;
    };
    const QDate today = QDate::currentDate();
    // The date is typed as day, month and year without separators. "31022023" is 31 February and
    // is refused, but the number check does not cut the date check short: "2" with this date gives
    // two messages in a row. An empty date is no error; the current day is stored for it.
    const Case cases[] = {
        {"", "", {u("msgbox: OK")}, {kNumberMissing}, nullptr, {}},
        {"0", "31122023", {u("msgbox: OK")}, {kNumberMissing}, nullptr, {}},
        {"2",
         "31022023",
         {u("msgbox: OK"), u("msgbox: OK")},
         {kNumberTaken, kDateWrong},
         nullptr,
         {}},
        {"1", "31022023", {u("msgbox: OK")}, {kDateWrong}, nullptr, {}},
        {"",
         "31022023",
         {u("msgbox: OK"), u("msgbox: OK")},
         {kNumberMissing, kDateWrong},
         nullptr,
         {}},
        {"1", "31122023", {}, {}, "1", QDate(2023, 12, 31)},
        {"1", "", {}, {}, "1", today},
        // The neighbour excavation's "7" is no obstacle.
        {"7", "31122023", {u("msgbox: OK")}, {kNumberChanged}, "7", QDate(2023, 12, 31)},
        // "1_" is no pattern that would match "12".
        {"1_", "", {u("msgbox: OK")}, {kNumberChanged}, "1_", today},
    };
    rights({2});
    finds();
    // Group 4 is the bait for the "1_" row. In an SQL LIKE the underscore stands for any one
    // character, so a search by pattern would take "12" for the same number and refuse the save.
    group(4, "12", Grabung, 4);
    group(5, "7", Nachbar, 5);
    frmFndGruppen *w = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.date);
        // Puts group 1 back to number "1" without a date and empties the protocol, so each row
        // starts from the same state and the counts below belong to this row.
        execRaw(u("UPDATE tbFundGrp SET FndNr = '1', FndDatum = NULL WHERE FndGrpID = 1"));
        execRaw(u("DELETE FROM tbProtokoll"));
        // The record is read again from the database before leseDaten() fills the boxes from it.
        // The other way round the boxes would still show the previous row's values.
        w->rs.requery();
        w->leseDaten();
        ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
        ctl(w, "txtFndNr")->setText(u(c.number));
        ctl(w, "txtFndGrpDatum")->setText(u(c.date));
        script(c.answers);
        const int m = mark();
        const bool stored = w->SchreibeDaten();
        EXPECT_EQ(textsSince(m), c.messages);
        // The title is checked for the notices on a missing or taken number. The question about a
        // changed number and the date message are left out of this check.
        if (!c.messages.isEmpty() && c.messages.first() != kNumberChanged &&
            c.messages.first() != kDateWrong) {
            EXPECT_EQ(titleAt(m), u("Hinweis"));
        }
        EXPECT_EQ(stored, c.storedNumber != nullptr);
        const QString number =
            scalarRaw(u("SELECT FndNr FROM tbFundGrp WHERE FndGrpID = 1")).toString();
        const QVariant date = scalarRaw(u("SELECT FndDatum FROM tbFundGrp WHERE FndGrpID = 1"));
        if (c.storedNumber) {
            EXPECT_EQ(number, u(c.storedNumber));
            EXPECT_EQ(date.toDateTime().date(), c.storedDate) << date.toString().toStdString();
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
        } else {
            // A refusal must leave no trace: neither the number nor the date is written, even when
            // just one of the two was wrong.
            EXPECT_EQ(number, u("1"));
            EXPECT_TRUE(date.isNull());
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
        }
    }
}

TEST_P(FindsWindow, CaseOnlyRenumberingAsksAndCancelShowsTheStoredGroupAgain)
{
    rights({2});
    finds();
    execRaw(u("UPDATE tbFundGrp SET FndNr = 'a1' WHERE FndGrpID = 1"));
    frmFndGruppen *w = openWindow();
    // The new number differs from the stored "a1" in its case alone. This still counts as a change
    // and is asked about, and the group's own row is not taken for another one holding the number.
    ctl(w, "txtFndNr")->setText(u("A1"));
    ctl(w, "txtFndLage")->setText(u("verworfen"));
    script({u("msgbox: Abbrechen")});
    const int m = mark();
    EXPECT_FALSE(w->SchreibeDaten());
    EXPECT_EQ(textsSince(m), QStringList{kNumberChanged});
    EXPECT_EQ(titleAt(m), u("Änderung Fundnummer"));
    // Cancel reads the stored group again, so not just the number but also the typed text in
    // txtFndLage is gone.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("a1"));
    EXPECT_EQ(ctl(w, "txtFndLage")->text(), QString());
    EXPECT_EQ(scalarRaw(u("SELECT FndNr FROM tbFundGrp WHERE FndGrpID = 1")).toString(), u("a1"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(FindsWindow, FreeTextZeroIsShownAndStoredAsWritten)
{
    rights({2});
    finds();
    // A zero in a free text is content and not an empty value. It has to appear in the boxes on
    // reading and come back unchanged from a save.
    execRaw(u("UPDATE tbFundGrp SET FndMemo = '0', FndSonstiges = '0', FndLage = '0' WHERE "
              "FndGrpID = 1"));
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtSonstiges")->toPlainText(), u("0"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText(), u("0"));
    EXPECT_EQ(ctl(w, "txtFndLage")->text(), u("0"));
    ASSERT_TRUE(w->SchreibeDaten());
    for (const char *column : {"FndMemo", "FndSonstiges", "FndLage"})
        EXPECT_EQ(
            scalarRaw(u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 1").arg(u(column))).toString(),
            u("0"))
            << column;
}

TEST_P(FindsWindow, GoodTicketSaveWritesRowQuantitiesMapPointAndHandsCoordinatesOn)
{
    rights({2});
    finds();
    // Sets the six coordinates of all single finds to zero, which counts as having none. The next
    // statement then gives find 12 one value of its own.
    execRaw(u("UPDATE tbEFund SET FndKoordX = 0, FndKoordY = 0, FndKoordZ = 0, FndKoordRechts = "
              "0, FndKoordHoch = 0, FndKoordHueNN = 0"));
    execRaw(u("UPDATE tbEFund SET FndKoordZ = 9 WHERE FndID = 12"));
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(ctl(w, "txtKoord(3)")->text(), u("0"));
    // The ampersand and the single quotes must come out of the database as typed; a quote put into
    // the SQL text as it stands would end the string early.
    ctl<QPlainTextEdit>(w, "txtAngabe(2)")->setPlainText(u("3 Nägel & 1 'Fibel'"));
    // Three ways of writing a number are mixed here. With a point and a comma, the point groups
    // thousands, so "1.234,5" becomes 1234.5. A comma alone or a point alone marks the decimals,
    // as in "3500000,25" and "5600000.5".
    ctl(w, "txtKoord(0)")->setText(u("1.234,5"));
    ctl(w, "txtKoord(3)")->setText(u("3500000,25"));
    ctl(w, "txtKoord(4)")->setText(u("5600000.5"));
    ctl(w, "txtKoord(5)")->setText(u("51,5"));
    ASSERT_TRUE(w->SchreibeDaten());
    EXPECT_FALSE(w->contentChanged);
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT FndKoordX FROM tbFundGrp WHERE FndGrpID = 1")).toDouble(),
                     1234.5);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbFundGrp' AND ID = 1 "
                      "AND Vorgang = 'geändert'")),
              1);
    // Each save leaves six quantity rows, also for the boxes that were left empty. The index in
    // the box name is the FundzettelKatNr, so txtAngabe(2) is found under 2.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 1")), 6);
    EXPECT_EQ(scalarRaw(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = 1 "
                          "AND FundzettelKatNr = 2"))
                  .toString(),
              u("3 Nägel & 1 'Fibel'"));
    const QVariant empty = scalarRaw(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE "
                                       "FundGrpID = 1 AND FundzettelKatNr = 0"));
    // An empty quantity is stored as NULL on PostgreSQL, while on SQLite the column comes back as
    // not NULL.
    EXPECT_EQ(empty.isNull(), isPostgres());
    // Counts the vertices of the map shape that belongs to group 1. The join goes through
    // tbShapes, so vertices without their shape would not be counted.
    const QString vertices =
        u("SELECT COUNT(*) FROM tbShapeKoordinaten k JOIN tbShapes s ON s.ShapeID = k.ShapeID "
          "WHERE s.ShapeBezID = 1 AND s.ShapeArt = 9");
    EXPECT_EQ(count(vertices), 1);
    // Single find 11 had no coordinates and takes the group's; 12 keeps its own.
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = 11")).toDouble(),
                     5600000.5);
    // Find 12 has a Z of 9 and five zeros. One value that is not zero is enough to keep the
    // group's coordinates away from it, so its other fields stay at zero and are not filled in one
    // by one.
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = 12")).toDouble(),
                     0.0);
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT FndKoordZ FROM tbEFund WHERE FndID = 12")).toDouble(),
                     9.0);

    w->leseDaten();
    // Read back from the database, the coordinate is shown with a decimal comma and six places,
    // whatever way it was typed.
    EXPECT_EQ(ctl(w, "txtKoord(3)")->text(), u("3500000,250000"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtAngabe(2)")->toPlainText(), u("3 Nägel & 1 'Fibel'"));
    // Saving a moved position must replace the map point. The counts of shapes and vertices both
    // stay at one.
    ctl(w, "txtKoord(3)")->setText(u("3500010"));
    ASSERT_TRUE(w->SchreibeDaten());
    EXPECT_EQ(count(vertices), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 1 AND ShapeArt = 9")), 1);
    // With one of the global coordinates at zero there is no position to draw, so the save removes
    // the vertex together with its shape. The six quantity rows are still six after three saves
    // and have not piled up.
    ctl(w, "txtKoord(3)")->setText(u("0"));
    ASSERT_TRUE(w->SchreibeDaten());
    EXPECT_EQ(count(vertices), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 1 AND ShapeArt = 9")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 1")), 6);
}

TEST_P(FindsWindow, FindTreeExpandsOnceToSubMaterialsAndOpensASingleFind)
{
    rights({2, 11});
    finds();
    // Clears the way for a known set of materials: first the entries of type 34, then the ids 500
    // and 510, which are inserted anew below. 500 hangs under 1050 and 510 under 500, which gives
    // the tree its two lower levels.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34 OR AuswahlID IN (500, 510)"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
              "VALUES (1050, 'Keramik', 34, 1), (1051, 'Glas', 34, 2), (1052, 'Metall', 34, 3), "
              "(1053, 'Organisch', 34, 4), (1054, 'Stein', 34, 5), (1055, 'Sonstiges', 34, 6)"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung) VALUES (500, 'Irdenware', 34, 1050, 1), (510, 'rot', 34, 500, 1)"));
    // Every single find now counts 2 pieces. Group 1 has two ceramic finds and one of metal, so
    // ceramics come to 4 of 6 pieces, which is the 66,67% expected below. The glass find of group
    // 2 does not count.
    execRaw(u("UPDATE tbEFund SET FndMenge = 2, FndMaterialHaupt = 500, FndMaterialUnter = 510"));
    frmFndGruppen *w = openWindow();
    auto *tree = ctl<QTreeWidget>(w, "TVFunde");
    ASSERT_EQ(tree->topLevelItemCount(), 6);
    QTreeWidgetItem *ceramics = tree->topLevelItem(0);
    EXPECT_EQ(ceramics->text(0), u("Keramik: 4 (66,67%)"));
    EXPECT_EQ(ceramics->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
    ceramics->setExpanded(true);
    ASSERT_EQ(ceramics->childCount(), 3);
    EXPECT_EQ(ceramics->child(0)->text(0), u("Irdenware: 4 (66,67%)"));
    EXPECT_EQ(ceramics->child(1)->text(0), u("Fund-Nr: 1.1  Irdenware"));
    ceramics->child(0)->setExpanded(true);
    ASSERT_EQ(ceramics->child(0)->childCount(), 1);
    EXPECT_EQ(ceramics->child(0)->child(0)->text(0), u("rot: 4 (66,67%)"));

    // Once filled, a node is not read again.
    execRaw(u("DELETE FROM tbEFund WHERE FndID = 12"));
    // Find 1.2 has just been deleted from the database, yet the node keeps its three children: the
    // second expansion uses what the first one read.
    ceramics->setExpanded(false);
    ceramics->setExpanded(true);
    EXPECT_EQ(ceramics->childCount(), 3);

    // The signal is emitted directly, so no mouse position is needed. A double click on a material
    // node changes nothing; the one on a single find node below leads to that find.
    emit tree->itemDoubleClicked(ceramics->child(0), 0);
    EXPECT_EQ(w->FndModus(), u("Zettel"));
    emit tree->itemDoubleClicked(ceramics->child(1), 0);
    EXPECT_EQ(w->FndModus(), u("Auswertung"));
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
    // Runs when the environment variable is set, and then stores a picture of the window under the
    // path it holds.
    if (qEnvironmentVariableIsSet("SEDIMO_TICKET_SHOT")) {
        w->selectModeTabAt(1);
        // The item is fetched again after the mode switch. The older pointer would dangle if the
        // switch had rebuilt the tree.
        QTreeWidgetItem *c = tree->topLevelItem(0);
        c->setExpanded(true);
        c->child(0)->setExpanded(true);
        w->window()->grab().save(qEnvironmentVariable("SEDIMO_TICKET_SHOT"));
    }
}

TEST_P(FindsWindow, BerechnenNeedsTheRightAndALocalPositionAndFillsTheGlobalBoxes)
{
    finds();
    struct Case
    {
        bool right;
        const char *x;
        QStringList messages;
        const char *east; // after the click
    };
    // The third row has a thousands point in x and is refused here, although the save in the test
    // above accepts the same text. In each refused row the global box must keep its "0".
    const Case cases[] = {
        {false, "110", {u("Sie verfügen nicht über ausreichende Berechtigungen")}, "0"},
        {true, "0", {u("Die Berechnung kann nicht durchgeführt werden")}, "0"},
        {true, "1.234,5", {u("Die Berechnung kann nicht durchgeführt werden")}, "0"},
        {true, "110", {}, "3500005,000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        rights(c.right ? std::initializer_list<int>{2} : std::initializer_list<int>{11});
        frmFndGruppen *w = openWindow();
        // Switches the owner rule off, so that the rights set above are what decides.
        w->ownFndGrp = false;
        // The excavation's transformation, as the record reading loads it.
        mHelper::setRechtsLokal1(100);
        mHelper::setHochLokal1(200);
        mHelper::setRechtsGauss1(3500000);
        mHelper::setHochGauss1(5600000);
        mHelper::setTrans1(1);
        mHelper::setTrans2(0);
        mHelper::setLokaleHoehe(50);
        // Worked through for the last row: x lies 10 past the local origin 100, y lies 5 past 200.
        // With the factors 1 and 0 the 5 is added to the east value, giving 3500005, and the 10 is
        // taken from the north value, giving 5599990. The height is 50 plus 1.5, so 51.5.
        ctl(w, "txtKoord(0)")->setText(u(c.x));
        ctl(w, "txtKoord(1)")->setText(u("205"));
        ctl(w, "txtKoord(2)")->setText(u("1.5"));
        // Makes one OK per expected message. For the row without messages the list is empty, so an
        // unexpected box would have no answer.
        script(QStringList(c.messages.size(), u("msgbox: OK")));
        const int m = mark();
        w->cmdBerechnen_Click();
        EXPECT_EQ(textsSince(m), c.messages);
        EXPECT_EQ(ctl(w, "txtKoord(3)")->text(), u(c.east));
        if (c.messages.isEmpty()) {
            // The local boxes are rewritten too, in the format with six decimals.
            EXPECT_EQ(ctl(w, "txtKoord(1)")->text(), u("205,000000"));
            EXPECT_EQ(ctl(w, "txtKoord(4)")->text(), u("5599990,000000"));
            EXPECT_EQ(ctl(w, "txtKoord(5)")->text(), u("51,500000"));
            EXPECT_TRUE(w->contentChanged);
        }
        w->contentChanged = false;
        // Deletes the subwindow and with it the window as its child. No close event is sent on
        // this way, so no question about changes can come up.
        delete w->parentWidget();
    }
    // These values are kept outside the window and would reach into later tests, so each is set
    // back to zero. The list holds function pointers, which works as long as all seven setters
    // have the same signature.
    for (auto set :
         {mHelper::setRechtsLokal1, mHelper::setHochLokal1, mHelper::setRechtsGauss1,
          mHelper::setHochGauss1, mHelper::setTrans1, mHelper::setTrans2, mHelper::setLokaleHoehe})
        set(0);
}

TEST_P(FindsWindow, LeavingACoordinateBoxWithTextThatIsNoNumberSaysSoOnce)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    QLineEdit *box = ctl(w, "txtKoord(0)");
    // An empty box is allowed, and so are a decimal comma and a thousands point. None of them may
    // raise a message.
    for (const char *good : {"", "12,5", "1.234,5"}) {
        box->setText(u(good));
        const int m = mark();
        // The event is sent straight to the box. A real change of focus needs an active window,
        // which a headless run may not have.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_TRUE(textsSince(m).isEmpty()) << good;
    }
    box->setText(u("12a"));
    script({u("msgbox: OK")});
    const int m = mark();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    // The list has exactly one entry, so a second box for the same mistake would fail the test.
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Koordinate eingeben!")});
}

TEST_P(FindsWindow, ExcavationLabelNamesTheGroupsExcavationAndMarksASearchSet)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    auto *label = ctl<QLabel>(w, "LabelAusgrabung");
    struct Case
    {
        bool filtered;
        const char *text;
        const char *color;
    };
    const Case cases[] = {{false, "Grabung - Funde", "rgb(0, 0, 255)"},
                          {true, "Grabung - Funde (gefiltert)", "rgb(255, 0, 0)"}};
    for (const Case &c : cases) {
        // Just the filter flag is changed, the set itself stays the same. leseDatenZettel() has to
        // be called afterwards, since it is what writes the label anew.
        w->setFilterSuche(c.filtered);
        w->leseDatenZettel();
        EXPECT_EQ(label->text(), u(c.text));
        // Looks for the colour within the style sheet, so other settings in it do not matter: blue
        // for the plain set, red for a search result.
        EXPECT_TRUE(label->styleSheet().contains(u(c.color))) << c.text;
    }
    w->setFilterSuche(false);
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkStandortChange")->isEnabled());
}

// Gives the tests their parameter. isPostgres() tells the two runs apart where the databases
// answer differently, as with the empty quantity above.
INSTANTIATE_TEST_SUITE_P(Backends, FindsWindow,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
