// The single find of the finds window on both database kinds: reading and
// writing its evaluation and restoration records, material classes, dating
// and the summary list.
#include "finds/frmFndGruppen.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Each test of this fixture runs once per database kind named in the instantiation at the end. The
// ids 11, 12, 13 and 21 and the numbers 1.1 to 2.1 in the expectations refer to the rows that
// SetUp adds to what FindsWindowTest has prepared.
class EFund : public FindsWindowTest
{
protected:
    // Two find groups; ceramics and metal in the first, ceramics in the second.
    void SetUp() override
    {
        // The base part comes first because the inserts need its database. A skip or a fatal
        // failure in it ends just that function, so both are asked for here; without the check the
        // inserts would run on a database that was not prepared.
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                  "mGUID) VALUES (1, '1', 40, 1, ' ', 0, 'g1'), (2, '2', 40, 2, ' ', 0, 'g2')"));
        single(11, "1.1", 1, 100, 1);
        single(12, "1.2", 1, 100, 2);
        // The one find with another material, 120 instead of 100, in the same group as 11 and 12.
        // The save test uses its number 1.3 as already taken, and the status bar test expects it
        // as the last of the group.
        single(13, "1.3", 1, 120, 3);
        single(21, "2.1", 2, 100, 1);
    }
};

// The messages are compared as whole texts, so a changed letter, space or line break in the
// window's wording makes the tests that use these constants fail.
const QString kOrder = u("Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!");
const QString kDateEval = u("Sie müssen bei der Eingang - Angabe ein gültiges Datum eingeben!");
const QString kTaken = u("Die Fundnummer existiert schon, geben Sie bitte eine andere ein.\r\n"
                         "Drücken Sie OK, um es zu wiederholen.");
// This one is a question with two ways out: "OK" lets the save go on with the new number,
// "Abbrechen" gives it up and reads the stored find again.
const QString kRenumber =
    u("Sie haben die Einzelfundnummer geändert.\r\n"
      "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen neuen \r\n"
      "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\n"
      "die Schaltfläche 'neuen Datensatz anlegen'");

