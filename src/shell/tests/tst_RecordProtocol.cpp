// The record-window protocol on probe windows over a small table: moves,
// add, save, cancel and delete with their button states, status texts,
// menu and tool-bar locks and audit rows; closing with pending work; the
// status texts of the record count and last change.
#include "shell/frmMain.h"

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Schema.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordForm.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace {

// Reads and writes one name per record; refuses an empty name as a window's
// own check would.
template<class Base>
class ProbeForm : public Base
{
public:
    // Names inherited from Base need `this->` or a qualified spelling here, since Base is a
    // template parameter and the compiler does not look into it for plain names. The object name
    // set here is also the name a window is known by to code that searches for it.
    ProbeForm()
    {
        this->setObjectName(QStringLiteral("frmProbe"));
        this->setWindowTitle(QStringLiteral("Probe"));
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(txtName);
        layout->addLayout(this->navigationLayout());
        // setText() in leseDaten emits textChanged just as typing does. The isReading test
        // separates the two: a text that arrives while a record is being read leaves
        // contentChanged alone, a text set at other times marks the window as edited and brings up
        // OK.
        QObject::connect(txtName, &QLineEdit::textChanged, this, [this] {
            if (this->isReading)
                return;
            this->contentChanged = true;
            this->btnAktualisieren->setVisible(true);
        });
    }

    // Fills the line box from the current row of rs. The counter lets a test see how often a
    // record was really read, as the jump test of the list window does with a difference of 1 per
    // jump.
    bool leseDaten() override
    {
        txtName->setText(this->rs.field(QStringLiteral("ProbeName")).toString());
        ++reads;
        return true;
    }
    // Carries the typed name into rs and stores nothing in the table itself. A false return has
    // already told the user why through a message box, so each test that runs into a refusal must
    // script an "OK" for that box.
    bool SchreibeDaten() override
    {
        // Checked before setValue, so with an empty name the recordset is left as it was.
        if (txtName->text().isEmpty()) {
            DialogService::msgBox(QStringLiteral("Bitte einen Namen eingeben!"));
            return false;
        }
        // From here on rs holds the typed name. With "!x" the method still refuses afterwards,
        // which leaves a changed field behind a false return; whoever drops the edits must drop
        // them in rs as well as in the line box.
        this->rs.setValue(QStringLiteral("ProbeName"), txtName->text());
        // A check after the first value was written, as windows have them.
        if (txtName->text().startsWith(QLatin1Char('!'))) {
            DialogService::msgBox(QStringLiteral("Ungültiger Name!"));
            return false;
        }
        return true;
    }
    // The delete test looks for this text in ProtTable of the audit row, so the two must agree.
    QString auditTable() const override { return QStringLiteral("tbProbe"); }
    void afterSave(bool added) override { saves.append(added); }
    // Records the id it is handed and deletes nothing. An empty list after a failed delete shows
    // that the step was not reached as though the delete had succeeded.
    void writeWithDelete(const FieldValue &id) override { deletedIds.append(id.toLong()); }

    QLineEdit *txtName = nullptr;
    int reads = 0;
    QList<bool> saves;
    QList<qint32> deletedIds;
};

// All records in one recordset.
class ProbeWindow : public ProbeForm<RecordWindow>
{
public:
    // Ordering by ProbeID makes the position equal to the order in which fill() inserted the
    // names: with A, B, C, position 2 is B. The position checks in the tests count on it.
    void openAll()
    {
        rs = Navigation::executeSQL(QStringLiteral(
            "SELECT ProbeID, ProbeName, LastChange, mGUID FROM tbProbe ORDER BY ProbeID"));
        showRecord();
    }
};

// The id list and one record at its position.
class ProbeListWindow : public ProbeForm<RecordWindow>
{
public:
    // Set in the constructor, so the flag already holds when openList() hands over the list.
    ProbeListWindow() { hasIdList = true; }
    // Gives the form the id list alone; the name is not in it and comes from openRecord() for the
    // position the list stands on.
    void openList()
    {
        setIdList(Navigation::executeSQL(
            QStringLiteral("SELECT ProbeID, LastChange FROM tbProbe ORDER BY ProbeID")));
    }

protected:
    // Fetches the single row for one list id. An empty id becomes -1; the keys the database hands
    // out start at 1, so that query finds no row and yields an empty recordset.
    Recordset openRecord(const FieldValue &id) override
    {
        ++opened;
        return Navigation::executeSQL(
            QStringLiteral("SELECT ProbeID, ProbeName, LastChange, mGUID FROM tbProbe "
                           "WHERE ProbeID = ?"),
            QVariantList{id.isEmpty() ? QVariant(-1) : id.toVariant()});
    }

public:
    // Counts the record queries, so a test can tell a direct jump from one that opens the rows in
    // between.
    int opened = 0;
};

class ProbeDialog : public ProbeForm<RecordDialog>
{
};

// Enabled states in the order of the buttons on the bar: first, back, next, last. The tables below
// fill it by position, so {true, true, false, false} reads as "can go back, cannot go on", and
// reordering the members would silently change their meaning.
struct Buttons
{
    bool anfang, zurueck, vor, ende;
};

// Each test gets a fresh tbProbe and a loaded main window, because the protocol writes its status
// texts and locks to that window. The tests are parameterised over the database kinds by the line
// that instantiates the suite further down.
class RecordProtocol : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip inside DbTest::SetUp() ends only that function, so it has to be asked for here.
        // Returning leaves main null, which TearDown copes with.
        if (IsSkipped())
            return;
        // tbProtokoll takes the audit rows of the deletes, tbUser gives the names for the
        // last-change line.
        createTables({*Schema::table(QStringLiteral("tbProtokoll")),
                      *Schema::table(QStringLiteral("tbUser"))});
        // Only the key and the time type differ between the two dialects. UNIQUE on ProbeName is
        // what the refused-store test relies on, and it also means that a loop that inserts "A"
        // again must empty the table first.
        execRaw(isPostgres()
                    ? QStringLiteral("CREATE TABLE tbProbe (ProbeID SERIAL PRIMARY KEY, "
                                     "ProbeName VARCHAR(20) NOT NULL UNIQUE, LastChange TIMESTAMP, "
                                     "mGUID VARCHAR(38))")
                    : QStringLiteral("CREATE TABLE tbProbe (ProbeID INTEGER PRIMARY KEY "
                                     "AUTOINCREMENT, ProbeName VARCHAR(20) NOT NULL UNIQUE, "
                                     "LastChange DATETIME, mGUID VARCHAR(38))"));
        // User 1 is the current user of every test and the single row the two-table query joins
        // to; user 7 is there for the status text with a user's name.
        execRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (1, 'Admin'), "
                               "(7, 'Erika Muster')"));
        Navigation::setAktUserID(1);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    // The child windows go first, while the frame they report to still exists. They are deleted
    // and not closed, so a test that ends with a record pending gets no question that nobody
    // answers. After a skipped SetUp main is null and the loop runs over an empty list.
    void TearDown() override
    {
        for (QMdiSubWindow *sub : main ? main->mdiArea()->subWindowList() : QList<QMdiSubWindow *>())
            delete sub;
        delete main.data();
        // Takes back the pointer handed out in SetUp, which would otherwise point to the deleted
        // frame when the next test starts.
        Module1::setMainWindow(nullptr);
        DbTest::TearDown();
    }

    // Inserts the names in list order with one fixed, old time stamp and no mGUID. A later
    // LastChange or a filled mGUID therefore comes from the protocol. The names are pasted into
    // the SQL text, so they must not contain a quote.
    void fill(const QStringList &names)
    {
        for (const QString &n : names) {
            execRaw(QStringLiteral("INSERT INTO tbProbe (ProbeName, LastChange) VALUES ('") + n
                    + QStringLiteral("', '2024-03-05 10:00:00')"));
        }
    }
    // Puts the window into the frame's area and returns it still typed. WA_DeleteOnClose belongs
    // to the sub-window: closing it deletes the frame and the form inside, which is what the
    // QPointer checks in the closing tests observe.
    template<class W>
    W *placed(W *w)
    {
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return w;
    }
    // The usual start of a test: rows stored, window placed, then opened on the first record. With
    // an empty list the window stands on no record, as the cancel test needs.
    ProbeWindow *probe(const QStringList &names)
    {
        fill(names);
        auto *w = placed(new ProbeWindow);
        w->openAll();
        return w;
    }
    // A closed window is deleted through a posted event, which waits for the event loop. This
    // delivers those events at once; without it a QPointer would still be set right after close().
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Counts in the database and not through the window's recordset, so an edit that is only held
    // in rs does not show up. Without a condition it counts the whole table.
    int count(const QString &where = QString())
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbProbe")
                         + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }
    // Counts audit rows by their kind of action over all tables, so a loop that needs the rows of
    // one case alone has to empty tbProtokoll between cases.
    int auditRows(const QString &vorgang)
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = '")
                         + vorgang + QStringLiteral("'"))
            .toInt();
    }
    static Buttons moves(RecordForm &w)
    {
        return {w.btnAnfang->isEnabled(), w.btnZurueck->isEnabled(), w.btnVor->isEnabled(),
                w.btnEnde->isEnabled()};
    }
    // Compares button by button and not as one value, so a failure names the button that is wrong.
    static void expectMoves(RecordForm &w, Buttons b)
    {
        const Buttons is = moves(w);
        EXPECT_EQ(is.anfang, b.anfang) << "btnAnfang";
        EXPECT_EQ(is.zurueck, b.zurueck) << "btnZurueck";
        EXPECT_EQ(is.vor, b.vor) << "btnVor";
        EXPECT_EQ(is.ende, b.ende) << "btnEnde";
    }
    // True only if all four menus are disabled; one enabled menu makes it false.
    // EXPECT_FALSE(menusLocked()) therefore shows that the full lock is gone, not that each menu
    // is usable.
    bool menusLocked() const
    {
        for (const char *name : {"mnuDateneingabe", "mnuSuchen", "mnuWindow", "mnuAusgabe"}) {
            // The result of findChild is used without a test, so these names must match the object
            // names in the frame: a renamed menu would crash the test here instead of failing it.
            if (main->findChild<QMenu *>(QLatin1String(name))->isEnabled())
                return false;
        }
        return true;
    }
    bool toolbarEnabled() const { return main->toolBar()->isEnabled(); }
    // The browsing state of a window with records after an add ended.
    void expectBrowsing(RecordForm &w) const
    {
        EXPECT_FALSE(w.UpdateModus);
        // The button carries no text while browsing and "Cancel" during an add, so an empty text
        // shows that the add has ended.
        EXPECT_EQ(w.btnAdd->text(), QString()) << "the add look";
        // isVisibleTo() asks whether the button would show if its window did. A plain isVisible()
        // would also be false for a window that is merely hidden.
        EXPECT_FALSE(w.btnAktualisieren->isVisibleTo(w.formWidget()));
        // Delete is enabled only with a record to delete, so this helper does not suit an empty
        // list; the cancel test on an empty list checks its states one by one for that reason.
        EXPECT_TRUE(w.btnDelete->isEnabled());
        EXPECT_FALSE(menusLocked());
        EXPECT_TRUE(toolbarEnabled());
    }

    // Clears itself when the frame is destroyed, and stays null after a skipped SetUp.
    QPointer<frmMain> main;
};

