// The trench window driven headless on both database kinds: its list and
// heading, adding and saving trenches with the field checks, the kept
// excavation, and its resize layout.
#include "ExcavationTestIds.h"
#include "excavation/frmSchnitt.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "sources/frmThumb.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

// Runs the trench window inside a headless main window and checks each action in three places: the
// controls, the transcript of message boxes and the tables. The fixture provides excavations 40
// and 41, openWindow() loads the trenches of the current one, and the sequence mark(), script(),
// action, textsSince() isolates the messages of a single action. Answers must be queued before the
// action that needs them. TrenchLists extends the fixture with linked records and stub windows,
// while TrenchLayout checks the size calculation without any database.
class TrenchWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        m_mainHasArea = false;
        RecordWindowTest::SetUp();
        // The base SetUp may have skipped or failed, which ends only that function; nothing below
        // would have a database to work on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Right 5 is the write right for trenches. Tests that need a user without it switch to
        // user 2 or delete the rows again.
        rights(1, {5});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        // The window takes its excavation from here when it loads, so this has to be set before
        // openWindow().
        Navigation::setAktAsgID(Testgrabung);
        // The two menu entries of the main window the trench window touches.
        mainEntry("mnuSchnittSuchen", u("1"));
        mainMenu("mnuWerteuebernehmen");
    }

    // A trench with its sort keys as the program derives them.
    void trench(qint32 id, const char *nr, qint32 asg, int sort1, const char *sort2, int sort3,
                const char *guid)
    {
        // The texts are pasted in without escaping, so the helper takes no apostrophes; tests that
        // need one set it with their own UPDATE or through the window.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (%1, '%2', %3, %4, '%5', %6, '%7')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg)
                    .arg(sort1)
                    .arg(u(sort2))
                    .arg(sort3)
                    .arg(u(guid)));
    }
    void fourTrenches()
    {
        // The rows go in out of number order. Their sort keys (0, A, 1), (2, blank, 0), (2, a, 0)
        // and (10, blank, 0) give the order A1, 2, 2a, 10. Trench 105 repeats the number A1 in the
        // other excavation, so filters that forget the excavation are noticed.
        trench(101, "10", Testgrabung, 10, " ", 0, "g101");
        trench(102, "2", Testgrabung, 2, " ", 0, "g102");
        trench(103, "2a", Testgrabung, 2, "a", 0, "g103");
        trench(104, "A1", Testgrabung, 0, "A", 1, "g104");
        trench(105, "A1", Burgberg, 0, "A", 1, "g105");
    }
    // Tests in which the window closes keep the result in a QPointer, because the closed window
    // may already be deleted when they look at it.
    frmSchnitt *openWindow()
    {
        auto *w = new frmSchnitt;
        showInArea(w);
        return w;
    }
    // The deletion log written on this test's database (user 1 may write it).
    void deletionLogOn()
    {
        // The deletion log needs both settings, so a test has to call this before its delete.
        Module1::setIsExtendedMode(true);
        mDBHelper::setDeleteProtocolKind(kind());
    }
};

TEST_P(TrenchWindow, OpensOnTheExcavationsTrenchesInNumberOrder)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    QComboBox *goTo = ctl<QComboBox>(w, "CBSchGeheZu");
    ASSERT_NE(goTo, nullptr);
    QStringList numbers;
    for (int i = 0; i < goTo->count(); ++i)
        numbers << goTo->itemText(i);
    // Sorted as plain text, "10" would stand before "2"; the sort keys put it last.
    EXPECT_EQ(numbers, (QStringList{u("A1"), u("2"), u("2a"), u("10")}));
    // Each entry of the go-to box carries its trench id as data, here 104 for A1.
    EXPECT_EQ(goTo->itemData(0).toInt(), 104);
    // Five trenches are stored, but 105 belongs to Burgberg and must not be loaded.
    EXPECT_EQ(w->rs.recordCount(), 4);
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Schnitt A1"));
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
    // Filling the boxes while loading changes their texts too, and this must not count as an edit
    // by the user.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    expectCaptionsFit(w);
}

TEST_P(TrenchWindow, AddStoresTheNewTrenchWithItsDateCoordinateSortKeysAndAuditRow)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // From here to the click on btnAktualisieren the window is in its adding state, which
    // UpdateModus reflects.
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    ctl(w, "txtSchnittName")->setText(u("12"));
    // Eight digits without dots are accepted and read as day, month and year: 01022020 is stored
    // as 1 February 2020.
    ctl(w, "txtAngelegt")->setText(u("01022020"));
    ctl(w, "txtKoord1X")->setText(u("2.25"));
    EXPECT_FALSE(w->contentChanged) << "typing while adding marks nothing";
    ctl<QPushButton>(w, "btnAktualisieren")->click();

    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(
        count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = '12' AND SchnittAsgNr = 40")), 1);
    EXPECT_EQ(scalarRaw(u("SELECT SchnittAnlage FROM tbSchnitt WHERE SchnittNr = '12'"))
                  .toDateTime()
                  .date(),
              QDate(2020, 2, 1));
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT SchnittKoord1X FROM tbSchnitt WHERE SchnittNr = '12'")).toDouble(),
        2.25);
    // The three sort keys are derived from the number while storing: "12" has a leading number and
    // nothing after it, so they are 12, a blank and 0.
    EXPECT_EQ(scalarRaw(u("SELECT Sort1 FROM tbSchnitt WHERE SchnittNr = '12'")).toInt(), 12);
    EXPECT_EQ(scalarRaw(u("SELECT Sort2 FROM tbSchnitt WHERE SchnittNr = '12'")).toString(),
              u(" "));
    EXPECT_EQ(scalarRaw(u("SELECT Sort3 FROM tbSchnitt WHERE SchnittNr = '12'")).toInt(), 0);
    // The user never enters this id, so the window has to provide one for each new row.
    EXPECT_FALSE(
        scalarRaw(u("SELECT mGUID FROM tbSchnitt WHERE SchnittNr = '12'")).toString().isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = '12'")),
              1);
    // After storing, the boxes show the stored record: 2.25 was typed with a point and comes back
    // with a comma and six decimals.
    EXPECT_EQ(ctl(w, "txtKoord1X")->text(), u("2,250000"));
    EXPECT_EQ(ctl(w, "txtKoord2X")->text(), QString()) << "a stored 0 shows empty";
}

TEST_P(TrenchWindow, NumberRules)
{
    fourTrenches();
    frmSchnitt *w = openWindow(); // on A1 (104)
    QLineEdit *nr = ctl(w, "txtSchnittName");
    QPushButton *save = ctl<QPushButton>(w, "btnSpeichern");

    // Empty number.
    nr->setText(QString());
    // The transcript grows through the whole test, so each step notes its position first and looks
    // only at what was added later.
    int m = mark();
    script({u("msgbox: OK")});
    save->click();
    // value(0) yields an empty string when no message came, which fails the comparison without
    // reading past the list.
    EXPECT_EQ(textsSince(m).value(0),
              u("Bitte eine Bezeichnung eingeben.\r\nDrücken Sie OK, um es zu wiederholen."));
    // Trenches 104 and 105 both carry A1, so a count of two shows that the empty number was not
    // stored.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'A1'")), 2);

    // Renaming onto another trench of the excavation: duplicate, no question
    // ("2A" matches "2a" without regard to case).
    nr->setText(u("2A"));
    m = mark();
    script({u("msgbox: OK")});
    save->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Der/die Schnitt existiert schon")));

    // The number of a trench of another excavation is free here... but A1
    // exists in both; a case change of the own number asks the rename
    // question, and Cancel shows the stored values again.
    nr->setText(u("a1"));
    // Edited along with the number, to show that Cancel drops the whole edit and not only the
    // rename.
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("verworfen"));
    m = mark();
    script({u("msgbox: Abbrechen")});
    save->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Sie haben die Bezeichnung geändert.")));
    EXPECT_EQ(nr->text(), u("A1"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->toPlainText(), QString());

    // An apostrophe is stored and labels the audit row.
    nr->setText(u("O'Brien"));
    script({u("msgbox: OK")});
    save->click();
    // The doubled apostrophe is SQL quoting; the stored number is O'Brien with a single one.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104 AND SchnittNr = "
                      "'O''Brien'")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND "
                      "Bezeichnung = 'O''Brien'")),
              1);
    // The trench of the other excavation that started with the same number keeps it through all
    // these renames.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 105 AND SchnittNr = 'A1'")),
              1);
}

