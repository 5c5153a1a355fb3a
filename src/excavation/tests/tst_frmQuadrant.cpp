// The quadrant dialog, the feature-area dialog and the feature window's
// position tree in the quadrant scheme, on both database kinds.
#include "ExcavationTestIds.h"
#include "excavation/AsgTree.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"
#include "excavation/frmBfnFlaeche.h"
#include "excavation/frmQuadrant.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Drives the quadrant dialog, the feature-area dialog and the position tree as a user would: tests
// seed rows with raw SQL, open a dialog through play(), and let a handler click the controls
// collected here before the tables are read back. One struct serves both dialogs because their
// controls share object names. The helpers insert under feature 500, which SetUp creates, so the
// fixture must have run before them. Answers to message boxes are queued with script() ahead of
// the click that raises them.
struct QuadrantControls
{
    QLabel *heading = nullptr;
    QLineEdit *name = nullptr;
    QPlainTextEdit *memo = nullptr;
    QRadioButton *flaeche = nullptr, *profil = nullptr;
    QPushButton *ok = nullptr, *save = nullptr, *add = nullptr, *del = nullptr, *next = nullptr,
                *close = nullptr;
    QFrame *data = nullptr;
};

QuadrantControls quadrantControlsOf(QDialog *d)
{
    // findChild gives null when the dialog has no child of that name and type, so a handler may
    // only touch the controls its own dialog has.
    QuadrantControls c;
    c.heading = d->findChild<QLabel *>(u("LabelAusgrabung"));
    c.name = d->findChild<QLineEdit *>(u("txtBezeichnung"));
    c.memo = d->findChild<QPlainTextEdit *>(u("txtBeschreibung"));
    // The button index is one less than the stored kind: index 0 stands for kind 1 (Fläche), index
    // 1 for kind 2 (Profil).
    c.flaeche = d->findChild<QRadioButton *>(u("OptProfil(0)"));
    c.profil = d->findChild<QRadioButton *>(u("OptProfil(1)"));
    c.ok = d->findChild<QPushButton *>(u("btnAktualisieren"));
    c.save = d->findChild<QPushButton *>(u("btnSpeichern"));
    c.add = d->findChild<QPushButton *>(u("btnAdd"));
    c.del = d->findChild<QPushButton *>(u("btnDelete"));
    c.next = d->findChild<QPushButton *>(u("btnVor"));
    c.close = d->findChild<QPushButton *>(u("btnClose"));
    c.data = d->findChild<QFrame *>(u("Frame2"));
    return c;
}

