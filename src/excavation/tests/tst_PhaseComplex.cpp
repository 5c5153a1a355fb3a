// The building-phase and the feature-complex window driven headless on both
// database kinds through the window opener: loading and activation, the
// record cycle, the name checks, the dating pair, go-to, deleting with the
// links that hang on a record, the lists and the resize layout.
#include "ExcavationTestIds.h"
#include "excavation/DatingLists.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/GroupWindow.h"
#include "excavation/frmBauPhaseEingabe.h"
#include "excavation/frmBfnKomplex.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Module1_switches.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "sources/frmThumb.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

struct OpenedGroup
{
    QString windowClass;
    QString gotoID;
};

// Which of the twins a case drives.
enum class Kind { Phase, Complex };

// Fixture for both twins. The two windows share GroupWindow and differ in a GroupTwin, which holds
// the names of tables, columns and controls, so one test body can drive either window by taking
// its names from twinOf().
class PhaseComplex : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        m_mainSize = QSize(1400, 1000);
        RecordWindowTest::SetUp();
        // The base SetUp returns normally even after a skip or a fatal failure, so both have to be
        // asked for before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        rights(1, {3, 4});
        // Two excavations, so that the tests can tell a list limited to the current one from a
        // list of the whole table.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        Navigation::setAktAsgID(Testgrabung);
        for (const char *name : {"mnuGehezuQuellePhase", "mnuGehezuQuelleBfnK"})
            mainEntry(name, u("1"));
        mainMenu("mnuWerteuebernehmen");
        Excavation::registerWindows();
        // Plain widgets stand in for the feature and source windows, so a double-click in a list
        // or LoadNewDoc(3) can be observed without loading a real window.
        for (const char *cls : {"frmBfn", "frmQuelle"})
            stub(cls);
    }
    void TearDown() override
    {
        Navigation::installThumbPopup({});
        frmThumb::unload();
        RecordWindowTest::TearDown();
    }

    // Inserts one raw row of rights. With the default value 1 it grants the right. The test of the
    // write right also passes an excavation's id as the right, with the value -10, to tie the user
    // to that excavation.
    void grant(qint32 user, qint32 right, qint32 value = 1)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, %3)")
                    .arg(user)
                    .arg(right)
                    .arg(value));
    }
    void stub(const char *cls)
    {
        const QString name = u(cls);
        // The lambda runs long after stub() has returned, so it takes the name by value. It also
        // holds `this`, since it writes to `opened`. The go-to id is read inside the lambda, which
        // gives the id pending at the opening and not at the registration.
        Navigation::registerWindow(name, [this, name](qint16) -> QWidget * {
            opened.append({name, Navigation::gotoID()});
            auto *w = new QWidget;
            w->setObjectName(name);
            return w;
        });
    }

    // The one place where a Kind becomes table, column and control names; the helpers and tests go
    // through it.
    static const GroupTwin &twinOf(Kind k)
    {
        return k == Kind::Phase ? frmBauPhaseEingabe::twinTable() : frmBfnKomplex::twinTable();
    }
    void record(Kind k, qint32 id, const char *name, qint32 asg, int sort1)
    {
        const GroupTwin &t = twinOf(k);
        // The first arg() call fills %1 to %4 at once; each later one fills the lowest number
        // left, so their order matters. The id replaces both places of %5. Thus record(k, 12,
        // "Mauer 2", Testgrabung, 2) inserts (12, 'Mauer 2', 40, 2, ' ', 0, 'g12').
        execRaw(u("INSERT INTO %1 (%2, %3, %4, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(%5, '%6', %7, %8, ' ', 0, 'g%5')")
                    .arg(u(t.table), u(t.key), u(t.nameColumn), u(t.asgColumn))
                    .arg(id)
                    .arg(u(name))
                    .arg(asg)
                    .arg(sort1));
    }
    // "Mauer 1", "Mauer 2" and "Mauer 3" of Testgrabung, "Mauer 1" of
    // Burgberg.
    void someRecords(Kind k)
    {
        // Sort1 rises with the id, so a window of Testgrabung opens on 11 and ends on 13. Id 21
        // repeats the name of 11 in the other excavation, which shows whether lists and name
        // checks stay within one excavation.
        record(k, 11, "Mauer 1", Testgrabung, 1);
        record(k, 12, "Mauer 2", Testgrabung, 2);
        record(k, 13, "Mauer 3", Testgrabung, 3);
        record(k, 21, "Mauer 1", Burgberg, 1);
    }
    GroupWindow *openWindow(Kind k, const QString &gotoID = QString())
    {
        // Set even when empty, so that an id left over from an earlier opening cannot steer this
        // one.
        Navigation::setGotoID(gotoID);
        // The window may close itself while it is being activated. The QPointer turns null if it
        // is deleted in processEvents(), and the cast of null returns null. A closed window that
        // still waits for its deletion can come back non-null, so callers who expect a refusal
        // look at openGroupWindows() or at its visibility.
        QPointer<QWidget> w = Navigation::LoadNewDoc(k == Kind::Phase ? 5 : 7);
        QCoreApplication::processEvents();
        return qobject_cast<GroupWindow *>(w.data());
    }
    // Counts visible windows alone, because a closed subwindow can stay in the area's list until
    // its deletion is carried out.
    QList<GroupWindow *> openGroupWindows() const
    {
        QList<GroupWindow *> out;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (auto *f = qobject_cast<GroupWindow *>(sub->widget()))
                if (sub->isVisible())
                    out << f;
        return out;
    }
    static QLineEdit *nameBox(GroupWindow *w) { return ctl(w, w->twin().nameBox); }
    static QPlainTextEdit *memoBox(GroupWindow *w)
    {
        return ctl<QPlainTextEdit>(w, w->twin().memoBox);
    }
    // The texts of one column from top to bottom as the list now stands, so comparing two calls
    // shows a change of order.
    static QStringList texts(QTreeWidget *list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
    void membersAndSources(Kind k, qint32 id);
    void sources(Kind k, qint32 id);
    // The database kind as the number that setDeleteProtocolKind() takes: 2 for PostgreSQL, 0 for
    // the other backend.
    int kind() const { return GetParam() == DbBackend::PostgreSQL ? 2 : 0; }

    QList<OpenedGroup> opened;
};