// Every case puts the row of find 11 back, opens a window of its own, types the input and saves.
// The checks do not stop at the first message: number 1.3 with "x" as start year first reports the
// taken number and then the bad year, and nothing is stored.
TEST_P(EFund, EvaluationSaveChecksInOrderAndStoresOnlyWhenAllPass)
{
    const struct
    {
        // The input as typed into the boxes. Dates are read day first, with or without dots:
        // "05032021" is 5 March 2021 and "3.4.21" is 3 April 2021, while "29022023" is refused
        // because 2023 has no 29 February.
        const char *number, *von, *bis, *eingang, *menge;
        // One scripted answer for each message that is expected. The reversed years 1200 and 1100
        // bring the same text twice, so that case needs two answers.
        QStringList script;
        QStringList messages;
        // Also the expected return value of the save. Where it is false the values below are mere
        // fillers, since the refused cases are checked by the find number alone.
        bool stored;
        // An end year alone counts for both ends: "-50" in the second box stores -50 and -50. Two
        // empty boxes store 0 and 0.
        int jahrVon, jahrBis;
        // An empty box stores the current day, not NULL.
        QDate eingangStored;
        // Both an empty box and "0" end up as quantity 1.
        int mengeStored;
    } cases[] = {
        {"1.1", "", "", "", "", {}, {}, true, 0, 0, QDate::currentDate(), 1},
        {"1.1",
         "1200",
         "1100",
         "",
         "",
         {u("msgbox: OK"), u("msgbox: OK")},
         {kOrder, kOrder},
         false,
         0,
         0,
         {},
         0},
        {"1.1",
         "",
         "12,5",
         "",
         "",
         {u("msgbox: OK")},
         {u("Bitte im Bis-Feld eine gültige Jahresangabe eingeben!")},
         false,
         0,
         0,
         {},
         0},
        {"1.1", "", "-50", "", "0", {}, {}, true, -50, -50, QDate::currentDate(), 1},
        {"1.1", "1100", "1200", "05032021", "7", {}, {}, true, 1100, 1200, QDate(2021, 3, 5), 7},
        {"1.1", "", "", "29022023", "", {u("msgbox: OK")}, {kDateEval}, false, 0, 0, {}, 0},
        {"1.1", "", "", "3.4.21", "", {}, {}, true, 0, 0, QDate(2021, 4, 3), 1},
        // A number of another single find of the group, also of another class.
        {"1.3",
         "x",
         "",
         "",
         "",
         {u("msgbox: OK"), u("msgbox: OK")},
         {kTaken, u("Bitte im Von-Feld eine gültige Jahresangabe eingeben!")},
         false,
         0,
         0,
         {},
         0},
        {"1.9",
         "",
         "",
         "",
         "",
         {u("msgbox: OK")},
         {kRenumber},
         true,
         0,
         0,
         QDate::currentDate(),
         1},
    };
    rights({2, 11});
    for (const auto &c : cases) {
        SCOPED_TRACE(
            u("%1 %2 %3 %4").arg(u(c.number), u(c.von), u(c.bis), u(c.eingang)).toStdString());
        // Quantity 2 is none of the expected results 1 and 7, so a 1 found afterwards was written
        // by the save and is not a leftover. The number goes back to 1.1 so that a case does not
        // depend on the one before it.
        execRaw(u("UPDATE tbEFund SET FndNr = '1.1', FndJahrVon = 0, FndJahrBis = 0, "
                  "FundEingang = NULL, FndMenge = 2 WHERE FndID = 11"));
        // The window has to be opened after the update, as it shows the row as read. The assertion
        // below makes sure that it stands on find 11 before anything is typed.
        frmFndGruppen *w = openWindow("Fundauswertung");
        ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
        ctl(w, "txtFndEinzelNr")->setText(u(c.number));
        ctl(w, "txtDatVon")->setText(u(c.von));
        ctl(w, "txtDatBis")->setText(u(c.bis));
        ctl(w, "txtEingang")->setText(u(c.eingang));
        ctl(w, "txtFndEinzelMenge")->setText(u(c.menge));
        script(c.script);
        // Remembers the current end of the dialog transcript; textsSince(m) then gives just the
        // messages of this save.
        const int m = mark();
        EXPECT_EQ(w->schreibeDatenAuswertung(), c.stored);
        EXPECT_EQ(textsSince(m), c.messages);
        if (c.stored) {
            EXPECT_EQ(value("SELECT FndNr FROM tbEFund WHERE FndID = 11").toString(), u(c.number));
            EXPECT_EQ(value("SELECT FndJahrVon FROM tbEFund WHERE FndID = 11").toInt(), c.jahrVon);
            EXPECT_EQ(value("SELECT FndJahrBis FROM tbEFund WHERE FndID = 11").toInt(), c.jahrBis);
            // The column is read as date and time and reduced to the day, so a time part in either
            // database does not matter.
            EXPECT_EQ(value("SELECT FundEingang FROM tbEFund WHERE FndID = 11").toDateTime().date(),
                      c.eingangStored);
            EXPECT_EQ(value("SELECT FndMenge FROM tbEFund WHERE FndID = 11").toInt(),
                      c.mengeStored);
        } else {
            EXPECT_EQ(value("SELECT FndNr FROM tbEFund WHERE FndID = 11").toString(), u("1.1"));
        }
        // Takes the case's window down together with its area. The deferred deletions are carried
        // out by hand because no event loop runs between two cases. The pointer w must not be used
        // after this.
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// By the time the date is refused, the new number 1.7 has already been confirmed. A failed save
// therefore has to drop what it put into the recordset's row, or the next move would write half of
// the input.
TEST_P(EFund, FailedSaveLeavesNothingInTheRowForTheNextMoveToStore)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    ctl(w, "txtFndEinzelNr")->setText(u("1.7"));
    ctl(w, "txtEingang")->setText(u("31.02.2020"));
    // The first OK accepts the new number, the second closes the message about 31 February.
    script({u("msgbox: OK"), u("msgbox: OK")});
    EXPECT_FALSE(w->schreibeDatenAuswertung());
    // The recordset writes pending edits of its row when it moves.
    w->oRsFnd.moveNext();
    EXPECT_EQ(value("SELECT FndNr FROM tbEFund WHERE FndID = 11").toString(), u("1.1"));
    EXPECT_TRUE(value("SELECT FundEingang FROM tbEFund WHERE FndID = 11").isNull());
}

// After the save the list is sorted anew and find 11 is no longer at its former place. The
// recordset has to be found again by id; a kept position would point at find 12, and the next save
// would overwrite that one's memo.
TEST_P(EFund, RenumberingThatChangesTheOrderKeepsTheSavedFindCurrent)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    // "5" sorts after "1.2": the saved find changes its place in the list.
    ctl(w, "txtFndEinzelNr")->setText(u("5"));
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("umbenannt"));
    script({u("msgbox: OK")});
    ASSERT_TRUE(w->schreibeDatenAuswertung());
    EXPECT_EQ(w->oRsFnd.field(QStringLiteral("FndID")).toString(), u("11"));
    // An immediate write after the save lands on the saved find.
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("gleich danach"));
    // No answer is scripted for this second save: the number in the box now equals the stored one,
    // so the renumber question must not come again.
    ASSERT_TRUE(w->schreibeDatenAuswertung());
    EXPECT_EQ(value("SELECT FndMemo FROM tbEFund WHERE FndID = 11").toString(), u("gleich danach"));
    EXPECT_EQ(value("SELECT FndMemo FROM tbEFund WHERE FndID = 12").toString(), u("Memo 12"));
}