// Save reads the go-to list again: a renamed trench and a trench another
// user stored in the meantime are listed, in number order.
TEST_P(TrenchWindow, SaveReadsTheGoToListAgain)
{
    // The list after Save is compared as a whole. "B1" stays first because numbers that begin with
    // a letter have 0 as their first sort key, and "3" falls between "2a" and "10".
    const struct
    {
        const char *what;
        const char *number;
        bool otherUserAdds;
        QStringList listed;
    } cases[] = {
        {"unchanged", "A1", false, {u("A1"), u("2"), u("2a"), u("10")}},
        {"renamed", "B1", false, {u("B1"), u("2"), u("2a"), u("10")}},
        {"added elsewhere", "A1", true, {u("A1"), u("2"), u("2a"), u("3"), u("10")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The condition limits the delete to the rows of this fixture and leaves the placeholder
        // trench of the schema alone.
        execRaw(u("DELETE FROM tbSchnitt WHERE SchnittID > 100"));
        fourTrenches();
        QPointer<frmSchnitt> w = openWindow();
        // Written directly to the table after the window has loaded its list, as another user's
        // change would arrive.
        if (c.otherUserAdds)
            trench(106, "3", Testgrabung, 3, " ", 0, "g106");
        // For the cases that keep A1 this sets the text that is already there; the description
        // below is the actual edit.
        ctl(w, "txtSchnittName")->setText(u(c.number));
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu beschrieben"));
        if (u(c.number) != u("A1"))
            script({u("msgbox: OK")}); // the rename question
        ctl<QPushButton>(w, "btnSpeichern")->click();
        auto *goTo = ctl<QComboBox>(w, "CBSchGeheZu");
        QStringList numbers;
        for (int i = 0; i < goTo->count(); ++i)
            numbers << goTo->itemText(i);
        EXPECT_EQ(numbers, c.listed);
        // The first entry is trench 104 in all three cases, also under its new number, since a
        // rename keeps the id.
        EXPECT_EQ(goTo->itemData(0).toInt(), 104);
        // The reloaded list has no entry selected, so the box does not suggest a trench to go to.
        EXPECT_EQ(goTo->currentIndex(), -1);
        // Exactly one row per save. The table is emptied before the next pass, because that pass
        // counts from zero again.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND "
                          "ID = 104")),
                  1);
        execRaw(u("DELETE FROM tbProtokoll"));
        w->unloadForm();
        QCoreApplication::processEvents();
        // processEvents() outside a running event loop does not carry out deleteLater(), so the
        // pending deletions are sent by hand before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(TrenchWindow, NumbersOfAnotherExcavationAreFree)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl<QPushButton>(w, "btnAdd")->click();
    // A1 is used in both excavations. It is the row in excavation 40, trench 104, that makes it a
    // duplicate here.
    ctl(w, "txtSchnittName")->setText(u("A1"));
    int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Der/die Schnitt existiert schon")));
    // A refused number leaves the window adding, so the next try below needs no new click on Add.
    EXPECT_TRUE(w->UpdateModus);
    // Number "0" and blanks are numbers too.
    ctl(w, "txtSchnittName")->setText(u("   "));
    // Three blanks pass without any message: only a number of length zero counts as missing.
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_EQ(
        count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = '   ' AND SchnittAsgNr = 40")),
        1);
}

TEST_P(TrenchWindow, WriterRefusesACoordinateThatIsNoNumberBeforeStoringAnything)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl(w, "txtSchnittName")->setText(u("A1"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu"));
    // Set without leaving the box, as Ctrl+S or the change question meet it.
    ctl(w, "txtKoord3Y")->setText(u("12a"));
    // Exactly one message is expected below, so the refused coordinate must not be followed by a
    // second question.
    const int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Zahl eingeben!")});
    // The description was valid and still must not be stored: the coordinates are checked before
    // the first write, so a refused save leaves no half-written row.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = 'neu'")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 0);
    // The edits are still pending, so a later move or close will ask about them.
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(TrenchWindow, RefusedDateKeepsTheRecordUnsaved)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // The form is right but the day does not exist, so a check of the pattern alone would let it
    // through.
    ctl(w, "txtAngelegt")->setText(u("31.02.2020"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu"));
    const int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(
        textsSince(m),
        QStringList{u("Sie müssen bei der ANGELEGT AM - Angabe ein gültiges Datum eingeben!")});
    // As with the coordinates, the refusal comes before the write, and the valid description waits
    // together with the date.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = 'neu'")), 0);
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(TrenchWindow, LeavingACoordinateBoxFormatsOrKeepsTheFocus)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // Keyboard focus is only given to widgets of an active window, and without it the boxes would
    // never be left.
    area->activateWindow();
    QLineEdit *x1 = ctl(w, "txtKoord1X");
    QLineEdit *y1 = ctl(w, "txtKoord1Y");
    x1->setFocus();
    x1->setText(u("2.25"));
    // Moving the focus on is what formats the value; setting the text alone leaves "2.25" as
    // typed.
    y1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(x1->text(), u("2,250000"));

    y1->setText(u("12a"));
    const int m = mark();
    script({u("msgbox: OK")});
    x1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Zahl eingeben!")});
    // The refused text stays in the box for correction, and the focus returns to it although the
    // other box had asked for it.
    EXPECT_EQ(y1->text(), u("12a"));
    EXPECT_EQ(QApplication::focusWidget(), y1);
}

TEST_P(TrenchWindow, WithoutExcavationAddingIsRefusedAndTheEmptyWindowCloses)
{
    // 0 means that no excavation is chosen. It is set before the window loads, since later changes
    // no longer reach it.
    Navigation::setAktAsgID(0);
    execRaw(u("DELETE FROM tbSchnitt"));
    const int m = mark();
    // The message comes up during loading, so the answer has to be waiting before openWindow().
    script({u("msgbox: OK")});
    QPointer<frmSchnitt> w = openWindow();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(textsSince(m).value(0), u("Erst eine Ausgrabung auswählen!"));
    // Both outcomes count as closed: the window already deleted, or hidden while its deletion is
    // pending.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt")), 0);
}

TEST_P(TrenchWindow, KeepsTheExcavationOfItsLoad)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // The current excavation changes while the window is open, as another window might do. New
    // trenches must still go to the excavation the window was loaded for.
    Navigation::setAktAsgID(Burgberg);
    ctl<QPushButton>(w, "btnAdd")->click();
    ctl(w, "txtSchnittName")->setText(u("7"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    // Number 7 is free in both excavations, so the stored excavation can only come from the
    // window's own choice.
    EXPECT_EQ(scalarRaw(u("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittNr = '7'")).toInt(),
              Testgrabung);
    EXPECT_EQ(w->excavation(), Testgrabung);
}

TEST_P(TrenchWindow, NewTrenchRequestIsClearedWhetherUsedOrNot)
{
    // Empty list: adding starts because the list is empty; the request is
    // cleared all the same.
    Navigation::setGotoNew(true);
    frmSchnitt *w = openWindow();
    EXPECT_TRUE(w->UpdateModus);
    // A request left behind would make the next trench window start adding although nobody asked
    // for it.
    EXPECT_FALSE(Navigation::gotoNew());
}

// Adding needs write right 5: without it neither an empty list nor a
// new-trench request starts an add, and a window left without a trench says
// so and closes.
TEST_P(TrenchWindow, WithoutWriteRightNoAddStartsAndAnEmptyWindowCloses)
{
    const QString closing = u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                              "Berechtigung einen neuen anzulegen.\r\nDas Fenster wird "
                              "geschlossen.");
    // Adding starts when the user has the right and either the list is empty or a new trench was
    // requested. The window stays when it has a trench to show or a new one to add, so only the
    // first two cases close it.
    const struct
    {
        const char *name;
        bool withTrenches;
        bool right;
        bool newRequest;
        bool adding;
        bool stays;
        const char *shown; // the number box
    } cases[] = {
        {"empty, no right", false, false, false, false, false, ""},
        {"empty, no right, new requested", false, false, true, false, false, ""},
        {"trenches, no right, new requested", true, false, true, false, true, "A1"},
        {"empty, right", false, true, false, true, true, ""},
        {"trenches, right, new requested", true, true, true, true, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbSchnitt"));
        if (c.withTrenches)
            fourTrenches();
        // The user without rights is a different one, user 2, because SetUp has already given
        // right 5 to user 1.
        rights(c.right ? 1 : 2, c.right ? std::initializer_list<int>{5}
                                        : std::initializer_list<int>{});
        Navigation::setGotoNew(c.newRequest);
        const int m = mark();
        if (!c.stays)
            script({u("msgbox: OK")});
        // Watched from the start: the window may close while it is shown.
        QPointer<frmSchnitt> w = new frmSchnitt;
        showInArea(w);
        flush();
        // A window that stays must open without any message, and one that closes gives its reason
        // exactly once.
        EXPECT_EQ(textsSince(m), c.stays ? QStringList() : QStringList{closing});
        EXPECT_FALSE(Navigation::gotoNew());
        // A null pointer and a hidden window are both treated as closed.
        EXPECT_EQ(!w.isNull() && w->isVisible(), c.stays);
        if (c.stays) {
            EXPECT_EQ(w->UpdateModus, c.adding);
            // The caption of the add button has to agree with the adding state in every case,
            // since the same button also cancels.
            EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text() == u("Cancel"), c.adding);
            EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->isEnabled(), c.right);
            EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u(c.shown));
            // Closing drops a pending new trench.
            if (c.adding)
                script({u("msgbox: Nein")});
            w->unloadForm();
        }
        flush();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        // fourTrenches() writes five rows, the fifth for the other excavation. The count also
        // proves that the pending new trench dropped on closing was not stored.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt")), c.withTrenches ? 5 : 0);
    }
}

TEST_P(TrenchWindow, GoToShowsTheTrenchOrSaysNothingWasFound)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // Takes a trench id, not its number: 101 is the trench numbered 10.
    w->geheZu(101);
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("10"));
    const int m = mark();
    script({u("msgbox: OK")});
    w->geheZu(105); // a trench of another excavation
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    // A go-to that finds nothing leaves the record shown before in place.
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("10"));
}