// A plain TEST: moveFrames() works from the three numbers and the design layout, so neither a
// database nor an open window is needed.
TEST(GroupLayout, MoveFramesFollowsTheWorkedExamples)
{
    const GroupWindow::Layout d = GroupWindow::designLayout(frmBauPhaseEingabe::twinTable());
    // The data frame gets three rounded quarters of W - 405, and the list frame starts 270 further
    // right and takes what is left. For 15240: 3708.75 rounds to 3709, times 3 is 11127; the list
    // starts at 11397 and is 15240 - 135 - 80 - 11397 = 3628 wide. For 15219 and 15223 the
    // quarters 3703.5 and 3704.5 both round to 3704, which gives 11112 twice.
    const struct
    {
        const char *what;
        int W, H, M;
        int dataWidth, listLeft, listWidth;
    } cases[] = {
        // (15240 - 405) / 4 = 3708.75
        {"design width", 15240, 12000, 80, 11127, 11397, 3628},
        // (15210 - 405) / 4 = 3701.25
        {"rounded down", 15210, 12000, 80, 11103, 11373, 3622},
        // (15219 - 405) / 4 = 3703.5: halves go to the even neighbour
        {"half to even below", 15219, 12000, 80, 11112, 11382, 3622},
        // (15223 - 405) / 4 = 3704.5
        {"half to even above", 15223, 12000, 80, 11112, 11382, 3626},
        {"no margin reaches the edge", 15240, 12000, 0, 11127, 11397, 3708},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const GroupWindow::Layout r = GroupWindow::moveFrames(c.W, c.H, c.M, d);
        EXPECT_EQ(r.data.width(), c.dataWidth);
        EXPECT_EQ(r.list.left(), c.listLeft);
        EXPECT_EQ(r.list.width(), c.listWidth);
        // QRect::right() is left + width - 1, hence the + 1 for the real edge. In the first case
        // 11397 + 3628 = 15025, which equals 15240 - 135 - 80. The bottom edges below are treated
        // in the same way.
        EXPECT_EQ(r.list.right() + 1, c.W - 135 - c.M);
        EXPECT_EQ(r.bar.top(), c.H - 1370);
        EXPECT_EQ(r.data.height(), c.H - 1505);
        EXPECT_EQ(r.bar.width(), c.W - (270 + c.M));
        EXPECT_EQ(r.text.width(), r.data.width() - 480);
        EXPECT_EQ(r.text.bottom() + 1, r.data.height() - 240);
        EXPECT_EQ(r.LVBfn.width(), r.list.width() - 720);
        EXPECT_EQ(r.LVQuellen.width(), r.LVBfn.width());
        // The source list ends as far above its frame's edge as the text
        // box above the data frame's.
        EXPECT_EQ(r.list.height() - (r.LVQuellen.bottom() + 1),
                  r.data.height() - (r.text.bottom() + 1));
    }
}

// Goes through records or none, with or without the right, for both twins. With records the first
// one is shown, and the right decides whether it can be edited. Without records the right leads
// straight to a new one, and without the right the window gives a message and closes.
TEST_P(PhaseComplex, LoadAndActivationFollowRecordsAndRight)
{
    const struct
    {
        const char *what;
        Kind kind;
        bool records, right;
        bool open, adding;
    } cases[] = {
        {"phases, right", Kind::Phase, true, true, true, false},
        {"phases, no right", Kind::Phase, true, false, true, false},
        {"no phase, right", Kind::Phase, false, true, true, true},
        {"no phase, no right", Kind::Phase, false, false, false, false},
        {"complexes, right", Kind::Complex, true, true, true, false},
        {"complexes, no right", Kind::Complex, true, false, true, false},
        {"no complex, right", Kind::Complex, false, true, true, true},
        {"no complex, no right", Kind::Complex, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with both tables and the rights empty. The rights have to go as well,
        // because SetUp has already granted some, and the cases without a right would otherwise
        // pass as cases with one.
        execRaw(u("DELETE FROM tbBauphase"));
        execRaw(u("DELETE FROM tbBfnKomplex"));
        execRaw(u("DELETE FROM tbUserRights"));
        if (c.records)
            someRecords(c.kind);
        if (c.right)
            grant(1, twinOf(c.kind).right);
        const int m = mark();
        // Queued before the window opens, because the message comes up during the opening.
        if (!c.open)
            script({u("msgbox: OK")});
        GroupWindow *w = openWindow(c.kind);
        flush();
        // In this branch w is left alone: after flush() it may point to a window that has been
        // deleted.
        if (!c.open) {
            EXPECT_EQ(textsSince(m),
                      QStringList{u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                                    "Berechtigung einen neuen anzulegen.\r\n"
                                    "Das Fenster wird geschlossen.")});
            EXPECT_TRUE(openGroupWindows().isEmpty());
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(textsSince(m).isEmpty());
        EXPECT_EQ(w->UpdateModus, c.adding);
        // isVisibleTo() asks whether the button would show if the window did, so the result does
        // not hang on the main window being on screen.
        EXPECT_EQ(ctl<QPushButton>(w, "btnAktualisieren")->isVisibleTo(w), c.adding);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        EXPECT_FALSE(w->contentChanged);
        if (c.adding) {
            EXPECT_EQ(nameBox(w)->text(), QString());
            EXPECT_EQ(Navigation::statusText(3), u("Letzte Änderung: nicht erfasst"));
        } else {
            EXPECT_EQ(nameBox(w)->text(), u("Mauer 1"));
            EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(),
                      u("Testgrabung - ") + (c.kind == Kind::Phase ? Module1::ncNamePhase()
                                                                   : Module1::ncNameKomplex()));
            // Without the right the record is still shown, but its frame is locked and it can be
            // neither deleted nor followed by a new one.
            EXPECT_EQ(ctl<QWidget>(w, "Frame3")->isEnabled(), c.right);
            EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->isEnabled(), c.right);
            EXPECT_EQ(ctl<QPushButton>(w, "btnDelete")->isEnabled(), c.right);
        }
        if (c.adding) {
            // Cancelling the only record closes the window.
            ctl<QPushButton>(w, "btnAdd")->click();
            flush();
            EXPECT_TRUE(openGroupWindows().isEmpty());
        } else {
            w->unloadForm();
            flush();
        }
    }
}

