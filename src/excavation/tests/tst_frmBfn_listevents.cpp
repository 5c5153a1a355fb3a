// The feature window's detail, phase and complex lists under the mouse and
// the keyboard, on both database kinds: memos in the output box, the dialogs
// with their hand-over and the refill afterwards, the message when the
// excavation has no phase or complex, the write right, tooltips and the
// main window's pop-up menus with their Tag hand-over.
#include "FeatureListFixture.h"

#include "core/DialogService.h"
#include "core/Module1_schema_flags.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Gives feature 202 two phases, one complex and two details, and leaves one more of each kind
// unassigned for tests to add while a dialog is open. The dialogs opened are recorded in the list
// named opened.
class FeatureListEvents : public FeatureListFixture
{
protected:
    void SetUp() override
    {
        FeatureListFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sort keys turn the ids round: phase A (82, key 1) is shown in row 1 and phase B (81,
        // key 2) in row 2. Phase C exists in the excavation but is not assigned to the feature.
        // The doubled quote in the memo is one quote in the stored text.
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauphaseMemo, BauPhaseAsg, "
                  "Sort1, Sort2, Sort3) VALUES (81, 'Phase B', 'Mauer des Königs'' Hof', 40, 2, "
                  "' ', 0), (82, 'Phase A', NULL, 40, 1, ' ', 0), (83, 'Phase C', NULL, 40, 3, "
                  "' ', 0)"));
        execRaw(u("INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 81), (202, 82)"));
        // Complex 71 is assigned to the feature below; 72 stays free, so that assigning it later
        // makes the list one row longer.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexMemo, "
                  "BfnKomplexAsg, Sort1, Sort2, Sort3) VALUES (71, 'K 7', 'Brandschicht', 40, 7, "
                  "' ', 0), (72, 'K 9', NULL, 40, 9, ' ', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 71)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, AuswahlKategorie, "
                  "UFG, MA, NZ) VALUES (701, 7, 1, 'Breite', 1, 1, 1), "
                  "(702, 7, 2, 'Tiefe', 1, 1, 1), (703, 7, 3, 'Zuletzt', 1, 1, 1)"));
        // Detail 91 has a full point with more decimals than the list shows, detail 92 has none.
        // The pop-up test needs both.
        execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, Hoehe, xKoord, "
                  "yKoord) VALUES (91, 202, 701, 1.5, 101.25, 3512345.678, 5612345.5), "
                  "(92, 202, 702, 0.4, NULL, NULL, NULL)"));
    }
    ListView *list(frmBfn *w, const char *name) { return ctl<ListView>(w, name); }
};

TEST_P(FeatureListEvents, ListsAreUsableAndHeadedByANavyBoldNewRow)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    for (const char *name : {"LVBefAngabe", "LVBauPhase", "LVBfnKomplex", "LVStratigraphie"}) {
        SCOPED_TRACE(name);
        ListView *l = list(w, name);
        // Rows of a disabled list are drawn grey, as if they could not be used.
        EXPECT_TRUE(l->isEnabled());
        ASSERT_GE(l->topLevelItemCount(), 1);
        // Row 0 of each list is the new-entry row, so the stored entries start at row 1. The row
        // numbers in all tests below count on this.
        QTreeWidgetItem *neu = l->topLevelItem(0);
        EXPECT_EQ(neu->text(0), u("Neu..."));
        EXPECT_EQ(neu->text(1), u("Neu..."));
        EXPECT_EQ(neu->foreground(1).color(), QColor(0, 0, 128));
        EXPECT_TRUE(neu->font(1).bold());
        // A row can be disabled by its own flags even in an enabled list, so the rows are checked
        // one by one besides the list itself.
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            EXPECT_TRUE(l->topLevelItem(i)->flags() & Qt::ItemIsEnabled);
    }
    // Until the mouse moves over them, the lists say how they are used.
    for (const char *name : {"LVBefAngabe", "LVBauPhase", "LVBfnKomplex"})
        EXPECT_EQ(list(w, name)->toolTip(),
                  u("Zum Ändern oder Löschen machen Sie einen Doppelklick auf den Eintrag"));
    EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtAusgabe")->isEnabled());
}