// ------------------------------------------------------------------ moves

TEST_P(RecordProtocol, MovesFollowThePositionWithButtonsStatusAndResult)
{
    // The buttons are pressed one after the other and only the last result counts. Position,
    // button states and status text are those after the last press.
    struct Case
    {
        const char *name;
        QStringList buttons;
        long position;
        Buttons after;
        const char *status;
        bool result;
    };
    // Each case begins with a jump to the first or last record, so none depends on where the one
    // before it ended. The result is true only for the two jumps: "next at the end" jumps to 3,
    // where btnVor finds nothing further, stays on 3, repeats the end text and returns false.
    const Case cases[] = {
        {"first", {"btnAnfang"}, 1, {false, false, true, true}, "Anfang der Datensatzgruppe erreicht ", true},
        {"last", {"btnEnde"}, 3, {true, true, false, false}, "Ende der Datensatzgruppe erreicht ", true},
        {"next in the middle", {"btnAnfang", "btnVor"}, 2, {true, true, true, true}, "Status ", false},
        {"next at the end", {"btnEnde", "btnVor"}, 3, {true, true, false, false}, "Ende der Datensatzgruppe erreicht ", false},
        {"back at the start", {"btnAnfang", "btnZurueck"}, 1, {false, false, true, true}, "Anfang der Datensatzgruppe erreicht ", false},
        {"back from the end", {"btnEnde", "btnZurueck"}, 2, {true, true, true, true}, "Status ", false},
    };
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so the check cannot pass on a value that no
        // call has set.
        bool result = !c.result;
        for (const QString &b : c.buttons)
            result = Navigation::Navigieren(b, w->rs, *w);
        EXPECT_EQ(w->rs.absolutePosition(), c.position);
        expectMoves(*w, c.after);
        EXPECT_EQ(Navigation::statusText(1), u(c.status));
        EXPECT_EQ(result, c.result);
        // The second panel is written on a move as well, including one that could not go further.
        EXPECT_EQ(Navigation::statusText(2),
                  QStringLiteral("Anzahl Datensätze: 3    Aktueller Datensatz Nr: ")
                      + QString::number(c.position));
    }
}

TEST_P(RecordProtocol, MoveButtonsShowTheRecordAtTheNewPosition)
{
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(w->txtName->text(), QStringLiteral("A"));
    // A click goes through the window's own handling, which reads the new record into the line
    // box. The table test before this one calls Navigieren directly and looks at the recordset
    // alone.
    w->btnVor->click();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("B"));
    EXPECT_FALSE(w->contentChanged) << "showing a record is no edit";
    w->btnAnfang->click();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("A"));
}

TEST_P(RecordProtocol, UnsavedEditsAreAskedAboutBeforeAMove)
{
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B")});
    // Goes through the textChanged handler, so the window counts as edited just as after typing.
    w->txtName->setText(QStringLiteral("A2"));
    // One answer is enough: "A2" passes both checks of SchreibeDaten, the save goes through and
    // the move to B follows.
    script({"msgbox: Ja"});
    w->btnVor->click();
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'A2'")), 1) << "Yes saves as OK does";
    EXPECT_EQ(w->txtName->text(), QStringLiteral("B"));

    w->txtName->setText(QString());
    // Two boxes come up: "Ja" answers the question whether to save, "OK" dismisses the message of
    // the check that refuses the empty name. The refusal also cancels the move, so the position
    // stays 2.
    script({"msgbox: Ja", "msgbox: OK"});
    w->btnAnfang->click();
    EXPECT_EQ(w->rs.absolutePosition(), 2) << "a refused check keeps the window on the record";
    EXPECT_TRUE(w->contentChanged);

    script({"msgbox: Nein"});
    w->btnAnfang->click();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("A2")) << "No drops the edits";
    // Goes back over the record whose edit was dropped. If the empty name were still held
    // anywhere, this move would be the moment for it to be asked about or stored.
    w->btnVor->click();
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'B'")), 1) << "nothing of them is stored later";

    // The harder refusal: the name has already been written into rs when the check fails. The save
    // is refused, the edits stay, and after "Nein" neither the move nor anything later may store
    // the value left in the recordset.
    w->txtName->setText(QStringLiteral("!x"));
    script({"msgbox: OK"});
    w->btnAktualisieren->click();
    EXPECT_TRUE(w->contentChanged) << "a refused save keeps the edits";
    script({"msgbox: Nein"});
    w->btnAnfang->click();
    // Both counts are needed: "!x" was not stored, and the row still carries its old name "B".
    EXPECT_EQ(count(QStringLiteral("ProbeName = '!x'")), 0) << "a refused save leaves nothing to store";
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'B'")), 1);
}

