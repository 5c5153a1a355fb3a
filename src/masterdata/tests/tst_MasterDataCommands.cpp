// The user's work in the master-data window: presses on both trees, the
// clipboard and the cross search, drag and drop, the command column,
// "Öffnen", the two "Drucken" buttons and the widening of the window.
#include "AcadFixture.h"

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Module1_dbconnect.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_print.h"
#include "reports/ReportsWindows.h"
#include "reports/mPrint.h"
#include "shell/frmMain.h"
#include "testsupport/OutsideChecker.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The text the tree shows for ID 17. The label check puts "ID 17 " before it and the text output
// check a tab, so the counts must match the usage in the test database.
const char *const kBronzeInUse = "Bronzezeit - (2 in Ausgrabung, 5 in Befunden, 0 in Phasen, "
                            "3 in Fundnummern, 1 in Einzelfunden verwendet)";

// One command as the window reports it. Equality covers name and arguments in their order, so a
// whole list of calls can be compared in one check.
struct Call
{
    QString procedure;
    QList<qint32> args;
    bool operator==(const Call &o) const { return procedure == o.procedure && args == o.args; }
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Call. A failed check then shows, for example, replaceAuswahlID(1,17,19,).
std::ostream &operator<<(std::ostream &os, const Call &c)
{
    os << c.procedure.toStdString() << "(";
    for (qint32 a : c.args)
        os << a << ",";
    return os << ")";
}

// Returns the first node with the key, or nullptr. Sub entries are loaded only on unfolding, so
// the tests also use nullptr as the sign that a level is not filled yet.
QTreeWidgetItem *byKey(const AsgTree &tree, const QString &key)
{
    for (int i = 0; i < tree.count(); ++i)
        if (AsgTree::key(tree.at(i)) == key)
            return tree.at(i);
    return nullptr;
}

class AcadCommands : public AcadFixture
{
protected:
    void SetUp() override
    {
        // A skip in the base only leaves the base's function; the check after it keeps the rest of
        // this set-up from running for a skipped test.
        AcadFixture::SetUp();
        if (IsSkipped())
            return;
        // The comparison of an entry without text stops at an error; the
        // commands have no part in that.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID = 22"));
        // The observer belongs to the class, not to one window, so it goes on recording when a
        // test deletes the window and opens another.
        frmACADShow::setCommandObserver(
            [this](const QString &p, const QList<qint32> &a) { calls.append({p, a}); });
        // A known text in the clipboard lets a test tell "left alone" from "written".
        QGuiApplication::clipboard()->setText(u("vorher"));
    }
    void TearDown() override
    {
        // The observer holds this fixture's address and has to go before the fixture does.
        frmACADShow::setCommandObserver({});
        // The print target is global as well; a path left here would carry over into the next
        // test.
        mHelper::setPrintToPdfForTests(QString());
        AcadFixture::TearDown();
    }

    // The window with "Datierung" chosen, its root unfolded.
    frmACADShow *openDating()
    {
        // Afterwards ID 17, ID 19 and ID 23 stand under the root. ID 18 is missing, because its
        // parent Bronzezeit is still folded.
        frmACADShow *w = open();
        choose(w, "Datierung");
        expand(root(w));
        return w;
    }
    // The right tree on the own list (the comparison names lead there until
    // a file is attached), its root unfolded.
    static void fillRight(frmACADShow *w, qint32 category)
    {
        w->fillMainTVAnspracheDst(category);
        w->TVAnspracheDst->topLevelItem(0)->setExpanded(true);
    }

    // The rectangle is in viewport coordinates and holds only for the present scroll position.
    // Take the point right before it is used, and only for a node whose parents are unfolded.
    static QPoint at(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        tree->scrollToItem(node);
        return tree->visualItemRect(node).center();
    }
    // Five pixels off the lower left corner. This hits no node only as long as the entries do not
    // reach down to the bottom of the tree.
    static QPoint emptySpace(QTreeWidget *tree)
    {
        return QPoint(5, tree->viewport()->height() - 5);
    }
    // Item views get their mouse events through the viewport, so the click goes there and p is
    // counted from its corner.
    static void press(QTreeWidget *tree, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p)
    {
        QTest::mouseClick(tree->viewport(), b, m, p);
    }
    // A tree can keep a current item that is not selected. Such an item counts as no selection
    // here.
    static QTreeWidgetItem *selectedOf(QTreeWidget *tree)
    {
        QTreeWidgetItem *n = tree->currentItem();
        return n && n->isSelected() ? n : nullptr;
    }