// A quantity that is no number shows up as an error while writing and not as one of the checked
// messages. The memo typed along with it is valid, yet it must not be stored either: the save
// takes all fields or none, and no audit row is left.
TEST_P(EFund, QuantityThatIsNoNumberFailsTheSaveInsteadOfStoringText)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    ctl(w, "txtFndEinzelMenge")->setText(u("viele"));
    ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("nicht gespeichert"));
    // The answer is for an error dialog, which the script tells apart from a message box.
    script({u("error: 2")});
    EXPECT_FALSE(w->schreibeDatenAuswertung());
    EXPECT_EQ(value("SELECT FndMenge FROM tbEFund WHERE FndID = 11").toInt(), 2);
    EXPECT_EQ(value("SELECT FndMemo FROM tbEFund WHERE FndID = 11").toString(), u("Memo 11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll"), 0);
}

// The stored form is one id, from which the window derives two. An entry with a parent gives
// parent and entry (300101 becomes 300100 and 300101), an entry without one gives itself and 0,
// and no form gives 0 and 0.
TEST_P(EFund, FormPickersGetTheParentAndTheEntry)
{
    auswahl(300100, "Gefäß", 300, 0);
    auswahl(300101, "Schale", 300, 300100);
    const struct
    {
        const char *form;
        const char *haupt;
        const char *unter;
    } cases[] = {{"300101", "300100", "300101"}, {"300100", "300100", "0"}, {"0", "0", "0"}};
    rights({2, 11});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // Changed before the window is opened, because both texts are filled when the find is
        // read.
        execRaw(u("UPDATE tbEFund SET FndForm = %1 WHERE FndID = 11").arg(u(c.form)));
        frmFndGruppen *w = openWindow("Fundauswertung");
        EXPECT_EQ(w->formHauptText, u(c.haupt));
        EXPECT_EQ(w->formUnterText, u(c.unter));
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The renumber question comes before the check of the years, so "abc" brings no message of its
// own. Cancelling discards all typed input, not just the number: the box for the end year is empty
// again too.
TEST_P(EFund, CancelOnTheRenumberQuestionReadsTheFindAgain)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    ctl(w, "txtFndEinzelNr")->setText(u("1.9"));
    ctl(w, "txtDatBis")->setText(u("abc"));
    script({u("msgbox: Abbrechen")});
    const int m = mark();
    EXPECT_FALSE(w->schreibeDatenAuswertung());
    EXPECT_EQ(textsSince(m), QStringList{kRenumber});
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
    EXPECT_EQ(ctl(w, "txtDatBis")->text(), QString());
}

// The first saver is written just where none is recorded yet, and 0 counts as none: find 11 keeps
// its 3, find 12 gets the current user. The last saver is replaced by every save shown here, even
// though nothing was edited.
TEST_P(EFund, FirstSaverStaysAndLastSaverChanges)
{
    rights({2, 11});
    execRaw(u("UPDATE tbEFund SET FndBearbeiterin = 3, FndAenID = 3 WHERE FndID = 11"));
    execRaw(u("UPDATE tbEFund SET FndBearbeiterin = 0 WHERE FndID = 12"));
    frmFndGruppen *w = openWindow("Fundauswertung");
    ASSERT_TRUE(w->schreibeDatenAuswertung());
    EXPECT_EQ(value("SELECT FndBearbeiterin FROM tbEFund WHERE FndID = 11").toInt(), 3);
    EXPECT_EQ(value("SELECT FndAenID FROM tbEFund WHERE FndID = 11").toInt(), User);
    // The save before has left no open edits, so moving on asks nothing and needs no scripted
    // answer.
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.2"));
    ASSERT_TRUE(w->schreibeDatenAuswertung());
    EXPECT_EQ(value("SELECT FndBearbeiterin FROM tbEFund WHERE FndID = 12").toInt(), User);
}