TEST_P(RecordProtocol, AnUnknownButtonChangesNothingButStillClosesAnEmptyWindow)
{
    ProbeWindow *w = probe({QStringLiteral("A")});
    // A text the protocol does not use itself, so finding it again proves that the unknown name
    // wrote nothing to the panel.
    Navigation::setStatusText(1, QStringLiteral("vorher"));
    EXPECT_FALSE(Navigation::Navigieren(QStringLiteral("btnanfang"), w->rs, *w));
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("vorher")) << "names compare case-sensitively";
    EXPECT_TRUE(w->btnDelete->isEnabled());

    // A QPointer, because this window is expected to disappear during the test.
    QPointer<ProbeWindow> empty = placed(new ProbeWindow);
    empty->openAll(); // the same table, now filtered to nothing
    // Leaves the recordset open but without a visible row, so the protocol meets an empty list
    // while the table still has its record.
    empty->rs.setFilter(QStringLiteral("ProbeName = 'x'"));
    // The button name matches nothing, so only the handling of an empty recordset runs. The sixth
    // argument is unloadIfEmpty: with false the record buttons are disabled and the window stays,
    // with the default of the next call it closes.
    Navigation::Navigieren(QStringLiteral("btnUnbekannt"), empty->rs, *empty, nullptr,
                           Navigation::defaultDeleteQuestion(), false, true);
    EXPECT_FALSE(empty->btnDelete->isEnabled());
    EXPECT_FALSE(empty->btnVor->isEnabled());
    EXPECT_FALSE(empty->parentWidget()->isHidden()) << "unloadIfEmpty False keeps it";
    Navigation::Navigieren(QStringLiteral("btnUnbekannt"), empty->rs, *empty);
    // The window is closed by the call above but deleted only when the posted event is delivered.
    settle();
    EXPECT_TRUE(empty.isNull()) << "unloadIfEmpty closes it";
}

TEST_P(RecordProtocol, DirectJumpEnablesAllMoves)
{
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B")});
    // First brings about the state of the first record, with two buttons disabled and the
    // start-of-list text, so that the call after it has something to undo.
    Navigation::Navigieren(QStringLiteral("btnAnfang"), w->rs, *w);
    Navigation::enableNaviButtons(*w);
    expectMoves(*w, {true, true, true, true});
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Status "));
}

// -------------------------------------------------------- add, save, cancel

TEST_P(RecordProtocol, AddLocksTheMainWindowAndSaveCompletesIt)
{
    ProbeWindow *w = probe({QStringLiteral("A")});
    // Establishes the unlocked state first; a tool bar that was disabled all along would let the
    // later check pass for nothing.
    ASSERT_TRUE(toolbarEnabled());
    w->btnAdd->click();
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(w->btnAdd->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(w->btnDelete->isEnabled());
    expectMoves(*w, {false, false, false, false});
    EXPECT_TRUE(w->btnAktualisieren->isVisibleTo(w));
    // Being the default is what lets Enter press OK while the record is pending.
    EXPECT_TRUE(w->btnAktualisieren->isDefault());
    EXPECT_TRUE(menusLocked());
    EXPECT_FALSE(toolbarEnabled());
    // The identity is already in the pending record before anything is stored. Its 38 characters
    // fill the VARCHAR(38) column exactly.
    EXPECT_EQ(w->rs.field(QStringLiteral("mGUID")).toString().size(), 38)
        << "every database kind gets the row identity";

    w->txtName->setText(QStringLiteral("Neu"));
    w->btnAktualisieren->click();
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde hinzugefügt "));
    expectBrowsing(*w);
    // afterSave ran once and was told that the record is new.
    EXPECT_EQ(w->saves, QList<bool>{true});
    // The typed name alone is not enough: both other columns have to be filled by the protocol,
    // since the window writes nothing but ProbeName.
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'Neu' AND mGUID IS NOT NULL AND LastChange IS NOT NULL")), 1);
    EXPECT_EQ(w->rs.field(QStringLiteral("ProbeName")).toString(), QStringLiteral("Neu"));
}

TEST_P(RecordProtocol, EnterInTheWindowAreaSavesANewRecordWhileOkIsTheDefault)
{
    ProbeWindow *w = probe({QStringLiteral("A")});
    w->btnAdd->click();
    ASSERT_TRUE(w->btnAktualisieren->isDefault());
    w->txtName->setText(QStringLiteral("Neu"));
    // The key goes to the line box and not to the button. It has to travel from there to the
    // window, which presses OK in its place.
    w->txtName->setFocus();
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'Neu'")), 1);
    expectBrowsing(*w);

    // Browsing again: OK is neither shown nor the default, Enter saves nothing.
    EXPECT_FALSE(w->btnAktualisieren->isDefault());
    // The changed text brings OK back into view through the textChanged handler but does not make
    // it the default again. Enter therefore stores nothing, and the row is still called "Neu".
    w->txtName->setText(QStringLiteral("Geändert"));
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'Neu'")), 1);
}

TEST_P(RecordProtocol, SavingReturnsTrueOnlyForANewRecordAndKeepsThePosition)
{
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Two moves put the recordset on B at position 2, neither first nor last, so a save that
    // jumped to either end would be noticed.
    Navigation::Navigieren(QStringLiteral("btnAnfang"), w->rs, *w);
    Navigation::Navigieren(QStringLiteral("btnVor"), w->rs, *w);
    // Written straight into rs, past the line box and SchreibeDaten: Navigieren stores what the
    // recordset holds, and carrying over the input is the window's part.
    w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("B2"));
    EXPECT_FALSE(Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w));
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde geändert "));
    EXPECT_EQ(w->rs.absolutePosition(), 2);
    EXPECT_EQ(w->rs.field(QStringLiteral("ProbeName")).toString(), QStringLiteral("B2"));
    // The row was inserted with exactly this time, so a strictly later value must come from the
    // save.
    EXPECT_GT(w->rs.field(QStringLiteral("LastChange")).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 0)))
        << "the save stamps the last change";

    // Starting an add returns true as well. A caller cannot tell it from the save of a new record
    // by the result alone.
    EXPECT_TRUE(Navigation::Navigieren(QStringLiteral("btnAdd"), w->rs, *w));
    w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("D"));
    EXPECT_TRUE(Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w));
}

TEST_P(RecordProtocol, SavingStaysOnTheSavedRecordWhenItMovesInTheOrder)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ProbeWindow *w = placed(new ProbeWindow);
    // Ordered by name, unlike openAll(), so that saving a new name changes the place of the record
    // in the order.
    w->rs = Navigation::executeSQL(QStringLiteral(
        "SELECT ProbeID, ProbeName, LastChange, mGUID FROM tbProbe ORDER BY ProbeName"));
    Navigation::Navigieren(QStringLiteral("btnEnde"), w->rs, *w);
    // A digit sorts before the letters, so the record moves from position 3 to 1 while it is being
    // saved.
    w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("0C")); // now first by name
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w);
    EXPECT_EQ(w->rs.field(QStringLiteral("ProbeName")).toString(), QStringLiteral("0C"));
    // Edits again without moving first. If the save had left the recordset on the former position,
    // this would rename another row; the count of 3 shows that A and B kept their names.
    w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("0D"));
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w);
    EXPECT_EQ(count(QStringLiteral("ProbeName IN ('A', 'B', '0D')")), 3)
        << "the next save changes the same record";
}

// A list over two tables is read again whole: the record comes back by its
// row identity wherever the new order puts it; one that left the list leaves
// the list at the former position, and says so.
TEST_P(RecordProtocol, ARequeryFindsTheRecordAgainByItsIdentityWhereverItMoved)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Gives the rows the identities gA, gB and gC, which stay the same when a name changes. fill()
    // leaves the column empty, and without a value there would be nothing to find a row by.
    execRaw(QStringLiteral("UPDATE tbProbe SET mGUID = 'g' || ProbeName"));
    // The condition picks one user, so the join yields one row per probe record. Two tables in the
    // query make the recordset one that cannot be updated, which the next line makes sure of.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbProbe.ProbeName, tbProbe.mGUID, tbUser.UserName FROM tbProbe, "
                       "tbUser WHERE tbUser.UserID = 1 ORDER BY tbProbe.ProbeName"));
    ASSERT_FALSE(rs.isUpdatable());
    rs.setAbsolutePosition(3);
    // Renames the current row behind the recordset's back. In the new order 0C, A, B it stands
    // first, so the position has to go from 3 to 1.
    execRaw(QStringLiteral("UPDATE tbProbe SET ProbeName = '0C' WHERE mGUID = 'gC'"));
    EXPECT_TRUE(Navigation::requeryAtRow(rs));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("0C"));
    // Reading the stored values again must stay on the same row, seen from its identity.
    EXPECT_TRUE(Navigation::rereadStored(rs));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("gC"));

    // The order is now 0C, A, B, so position 3 is the row gB, which the next statement deletes.
    // Two rows remain, position 3 no longer exists, and the recordset ends on position 2, which is
    // gA.
    rs.setAbsolutePosition(3);
    execRaw(QStringLiteral("DELETE FROM tbProbe WHERE mGUID = 'gB'"));
    EXPECT_FALSE(Navigation::requeryAtRow(rs));
    EXPECT_EQ(rs.absolutePosition(), 2) << "the last row, the former position being gone";
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("gA"));
    rs.moveFirst();
    execRaw(QStringLiteral("DELETE FROM tbProbe WHERE mGUID = 'gC'"));
    // With the second argument set, a lost row has no neighbour as a substitute: gA is still in
    // the list, yet the recordset stands on no row afterwards.
    EXPECT_FALSE(Navigation::requeryAtRow(rs, true)) << "a new row that is gone";
    EXPECT_FALSE(onRow(rs));
}