TEST(FeatureDetailColumns, WidthsAreEighthsOfTheListHalvesToTheEvenNeighbour)
{
    // The columns after the first are two, one, one, two and two eighths. The eighth is rounded
    // first and then doubled: 8012 / 8 = 1001.5 becomes 1002 and the double columns 2004, where a
    // quarter of 8012 would be 2003.
    const struct
    {
        qint32 list;
        QList<qint32> widths;
    } cases[] = {
        {8000, {1, 2000, 1000, 1000, 2000, 2000}},
        {8004, {1, 2000, 1000, 1000, 2000, 2000}}, // 1000.5 goes to 1000
        {8012, {1, 2004, 1002, 1002, 2004, 2004}}, // 1001.5 goes to 1002
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(frmBfn::angabeWidths(c.list), c.widths);
    }
}

TEST_P(FeatureListEvents, DetailColumnsFollowTheListsWidth)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ListView *details = list(w, "LVBefAngabe");
    // Filled at one width, shown at another (the window takes its size
    // after its lists were filled).
    details->resize(Twips::toPixels(4500), details->height());
    // Filled while the list is half as wide as it will be. Nothing fills it after the next resize,
    // so correct widths can come only from the list's reaction to its new size.
    w->AngabeListFuellen();
    details->resize(Twips::toPixels(9000), details->height());
    const QList<qint32> widths = frmBfn::angabeWidths(9000);
    // Stops before column 5, which does not keep its computed share but stretches to the right
    // edge and is checked on its own below.
    for (int c = 1; c < 5; ++c) {
        SCOPED_TRACE(details->headerItem()->text(c).toStdString());
        EXPECT_EQ(details->columnWidth(c), Twips::toPixels(widths.at(c)));
    }
    // The Y column fills the rest of the list.
    EXPECT_GE(details->header()->sectionViewportPosition(5) + details->columnWidth(5),
              details->viewport()->width() - 1);
}

TEST_P(FeatureListEvents, ClickShowsThePhaseOrComplexMemoAndEmptiesTheBoxOtherwise)
{
    // With the new-entry row at 0 and phase A sorted before phase B, the phase that has a memo is
    // in row 2. The expected text has the single quote that the doubled one in the SQL stands for.
    const struct
    {
        const char *list;
        int row;
        const char *shown;
    } cases[] = {
        {"LVBauPhase", 2, "Mauer des Königs' Hof"}, // phase B
        {"LVBauPhase", 1, ""},                      // phase A: memo Null
        {"LVBauPhase", 0, ""},                      // the new-entry row
        {"LVBfnKomplex", 1, "Brandschicht"},
        {"LVBfnKomplex", 0, ""},
        {"LVBefAngabe", 1, ""}, // a feature detail only empties the box
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *box = ctl<QPlainTextEdit>(w, "txtAusgabe");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " row " + std::to_string(c.row));
        // Text is put in before each click, so that an empty box afterwards shows the click
        // emptied it and not that it had been empty all along.
        box->setPlainText(u("vorher"));
        ListView *l = list(w, c.list);
        click(l, at(l, c.row));
        EXPECT_EQ(box->toPlainText(), u(c.shown));
    }
    // A single click fills or empties the box but must not open a dialog.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(FeatureListEvents, DoubleClickOrEnterOpensTheListsDialogAndRefillsTheList)
{
    // document is the number the dialog is opened with, and subID the id of the chosen row, 0 for
    // the new-entry row. addedInDialog is the SQL that runs while the dialog is open, in place of
    // a user's entry.
    const struct
    {
        const char *list;
        int row;
        bool enter;
        qint16 document;
        qint32 subID;
        bool isNew;
        const char *addedInDialog;
    } cases[] = {
        {"LVBefAngabe", 0, false, 6, 0, true,
         "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe) VALUES (93, 202, 703)"},
        {"LVBefAngabe", 1, true, 6, 91, false,
         "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe) VALUES (93, 202, 703)"},
        {"LVBauPhase", 0, true, 15, 0, true,
         "INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 83)"},
        {"LVBauPhase", 1, false, 15, 82, false,
         "INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 83)"},
        {"LVBfnKomplex", 0, false, 14, 0, true,
         "INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 72)"},
        {"LVBfnKomplex", 1, true, 14, 71, false,
         "INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 72)"},
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " row " + std::to_string(c.row) +
                     (c.enter ? " Enter" : " double-click"));
        // Each case starts from the feature's first rows.
        execRaw(u("DELETE FROM tbBefAngabe WHERE BfnAngabeID = 93"));
        execRaw(u("DELETE FROM tbBfnBaubezug WHERE BauPhaseID = 83"));
        execRaw(u("DELETE FROM tbBfnKomplexZuordnung WHERE BfnKomplexID = 72"));
        // The deletes above went straight to the database, so the lists still show the row added
        // by the case before and have to be filled again before counting.
        w->alleListenFuellen();
        opened.clear();
        ListView *l = list(w, c.list);
        const int before = l->topLevelItemCount();
        const QString added = u(c.addedInDialog);
        // Runs while the dialog is open. The new row then exists in the database but not in the
        // list, so the higher count below proves a refill after the dialog closed. The string is
        // captured by value and belongs to the callback.
        whileDialog = [this, added] { execRaw(added); };
        if (c.enter) {
            // Enter acts on the selected row, so a click has to select it first; a double-click
            // brings its own position.
            click(l, at(l, c.row));
            key(l, Qt::Key_Return, u("\r"));
        } else {
            doubleClick(l, at(l, c.row));
        }
        // Fatal, because first() on an empty list is not allowed and the checks below depend on
        // it.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, c.document);
        EXPECT_EQ(opened.first().gotoID, u("202"));
        EXPECT_EQ(opened.first().subID, c.subID);
        EXPECT_EQ(opened.first().isNew, c.isNew);
        // Refilled when the dialog closed, with nothing selected.
        EXPECT_EQ(l->topLevelItemCount(), before + 1);
        EXPECT_TRUE(l->selectedItems().isEmpty());
    }
}

TEST_P(FeatureListEvents, OtherKeysEmptySpaceAndAMissingRightOpenNothing)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ListView *phases = list(w, "LVBauPhase");
    // Selects an entry first, so that the keys A and Space have a row they could act on and still
    // open nothing.
    click(phases, at(phases, 1));
    key(phases, Qt::Key_A, u("a"));
    key(phases, Qt::Key_Space, u(" "));
    // A press below the rows selects none, so Enter and a double-click
    // there have no row to act on.
    click(phases, below(phases));
    EXPECT_TRUE(phases->selectedItems().isEmpty());
    key(phases, Qt::Key_Return, u("\r"));
    doubleClick(phases, below(phases));
    EXPECT_TRUE(opened.isEmpty());

    // The window stays open while the right is taken away, so the test holds only if the right is
    // looked up at each action and not once when the window opens.
    execRaw(u("DELETE FROM tbUserRights"));
    for (const char *name : {"LVBefAngabe", "LVBauPhase", "LVBfnKomplex"}) {
        SCOPED_TRACE(name);
        ListView *l = list(w, name);
        doubleClick(l, at(l, 0));
        key(l, Qt::Key_Return, u("\r"));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(FeatureListEvents, ExcavationWithoutPhasesOrComplexesSaysSoOnceInTheTranscript)
{
    // table is the rest of an UPDATE statement without WHERE, so each phase and complex moves to
    // excavation 41 while the window shows a feature of excavation 40.
    const struct
    {
        const char *list;
        const char *table;
        const char *text;
    } cases[] = {
        {"LVBauPhase", "tbBauphase SET BauPhaseAsg = 41",
         "Sie haben keine Phase eingegeben!\rGeben sie erst mindestens eine ein."},
        {"LVBfnKomplex", "tbBfnKomplex SET BfnKomplexAsg = 41",
         "Sie haben keine(n) Komplex eingegeben!\rGeben Sie erst mindestens einen ein."},
    };
    // The feature's phases and complexes all belong to another excavation.
    for (const auto &c : cases)
        execRaw(u("UPDATE ") + u(c.table));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    const QString path = dataPath(u("dialogs.jsonl"));
    dialogs().setTranscriptFile(path);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        ListView *l = list(w, c.list);
        // Row 1 is still there, since the lists follow the assignments of the feature and these
        // were not touched. Both a new entry and an existing one have to lead to the message.
        for (int row : {0, 1}) {
            // Removed before each double-click, so that the file holds the output of this one
            // action and a second message would show up as a further line.
            QFile::remove(path);
            script({u("msgbox: OK")});
            doubleClick(l, at(l, row));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // An entry ends with a line break, so splitting one entry gives two parts, the second
            // of them empty. Two messages would give three.
            const QList<QByteArray> lines = f.readAll().split('\n');
            ASSERT_EQ(lines.size(), 2); // one line and the empty rest
            const QJsonObject entry = QJsonDocument::fromJson(lines.first()).object();
            EXPECT_EQ(entry.value(u("kind")).toString(), u("msgbox"));
            EXPECT_EQ(entry.value(u("title")).toString(), programTitle());
            EXPECT_EQ(entry.value(u("text")).toString(), u(c.text));
            EXPECT_EQ(entry.value(u("buttons")).toArray(), QJsonArray{u("OK")});
        }
        EXPECT_TRUE(opened.isEmpty());
    }
    // Without right 1 nothing is asked and nothing opens.
    execRaw(u("DELETE FROM tbUserRights"));
    // With the file gone, its existence at the end tells whether any message was shown after the
    // right was taken away.
    QFile::remove(path);
    for (const auto &c : cases) {
        ListView *l = list(w, c.list);
        doubleClick(l, at(l, 0));
        click(l, at(l, 1));
        key(l, Qt::Key_Enter, u("\r"));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(FeatureListEvents, FilteredWindowMakesTheFeaturesExcavationCurrentForPhasesAndComplexes)
{
    // Feature 205 belongs to excavation 41, which gets a phase and a complex of its own. Without
    // them the double-clicks would end in the message that none has been entered.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) VALUES "
              "(205, '5', 41, 5, ' ', 0, 'g205')"));
    execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, Sort3) "
              "VALUES (85, 'Burgphase', 41, 1, ' ', 0)"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
              "Sort2, Sort3) VALUES (75, 'K 75', 41, 1, ' ', 0)"));
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 205"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isFilteredWindow());
    const struct
    {
        const char *list;
        qint16 document;
        qint32 asgInDialog;
    } cases[] = {
        {"LVBefAngabe", 6, 40}, // the feature detail dialog never switches
        {"LVBauPhase", 15, 41},
        {"LVBfnKomplex", 14, 41},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // Set back before each list, because the phase case leaves 41 current and the complex case
        // would then pass without switching anything.
        Navigation::setAktAsgID(40);
        opened.clear();
        ListView *l = list(w, c.list);
        doubleClick(l, at(l, 0));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, c.document);
        EXPECT_EQ(opened.first().gotoID, u("205"));
        // The excavation as recorded while the dialog was open. The switch has to come before the
        // dialog and, by the check below, is not undone after it.
        EXPECT_EQ(opened.first().asg, c.asgInDialog);
        // It stays current afterwards.
        EXPECT_EQ(Navigation::aktAsgID(), c.asgInDialog);
    }
    // The feature detail list still offers its map entry.
    execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, xKoord, yKoord) VALUES "
              "(95, 205, 701, 10.5, 20.25)"));
    w->AngabeListFuellen();
    // An extra entry for the script to choose, so that the menu can be closed by a choice that
    // leads nowhere.
    mainChild<QMenu>("mnuPopUpKartierung")->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    // The difference of two marks counts the dialogs and menus shown in between, here exactly one
    // menu.
    const int m = mark();
    script({u("menu: mnuAnderes")});
    ListView *details = list(w, "LVBefAngabe");
    click(details, at(details, 1), Qt::RightButton);
    EXPECT_EQ(mark() - m, 1);
}

TEST_P(FeatureListEvents, TooltipShowsTheCellTheNewEntryHintOrTheDeleteHint)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    const QString hint =
        u("Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag");
    for (const char *name : {"LVBauPhase", "LVBefAngabe"}) {
        SCOPED_TRACE(name);
        ListView *l = list(w, name);
        // Three pixels inside column 1, so the tooltip of a stored entry has to be the text of
        // that column.
        const int x = l->header()->sectionViewportPosition(1) + 3;
        const struct
        {
            QPoint pos;
            QString tip;
        } cases[] = {
            {QPoint(x, at(l, 0).y()), u("Doppelklick erstellt neuen Eintrag")},
            {QPoint(x, at(l, 1).y()), l->topLevelItem(1)->text(1)},
            {below(l), hint},
        };
        for (const auto &c : cases) {
            // Sent to the viewport, where an item view receives its mouse events. The three
            // positions follow one another on the same list with three different tips, so a tip
            // left from the position before would be noticed.
            mouse(l->viewport(), QEvent::MouseMove, Qt::NoButton, c.pos);
            EXPECT_EQ(l->toolTip(), c.tip);
        }
    }
}

TEST_P(FeatureListEvents, PhaseAndComplexPopUpHandTheIdToTheirWindowAndLeaveNothingPending)
{
    // The phase and complex windows take the pending id over and mark the
    // menu entry as theirs do.
    QStringList tookOver;
    for (const auto &target :
         {std::pair<const char *, const char *>{"frmBauPhaseEingabe", "mnuGehezuQuellePhase"},
          {"frmBfnKomplex", "mnuGehezuQuelleBfnK"}}) {
        const char *entry = target.second;
        // entry is captured by value because it is a loop variable and the factory runs later,
        // when a menu entry is chosen. The factory notes the id pending at that moment and sets
        // the Tag to "0" to mark it as taken over.
        Navigation::registerWindow(u(target.first), [this, &tookOver, entry](qint16) {
            tookOver << Navigation::gotoID();
            Navigation::setMainMenuTag(entry, u("0"));
            auto *stub = new QWidget;
            stubs.append(stub);
            return stub;
        });
    }
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // choice is what the script picks in the menu and tookOver the id the target window must
    // receive. Row 0 gets no menu; another entry and a cancelled menu hand nothing over.
    const struct
    {
        const char *list;
        const char *menu;
        const char *entry;
        int row;
        const char *choice; // nullptr: no menu
        const char *tookOver;
    } cases[] = {
        {"LVBauPhase", "mnuPopUpQuellePhase", "mnuGehezuQuellePhase", 0, nullptr, nullptr},
        {"LVBauPhase", "mnuPopUpQuellePhase", "mnuGehezuQuellePhase", 1, "mnuGehezuQuellePhase",
         "82"},
        {"LVBauPhase", "mnuPopUpQuellePhase", "mnuGehezuQuellePhase", 2, "mnuAnderes", nullptr},
        {"LVBfnKomplex", "mnuPopUpQuelleBfnK", "mnuGehezuQuelleBfnK", 1, "mnuGehezuQuelleBfnK",
         "71"},
        {"LVBfnKomplex", "mnuPopUpQuelleBfnK", "mnuGehezuQuelleBfnK", 1, "mnuAnderes", nullptr},
        {"LVBauPhase", "mnuPopUpQuellePhase", "mnuGehezuQuellePhase", 1, "<cancel>", nullptr},
        {"LVBfnKomplex", "mnuPopUpQuelleBfnK", "mnuGehezuQuelleBfnK", 1, "<cancel>", nullptr},
    };
    for (const char *menu : {"mnuPopUpQuellePhase", "mnuPopUpQuelleBfnK"})
        mainChild<QMenu>(menu)->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " row " + std::to_string(c.row) + " " +
                     (c.choice ? c.choice : "no menu"));
        tookOver.clear();
        // A mark left by an earlier choice.
        mainChild<QAction>(c.entry)->setProperty("Tag", u("1"));
        const int m = mark();
        if (c.choice)
            script({u("menu: ") + u(c.choice)});
        ListView *l = list(w, c.list);
        click(l, at(l, c.row), Qt::RightButton);
        EXPECT_EQ(mark() - m, c.choice ? 1 : 0);
        if (c.choice) {
            EXPECT_EQ(mainChild<QMenu>(c.menu)->defaultAction(), mainChild<QAction>(c.entry));
        }
        EXPECT_EQ(tookOver, c.tookOver ? QStringList{u(c.tookOver)} : QStringList());
        // Checked after each case, cancelled ones included: an id left pending would be picked up
        // by whichever window asks for it next.
        EXPECT_EQ(Navigation::gotoID(), QString());
    }
    // A filtered window offers neither menu.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 202"));
    // The unfiltered windows are closed so that open() builds a new one under the filter.
    // subWindowList() returns its own list, so deleting inside the loop does not disturb it; w is
    // invalid until it is assigned again.
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        delete sub;
    w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    for (const char *name : {"LVBauPhase", "LVBfnKomplex"}) {
        ListView *l = list(w, name);
        click(l, at(l, 1), Qt::RightButton);
    }
    EXPECT_EQ(mark(), m);
}

TEST_P(FeatureListEvents, DetailPopUpCarriesTheStoredPointWhileItIsOpen)
{
    // The pop-up depends on the shape table, which the end of this test drops. If it were not
    // there from the start, the first cases would fail for another reason.
    ASSERT_TRUE(Module1::existsShapes());
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *menu = mainChild<QMenu>("mnuPopUpKartierung");
    auto *toPoint = mainChild<QAction>("mnuPopUpGeheZuKoord_0");
    auto *toExtent = mainChild<QAction>("mnuPopUpGeheZuKoord_1");
    // An entry that notes the hand-over while the menu is open.
    QString seen;
    QAction *probe = menu->addAction(u("Probe"));
    probe->setObjectName(u("mnuTagProbe"));
    QObject::connect(probe, &QAction::triggered, probe,
                     [&] { seen = toPoint->property("Tag").toString(); });
    // tag is the text expected on the menu entry while the menu is open: X and Y joined by a
    // semicolon at full precision, not the rounded values of the list. Detail 92 without a point
    // gives blanks on both sides.
    const struct
    {
        int row;
        const char *tag; // nullptr: no menu
    } cases[] = {
        {1, "3512345.678;5612345.5"}, // unrounded, "." as decimal mark
        {2, " ; "},                   // no point: the blanks the list shows
        {0, nullptr},                 // the new-entry row
    };
    // The list itself shows the point rounded to two decimals.
    ListView *details = list(w, "LVBefAngabe");
    // Makes sure that row 1 is the detail with the point before the cases rely on row numbers.
    // Column 0 carries the id of the entry.
    ASSERT_EQ(details->topLevelItem(1)->text(0), u("91"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        // A marker that stays if the probe is not triggered. It tells "no menu came up" apart from
        // "the Tag was empty".
        seen = u("nichts");
        // Shown again before each case, because the menu hides it and a later case would otherwise
        // find it hidden already.
        toExtent->setVisible(true);
        const int m = mark();
        if (c.tag)
            script({u("menu: mnuTagProbe")});
        click(details, at(details, c.row), Qt::RightButton);
        EXPECT_EQ(mark() - m, c.tag ? 1 : 0);
        EXPECT_EQ(seen, c.tag ? u(c.tag) : u("nichts"));
        // The Tag is filled just for the time the menu is open and must be empty again once it has
        // closed, whether or not there was a point.
        EXPECT_EQ(toPoint->property("Tag").toString(), QString());
        if (c.tag) {
            EXPECT_TRUE(toPoint->isVisible());
            EXPECT_FALSE(toExtent->isVisible());
            EXPECT_EQ(menu->defaultAction(), toPoint);
        }
    }
    // Without the shape table there is no map to show the point on.
    execRaw(u("DROP TABLE tbShapes"));
    // The window was opened while the table still existed, so the menu staying away shows that the
    // table is looked for at the click.
    const int m = mark();
    click(details, at(details, 1), Qt::RightButton);
    EXPECT_EQ(mark(), m);
}

// With the real dialogs registered, every "Neu..." row opens its dialog on
// the shown feature, and none answers that it is not available.
TEST_P(FeatureListEvents, NewRowsOpenTheRealDialogsOfTheFeature)
{
    Excavation::registerWindows();
    QStringList captions;
    // The handler takes the place of a user for each dialog class: it notes the object name and
    // caption and rejects the dialog at once, so that the double-click returns.
    for (const char *cls : {"frmBfnAngabe", "frmStrat", "frmBfnKompZu", "frmBaubezug"})
        dialogs().setDialogHandler(u(cls), [&captions](QDialog *d) {
            captions << d->objectName() + u(": ") + d->windowTitle();
            d->reject();
        });
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // Marks the start of the transcript part searched below, so texts from opening the window are
    // left out.
    const int from = mark();
    // Closed while adding, each dialog asks whether to keep the new row.
    script({u("msgbox: Nein"), u("msgbox: Nein"), u("msgbox: Nein"), u("msgbox: Nein")});
    for (const char *name : {"LVBefAngabe", "LVBauPhase", "LVBfnKomplex", "LVStratigraphie"}) {
        ListView *l = list(w, name);
        doubleClick(l, at(l, 0));
    }
    // The captions have to come in the order in which the loop opened the lists, and each names
    // feature number 2, so every dialog was handed the shown feature.
    EXPECT_EQ(captions, (QStringList{u("frmBfnAngabe: Befundangabe zu Befund Nr : 2"),
                                     u("frmBaubezug: Phase Zuordnung  zu Befund Nr : 2"),
                                     u("frmBfnKompZu: Komplex Zuordnung  zu Befund Nr : 2"),
                                     u("frmStrat: Stratigraphischer Bezug  zu Befund Nr : 2")}));
    for (const QString &t : textsSince(from))
        EXPECT_FALSE(t.contains(u("nicht verfügbar"))) << t.toStdString();
}

// Runs every test of this suite on each database kind; without this line the TEST_P bodies would
// be compiled but not run.
SEDIMO_DB_BACKENDS(FeatureListEvents);

} // namespace
