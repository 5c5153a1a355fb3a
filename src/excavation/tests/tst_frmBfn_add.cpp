// Adding a feature in the feature window on both database kinds: the
// take-over of values by locking, the copies of assignments after OK, the
// stratum and audit rows, cancelling, and failures that must leave nothing.
#include "MainFrame.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Base colour a control must have while it holds a taken-over value. The test compares it exactly
// in both directions, so a change of shade in the window has to be made here too.
const QColor TakenOver(224, 224, 224);

// Fixture for adding: excavation 40 and user 1 are current, but the user has no right and no
// feature exists. Tests call mayWrite() and templateFeature() themselves, because one of them
// needs a window without a feature.
class FeatureAdd : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only ends that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Testgrabung', 1)"));
        // These are the ids 9001 and 1001 that templateFeature() stores as short description and
        // dating, so that both point to an existing entry.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                  "AuswahlKategorie, UFG, MA, NZ) VALUES (9001, 9, NULL, 1, 'Grube', 1, 1, 1), "
                  "(1001, 1, NULL, 1, 'Mittelalter', 1, 1, 1)"));
        Navigation::setAktAsgID(40);
        // The windows are registered before any test calls open(), which asks for its window by
        // the number 3 alone.
        Excavation::registerWindows();
        main = MainFrame::open();
        // Every take-over tick starts off. A tick left on would lock values or copy rows that a
        // test expects to be missing.
        for (const char *n : {"mnuBfnKurzAnsprache", "mnuBfnDatierung", "mnuBfnLage", "mnuBfnWU_0",
                              "mnuBfnWU_1", "mnuBfnWU_2", "mnuBfnWU_3", "mnuBfnWU_4", "mnuBfnWU_5"})
            tick(n, false);
    }
    void TearDown() override
    {
        // The main window goes first, while the current excavation, the user and the database its
        // child windows work with are still there.
        MainFrame::close(main);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Sets a menu tick by its object name. setChecked() emits toggled() but not triggered(), and
    // does nothing if the state is already right. The ASSERT leaves only this helper, so the
    // calling test goes on after a failure.
    void tick(const char *name, bool on)
    {
        QAction *a = main->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        a->setChecked(on);
    }
    // Gives user 1 the right 1, or takes every right away with false. The rows are deleted first,
    // so repeated calls never leave more than one.
    void mayWrite(bool on = true)
    {
        execRaw(u("DELETE FROM tbUserRights"));
        if (on)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
    }
    // Feature 202 "2" with short description, dating, years, note and date,
    // assigned to a complex, a phase, a trench, an area (kind 1) and a
    // profile (kind 2).
    void templateFeature()
    {
        execRaw(
            u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID, "
              "BfnKurzansprache, BfnDatierung, BfnJahrVon, BfnJahrBis, BfnLage, BfnErstellDatum) "
              "VALUES (202, '2', 40, 2, ' ', 0, 'g202', 9001, 1001, 1100, 1200, "
              "'am Hang', '2026-05-04')"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 71)"));
        execRaw(u("INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 81)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 91)"));
        // Areas 61 and 62 differ only in FlaecheArt, and their assignments lie in the same table.
        // A copy of one kind alone therefore has to look the kind up in tbFlaeche.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheArt) VALUES (61, 1), (62, 2)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 61), "
                  "(202, 62)"));
    }
    // Opens the feature window and lets pending events run. The QPointer turns null if the window
    // is destroyed meanwhile, and the cast then gives null, as it does for a widget of another
    // class; callers assert on the result.
    frmBfn *open()
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        return qobject_cast<frmBfn *>(w.data());
    }
    // Finds a child by object name, as a QLineEdit unless told otherwise. A missing one is
    // recorded as a failure and returned as null, since ASSERT macros cannot be used in a function
    // that returns a value.
    template <class T = QLineEdit> T *ctl(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Starts an add and types its number without pressing OK. It needs a window that is not adding
    // yet: the same button cancels a pending add, so a second click would end it.
    void addNumber(frmBfn *w, const char *nr)
    {
        ctl<QPushButton>(w, "btnAdd")->click();
        ASSERT_TRUE(w->isAdding());
        ctl(w, "txtBfn")->setText(u(nr));
    }
    // Looks the new feature up by the number 3, which all tests here use for it; 0 stands for no
    // such feature. At most one feature may have that number for the answer to be clear.
    qint32 newId() { return scalarRaw(u("SELECT BfnID FROM tbBefund WHERE BfnNr = '3'")).toInt(); }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // The assignment rows of the new feature, by kind.
    QStringList copiedRows()
    {
        // Each query asks for the template's own partner (71, 81, 91, 61, 62), so a row that
        // points elsewhere does not count. The words come out in a fixed order, and the test
        // compares the lists in order too.
        const QString n = QString::number(newId());
        QStringList out;
        if (count(u("SELECT COUNT(*) FROM tbBfnKomplexZuordnung WHERE BfnKomplexID = 71 AND "
                    "BfnID = ") +
                  n))
            out << u("Komplex");
        if (count(u("SELECT COUNT(*) FROM tbBfnBaubezug WHERE BauPhaseID = 81 AND BfnID = ") + n))
            out << u("Phase");
        if (count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE SchnittID = 91 AND BfnID = ") +
                  n))
            out << u("Schnitt");
        if (count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE FlaecheID = 61 AND BfnID = ") +
                  n))
            out << u("Fläche");
        if (count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE FlaecheID = 62 AND BfnID = ") +
                  n))
            out << u("Profil");
        return out;
    }

    // Still null when SetUp() returned early, and TearDown() runs in that case as well.
    QPointer<frmMain> main;
};