TEST_P(RecordProtocol, CancellingAnAddOnAnEmptyListDisablesTheRecordButtonsAgain)
{
    // No rows at all, so there is no record to return to when the add is cancelled.
    ProbeWindow *w = probe({});
    w->btnAdd->click();
    ASSERT_TRUE(w->UpdateModus);
    // The same button both starts and cancels an add; which of the two it does follows from the
    // state of the window.
    w->btnAdd->click(); // "Cancel"
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Hinzufügen abgebrochen "));
    // The window is empty again, so Delete and the moves stay disabled, while the lock on the main
    // window is lifted all the same.
    EXPECT_FALSE(w->btnDelete->isEnabled());
    expectMoves(*w, {false, false, false, false});
    EXPECT_FALSE(menusLocked());
    EXPECT_TRUE(toolbarEnabled());
    EXPECT_EQ(count(), 0);
}

TEST_P(RecordProtocol, AddWithPendingEditsSavesThemFirst)
{
    ProbeWindow *w = probe({QStringLiteral("A")});
    // The edit is held only in rs and is not yet stored. Starting an add moves on to a new row, so
    // the edit has to be stored before that.
    w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("A2"));
    EXPECT_TRUE(Navigation::Navigieren(QStringLiteral("btnAdd"), w->rs, *w));
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'A2'")), 1);
    // A second btnAdd cancels the add the first one began.
    Navigation::Navigieren(QStringLiteral("btnAdd"), w->rs, *w);
}

TEST_P(RecordProtocol, ARefusedStoreKeepsTheNewRecordPendingUntilItIsStored)
{
    ProbeWindow *w = probe({QStringLiteral("A")});
    w->btnAdd->click();
    // The window's own checks accept this name; it is the database that refuses it, since the row
    // "A" exists. The error therefore comes from the store itself, after SchreibeDaten has
    // returned true.
    w->txtName->setText(QStringLiteral("A")); // the name is unique
    // Answer 2 leaves the procedure at the failed step.
    script({"error: 2"});
    w->btnAktualisieren->click();
    EXPECT_TRUE(w->UpdateModus) << "the typed record is still being added";
    EXPECT_EQ(w->rs.editMode(), EditMode::Add);
    EXPECT_TRUE(w->btnAktualisieren->isVisibleTo(w->formWidget()));
    EXPECT_TRUE(menusLocked());
    EXPECT_NE(Navigation::statusText(1), QStringLiteral("Datensatz wurde hinzugefügt "));
    EXPECT_TRUE(w->saves.isEmpty()) << "a failed save is not followed up as written";
    // Only the row from the start is there, so nothing was stored halfway.
    EXPECT_EQ(count(), 1);

    // Corrected, the same new record is stored by the next OK.
    w->txtName->setText(QStringLiteral("B"));
    w->btnAktualisieren->click();
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde hinzugefügt "));
    expectBrowsing(*w);
    EXPECT_EQ(count(QStringLiteral("ProbeName = 'B'")), 1);
}

// An error of the protocol while a new record is pending leaves it pending,
// whatever the answer: "Wiederholen" repeats with the record still there,
// going on stores it, leaving keeps it for the next OK or Cancel. (The
// recordset here lacks the time stamp, so the protocol's first step fails,
// and so does the record count's last-change line once the record is
// stored.)
TEST_P(RecordProtocol, AnErrorWhileAddingKeepsTheNewRecordPendingUntilItIsStoredOrCancelled)
{
    const struct
    {
        const char *name;
        // Taken in order, one for each error box. In the first case the repeated step fails again,
        // going on stores the record, and the third answer is for the last-change line. In the
        // second case leaving after the repeat ends it, so there is no third box.
        QStringList answers;
        bool stored;
    } cases[] = {
        {"repeated, then going on", {u("error: 0"), u("error: 1"), u("error: 1")}, true},
        {"repeated, then leaving", {u("error: 0"), u("error: 2")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The name is unique, so the "A" of the next round would collide with the one left by the
        // round before.
        execRaw(QStringLiteral("DELETE FROM tbProbe"));
        ProbeWindow *w = probe({QStringLiteral("A")});
        // Replaces the recordset that probe() opened by one without LastChange. showRecord()
        // follows, so the window shows what it now holds.
        w->rs = Navigation::executeSQL(
            QStringLiteral("SELECT ProbeID, ProbeName, mGUID FROM tbProbe ORDER BY ProbeID"));
        w->showRecord();
        w->btnAdd->click();
        ASSERT_TRUE(w->UpdateModus);
        w->txtName->setText(QStringLiteral("B"));
        // Navigieren is called directly below and does not fetch the input, so the typed name has
        // to be put into rs by hand.
        ASSERT_TRUE(w->SchreibeDaten());
        script(c.answers);
        // Clears the text the add left, so the checks below see only what the save writes.
        Navigation::setStatusText(1, QStringLiteral("Status "));
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w);
        // An answer left over would mean that fewer error boxes came up than the case describes.
        EXPECT_TRUE(dialogs().remaining().isEmpty());
        EXPECT_EQ(count(QStringLiteral("ProbeName = 'B'")), c.stored ? 1 : 0);
        if (c.stored) {
            expectBrowsing(*w);
            EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde hinzugefügt "));
        } else {
            EXPECT_TRUE(w->UpdateModus);
            EXPECT_EQ(w->rs.editMode(), EditMode::Add);
            // Leaving keeps the typed value too, not just the state of adding.
            EXPECT_EQ(w->rs.field(QStringLiteral("ProbeName")).toString(), QStringLiteral("B"));
            EXPECT_NE(Navigation::statusText(1), QStringLiteral("Datensatz wurde hinzugefügt "));
            // Cancel ends it.
            w->btnAdd->click();
            expectBrowsing(*w);
            EXPECT_EQ(count(), 1);
        }
        // Ends the window of this round before the next one empties the table and opens its own.
        w->parentWidget()->close();
        settle();
    }
}

// ------------------------------------------------------------------ delete

TEST_P(RecordProtocol, DeleteRepositionsOnThePreviousRecord)
{
    // "at" is the position of the record to delete, "positionAfter" where the recordset stands
    // afterwards, counted in the shortened list.
    struct Case
    {
        const char *name;
        QStringList rows;
        long at;
        long positionAfter;
        Buttons after;
    };
    // Deleting B from A, B, C goes back to A at position 1. Deleting the first has no previous
    // record, so position 1 stays and is now B. With records on both sides of the question all
    // moves are enabled, even at position 1; with one record left only the two backward moves are.
    const Case cases[] = {
        {"in the middle", {"A", "B", "C"}, 2, 1, {true, true, true, true}},
        {"one left", {"A", "B"}, 2, 1, {true, true, false, false}},
        {"the first", {"A", "B", "C"}, 1, 1, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(QStringLiteral("DELETE FROM tbProbe"));
        // The audit query below reads a single value and must not find the row of the case before.
        execRaw(QStringLiteral("DELETE FROM tbProtokoll"));
        ProbeWindow *w = probe(c.rows);
        // Moves the recordset only; the line box still shows the first record. The check at the
        // end of the loop thus proves that the delete read the window anew.
        w->rs.setAbsolutePosition(c.at);
        // Name and id are fetched now because the row is gone after the delete. They are what the
        // audit row and writeWithDelete are compared with.
        const QString label = w->rs.field(1).toString();
        const qint32 id = w->rs.field(0).toLong();
        script({"msgbox: Ja"});
        w->btnDelete->click();
        EXPECT_EQ(count(), c.rows.size() - 1);
        EXPECT_EQ(count(QStringLiteral("ProbeName = '") + label + QStringLiteral("'")), 0);
        EXPECT_EQ(w->rs.absolutePosition(), c.positionAfter);
        expectMoves(*w, c.after);
        EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde gelöscht "));
        EXPECT_EQ(w->deletedIds, QList<qint32>{id});
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Bezeichnung FROM tbProtokoll WHERE "
                                           "Vorgang = 'gelöscht' AND ProtTable = 'tbProbe'"))
                      .toString(),
                  label);
        EXPECT_EQ(w->txtName->text(), w->rs.field(1).toString()) << "the window shows where it stands";
        w->parentWidget()->close();
        settle();
    }
}