class QuadrantDialogs : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        m_mainHasArea = false;
        RecordWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        rights(1, {1});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Grabung A', 0)"));
        Navigation::setAktAsgID(40);
        // The number 12 is what the headings name as "aus Befund 12"; the id 500 is written into
        // the quadrant and area rows below.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40)"));
        Excavation::registerWindows();
    }

    // A null name stores SQL NULL, which the dialogs show as "keine Bezeichnung". The texts go
    // into the statement as they are, so they must not hold an apostrophe.
    void quadrant(qint32 id, const char *name, const char *memo = "")
    {
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBfnID, "
                  "BfnQuadrantBezeichnung, BfnQuadrantBeschreibung) VALUES (%1, 500, %2, '%3')")
                    .arg(id)
                    .arg(name ? u("'") + u(name) + u("'") : u("NULL"))
                    .arg(u(memo)));
    }
    // The kind is pasted in without quotes, so "1" and "2" become numbers and "NULL" a real null.
    void area(qint32 id, qint32 quadrantID, const char *name, const char *kind)
    {
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBfnID, BfnFlaecheQuadID, "
                  "BfnFlaecheBezeichnung, BfnFlaecheArt) VALUES (%1, 500, %2, %3, %4)")
                    .arg(id)
                    .arg(quadrantID)
                    .arg(name ? u("'") + u(name) + u("'") : u("NULL"))
                    .arg(u(kind)));
    }
    // Runs an entry point; the handler plays the user.
    void play(const char *dialog, const std::function<void()> &entry,
              const std::function<void(QDialog *, QuadrantControls &)> &handler)
    {
        // Without this flag an entry point that shows no dialog would pass, because the
        // expectations inside the handler would simply not run.
        bool ran = false;
        // The handler refers to locals of this call, so a later showing needs its own play().
        dialogs().setDialogHandler(u(dialog), [&](QDialog *d) {
            ran = true;
            QuadrantControls c = quadrantControlsOf(d);
            handler(d, c);
        });
        entry();
        EXPECT_TRUE(ran) << dialog << " was not shown";
    }
    void showQuadrant(qint32 id, const std::function<void(QDialog *, QuadrantControls &)> &handler)
    {
        play(
            "frmQuadrant",
            [&] {
                // The dialog instance is reused between showings, so the feature is handed over
                // before each request for a record.
                frmQuadrant::instance().setBfnID(Feature);
                // True is expected for an unknown id as well: 99 is answered with a message, and
                // the dialog still opens on an existing quadrant.
                EXPECT_TRUE(frmQuadrant::instance().showQuadrant(id, false));
            },
            handler);
    }
    void showArea(qint32 quadrantID, qint32 id,
                  const std::function<void(QDialog *, QuadrantControls &)> &handler)
    {
        play(
            "frmBfnFlaeche",
            [&] {
                frmBfnFlaeche::instance().setQuadrantID(quadrantID, Feature);
                EXPECT_TRUE(frmBfnFlaeche::instance().showFlaeche(id, false));
            },
            handler);
    }
    QString lastMessage() const
    {
        // An empty transcript gives an empty string, so a missing message shows up as a failed
        // comparison and not as an access past the list.
        const QList<QJsonObject> &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(u("text")).toString();
    }
    QString lastTitle() const
    {
        const QList<QJsonObject> &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(u("title")).toString();
    }
};

// --- quadrant dialog ---------------------------------------------------------

TEST_P(QuadrantDialogs, FeatureWithoutQuadrantsOpensAddingAndOkStoresWithoutAudit)
{
    // Feature 500 has no quadrant row yet, so the dialog starts in the adding state: the add
    // button reads "Cancel" and the OK button is there.
    play(
        "frmQuadrant",
        [&] {
            frmQuadrant::instance().setBfnID(Feature);
            frmQuadrant::instance().AddQuadrant();
        },
        [&](QDialog *d, QuadrantControls &c) {
            EXPECT_EQ(d->windowTitle(), u("Quadranten"));
            EXPECT_EQ(c.add->text(), u("Cancel"));
            EXPECT_TRUE(c.ok->isVisibleTo(d));
            EXPECT_EQ(c.heading->text(), u("Quadrant keine Bezeichnung aus Befund 12"));
            expectCaptionsFit(d);
            c.name->setText(u("NO"));
            EXPECT_FALSE(c.save->isEnabled()) << "typing while adding marks nothing";
            c.ok->click();
            EXPECT_EQ(c.heading->text(), u("Quadrant NO aus Befund 12"));
            // An empty caption is the add button's resting state; it carries "Cancel" only while a
            // new record is pending.
            EXPECT_EQ(c.add->text(), QString());
            c.close->click();
        });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuadrant WHERE BfnQuadrantBfnID = 500 AND "
                      "BfnQuadrantBezeichnung = 'NO'")),
              1);
    // The area dialog writes an "angelegt" row at this point, the quadrant dialog does not. Among
    // the quadrant tests only the one that deletes expects an audit row.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(QuadrantDialogs, ClosingWhileAddingAsksAndYesKeepsTheDialogOpen)
{
    // The answers are used in order: the first close gets Yes and stays open, the second gets No
    // and closes.
    script({"msgbox: Ja", "msgbox: Nein"});
    play(
        "frmQuadrant",
        [&] {
            frmQuadrant::instance().setBfnID(Feature);
            frmQuadrant::instance().AddQuadrant();
        },
        [&](QDialog *d, QuadrantControls &c) {
            c.name->setText(u("NO"));
            c.close->click();
            EXPECT_EQ(lastTitle(), u("Achtung, nicht abgeschlossener Vorgang"));
            EXPECT_TRUE(d->isVisible()) << "Yes keeps the new record to finish it";
            EXPECT_EQ(c.add->text(), u("Cancel"));
            c.close->click();
            EXPECT_FALSE(d->isVisible()) << "No drops it";
        });
    // The name typed above was never confirmed with OK, so no row may exist after either answer.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuadrant")), 0);
}