// ------------------------------------------------------------ value take-over

struct TakeOverCase
{
    const char *name;
    // Object names of the menu actions that are ticked before Add.
    std::vector<const char *> ticks;
    // What must survive: control names in the take-over test, words from copiedRows() in the test
    // of the copies.
    std::vector<const char *> kept;
};

// Every case walks through all six, so a control that is not listed as kept is checked for being
// emptied and unlocked.
const char *const AllValueControls[] = {"CBBfnKurzHaupt", "CBDatierung", "txtDatVon",
                                        "txtDatBis",      "txtBfnTxt",   "txtBfnDatum"};

// Reads the visible text whatever the control's class. Anything that is neither combo box nor line
// edit is taken for a QPlainTextEdit without a check, so only these three classes may be passed
// in.
QString shownText(QWidget *c)
{
    if (auto *cb = qobject_cast<QComboBox *>(c))
        return cb->currentText();
    if (auto *t = qobject_cast<QLineEdit *>(c))
        return t->text();
    return qobject_cast<QPlainTextEdit *>(c)->toPlainText();
}

// QComboBox has no read-only state of its own, so the lock of LockableComboBox is asked instead. A
// plain QComboBox would fall through to the last cast, which gives null for it.
bool lockedFor(QWidget *c)
{
    if (auto *cb = qobject_cast<LockableComboBox *>(c))
        return cb->isLocked();
    if (auto *t = qobject_cast<QLineEdit *>(c))
        return t->isReadOnly();
    return qobject_cast<QPlainTextEdit *>(c)->isReadOnly();
}