TEST_P(RecordProtocol, DeletingTheOnlyRecordClosesTheWindow)
{
    // The delete closes the window itself, so only a QPointer may be looked at afterwards.
    QPointer<ProbeWindow> w = probe({QStringLiteral("A")});
    script({"msgbox: Ja"});
    w->btnDelete->click();
    EXPECT_EQ(count(), 0);
    // The audit row is written although no record is left to move to.
    EXPECT_EQ(auditRows(u("gelöscht")), 1);
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Datensatz wurde gelöscht "));
    settle();
    EXPECT_TRUE(w.isNull());
}

TEST_P(RecordProtocol, DecliningTheDeleteChangesNothing)
{
    ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B")});
    script({"msgbox: Nein"});
    // The caller's own question replaces the default one; the transcript below shows that this
    // text reached the user.
    EXPECT_FALSE(Navigation::Navigieren(QStringLiteral("btnDelete"), w->rs, *w, nullptr,
                                        QStringLiteral("Probe löschen?")));
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
              u("Probe löschen?"));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(auditRows(u("gelöscht")), 0);
}

// The failed flag tells the caller the outcome: a step that failed and ran
// when the user chose "Wiederholen" is no failure; going on or leaving is.
TEST_P(RecordProtocol, TheFailedFlagStaysClearWhenWiederholenSucceeds)
{
    // Answer 0 repeats the failed step, 1 goes on after it, 2 leaves. Only the repeat can still
    // end with the flag clear.
    const struct
    {
        const char *answer;
        bool failed;
    } cases[] = {{"error: 0", false}, {"error: 1", true}, {"error: 2", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        execRaw(QStringLiteral("DELETE FROM tbProbe"));
        ProbeWindow *w = probe({QStringLiteral("A")});
        w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("A2"));
        // Counts per case, so the step fails once in each of them.
        int calls = 0;
        script({c.answer});
        bool failed = false;
        // The last argument is a step of the caller that runs as part of the save. It throws on
        // its first call only: with "error: 0" the second call passes, A2 is stored and the flag
        // stays false. With the other two answers the flag is set and A2 is not stored.
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), w->rs, *w, nullptr,
                               Navigation::defaultDeleteQuestion(), true, true, QString(), 1, 0,
                               &failed, {}, [&] {
                                   if (++calls == 1)
                                       throw SedimoError(5, QStringLiteral("einmal verweigert"));
                               });
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(count(QStringLiteral("ProbeName = 'A2'")), c.failed ? 0 : 1);
        EXPECT_TRUE(dialogs().remaining().isEmpty());
        // After a failed save the edit is still held in rs. It is dropped here, since closing the
        // window would otherwise ask about it and no answer is scripted.
        if (w->rs.editMode() == EditMode::InProgress)
            w->rs.cancelUpdate();
        w->parentWidget()->close();
        settle();
    }
}

TEST_P(RecordProtocol, AFailedDeleteWritesNoAuditRowAndStaysOnTheRecord)
{
    // Leaving ends the procedure at the failed step; going on runs the
    // steps after it, the audit step among them.
    for (const char *answer : {"error: 2", "error: 1"}) {
        SCOPED_TRACE(answer);
        execRaw(QStringLiteral("DELETE FROM tbProbe"));
        ProbeWindow *w = probe({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        w->rs.setAbsolutePosition(2);
        // Deletes the row directly while rs still stands on it, so the protocol's delete finds
        // nothing to delete and fails.
        execRaw(QStringLiteral("DELETE FROM tbProbe WHERE ProbeName = 'B'")); // gone meanwhile
        // Overwrites the text of earlier steps, so the check further down can only meet a text
        // written by this delete.
        Navigation::setStatusText(1, QStringLiteral("Status "));
        // The first answer confirms the delete, the second one is for the error that follows.
        script({"msgbox: Ja", answer});
        w->btnDelete->click();
        EXPECT_EQ(auditRows(u("gelöscht")), 0);
        EXPECT_TRUE(w->deletedIds.isEmpty());
        // A and C remain: the failed delete did not hit a neighbouring row.
        EXPECT_EQ(count(), 2);
        EXPECT_EQ(w->rs.absolutePosition(), 2);
        // The recordset still shows the values it read for B, though the row no longer exists in
        // the table.
        EXPECT_EQ(w->rs.field(1).toString(), QStringLiteral("B"));
        EXPECT_NE(Navigation::statusText(1), QStringLiteral("Datensatz wurde gelöscht "));
        w->parentWidget()->close();
        settle();
    }
}

// ------------------------------------------------------ list-and-record

TEST_P(RecordProtocol, AListWindowOpensTheRecordOfEachPosition)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto *w = placed(new ProbeListWindow);
    w->openList();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("A"));
    // Two recordsets take part: ID_Rs moves through the ids, and rs is opened afresh with the one
    // row that belongs to the new position.
    w->btnEnde->click();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("C"));
    EXPECT_EQ(w->rs.recordCount(), 1) << "one record at a time";
    w->btnZurueck->click();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("B"));

    script({"msgbox: Ja"});
    // B stood at position 2. The list is read again as A, C and stays at position 2, which is C.
    // This differs from a window with a single recordset, where the previous record follows a
    // delete.
    w->btnDelete->click();
    EXPECT_EQ(w->ID_Rs.recordCount(), 2) << "the list is read again";
    EXPECT_EQ(w->txtName->text(), QStringLiteral("C")) << "back at the former position";

    // The new id is the highest, so in the order by ProbeID the new record comes last, at position
    // 3 of A, C, D.
    w->btnAdd->click();
    w->txtName->setText(QStringLiteral("D"));
    w->btnAktualisieren->click();
    EXPECT_EQ(w->ID_Rs.recordCount(), 3);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("D")) << "the list stands on the new record";
    EXPECT_EQ(w->ID_Rs.absolutePosition(), 3);
}

TEST_P(RecordProtocol, GoingToAListRecordOpensOnlyTheRecordFound)
{
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
          QStringLiteral("E")});
    auto *w = placed(new ProbeListWindow);
    w->openList();
    // The key is read from the table instead of being taken for granted. The cases subtract from
    // it, which needs the five rows to have consecutive keys: lastId - 4 is A, lastId - 3 is B.
    const qint32 lastId = scalarRaw(QStringLiteral("SELECT ProbeID FROM tbProbe WHERE "
                                                   "ProbeName = 'E'"))
                              .toInt();
    const struct
    {
        qint32 id;
        bool found;
        const char *shown;
    } cases[] = {{lastId, true, "E"},       // the last of the list
                 {lastId, true, "E"},       // the one shown is shown again
                 {lastId - 4, true, "A"},   // the first
                 {lastId + 100, false, "A"}, // not in the list: stays
                 {lastId - 3, true, "B"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Both counters run on over all cases, so each case is measured by the difference.
        const int opened = w->opened;
        const int reads = w->reads;
        // The result tells whether the id is in the list. For an unknown id it is false, and the
        // record shown before, here A, is opened and read again.
        EXPECT_EQ(w->gotoListRecord(FieldValue(c.id)), c.found);
        EXPECT_EQ(w->txtName->text(), QString::fromUtf8(c.shown));
        // List and record must name the same id; if they drifted apart, the next move or delete
        // would start from another record than the one shown.
        EXPECT_EQ(w->ID_Rs.field(0).toLong(), w->rs.field(0).toLong());
        // The rows passed on the way are not opened.
        EXPECT_EQ(w->opened - opened, 1);
        EXPECT_EQ(w->reads - reads, 1);
    }
}

TEST_P(RecordProtocol, AListWindowWhoseLastRecordIsDeletedCloses)
{
    fill({QStringLiteral("A")});
    // The window goes away with its last record, so the test keeps only a guarded pointer to it.
    QPointer<ProbeListWindow> w = placed(new ProbeListWindow);
    w->openList();
    script({"msgbox: Ja"});
    w->btnDelete->click();
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count(), 0);
}