TEST_P(PhaseComplex, RecordCycleStoresRenamesAddsAndDeletes)
{
    // Entry 502 is a sub-entry of 501, to which its AuswahlNr points; 501 has NULL there and is a
    // main entry.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung) VALUES (501, 'Mittelalter', 1, NULL, 1), "
              "(502, 'Hochmittelalter', 1, 501, 1)"));
    Module1::setIsExtendedMode(true);
    // Set before the first write, to match the database under test; the end of this test looks for
    // the deletion in tbStratDelProt.
    mDBHelper::setDeleteProtocolKind(kind());
    auto *w = qobject_cast<frmBauPhaseEingabe *>(openWindow(Kind::Phase));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    nameBox(w)->setText(u("Mauer 1"));
    auto *main = ctl<QComboBox>(w, "CBDatierung");
    auto *sub = ctl<QComboBox>(w, "CBDatierung2");
    // Setting an index in code does not send QComboBox's activated signal, which reports a user's
    // choice. The handler is therefore called by hand, and it fills the second combo with the
    // sub-entries of 501, here one.
    main->setCurrentIndex(main->findData(501));
    w->datingClicked(main);
    ASSERT_EQ(sub->count(), 1);
    sub->setCurrentIndex(0);
    w->datingClicked(sub);
    // While a record is being added the save button stays off; btnAktualisieren stores it and ends
    // the adding.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    ASSERT_FALSE(w->UpdateModus);
    // A chosen sub-entry takes the place of its main entry: the row holds 502 and not 501.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase WHERE Bezeichnung = 'Mauer 1' AND "
                      "BauPhaseAsg = 40 AND BauPhaseDatierung = 502")),
              1);

    nameBox(w)->setText(u("Mauer 2"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    script({u("msgbox: OK")}); // the rename question
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_FALSE(w->contentChanged);

    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    // A new record starts without a dating, although the record shown before had one.
    EXPECT_EQ(main->currentIndex(), -1);
    nameBox(w)->setText(u("Mauer 10"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_EQ(nameBox(w)->text(), u("Mauer 10"));
    // The go-to list is filled again after storing and now offers both phases.
    EXPECT_EQ(ctl<QComboBox>(w, "CBBPhGeheZu")->count(), 2);

    const int m = mark();
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Möchten Sie diese ") + Module1::ncNamePhase() + u(" löschen?")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase WHERE Bezeichnung = 'Mauer 2' AND "
                      "BauPhaseDatierung = 502")),
              1);
    // The deleted record was the last in the list, so the one before it is shown.
    EXPECT_EQ(nameBox(w)->text(), u("Mauer 2"));
    QStringList audit;
    // One row per write, in the order of writing. The rename is logged under the new name, so
    // "Mauer 1" appears once, for its creation.
    Recordset r(Navigation::executeSQL(
        u("SELECT Vorgang, Bezeichnung FROM tbProtokoll WHERE ProtTable = 'tbBauphase' "
          "ORDER BY ProtID")));
    for (; !r.isEOF(); r.moveNext())
        audit << r.field(0).toString() + u(" ") + r.field(1).toString();
    EXPECT_EQ(audit, (QStringList{u("angelegt Mauer 1"), u("geändert Mauer 2"),
                                  u("angelegt Mauer 10"), u("gelöscht Mauer 10")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt WHERE ProtTable = 'tbBauphase' AND "
                      "BFN1NAME = 'Mauer 10'")),
              1);
}

// Calls SchreibeDaten() directly, to see its return value next to the message. A name must be
// present, and it must be free within its own excavation whatever its letter case.
TEST_P(PhaseComplex, SchreibeDatenChecksTheName)
{
    const QString exists = u("Die Bezeichnung existiert schon, geben Sie bitte eine andere ein.\r\n"
                             "Drücken Sie OK, um es zu wiederholen.");
    const QString missing = u("Bitte erst eine Bezeichnung eingeben.\r\n"
                              "Drücken Sie OK, um es zu wiederholen.");
    const struct
    {
        const char *what;
        Kind kind;
        bool adding;
        const char *name;
        const char *message; // "" none, "exists", "missing"
        bool stored;
    } cases[] = {
        {"empty", Kind::Phase, true, "", "missing", false},
        {"zero", Kind::Complex, true, "0", "missing", false},
        {"other letter case", Kind::Phase, true, "mauer 2", "exists", false},
        {"other letter case complex", Kind::Complex, true, "MAUER 2", "exists", false},
        {"underscore is no wildcard", Kind::Phase, true, "Mauer_2", "", true},
        {"name of another excavation", Kind::Complex, true, "Mauer 1b", "", true},
        {"apostrophe", Kind::Phase, true, "O'Brien", "", true},
        {"own name unchanged", Kind::Phase, false, "Mauer 1", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbBauphase"));
        execRaw(u("DELETE FROM tbBfnKomplex"));
        someRecords(c.kind);
        record(c.kind, 22, "Mauer 1b", Burgberg, 1);
        GroupWindow *w = openWindow(c.kind);
        ASSERT_NE(w, nullptr);
        // When not adding, the window shows record 11, so "Mauer 1" is that record's own name.
        if (c.adding)
            ctl<QPushButton>(w, "btnAdd")->click();
        nameBox(w)->setText(u(c.name));
        memoBox(w)->setPlainText(u("neu"));
        const int m = mark();
        // The first character tells an empty message from a named one; only a case with a message
        // gets an answer queued.
        if (*c.message)
            script({u("msgbox: OK")});
        const bool written = w->SchreibeDaten();
        EXPECT_EQ(written, c.stored);
        // QByteArray compares the characters; == between two const char pointers would compare
        // addresses.
        if (QByteArray(c.message) == "exists")
            EXPECT_EQ(textsSince(m), QStringList{exists});
        else if (QByteArray(c.message) == "missing")
            EXPECT_EQ(textsSince(m), QStringList{missing});
        else
            EXPECT_TRUE(textsSince(m).isEmpty());
        if (c.adding)
            ctl<QPushButton>(w, "btnAdd")->click(); // cancel
        // Drops what is still pending on the record set, and the next line drops the change mark,
        // so that unloadForm() finds nothing to ask about and uses no scripted answer.
        w->rs.cancelUpdate();
        w->contentChanged = false;
        w->unloadForm();
        flush();
    }
}

TEST_P(PhaseComplex, WithoutExcavationAddingIsRefusedAndThePlaceholderIsNotShown)
{
    // The schema keeps the complex "-" with key 0 under excavation 0.
    ASSERT_EQ(count(u("SELECT COUNT(*) FROM tbBfnKomplex WHERE BfnKomplexID = 0 AND "
                      "BfnKomplexAsg = 0")),
              1);
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        const GroupTwin &t = twinOf(k);
        SCOPED_TRACE(t.table);
        Navigation::setAktAsgID(0);
        const QString rows = u("SELECT COUNT(*) FROM ") + u(t.table);
        // Counted beforehand and not expected to be 0, because the table of complexes holds the
        // placeholder row.
        const int before = count(rows);
        const int m = mark();
        script({u("msgbox: OK")});
        // The refusal may close and delete the window at any point up to flush(), so it is held in
        // a QPointer and tested before each use.
        QPointer<GroupWindow> w = openWindow(k);
        if (w) {
            EXPECT_FALSE(w->UpdateModus);
            EXPECT_NE(nameBox(w)->text(), u("-"));
            EXPECT_EQ(ctl<QComboBox>(w, t.goToCombo)->findText(u("-")), -1);
        }
        flush();
        EXPECT_EQ(textsSince(m), QStringList{u("Erst eine Ausgrabung auswählen!")});
        // Deleted and merely hidden both count as closed.
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(count(rows), before);
        if (w)
            w->unloadForm();
        flush();
    }
}