TEST_P(FeatureAdd, TickedValuesStayLockedAndGreyTheRestIsEmptied)
{
    // The first case shows that nothing is kept without a tick, the last that two ticks add up.
    // Dating is one tick for three controls: the entry and both years.
    const std::vector<TakeOverCase> cases = {
        {"nichts", {}, {}},
        {"Kurzansprache", {"mnuBfnKurzAnsprache"}, {"CBBfnKurzHaupt"}},
        {"Datierung", {"mnuBfnDatierung"}, {"CBDatierung", "txtDatVon", "txtDatBis"}},
        {"Lage", {"mnuBfnLage"}, {"txtBfnTxt"}},
        {"Datum", {"mnuBfnWU_5"}, {"txtBfnDatum"}},
        {"Kurzansprache und Datierung",
         {"mnuBfnKurzAnsprache", "mnuBfnDatierung"},
         {"CBBfnKurzHaupt", "CBDatierung", "txtDatVon", "txtDatBis"}},
    };
    mayWrite();
    templateFeature();
    // One window serves all cases. This works because cancelling brings feature 2 back, which the
    // end of each pass checks.
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    for (const TakeOverCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken while the template is shown, since Add empties the controls that are not ticked.
        QHash<QString, QString> before;
        for (const char *n : AllValueControls)
            before[u(n)] = shownText(ctl<QWidget>(w, n));
        // With an empty template, a kept value and an emptied one would look alike and the checks
        // below would prove nothing.
        ASSERT_FALSE(before[u("txtBfnTxt")].isEmpty());
        for (const char *t : c.ticks)
            tick(t, true);
        ctl<QPushButton>(w, "btnAdd")->click();
        ASSERT_TRUE(w->isAdding());
        // The number is never taken over: it starts empty and open for typing in every case, even
        // with all values of the case locked.
        EXPECT_EQ(ctl(w, "txtBfn")->text(), QString());
        EXPECT_FALSE(ctl(w, "txtBfn")->isReadOnly());
        for (const char *n : AllValueControls) {
            QWidget *control = ctl<QWidget>(w, n);
            // The names are compared as text, because equal literals need not share an address.
            // For "Datierung" this is true for CBDatierung, txtDatVon and txtDatBis and false for
            // the other three.
            const bool kept = std::find_if(c.kept.begin(), c.kept.end(), [n](const char *k) {
                                  return qstrcmp(k, n) == 0;
                              }) != c.kept.end();
            SCOPED_TRACE(n);
            EXPECT_EQ(shownText(control), kept ? before[u(n)] : QString());
            EXPECT_EQ(lockedFor(control), kept);
            // Comparing the result with kept checks both sides: a kept control must be grey and an
            // emptied one must not be.
            EXPECT_EQ(control->palette().color(QPalette::Base) == TakenOver, kept);
        }
        // While adding, the assignment tree and the jump list are out of reach; the cancel below
        // has to enable the tree again.
        EXPECT_FALSE(ctl<QTreeWidget>(w, "TVSchnitt")->isEnabled());
        EXPECT_FALSE(ctl<QComboBox>(w, "CBBfnGeheZu")->isEnabled());
        // Cancel: the template is shown read-only again with its values.
        ctl<QPushButton>(w, "btnAdd")->click();
        EXPECT_FALSE(w->isAdding());
        EXPECT_TRUE(ctl<QCheckBox>(w, "chkLocked")->isChecked());
        EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
        EXPECT_TRUE(ctl<QTreeWidget>(w, "TVSchnitt")->isEnabled());
        for (const char *n : AllValueControls) {
            EXPECT_EQ(shownText(ctl<QWidget>(w, n)), before[u(n)]) << n;
            EXPECT_NE(ctl<QWidget>(w, n)->palette().color(QPalette::Base), TakenOver) << n;
        }
        // The ticks outlast the cancel, so they are cleared here or the next case would keep more
        // than it lists.
        for (const char *t : c.ticks)
            tick(t, false);
    }
    // Six rounds of Add and cancel leave the template as the only feature. A row with BfnID 0 is
    // left out of the count.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// ------------------------------------------------------------ OK and copies

TEST_P(FeatureAdd, OkCopiesTheTickedAssignmentKindsOnly)
{
    // The words in kept must stand in the order of copiedRows(). "Schnitt und Profil" is the
    // telling case: profile 62 is copied without area 61, although both are rows of
    // tbFlaechenZuordnung.
    const std::vector<TakeOverCase> cases = {
        {"alle",
         {"mnuBfnWU_0", "mnuBfnWU_1", "mnuBfnWU_2", "mnuBfnWU_3", "mnuBfnWU_4"},
         {"Komplex", "Phase", "Schnitt", "Fläche", "Profil"}},
        {"nur Schnitt", {"mnuBfnWU_2"}, {"Schnitt"}},
        {"Schnitt und Profil", {"mnuBfnWU_2", "mnuBfnWU_4"}, {"Schnitt", "Profil"}},
        {"keine", {}, {}},
    };
    mayWrite();
    templateFeature();
    for (const TakeOverCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        for (const char *t : c.ticks)
            tick(t, true);
        addNumber(w, "3");
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        EXPECT_FALSE(w->isAdding());
        ASSERT_NE(newId(), 0);
        QStringList expected;
        for (const char *k : c.kept)
            expected << u(k);
        EXPECT_EQ(copiedRows(), expected);
        // The template keeps its own rows.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE BfnID = 202")), 2);
        for (const char *t : c.ticks)
            tick(t, false);
        // subWindowList() returns a list of its own, so windows can be deleted while walking
        // through it. The next pass opens a fresh one.
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
        // Deferred deletions are sent by name, because processEvents() does not by itself carry
        // out every deleteLater().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The id is read once before the loop, as it can no longer be found by number when the
        // tbBefund row is gone; that table comes last. Without this cleanup the next pass would
        // have two features "3".
        const QString n = QString::number(newId());
        for (const char *t : {"tbBfnKomplexZuordnung", "tbBfnBaubezug", "tbSchnittZuordnung",
                              "tbFlaechenZuordnung", "tbStratum", "tbBefund"})
            execRaw(u("DELETE FROM ") + u(t) + u(" WHERE BfnID = ") + n);
    }
}

TEST_P(FeatureAdd, OkStoresOneFeatureWithItsStratumRowAndAuditEntry)
{
    mayWrite();
    templateFeature();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    addNumber(w, "3");
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_FALSE(w->isAdding());
    const qint32 id = newId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 2);
    // The template was inserted directly and has no stratum row, so the single row must belong to
    // the new feature; the next check ties it to the feature's id and number.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum WHERE StratumName = '3' AND BfnID = ") +
                    QString::number(id)),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "ProtTable = 'tbBefund'")),
              1);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("3"));
    EXPECT_TRUE(ctl<QCheckBox>(w, "chkLocked")->isChecked());
    EXPECT_TRUE(ctl<QComboBox>(w, "CBBfnGeheZu")->isEnabled());
    // The new number must be in the jump list at once, without opening the window again.
    EXPECT_NE(ctl<QComboBox>(w, "CBBfnGeheZu")->findText(u("3")), -1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureAdd, AddWithoutAShownFeatureCopiesNothing)
{
    mayWrite();
    tick("mnuBfnWU_0", true);
    tick("mnuBfnWU_2", true);
    // A bait row under BfnID 0: if Add treated "no feature shown" as feature 0, this trench would
    // be copied and copiedRows() would report it.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (0, 91)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // In an excavation without features the window opens already adding. addNumber() would cancel
    // that with its click, so the number is typed directly.
    ASSERT_TRUE(w->isAdding());
    ctl(w, "txtBfn")->setText(u("3"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    ASSERT_NE(newId(), 0);
    EXPECT_EQ(copiedRows(), QStringList());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 1);
}

// A failing later step of OK leaves neither the feature nor any of its rows
// behind, and the new feature stays pending with what was typed: OK once the
// database takes every row stores it once, with all of them.
TEST_P(FeatureAdd, FailedStepOfOkLeavesNoRowOfAnyKindAndKeepsTheAddPending)
{
    // The two tables break OK at different steps: the copying of trench assignments and the
    // writing of the stratum row.
    for (const char *table : {"tbSchnittZuordnung", "tbStratum"}) {
        SCOPED_TRACE(table);
        mayWrite();
        execRaw(u("DELETE FROM tbProtokoll"));
        execRaw(u("DELETE FROM tbStratum"));
        // The second pass starts with the feature "3" that the first one stored at its end. Its
        // assignments are found through tbBefund, so they have to be deleted before the feature
        // row.
        execRaw(u("DELETE FROM tbBfnKomplexZuordnung WHERE BfnID IN (SELECT BfnID FROM tbBefund "
                  "WHERE BfnNr = '3')"));
        execRaw(u("DELETE FROM tbSchnittZuordnung WHERE BfnID IN (SELECT BfnID FROM tbBefund "
                  "WHERE BfnNr = '3')"));
        execRaw(u("DELETE FROM tbBefund WHERE BfnNr = '3'"));
        // The template outlives the first pass; inserting it again would add its assignment rows
        // twice and upset the counts below.
        if (count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")) == 0)
            templateFeature();
        tick("mnuBfnWU_0", true);
        tick("mnuBfnWU_2", true);
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        addNumber(w, "3");
        // The table disappears only after the add has begun, so that OK is the step that meets the
        // gap.
        execRaw(u("ALTER TABLE ") + u(table) + u(" RENAME TO tbWeg"));
        script({u("error: 2")});
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        // The name is put back before the counts, which query this very table, and before the
        // second OK.
        execRaw(u("ALTER TABLE tbWeg RENAME TO ") + u(table));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 1);
        // The one row left here and in tbSchnittZuordnung is the template's own.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBfnKomplexZuordnung")), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 0);
        EXPECT_TRUE(w->isAdding());
        EXPECT_EQ(ctl(w, "txtBfn")->text(), u("3"));
        EXPECT_TRUE(dialogs().unexpected().isEmpty());

        // Pressed again without typing anything: number and ticks of the pending add are enough to
        // store the feature and both copies.
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        EXPECT_FALSE(w->isAdding());
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBfnKomplexZuordnung")), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 1);
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The right is asked by Add and OK themselves, not only through the state
// of the buttons.
TEST_P(FeatureAdd, WithoutTheRightAddAndOkWriteNothing)
{
    mayWrite();
    templateFeature();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    addNumber(w, "3");
    // The right is withdrawn while the add is pending, so OK cannot rely on what was allowed when
    // it began.
    mayWrite(false);
    // Called directly, because click() does nothing on a disabled button and would hide whether
    // the handler asks for the right.
    w->btnAktualisieren_Click();
    EXPECT_TRUE(w->isAdding());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 1);
    // Cancelling still works without the right; starting a new add with the direct call below must
    // not.
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_FALSE(w->isAdding());
    w->btnAdd_Click();
    EXPECT_FALSE(w->isAdding());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

SEDIMO_DB_BACKENDS(FeatureAdd);

} // namespace