// ------------------------------------------------------------- closing

TEST_P(RecordProtocol, ClosingWithPendingWorkAsks)
{
    // state, answer, stays open, rows afterwards
    struct Case
    {
        const char *name;
        bool adding;    // a new record is pending (else: an edit held in rs)
        const char *answer;
        // What RsUnload returns: 0 lets the window go, 2 keeps it open for the user to complete
        // the new record.
        qint16 result;
        int rowsWithX;
    };
    // "Ja" means different things in the two states. For an edit it saves and goes on closing; for
    // a new record it goes back to the window, and X is not stored yet.
    const Case cases[] = {
        {"edit, Yes saves", false, "msgbox: Ja", 0, 1},
        {"edit, No drops", false, "msgbox: Nein", 0, 0},
        {"new record, Yes stays", true, "msgbox: Ja", 2, 0},
        {"new record, No drops", true, "msgbox: Nein", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(QStringLiteral("DELETE FROM tbProbe"));
        ProbeWindow *w = probe({QStringLiteral("A")});
        // Only the recordset is brought into the state to be tested. The value X is then set in
        // both kinds of cases, in one as an edit of A, in the other in the new row.
        if (c.adding)
            Navigation::Navigieren(QStringLiteral("btnAdd"), w->rs, *w);
        w->rs.setValue(QStringLiteral("ProbeName"), QStringLiteral("X"));
        // A visible text in the second panel, so that finding it empty later shows it was cleared.
        Navigation::setStatusText(2, QStringLiteral("Anzahl"));
        script({c.answer});
        // A second handle on the same recordset. After a drop both must report closed, which shows
        // that the recordset itself was closed and not just the window's handle emptied.
        Recordset rs = w->rs;
        EXPECT_EQ(Navigation::RsUnload(w->rs), c.result);
        EXPECT_EQ(count(QStringLiteral("ProbeName = 'X'")), c.rowsWithX);
        // Holds for all four cases: the menus are unlocked even when the new record stays pending.
        EXPECT_FALSE(menusLocked());
        if (c.result == 2) {
            EXPECT_EQ(w->rs.editMode(), EditMode::Add) << "the new record stays pending";
            w->rs.cancelUpdate();
        } else if (!c.adding && QString::fromLatin1(c.answer).endsWith(QLatin1String("Ja"))) {
            EXPECT_TRUE(w->rs.isOpen()) << "saved, the recordset stays open";
        } else {
            EXPECT_FALSE(rs.isOpen());
            EXPECT_FALSE(w->rs.isOpen());
        }
        // Dropping an edit is the one case in which the status texts are checked as reset.
        if (!c.adding && QString::fromLatin1(c.answer).endsWith(QLatin1String("Nein"))) {
            EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Status "));
            EXPECT_EQ(Navigation::statusText(2), QString());
            EXPECT_EQ(Navigation::statusText(3), QString());
        }
        // Takes the recordset away from the window, so closing it has nothing to ask about and the
        // next case starts without leftovers.
        w->rs = Recordset();
        w->parentWidget()->close();
        settle();
    }
}

TEST_P(RecordProtocol, ClosingAnUnchangedWindowAsksNothing)
{
    QPointer<ProbeWindow> w = probe({QStringLiteral("A")});
    // This handle outlives the window, so it can still tell whether closing the window closed the
    // recordset.
    Recordset rs = w->rs;
    w->parentWidget()->close();
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(Navigation::RsUnload(rs), 0) << "a closed recordset only unlocks";
}

TEST_P(RecordProtocol, ClosingDuringAnAddKeepsTheWindowWhenTheUserCompletesIt)
{
    QPointer<ProbeWindow> w = probe({QStringLiteral("A")});
    w->btnAdd->click();
    // "Ja" here means that the user wants to complete the record, so the close has to be refused.
    script({"msgbox: Ja"});
    w->parentWidget()->close();
    settle();
    ASSERT_FALSE(w.isNull());
    // The sub-window is checked besides the form: a frame that was hidden while its form lives on
    // would also look like a lost window.
    EXPECT_FALSE(w->parentWidget()->isHidden());
    EXPECT_TRUE(w->UpdateModus);

    script({"msgbox: Nein"});
    // The second attempt must ask again and not remember the first answer.
    w->parentWidget()->close();
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(menusLocked());
    // Only the row "A" is left, so the dropped record was never stored.
    EXPECT_EQ(count(), 1);
}

TEST_P(RecordProtocol, ARecordDialogPassesTheUnloadHandlingOnEscape)
{
    fill({QStringLiteral("A")});
    // The dialog lives on the stack and is shown without a loop of its own, so the test goes on
    // while it is open.
    ProbeDialog dialog;
    dialog.rs = Navigation::executeSQL(QStringLiteral("SELECT ProbeID, ProbeName, LastChange, "
                                                      "mGUID FROM tbProbe"));
    dialog.show();
    dialog.btnAdd->click();
    script({"msgbox: Ja"});
    // QDialog calls reject() for Escape, so this takes the same way as the key.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "the user completes the new record";
    script({"msgbox: Nein"});
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.rs.isOpen());
}

// ------------------------------------------------ a modal editor over a window

// A window that owns the take-over menu, as the feature window does.
class TakeOverWindow : public ProbeWindow
{
protected:
    // Activation goes through the same hook, so whether the window is activated or only asked for
    // its menus, the take-over menu ends up enabled.
    void Form_Activate() override { ownMainMenus(); }
    void ownMainMenus() override
    {
        // The cast gives null if the main window is of another type; the fixture always registers
        // a frmMain.
        qobject_cast<frmMain *>(Module1::mainWindow())->setValueTransferEnabled(true);
    }
};

// A modal record dialog that switches the take-over menu off for itself,
// as the quadrant, area and assignment dialogs do.
class EditorDialog : public ProbeDialog
{
protected:
    void Form_Activate() override { Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false); }
};