// Goes through the save button instead of calling the writer. A click on a disabled button does
// nothing, so the test also depends on typing having enabled it. In this mode txtDatBis holds
// RestAusgang.
TEST_P(EFund, RestorationDateIsCheckedAndTheCorrectedSaveStoresTheRecord)
{
    rights({2, 11, 19});
    // Emptied for all finds so that a value found later can come from this save alone.
    execRaw(u("UPDATE tbEFund SET LastChange = NULL"));
    frmFndGruppen *w = openWindow("Restaurierung");
    ctl(w, "txtDatBis")->setText(u("13.13.2020"));
    script({u("msgbox: OK")});
    int m = mark();
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Sie müssen bei der Ausgang - Angabe ein gültiges Datum eingeben!")});
    // A refused save leaves no trace: neither the date nor the change stamp nor an audit row is
    // written.
    EXPECT_TRUE(value("SELECT RestAusgang FROM tbEFund WHERE FndID = 11").isNull());
    EXPECT_TRUE(value("SELECT LastChange FROM tbEFund WHERE FndID = 11").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll"), 0);

    // The same window goes on with the corrected date, so the refused attempt must not have left
    // it in a state that blocks a second save. "14122020" is read as 14 December 2020.
    ctl(w, "txtDatBis")->setText(u("14122020"));
    m = mark();
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), QStringList{});
    EXPECT_EQ(value("SELECT RestAusgang FROM tbEFund WHERE FndID = 11").toDateTime().date(),
              QDate(2020, 12, 14));
    // The three dates treat an empty box differently: the entry date becomes the current day,
    // while the report date stays NULL.
    EXPECT_EQ(value("SELECT RestEingang FROM tbEFund WHERE FndID = 11").toDateTime().date(),
              QDate::currentDate());
    EXPECT_TRUE(value("SELECT RestDatumBericht FROM tbEFund WHERE FndID = 11").isNull());
    EXPECT_EQ(value("SELECT RestBearbeiterIn FROM tbEFund WHERE FndID = 11").toInt(), User);
    EXPECT_EQ(value("SELECT FndAenID FROM tbEFund WHERE FndID = 11").toInt(), User);
    EXPECT_FALSE(value("SELECT LastChange FROM tbEFund WHERE FndID = 11").isNull());
    // Exactly one row for two clicks, since the first save was refused.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbEFund' AND ID = 11 "
                    "AND Vorgang = 'geändert'"),
              1);
    // A successful save ends the edited state: the button is off, the flag is cleared and the
    // status bar shows the stamp just written.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->eFundChanged);
    EXPECT_TRUE(ctl<QLabel>(main, "sbStatusBar_Panel3")->text().startsWith(u("Letzte Änderung: ")));
}

// The same three boxes serve other columns in this mode. txtEingang stands for the date of the
// report here, and the entry date is in txtDatVon, so the messages do not follow the names of the
// boxes.
TEST_P(EFund, RestorationDatesEachWithTheirOwnMessage)
{
    const struct
    {
        const char *box;
        const char *message;
    } cases[] = {
        {"txtDatVon", "Sie müssen bei der Eingang - Angabe ein gültiges Datum eingeben!"},
        {"txtDatBis", "Sie müssen bei der Ausgang - Angabe ein gültiges Datum eingeben!"},
        {"txtEingang", "Sie müssen bei dem Berichtsdatum ein gültiges Datum eingeben!"},
    };
    rights({2, 19});
    frmFndGruppen *w = openWindow("Restaurierung");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // A refused save leaves the input standing. All three boxes are emptied first so that only
        // the one under test is wrong and exactly one message comes.
        for (const char *b : {"txtDatVon", "txtDatBis", "txtEingang"})
            ctl(w, b)->setText(QString());
        ctl(w, c.box)->setText(u("Mai"));
        script({u("msgbox: OK")});
        const int m = mark();
        EXPECT_FALSE(w->schreibeDatenRestaurierung());
        EXPECT_EQ(textsSince(m), QStringList{u(c.message)});
    }
}

// In text fields "0" is content and must be shown and stored as it is; as a quantity it means
// nothing was entered, shows an empty box and is saved as 1. The boxes are named differently from
// their columns in this mode: txtHerstellung shows RestZustand, and txtLiteratur writes
// RestHerstellung.
TEST_P(EFund, TextZeroIsANoteAndQuantityZeroIsEmpty)
{
    rights({2, 11, 19});
    execRaw(u("UPDATE tbEFund SET RestZustand = '0', FndMenge = 0 WHERE FndID = 11"));
    frmFndGruppen *w = openWindow("Restaurierung");
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtHerstellung")->toPlainText(), u("0"));
    EXPECT_EQ(ctl(w, "txtFndEinzelMenge")->text(), QString());
    ctl<QPlainTextEdit>(w, "txtLiteratur")->setPlainText(u("0"));
    ASSERT_TRUE(w->schreibeDatenRestaurierung());
    EXPECT_EQ(value("SELECT RestHerstellung FROM tbEFund WHERE FndID = 11").toString(), u("0"));
    EXPECT_EQ(value("SELECT RestZustand FROM tbEFund WHERE FndID = 11").toString(), u("0"));
    EXPECT_EQ(value("SELECT FndMenge FROM tbEFund WHERE FndID = 11").toInt(), 1);
}