TEST_P(TrenchWindow, DeleteRemovesTheTrenchItsOutlineAndItsLooseRowsTogether)
{
    fourTrenches();
    // Both shapes name trench 102 and differ in ShapeArt: 3 is the trench's outline and goes with
    // it, 4 belongs to something else with the same id and has to survive.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 102, 5, 3, 0), (2, 0, 102, 5, 4, 0)"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 0, 0, 0), (1, 2, 1, 1, 0), "
              "(2, 1, 5, 5, 0)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (102, 7)"));
    // There is no feature 999, so this row is a loose leftover. It is removed with the trench,
    // whereas an assignment to an existing feature would refuse the delete.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (999, 102)"));
    // The apostrophe has to get through two inserts on the way, the audit row and the deletion
    // log. The sort keys keep their values, so the trench stays in second place.
    execRaw(u("UPDATE tbSchnitt SET SchnittNr = 'O''Brien' WHERE SchnittID = 102"));
    // Switched on before the delete, because the log row is checked below together with the audit
    // row.
    deletionLogOn();
    frmSchnitt *w = openWindow();
    w->geheZu(102);
    const int m = mark();
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    ASSERT_EQ(textsSince(m), QStringList{u("Möchten Sie diesen/diese Schnitt löschen?")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 102")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 1")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 1")), 0);
    // The coordinates are checked along with the shape, since a delete by trench id alone would
    // take both shapes and all their points.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 2")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 2")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                      "ProtTable = 'tbSchnitt' AND ID = 102 AND Bezeichnung = 'O''Brien'")),
              1);
    // The log keeps the id, the number and the mGUID of the trench, values that can no longer be
    // read from tbSchnitt after the delete.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt WHERE ProtTable = 'tbSchnitt' AND "
                      "BFN1ID = 102 AND BFN1NAME = 'O''Brien' AND mGUID = 'g102'")),
              1);
    // The row before the deleted one is shown, the list has one trench less.
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
    EXPECT_EQ(Navigation::statusText(1), u("Datensatz wurde gelöscht "));
    // The go-to box and the record set are filled separately, so both are checked for the missing
    // trench.
    EXPECT_EQ(ctl<QComboBox>(w, "CBSchGeheZu")->count(), 3);
    EXPECT_EQ(w->rs.recordCount(), 3);
    // Showing the neighbouring record refills the boxes, which must not leave it marked as
    // changed.
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(TrenchWindow, DeleteAnsweredNoKeepsEverything)
{
    fourTrenches();
    // An outline for the shown trench, so that a removal started before the question was answered
    // would be noticed.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 104, 5, 3, 0)"));
    frmSchnitt *w = openWindow();
    script({u("msgbox: Nein")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = 40")), 4);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
}

TEST_P(TrenchWindow, DeletingTheOnlyTrenchClosesTheWindow)
{
    // The other excavation has no trench here either, so the window has nothing left to show after
    // the delete.
    trench(104, "A1", Testgrabung, 0, "A", 1, "g104");
    QPointer<frmSchnitt> w = openWindow();
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the right to add, a window could also start a new trench on an empty list, but after a
    // delete it closes.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = 40")), 0);
}

TEST_P(TrenchWindow, DeleteIsRefusedWhileAnythingStillRefersToTheTrench)
{
    // Each entry creates one single reference to trench 104, so a check that is missing shows up
    // under its own name. The find group is recorded under excavation 41 and still blocks: what
    // counts is the link, not the excavation.
    const struct
    {
        const char *what;
        const char *sql;
    } blocking[] = {
        {"assigned feature", "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 104)"},
        {"source of another excavation",
         "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
         "VALUES (1, 104, 394)"},
        {"area", "INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, Sort1, "
                 "FlaecheArt) VALUES (1, 104, '1', 1, 1)"},
        {"profile", "INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, Sort1, "
                    "FlaecheArt) VALUES (1, 104, 'P1', 1, 2)"},
        {"find group", "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                       "FndSchnitt) VALUES (1, '1', 41, 1, ' ', 0, 104)"},
    };
    fourTrenches();
    // The feature has to exist, because an assignment to an unknown feature counts as a loose row
    // and would not stop the delete.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, 'B1', 40, 1, ' ', 0)"));
    frmSchnitt *w = openWindow();
    // One window serves all cases, since a refused delete leaves it on the same trench.
    for (const auto &b : blocking) {
        SCOPED_TRACE(b.what);
        execRaw(u(b.sql));
        const int m = mark();
        script({u("msgbox: OK")});
        ctl<QPushButton>(w, "btnDelete")->click();
        EXPECT_EQ(textsSince(m), QStringList{u("Es stehen noch andere Daten mit dem/der Schnitt "
                                               "in Beziehung. Löschen Sie erst die Bezüge!")});
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104")), 1);
        // All four tables are emptied after each case, so that the next refusal can only come from
        // its own row.
        execRaw(u("DELETE FROM tbSchnittZuordnung"));
        execRaw(u("DELETE FROM tbQuellenBezug"));
        execRaw(u("DELETE FROM tbFlaeche"));
        execRaw(u("DELETE FROM tbFundGrp"));
    }
}

// A commit the database refuses (here a check it defers to the end of the
// transaction, until a row in commit_gate allows it) stores nothing of the
// edits: the failure is reported, the edits stay in the boxes, the window
// stays on the trench, and a later Save stores them.
TEST_P(TrenchWindow, RefusedCommitKeepsTheEditsUnsaved)
{
    fourTrenches();
    // While this table is empty, commits that include an audit row fail; a row with id 1 lets them
    // through.
    execRaw(u("CREATE TABLE commit_gate (id INTEGER PRIMARY KEY)"));
    if (kind() == 0) {
        // In SQLite a deferred foreign key does the refusing: the row written by the trigger
        // points at gate 1, and the missing target is only noticed at the commit.
        execRaw(u("CREATE TABLE commit_check (gate INTEGER REFERENCES commit_gate (id) "
                  "DEFERRABLE INITIALLY DEFERRED)"));
        // The trigger sits on the audit table, so the refusal hits the window's own store, which
        // writes an audit row in the same transaction.
        execRaw(u("CREATE TRIGGER commit_refused AFTER INSERT ON tbProtokoll BEGIN "
                  "INSERT INTO commit_check VALUES (1); END"));
        // SQLite ignores foreign keys on a connection until they are switched on, and then the
        // commit would succeed.
        execRaw(u("PRAGMA foreign_keys = ON"));
    } else {
        // On the server a function looks at the gate table itself and raises an error while it is
        // empty.
        execRaw(u("CREATE FUNCTION commit_refused() RETURNS trigger AS $$ BEGIN IF NOT EXISTS "
                  "(SELECT 1 FROM commit_gate) THEN RAISE EXCEPTION 'refused'; END IF; "
                  "RETURN NULL; END $$ LANGUAGE plpgsql"));
        // PostgreSQL can only put off constraint triggers to the end of the transaction, and those
        // have to be declared for each row.
        execRaw(u("CREATE CONSTRAINT TRIGGER commit_refused AFTER INSERT ON tbProtokoll "
                  "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                  "commit_refused()"));
    }
    // The two cases reach the same store by different roads: directly through Save, and through
    // Yes to the change question. The second therefore needs one more answer.
    const struct
    {
        const char *what;
        QStringList answers;
        std::function<void(frmSchnitt *)> store;
    } cases[] = {
        {"Save", {u("error: 2")}, [](frmSchnitt *w) { w->btnSpeichern_Click(); }},
        {"Yes to the change question before a go-to",
         {u("msgbox: Ja"), u("error: 2")},
         [](frmSchnitt *w) {
             auto *goTo = ctl<QComboBox>(w, "CBSchGeheZu");
             // Entry 0 is A1, the trench already shown. The change question comes before the
             // go-to, so the target does not matter here.
             goTo->setCurrentIndex(0);
             ctl<QPushButton>(w, "btnGehZu")->click();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmSchnitt> w = openWindow();
        ASSERT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu beschrieben"));
        const int m = mark();
        script(c.answers);
        // The window has to report the failed commit itself; an exception reaching the caller
        // would end the event handler.
        EXPECT_NO_THROW(c.store(w));
        const QStringList texts = textsSince(m);
        // As many messages as answers: the error is reported once, and no further question follows
        // it.
        EXPECT_EQ(texts.size(), c.answers.size()) << texts.join(u(" / ")).toStdString();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = "
                          "'neu beschrieben'")),
                  0);
        // The audit row is written before the commit and has to disappear with it.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
        EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->toPlainText(), u("neu beschrieben"));
        EXPECT_TRUE(w->contentChanged);

        // From here the commit is allowed. The second Save uses the boxes as they were left, which
        // shows that the failure lost nothing and left no transaction open.
        execRaw(u("INSERT INTO commit_gate (id) VALUES (1)"));
        w->btnSpeichern_Click();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104 AND "
                          "SchnittBemerkung = 'neu beschrieben'")),
                  1);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        // The rows that point at the gate go first; while foreign keys are enforced, the gate row
        // cannot be deleted before them.
        if (kind() == 0)
            execRaw(u("DELETE FROM commit_check"));
        execRaw(u("DELETE FROM commit_gate"));
        // Clears the description, so that the next case starts with no matching row and can expect
        // a count of 0.
        execRaw(u("UPDATE tbSchnitt SET SchnittBemerkung = NULL"));
        execRaw(u("DELETE FROM tbProtokoll"));
        // Without this, a failed expectation above could leave an edit pending, and unloading
        // would ask about it.
        w->contentChanged = false;
        w->unloadForm();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(TrenchWindow, FailedOutlineRemovalKeepsTheTrenchAndWritesNoAuditRow)
{
    fourTrenches();
    // An outline (ShapeArt 3) gives the delete something to remove, which the trigger below then
    // refuses.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 104, 5, 3, 0)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (104, 7)"));
    // Both branches make deleting from tbShapes fail with an error, each in the language of its
    // database.
    if (kind() == 0) {
        execRaw(u("CREATE TRIGGER shapes_locked BEFORE DELETE ON tbShapes BEGIN "
                  "SELECT RAISE(ABORT, 'locked'); END"));
    } else {
        execRaw(u("CREATE FUNCTION shapes_locked() RETURNS trigger AS $$ BEGIN "
                  "RAISE EXCEPTION 'locked'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER shapes_locked BEFORE DELETE ON tbShapes FOR EACH ROW "
                  "EXECUTE FUNCTION shapes_locked()"));
    }
    // The log is on, so finding it empty below means that it was undone and not merely switched
    // off.
    deletionLogOn();
    frmSchnitt *w = openWindow();
    // Yes to the delete question, then the error box of the failed removal.
    script({u("msgbox: Ja"), u("error: 1")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
    // The complex link would be removed by the same delete. It is still there, so the steps are
    // undone as one.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
}

TEST_P(TrenchWindow, ListsShowTheTrenchsFeaturesSourcesAndComplexes)
{
    Module1::setIsExtendedMode(true);
    fourTrenches();
    // The ids run against the number order: 501 is B10 and 502 is B2, so the list has to follow
    // the sort keys.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, 'B10', 40, 10, ' ', 0), (502, 'B2', 40, 2, ' ', 0)"));
    // Feature 999 does not exist and must not produce a row. The last pair links B10 to trench
    // 101, which is shown further down.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 104), (502, 104), "
              "(999, 104), (501, 101)"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
              "(9001, 39, 'Foto')"));
    // Listed in the order of their file names, not their designations.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Sort2, "
              "Sort3) VALUES (1, 'Zeta', 'a.jpg', 9001, 40, 0, ' ', 0), "
              "(2, 'Alpha', 'b.jpg', 9001, 40, 0, ' ', 0), "
              "(3, 'Fremd', 'c.jpg', 9001, 41, 0, ' ', 0), "
              "(4, 'Andere Art', 'd.jpg', 9001, 40, 0, ' ', 0)"));
    // Only sources 1 and 2 may appear: 3 belongs to excavation 41, and 4 is linked under another
    // category number, 395.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(1, 104, 394), (2, 104, 394), (3, 104, 394), (4, 104, 395)"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, Sort1) VALUES "
              "(7, 'K7', 7), (8, 'K8', 8)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (104, 8)"));
    frmSchnitt *w = openWindow();
    // Turns a list into one string per row with the cells joined by "|", including the id column,
    // for example "502|B2".
    auto rows = [](QTreeWidget *list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(u("|"));
        }
        return out;
    };
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    EXPECT_EQ(rows(features), (QStringList{u("502|B2"), u("501|B10")}));
    EXPECT_EQ(rows(sources), (QStringList{u("1|Zeta|Foto"), u("2|Alpha|Foto")}));
    // The first row is the entry for a new link. K7 exists but is not assigned to the trench, so
    // only K8 follows.
    EXPECT_EQ(rows(complexes), (QStringList{u("Neu...|Neu..."), u("8|K8")}));
    EXPECT_TRUE(complexes->selectedItems().isEmpty());

    // Moving on refills all three for the next trench.
    w->geheZu(102);
    // Trench 102 has no links, so rows that remain here would be those of the trench before.
    EXPECT_TRUE(rows(features).isEmpty());
    EXPECT_TRUE(rows(sources).isEmpty());
    EXPECT_EQ(rows(complexes), QStringList{u("Neu...|Neu...")});
    // The last trench in number order is 10 (id 101), the only other one with an assigned feature.
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(rows(features), QStringList{u("501|B10")});

    // A new trench starts with empty lists.
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_TRUE(rows(features).isEmpty());
    EXPECT_TRUE(rows(sources).isEmpty());
    // Extended mode is a setting of the whole run, so it is taken back for the tests that follow.
    Module1::setIsExtendedMode(false);
}