TEST_P(PhaseComplex, CancelledRenameRestoresEveryBoxAndBothCombos)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung) VALUES (501, 'Mittelalter', 1, NULL, 1), "
              "(502, 'Hochmittelalter', 1, 501, 1), (503, 'Neuzeit', 1, NULL, 2)"));
    someRecords(Kind::Phase);
    // Gives record 11 a sub-entry and a memo, so that each box has a stored value to return to.
    execRaw(u("UPDATE tbBauphase SET BauPhaseDatierung = 502, BauphaseMemo = 'alt' WHERE "
              "BauPhaseID = 11"));
    auto *w = qobject_cast<frmBauPhaseEingabe *>(openWindow(Kind::Phase));
    ASSERT_NE(w, nullptr);
    auto *main = ctl<QComboBox>(w, "CBDatierung");
    auto *sub = ctl<QComboBox>(w, "CBDatierung2");
    EXPECT_EQ(main->currentText(), u("Mittelalter"));
    EXPECT_EQ(sub->currentText(), u("Hochmittelalter"));
    // Filling the boxes and combos on loading must not count as an edit.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    nameBox(w)->setText(u("Mauer 9"));
    memoBox(w)->setPlainText(u("neu"));
    // The switch to 503 also changes the second combo, whose list depends on the first. The cancel
    // therefore has to bring back the list of 501 as well as the choice of 502 in it.
    main->setCurrentIndex(main->findData(503));
    w->datingClicked(main);
    script({u("msgbox: Abbrechen")});
    // The new name raises the rename question. Abbrechen makes SchreibeDaten() return false and
    // puts the stored values back into the boxes.
    EXPECT_FALSE(w->SchreibeDaten());
    EXPECT_EQ(nameBox(w)->text(), u("Mauer 1"));
    EXPECT_EQ(memoBox(w)->toPlainText(), u("alt"));
    EXPECT_EQ(main->currentText(), u("Mittelalter"));
    EXPECT_EQ(sub->currentText(), u("Hochmittelalter"));
}

TEST_P(PhaseComplex, DatingPairYieldsTheChosenEntry)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung, UFG, MA, NZ) VALUES (501, 'Mittelalter', 1, NULL, 1, 0, 1, 0), "
              "(502, 'Hochmittelalter', 1, 501, 2, 0, 1, 0), "
              "(504, 'Spätmittelalter', 1, 501, 3, 0, 1, 0), "
              "(503, 'Neuzeit', 1, NULL, 2, 0, 0, 1)"));
    someRecords(Kind::Phase);
    auto *w = qobject_cast<frmBauPhaseEingabe *>(openWindow(Kind::Phase));
    ASSERT_NE(w, nullptr);
    auto *main = ctl<QComboBox>(w, "CBDatierung");
    auto *sub = ctl<QComboBox>(w, "CBDatierung2");
    // The second combo counts when it holds an id other than 0 and the first is not on the
    // placeholder: 501 with 504 gives 504. With no choice or a 0 in the second, the first decides:
    // 501 with 0 gives 501. With 0 in the first the result is 0, even beside 502.
    const struct
    {
        const char *what;
        qint32 mainId; // -1: none chosen
        qint32 subId;  // -1: none chosen
        qint32 stored;
    } cases[] = {
        {"nothing chosen", -1, -1, 0},
        {"placeholder with a sub-entry", 0, 502, 0},
        {"main entry alone", 503, -1, 503},
        {"main and sub-entry", 501, 504, 504},
        {"main entry, sub-entry not chosen", 501, -1, 501},
        {"sub-entry of item data 0", 501, 0, 501},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        main->setCurrentIndex(c.mainId < 0 ? -1 : main->findData(c.mainId));
        if (c.mainId >= 0)
            w->datingClicked(main);
        // Some pairs cannot be picked from the list as it stands, such as item data 0 under 501,
        // so the entry is added by hand. This has to follow datingClicked(), which fills the list
        // again.
        if (c.subId >= 0 && sub->findData(c.subId) < 0) {
            sub->addItem(u("fremd"), c.subId);
        }
        sub->setCurrentIndex(c.subId < 0 ? -1 : sub->findData(c.subId));
        EXPECT_EQ(DatingLists::value(main, sub), c.stored);
    }
}

// Features B2 and B10 of Testgrabung in the first record, a link to a
// feature that no longer exists; sources: two of Testgrabung, one of
// Burgberg, one without a known category.
void PhaseComplex::membersAndSources(Kind k, qint32 id)
{
    const GroupTwin &t = twinOf(k);
    // B10 is inserted before B2 but has the higher Sort1, so a list showing B2 first goes by the
    // sort key and not by id or insertion.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(601, 'B10', 40, 10, ' ', 0), (602, 'B2', 40, 2, ' ', 0)"));
    // Three link rows for existing features, with 602 in twice, and one for 999, which has no row
    // in tbBefund. arg(id) fills %3 in all four.
    execRaw(u("INSERT INTO %1 (BfnID, %2) VALUES (601, %3), (602, %3), (602, %3), (999, %3)")
                .arg(u(t.memberTable), u(t.key))
                .arg(id));
    sources(k, id);
}

void PhaseComplex::sources(Kind k, qint32 id)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
              "(9001, 39, 'Foto')"));
    // Source 3 belongs to excavation 41, and source 4 has category 9999, which is not in
    // tbAuswahl. Both are linked to the record like the others, but the list leaves them out.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Sort2, "
              "Sort3) VALUES (1, 'Zeta', 'a.jpg', 9001, 40, 0, ' ', 0), "
              "(2, 'Alpha', 'b.jpg', 9001, 40, 0, ' ', 0), "
              "(3, 'Fremd', 'c.jpg', 9001, 41, 0, ' ', 0), "
              "(4, 'Ohne', 'd.jpg', 9999, 40, 0, ' ', 0)"));
    // A link names the record by its id together with the twin's source kind, and both are filled
    // in for all four sources.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(1, %1, %2), (2, %1, %2), (3, %1, %2), (4, %1, %2)")
                .arg(id)
                .arg(twinOf(k).sourceKind));
}