// The find stores one dating id, and the two combos are derived from it: 501 gives its parent 500
// and itself. The parent of 601 belongs to category 7 and is not in the dating list, so both
// combos stay empty instead of showing a child without its parent.
TEST_P(EFund, DatingSubEntryShowsParentAndChildAndAMissingParentShowsNeither)
{
    auswahl(500, "Mittelalter", 1, 0);
    auswahl(501, "Spätmittelalter", 1, 500);
    auswahl(600, "versteckt", 7, 0);
    auswahl(601, "Unterpunkt", 1, 600);
    execRaw(u("UPDATE tbEFund SET FndDatierung = 501 WHERE FndID = 11"));
    execRaw(u("UPDATE tbEFund SET FndDatierung = 601 WHERE FndID = 12"));
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    EXPECT_EQ(ctl<QComboBox>(w, "CBDatierung")->currentText(), u("Mittelalter"));
    EXPECT_EQ(ctl<QComboBox>(w, "CBDatierung2")->currentText(), u("Spätmittelalter"));
    // Setting the combos while reading must not count as an edit, or merely opening a find would
    // offer to save it.
    EXPECT_FALSE(w->eFundChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    // Saving keeps the sub-entry.
    ASSERT_TRUE(w->schreibeDatenAuswertung());
    EXPECT_EQ(value("SELECT FndDatierung FROM tbEFund WHERE FndID = 11").toInt(), 501);
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl<QComboBox>(w, "CBDatierung")->currentIndex(), -1);
    EXPECT_EQ(ctl<QComboBox>(w, "CBDatierung2")->currentText(), QString());
}

TEST_P(EFund, MaterialsAreShownAndStoredAndTheWareTypeButtonNeedsRight13)
{
    auswahl(700, "Irdenware", 2, 1050);
    auswahl(701, "Glasiert", 2, 700);
    // Has the same parent, 1050, as the ware 700 but belongs to category 900. A list filled by the
    // parent alone would offer it as a material.
    auswahl(702, "Schrittfolge", 900, 1050);
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 700, FndMaterialUnter = 701 WHERE FndID = "
              "11"));
    for (bool right13 : {false, true}) {
        SCOPED_TRACE(right13);
        if (right13)
            rights({2, 11, 13});
        else
            rights({2, 11});
        frmFndGruppen *w = openWindow("Fundauswertung");
        auto *haupt = ctl<QComboBox>(w, "CBMaterialHaupt");
        EXPECT_EQ(haupt->count(), 1); // no step sequences among the materials
        EXPECT_EQ(haupt->currentText(), u("Irdenware"));
        EXPECT_EQ(ctl<QComboBox>(w, "CBMaterialUnter")->currentText(), u("Glasiert"));
        // Asks whether the button would be visible if the window were, so the result does not
        // depend on the window being on the screen.
        EXPECT_EQ(ctl<QPushButton>(w, "cmdWA")->isVisibleTo(w), right13);
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// First the call without right 11, which is refused and leaves material 100 in place, then the way
// through the window: Shift and a right click on the number open the dialog for the new class.
TEST_P(EFund, ChangeMaterialNeedsARightAndMovesTheFindWithAnAuditRow)
{
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 700, FndMaterialUnter = 701 WHERE FndID = "
              "11"));
    rights({2});
    frmFndGruppen *w = openWindow("Fundauswertung");
    script({u("msgbox: OK")});
    int m = mark();
    w->changeMaterial(4);
    EXPECT_EQ(textsSince(m), QStringList{u("Sie haben für diesen Vorgang keine Berechtigung")});
    EXPECT_EQ(value("SELECT FndMaterial FROM tbEFund WHERE FndID = 11").toInt(), 100);
    delete area.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    rights({2, 11});
    w = openWindow("Fundauswertung");
    auto *nr = ctl(w, "txtFndEinzelNr");
    // Option 4 of this dialog is stone and stores 140. The material tabs are numbered differently:
    // selectMaterialTab(4) leads to the organic finds.
    script({u("dialog: frmAsgSucheOpt optSearch(4)=true; click btnOK")});
    QTest::mouseClick(nr, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(value("SELECT FndMaterial FROM tbEFund WHERE FndID = 11").toInt(), 140);
    // Main and sub-material are set to 0 along with the class; 700 and 701 do not move with the
    // find.
    EXPECT_EQ(value("SELECT FndMaterialHaupt FROM tbEFund WHERE FndID = 11").toInt(), 0);
    EXPECT_EQ(value("SELECT FndMaterialUnter FROM tbEFund WHERE FndID = 11").toInt(), 0);
    // The table name is written 'tbEfund' here and 'tbEFund' for a normal save. Both databases
    // compare text with regard to case, so the spelling decides whether the row is found.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbEfund' AND ID = 11 "
                    "AND Bezeichnung = 'Materialänderung' AND Vorgang = 'geändert'"),
              1);
    // The window follows the find to its new class and keeps it current instead of staying on the
    // ceramics tab.
    EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->tabText(ctl<QTabBar>(w, "TabStrip1")->currentIndex()),
              u("Stein"));
    EXPECT_EQ(nr->text(), u("1.1"));
}