TEST_P(TrenchWindow, WithoutExcavationThePlaceholderRowIsNotShown)
{
    // The schema keeps a placeholder trench under excavation 0.
    ASSERT_GE(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = 0")), 1);
    // With excavation 0 the placeholder row matches the filter by number alone, so the window has
    // to leave it out by itself.
    Navigation::setAktAsgID(0);
    const int m = mark();
    script({u("msgbox: OK")});
    QPointer<frmSchnitt> w = openWindow();
    // The window may have closed and been deleted while it was opening, in which case there is no
    // box to read.
    if (w) {
        EXPECT_NE(ctl(w, "txtSchnittName")->text(), u("-"));
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(textsSince(m).value(0), u("Erst eine Ausgrabung auswählen!"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // The placeholder must also survive the closing of the window.
    EXPECT_GE(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittAsgNr = 0")), 1);
}

TEST_P(TrenchWindow, ActivationShowsTheCountAndDisablesTakingOverValues)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    // The current record is counted from 1 in number order, so A1 is number 1 of the four.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 4    Aktueller Datensatz Nr: 1"));
    EXPECT_FALSE(main->findChild<QMenu *>(u("mnuWerteuebernehmen"))->isEnabled());
    ctl<QPushButton>(w, "btnAdd")->click();
    ctl(w, "txtSchnittName")->setText(u("12"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_EQ(Navigation::statusText(1), u("Datensatz wurde hinzugefügt "));
    // Number 12 sorts behind 10, so the new trench is the fifth of five and the window stands on
    // it.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 5    Aktueller Datensatz Nr: 5"));
}

TEST_P(TrenchWindow, PendingGoToIsTakenOnActivationAndTheMenuMarkReset)
{
    // The second id exists, but in the other excavation. The window then says so once and stays on
    // its first trench, A1.
    const struct
    {
        const char *pending;
        const char *shown;
        QStringList messages;
    } cases[] = {
        {"102", "2", {}},
        {"105", "A1", {u("Leider nichts gefunden!")}}, // another excavation's trench
    };
    fourTrenches();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pending);
        // Set to "1" before each pass, because the window is expected to put it back to "0".
        main->findChild<QAction *>(u("mnuSchnittSuchen"))->setProperty("Tag", u("1"));
        // The id is left for the window before it exists, and the window picks it up when it
        // becomes active.
        Navigation::setGotoID(u(c.pending));
        const int m = mark();
        if (!c.messages.isEmpty())
            script({u("msgbox: OK")});
        QPointer<frmSchnitt> w = openWindow();
        EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u(c.shown));
        EXPECT_EQ(textsSince(m), c.messages);
        // Cleared even when nothing was found; otherwise each later activation would repeat the
        // message.
        EXPECT_TRUE(Navigation::gotoID().isEmpty());
        EXPECT_EQ(main->findChild<QAction *>(u("mnuSchnittSuchen"))->property("Tag").toString(),
                  u("0"));
        w->unloadForm();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(TrenchWindow, KeysAddAndSaveOnlyWhileAddingIsAllowed)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    area->activateWindow();
    QLineEdit *nr = ctl(w, "txtSchnittName");
    nr->setFocus();
    // Ctrl+S without a change stores the trench once more.
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND ID = 104")),
              1);
    QTest::keyClick(nr, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->UpdateModus);
    nr->setText(u("12"));
    // While adding, Ctrl+S does the work of the OK button: it stores the new trench and ends the
    // adding state.
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = '12'")), 1);

    // Ctrl+A selects the whole description.
    auto *text = ctl<QPlainTextEdit>(w, "txtBeschreibung");
    text->setPlainText(u("zwei Zeilen\nText"));
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    // 4 + 1 + 6 + 1 + 4 = 16: the line break counts as one character, so the selection covers both
    // lines.
    EXPECT_EQ(text->textCursor().selectedText().size(), 16);

    // Without the write right both keys do nothing.
    execRaw(u("DELETE FROM tbUserRights"));
    Navigation::setAktUserID(2);
    // Showing the record again lets the window apply the changed rights; the next line makes sure
    // that it did before the keys are tried.
    w->geheZu(104);
    ASSERT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    nr->setFocus();
    // Rows from the steps above are still in the table, so the comparison is against this number
    // and not against zero.
    const int before = count(u("SELECT COUNT(*) FROM tbProtokoll"));
    QTest::keyClick(nr, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), before);
}

TEST_P(TrenchWindow, UnsavedChangesBeforeAMove)
{
    // The neighbour of A1 in number order is 2. It is reached after a valid Yes and after No,
    // while an invalid value after Yes keeps the window on A1.
    const struct
    {
        const char *what;
        const char *x1;
        QStringList answers;
        const char *shownAfter;
        int stored;
    } cases[] = {
        {"yes, valid", "5", {u("msgbox: Ja")}, "2", 1},
        {"yes, invalid", "5a", {u("msgbox: Ja"), u("msgbox: OK")}, "A1", 0},
        {"no", "5", {u("msgbox: Nein")}, "2", 0},
    };
    fourTrenches();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the coordinate of every trench back to 0, so that a 5 found later was stored by
        // this pass.
        execRaw(u("UPDATE tbSchnitt SET SchnittKoord1X = 0"));
        frmSchnitt *w = openWindow();
        ctl(w, "txtKoord1X")->setText(u(c.x1));
        ASSERT_TRUE(w->contentChanged);
        const int m = mark();
        script(c.answers);
        ctl<QPushButton>(w, "btnVor")->click();
        const QStringList texts = textsSince(m);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.first().startsWith(u("Sie haben den Datensatz geändert")));
        // The mark is also a position in the transcript, so this entry is the first message after
        // it, the change question itself.
        EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(), u("Schnitt"));
        EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u(c.shownAfter));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittKoord1X = 5")), c.stored);
        // In the invalid case the edit is still pending here, and unloading would ask about it
        // with no answer queued.
        w->contentChanged = false;
        w->unloadForm();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Go-to, the activation by another child of the window area and closing all