TEST_P(PhaseComplex, ListsShowMembersAndSourcesOfTheRecord)
{
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        SCOPED_TRACE(twinOf(k).table);
        someRecords(k);
        membersAndSources(k, 11);
        GroupWindow *w = openWindow(k);
        ASSERT_NE(w, nullptr);
        auto *features = ctl<QTreeWidget>(w, "LVBfn");
        auto *list = ctl<QTreeWidget>(w, "LVQuellen");
        // A feature linked twice is listed twice; the lost one not at all.
        EXPECT_EQ(texts(features, 1), (QStringList{u("B2"), u("B2"), u("B10")}));
        // The order is not that of the captions: "Zeta" stands before "Alpha".
        EXPECT_EQ(texts(list, 1), (QStringList{u("Zeta"), u("Alpha")}));
        // Header clicks sort one way, then the other.
        features->header()->sectionClicked(1);
        const QStringList once = texts(features, 1);
        // B2, B2, B10 reads differently when reversed, so the second click must change the order
        // whichever way the first one sorted.
        features->header()->sectionClicked(1);
        EXPECT_NE(texts(features, 1), once);
        // Double-click opens the feature window with the feature's id.
        opened.clear();
        // Mouse events for a tree have to go to its viewport, which is also what the rectangle
        // from visualItemRect() refers to.
        QTest::mouseDClick(features->viewport(), Qt::LeftButton, {},
                           features->visualItemRect(features->topLevelItem(0)).center());
        flush();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0).windowClass, u("frmBfn"));
        // Column 0 holds the feature's id. The expected value is read from the top row as it
        // stands after the sorting, since that is the row that was clicked.
        EXPECT_EQ(opened.at(0).gotoID, features->topLevelItem(0)->text(0));
        // The stand-in goes again, so that the next round opens it anew;
        // it took no id.
        Navigation::setGotoID(QString());
        for (QMdiSubWindow *s : area->subWindowList())
            if (s->widget() && s->widget()->objectName() == u("frmBfn"))
                s->close();
        flush();
        // The next record, 12, has no links, so both lists must be emptied and not keep the rows
        // of 11.
        w->moveButton_Click(u("btnVor"));
        EXPECT_EQ(features->topLevelItemCount(), 0);
        EXPECT_EQ(list->topLevelItemCount(), 0);
        w->unloadForm();
        flush();
        // The next round inserts the same ids, such as 601 and 9001, so these rows have to go. The
        // groups themselves can stay, because the other twin has a table of its own.
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("DELETE FROM tbQuelle"));
        execRaw(u("DELETE FROM tbQuellenBezug"));
        execRaw(u("DELETE FROM tbAuswahl"));
    }
}

TEST_P(PhaseComplex, NoCaptionIsCutInEitherWindow)
{
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        SCOPED_TRACE(twinOf(k).table);
        // With records present the window opens on one of them, so the captions are checked in the
        // normal state and not while adding.
        someRecords(k);
        GroupWindow *w = openWindow(k);
        ASSERT_NE(w, nullptr);
        expectCaptionsFit(w);
        w->unloadForm();
        flush();
    }
}

// Shows where the twins differ: a feature that still exists blocks both, while sources block a
// complex alone, and then only those its window lists. Links to a lost feature or to unlisted
// sources block neither and are removed with the record.
TEST_P(PhaseComplex, DeleteIsRefusedWhileMembersOrListedSourcesHang)
{
    const struct
    {
        const char *what;
        Kind kind;
        bool members, listedSources, memberAfterShowing;
        const char *refusal; // "" deleted
    } cases[] = {
        {"phase with members", Kind::Phase, true, false, false, "der"},
        {"phase given a member after it was shown", Kind::Phase, false, false, true, "der"},
        {"phase with sources only", Kind::Phase, false, true, false, ""},
        {"complex with members", Kind::Complex, true, false, false, "dem/der"},
        {"complex with listed sources", Kind::Complex, false, true, false, "dem/der"},
        {"complex with unlisted sources only", Kind::Complex, false, false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table :
             {"tbBauphase", "tbBfnKomplex", "tbBefund", "tbQuelle", "tbProtokoll", "tbQuellenBezug",
              "tbAuswahl", "tbBfnBauBezug", "tbBfnKomplexzuordnung"})
            execRaw(u("DELETE FROM ") + u(table));
        const GroupTwin &t = twinOf(c.kind);
        someRecords(c.kind);
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(601, 'B10', 40, 10, ' ', 0)"));
        // The case in which the member is added after showing comes later and is not covered here.
        if (c.members)
            execRaw(
                u("INSERT INTO %1 (BfnID, %2) VALUES (601, 11)").arg(u(t.memberTable), u(t.key)));
        sources(c.kind, 11);
        // Sources 1 and 2 are the two that the window lists. Without their links the record still
        // hangs on 3 and 4, which the user does not see.
        if (!c.listedSources)
            execRaw(u("DELETE FROM tbQuellenBezug WHERE QuellenID IN (1, 2)"));
        // A link row of a feature that no longer exists.
        execRaw(u("INSERT INTO %1 (BfnID, %2) VALUES (999, 11)").arg(u(t.memberTable), u(t.key)));
        GroupWindow *w = openWindow(c.kind);
        ASSERT_NE(w, nullptr);
        // The window has already filled its list without this feature, so the deletion can be
        // refused only if the database is asked again at the click.
        if (c.memberAfterShowing)
            execRaw(
                u("INSERT INTO %1 (BfnID, %2) VALUES (601, 11)").arg(u(t.memberTable), u(t.key)));
        const int m = mark();
        const QString term =
            c.kind == Kind::Phase ? Module1::ncNamePhase() : Module1::ncNameKomplex();
        // A refusal shows a message with OK, while a permitted deletion asks a question that is
        // answered with Ja. A wrong decision therefore meets the wrong answer.
        script({u(*c.refusal ? "msgbox: OK" : "msgbox: Ja")});
        ctl<QPushButton>(w, "btnDelete")->click();
        const QString table = u(t.table);
        const QString key = u(t.key);
        if (*c.refusal) {
            EXPECT_EQ(textsSince(m), QStringList{u("Es stehen noch andere Daten mit ") +
                                                 u(c.refusal) + u(" ") + term +
                                                 u(" in Beziehung. Löschen Sie bitte erst die "
                                                   "Bezüge!")});
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = 11").arg(table, key)), 1);
            // A refused deletion must leave no trace; the table was emptied at the start of the
            // case, so one row would be too many.
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
        } else {
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = 11").arg(table, key)), 0);
            // Its links go with it; the sources stay.
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 0);
            // The row for the lost feature 999 is the only link left in these cases, and it has to
            // disappear as well.
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1").arg(u(t.memberTable))), 0);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 4);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                              "ProtTable = '%1' AND ID = 11")
                                .arg(table)),
                      1);
            EXPECT_EQ(nameBox(w)->text(), u("Mauer 2"));
            EXPECT_EQ(Navigation::statusText(1), u("Datensatz wurde gelöscht "));
        }
        w->unloadForm();
        flush();
    }
}