// Both keys use the same button; its caption tells which action is prepared. F6 alone means going
// to a find, with Shift it means assigning the current one.
TEST_P(EFund, ShiftF6PreparesAssigningTheFindToAnotherGroup)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *nr = ctl(w, "txtFndEinzelNr");
    QTest::keyClick(nr, Qt::Key_F6);
    EXPECT_EQ(ctl<QPushButton>(w, "btnGehZu")->text(), u("gehe zu"));
    QTest::keyClick(nr, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(ctl<QPushButton>(w, "btnGehZu")->text(), u("zuweisen"));
}

// The last find is looked for in the whole group and not just in the class on display: 1.3 is
// metal while the window shows ceramics. The rows are then deleted past the window, so the second
// call has to ask the database again.
TEST_P(EFund, LastSingleFindOfTheGroupIsShownInTheStatusBar)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    w->showLastEFund();
    EXPECT_EQ(ctl<QLabel>(main, "sbStatusBar_Panel2")->text(), u("Letzter Einzelfund: 1.3"));
    execRaw(u("DELETE FROM tbEFund WHERE FndGrpNr = 1"));
    w->showLastEFund();
    EXPECT_EQ(ctl<QLabel>(main, "sbStatusBar_Panel2")->text(), u("Noch kein Einzelfund angelegt."));
}

// Details with the same parent share one bold heading, so 801 and 802 appear under a single
// "Oberfläche". An empty row separates the blocks, and the six coordinate rows are there even
// without values. A coordinate of 0 shows "-" just like a missing one, and 3500005.5 gets a
// decimal comma.
TEST_P(EFund, SummaryListGroupsDetailsMeasuresAndCoordinates)
{
    auswahl(800, "Oberfläche", 3, 0);
    auswahl(801, "poliert", 3, 800);
    auswahl(802, "bemalt", 3, 800);
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 800, 801, 1), (11, 800, 802, 1)"));
    execRaw(u("UPDATE tbEFund SET FndKoordRechts = 3500005.5, FndKoordX = 0 WHERE FndID = 11"));
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *list = ctl<ListView>(w, "LVFundDetails");
    QStringList texts;
    QList<bool> bold;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Trimmed because the indentation of the rows is not part of what is compared.
        texts << list->topLevelItem(i)->text(0).trimmed();
        bold << ListView::isCellBold(list->topLevelItem(i), 0);
    }
    // Entries in their list position: "poliert" (801) before "bemalt" (802).
    const QStringList expected{
        u("Oberfläche"),     u("poliert"),        u("bemalt"),
        QString(),           u("Koordinaten"),    u("LK Rechtswert: -"),
        u("LK Hochwert: -"), u("LK Höhe: -"),     u("GL Rechtswert: 3500005,5"),
        u("GL Hochwert: -"), u("Höhe über NN: -")};
    EXPECT_EQ(texts, expected);
    // Stops the test if the number of rows is wrong, since at(4) below must not reach past the
    // end.
    ASSERT_EQ(bold.size(), expected.size());
    EXPECT_TRUE(bold.at(0));
    EXPECT_FALSE(bold.at(1));
    EXPECT_TRUE(bold.at(4));
}