// ask first; Yes stores, a refused Yes keeps the trench and its edits where
// the caller stops (Speichern still offers them), No drops the edit.
TEST_P(TrenchWindow, UnsavedChangesBeforeGoToActivationAndClose)
{
    // Three occasions on which the window has to ask about unsaved changes before it goes on.
    enum Action { GoTo, Activation, Close };
    // x1After is the coordinate box afterwards. Go-to and close keep a refused "5a" there, while
    // activation reads the record again, so the box is empty for the stored 0 or shows the stored
    // 5 as "5,000000".
    const struct
    {
        const char *what;
        Action action;
        const char *x1;
        QStringList answers;
        const char *shownAfter; // nullptr: the window is closed
        const char *x1After;
        int stored;
    } cases[] = {
        {"go-to, yes valid", GoTo, "5", {u("msgbox: Ja")}, "10", "", 1},
        {"go-to, yes invalid", GoTo, "5a", {u("msgbox: Ja"), u("msgbox: OK")}, "A1", "5a", 0},
        {"go-to, no", GoTo, "5", {u("msgbox: Nein")}, "10", "", 0},
        // Activation shows the record again whatever the answer.
        {"activation, yes valid", Activation, "5", {u("msgbox: Ja")}, "A1", "5,000000", 1},
        {"activation, yes invalid",
         Activation,
         "5a",
         {u("msgbox: Ja"), u("msgbox: OK")},
         "A1",
         "",
         0},
        {"activation, no", Activation, "5", {u("msgbox: Nein")}, "A1", "", 0},
        {"close, yes valid", Close, "5", {u("msgbox: Ja")}, nullptr, "", 1},
        {"close, yes invalid", Close, "5a", {u("msgbox: Ja"), u("msgbox: OK")}, "A1", "5a", 0},
        {"close, no", Close, "5", {u("msgbox: Nein")}, nullptr, "", 0},
    };
    fourTrenches();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("UPDATE tbSchnitt SET SchnittKoord1X = 0"));
        QPointer<frmSchnitt> w = openWindow();
        // Closing and activating act on the frame around the window, so it is remembered while it
        // is still the active one.
        QMdiSubWindow *own = area->activeSubWindow();
        ASSERT_EQ(own->widget(), w.data());
        QPointer<QMdiSubWindow> other;
        // Another child has to be active before the edit is made, or making this window active
        // again would change nothing and raise no event.
        if (c.action == Activation) {
            auto *plain = new QWidget;
            plain->setObjectName(u("otherChild"));
            other = area->addSubWindow(plain);
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->show();
            area->setActiveSubWindow(other);
            QCoreApplication::processEvents();
        }
        ctl(w, "txtKoord1X")->setText(u(c.x1));
        ASSERT_TRUE(w->contentChanged);
        const int m = mark();
        script(c.answers);
        switch (c.action) {
        case GoTo:
            // The number is typed and not picked from the list, so the go-to has to find the
            // trench by its text.
            ctl<QComboBox>(w, "CBSchGeheZu")->setEditText(u("10"));
            ctl<QPushButton>(w, "btnGehZu")->click();
            break;
        case Activation:
            area->setActiveSubWindow(own);
            break;
        case Close:
            // Closes the surrounding frame, as its close button does, so the window has to be able
            // to refuse.
            own->close();
            break;
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList texts = textsSince(m);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.first().startsWith(u("Sie haben den Datensatz geändert")));
        EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(), u("Schnitt"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittKoord1X = 5")), c.stored);
        // Every queued answer must have been used; one left over would mean that an expected
        // question did not come.
        EXPECT_TRUE(dialogs().remaining().isEmpty());
        if (!c.shownAfter) {
            // The deferred deletions were sent above, so a closed window is really gone and its
            // pointer null.
            EXPECT_TRUE(w.isNull()) << "the window closes";
        } else {
            ASSERT_FALSE(w.isNull()) << "the window stays";
            EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u(c.shownAfter));
            EXPECT_EQ(ctl(w, "txtKoord1X")->text(), u(c.x1After));
            // QByteArray compares the characters, where two plain C strings would compare
            // addresses. The condition is true only where the typed text is still shown, as in
            // "5a" and "5a"; "5" and "5,000000" differ.
            EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(),
                      QByteArray(c.x1After) == c.x1)
                << "Speichern offers the edits that are still shown";
            w->contentChanged = false;
            w->unloadForm();
        }
        // The pointer is null in the go-to and close cases, and deleting null does nothing.
        delete other.data();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+N starts adding whatever other modifier is held with it.
TEST_P(TrenchWindow, CtrlNWithOtherModifiersStillAdds)
{
    // Control is what matters: further modifiers do not stop the key, while Shift without Control
    // is ordinary typing.
    const struct
    {
        const char *what;
        Qt::KeyboardModifiers modifiers;
        bool adds;
    } cases[] = {
        {"Ctrl", Qt::ControlModifier, true},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, true},
        {"Shift alone", Qt::ShiftModifier, false},
    };
    fourTrenches();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmSchnitt> w = openWindow();
        QLineEdit *nr = ctl(w, "txtSchnittName");
        nr->setFocus();
        QTest::keyClick(nr, Qt::Key_N, c.modifiers);
        EXPECT_EQ(w->UpdateModus, c.adds);
        EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text() == u("Cancel"), c.adds);
        // The same key works as a toggle, like the button it stands for, so a second press leaves
        // the adding state.
        if (c.adds)
            QTest::keyClick(nr, Qt::Key_N, c.modifiers); // cancels again
        EXPECT_FALSE(w->UpdateModus);
        // Shift+N may have typed a letter into the number box, and the pending edit would bring up
        // the change question on unloading.
        w->contentChanged = false;
        w->unloadForm();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The length guard acts only while the server-database switch is on: it
// warns at each change of an over-long text and cuts it when the trench is
// stored.
TEST_P(TrenchWindow, LengthGuardWarnsWhileTypingAndCutsOnSaveOnlyWithTheServerSwitch)
{
    // Each text is one character above its limit, 255 and 4000, so both guards act and cut exactly
    // one character.
    const QString longNumber = QString(256, QLatin1Char('7'));
    const QString longText = QString(4001, QLatin1Char('x'));
    // With the switch on there are four messages in a fixed order: one as each text is set, then
    // one for each cut while storing.
    const struct
    {
        bool modOracle;
        QStringList messages;
        int storedNumberLength;
        int storedTextLength;
    } cases[] = {
        {true,
         {u("Die Bezeichnung ist länger als 255 Zeichen. \r\nDer Text wird beim Speichern auf "
            "255 Zeichen gekürzt."),
          u("Die Bemerkung ist länger als 4000 Zeichen. \r\nDer Text wird beim Speichern auf "
            "4000 Zeichen gekürzt."),
          u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt."),
          u("Die Bemerkung ist länger als 4000 Zeichen und wird daher gekürzt.")},
         255,
         4000},
        // Without the switch nothing is said; the description column takes
        // any length (the number column's own limit is left alone here).
        {false, {}, 1, 4001},
    };
    // The switch belongs to the whole run, so its value is kept and put back at the end.
    const bool before = mHelper::modOracle();
    fourTrenches();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.modOracle);
        mHelper::setModOracle(c.modOracle);
        QPointer<frmSchnitt> w = openWindow();
        ctl<QPushButton>(w, "btnAdd")->click();
        ASSERT_TRUE(w->UpdateModus);
        const int m = mark();
        // Builds one OK per expected message, which gives an empty queue for the case without the
        // switch.
        script(QStringList(c.messages.size(), u("msgbox: OK")));
        ctl(w, "txtSchnittName")->setText(c.modOracle ? longNumber : u("9"));
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(longText);
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        EXPECT_FALSE(w->UpdateModus);
        EXPECT_EQ(textsSince(m), c.messages);
        // The id of the new trench is not known here, so it is measured by leaving out the five
        // known ones.
        EXPECT_EQ(count(u("SELECT MAX(LENGTH(SchnittNr)) FROM tbSchnitt WHERE SchnittID NOT IN "
                          "(101, 102, 103, 104, 105)")),
                  c.storedNumberLength);
        EXPECT_EQ(count(u("SELECT MAX(LENGTH(SchnittBemerkung)) FROM tbSchnitt")),
                  c.storedTextLength);
        // Removes the new trench, since its long description would otherwise decide the maximum in
        // the next pass.
        execRaw(u("DELETE FROM tbSchnitt WHERE SchnittID NOT IN (101, 102, 103, 104, 105)"));
        w->contentChanged = false;
        w->unloadForm();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mHelper::setModOracle(before);
}

TEST_P(TrenchWindow, DeleteWorksOnADatabaseWithoutShapeTables)
{
    fourTrenches();
    // Stands for a database that was set up without the shape tables; the delete has no outline to
    // look for there.
    execRaw(u("DROP TABLE tbShapeKoordinaten"));
    execRaw(u("DROP TABLE tbShapes"));
    frmSchnitt *w = openWindow();
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 1);
    // A1 was the first trench, so there is none before it and the window shows the one after.
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("2"));
}

SEDIMO_DB_BACKENDS(TrenchWindow);

// The lists' events with stub windows for the documents they open: a
// trench (A1) with two features, two sources of its excavation and one
// complex, in the extended mode.
class TrenchLists : public TrenchWindow
{
protected:
    // A snapshot of the navigation values at the moment a window was requested. They have to be
    // copied then, since the window or the next action may change them.
    struct Opened
    {
        qint16 number;
        QString gotoID;
        qint32 schnitt, art, subID;
        bool isNew;
    };

    void SetUp() override
    {
        TrenchWindow::SetUp();
        // Without a working base fixture neither the tables nor the main window used below can be
        // relied on.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsExtendedMode(true);
        fourTrenches();
        // Sorted as record numbers these are 2 (503), 2a (502) and 10 (501), so the rows of the
        // list run against the ids.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(501, '10', 40, 10, ' ', 0), (502, '2a', 40, 2, 'A', 0), "
                  "(503, '2', 40, 2, ' ', 0)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 104), "
                  "(502, 104), (503, 104)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
                  "(9001, 39, 'Foto')"));
        // The first source's picture is a real file, so that the pop-up shows.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // Only the first picture is written. The file skizze.png is never made, which gives the
        // hover test a source without a picture.
        ASSERT_TRUE(picture.save(dataPath(u("bild.png"))));
        // The pop-up shows the picture's thumbnail, made in the archive.
        Module1::quellenarchivPath = dataDir() + u("/");
        // %1 occurs twice, and the single arg() fills both places with the data directory.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, Laufwerk, Pfad, QuellenKatID, "
                  "AsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(1, 'Planum', 'bild.png', '', '%1/', 9001, 40, 0, ' ', 0), "
                  "(2, 'Skizze', 'skizze.png', '', '%1/', 9001, 40, 0, ' ', 0)")
                    .arg(dataDir()));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(1, 104, 394), (2, 104, 394)"));
        // Both complexes belong to excavation 40, which the double-click needs; only K8 is linked
        // to the trench, and K7 is left for the dialog to add.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1) "
                  "VALUES (7, 'K7', 40, 7), (8, 'K8', 40, 8)"));
        execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (104, 8)"));

        // The complex pop-up menu of the main window; choosing its entry
        // marks it as the main window does.
        auto *menu = new QMenu(main);
        menu->setObjectName(u("mnuPopUpQuelleBfnK"));
        QAction *entry = menu->addAction(u("Gehe zu"));
        entry->setObjectName(u("mnuGehezuQuelleBfnK"));
        entry->setProperty("Tag", u("0"));
        // Choosing the entry sets its Tag to "1", and by this mark the window learns afterwards
        // which entry was chosen.
        QObject::connect(entry, &QAction::triggered, entry,
                         [entry] { entry->setProperty("Tag", u("1")); });
        menu->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));

        // All three window classes share one factory. It notes the request first and then returns
        // an empty widget, so the tests can see what would have been opened without the real
        // windows.
        for (const char *cls : {"frmBfn", "frmQuelle", "frmFlaeche"})
            Navigation::registerWindow(u(cls), [this](qint16 n) -> QWidget * {
                opened.append(context(n));
                auto *stub = new QWidget;
                stubs.append(stub);
                return stub;
            });
        // The complex assignment dialog links complex 7 and closes.
        Navigation::registerWindow(u("frmSchnittKompZu"), [this](qint16 n) -> QWidget * {
            opened.append(context(n));
            auto *d = new QDialog;
            d->setObjectName(u("frmSchnittKompZu"));
            stubs.append(d);
            return d;
        });
        // Plays the user in the assignment dialog: links complex 7 to the trench and accepts, so a
        // rebuilt list must show K7 in addition.
        dialogs().setDialogHandler(u("frmSchnittKompZu"), [this](QDialog *d) {
            execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (104, 7)"));
            d->accept();
        });
        frmThumb::install();
    }
    void closeStubs()
    {
        // The list holds QPointers, because the program may already have deleted a stub; such an
        // entry is null and deleting it does nothing.
        for (const QPointer<QWidget> &w : stubs)
            delete w.data();
        stubs.clear();
    }
    void TearDown() override
    {
        // The pop-up is removed first, while the windows it may be shown over still exist.
        frmThumb::unload();
        closeStubs();
        // The registered factories refer to this fixture, so they must not outlast it.
        Navigation::resetOpenerForTests();
        // An empty set of callbacks replaces the installed ones; those of the hover test refer to
        // local variables of that test.
        Navigation::installThumbPopup({});
        Navigation::resetContextForTests();
        TrenchWindow::TearDown();
    }
    static Opened context(qint16 n)
    {
        // The values are assigned by position, so their order has to match the fields of Opened.
        return {n,
                Navigation::gotoID(),
                Navigation::flaecheSchnittID(),
                Navigation::flaecheArt(),
                Navigation::gotoSubID(),
                Navigation::gotoNew()};
    }
    static QStringList column(QTreeWidget *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
    {
        // As in real Qt events, the held buttons are empty for a release, where the button is
        // already up, and for a move without a button.
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                          ? Qt::MouseButtons()
                          : Qt::MouseButtons(button),
                      Qt::NoModifier);
        // sendEvent() delivers at once, so the effect can be checked on the next line without
        // running the event loop.
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    static void pressEnter(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u("\r"));
        QApplication::sendEvent(w, &press);
    }
    static void doubleClick(QWidget *w, const QPoint &pos)
    {
        // The four events Qt delivers for a double-click, in their order; the list may react to
        // the first press as well as to the second one.
        mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, pos);
        mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
        mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, pos);
        mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
    }
    static QPoint at(QTreeWidget *list, int row)
    {
        // The position is relative to the viewport, so the events have to be sent to the viewport
        // and not to the list itself.
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // A point below the last item.
    static QPoint below(QTreeWidget *list) { return QPoint(10, list->viewport()->height() - 3); }

    QList<Opened> opened;
    QList<QPointer<QWidget>> stubs;
};

TEST_P(TrenchLists, SourceWithoutNameShowsABlankAndAreaLinksAreNotListed)
{
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Sort2, "
              "Sort3) VALUES (3, NULL, 'c.jpg', 9001, 40, 0, ' ', 0), "
              "(4, 'Flächenfoto', 'd.jpg', 9001, 40, 0, ' ', 0)"));
    // 396 links areas and profiles: the same number as a trench id is no
    // link to the trench.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(3, 104, 394), (4, 104, 396)"));
    frmSchnitt *w = openWindow();
    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    // In the order of the file names: bild.png, c.jpg, skizze.png.
    EXPECT_EQ(column(sources, 0), (QStringList{u("1"), u("3"), u("2")}));
    // A missing name is shown as a single blank, so the row of source 3 still has a cell of text.
    EXPECT_EQ(column(sources, 1), (QStringList{u("Planum"), u(" "), u("Skizze")}));

    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    QTreeWidgetItem *neu = complexes->topLevelItem(0);
    ASSERT_NE(neu, nullptr);
    // Both columns of the entry for a new link carry the same text in dark blue and bold, which
    // sets it apart from the real complexes.
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(neu->text(c), u("Neu..."));
        EXPECT_EQ(neu->foreground(c).color(), QColor(0, 0, 128));
        EXPECT_TRUE(ListView::isCellBold(neu, c));
    }
    EXPECT_TRUE(complexes->selectedItems().isEmpty());
}

TEST_P(TrenchLists, DoubleClickOrEnterOpensTheLinkedRecord)
{
    // Rows count from 0 in list order: row 1 of the features is 502 (2a) and row 2 is 501 (10).
    // The document numbers 3 and 11 are those the factories receive for features and for sources.
    const struct
    {
        const char *list;
        bool enter;
        int row;
        qint16 document;
        const char *id;
    } cases[] = {
        {"LVBfn", false, 1, 3, "502"},
        {"LVBfn", true, 2, 3, "501"},
        {"LVQuellen", false, 1, 11, "2"},
        {"LVQuellen", true, 0, 11, "1"},
    };
    frmSchnitt *w = openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.enter ? " Enter" : " double-click"));
        closeStubs(); // an open window would only be brought forward
        opened.clear();
        Navigation::setGotoID(QString());
        auto *list = ctl<QTreeWidget>(w, c.list);
        // Enter works on the current item, so one has to be set; the double-click finds its item
        // by the position of the mouse.
        if (c.enter) {
            list->setCurrentItem(list->topLevelItem(c.row));
            pressEnter(list);
        } else {
            doubleClick(list->viewport(), at(list, c.row));
        }
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, c.document);
        EXPECT_EQ(opened.first().gotoID, u(c.id));
    }
    // Off the items nothing opens.
    opened.clear();
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    doubleClick(features->viewport(), below(features));
    // Without a current item Enter has no record to open, just as the double-click below the last
    // row has none.
    features->setCurrentItem(nullptr);
    pressEnter(features);
    EXPECT_TRUE(opened.isEmpty());
}

// A record window that cannot open must not leave its id pending: the trench
// window, active again after the message, would go to the trench of that id.
TEST_P(TrenchLists, WindowThatDoesNotOpenLeavesNoIdPending)
{
    const struct
    {
        const char *window;
        std::function<void(frmSchnitt *)> open;
    } cases[] = {
        {"frmBfn",
         [](frmSchnitt *w) {
             auto *features = ctl<QTreeWidget>(w, "LVBfn");
             doubleClick(features->viewport(), at(features, 1)); // feature 502
         }},
        {"frmFlaeche",
         [](frmSchnitt *w) { w->findChild<QPushButton *>(u("btnflaeche(0)"))->click(); }},
    };
    // A trench with the same id as feature 502. If that id stayed pending, the window would move
    // from A1 to Z9 and the last check would notice it.
    trench(502, "Z9", Testgrabung, 0, "Z", 9, "g502");
    frmSchnitt *w = openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // An empty factory counts as none, so opening the window fails with an error.
        Navigation::registerWindow(u(c.window), {});
        const int m = mark();
        script({u("error: 2")});
        c.open(w);
        ASSERT_EQ(textsSince(m).size(), 1);
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_TRUE(textsSince(m).first().contains(u("keine Fensterfabrik registriert")));
        EXPECT_TRUE(Navigation::gotoID().isEmpty());
        EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
    }
}

TEST_P(TrenchLists, HeaderClicksSortTheFeaturesAsRecordNumbersBothWays)
{
    frmSchnitt *w = openWindow();
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    ASSERT_EQ(column(features, 1), (QStringList{u("2"), u("2a"), u("10")}));
    // Sorted another way first, so that the click has something to do.
    features->sortItems(1, Qt::DescendingOrder);
    // As plain text in descending order this is 2a, 2, 10, which differs from both orders of the
    // record numbers, so neither click can pass without sorting.
    ASSERT_EQ(column(features, 1), (QStringList{u("2a"), u("2"), u("10")}));
    QHeaderView *header = features->header();
    // Five pixels into the second column, away from the border at which a drag would change its
    // width.
    const QPoint onNumber(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNumber);
    EXPECT_EQ(column(features, 1), (QStringList{u("2"), u("2a"), u("10")}));
    // The ids move along with the numbers, so whole rows were sorted and not just the texts of one
    // column.
    EXPECT_EQ(column(features, 0), (QStringList{u("503"), u("502"), u("501")}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNumber);
    EXPECT_EQ(column(features, 1), (QStringList{u("10"), u("2a"), u("2")}));

    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    QHeaderView *sourceHeader = sources->header();
    const QPoint onName(sourceHeader->sectionViewportPosition(1) + 5, sourceHeader->height() / 2);
    // The list stands in this order already; the second click then turns it round.
    QTest::mouseClick(sourceHeader->viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(column(sources, 1), (QStringList{u("Planum"), u("Skizze")}));
    QTest::mouseClick(sourceHeader->viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(column(sources, 1), (QStringList{u("Skizze"), u("Planum")}));
}

TEST_P(TrenchLists, HoverShowsASourceOnceAndLeavingOrTheFrameClosesThePopUp)
{
    // Counting stand-in first: the same source under the mouse again after
    // the mouse left the items loads nothing new.
    QList<qint32> loads;
    // Stands for the pop-up's memory of the source it loaded last, which the list asks before
    // loading again.
    qint32 last = 0;
    Navigation::ThumbPopup counting;
    counting.lastNr = [&last] { return last; };
    counting.showPic = [&](qint32 id, float, float) {
        loads.append(id);
        last = id;
    };
    counting.showPicFE = [](qint32, float, float) {};
    Navigation::installThumbPopup(counting);
    frmSchnitt *w = openWindow();
    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    QWidget *view = sources->viewport();
    // Five moves and only two loads: twice over source 1, off the items, over source 1 again
    // without a new load, then over source 2.
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 0));
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 0) + QPoint(2, 0));
    mouse(view, QEvent::MouseMove, Qt::NoButton, below(sources));
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 0));
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 1));
    EXPECT_EQ(loads, (QList<qint32>{1, 2}));

    // The real pop-up: shown over the source with a picture, closed off the
    // items, on leaving the list, on a release off the items, on the frame.
    frmThumb::install();
    // Each entry is one way of leaving the source, and each of them must close the pop-up on its
    // own.
    const struct
    {
        const char *what;
        std::function<void()> close;
    } closers[] = {
        {"move off the items",
         [&] { mouse(view, QEvent::MouseMove, Qt::NoButton, below(sources)); }},
        {"leave the list", [&] { leave(view); }},
        {"move on the frame",
         [&] {
             QWidget *frame = ctl<QWidget>(w, "Frame1");
             mouse(frame, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
         }},
    };
    for (const auto &c : closers) {
        SCOPED_TRACE(c.what);
        // Moving off the items first makes the next move enter the source anew, whatever the
        // closer before has left behind.
        mouse(view, QEvent::MouseMove, Qt::NoButton, below(sources));
        mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 0));
        ASSERT_TRUE(frmThumb::shown());
        EXPECT_EQ(frmThumb::lastNr(), 1);
        c.close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(frmThumb::shown());
    }
    // A source without a picture file shows nothing.
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 1));
    EXPECT_FALSE(frmThumb::shown());
    // A release off the items closes a shown pop-up.
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(sources, 0));
    ASSERT_TRUE(frmThumb::shown());
    // Only the release is sent, without a press, so the closing cannot come from a click on an
    // item.
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, below(sources));
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmThumb::shown());
}

TEST_P(TrenchLists, HoverDescribesTheFeatureAndOffTheItemsClosesThePopUp)
{
    // Adds row 0 only when it is not there yet, so the statement also works on a database that
    // already has it.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) SELECT 0, '' WHERE NOT "
              "EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0)"));
    execRaw(u("UPDATE tbBefund SET BfnMemo = 'Pfostengrube' WHERE BfnID = 502"));
    frmSchnitt *w = openWindow();
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    QWidget *view = features->viewport();
    const struct
    {
        const char *what;
        std::function<void()> close;
    } closers[] = {
        {"move off the items",
         [&] { mouse(view, QEvent::MouseMove, Qt::NoButton, below(features)); }},
        {"leave the list", [&] { leave(view); }},
    };
    for (const auto &c : closers) {
        SCOPED_TRACE(c.what);
        // Row 1 is feature 502 with the number 2a, the one that was given the memo text above.
        mouse(view, QEvent::MouseMove, Qt::NoButton, at(features, 1));
        ASSERT_TRUE(frmThumb::shown());
        EXPECT_TRUE(frmThumb::descriptionText().contains(u("Befund: 2a")));
        EXPECT_TRUE(frmThumb::descriptionText().contains(u("Pfostengrube")));
        c.close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(frmThumb::shown());
    }
    // The next feature replaces the description.
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(features, 1));
    mouse(view, QEvent::MouseMove, Qt::NoButton, at(features, 0));
    // The line end belongs to the check: "Befund: 2" alone would also match the description of 2a
    // shown before.
    EXPECT_TRUE(frmThumb::descriptionText().contains(u("Befund: 2\r\n")));
}

TEST_P(TrenchLists, AreaButtonsOpenTheAreaWindowOnTheTrench)
{
    // The first two buttons show existing areas (kind 1) and profiles (kind 2), and the last two
    // add a new one of the same kinds.
    const struct
    {
        int index;
        qint32 art;
        bool isNew;
    } cases[] = {{0, 1, false}, {1, 2, false}, {2, 1, true}, {3, 2, true}};
    frmSchnitt *w = openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        opened.clear();
        auto *button = w->findChild<QPushButton *>(u("btnflaeche(%1)").arg(c.index));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, 28);
        EXPECT_EQ(opened.first().schnitt, 104);
        EXPECT_EQ(opened.first().art, c.art);
        EXPECT_EQ(opened.first().isNew, c.isNew);
        // "0" names no particular area: the window gets the trench and the kind and finds its
        // record itself.
        EXPECT_EQ(opened.first().gotoID, u("0"));
    }
    // The area window is opened afresh each time.
    EXPECT_EQ(
        std::count_if(stubs.begin(), stubs.end(),
                      [](const QPointer<QWidget> &p) { return !p.isNull() && p->isVisible(); }),
        1);
}

TEST_P(TrenchLists, AreaButtonsAreOffWhileATrenchIsAddedAndStopOnARefusedSave)
{
    frmSchnitt *w = openWindow();
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    for (int i = 0; i < 4; ++i) {
        auto *button = w->findChild<QPushButton *>(u("btnflaeche(%1)").arg(i));
        EXPECT_FALSE(button->isEnabled()) << i;
        // Qt ignores click() on a disabled button, so even a click sent by the program must not
        // open a window.
        button->click();
    }
    EXPECT_TRUE(opened.isEmpty());
    ctl(w, "txtSchnittName")->setText(u("12"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    ASSERT_FALSE(w->UpdateModus);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w->findChild<QPushButton *>(u("btnflaeche(%1)").arg(i))->isEnabled()) << i;
    EXPECT_TRUE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());

    // Unsaved changes refused on Yes: no area window.
    ctl(w, "txtKoord1X")->setText(u("5a"));
    // Yes to the change question, then the message about the invalid number. The store is refused,
    // and with it the opening of the area window.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    w->findChild<QPushButton *>(u("btnflaeche(0)"))->click();
    EXPECT_TRUE(opened.isEmpty());
    // The invalid coordinate is still pending; clearing the flag keeps the change question from
    // coming up when the window is taken down.
    w->contentChanged = false;
}

TEST_P(TrenchLists, ComplexListWhileAddingHoldsOnlyADisabledNewEntry)
{
    frmSchnitt *w = openWindow();
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    ASSERT_EQ(column(complexes, 1), (QStringList{u("Neu..."), u("K8")}));
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    ASSERT_EQ(column(complexes, 1), QStringList{u("Neu...")});
    // A trench that is still being added has no id to link to, so the entry is shown but cannot be
    // used.
    EXPECT_FALSE(complexes->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
    QWidget *view = complexes->viewport();
    // Sends the double-click in spite of the disabled entry, to show that it neither selects nor
    // opens anything.
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, at(complexes, 0));
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, at(complexes, 0));
    mouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, at(complexes, 0));
    EXPECT_TRUE(complexes->selectedItems().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // Cancelled: the trench's complexes again.
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_EQ(column(complexes, 1), (QStringList{u("Neu..."), u("K8")}));
}

TEST_P(TrenchLists, ComplexListContextMenuGoesToTheComplex)
{
    // The entry for a new link has no menu. For a complex, only the go-to entry leaves its id
    // behind; the other one must leave the id empty.
    const struct
    {
        const char *what;
        int row;
        const char *choice; // nullptr: no menu expected
        const char *gotoAfter;
    } cases[] = {
        {"new entry", 0, nullptr, ""},
        {"complex, entry chosen", 1, "mnuGehezuQuelleBfnK", "8"},
        {"complex, other entry", 1, "mnuAnderes", ""},
    };
    frmSchnitt *w = openWindow();
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    QWidget *view = complexes->viewport();
    auto *entry = main->findChild<QAction *>(u("mnuGehezuQuelleBfnK"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The old mark has to be cleared before the menu opens, or choosing the other entry would
        // still go to complex 8.
        entry->setProperty("Tag", u("1")); // left over from an earlier choice
        Navigation::setGotoID(QString());
        const int m = mark();
        if (c.choice)
            script({u("menu: ") + u(c.choice)});
        // The press selects the row under the mouse and the release opens the menu, so the
        // selection is checked between the two.
        mouse(view, QEvent::MouseButtonPress, Qt::RightButton, at(complexes, c.row));
        EXPECT_EQ(complexes->selectedItems().value(0), complexes->topLevelItem(c.row));
        mouse(view, QEvent::MouseButtonRelease, Qt::RightButton, at(complexes, c.row));
        // The menu is noted in the transcript like a message box, so its growth tells whether one
        // was shown.
        EXPECT_EQ(dialogs().transcript().size() - m, c.choice ? 1 : 0);
        EXPECT_EQ(Navigation::gotoID(), u(c.gotoAfter));
    }
    // Over empty space the press selects nothing.
    mouse(view, QEvent::MouseButtonPress, Qt::RightButton, below(complexes));
    mouse(view, QEvent::MouseButtonRelease, Qt::RightButton, below(complexes));
    EXPECT_TRUE(complexes->selectedItems().isEmpty());
}

TEST_P(TrenchLists, ComplexListTooltipFollowsTheMouse)
{
    frmSchnitt *w = openWindow();
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    QWidget *view = complexes->viewport();
    // The tooltip is looked up by the position of the mouse, so the points lie inside the second
    // column, where the name stands.
    const int nameColumn = complexes->header()->sectionViewportPosition(1) + 5;
    const struct
    {
        const char *what;
        QPoint pos;
        const char *tip;
    } cases[] = {
        {"new entry", QPoint(nameColumn, at(complexes, 0).y()),
         "Doppelklick erstellt neuen Eintrag"},
        {"complex", QPoint(nameColumn, at(complexes, 1).y()), "K8"},
        {"empty space", below(complexes),
         "Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag"},
    };
    // The cases run on one list, so each tip has to replace the one before, and over empty space
    // the name of the last complex must be gone.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mouse(view, QEvent::MouseMove, Qt::NoButton, c.pos);
        EXPECT_EQ(complexes->toolTip(), u(c.tip));
    }
}

TEST_P(TrenchLists, ComplexDoubleClickOpensTheAssignmentDialogAndRebuildsTheList)
{
    // A new link is requested with sub id 0 and the new flag, an existing one with the id of its
    // complex. The trench id travels as the go-to id in both cases.
    const struct
    {
        const char *what;
        int row;
        qint32 subID;
        bool isNew;
    } cases[] = {{"new entry", 0, 0, true}, {"complex", 1, 8, false}};
    // Row 1 is K8 before each double-click.
    frmSchnitt *w = openWindow();
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    QWidget *view = complexes->viewport();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        // The dialog stub links complex 7 each time. Without removing it, K7 would stand in row 1
        // in the second case and the wrong complex would be opened.
        execRaw(u("DELETE FROM tbSchnittKomplexZO WHERE KomplexID = 7"));
        w->BfKompListFuellen();
        ASSERT_EQ(complexes->topLevelItem(1)->text(1), u("K8"));
        mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, at(complexes, c.row));
        mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, at(complexes, c.row));
        mouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, at(complexes, c.row));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, 38);
        EXPECT_EQ(opened.first().gotoID, u("104"));
        EXPECT_EQ(opened.first().subID, c.subID);
        EXPECT_EQ(opened.first().isNew, c.isNew);
        // K7 was linked while the dialog was open, so it can only appear if the list was read
        // again afterwards.
        EXPECT_EQ(column(complexes, 1), (QStringList{u("Neu..."), u("K7"), u("K8")}));
        EXPECT_TRUE(complexes->selectedItems().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A double-click on empty space: the press there selected nothing.
    opened.clear();
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, below(complexes));
    // The press selected nothing, so the double-click finds no entry and must not fall back on an
    // earlier selection.
    mouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, below(complexes));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(TrenchLists, ComplexDoubleClickNeedsTheRightAndAComplexInTheExcavation)
{
    frmSchnitt *w = openWindow();
    auto *complexes = ctl<QTreeWidget>(w, "LVBfnKomplex");
    QWidget *view = complexes->viewport();
    // Leaves out the releases, since the press selects the entry and the double-click event alone
    // opens the dialog.
    auto doubleClickNew = [&] {
        mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, at(complexes, 0));
        mouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, at(complexes, 0));
    };
    // The excavation has no complex at all (those of the list belong to
    // another one).
    execRaw(u("UPDATE tbBfnKomplex SET BfnKomplexAsg = 41"));
    const int m = mark();
    script({u("msgbox: OK")});
    doubleClickNew();
    EXPECT_EQ(textsSince(m), QStringList{u("Sie haben keine(n) Komplex eingegeben!\r"
                                           "Geben sie erst mindestens einen ein.")});
    EXPECT_TRUE(opened.isEmpty());

    // Without write right 5 nothing happens.
    execRaw(u("UPDATE tbBfnKomplex SET BfnKomplexAsg = 40"));
    execRaw(u("DELETE FROM tbUserRights"));
    doubleClickNew();
    EXPECT_TRUE(opened.isEmpty());
    // The transcript has grown by the one message from above, so the attempt without the right was
    // silent as well as without effect.
    EXPECT_EQ(mark(), m + 1);
}

// Instantiated separately, because the line for TrenchWindow does not cover the suite derived from
// it.
SEDIMO_DB_BACKENDS(TrenchLists);

// An ordinary TEST without a fixture: the layout is calculated from the window size alone, so
// neither a window nor a database is needed.
TEST(TrenchLayout, FollowsTheWindowSize)
{
    // The expected values follow from c, a third of the width left after 405: Frame3 is 2c wide
    // (9890), Frame1 starts 270 further right (10160) and is c - 1710 wide (3235). Frame4 starts
    // at W - 1710 (13530) and Frame2 at H - 1370 (7720).
    const struct
    {
        int W, H;
        int frame3Width, frame2Top, frame4Left, frame1Left, frame1Width;
    } cases[] = {
        // c = (15240 - 405) / 3 = 4945
        {15240, 9090, 9890, 7720, 13530, 10160, 3235},
        // c = (19200 - 405) / 3 = 6265
        {19200, 13500, 12530, 12130, 17490, 12800, 4555},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.W);
        const frmSchnitt::Layout l = frmSchnitt::layoutFor(c.W, c.H, 0);
        EXPECT_EQ(l.Frame3.width(), c.frame3Width);
        EXPECT_EQ(l.Frame2.top(), c.frame2Top);
        EXPECT_EQ(l.Frame2.width(), c.W - 270);
        // Frame3 fills the height above Frame2 less 375, for the first size 7720 - 375 = 7345, and
        // the heights of the boxes inside it are derived from this.
        EXPECT_EQ(l.Frame3.height(), c.frame2Top - 375);
        EXPECT_EQ(l.Frame4.left(), c.frame4Left);
        EXPECT_EQ(l.Frame1.left(), c.frame1Left);
        EXPECT_EQ(l.Frame1.width(), c.frame1Width);
        EXPECT_EQ(l.txtBeschreibung.width(), c.frame3Width - 5160);
        // The description takes the rest of its frame in both directions, for the first size 9890
        // - 5160 = 4730 wide and 7345 - 2415 = 4930 high.
        EXPECT_EQ(l.txtBeschreibung.height(), l.Frame3.height() - 2415);
        EXPECT_EQ(l.LVBfn.width(), c.frame1Width - 420);
        EXPECT_EQ(l.LVQuellen.height(), l.Frame1.height() - 3795 - 360);
        // The complex list gets only what the fixed part above it leaves over, 7345 - 6120 = 1225
        // for the smaller window.
        EXPECT_EQ(l.LVBfnKomplex.height(), l.Frame3.height() - 6120);
        EXPECT_EQ(l.LabelAusgrabung.width(), c.frame3Width - 720);
    }
}

} // namespace