TEST_P(QuadrantDialogs, AddInsideTheOpenDialogHeadsWithQuestionMark)
{
    quadrant(1, "A");
    showQuadrant(1, [&](QDialog *, QuadrantControls &c) {
        EXPECT_EQ(c.heading->text(), u("Quadrant A aus Befund 12"));
        c.add->click();
        // Adding from a shown record heads with "?", while opening the dialog for a feature
        // without quadrants heads with "keine Bezeichnung".
        EXPECT_EQ(c.heading->text(), u("Quadrant ? aus Befund 12"));
        EXPECT_TRUE(c.name->text().isEmpty());
        c.add->click(); // cancel the new record
        EXPECT_EQ(c.heading->text(), u("Quadrant A aus Befund 12"));
        c.close->click();
    });
}

TEST_P(QuadrantDialogs, RenameAsksAndCancelRereadsDescriptionAloneAsksNothing)
{
    // The rename question depends on the stored designation: A to B asks, A to A with a new
    // description does not, and NULL to B does not either, because there was no name to change. A
    // null answer means that no question is expected.
    struct Case
    {
        const char *name, *memo, *answer, *storedName, *storedMemo;
        const char *storedBefore; // nullptr: no designation
    } cases[] = {{"B", "neu", "msgbox: OK", "B", "neu", "A"},
                 {"B", "neu", "msgbox: Abbrechen", "A", "alt", "A"},
                 {"A", "neu", nullptr, "A", "neu", "A"},
                 {"B", "neu", nullptr, "B", "neu", nullptr}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.answer ? k.answer : "no question");
        execRaw(u("DELETE FROM tbQuadrant"));
        quadrant(1, k.storedBefore, "alt");
        if (k.answer)
            script({u(k.answer)});
        showQuadrant(1, [&](QDialog *, QuadrantControls &c) {
            c.memo->setPlainText(u(k.memo));
            c.name->setText(u(k.name));
            EXPECT_TRUE(c.save->isEnabled());
            c.save->click();
            if (k.answer) {
                EXPECT_EQ(lastTitle(), u("Änderung Bezeichnung"));
            }
            // Only the second case cancels. The name must then be back at A, and the description
            // edit is lost with it, as the stored "alt" shows below.
            if (QString::fromUtf8(k.answer ? k.answer : "").contains(u("Abbrechen"))) {
                EXPECT_EQ(c.name->text(), u("A")) << "Cancel re-reads the record";
            }
            c.close->click();
        });
        // Joining the columns checks both with one read, for example "A|alt" after Cancel. A NULL
        // in either column would make the whole value NULL and fail the comparison.
        EXPECT_EQ(scalarRaw(u("SELECT BfnQuadrantBezeichnung || '|' || BfnQuadrantBeschreibung "
                              "FROM tbQuadrant"))
                      .toString(),
                  u(k.storedName) + u("|") + u(k.storedMemo));
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(QuadrantDialogs, UnsavedChangesQuestionOnMoving)
{
    // Yes stores and moves, and No moves without storing. In the last case Yes leads to the rename
    // question, and cancelling that stops the move as well.
    struct Case
    {
        QStringList answers;
        const char *storedMemo;
        bool moved;
    } cases[] = {{{u("msgbox: Ja")}, "neu", true},
                 {{u("msgbox: Nein")}, "alt", true},
                 {{u("msgbox: Ja"), u("msgbox: Abbrechen")}, "alt", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.answers.join(u(",")).toStdString());
        execRaw(u("DELETE FROM tbQuadrant"));
        quadrant(1, "A", "alt");
        quadrant(2, "B", "");
        script(k.answers);
        showQuadrant(1, [&](QDialog *, QuadrantControls &c) {
            c.memo->setPlainText(u("neu"));
            if (k.answers.size() > 1)
                c.name->setText(u("umbenannt"));
            // The position of the first message the click raises. The last entry would not do,
            // since the rename question may follow the change question.
            const qsizetype before = dialogs().transcript().size();
            c.next->click();
            ASSERT_GT(dialogs().transcript().size(), before);
            EXPECT_EQ(dialogs().transcript().at(before).value(u("title")).toString(),
                      u("Fläche/Profil"));
            EXPECT_EQ(c.heading->text(),
                      k.moved ? u("Quadrant B aus Befund 12") : u("Quadrant A aus Befund 12"));
            c.close->click();
        });
        EXPECT_EQ(scalarRaw(u("SELECT BfnQuadrantBeschreibung FROM tbQuadrant WHERE "
                              "BfnQuadrantID = 1"))
                      .toString(),
                  u(k.storedMemo));
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0) << "no audit row on this road";
}

TEST_P(QuadrantDialogs, DeleteRefusedWhileAnAreaExistsAndTheOnlyOneCloses)
{
    // The area row points at quadrant 1, which is what blocks the first delete.
    quadrant(1, "A");
    area(10, 1, "1", "1");
    showQuadrant(1, [&](QDialog *d, QuadrantControls &c) {
        script({"msgbox: OK"});
        c.del->click();
        EXPECT_EQ(lastMessage(), u("Diesem Quadranten sind noch Flächen/Profile zugeordnet. "
                                   "Löschen Sie bitte erst diese Zuordnungen!"));
        EXPECT_TRUE(d->isVisible());
        // The row is removed directly in the table while the dialog stays open, so the second
        // delete only succeeds if the check reads the database at each click.
        execRaw(u("DELETE FROM tbBfnFlaeche"));
        script({"msgbox: Ja"});
        c.del->click();
        EXPECT_FALSE(d->isVisible()) << "deleting the only quadrant closes the dialog";
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuadrant")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuadrant' AND "
                      "Vorgang = 'gelöscht' AND ID = 1")),
              1);
    // The reused dialog opens on the next feature's quadrants as a fresh one.
    quadrant(2, "A");
    quadrant(3, "B");
    // The last delete left the dialog without a record. Next and Delete being enabled shows that
    // this state does not carry over to the next opening.
    showQuadrant(2, [&](QDialog *, QuadrantControls &c) {
        EXPECT_TRUE(c.next->isEnabled());
        EXPECT_TRUE(c.del->isEnabled());
        c.next->click();
        EXPECT_EQ(c.heading->text(), u("Quadrant B aus Befund 12"));
        c.close->click();
    });
}

TEST_P(QuadrantDialogs, GotoUnknownQuadrantStaysAndWithoutRightIsReadOnly)
{
    quadrant(1, "A");
    execRaw(u("DELETE FROM tbUserRights"));
    // The message appears while the dialog is opening, so its answer has to be queued before
    // showQuadrant().
    script({"msgbox: OK"});
    showQuadrant(99, [&](QDialog *, QuadrantControls &c) {
        EXPECT_EQ(lastMessage(), u("Leider nichts gefunden!"));
        // Id 99 does not exist, so the dialog stays on quadrant 1, the only one of the feature.
        EXPECT_EQ(c.heading->text(), u("Quadrant A aus Befund 12"));
        EXPECT_FALSE(c.data->isEnabled());
        EXPECT_FALSE(c.add->isEnabled());
        EXPECT_FALSE(c.del->isEnabled());
        c.close->click();
    });
}

// --- feature-area dialog -----------------------------------------------------

TEST_P(QuadrantDialogs, AreaHeadingFollowsKindAndName)
{
    quadrant(1, "NO");
    // The name follows the word for an area ("Fläche 1") but precedes it for a profile ("1
    // Profil"). A NULL kind takes the heading of a Fläche while the Profil button is the checked
    // one.
    struct Case
    {
        const char *name, *kind, *heading;
        bool flaecheChosen;
    } cases[] = {{"1", "1", "Fläche 1 von Quadrant NO aus Befund 12", true},
                 {"1", "2", "1 Profil von Quadrant NO aus Befund 12", false},
                 {"1", "NULL", "Fläche 1 von Quadrant NO aus Befund 12", false},
                 {nullptr, "1", "Fläche keine Bezeichnung von Quadrant NO aus Befund 12", true},
                 {nullptr, "2", "keine Bezeichnung Profil von Quadrant NO aus Befund 12", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.heading);
        // Each case inserts id 10 again, so the row of the case before has to go first.
        execRaw(u("DELETE FROM tbBfnFlaeche"));
        area(10, 1, k.name, k.kind);
        showArea(1, 10, [&](QDialog *d, QuadrantControls &c) {
            EXPECT_EQ(d->windowTitle(), u("Fläche/Profil"));
            EXPECT_EQ(c.heading->text(), u(k.heading));
            expectCaptionsFit(d);
            EXPECT_EQ(c.flaeche->isChecked(), k.flaecheChosen);
            EXPECT_EQ(c.profil->isChecked(), !k.flaecheChosen);
            c.close->click();
        });
    }
}

TEST_P(QuadrantDialogs, PickingTheOtherKindIsSaved)
{
    quadrant(1, "NO");
    area(10, 1, "1", "1");
    showArea(1, 10, [&](QDialog *, QuadrantControls &c) {
        c.profil->click();
        // Picking a radio button counts as an edit just as typing does, which is why Save becomes
        // available.
        EXPECT_TRUE(c.save->isEnabled());
        c.save->click();
        c.close->click();
    });
    // count() reads a single stored value here, not a number of rows: the kind went from 1 to 2.
    EXPECT_EQ(count(u("SELECT BfnFlaecheArt FROM tbBfnFlaeche")), 2);
}

TEST_P(QuadrantDialogs, NewAreaIsAFlaecheAndAuditRowsFollowTheRoad)
{
    quadrant(1, "NO");
    // Three ways of storing follow each other on one record: OK for the new row, Save for the
    // first edit, and Yes to the question on closing for the second.
    play(
        "frmBfnFlaeche",
        [&] {
            frmBfnFlaeche::instance().setQuadrantID(1, Feature);
            frmBfnFlaeche::instance().AddFlaeche();
        },
        [&](QDialog *, QuadrantControls &c) {
            EXPECT_EQ(c.heading->text(),
                      u("Fläche keine Bezeichnung von Quadrant NO aus Befund 12"));
            EXPECT_TRUE(c.flaeche->isChecked());
            c.name->setText(u("1"));
            c.ok->click(); // angelegt
            c.memo->setPlainText(u("a"));
            c.save->click(); // geändert
            c.memo->setPlainText(u("b"));
            script({"msgbox: Ja"});
            c.close->click(); // stored through the question: no audit row
        });
    // Read as kind 1, feature 500, quadrant 1 and description "b": the new row took its links from
    // setQuadrantID(), and the last edit replaced "a".
    EXPECT_EQ(scalarRaw(u("SELECT BfnFlaecheArt || '|' || BfnFlaecheBfnID || '|' || "
                          "BfnFlaecheQuadID || '|' || BfnFlaecheBeschreibung FROM tbBfnFlaeche"))
                  .toString(),
              u("1|500|1|b"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBfnFlaeche' AND "
                      "Vorgang = 'angelegt'")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBfnFlaeche' AND "
                      "Vorgang = 'geändert'")),
              1);
    // The two rows counted above are the only ones, so the store through the closing question
    // wrote none.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 2);
}

TEST_P(QuadrantDialogs, LongDescriptionWarnedAndCutOnlyWithTheSwitchOn)
{
    quadrant(1, "NO");
    area(10, 1, "1", "1");
    // One character more than the limit of 4000, so the cut removes exactly one.
    const QString longText(4001, QLatin1Char('x'));
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        mHelper::setModOracle(on);
        // One answer is for the warning raised when the text is set, the other for the save that
        // cuts it.
        if (on)
            script({"msgbox: OK", "msgbox: OK"});
        showArea(1, 10, [&](QDialog *, QuadrantControls &c) {
            c.memo->setPlainText(longText);
            if (on) {
                EXPECT_TRUE(lastMessage().startsWith(u("Die Beschreibung ist länger als 4000")));
            }
            c.save->click();
            c.close->click();
        });
        EXPECT_EQ(scalarRaw(u("SELECT BfnFlaecheBeschreibung FROM tbBfnFlaeche")).toString().size(),
                  on ? 4000 : 4001);
        // Puts a short text back, so that the next pass starts from a record within the limit.
        execRaw(u("UPDATE tbBfnFlaeche SET BfnFlaecheBeschreibung = 'kurz'"));
    }
}