// The key of a row is made of the find's id and the name of its block. Several rows may carry the
// same one; the loop takes the last.
TEST_P(EFund, DoubleClickOnACoordinateRowOpensTheDialogOnlyWithTheRight)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        // The type has to be written out, as bare braces are not allowed as operands of the
        // conditional operator.
        rights(right ? std::initializer_list<int>{2, 11} : std::initializer_list<int>{2});
        frmFndGruppen *w = openWindow("Fundauswertung");
        auto *list = ctl<ListView>(w, "LVFundDetails");
        QTreeWidgetItem *row = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, frmFndGruppen::DetailKeyRole).toString() ==
                u("11_Koordinaten"))
                row = list->topLevelItem(i);
        ASSERT_NE(row, nullptr);
        list->setCurrentItem(row);
        bool shown = false;
        // Plays the user while the modal dialog is open; without the click on cancel the
        // double-click would not return. It is set anew in each round because it refers to that
        // round's own variable.
        dialogs().setDialogHandler(u("frmFndKoord"), [&](QDialog *d) {
            shown = true;
            d->findChild<QPushButton *>(u("btnCancel"))->click();
        });
        w->LVFundDetails_DblClick();
        EXPECT_EQ(shown, right);
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The limit is reported twice with different texts, when typing and when saving. 256 characters
// are one more than allowed, and 255 are stored. The label in the message is the one of the
// restoration mode, "Herstellung", although the box is txtLiteratur.
TEST_P(EFund, OverlongRestorationTextIsCutWithItsLabelWhileTheGuardIsOn)
{
    rights({2, 19});
    // The switch is global. It is put back right after the save and before the assertion, because
    // a failing ASSERT leaves the function at once and would hand the changed switch to later
    // tests.
    const bool was = mHelper::modOracle();
    mHelper::setModOracle(true);
    frmFndGruppen *w = openWindow("Restaurierung");
    script({u("msgbox: OK")});
    int m = mark();
    // Typing warns with the mode's label; saving cuts.
    ctl<QPlainTextEdit>(w, "txtLiteratur")->setPlainText(QString(256, QLatin1Char('t')));
    EXPECT_EQ(textsSince(m), QStringList{u("Die Herstellung ist länger als 255 Zeichen. \r\n"
                                           "Der Text wird beim Speichern auf 255 Zeichen "
                                           "gekürzt.")});
    script({u("msgbox: OK")});
    m = mark();
    const bool saved = w->schreibeDatenRestaurierung();
    mHelper::setModOracle(was);
    ASSERT_TRUE(saved);
    EXPECT_EQ(textsSince(m),
              QStringList{u("Die Herstellung ist länger als 255 Zeichen und wird daher gekürzt.")});
    EXPECT_EQ(value("SELECT RestHerstellung FROM tbEFund WHERE FndID = 11").toString().size(), 255);
}

// One line per row: key, bold mark and text, as "key|B|text".
QString dumpSummaryList(ListView *list)
{
    // The checked-in files are written in this format, with a line end after the last row too. Any
    // change to it means renewing both files.
    QString out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        out += item->data(0, frmFndGruppen::DetailKeyRole).toString() + QLatin1Char('|') +
               (ListView::isCellBold(item, 0) ? QLatin1Char('B') : QLatin1Char('-')) +
               QLatin1Char('|') + item->text(0).trimmed() + QLatin1Char('\n');
    }
    return out;
}

// Fills every block of the summary list, with a zero among the measures and one among the
// coordinates, and compares the whole list with one file per mode. The files apply to both
// database kinds, so the order of rows must not depend on the backend.
TEST_P(EFund, SummaryListOfAFixtureFindMatchesItsCheckedInDumpInBothModes)
{
    auswahl(800, "Oberfläche", 3, 0);
    auswahl(801, "poliert", 3, 800);
    auswahl(810, "Funktion", 4, 0);
    auswahl(811, "Gefäß", 4, 810);
    auswahl(900, "Reinigung", 900, 0);
    auswahl(901, "trocken", 900, 900);
    auswahl(902, "nass", 900, 900);
    auswahl(910, "Festigung", 900, 0);
    auswahl(911, "Paraloid", 900, 910);
    auswahl(5950, "Länge", 5, 0);
    auswahl(5951, "Breite", 5, 0);
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 800, 801, 1), (11, 810, 811, 2)"));
    // Cleaning, then consolidation, then cleaning again: two cleaning groups.
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat, LastChange) VALUES "
              "(11, 900, 901, 0, '2024-01-01 10:00:00'), (11, 910, 911, 0, '2024-01-02 10:00:00'), "
              "(11, 900, 902, 0, '2024-01-03 10:00:00')"));
    // The definition has its own id, but values refer to the lookup entry: tbFndMasse below uses
    // 5950 and not 1.
    execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES "
              "(1, 5950, 'cm'), (2, 5951, 'cm')"));
    execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseKatID, "
              "FndMasseWert) VALUES (5950, 11, 0, 12.5), (5951, 11, 0, 0)"));
    execRaw(u("UPDATE tbEFund SET FndKoordRechts = 3500005.5, FndKoordHoch = 5600000, "
              "FndKoordZ = 0 WHERE FndID = 11"));
    rights({2, 11, 19});
    for (const char *mode : {"Fundauswertung", "Restaurierung"}) {
        SCOPED_TRACE(mode);
        frmFndGruppen *w = openWindow(mode);
        const QString dump = dumpSummaryList(ctl<ListView>(w, "LVFundDetails"));
        // The name of the mode is part of the file name, for example
        // summary_list_Restaurierung.txt.
        QFile golden(testDataPath("/efund/summary_list_") + u(mode) + u(".txt"));
        // If the file cannot be opened the current dump is printed, so its content can be taken
        // from the test output.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << dump.toStdString();
        // The file is read without translating line ends, so it has to be stored with plain
        // newlines.
        EXPECT_EQ(dump, QString::fromUtf8(golden.readAll())) << dump.toStdString();
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Find 11 has the running-number entry as its sub-material, find 12 an ordinary one. Moving from
// one to the other shows that the labels are set for each find and go back to their usual texts.
TEST_P(EFund, RunningNumberSubMaterialRenamesTwoLabelsInTheExtendedVariant)
{
    auswahl(700, "Irdenware", 2, 1050);
    // The running-number entry comes with the master data.
    execRaw(u("UPDATE tbAuswahl SET AuswahlNr = 700 WHERE AuswahlID = 1188580243"));
    auswahl(701, "Glasiert", 2, 700);
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 700, FndMaterialUnter = 1188580243 WHERE "
              "FndID = 11"));
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 700, FndMaterialUnter = 701 WHERE FndID = "
              "12"));
    rights({2, 11});
    const bool was = Module1::isExtendedMode();
    // A global switch as well; the texts are collected first so that it can be put back before
    // they are compared.
    Module1::setIsExtendedMode(true);
    frmFndGruppen *w = openWindow("Fundauswertung");
    const QString first[2] = {ctl<QLabel>(w, "Label12")->text(), ctl<QLabel>(w, "Label2")->text()};
    ctl<QPushButton>(w, "btnVor")->click();
    const QString second[2] = {ctl<QLabel>(w, "Label12")->text(), ctl<QLabel>(w, "Label2")->text()};
    Module1::setIsExtendedMode(was);
    EXPECT_EQ(first[0], u("Laufende Nummer"));
    EXPECT_EQ(first[1], u("Ausgangsdatum"));
    EXPECT_EQ(second[0], u("Literatur"));
    EXPECT_EQ(second[1], u("Herstellungsort"));
}

// The answer decides what is stored, but the edited state is over after all three cases. Without
// the right there is no question and the edit is dropped. In this mode txtMemo belongs to
// RestBeschreibung.
TEST_P(EFund, TabChangeWithEditsAsksAndYesSavesWithTheModesWriter)
{
    const struct
    {
        std::initializer_list<int> rights;
        const char *answer;
        bool asked;
        const char *stored;
    } cases[] = {
        {{2, 19}, "msgbox: Ja", true, "neu"},
        {{2, 19}, "msgbox: Nein", true, "Rest 11"},
        {{2}, nullptr, false, "Rest 11"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "no right");
        // The case answered with "Ja" leaves "neu" in the row, which the following cases must not
        // find there.
        execRaw(u("UPDATE tbEFund SET RestBeschreibung = 'Rest 11' WHERE FndID = 11"));
        rights(c.rights);
        frmFndGruppen *w = openWindow("Restaurierung");
        ctl<QPlainTextEdit>(w, "txtMemo")->setPlainText(u("neu"));
        // With no answer scripted, the last case expects that no question comes up.
        if (c.answer)
            script({u(c.answer)});
        const int m = mark();
        w->selectMaterialTab(3);
        EXPECT_EQ(textsSince(m).contains(u("Es wurde bei dieser Materialgruppe etwas geändert. "
                                           "\r\nSoll es gespeichert werden?")),
                  c.asked);
        EXPECT_EQ(value("SELECT RestBeschreibung FROM tbEFund WHERE FndID = 11").toString(),
                  u(c.stored));
        // Guards against saving with the writer of the other mode, which would put the text of the
        // same box into FndMemo.
        EXPECT_EQ(value("SELECT FndMemo FROM tbEFund WHERE FndID = 11").toString(), u("Memo 11"));
        EXPECT_FALSE(w->eFundChanged);
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The menu belongs to the main window, so the test builds one with the same object names. The
// window passes the find's id in the menu's Tag and takes it away afterwards; the handler notes
// what it saw at the moment of the choice.
TEST_P(EFund, NumberLabelMenuOnlyWithACurrentFind)
{
    auto *menu = new QMenu(main);
    menu->setObjectName(u("mnuPopUpEFListe"));
    QAction *add = menu->addAction(u("zur Einzelfundliste hinzufügen"));
    add->setObjectName(u("mnuAddToEFList"));
    // The entry's handler reads the find from the menu's Tag.
    QStringList handed;
    QObject::connect(add, &QAction::triggered, menu,
                     [&handed, menu] { handed << menu->property("Tag").toString(); });
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *label = ctl<QLabel>(w, "Label3");
    script({u("menu: mnuAddToEFList")});
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(handed, QStringList{u("11")});
    EXPECT_EQ(menu->defaultAction(), add);
    // An id left here would stay in the menu after it has closed.
    EXPECT_EQ(menu->property("Tag").toString(), QString());
    w->selectMaterialTab(4); // no organic single finds
    const int m = mark();
    QTest::mouseClick(label, Qt::RightButton);
    // mark() is the length of the transcript. Unchanged, it shows that neither a menu nor a
    // message appeared.
    EXPECT_EQ(mark(), m);
    EXPECT_EQ(handed.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, EFund,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