TEST_P(PhaseComplex, DeleteAnsweredNoWritesNothingAndLastOrOnlyRecordMoves)
{
    someRecords(Kind::Phase);
    GroupWindow *w = openWindow(Kind::Phase);
    ASSERT_NE(w, nullptr);
    memoBox(w)->setPlainText(u("verworfen"));
    script({u("msgbox: Nein")});
    ctl<QPushButton>(w, "btnDelete")->click();
    // Three phases of Testgrabung and one of Burgberg.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase")), 4);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    // Answering Nein also throws away the typed memo: the box shows the stored, empty one again
    // and the change mark is gone.
    EXPECT_EQ(memoBox(w)->toPlainText(), QString());
    EXPECT_FALSE(w->contentChanged);
    // The last record: the new last one follows.
    w->moveButton_Click(u("btnEnde"));
    ASSERT_EQ(nameBox(w)->text(), u("Mauer 3"));
    // With 13 gone nothing follows, so the window steps back to 12.
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(nameBox(w)->text(), u("Mauer 2"));
    // The only records: the window closes after the last.
    script({u("msgbox: Ja"), u("msgbox: Ja")});
    // Two records are left and two answers are queued, one for each click. The first click leaves
    // a record to show; the second leaves none, and the window closes.
    ctl<QPushButton>(w, "btnDelete")->click();
    ctl<QPushButton>(w, "btnDelete")->click();
    flush();
    EXPECT_TRUE(openGroupWindows().isEmpty());
    // The remaining row is 21 of Burgberg, which this window did not list.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase")), 1);
}

TEST_P(PhaseComplex, GoToFindsRecordsOfTheList)
{
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        SCOPED_TRACE(twinOf(k).table);
        someRecords(k);
        GroupWindow *w = openWindow(k);
        ASSERT_NE(w, nullptr);
        const QString missing =
            k == Kind::Phase ? u("Bitte erst eine Bauphase angeben!")
                             : u("Bitte erst eine(n) ") + Module1::ncNameKomplex() + u(" angeben!");
        int m = mark();
        script({u("msgbox: OK"), u("msgbox: OK")});
        // 0 stands for nothing chosen and gets its own message. Id 21 exists in the table but is
        // not in this list, so it counts as not found. Neither call moves away from the record
        // shown.
        w->geheZu(0);
        w->geheZu(21); // of Burgberg: not in this window's list
        EXPECT_EQ(textsSince(m), (QStringList{missing, u("Leider nichts gefunden!")}));
        EXPECT_EQ(nameBox(w)->text(), u("Mauer 1"));
        w->geheZu(13);
        EXPECT_EQ(nameBox(w)->text(), u("Mauer 3"));
        EXPECT_EQ(Navigation::statusText(2),
                  u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 3"));
        // Unsaved edits are asked about first, even for a text that
        // matches nothing.
        auto *combo = ctl<QComboBox>(w, twinOf(k).goToCombo);
        combo->setEditText(u("Mauer 2"));
        memoBox(w)->setPlainText(u("geändert"));
        m = mark();
        // Nein drops the memo typed above, and the go-to then carries on to "Mauer 2". One message
        // in all means that the search itself had nothing to report.
        script({u("msgbox: Nein")});
        ctl<QPushButton>(w, "btnGehZu")->click();
        EXPECT_EQ(textsSince(m).size(), 1);
        EXPECT_EQ(nameBox(w)->text(), u("Mauer 2"));
        w->unloadForm();
        flush();
        execRaw(u("DELETE FROM ") + u(twinOf(k).table));
    }
}

TEST_P(PhaseComplex, PendingGoToIsTakenAtActivationAndTheMenuTagReset)
{
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        SCOPED_TRACE(twinOf(k).table);
        someRecords(k);
        // The id is handed over before the opening and leads to "Mauer 2" instead of the first
        // record.
        GroupWindow *w = openWindow(k, u("12"));
        ASSERT_NE(w, nullptr);
        flush();
        EXPECT_EQ(nameBox(w)->text(), u("Mauer 2"));
        // The id has been used up; if it stayed, the next window to open would find it as well.
        EXPECT_EQ(Navigation::gotoID(), QString());
        auto *pop = main->findChild<QAction *>(u(twinOf(k).gotoMenu));
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->property("Tag").toString(), u("0"));
        pop->setProperty("Tag", u("1"));
        w->unloadForm();
        flush();
        execRaw(u("DELETE FROM ") + u(twinOf(k).table));
    }
}

TEST_P(PhaseComplex, WriteRightIsThatOfTheShownRecordsExcavation)
{
    // A user whose right covers Testgrabung only.
    Module1::setUseUserRights(true);
    execRaw(u("DELETE FROM tbUserRights"));
    grant(2, 3);
    grant(2, 4);
    grant(2, Testgrabung, -10);
    Navigation::setAktUserID(2);
    for (Kind k : {Kind::Phase, Kind::Complex}) {
        SCOPED_TRACE(twinOf(k).table);
        someRecords(k);
        GroupWindow *w = openWindow(k);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
        // Another excavation became current; the window still lists
        // Testgrabung's records, and they stay editable.
        Navigation::setAktAsgID(Burgberg);
        w->showRecord();
        EXPECT_TRUE(ctl<QWidget>(w, "Frame3")->isEnabled());
        EXPECT_TRUE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
        w->unloadForm();
        flush();
        // Loaded for Burgberg, whose records the user may not change, they
        // are not editable even with Testgrabung current.
        GroupWindow *b = openWindow(k);
        ASSERT_NE(b, nullptr);
        Navigation::setAktAsgID(Testgrabung);
        b->showRecord();
        EXPECT_FALSE(ctl<QWidget>(b, "Frame3")->isEnabled());
        EXPECT_FALSE(ctl<QPushButton>(b, "btnDelete")->isEnabled());
        b->unloadForm();
        flush();
        execRaw(u("DELETE FROM ") + u(twinOf(k).table));
    }
}