TEST_P(RecordProtocol, AModalEditorClosingOverAWindowLeavesTheMenusAsThatWindowNeedsThem)
{
    fill({QStringLiteral("A")});
    main->show();
    // Activation hooks depend on an active window, so the frame is shown and made active before
    // the window is placed.
    QApplication::setActiveWindow(main);
    auto *behind = placed(new TakeOverWindow);
    behind->openAll();
    QMenu *takeOver = main->findChild<QMenu *>(QStringLiteral("mnuWerteuebernehmen"));
    // Menu and menu action are both checked here and at the end: the action is what the menu bar
    // shows, and it could be disabled while the menu object is not.
    ASSERT_TRUE(takeOver->isEnabled() && takeOver->menuAction()->isEnabled());
    const struct
    {
        const char *name;
        bool behindAdds;
        // What the editor does after it started a new record of its own.
        std::function<void(EditorDialog &)> ending;
        // The editor stays loaded, hidden, with its new record pending (as
        // the feature detail does while the user picks a point on the map).
        bool hiddenPending = false;
    } cases[] = {
        {"the editor's new record is dropped as it closes", false,
         [this](EditorDialog &d) {
             script({QStringLiteral("msgbox: Nein")});
             d.reject();
         }},
        {"the editor hides itself with its new record pending", false,
         [](EditorDialog &d) { d.hide(); }, true},
        {"the editor stores its new record and closes", false,
         [](EditorDialog &d) {
             // The rows of earlier cases stay in the table and names are unique, so this case
             // stores B and the later one C beside the A from the start.
             d.txtName->setText(QStringLiteral("B"));
             d.btnAktualisieren->click();
             d.reject();
         }},
        {"over a window adding: the editor's new record is dropped", true,
         [this](EditorDialog &d) {
             script({QStringLiteral("msgbox: Nein")});
             d.reject();
         }},
        {"over a window adding: the editor stores its new record", true,
         [](EditorDialog &d) {
             d.txtName->setText(QStringLiteral("C"));
             d.btnAktualisieren->click();
             d.reject();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The add button toggles, so it is clicked only when the state differs. The two cases with
        // an adding window come last and share one add, which the window behind keeps pending
        // between them.
        if (c.behindAdds != behind->UpdateModus)
            behind->btnAdd->click();
        ASSERT_EQ(behind->UpdateModus, c.behindAdds);
        EditorDialog editor;
        editor.setObjectName(QStringLiteral("frmEditor"));
        // The flags are passed along because setParent() without them would turn the dialog into
        // an embedded child widget of the frame.
        editor.setParent(main, editor.windowFlags() | Qt::Dialog);
        // Runs when the service executes the dialog, in the place of a user: activate it, open its
        // records, start an add, then do what the case describes.
        dialogs().setDialogHandler(QStringLiteral("frmEditor"), [&](QDialog *) {
            QApplication::setActiveWindow(&editor);
            editor.rs = Navigation::executeSQL(QStringLiteral(
                "SELECT ProbeID, ProbeName, LastChange, mGUID FROM tbProbe ORDER BY ProbeID"));
            editor.btnAdd->click();
            // A failing ASSERT leaves only this lambda, not the whole test; the editor's ending
            // would then be skipped.
            ASSERT_TRUE(menusLocked());
            c.ending(editor);
        });
        DialogService::instance().exec(&editor);
        QApplication::setActiveWindow(main);
        QCoreApplication::processEvents();
        // The frame must stay locked as long as any new record is pending, be it in the window
        // behind or in the hidden editor. It must be free otherwise.
        const bool locked = c.behindAdds || c.hiddenPending;
        EXPECT_EQ(menusLocked(), locked);
        EXPECT_EQ(toolbarEnabled(), !locked);
        // Enabled in all cases, because the window behind needs this menu although the editor had
        // switched it off for itself.
        EXPECT_TRUE(takeOver->isEnabled() && takeOver->menuAction()->isEnabled());
        // The editor is about to be destroyed at the end of the round. Its pending record is
        // dropped first so that nothing is left to ask about or to keep the frame locked in the
        // next case.
        if (editor.rs.isOpen() && editor.rs.editMode() == EditMode::Add)
            editor.rs.cancelUpdate();
        editor.UpdateModus = false;
    }
}

// An excavation window that starts a new record as it loads on an empty
// table, as the real one does.
class AddingOnLoadWindow : public ProbeWindow
{
protected:
    // The add is started while the window is still loading, before the code that opened it gets
    // control back.
    void Form_Load() override
    {
        openAll();
        if (rs.isEOF())
            btnAdd->click();
    }
};

TEST_P(RecordProtocol, TheNewExcavationEntrysFrameComesBackAsItWasAfterADialogOverTheWindow)
{
    main->show();
    QApplication::setActiveWindow(main);
    QPointer<AddingOnLoadWindow> asg;
    // The entry opens its window through this registration. The factory keeps the pointer in asg,
    // since the entry itself does not hand the window to the test.
    Navigation::registerWindow(Navigation::documentWindowClass(4), [&](qint16) {
        asg = new AddingOnLoadWindow;
        return static_cast<QWidget *>(asg.data());
    });
    // The registered function refers to the local asg and must not outlive this test. A destructor
    // takes it back even if an ASSERT ends the test early.
    struct Forget
    {
        ~Forget() { Navigation::resetOpenerForTests(); }
    } forget;
    QMenu *output = main->findChild<QMenu *>(QStringLiteral("mnuAusgabe"));
    QMenu *data = main->findChild<QMenu *>(QStringLiteral("mnuDateneingabe"));
    // The entry leaves the tool bar and the output menu usable for an add
    // it finds; the add it starts itself locks the whole frame.
    const auto frameUsable = [&] {
        // Neither fully locked nor fully free: tool bar and output menu work while data entry
        // stays disabled. That partial state is what has to survive the dialog.
        return toolbarEnabled() && output->isEnabled() && output->menuAction()->isEnabled() &&
               !data->isEnabled();
    };
    // A dialog over the window that locks the frame for itself and closes.
    const auto dialogOver = [&] {
        EditorDialog dialog;
        dialog.setObjectName(QStringLiteral("frmEditor"));
        dialog.setParent(main, dialog.windowFlags() | Qt::Dialog);
        dialogs().setDialogHandler(QStringLiteral("frmEditor"), [&](QDialog *) {
            QApplication::setActiveWindow(&dialog);
            // Sets the full lock by hand, so that the frame has really been changed by the dialog
            // and has to be restored when it closes.
            Navigation::lockMainMenus(true);
            Navigation::enableMainToolbar(false);
            dialog.reject();
        });
        DialogService::instance().exec(&dialog);
        // The frame active again, as the window system tells it when the
        // dialog is gone (offscreen it does not always).
        QApplication::setActiveWindow(main);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(asg, &activate);
        QCoreApplication::processEvents();
    };

    // The order matters: the first round needs the empty table, so that the window finds no record
    // and adds by itself. The second inserts a row, so that the entry has to start the add.
    for (const bool withRecords : {false, true}) {
        SCOPED_TRACE(withRecords ? "the entry starts the add" : "the window adds as it loads");
        if (withRecords)
            fill({QStringLiteral("A")});
        main->mnuAddNewASG_Click(); // the entry is wired when the frame loads
        ASSERT_TRUE(asg);
        ASSERT_TRUE(asg->UpdateModus);
        ASSERT_EQ(frameUsable(), !withRecords);
        ASSERT_EQ(menusLocked(), withRecords);
        dialogOver();
        EXPECT_EQ(frameUsable(), !withRecords);
        EXPECT_EQ(menusLocked(), withRecords);
        EXPECT_EQ(toolbarEnabled(), !withRecords);
        // Ends the add by hand and without the protocol, then deletes the window directly, so no
        // question comes up. The QPointer turns null with it, and the ASSERT of the next round can
        // only be met by a new window.
        asg->rs.cancelUpdate();
        asg->UpdateModus = false;
        delete asg->parentWidget();
    }
}

// ---------------------------------------------------------- status texts

TEST_P(RecordProtocol, RecordCountAndLastChangeTexts)
{
    fill({QStringLiteral("A"), QStringLiteral("B")});
    // Gives position 2 a row without a last change, beside the dated row at position 1.
    execRaw(QStringLiteral("UPDATE tbProbe SET LastChange = NULL WHERE ProbeName = 'B'"));
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ProbeID, ProbeName, LastChange FROM tbProbe ORDER BY ProbeID"));
    struct Case
    {
        const char *name;
        long position;
        qint32 user;
        const char *panel3;
    };
    // The stored date 2024-03-05 appears as day, month, year: 05-03-2024. The name is added only
    // if the id is found in tbUser; 0 and 99 both leave the date alone. Without a date the user
    // does not matter, even if the id exists.
    const Case cases[] = {
        {"with the user's name", 1, 7, "Letzte Änderung: 05-03-2024 - Erika Muster"},
        {"no user", 1, 0, "Letzte Änderung: 05-03-2024"},
        {"a user that does not exist", 1, 99, "Letzte Änderung: 05-03-2024"},
        {"no last change", 2, 7, "Letzte Änderung: nicht erfasst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rs.setAbsolutePosition(c.position);
        Navigation::showCountRs(rs, c.user);
        EXPECT_EQ(Navigation::statusText(2),
                  QStringLiteral("Anzahl Datensätze: 2    Aktueller Datensatz Nr: ")
                      + QString::number(c.position));
        EXPECT_EQ(Navigation::statusText(3), u(c.panel3));
    }
    // Puts the first panel back to its resting text and empties the other two.
    Navigation::resetStatus();
    EXPECT_EQ(Navigation::statusText(1), QStringLiteral("Status "));
    EXPECT_EQ(Navigation::statusText(2), QString());
    EXPECT_EQ(Navigation::statusText(3), QString());
}

// TEST_P only describes the tests; they run once the suite is instantiated with its parameters.
// The suite below uses TEST_F and needs no database.
SEDIMO_DB_BACKENDS(RecordProtocol);

// ------------------------------------------------------------ window hooks

// Counts what the shared hooks hand it and keeps the keys it previewed.
class HookProbe : public RecordWindow
{
    using Base = RecordWindow;

public:
    HookProbe()
    {
        setObjectName(QStringLiteral("frmHookProbe"));
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(txtName);
        layout->addLayout(navigationLayout());
    }
    bool leseDaten() override { return true; }
    // Counts attempts to save. Returning false ends the protocol before it touches a recordset,
    // and this window never opens one.
    bool SchreibeDaten() override
    {
        ++saves;
        return false; // nothing to store; the protocol stops here
    }

    QLineEdit *txtName = nullptr;
    int loads = 0;
    int activations = 0;
    int saves = 0;
    // Shows that the window was told of an activation even when Form_Activate rightly did not run.
    int frameActivations = 0; // window activation events seen
    bool loadedBeforeActivated = false;
    QList<QPair<QEvent::Type, int>> previewed;
    // 0 is none of the keys the tests send, so at first the preview keeps nothing back.
    int eatKey = 0; // a key the window keeps from its controls

protected:
    void Form_Load() override
    {
        ++loads;
        // True only if no activation has been counted up to this load.
        loadedBeforeActivated = !activations;
    }
    void Form_Activate() override { ++activations; }
    // Counts and passes the event on unchanged; the base class still needs it for its own
    // activation handling.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++frameActivations;
        return HookProbe::Base::event(e);
    }
    // Returning true keeps the key from the control that has the focus. Press and release come
    // through here separately, so one key stroke leaves two entries.
    bool previewKey(QKeyEvent *event) override
    {
        previewed.append({event->type(), event->key()});
        return event->key() == eatKey;
    }
};

// A plain main window with an MDI area and no database: these tests look at load, activation and
// keys, not at records.
class RecordWindowHooks : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        frame = new QMainWindow;
        area = new QMdiArea(frame);
        frame->setCentralWidget(area);
        frame->resize(800, 600);
        frame->show();
        // Without an active frame the area's children would not be activated as they are placed.
        QApplication::setActiveWindow(frame);
    }
    void TearDown() override
    {
        // Deletes the area and the placed windows with it, as they are children of the frame.
        delete frame.data();
        SedimoTest::TearDown();
    }
    HookProbe *place()
    {
        auto *w = new HookProbe;
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->show();
        return w;
    }
    // A widget placed in an MDI area has its sub-window as parent; hiding and activating have to
    // be done on that one.
    static QMdiSubWindow *subOf(QWidget *w)
    {
        return qobject_cast<QMdiSubWindow *>(w->parentWidget());
    }

    QPointer<QMainWindow> frame;
    QMdiArea *area = nullptr;
};