    // The reported commands, oldest first. Tests that run several cases empty it before each
    // click.
    QList<Call> calls;
};

// ---- Presses on the left tree ---------------------------------------------

TEST_P(AcadCommands, LeftPressSelectsCopiesTheIdSearchesOrUnfoldsByButtonAndKeys)
{
    // One row for each press. "shows" stands for the label, the clipboard and the new-ID box
    // together. Ctrl searches only when it is held alone: with Shift or Alt the left button still
    // shows the entry but does not search. The right button unfolds even on empty space.
    const struct
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool onEntry;
        bool unfolds, searches, shows;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, true, false, false, true},
        {Qt::LeftButton, Qt::ControlModifier, true, false, true, true},
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, true, false, false, true},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, true, false, false, true},
        {Qt::LeftButton, Qt::NoModifier, false, false, false, false},
        {Qt::LeftButton, Qt::ControlModifier, false, false, false, false},
        {Qt::RightButton, Qt::NoModifier, true, true, false, false},
        {Qt::RightButton, Qt::ControlModifier, true, true, false, false},
        {Qt::RightButton, Qt::ControlModifier, false, true, false, false},
        {Qt::MiddleButton, Qt::NoModifier, true, false, false, false},
        {Qt::MiddleButton, Qt::ControlModifier, true, false, true, false},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, true, false, false, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        // A new window for each case, so that no selection, search text or unfolded node of the
        // case before can satisfy a check. Deleting a null instance does nothing.
        delete frmACADShow::instance();
        QGuiApplication::clipboard()->setText(u("vorher"));
        frmACADShow *w = openDating();
        fillRight(w, 1);
        w->btnSearch[0]->setDefault(true);
        // The right search button starts as the default, so finding it cleared in a case without a
        // search shows that the press took the flag away.
        w->btnSearch[1]->setDefault(true);
        QTreeWidgetItem *entry = byKey(w->srcTree(), u("ID 17"));
        ASSERT_NE(entry, nullptr);
        // If ID 18 were loaded already, the unfolding check below would prove nothing.
        ASSERT_EQ(byKey(w->srcTree(), u("ID 18")), nullptr);
        press(w->TVAnsprachen, c.button, c.keys,
              c.onEntry ? at(w->TVAnsprachen, entry) : emptySpace(w->TVAnsprachen));
        // Each button tested here selects the entry it hits; a press on empty space leaves nothing
        // selected.
        EXPECT_EQ(selectedOf(w->TVAnsprachen), c.onEntry ? entry : nullptr);
        // The search text that the press puts in makes its button the
        // default again, as typing it would.
        EXPECT_FALSE(w->btnSearch[0]->isDefault());
        EXPECT_EQ(w->btnSearch[1]->isDefault(), c.searches);
        // Unfolding loads the sub entries of every entry.
        EXPECT_EQ(byKey(w->srcTree(), u("ID 18")) != nullptr, c.unfolds);
        // The search takes the bare term: of "Bronzezeit - (2 in Ausgrabung, ...)" only
        // "Bronzezeit" goes into the box.
        EXPECT_EQ(w->txtSearch[1]->text(), c.searches ? u("Bronzezeit") : QString());
        if (c.searches) {
            ASSERT_NE(selectedOf(w->TVAnspracheDst), nullptr);
            EXPECT_EQ(AsgTree::key(selectedOf(w->TVAnspracheDst)), u("ID 17"));
        }
        EXPECT_EQ(w->lblIDSrc->text(), c.shows ? u("ID 17 ") + u(kBronzeInUse) : QString());
        // Only the number of the key is copied: "ID 17" gives "17", which also lands in the new-ID
        // box.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.shows ? u("17") : u("vorher"));
        EXPECT_EQ(w->txtNewID->text(), c.shows ? u("17") : QString());
    }
}

TEST_P(AcadCommands, CtrlClickOnTheRootSearchesTheWholeTextAndNeedsARightTree)
{
    frmACADShow *w = openDating();
    press(w->TVAnsprachen, Qt::LeftButton, Qt::ControlModifier, at(w->TVAnsprachen, root(w)));
    // No right tree: no search.
    EXPECT_EQ(w->txtSearch[1]->text(), QString());
    // Without a right tree the press still does the rest of its work: the label shows the root's
    // key and text.
    EXPECT_EQ(w->lblIDSrc->text(), u("AI 1 Datierung"));
    fillRight(w, 1);
    press(w->TVAnsprachen, Qt::LeftButton, Qt::ControlModifier, at(w->TVAnsprachen, root(w)));
    EXPECT_EQ(w->txtSearch[1]->text(), u("Datierung"));
    // For a root the copied number is that of the category: "AI 1" gives "1".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("1"));
}

// ---- Presses on the right tree --------------------------------------------

class AcadRightPress : public AcadCommands
{
protected:
    // Left: Datierung with Bronzezeit unfolded. Right: a tree of its own
    // whose nodes carry the colours under test.
    frmACADShow *openBoth()
    {
        frmACADShow *w = openDating();
        // Loads ID 18 on the left, so that a press on the right can find it there by its key.
        expand(byKey(w->srcTree(), u("ID 17")));
        AsgTree &dst = w->dstTree();
        // The right tree is built by hand, because the colour of a node decides what a press on it
        // does and a normal fill would choose the colours itself.
        dst.clear();
        dstRoot = dst.add(nullptr, u("AI 1"), u("Datierung"), 5, QColor(0, 0, 100), true, u("X"));
        return w;
    }
    // Without a parent the node goes under dstRoot, so openBoth() has to run first for the same
    // window.
    QTreeWidgetItem *addRight(frmACADShow *w, QTreeWidgetItem *parent, const char *key,
                              const char *text, QColor colour)
    {
        QTreeWidgetItem *n = w->dstTree().add(parent ? parent : dstRoot, u(key), u(text), 5,
                                              colour, false, u("X"));
        // A node under a folded parent has no place on screen, and at() could not give a point to
        // press.
        n->parent()->setExpanded(true);
        return n;
    }
    // Owned by the right tree. Set again by each openBoth(), and no longer valid once that window
    // is deleted or its tree cleared.
    QTreeWidgetItem *dstRoot = nullptr;
};

TEST_P(AcadRightPress, AColouredEntrySelectsItsLeftCounterpartAndNamesItInTheLabel)
{
    // The colour chooses the way. "ID 500" has no left entry with its key, so its text
    // "BRONZEZEIT" leads to ID 17. In the colour (140, 0, 0) even "ID 17", which does exist on the
    // left, leaves the left tree alone.
    const struct
    {
        QColor colour;
        const char *key, *text;
        const char *leftKey; // selected afterwards; nullptr: unchanged
        const char *label;
    } cases[] = {
        {QColor(0, 100, 0), "ID 17", "Bronzezeit", "ID 17", "ID 17 Bronzezeit"},
        {QColor(0, 0, 140), "ID 19", "Eisenzeit (alt)", "ID 19", "ID 19 Eisenzeit (alt)"},
        // Another id: the left entry of the same term, letter case aside.
        {QColor(120, 120, 0), "ID 500", "BRONZEZEIT", "ID 17", "ID 500 BRONZEZEIT"},
        {QColor(120, 120, 0), "ID 501", "Steinzeit", nullptr, "ID 501 Steinzeit"},
        {QColor(140, 0, 0), "ID 17", "Bronzezeit", nullptr, "ID 17 Bronzezeit"},
        {QColor(0, 100, 0), "ID 999", "Neu", nullptr, "ID 999 Neu"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        delete frmACADShow::instance();
        frmACADShow *w = openBoth();
        // No case leads to ID 23, so finding it still selected means that the press changed
        // nothing on the left.
        QTreeWidgetItem *before = byKey(w->srcTree(), u("ID 23"));
        w->TVAnsprachen->setCurrentItem(before);
        QTreeWidgetItem *right = addRight(w, nullptr, c.key, c.text, c.colour);
        press(w->TVAnspracheDst, Qt::LeftButton, Qt::NoModifier, at(w->TVAnspracheDst, right));
        EXPECT_EQ(selectedOf(w->TVAnspracheDst), right);
        QTreeWidgetItem *expected = c.leftKey ? byKey(w->srcTree(), u(c.leftKey)) : before;
        EXPECT_EQ(selectedOf(w->TVAnsprachen), expected);
        // The label is filled in each case, also when no counterpart is found.
        EXPECT_EQ(w->lblIDDst->text(), u(c.label));
    }
}

TEST_P(AcadRightPress, OtherParentNamesTheParentAndAnUnloadedLeftNodeLeavesTheLeftTree)
{
    frmACADShow *w = openBoth();
    QTreeWidgetItem *bronze = addRight(w, nullptr, "ID 17", "Bronzezeit", QColor(0, 100, 0));
    // A colour that the table of the test before does not use, on a node one level deeper, under
    // ID 17 instead of the root.
    QTreeWidgetItem *early =
        addRight(w, bronze, "ID 18", "Frühe Bronzezeit", QColor(9, 0, 5));
    press(w->TVAnspracheDst, Qt::LeftButton, Qt::NoModifier, at(w->TVAnspracheDst, early));
    // Key and text are followed by the key of the node's parent in the right tree, here ID 17.
    EXPECT_EQ(w->lblIDDst->text(), u("ID 18 Frühe Bronzezeit -> ID 17"));
    QTreeWidgetItem *left = byKey(w->srcTree(), u("ID 18"));
    EXPECT_EQ(selectedOf(w->TVAnsprachen), left);
    // The found node lies on the second level; under a folded parent its selection could not be
    // seen.
    EXPECT_TRUE(left->parent()->isExpanded());

    // The left tree holds no such node yet: it stays as it is.
    choose(w, "Form");
    // Going to another category and back fills the left tree anew, with its root folded and ID 18
    // not loaded. The right tree has to survive both choices, since the test goes on using its
    // node "early".
    choose(w, "Datierung");
    QTreeWidgetItem *leftRoot = root(w);
    w->TVAnsprachen->setCurrentItem(leftRoot);
    press(w->TVAnspracheDst, Qt::LeftButton, Qt::NoModifier, at(w->TVAnspracheDst, early));
    EXPECT_EQ(selectedOf(w->TVAnsprachen), leftRoot);
    // The press must not load or unfold the left tree just to find the counterpart.
    EXPECT_FALSE(leftRoot->isExpanded());
    // The label depends on the right tree alone, so it reads the same as when the counterpart was
    // found.
    EXPECT_EQ(w->lblIDDst->text(), u("ID 18 Frühe Bronzezeit -> ID 17"));
}

TEST_P(AcadRightPress, EmptySpaceClearsTheLeftSelectionCtrlSearchesTheLeftTree)
{
    frmACADShow *w = openBoth();
    // In this colour a press does not follow the key to the left tree, so the left selection
    // checked at the end can only come from the search.
    QTreeWidgetItem *right = addRight(w, nullptr, "ID 600", "Ältere", QColor(140, 0, 0));
    w->TVAnsprachen->setCurrentItem(root(w));
    // Old text in the label, so that the clearing can be seen.
    w->lblIDDst->setText(u("alt"));
    w->btnSearch[0]->setDefault(true);
    press(w->TVAnspracheDst, Qt::LeftButton, Qt::NoModifier, emptySpace(w->TVAnspracheDst));
    EXPECT_EQ(selectedOf(w->TVAnsprachen), nullptr);
    EXPECT_EQ(w->lblIDDst->text(), QString());
    EXPECT_FALSE(w->btnSearch[0]->isDefault());

    press(w->TVAnspracheDst, Qt::LeftButton, Qt::ControlModifier, at(w->TVAnspracheDst, right));
    EXPECT_EQ(w->txtSearch[0]->text(), u("Ältere"));
    ASSERT_NE(selectedOf(w->TVAnsprachen), nullptr);
    // The search goes by text and not by id: ID 600 on the right leads to ID 23 on the left.
    EXPECT_EQ(AsgTree::key(selectedOf(w->TVAnsprachen)), u("ID 23"));
    EXPECT_EQ(w->lblIDDst->text(), u("ID 600 Ältere"));
}

TEST_P(AcadCommands, RightButtonOnTheRightTreeUnfoldsItAndDoesNothingElse)
{
    frmACADShow *w = openDating();
    fillRight(w, 1);
    QTreeWidgetItem *bronze = byKey(w->dstTree(), u("ID 17"));
    ASSERT_NE(bronze, nullptr);
    // Ctrl is held on purpose: with the right button it must not start a search, which the empty
    // search box below shows.
    press(w->TVAnspracheDst, Qt::RightButton, Qt::ControlModifier,
          at(w->TVAnspracheDst, bronze));
    // Sub entries are there only after unfolding, so finding ID 18 shows that its level was really
    // loaded.
    EXPECT_NE(byKey(w->dstTree(), u("ID 18")), nullptr);
    EXPECT_TRUE(bronze->isExpanded());
    EXPECT_EQ(w->lblIDDst->text(), QString());
    EXPECT_EQ(w->txtSearch[0]->text(), QString());
}

// The right button unfolds the whole left tree as one burst of fills: each
// counted table is read once for all its levels, also when window events
// come between two of the walk's fills (as on a large tree or a busy machine).
TEST_P(AcadCommands, UnfoldingTheWholeTreeReadsEachCountedTableOnceThoughEventsComeBetween)
{
    // Two sub levels with entries: Bronzezeit's and Eisenzeit's.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (27, 1, 19, 1, 'Späte Eisenzeit')"));
    frmACADShow *w = openDating();
    // Counts read while the window opened could otherwise serve the walk too, and the list below
    // would hold no count statements to check.
    QCoreApplication::processEvents(); // the burst of the root's fill ends
    QStringList statements;
    // The observer writes into a local list, so it has to be taken off before this test ends.
    conn().setStatementObserver([&statements](const QString &sql) { statements << sql; });
    // The signal comes for each node as the walk unfolds it, and the handler runs at once. That
    // puts a round of events between one fill and the next.
    const QMetaObject::Connection between = QObject::connect(
        w->TVAnsprachen, &QTreeWidget::itemExpanded, w, [] { QCoreApplication::processEvents(); });
    press(w->TVAnsprachen, Qt::RightButton, Qt::NoModifier, at(w->TVAnsprachen, root(w)));
    QObject::disconnect(between);
    conn().setStatementObserver({});
    ASSERT_NE(byKey(w->srcTree(), u("ID 18")), nullptr); // the second level is filled
    QMap<QString, int> counted;
    int fills = 0;
    // The whole statement is the key: the same count read twice gives 2 and fails below, while
    // counts on different tables stay apart.
    for (const QString &sql : statements) {
        if (sql.contains(u("Count(1) FROM"), Qt::CaseInsensitive))
            ++counted[sql];
        if (sql.contains(u("FROM tbAuswahl WHERE AuswahlNR = ")))
            ++fills;
    }
    // At least the levels under ID 17 and ID 19 must have been filled. With a single fill, reading
    // each table once would prove nothing.
    EXPECT_GE(fills, 2) << statements.join(u("\n")).toStdString();
    ASSERT_FALSE(counted.isEmpty()) << statements.join(u("\n")).toStdString();
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

// ---- Drag and drop ---------------------------------------------------------

class AcadDrop : public AcadCommands
{
protected:
    frmACADShow *openDrop()
    {
        frmACADShow *w = openDating();
        fillRight(w, 1);
        return w;
    }
    // A drag carrying text over the left tree at the node (or a point), then
    // dropped.
    static void drop(frmACADShow *w, const QString &text, QPoint p)
    {
        QMimeData data;
        // A null string stands for a drag that carries no text at all, which is not the same as an
        // empty text.
        if (!text.isNull())
            data.setText(text);
        QWidget *vp = w->TVAnsprachen->viewport();
        // The events come in the order of a real drag: enter, move, drop. sendEvent returns only
        // after the event is handled, so the data on the stack lives long enough.
        QDragEnterEvent enter(p, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &enter);
        QDragMoveEvent move(p, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &move);
        QDropEvent dropped(QPointF(p), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &dropped);
    }
    // Empty for a root and also for a key that is not in the tree.
    static QString parentKey(frmACADShow *w, const char *key)
    {
        QTreeWidgetItem *n = byKey(w->srcTree(), u(key));
        return n && n->parent() ? AsgTree::key(n->parent()) : QString();
    }
    // Needs a node with at least one child. The last place matters because a dropped node is added
    // at the end.
    static QString lastChildKey(QTreeWidgetItem *n)
    {
        return AsgTree::key(n->child(n->childCount() - 1));
    }
};

TEST_P(AcadDrop, TheDragCarriesTheSelectedKeyButNotTheRootsKey)
{
    frmACADShow *w = openDrop();
    // Nothing is selected yet after the fill, so there is nothing to drag.
    EXPECT_EQ(w->dragTextOfDst(), QString());
    w->TVAnspracheDst->setCurrentItem(w->TVAnspracheDst->topLevelItem(0));
    EXPECT_EQ(w->dragTextOfDst(), QString());
    w->TVAnspracheDst->setCurrentItem(byKey(w->dstTree(), u("ID 19")));
    EXPECT_EQ(w->dragTextOfDst(), u("ID 19"));
}

TEST_P(AcadDrop, ADropMovesTheLeftNodeUnderTheTargetOrBesideALeaf)
{
    frmACADShow *w = openDrop();
    QTreeWidgetItem *bronze = byKey(w->srcTree(), u("ID 17"));
    // Loads ID 18, which the later drops move out of this branch and back.
    expand(bronze);
    const QVariant parentBefore = scalarRaw(u("SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 23"));
    // A node with children takes it under itself.
    drop(w, u("ID 23"), at(w->TVAnsprachen, bronze));
    EXPECT_EQ(parentKey(w, "ID 23"), u("ID 17"));
    EXPECT_EQ(lastChildKey(bronze), u("ID 23"));
    // The root takes it under itself.
    drop(w, u("ID 18"), at(w->TVAnsprachen, root(w)));
    EXPECT_EQ(parentKey(w, "ID 18"), u("AI 1"));
    EXPECT_EQ(lastChildKey(root(w)), u("ID 18"));
    // A leaf that is no root: beside it, under its parent.
    drop(w, u("ID 18"), at(w->TVAnsprachen, byKey(w->srcTree(), u("ID 23"))));
    // The first drop put the leaf ID 23 under ID 17, so a drop onto ID 23 lands under ID 17 as
    // well.
    EXPECT_EQ(parentKey(w, "ID 18"), u("ID 17"));
    // Nothing is written.
    EXPECT_EQ(scalarRaw(u("SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 23")), parentBefore);
    // ID 18 was moved to the root and back in the tree; its stored parent stayed 17 throughout.
    EXPECT_EQ(scalarRaw(u("SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 18")).toInt(), 17);
    // No drop may turn an entry into a second root.
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 1);
    // The next choice shows the stored order again.
    choose(w, "Form");
    choose(w, "Datierung");
    expand(root(w));
    // The new fill reads the database, so ID 23 is back under the root: moves in the tree last
    // only until the next choice.
    EXPECT_EQ(parentKey(w, "ID 23"), u("AI 1"));
}

TEST_P(AcadDrop, EmptySpaceUnknownKeysNoTextAndANodeOntoItsOwnChildAreIgnored)
{
    frmACADShow *w = openDrop();
    QTreeWidgetItem *bronze = byKey(w->srcTree(), u("ID 17"));
    expand(bronze);
    // Lists each node with its parent in tree order, such as "ID 18<ID 17", so a change of place
    // shows up as well as a change of parent.
    auto shape = [w] {
        QStringList out;
        for (int i = 0; i < w->srcTree().count(); ++i) {
            QTreeWidgetItem *n = w->srcTree().at(i);
            out << AsgTree::key(n) + u("<") + (n->parent() ? AsgTree::key(n->parent()) : QString());
        }
        return out;
    };
    const QStringList before = shape();
    drop(w, u("ID 23"), emptySpace(w->TVAnsprachen));
    drop(w, u("ID 999"), at(w->TVAnsprachen, bronze));
    drop(w, QString(), at(w->TVAnsprachen, bronze));
    // Taking this drop would put ID 17 inside its own branch and cut the branch off from the root.
    drop(w, u("ID 17"), at(w->TVAnsprachen, byKey(w->srcTree(), u("ID 18"))));
    EXPECT_EQ(shape(), before);
}

TEST_P(AcadDrop, TheNodeUnderTheDragIsMarkedUntilTheDragLeaves)
{
    frmACADShow *w = openDrop();
    QTreeWidgetItem *bronze = byKey(w->srcTree(), u("ID 17"));
    QMimeData data;
    data.setText(u("ID 23"));
    QWidget *vp = w->TVAnsprachen->viewport();
    // The events are sent one by one here, because drop() would run on to the end and the mark
    // could not be checked in between.
    QDragEnterEvent enter(at(w->TVAnsprachen, bronze), Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The mark is a background set on column 0 of the node; an unmarked node has none, so a valid
    // value is enough to tell.
    EXPECT_TRUE(bronze->data(0, Qt::BackgroundRole).isValid());
    QDragMoveEvent move(at(w->TVAnsprachen, root(w)), Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &move);
    // Moving on has to clear the old mark first, or a long drag would leave a trail of marked
    // nodes.
    EXPECT_FALSE(bronze->data(0, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(root(w)->data(0, Qt::BackgroundRole).isValid());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(vp, &leave);
    EXPECT_FALSE(root(w)->data(0, Qt::BackgroundRole).isValid());
}

// ---- The command column ----------------------------------------------------

TEST_P(AcadCommands, CommandsActOnlyOnEntryNodesOfAChosenCategory)
{
    enum Left { None, Root, Placeholder, Entry };
    // The arguments are the category, the left id and, for a replacement, the id that takes its
    // place. Button 1 with ID 17 on the left and ID 19 on the right gives {1, 17, 19}; button 2
    // puts 0 in the last place. With rightEntry false, the right root is the current node.
    const struct
    {
        int button; // btnImport index
        Left left;
        bool rightEntry, category;
        const char *procedure; // nullptr: no call
        QList<qint32> args;
    } cases[] = {
        {0, Entry, false, true, "removeAuswahlID", {1, 17}},
        {0, None, false, true, nullptr, {}},
        {0, Root, false, true, nullptr, {}},
        {0, Placeholder, false, true, nullptr, {}},
        {0, Entry, false, false, nullptr, {}},
        {1, Entry, true, true, "replaceAuswahlID", {1, 17, 19}},
        {1, Entry, false, true, nullptr, {}},
        {1, Root, true, true, nullptr, {}},
        {1, None, true, true, nullptr, {}},
        {1, Entry, true, false, nullptr, {}},
        {2, Entry, false, true, "replaceAuswahlID", {1, 17, 0}},
        {2, Root, false, true, nullptr, {}},
        {2, Placeholder, false, true, nullptr, {}},
        {2, Entry, false, false, nullptr, {}},
        {3, Entry, false, true, "appendAuswahlToMemo", {1, 17}},
        {3, Root, false, true, nullptr, {}},
        {3, Placeholder, false, true, nullptr, {}},
        {3, None, false, true, nullptr, {}},
        {4, Entry, true, true, nullptr, {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        delete frmACADShow::instance();
        frmACADShow *w = openDating();
        fillRight(w, 1);
        QTreeWidgetItem *bronze = byKey(w->srcTree(), u("ID 17"));
        QTreeWidgetItem *left = nullptr;
        if (c.left == Root)
            left = root(w);
        else if (c.left == Placeholder)
            // A placeholder in view (one under a collapsed node is filled
            // away as soon as it is made current).
            left = w->srcTree().addPlaceholder(root(w), u("(FundID)"));
        else if (c.left == Entry)
            left = bronze;
        w->TVAnsprachen->clearSelection();
        w->TVAnsprachen->setCurrentItem(left);
        w->TVAnspracheDst->clearSelection();
        w->TVAnspracheDst->setCurrentItem(
            c.rightEntry ? byKey(w->dstTree(), u("ID 19")) : w->TVAnspracheDst->topLevelItem(0));
        // Only the stored category is emptied; the tree keeps its entries, so a missing call is
        // due to the category alone.
        if (!c.category)
            w->aktAuswahlTyp.clear();
        // Emptied as late as possible, so that only the click below can be the source of a call.
        calls.clear();
        // Making a node current can fill the tree and remove that very node. This makes sure the
        // case still tests the node it means to.
        ASSERT_EQ(w->TVAnsprachen->currentItem(), left);
        ASSERT_EQ(left == nullptr, c.left == None);
        // Called directly and not by a mouse click, because a disabled button would swallow the
        // click and hide whether the command checks its own conditions.
        w->btnImport_Click(c.button);
        if (c.procedure)
            EXPECT_EQ(calls, QList<Call>({{u(c.procedure), c.args}}));
        else
            EXPECT_TRUE(calls.isEmpty()) << calls.first();
    }
}

TEST_P(AcadCommands, RemovingWithACategoryRootSelectedLeavesTheRelationsOfThatIdAlone)
{
    // An entry whose id is the number of the relation kinds' category.
    insertEntry(12, 12, 60, 3, "neben");
    // If the root's category number were taken for an entry id, the removal would hit this row.
    execRaw(u("INSERT INTO tbStrat (StratAuswahlID) VALUES (12)"));
    execRaw(u("INSERT INTO tbBefund (BfnDatierung) VALUES (1)"));
    frmACADShow *w = open();
    choose(w, "Stratigrafie");
    w->TVAnsprachen->setCurrentItem(root(w));
    QTest::mouseClick(w->btnImport[0], Qt::LeftButton);
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbStrat WHERE StratAuswahlID = 12")).toInt(), 1);
    choose(w, "Datierung");
    w->TVAnsprachen->setCurrentItem(root(w));
    // The same trap with another button: the root of Datierung has the number 1, and the feature
    // stored above uses 1 as its dating.
    QTest::mouseClick(w->btnImport[2], Qt::LeftButton);
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbBefund WHERE BfnDatierung = 1")).toInt(), 1);
    EXPECT_TRUE(calls.isEmpty());
    // On the entry itself the removal runs.
    choose(w, "Stratigrafie");
    expand(root(w));
    QTreeWidgetItem *neben = byKey(w->srcTree(), u("ID 12"));
    ASSERT_NE(neben, nullptr);
    w->TVAnsprachen->setCurrentItem(neben);
    QTest::mouseClick(w->btnImport[0], Qt::LeftButton);
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbStrat WHERE StratAuswahlID = 12")).toInt(), 0);
    // The row with another id stays: the removal touches only the relations of the selected entry.
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbStrat WHERE StratAuswahlID = 61")).toInt(), 1);
}

TEST_P(AcadCommands, LabelCopyStaysDisabledForRelationsFeatureDetailsAndMeasures)
{
    frmACADShow *w = open();
    for (const char *name : {"Befundangabe", "Stratigrafie", "Maße und Gewichte"}) {
        choose(w, name);
        EXPECT_FALSE(w->btnImport[3]->isEnabled()) << name;
        expand(root(w));
        // An entry is selected, so a missing call cannot be put down to an empty selection.
        w->TVAnsprachen->setCurrentItem(root(w)->child(0));
        QTest::mouseClick(w->btnImport[3], Qt::LeftButton);
    }
    EXPECT_TRUE(calls.isEmpty());
    choose(w, "Form");
    // The state is set anew with each choice and does not stay disabled after one of the three
    // categories.
    EXPECT_TRUE(w->btnImport[3]->isEnabled());
}

TEST_P(AcadCommands, NewIdNeedsWholeNumbersInBothBoxesAndAChosenCategory)
{
    // A blank before the number is let through: " 12" gives 12. A blank inside, a letter, a
    // decimal point or an empty box stops the command. oldNr counts only where the command runs.
    const struct
    {
        const char *oldId, *newId;
        bool category;
        bool runs;
        qint32 oldNr;
    } cases[] = {
        {"", "17", true, false, 0},    {"12", "", true, false, 0},
        {"12a", "17", true, false, 0}, {"12", "1 7", true, false, 0},
        {" 12", "17", true, true, 12}, {"12", "17", true, true, 12},
        {"12", "17", false, false, 0}, {"12.5", "17", true, false, 0},
    };
    frmACADShow *w = openDating();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        // One window serves all cases, since each sets everything the command reads: the category
        // and both boxes.
        w->aktAuswahlTyp = c.category ? u("1") : QString();
        w->txtOldID->setText(u(c.oldId));
        w->txtNewID->setText(u(c.newId));
        calls.clear();
        QTest::mouseClick(w->cmdNewID, Qt::LeftButton);
        if (c.runs)
            EXPECT_EQ(calls, QList<Call>({{u("replaceAuswahlID"), {1, c.oldNr, 17}}}));
        else
            EXPECT_TRUE(calls.isEmpty());
    }
}

TEST_P(AcadCommands, NewIdRemapsTheTypedIdOntoTheClickedEntry)
{
    execRaw(u("INSERT INTO tbBefund (BfnDatierung) VALUES (23)"));
    frmACADShow *w = openDating();
    // Typed before the press, which fills only the new-ID box and must leave this number alone.
    w->txtOldID->setText(u("23"));
    QTreeWidgetItem *iron = byKey(w->srcTree(), u("ID 19"));
    press(w->TVAnsprachen, Qt::LeftButton, Qt::NoModifier, at(w->TVAnsprachen, iron));
    EXPECT_EQ(w->txtNewID->text(), u("19"));
    QTest::mouseClick(w->cmdNewID, Qt::LeftButton);
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbBefund WHERE BfnDatierung = 23")).toInt(), 0);
    // The one row has moved from 23 to 19: the old id is replaced by the new one, not the other
    // way round.
    EXPECT_EQ(scalarRaw(u("SELECT Count(*) FROM tbBefund WHERE BfnDatierung = 19")).toInt(), 1);
}

// The tree showed the counts of before the command; afterwards it shows those the command left.
TEST_P(AcadCommands, ACommandShowsTheUsageItLeft)
{
    execRaw(u("INSERT INTO tbBefund (BfnDatierung) VALUES (23)"));
    frmACADShow *w = openDating();
    // One use has to be shown before the command, or the 0 expected afterwards would prove
    // nothing.
    ASSERT_TRUE(byKey(w->srcTree(), u("ID 23"))->text(0).contains(u("1 in Befunden")));
    w->txtOldID->setText(u("23"));
    w->txtNewID->setText(u("19"));
    QTest::mouseClick(w->cmdNewID, Qt::LeftButton);
    // Root and entries are looked up again after the command, because a new fill replaces the
    // nodes and pointers from before it would be stale.
    ASSERT_NE(root(w), nullptr);
    expand(root(w));
    QTreeWidgetItem *older = byKey(w->srcTree(), u("ID 23"));
    QTreeWidgetItem *iron = byKey(w->srcTree(), u("ID 19"));
    ASSERT_TRUE(older && iron);
    EXPECT_TRUE(older->text(0).contains(u("0 in Befunden"))) << older->text(0).toStdString();
    EXPECT_TRUE(iron->text(0).contains(u("1 in Befunden"))) << iron->text(0).toStdString();
}

// ---- "Öffnen" ---------------------------------------------------------------

TEST_P(AcadCommands, OpenAttachesTheOtherFileOnTheFileDatabaseOnly)
{
    frmACADShow *w = openDating();
    // On PostgreSQL there is no second file to attach, so the click does nothing and does not even
    // ask for a folder.
    if (isPostgres()) {
        QTest::mouseClick(w->btnOpenDst[0], Qt::LeftButton);
        EXPECT_FALSE(w->isDstOpen);
        EXPECT_TRUE(dialogs().transcript().isEmpty());
        return;
    }
    // Cancelled: nothing.
    script({u("folder: ")});
    QTest::mouseClick(w->btnOpenDst[0], Qt::LeftButton);
    EXPECT_FALSE(w->isDstOpen);
    EXPECT_FALSE(w->rsFndDefImp.isOpen());
    const QString folder = dataPath(u("andere"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The other file has the same name, so it needs a folder of its own. QFile::copy does not
    // overwrite and fails if the target is already there.
    ASSERT_TRUE(QFile::copy(Module1::dbFolder() + Module1::kStammFile,
                            folder + u("/") + Module1::kStammFile));
    script({u("folder: ") + folder});
    QTest::mouseClick(w->btnOpenDst[0], Qt::LeftButton);
    EXPECT_TRUE(w->isDstOpen);
    // Both recordsets of the other file have to be open, the one for the definitions and the one
    // for the measures.
    EXPECT_TRUE(w->rsFndDefImp.isOpen());
    EXPECT_TRUE(w->rsFndMasseDefImp.isOpen());
    // The chosen category's entries of the other file show at once.
    ASSERT_EQ(w->TVAnspracheDst->topLevelItemCount(), 1);
    EXPECT_EQ(AsgTree::key(w->TVAnspracheDst->topLevelItem(0)), u("AI 1"));
    choose(w, "Form");
    ASSERT_EQ(w->TVAnspracheDst->topLevelItemCount(), 1);
    // Once a file is attached, choosing a category fills the right tree along with the left one.
    EXPECT_EQ(AsgTree::key(w->TVAnspracheDst->topLevelItem(0)), u("AI 300"));
}

// ---- "Drucken" --------------------------------------------------------------

class AcadPrint : public AcadCommands
{
protected:
    void SetUp() override
    {
        AcadCommands::SetUp();
        if (IsSkipped())
            return;
        Reports::registerWindows();
        // The text output opens as a sub window of the main window, so these tests need a real
        // one. It is made known to the program before load() runs.
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // Taken down in reverse order: first the master-data window, then the main window, then
        // the global pointer to it. This runs after a skipped set-up too, when main is still null
        // and deleting it does nothing.
        delete frmACADShow::instance();
        delete main.data();
        Module1::setMainWindow(nullptr);
        AcadCommands::TearDown();
    }
    // Turns null by itself if the main window is destroyed earlier, so TearDown cannot delete it
    // twice.
    QPointer<frmMain> main;
};

TEST_P(AcadPrint, TextOutputHoldsTheOpenBranchesOneTabALevel)
{
    frmACADShow *w = openDating();
    // "Ja" chooses the text output; "Nein" leads to the print dialog, as the next tests use it.
    script({u("msgbox: Ja")});
    QTest::mouseClick(w->btnOpenScr, Qt::LeftButton);
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Textausgabe oder Druck"));
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    // Found by its object name and read through a property, so the test does not depend on the
    // type of the control.
    QObject *rtf = active->widget()->findChild<QObject *>(u("rtfTextControl"));
    ASSERT_NE(rtf, nullptr);
    const QString text = rtf->property("Text").toString();
    const QStringList lines = text.split(u("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u("Datierung"));
    // The root has no tab and its entries have one. The line carries the whole tree text with the
    // usage counts.
    EXPECT_EQ(lines[1], u("\t") + u(kBronzeInUse));
    // Bronzezeit is collapsed: its placeholder child is not listed.
    EXPECT_FALSE(text.contains(u("(FundID)")));
    // Only the root is unfolded, so no line may be two levels deep.
    EXPECT_FALSE(text.contains(u("\t\t")));
}

TEST_P(AcadPrint, PrintOfTheRightTreeListsItsLoadedNodesUnderTheTitle)
{
    frmACADShow *w = openDating();
    fillRight(w, 1);
    const QString pdf = dataPath(u("stamm.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    // Printing may switch the printer for a while; the name is compared afterwards to see that the
    // user's choice is back.
    const QString printerBefore = mPrint::currentPrinterName();
    // The answers are used in the order in which the questions come: first text or print, then the
    // print dialog.
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnPrint")});
    QTest::mouseClick(w->btnOpenDst[1], Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(mPrint::currentPrinterName(), printerBefore);
    // The content is checked only where pdftotext is installed. Elsewhere the test ends after the
    // checks on the file and the printer name.
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    const QString text = checkerOutput(pdftotext, {pdf, u("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    QStringList lines;
    // Blank lines and indents depend on the page layout, so they are dropped and only the order of
    // the texts counts.
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u("Stammdaten"));
    EXPECT_EQ(lines[1], u("Datierung"));
    EXPECT_TRUE(lines[2].startsWith(u("Bronzezeit"))) << lines[2].toStdString();
    EXPECT_FALSE(text.contains(u("(FundID)")));
}

TEST_P(AcadPrint, AnEmptyTreeOrACancelledDialogPrintsNothing)
{
    // No category is chosen, so the right tree is empty. The dialog still comes up and is
    // confirmed before the message appears.
    frmACADShow *w = open();
    const QString pdf = dataPath(u("leer.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnPrint"), u("msgbox: OK")});
    QTest::mouseClick(w->btnOpenDst[1], Qt::LeftButton);
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Es sind keine Daten vorhanden!"));
    choose(w, "Datierung");
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnCancel")});
    QTest::mouseClick(w->btnOpenScr, Qt::LeftButton);
    // Checked once for both attempts: neither the empty tree nor the cancelled dialog may have
    // made the file.
    EXPECT_FALSE(QFile::exists(pdf));
    // Without a printer the user is told so.
    mHelper::setPrintToPdfForTests(QString());
    // No print dialog is scripted: without a printer the message follows straight on the first
    // question.
    script({u("msgbox: Nein"), u("msgbox: OK")});
    QTest::mouseClick(w->btnOpenScr, Qt::LeftButton);
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Sie haben keinen Drucker installiert."));
    // No scripted answer is left over, so each expected question was really asked.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// ---- The widening gesture ---------------------------------------------------

TEST_P(AcadCommands, CtrlAltRightReleaseOnTheIdLabelWidensUntilTheWindowIsPreparedAgain)
{
    // It takes the right button with both Ctrl and Alt. One key alone or the left button does
    // nothing, while Shift held in addition does no harm.
    const struct
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool widens;
    } cases[] = {
        {Qt::RightButton, Qt::ControlModifier, false},
        {Qt::RightButton, Qt::AltModifier, false},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true},
        {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, true},
    };
    frmACADShow *w = open();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        // Preparing the window sets the narrow width again, so each case starts from 6210 twips
        // even after one that widened it.
        frmACADShow::ShowAnsprachen();
        ASSERT_EQ(w->width(), Twips::toPixels(6210));
        // Only a release is sent, without a press, because the gesture acts on the release.
        QTest::mouseRelease(w->lblIDSrc, c.button, c.keys, QPoint(5, 5));
        EXPECT_EQ(w->width(), Twips::toPixels(c.widens ? 14310 : 6210));
    }
    // The last case widened the window. At 15 twips a pixel, 14310 twips are 954 pixels; the plain
    // number also checks the conversion that the other checks use on their expected side.
    EXPECT_EQ(w->width(), 954);
    frmACADShow::ShowAnsprachen();
    EXPECT_EQ(w->width(), Twips::toPixels(6210));
}

} // namespace

// A TEST_P suite runs only when it is instantiated, so a new fixture class in these tests needs a
// line of its own here.
SEDIMO_DB_BACKENDS(AcadCommands);
SEDIMO_DB_BACKENDS(AcadRightPress);
SEDIMO_DB_BACKENDS(AcadDrop);
SEDIMO_DB_BACKENDS(AcadPrint);