TEST_P(PhaseComplex, ChangedQuestionCarriesTheWindowsTitle)
{
    // `result` says whether the caller may go on, which holds for both answers. They differ in
    // what is left behind: Ja stores the memo and clears the mark, while Nein stores nothing and
    // leaves contentChanged set.
    const struct
    {
        Kind kind;
        const char *answer;
        bool result, stored, stillMarked;
    } cases[] = {
        {Kind::Phase, "msgbox: Ja", true, true, false},
        {Kind::Phase, "msgbox: Nein", true, false, true},
        {Kind::Complex, "msgbox: Ja", true, true, false},
        {Kind::Complex, "msgbox: Nein", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u(twinOf(c.kind).table) + u(" ") + u(c.answer)).toStdString());
        execRaw(u("DELETE FROM tbBauphase"));
        execRaw(u("DELETE FROM tbBfnKomplex"));
        execRaw(u("DELETE FROM tbProtokoll"));
        someRecords(c.kind);
        GroupWindow *w = openWindow(c.kind);
        ASSERT_NE(w, nullptr);
        memoBox(w)->setPlainText(u("geändert"));
        const int m = mark();
        script({u(c.answer)});
        EXPECT_EQ(w->checkChanged(), c.result);
        ASSERT_EQ(textsSince(m).size(), 1);
        // mark() is a position in the transcript, so the entry at m is the first dialog since
        // then.
        EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(),
                  c.kind == Kind::Phase ? u("Bauphase") : Module1::ncNameKomplex());
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = 'geändert'")
                            .arg(u(twinOf(c.kind).table), u(twinOf(c.kind).memoColumn))),
                  c.stored ? 1 : 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")),
                  c.stored ? 1 : 0);
        EXPECT_EQ(w->contentChanged, c.stillMarked);
        // The button is off after both answers, even after Nein, where contentChanged is still
        // true; the two must not be taken for the same state.
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        w->contentChanged = false;
        w->unloadForm();
        flush();
    }
}

// A record being added is finished with btnAktualisieren or given up with btnAdd, so typing sets
// no change mark and does not turn on the save button. Go-to is locked until the adding ends.
TEST_P(PhaseComplex, TypingWhileAddingMarksNothing)
{
    someRecords(Kind::Complex);
    GroupWindow *w = openWindow(Kind::Complex);
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    nameBox(w)->setText(u("Grube"));
    memoBox(w)->setPlainText(u("rund"));
    ctl<QPlainTextEdit>(w, "txtBfnLage")->setPlainText(u("Nordost"));
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    // All three texts arrive in the row although nothing was marked as changed, so storing a new
    // record does not depend on the mark.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBfnKomplex WHERE BfnKomplexNr = 'Grube' AND "
                      "BfnKomplexMemo = 'rund' AND BfnKomplexLage = 'Nordost' AND "
                      "BfnKomplexAsg = 40")),
              1);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());
}

TEST_P(PhaseComplex, StoredDatingIsShownWithoutMarkingTheRecord)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung, UFG, MA, NZ) VALUES (501, 'Mittelalter', 1, NULL, 1, 0, 1, 0), "
              "(502, 'Hochmittelalter', 1, 501, 2, 0, 1, 0), "
              "(505, 'Steinzeit', 1, NULL, 0, 1, 0, 0), "
              "(506, 'Jungsteinzeit', 1, 505, 0, 1, 0, 0)"));
    // 501 and 502 belong to the MA period, 505 and 506 to UFG. A sub-entry is shown as a pair, so
    // 502 brings up 501 with it. An id that the lists do not offer, whether unknown like 777 or
    // filtered out like 502 under UFG alone, leaves both combos empty and must not mark the
    // record.
    const struct
    {
        const char *what;
        qint32 stored;
        bool onlyUfg; // only the UFG period item ticked when the window opens
        const char *mainText, *subText;
    } cases[] = {
        {"none", 0, false, "", ""},
        {"main entry", 501, false, "Mittelalter", ""},
        {"sub-entry", 502, false, "Mittelalter", "Hochmittelalter"},
        {"unknown id", 777, false, "", ""},
        {"hidden by the period filter", 502, true, "", ""},
        {"sub-entry shown under the filter", 506, true, "Steinzeit", "Jungsteinzeit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbBauphase"));
        someRecords(Kind::Phase);
        execRaw(
            u("UPDATE tbBauphase SET BauPhaseDatierung = %1 WHERE BauPhaseID = 11").arg(c.stored));
        // Set before the window opens, because the combos are filled at that point.
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, !c.onlyUfg);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, !c.onlyUfg);
        GroupWindow *w = openWindow(Kind::Phase);
        ASSERT_NE(w, nullptr);
        auto *main = ctl<QComboBox>(w, "CBDatierung");
        EXPECT_EQ(main->currentText(), u(c.mainText));
        EXPECT_EQ(ctl<QComboBox>(w, "CBDatierung2")->currentText(), u(c.subText));
        EXPECT_EQ(main->findData(501) >= 0, !c.onlyUfg);
        EXPECT_GE(main->findData(0), 0); // the placeholder is always offered
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        EXPECT_FALSE(w->contentChanged);
        w->unloadForm();
        flush();
        // The switches are not part of the window and outlive it, so they are ticked again for the
        // next case.
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, true);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, true);
    }
}

TEST_P(PhaseComplex, DatingKeysEmptyOrRebuildTheChoice)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
              "Sortierung) VALUES (501, 'Mittelalter', 1, NULL, 1), "
              "(502, 'Hochmittelalter', 1, 501, 1), (504, 'Spätmittelalter', 1, 501, 2)"));
    // Emptying the first combo also empties the second and gives 0. Emptying the second leaves the
    // 501 of the first. An arrow key in the first fills the second again, which still has two
    // entries but no choice, so 504 falls back to 501. Shift changes no value, yet the record
    // counts as edited afterwards.
    const struct
    {
        const char *what;
        bool inMain;
        Qt::Key key;
        const char *mainText;
        int subCount;
        int subIndex;
        qint32 value;
    } cases[] = {
        {"Delete in the main combo empties both", true, Qt::Key_Delete, "", 0, -1, 0},
        {"Delete in the sub combo empties it", false, Qt::Key_Delete, "Mittelalter", 2, -1, 501},
        {"an arrow released in the main combo drops the sub choice", true, Qt::Key_Left,
         "Mittelalter", 2, -1, 501},
        {"Shift released in the sub combo keeps it", false, Qt::Key_Shift, "Mittelalter", 2, 1,
         504},
    };
    someRecords(Kind::Phase);
    // Sub-entry 504 comes second by Sortierung, hence index 1 when the window opens; each case
    // starts from there.
    execRaw(u("UPDATE tbBauphase SET BauPhaseDatierung = 504"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GroupWindow *w = openWindow(Kind::Phase);
        ASSERT_NE(w, nullptr);
        auto *main = ctl<QComboBox>(w, "CBDatierung");
        auto *sub = ctl<QComboBox>(w, "CBDatierung2");
        ASSERT_EQ(sub->currentIndex(), 1);
        // Only a release is sent, so the reaction tested is the one to letting go of a key.
        // sendEvent() returns after the event has been handled, which lets it live on the stack.
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(c.inMain ? main : sub, &release);
        EXPECT_EQ(main->currentText(), u(c.mainText));
        EXPECT_EQ(sub->count(), c.subCount);
        EXPECT_EQ(sub->currentIndex(), c.subIndex);
        EXPECT_EQ(DatingLists::value(main, sub), c.value);
        EXPECT_TRUE(w->contentChanged);
        EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        // Each case ends with a marked record, so unloading asks. Nein keeps 504 stored for the
        // next case.
        script({u("msgbox: Nein")});
        w->unloadForm();
        flush();
    }
}