TEST_F(RecordWindowHooks, LoadRunsOnceBeforeTheFirstActivation)
{
    HookProbe *w = place();
    EXPECT_EQ(w->loads, 1);
    EXPECT_TRUE(w->loadedBeforeActivated);
    // Neither showing the window again nor an explicit load() may run Form_Load a second time.
    subOf(w)->hide();
    subOf(w)->show();
    w->load();
    EXPECT_EQ(w->loads, 1);
}

TEST_F(RecordWindowHooks, ActivationFollowsRealChangesOfTheActiveChildOnly)
{
    HookProbe *a = place();
    // Placing b makes it the active child, so a loses that state and can be activated for a second
    // time further down.
    HookProbe *b = place();
    ASSERT_EQ(area->activeSubWindow(), subOf(b));
    EXPECT_EQ(a->activations, 1) << "placed as the active child";
    EXPECT_EQ(b->activations, 1);
    area->setActiveSubWindow(subOf(a));
    ASSERT_EQ(a->activations, 2);

    // Each case starts with a active. What reaches the windows on the way:
    // the area reporting a's frame again, or a window activation event.
    QSignalSpy areaReports(area, &QMdiArea::subWindowActivated);
    struct Case
    {
        const char *name;
        std::function<void()> act;
        // The counts run on through all cases and are not reset, so the order of the table
        // matters. a starts at 2 and b at 1; the first three cases leave both as they are, then b
        // goes to 2, and on the way back a goes to 3.
        int a, b; // activations after the case
        // Set where the same child stays active although the frame or the area reported something.
        // There the test also proves that a report really arrived.
        bool signalled;
    };
    const Case cases[] = {
        {"a modal dialog over it closes",
         [&] {
             QDialog dialog(frame);
             dialog.setModal(true);
             dialog.show();
             QApplication::setActiveWindow(&dialog);
             dialog.close();
             QApplication::setActiveWindow(frame);
         },
         2, 1, true},
        {"the program regains the focus",
         [&] {
             // No active window stands for the focus going to another program.
             QApplication::setActiveWindow(nullptr);
             QApplication::setActiveWindow(frame);
         },
         2, 1, true},
        {"the area reports no child and then the same one",
         [&] {
             area->setActiveSubWindow(nullptr);
             area->setActiveSubWindow(subOf(a));
         },
         2, 1, true},
        {"another child", [&] { area->setActiveSubWindow(subOf(b)); }, 2, 2, false},
        {"back from the other child", [&] { area->setActiveSubWindow(subOf(a)); }, 3, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        areaReports.clear();
        // Cleared for each case, like the spy, so that an old event cannot pass for the one this
        // case should cause.
        a->frameActivations = 0;
        QMdiSubWindow *before = area->activeSubWindow();
        c.act();
        EXPECT_EQ(a->activations, c.a);
        EXPECT_EQ(b->activations, c.b);
        if (!c.signalled)
            continue;
        // The same child stays active, and the window was told of the
        // focus coming back: an activation hook had something to ignore.
        EXPECT_EQ(area->activeSubWindow(), before);
        // Either route is enough, since it depends on the case whether the area reports the child
        // again or the window gets an activation event. If neither happened, the unchanged count
        // would prove nothing.
        bool sameChildReported = false;
        for (const QList<QVariant> &signal : areaReports)
            sameChildReported |= signal.at(0).value<QMdiSubWindow *>() == before;
        EXPECT_TRUE(sameChildReported || a->frameActivations > 0);
    }
}

TEST_F(RecordWindowHooks, ADialogIsActivatedEachTimeItIsShownOnly)
{
    struct DialogProbe : RecordDialog
    {
        bool leseDaten() override { return true; }
        bool SchreibeDaten() override { return true; }
        void Form_Load() override { ++loads; }
        void Form_Activate() override { ++activations; }
        int loads = 0;
        int activations = 0;
    } dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Showing the dialog and then activating it are two occasions, but they count as one
    // activation.
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_EQ(dialog.activations, 1);

    // A message box over it comes and goes.
    QDialog box(&dialog);
    box.setModal(true);
    box.show();
    QApplication::setActiveWindow(&box);
    box.close();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.activations, 1);

    // Showing it again counts as a new activation, but the load is done once in the life of the
    // dialog.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.activations, 2);
    EXPECT_EQ(dialog.loads, 1);
}

TEST_F(RecordWindowHooks, EnterPressesOkOnlyWhileItIsTheDefaultButton)
{
    HookProbe *w = place();
    w->txtName->setFocus();
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(w->saves, 0) << "OK is hidden while nothing is pending";

    // What the protocol does when a record is pending.
    w->btnAktualisieren->setVisible(true);
    w->btnAktualisieren->setDefault(true);
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(w->saves, 1);
    // The Enter key of the number pad is a key code of its own and carries the keypad modifier. It
    // has to count like Return, while Ctrl does not.
    QTest::keyClick(w->txtName, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w->saves, 2);
    QTest::keyClick(w->txtName, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w->saves, 2) << "Ctrl+Enter is no Enter";

    // OK is still visible here. Enter no longer presses it, so being the default decides and not
    // being visible alone.
    w->btnAktualisieren->setDefault(false);
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(w->saves, 2);
}

TEST_F(RecordWindowHooks, KeyPreviewSeesEveryKeyOnceBeforeTheControl)
{
    HookProbe *w = place();
    w->txtName->setFocus();
    QList<QPair<QEvent::Type, int>> previewed;
    // The expected record is built in the order in which the keys are sent: press and release of
    // A, then of B, then of Return, six entries in all.
    for (int key : {Qt::Key_A, Qt::Key_B, Qt::Key_Return}) {
        previewed.append({QEvent::KeyPress, key});
        previewed.append({QEvent::KeyRelease, key});
    }
    // Enter is not used by the line box and travels on to the window: still
    // one preview.
    QTest::keyClicks(w->txtName, QStringLiteral("ab"));
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(w->previewed, previewed);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("ab")) << "the keys passed on";

    // "c" is kept by the window and "d" is not, so "cd" adds only the "d" to "ab".
    w->eatKey = Qt::Key_C;
    QTest::keyClicks(w->txtName, QStringLiteral("cd"));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("abd")) << "only the key the window kept";

    // Keys of another window are not this window's.
    QLineEdit other;
    other.show();
    // Compared with the count before, since the list already holds all the keys sent so far.
    const qsizetype seen = w->previewed.size();
    QTest::keyClicks(&other, QStringLiteral("x"));
    EXPECT_EQ(w->previewed.size(), seen);
}

} // namespace