TEST_P(QuadrantDialogs, AreaWithFindGroupsIsNotDeletedAndTheOnlyOneClosesWhenDeleted)
{
    quadrant(1, "NO");
    area(10, 1, "1", "1");
    // The find group refers to the area through FndBfnFlaeche = 10, and this link alone makes the
    // first delete fail.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnFlaeche) VALUES "
              "(900, '1', 40, 10)"));
    script({"msgbox: OK"});
    showArea(1, 10, [&](QDialog *d, QuadrantControls &c) {
        c.del->click();
        EXPECT_EQ(lastMessage(), u("Dieser Fläche/Profil sind noch Funde zugeordnet. Löschen Sie "
                                   "bitte erst diese Zuordnung!"));
        EXPECT_TRUE(d->isVisible());
        // As with the quadrants, the reference disappears while the dialog is open, and the next
        // click has to notice it.
        execRaw(u("DELETE FROM tbFundGrp"));
        script({"msgbox: Ja"});
        c.del->click();
        EXPECT_FALSE(d->isVisible()) << "deleting the only area closes the dialog";
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBfnFlaeche")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBfnFlaeche' AND "
                      "Vorgang = 'gelöscht' AND ID = 10")),
              1);
}

// --- the position tree -------------------------------------------------------

class QuadrantTree : public QuadrantDialogs
{
protected:
    void SetUp() override
    {
        QuadrantDialogs::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window is never shown here. The tests fill its tree directly, so the record set with
        // feature 500 is given to it by hand.
        window = new frmBfn;
        window->rs = Navigation::executeSQL(u("SELECT * FROM tbBefund WHERE BfnID = 500"));
        tree = window->findChild<QTreeWidget *>(u("TVSchnitt"));
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped early, and deleting null does nothing. The window
        // goes before the base TearDown because it holds a record set.
        delete window.data();
        // The terms are the run's: back to the built-in ones.
        Module1::Write_INI(u("NameConvention"), u("Fläche"), QString());
        Module1::Write_INI(u("NameConvention"), u("Profil"), QString());
        // Writing the entries alone is not enough; this call reads them back into the terms in
        // use, which later tests share.
        Module1::loadNameConvention();
        QuadrantDialogs::TearDown();
    }
    // Every node as its text, children indented.
    QStringList nodes() const
    {
        QStringList out;
        // Two levels cover the whole tree: the entries for quadrants at the top and those for
        // areas indented by two blanks below.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *q = tree->topLevelItem(i);
            out << q->text(0);
            for (int j = 0; j < q->childCount(); ++j)
                out << u("  ") + q->child(j)->text(0);
        }
        return out;
    }
    // Returns the first item with exactly this text, or null. The entry for a new area, whose text
    // ends in a blank, occurs once under each quadrant, so only the first of them can be found
    // this way.
    QTreeWidgetItem *node(const char *text) const
    {
        const QList<QTreeWidgetItem *> found =
            tree->findItems(u(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QPointer<frmBfn> window;
    QTreeWidget *tree = nullptr;
};

TEST_P(QuadrantTree, FeatureWithoutQuadrantsShowsOnlyTheNewEntrySelected)
{
    window->fillMainTV2();
    EXPECT_EQ(nodes(), QStringList{u("Neuer Quadrant...")});
    // After filling, the entry for a new quadrant is the current item, so there is a selection
    // even for a feature without quadrants.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(tree->topLevelItem(0)->font(0).bold());
}

TEST_P(QuadrantTree, QuadrantsInTextOrderWithAreasAndProfilesInterleaved)
{
    Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum"));
    Module1::Write_INI(u("NameConvention"), u("Profil"), u("Schnittkante"));
    Module1::loadNameConvention();
    // Proves that the changed terms are in force; otherwise the plain words "Fläche" and "Profil"
    // in the nodes below would show nothing.
    ASSERT_EQ(Module1::ncFlaeche(), u("Planum"));
    // Sorted as text, "10" comes before "2", although the ids run the other way.
    quadrant(1, "2");
    quadrant(2, "10");
    // Names and kinds are mixed on purpose: a, b, c and d must come out in name order whatever
    // their kind, and d with its NULL kind is listed as a profile.
    area(10, 2, "c", "1");
    area(11, 2, "a", "1");
    area(12, 2, "b", "2");
    area(13, 2, "d", "NULL");
    window->fillMainTV2();
    EXPECT_EQ(nodes(), (QStringList{u("Neuer Quadrant..."), u("Quadrant 10"),
                                    u("  Neue Fläche / Profil... "), u("  Fläche a"),
                                    u("  Profil b"), u("  Fläche c"), u("  Profil d"),
                                    u("Quadrant 2"), u("  Neue Fläche / Profil... ")}));
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    EXPECT_EQ(tree->currentItem()->text(0), u("Neuer Quadrant..."));
    // Keys, tags and pictures by which the tree's handlers tell the nodes apart.
    QStringList looks;
    // A node that is not found is left out of the list, so the comparison below reports it where a
    // null pointer would crash.
    for (const char *text : {"Neuer Quadrant...", "Quadrant 10", "Neue Fläche / Profil... ",
                             "Fläche a", "Profil b", "Profil d"})
        if (QTreeWidgetItem *n = node(text))
            looks << AsgTree::key(n) + u("|") + AsgTree::tag(n) + u("|") +
                         QString::number(AsgTree::image(n));
    // Each entry reads key, tag and picture number. The new-area entry carries the id of the
    // quadrant it stands under ("QID 2"), while areas and profiles carry their own ids and differ
    // by tag and picture.
    EXPECT_EQ(looks, (QStringList{u("BfnID 500|NewQ|0"), u("ID 2|F|4"), u("QID 2|NewF|0"),
                                  u("FB 11|FL|2"), u("FB 12|PR|3"), u("FB 13|PR|3")}));
}

TEST_P(QuadrantTree, DoubleClickOpensTheDialogAndRebuildsTheTree)
{
    // Ids beyond those the server's key sequence hands out first.
    quadrant(301, "NO");
    area(310, 301, "a", "1");
    window->fillMainTV2();
    play(
        "frmQuadrant", [&] { window->TVSchnitt_DblClickQuadrant(node("Neuer Quadrant...")); },
        [&](QDialog *, QuadrantControls &c) {
            EXPECT_EQ(c.add->text(), u("Cancel"));
            c.name->setText(u("SW"));
            c.ok->click();
            c.close->click();
        });
    EXPECT_NE(node("Quadrant SW"), nullptr) << "the tree was rebuilt";

    // The node is looked up again for each double-click, because the rebuild after a dialog
    // replaces the items.
    play(
        "frmQuadrant", [&] { window->TVSchnitt_DblClickQuadrant(node("Quadrant NO")); },
        [&](QDialog *, QuadrantControls &c) {
            EXPECT_EQ(c.heading->text(), u("Quadrant NO aus Befund 12"));
            c.close->click();
        });
    play(
        "frmBfnFlaeche", [&] { window->TVSchnitt_DblClickQuadrant(node("Fläche a")); },
        [&](QDialog *, QuadrantControls &c) {
            EXPECT_EQ(c.heading->text(), u("Fläche a von Quadrant NO aus Befund 12"));
            c.close->click();
        });
    // Taken by position: the first child of a quadrant is its entry for a new area, whose text is
    // the same under every quadrant.
    QTreeWidgetItem *newArea = node("Quadrant NO")->child(0);
    play(
        "frmBfnFlaeche", [&] { window->TVSchnitt_DblClickQuadrant(newArea); },
        [&](QDialog *, QuadrantControls &c) {
            c.name->setText(u("b"));
            c.profil->click();
            c.ok->click();
            c.close->click();
        });
    EXPECT_NE(node("Profil b"), nullptr);
    // A rebuild puts the selection back on the first entry, whichever node was double-clicked.
    EXPECT_EQ(tree->currentItem()->text(0), u("Neuer Quadrant..."));
}

SEDIMO_DB_BACKENDS(QuadrantDialogs);
// The derived fixture needs a line of its own, since instantiating a parameterised suite does not
// cover suites derived from it.
SEDIMO_DB_BACKENDS(QuadrantTree);

} // namespace