// Ctrl+N acts like the add button, which also means that it cancels a record being added. Ctrl+S
// stores in either mode. Both are tried with the focus text box as the receiver of the key.
TEST_P(PhaseComplex, ControlKeysFollowTheAddButton)
{
    const struct
    {
        const char *what;
        bool addEnabled, adding;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool addingAfter;
        int phases; // rows afterwards
    } cases[] = {
        {"Ctrl+N starts a record", true, false, Qt::Key_N, Qt::ControlModifier, true, 3},
        {"Ctrl+Shift+N too", true, false, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, true,
         3},
        {"Ctrl+N cancels one", true, true, Qt::Key_N, Qt::ControlModifier, false, 3},
        {"Ctrl+S stores a new one", true, true, Qt::Key_S, Qt::ControlModifier, false, 4},
        {"Ctrl+S stores changes", true, false, Qt::Key_S, Qt::ControlModifier, false, 3},
        {"nothing without the add button", false, false, Qt::Key_N, Qt::ControlModifier, false, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbBauphase"));
        someRecords(Kind::Phase);
        GroupWindow *w = openWindow(Kind::Phase);
        ASSERT_NE(w, nullptr);
        if (c.adding) {
            ctl<QPushButton>(w, "btnAdd")->click();
            nameBox(w)->setText(u("Graben"));
        } else {
            memoBox(w)->setPlainText(u("per Taste"));
        }
        // Set by hand after the edit, so that the last case has a disabled button although the
        // user holds the right.
        ctl<QPushButton>(w, "btnAdd")->setEnabled(c.addEnabled);
        // Leaving the edited record for a new one asks first.
        if (c.addEnabled && !c.adding && c.key == Qt::Key_N)
            script({u("msgbox: Nein")});
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QCoreApplication::sendEvent(nameBox(w), &press);
        EXPECT_EQ(w->UpdateModus, c.addingAfter);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase WHERE BauPhaseAsg = 40")), c.phases);
        if (c.key == Qt::Key_S && !c.adding) {
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBauphase WHERE BauphaseMemo = 'per Taste'")),
                      1);
        }
        // A second click on btnAdd gives up the record that Ctrl+N started, before the window is
        // unloaded.
        if (w->UpdateModus)
            ctl<QPushButton>(w, "btnAdd")->click();
        w->contentChanged = false;
        w->unloadForm();
        flush();
    }
}

// Leaves an edited window for another one and comes back. The same edit raises a question in the
// complex window and passes silently in the phase window.
TEST_P(PhaseComplex, OnlyTheComplexWindowAsksAboutEditsWhenItComesBack)
{
    const struct
    {
        Kind kind;
        bool asks;
    } cases[] = {{Kind::Phase, false}, {Kind::Complex, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(twinOf(c.kind).table);
        someRecords(c.kind);
        GroupWindow *w = openWindow(c.kind);
        ASSERT_NE(w, nullptr);
        memoBox(w)->setPlainText(u("ungespeichert"));
        // Kept from before the other window opens, as it is needed to come back to this one.
        QMdiSubWindow *own = area->activeSubWindow();
        ASSERT_NE(own, nullptr);
        Navigation::LoadNewDoc(3); // another window comes to the front
        flush();
        // Without a real change of window the activation below would do nothing, and the silent
        // phase case would pass for the wrong reason.
        ASSERT_NE(area->activeSubWindow(), own);
        const int m = mark();
        if (c.asks)
            script({u("msgbox: Nein")});
        area->setActiveSubWindow(own);
        flush();
        EXPECT_EQ(textsSince(m).size(), c.asks ? 1 : 0);
        // The edit may still be marked, above all in the phase window, which asked nothing;
        // clearing it keeps unloadForm() from asking.
        w->contentChanged = false;
        w->unloadForm();
        for (QMdiSubWindow *s : area->subWindowList())
            if (s->widget() && s->widget()->objectName() == u("frmBfn"))
                s->close();
        flush();
        execRaw(u("DELETE FROM ") + u(twinOf(c.kind).table));
    }
}

TEST_P(PhaseComplex, OverlongNameIsCutWhenStoredWithTheGuardOn)
{
    const struct
    {
        Kind kind;
        bool warnsWhileTyping;
    } cases[] = {{Kind::Phase, true}, {Kind::Complex, false}};
    // The guard is a program-wide switch, so its value is kept here and put back after the loop.
    const bool guard = mHelper::modOracle();
    mHelper::setModOracle(true);
    // One character more than the 255 that are stored.
    const QString name = QString(256, QLatin1Char('x'));
    for (const auto &c : cases) {
        SCOPED_TRACE(twinOf(c.kind).table);
        someRecords(c.kind);
        GroupWindow *w = openWindow(c.kind);
        ASSERT_NE(w, nullptr);
        int m = mark();
        if (c.warnsWhileTyping)
            script({u("msgbox: OK")});
        // setText() sends textChanged just as typing does, so the phase window's warning comes up
        // inside this call, while the complex window stays silent until saving.
        nameBox(w)->setText(name);
        EXPECT_EQ(textsSince(m).size(), c.warnsWhileTyping ? 1 : 0);
        m = mark();
        script({u("msgbox: OK"), u("msgbox: OK")}); // the cut, the rename question
        ctl<QPushButton>(w, "btnSpeichern")->click();
        ASSERT_GE(textsSince(m).size(), 1);
        EXPECT_EQ(textsSince(m).at(0),
                  u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt."));
        // The row holds the first 255 characters, so the name was cut and stored and not refused.
        EXPECT_EQ(
            count(u("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                      .arg(u(twinOf(c.kind).table), u(twinOf(c.kind).nameColumn), name.left(255))),
            1);
        w->unloadForm();
        flush();
        execRaw(u("DELETE FROM ") + u(twinOf(c.kind).table));
    }
    mHelper::setModOracle(guard);
}

// Runs each TEST_P above once per database kind, with the backend's name as the suffix of the
// test; without this the parameterised tests would not run at all.
INSTANTIATE_TEST_SUITE_P(, PhaseComplex,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace
