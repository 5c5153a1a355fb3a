// The find-archive overview shows the store-location tree with the finds at
// each place, fills a node only on its first expansion by the mouse, opens a
// path to the location itself and, for the administrator after the master
// password, the maintenance menu.
#include "museum/frmMagazin.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core_ui/Navigation_opener.h"
#include "museum/StandortTree.h"
#include "reports/ReportsWindows.h"
#include "reports/frmRtf.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// Decodes the literal as UTF-8, so expected texts with umlauts, arrows or German quotation marks,
// such as "Fundarchivübersicht", compare correctly with what the window shows.
QString mu(const char *s)
{
    return QString::fromUtf8(s);
}

// Roots "Magazin" (1) and "Depot" (2); "Halle" (10) below Magazin with
// "Regal" (11); a chain of twelve levels below Depot (ids 202..213). Two
// excavations; groups 11 (at Halle by its standard place, at Regal by its
// current one) and 12 (at Halle, Null code); single finds 305 (of group 11,
// at Halle like its group), 306 (of group 11, at Regal) and 307 (of group 12
// whose group has no row in ZEB2004).
class MagazinTest : public FullSchemaDbTest
{
protected:
    // Builds on the base fixture's schema and adds the rows described above. Many tests rest on
    // these ids and names, so a changed row shifts expected keys, texts and child counts further
    // down.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip inside the base SetUp only leaves that function. Without this check the
        // statements below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Rows already in the table would show up as further roots or children; the tests count on
        // two roots and on Magazin being the first.
        execRaw(mu("DELETE FROM tbStandort"));
        location(1, "Magazin", 1, 0, 1);
        location(2, "Depot", 1, 0, 2);
        location(10, "Halle", 2, 1, 1);
        location(11, "Regal", 3, 10, 1);
        // Level 2 gets id 202 and parent 2 (Depot); from then on the parent is the id before:
        // level 3 is 203 below 202, and level 13 is 213 below 212.
        for (int level = 2; level <= 13; ++level)
            location(200 + level, "Ebene " + std::to_string(level), level,
                     level == 2 ? 2 : 200 + level - 1, 1);
        // The second excavation has a Null code, which makes the texts of its finds begin with the
        // bare separator: " - Burg - Fund: 8".
        execRaw(mu("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, 'Am Hang', 'AH'), "
                   "(2, 'Burg', NULL)"));
        execRaw(mu("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES "
                   "(11, '7', 1, 7, ' ', 0), (12, '8', 2, 8, ' ', 0)"));
        execRaw(mu("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, "
                   "Sort3) VALUES (305, '1', 11, 110, 1, ' ', 0), (306, '2', 11, 120, 2, ' ', 0), "
                   "(307, '3', 12, 100, 3, ' ', 0)"));
        // The last two numbers are the current and the standard place. Group 11 is at Regal (11)
        // now but belongs at Halle (10); a 0 as in group 12 leaves it without a current place.
        // Find 306 has current place 12, an id no location here has.
        archive(11, 1, "K1", 11, 10);
        archive(12, 1, "K2", 0, 10);
        archive(305, 2, "K3", 11, 10);
        archive(306, 2, "K4", 12, 11);
        archive(307, 2, "K5", 0, 10);
        // The rows above bring their own ids, so the id generator is brought level with them;
        // otherwise a later insert without an id could be handed one already in use.
        conn().syncSequence(mu("tbStandort"), mu("ID_Standort"));
    }
    // Parent 0 makes a root. The name is pasted into the SQL text as it is, so it must hold no
    // apostrophe and no marker like %3, which a following arg() would replace.
    void location(int id, const std::string &name, int level, int parent, int place)
    {
        execRaw(mu("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
                   "Standort_Nr, Sortierung) VALUES (%1, '%2', %3, %4, %5)")
                    .arg(id)
                    .arg(QString::fromStdString(name))
                    .arg(level)
                    .arg(parent)
                    .arg(place));
    }
    // Kind 1 marks the id as one of tbFundGrp, kind 2 as one of tbEFund. The current place goes to
    // ZEB2004, the standard place to ZEB2003, in this order of parameters.
    void archive(int id, int kind, const char *shelf, int current, int standard)
    {
        execRaw(mu("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2004, ZEB2003) "
                   "VALUES (%1, %2, '%3', %4, %5)")
                    .arg(id)
                    .arg(kind)
                    .arg(QString::fromLatin1(shelf))
                    .arg(current)
                    .arg(standard));
    }

    // Shows the window at a fixed size, because the mouse helpers take their points from the
    // laid-out rows. A test that opens a second window resets the first one beforehand; otherwise
    // the new one would be built while the old one still lives.
    void open()
    {
        window = std::make_unique<frmMagazin>();
        window->resize(1000, 700);
        window->show();
        tree = window->tvStandort;
    }
    QTreeWidgetItem *root(int i) { return tree->topLevelItem(i); }
    // The administrator signed in beside the main window that holds the
    // maintenance menu, the master password "Geheim1!".
    void administratorWithMasterPassword(frmMain &main)
    {
        // The main window is a local of the test and is registered globally here. Such a test must
        // therefore reset the form and set the main window back to nullptr before the local goes
        // out of scope.
        Module1::setMainWindow(&main);
        main.load();
        execRaw(mu("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) VALUES (-1, "
                   "'Master', 'Geheim1!', -1)"));
        // Replaces the password check by a plain comparison, since the row above stores the
        // password as readable text. It is case-sensitive, so "geheim1!" fails against "Geheim1!";
        // the third argument is ignored.
        Module1::setPasswordVerifier(
            [](const QString &typed, const QString &pwd, const QString &) { return typed == pwd; });
        // The signed-in user is 1, while the master password belongs to the row with id -1: being
        // the administrator and knowing the password are two separate conditions.
        Navigation::setAktUserID(1);
    }
    // A click on the node's expand sign, as a user opens it.
    void clickOpen(QTreeWidgetItem *node)
    {
        // Scrolling comes first, as the rectangle read next is relative to the viewport and a row
        // outside it could not be hit.
        tree->scrollToItem(node);
        const QRect r = tree->visualItemRect(node);
        // The item's rectangle begins right of its expand sign, so the point lies half an
        // indentation further left: with the left edge at 40 and an indentation of 20 the click
        // goes to x = 30. A second call on an open node closes it again.
        const QPoint at(r.left() - tree->indentation() / 2, r.center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    // Looks at direct children only and compares the whole shown text. The result is nullptr when
    // nothing matches, so callers check it before going on.
    QTreeWidgetItem *child(QTreeWidgetItem *node, const char *text)
    {
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == mu(text))
                return node->child(i);
        return nullptr;
    }
    // Gives the direct children in tree order as "key|tag", for example "3 11|ST" for the unfilled
    // Regal. A placeholder still standing below an unfilled node would be listed too.
    QStringList keys(QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << AsgTree::key(node->child(i)) + mu("|") + AsgTree::tag(node->child(i));
        return out;
    }

    // Every node of the tree, one line each: indented by depth, key, text
    // and Tag.
    QStringList dumpTree()
    {
        // Parents come before their children, and the number of leading spaces is the depth, so
        // two equal dumps mean the same nodes under the same parents in the same order. Whether a
        // node is expanded is not part of a line.
        QStringList out;
        // Held in a std::function because the lambda has to call itself, which it could not do
        // through an auto variable.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int depth) {
            out << QString(depth, QLatin1Char(' ')) + AsgTree::key(n) + mu("|") + n->text(0) +
                       mu("|") + AsgTree::tag(n);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return out;
    }
    // A click with the right button on the node (with Ctrl: the full
    // expansion).
    void rightClick(QTreeWidgetItem *node, Qt::KeyboardModifiers modifiers = {})
    {
        // Does not scroll, unlike clickOpen: the node must already be in view, because the
        // rectangle of a row below a collapsed parent is empty and its centre would miss the node.
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mousePress(tree->viewport(), Qt::RightButton, modifiers, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, modifiers, at);
    }

    std::unique_ptr<frmMagazin> window;
    // Belongs to the window and is set by open(); after window.reset() it dangles until the next
    // open(), as do item pointers taken from it.
    QTreeWidget *tree = nullptr;
};

// Expands everything at once, notes the dump and which nodes were filled, then opens just those
// nodes in a fresh window and expects the same dump. This is run for both place options, so the
// two ways of filling cannot drift apart.
TEST_P(MagazinTest, TheFullExpansionFillsEachNodeAsOpeningItByHandDoes)
{
    // Group 13 at the deepest level with one single find there and one at
    // Halle, where group 13 is not.
    execRaw(mu("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES "
               "(13, '9', 1, 9, ' ', 0)"));
    execRaw(mu("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3) "
               "VALUES (308, '4', 13, 110, 4, ' ', 0), (309, '5', 13, 110, 5, ' ', 0)"));
    archive(13, 1, "K6", 213, 213);
    archive(308, 2, "K7", 213, 213);
    archive(309, 2, "K8", 10, 10);
    // User 2 is not the administrator, so the right click brings up no password question that
    // would need a scripted answer.
    Navigation::setAktUserID(2);
    // The leading spaces are the depth. By the standard place 305 has three: Magazin, Halle and
    // group 11 stand above it. By the current place Regal comes between, which makes four. Find
    // 308 has fourteen: Depot, twelve levels below it and group 13. Find 309 stands directly under
    // Halle with the long text, as its group lies elsewhere.
    const struct
    {
        // Index into optAktuell: 1 goes by the standard place, 0 by the current one.
        int option;
        QStringList shown; // lines the full expansion must hold
    } cases[] = {
        {1,
         {mu("   1E 305|Einzelfund: 1 - Karton: K3|EF"), mu("   1E 307|Einzelfund: 3 - Karton: K5|EF"),
          mu("  1E 309|AH - Am Hang - Fund: 9 - Einzelfund: 5 - Karton: K8|FF"),
          mu("   1E 306|AH - Am Hang - Fund: 7 - Einzelfund: 2 - Karton: K4|FF"),
          mu("              1E 308|Einzelfund: 4 - Karton: K7|EF")}},
        {0,
         {mu("    1E 305|Einzelfund: 1 - Karton: K3|EF"),
          mu("              1E 308|Einzelfund: 4 - Karton: K7|EF")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        open();
        window->optAktuell[c.option]->setChecked(true);
        // The click is on Magazin, yet the expansion covers the whole tree: the expected line of
        // find 308 stands below the other root.
        rightClick(root(0), Qt::ControlModifier);
        const QStringList full = dumpTree();
        // Each kind's index names a node of its kind, also where ids meet
        // (group 11 and location 11).
        EXPECT_EQ(AsgTree::key(window->tree().find(StandortTree::Kind::FindGroup, 11)),
                  mu("1F 11"));
        EXPECT_EQ(AsgTree::key(window->tree().find(StandortTree::Kind::SingleFind, 305)),
                  mu("1E 305"));
        EXPECT_EQ(AsgTree::key(window->tree().find(StandortTree::Kind::Location, 11)),
                  mu("3 11"));
        for (const QString &line : c.shown)
            EXPECT_TRUE(full.contains(line))
                << line.toStdString() << " in\n" << full.join(mu("\n")).toStdString();
        // Keys are kept instead of item pointers, because the items die with the first window
        // while the keys name the same nodes in the second.
        QSet<QString> filled;
        std::function<void(QTreeWidgetItem *)> collect = [&](QTreeWidgetItem *n) {
            if (AsgTree::tag(n) == mu("FF"))
                filled.insert(AsgTree::key(n));
            for (int i = 0; i < n->childCount(); ++i)
                collect(n->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            collect(root(i));

        // The same nodes opened one by one with the mouse.
        window.reset();
        open();
        window->optAktuell[c.option]->setChecked(true);
        std::function<void(QTreeWidgetItem *)> openByHand = [&](QTreeWidgetItem *n) {
            if (filled.contains(AsgTree::key(n))) {
                // Filling depends on the expansion coming from the mouse. The flag makes
                // setExpanded count as such and is taken back at once, so that it covers this one
                // expansion.
                window->mouseIsDown = true;
                n->setExpanded(true);
                window->mouseIsDown = false;
            }
            // The child count is read after the expansion, so children that have just been filled
            // in are visited as well.
            for (int i = 0; i < n->childCount(); ++i)
                openByHand(n->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            openByHand(root(i));
        EXPECT_EQ(dumpTree(), full);
        window.reset();
    }
    // The signed-in user is global and would otherwise carry over into the next test.
    Navigation::setAktUserID(0);
}

// A root is shown before anything below it has been read. The single placeholder child is what
// gives it an expand sign to click on.
TEST_P(MagazinTest, TheRootsStandCollapsedWithTheirPlaceholders)
{
    open();
    expectCaptionsFit(window.get());
    EXPECT_EQ(window->windowTitle(), mu("Fundarchivübersicht"));
    EXPECT_TRUE(window->optAktuell[1]->isChecked());
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *r = root(0);
    // A location's key is its level, a space and its id; the tag ST stands on a location not yet
    // filled and becomes FF once it is.
    EXPECT_EQ(AsgTree::key(r), mu("1 1"));
    EXPECT_EQ(AsgTree::tag(r), mu("ST"));
    EXPECT_EQ(AsgTree::image(r), 12);
    EXPECT_TRUE(r->font(0).bold());
    EXPECT_EQ(r->foreground(0).color(), QColor(0, 0, 100));
    ASSERT_EQ(r->childCount(), 1);
    EXPECT_EQ(r->child(0)->text(0), mu("(StandortID)"));
    EXPECT_FALSE(r->isExpanded());
    EXPECT_TRUE(window->LabelPath->text().isEmpty());
}

// Follows the fill from root to location to group, then checks that a second opening reads nothing
// new. The default option, the standard place, decides where the finds stand.
TEST_P(MagazinTest, AClickFillsANodeWithItsLocationsAndFindsOnce)
{
    open();
    clickOpen(root(0));
    QTreeWidgetItem *halle = child(root(0), "Halle");
    ASSERT_NE(halle, nullptr);
    EXPECT_EQ(AsgTree::tag(root(0)), mu("FF"));
    EXPECT_EQ(AsgTree::key(halle), mu("2 10"));
    EXPECT_EQ(halle->foreground(0).color(), QColor(10, 10, 80));
    EXPECT_FALSE(halle->font(0).bold());
    clickOpen(halle);
    // By the standard place groups 11 and 12 lie here; their single finds
    // 305 and 307 lie with them and stand under them only.
    // (A Null code sorts first on one kind and last on the other.)
    QStringList found = keys(halle);
    // Sorting starts at the second entry, so the check still demands that the location Regal comes
    // before the finds; just the order of the two groups is left open.
    std::sort(found.begin() + 1, found.end());
    EXPECT_EQ(found, (QStringList{mu("3 11|ST"), mu("1F 11|FN"), mu("1F 12|FN")}));
    QTreeWidgetItem *group = window->tree().find(StandortTree::Kind::FindGroup, 11);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(0), mu("AH - Am Hang - Fund: 7 - Karton: K1"));
    EXPECT_EQ(window->tree().find(StandortTree::Kind::FindGroup, 12)->text(0),
              mu(" - Burg - Fund: 8 - Karton: K2"));
    clickOpen(group);
    EXPECT_EQ(keys(group), QStringList{mu("1E 305|EF")});
    EXPECT_EQ(group->child(0)->text(0), mu("Einzelfund: 1 - Karton: K3"));
    // The picture follows the material: find 305 was stored with material 110, hence the key "k
    // 110".
    EXPECT_EQ(AsgTree::image(group->child(0)), AsgTree::imageOfKey(mu("k 110")));
    // Position 0 is known to be Regal from the comparison of the keys above.
    QTreeWidgetItem *regal = halle->child(0);
    clickOpen(regal);
    // 306 lies at Regal, its group at Halle: directly under Regal.
    EXPECT_EQ(keys(regal), QStringList{mu("1E 306|FF")});
    EXPECT_EQ(regal->child(0)->text(0), mu("AH - Am Hang - Fund: 7 - Einzelfund: 2 - Karton: K4"));

    // A row added now is not shown: a filled node is never read again.
    location(12, "Neu", 3, 10, 2);
    clickOpen(halle); // collapses
    clickOpen(halle);
    EXPECT_EQ(child(halle, "Neu"), nullptr);
}

TEST_P(MagazinTest, TheCurrentPlaceCountsForNodesFilledAfterTheSwitch)
{
    open();
    clickOpen(root(0));
    // Magazin was filled before the switch and keeps its children; Halle is still unfilled, so its
    // content is read by ZEB2004.
    window->optAktuell[0]->setChecked(true);
    QTreeWidgetItem *halle = child(root(0), "Halle");
    clickOpen(halle);
    // By ZEB2004 nothing lies at Halle but Regal below it.
    EXPECT_EQ(keys(halle), QStringList{mu("3 11|ST")});
    clickOpen(halle->child(0));
    // Group 11 and its single find 305 lie at Regal; 307's group has no
    // place here, 307 none either.
    EXPECT_EQ(keys(halle->child(0)), QStringList{mu("1F 11|FN")});
}

// Plus and Right are keys with which a tree widget normally expands its current item. The item is
// made current and given the focus first, since otherwise the keys would have no effect anyway and
// the test would prove nothing.
TEST_P(MagazinTest, TheKeyboardOpensNothing)
{
    open();
    tree->setCurrentItem(root(0));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Plus);
    QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_FALSE(root(0)->isExpanded());
    EXPECT_EQ(AsgTree::tag(root(0)), mu("ST"));
}

// Walks down the chain below Depot one click per level. From level 10 on the level takes two
// digits in the key, so code that reads just the first character would take level 10 for level 1.
TEST_P(MagazinTest, LevelsBeyondNineAreCountedWholeAndColouredUpToFifteen)
{
    open();
    QTreeWidgetItem *node = root(1);
    for (int level = 2; level <= 13; ++level) {
        clickOpen(node);
        // A placeholder also counts as one child, so this check mainly guards child(0) against
        // null; that the node was really filled shows in the key compared next.
        ASSERT_EQ(node->childCount(), 1) << level;
        node = node->child(0);
        EXPECT_EQ(AsgTree::key(node), StandortTree::keyOf(level, 200 + level));
        EXPECT_EQ(node->foreground(0).color(), StandortTree::colourOf(level));
    }
    // Level 16 is past the last level with a colour of its own and gets the general one.
    EXPECT_EQ(StandortTree::colourOf(16), QColor(0, 0, 90));
    EXPECT_EQ(StandortTree::colourOf(10), QColor(180, 20, 120));
}

// Locations and find groups are numbered independently, so an id alone does not name a node. The
// expansion must reach and fill Regal although group 11 is in the tree as well.
TEST_P(MagazinTest, ThePathOpensTheLocationEvenWhenAFindGroupHasItsId)
{
    // Group 11 and location 11 ("Regal") share their id; the group is added
    // to the tree first (below Halle, before Regal is filled).
    open();
    QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::ControlModifier,
                      tree->visualItemRect(root(0)).center());
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::ControlModifier,
                        tree->visualItemRect(root(0)).center());
    QTreeWidgetItem *current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    // The full expansion opened every occupied place and every group.
    QTreeWidgetItem *halle = child(root(0), "Halle");
    ASSERT_NE(halle, nullptr);
    EXPECT_TRUE(halle->isExpanded());
    EXPECT_EQ(AsgTree::tag(child(halle, "Regal")), mu("FF"));
    // Starts at 1 because position 0 is Regal, which was checked by name just before.
    for (int i = 1; i < halle->childCount(); ++i)
        EXPECT_EQ(AsgTree::tag(halle->child(i)), mu("FF")) << i;
    EXPECT_FALSE(window->picScreen->isVisible());
}

// The three refused or abandoned entries come first and leave the tree alone; the last one renames
// Halle and rebuilds it. The order matters, since the click point is computed once for all four.
TEST_P(MagazinTest, TheAdministratorsMenuNeedsTheMasterPasswordAndRebuildsTheTree)
{
    frmMain main;
    administratorWithMasterPassword(main);
    open();
    clickOpen(root(0));
    QTreeWidgetItem *halle = child(root(0), "Halle");
    // Kept as a point and not as an item: the rebuild in the last case deletes the items, and
    // halle must not be used after it.
    const QPoint at = tree->visualItemRect(halle).center();
    const struct
    {
        QStringList answers;
        bool menu;
        const char *said; // the message after the question; nullptr: none
    } cases[] = {
        {{mu("input: geheim1!"), mu("msgbox: OK")}, false, "Das Master-Passwort ist nicht richtig."},
        {{mu("input: ")}, false, nullptr},
        {{mu("input: <cancel>")}, false, nullptr},
        {{mu("input: Geheim1!"), mu("menu: mnuPopUpRenameStandort"), mu("input: Halle Süd")}, true,
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answers.first().toStdString());
        // Queues the answers for the dialogs the click will raise; the mark taken next limits the
        // checks to what this case adds to the transcript.
        script(c.answers);
        const int since = mark();
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(kindsSince(since).contains(mu("menu")), c.menu);
        if (!c.menu) {
            // The first text is the password question itself, so it is dropped and just the reply
            // remains. An empty entry and a cancel leave nothing behind it.
            EXPECT_EQ(textsSince(since).mid(1),
                      c.said ? QStringList{mu(c.said)} : QStringList());
        }
        // The first entry of this case sits at the transcript's size less the entries added since
        // the mark: with 5 entries of which 2 are new, index 3, the password question.
        const auto &entry =
            dialogs().transcript().at(dialogs().transcript().size() - kindsSince(since).size());
        EXPECT_EQ(entry.value(mu("text")).toString(),
                  mu("Geben Sie bitte das Master-Passwort ein"));
        EXPECT_EQ(entry.value(mu("title")).toString(), QString());
        // What was typed must not stand readable in the recorded answer, whether it was the right
        // password or the wrong spelling.
        EXPECT_NE(entry.value(mu("answer")).toString(), mu("Geheim1!"));
        EXPECT_NE(entry.value(mu("answer")).toString(), mu("geheim1!"));
    }
    EXPECT_EQ(scalarRaw(mu("SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 10"))
                  .toString(),
              mu("Halle Süd"));
    QStringList rows;
    // A second reading by a separate route, to see that the umlaut was stored properly; it is
    // compared only if shellRows reports success.
    if (shellRows(mu("SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 10"), rows))
        EXPECT_EQ(rows, QStringList{mu("Halle Süd")});
    // Rebuilt, the parent open and chosen.
    EXPECT_EQ(tree->currentItem(), root(0));
    EXPECT_TRUE(root(0)->isExpanded());
    EXPECT_NE(child(root(0), "Halle Süd"), nullptr);
    // The form goes first, then the global user and main window are cleared, all before the local
    // main window is destroyed at the end of the test.
    window.reset();
    Navigation::setAktUserID(0);
    Module1::setMainWindow(nullptr);
}

TEST_P(MagazinTest, WithoutAMasterPasswordAnyAnswerSaysWhereToSetIt)
{
    frmMain main;
    administratorWithMasterPassword(main);
    open();
    const char *const noneSet = "Es ist noch kein Master-Passwort festgelegt (Stammdaten → "
                                "Benutzer → „Master-Passwort setzen“).";
    // No master row at all, then one whose password was never set.
    for (const char *state : {"DELETE FROM tbUser WHERE UserID = -1",
                              "INSERT INTO tbUser (UserID, UserName, UserPwd, PWHash, UserRights) "
                              "VALUES (-1, 'Master', '', NULL, -1)"}) {
        SCOPED_TRACE(state);
        execRaw(mu(state));
        for (const char *typed : {"Geheim1!", ""}) {
            // A message box is scripted only for the non-empty entry; the empty one ends with the
            // question and raises no further dialog.
            script(*typed ? QStringList{mu("input: ") + mu(typed), mu("msgbox: OK")}
                          : QStringList{mu("input: ")});
            const int since = mark();
            rightClick(root(0));
            EXPECT_FALSE(kindsSince(since).contains(mu("menu")));
            // An empty entry is no attempt and gets no answer.
            EXPECT_EQ(textsSince(since),
                      *typed ? (QStringList{mu("Geben Sie bitte das Master-Passwort ein"),
                                            mu(noneSet)})
                             : QStringList{mu("Geben Sie bitte das Master-Passwort ein")});
        }
    }
    window.reset();
    Navigation::setAktUserID(0);
    Module1::setMainWindow(nullptr);
}

// The password is asked before the kind of node counts: on a find group the right password leads
// to no menu, on a location the menu appears and even its dismissal rebuilds the tree.
TEST_P(MagazinTest, ADismissedMenuStillRebuildsAndAFindNodeGetsNone)
{
    frmMain main;
    administratorWithMasterPassword(main);
    open();
    clickOpen(root(0));
    QTreeWidgetItem *halle = child(root(0), "Halle");
    clickOpen(halle);
    // On a find group: asked, no menu.
    QTreeWidgetItem *group = window->tree().find(StandortTree::Kind::FindGroup, 11);
    script({mu("input: Geheim1!")});
    int since = mark();
    QPoint at = tree->visualItemRect(group).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(kindsSince(since), QStringList{mu("input")});
    // On a location, the menu dismissed: rebuilt, the parent open and chosen.
    script({mu("input: Geheim1!"), mu("menu: <cancel>")});
    since = mark();
    // halle is still valid here, as the click on the find group did not rebuild the tree. After
    // the next click it is not, which is why the node is looked up again below.
    at = tree->visualItemRect(halle).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(kindsSince(since), (QStringList{mu("input"), mu("menu")}));
    EXPECT_EQ(tree->currentItem(), root(0));
    EXPECT_TRUE(root(0)->isExpanded());
    QTreeWidgetItem *again = child(root(0), "Halle");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(AsgTree::tag(again), mu("ST")) << "a rebuilt tree starts unfilled";
    window.reset();
    Navigation::setAktUserID(0);
    Module1::setMainWindow(nullptr);
}

TEST_P(MagazinTest, OtherUsersRightClickDoesNothing)
{
    Navigation::setAktUserID(2);
    open();
    const int since = mark();
    const QPoint at = tree->visualItemRect(root(0)).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(kindsSince(since).isEmpty());
    EXPECT_EQ(AsgTree::tag(root(0)), mu("ST"));
    // The right click still selects the node, so the path label changes; what does not happen is a
    // dialog, a menu or a fill.
    EXPECT_EQ(window->LabelPath->text(), mu("Magazin"));
    Navigation::setAktUserID(0);
}

// Needs no database, so it is a plain TEST that runs once. It feeds sizes straight into placesFor
// and compares the rectangles it returns.
TEST(MagazinLayout, TheResizeRulesKeepAControlWhoseValueIsNotAboveZero)
{
    // The rectangles are path, tree and button, each as left, top, width and height; they serve as
    // the values to fall back on.
    const frmMagazin::Places before{QRect(8, 642, 992, 22), QRect(8, 26, 992, 607),
                                    QRect(888, 8, 113, 17)};
    // The expected numbers follow from the margins: path width 1200 - 16 = 1184, path top 800 - 27
    // = 773, tree height 773 - 5 - 26 = 742, button left 1200 - 113 - 8 = 1079.
    const frmMagazin::Places big = frmMagazin::placesFor(1200, 800, before);
    EXPECT_EQ(big.path, QRect(8, 773, 1184, 22));
    EXPECT_EQ(big.tree, QRect(8, 26, 1184, 742));
    EXPECT_EQ(big.button.left(), 1079);
    // Here the same sums fall below zero, 10 - 16 = -6 for the width and 20 - 27 = -7 for the
    // path's top, so the old values stay. The tree's height is still computed, from the kept top:
    // 642 - 5 - 26 = 611, not the former 607.
    const frmMagazin::Places tiny = frmMagazin::placesFor(10, 20, before);
    EXPECT_EQ(tiny.path.width(), 992);
    EXPECT_EQ(tiny.path.top(), 642);
    EXPECT_EQ(tiny.tree.height(), 611);
    EXPECT_EQ(tiny.button.left(), 888);
}

// A TEST_P body runs only for parameters its own fixture class is instantiated with, so the
// derived fixture below needs a line of its own and does not repeat these tests.
SEDIMO_DB_BACKENDS(MagazinTest);

// ------------------------------------------------------------ list output

class MagazinListTest : public MagazinTest
{
protected:
    void SetUp() override
    {
        MagazinTest::SetUp();
        if (IsSkipped())
            return;
        // Makes the report windows known to the opener, which the print button needs to bring up
        // its document; TearDown resets the opener again.
        Reports::registerWindows();
    }
    void TearDown() override
    {
        // Guarded pointers, because closing the form may already take a document with it. Such a
        // pointer turns null and deleting it does nothing, where a raw one would be deleted twice.
        QList<QPointer<frmRtf>> documents;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *doc = qobject_cast<frmRtf *>(w))
                documents << doc;
        window.reset();
        qDeleteAll(documents);
        Navigation::resetOpenerForTests();
        MagazinTest::TearDown();
    }
    // The document the button writes (on its own, or in the main window's
    // area where one is).
    frmRtf *listOutput()
    {
        // Notes the widgets that exist before the click, as documents from an earlier call in the
        // same test may still be open. The result is the first document not among them, or nullptr
        // if none appeared.
        QSet<QWidget *> before;
        for (QWidget *w : QApplication::allWidgets())
            before.insert(w);
        window->btnPrintList->click();
        for (QWidget *w : QApplication::allWidgets())
            if (auto *doc = qobject_cast<frmRtf *>(w); doc && !before.contains(w))
                return doc;
        return nullptr;
    }
    // A double-click as the window system delivers it: a click, then the
    // double-click event.
    void doubleClick(QTreeWidgetItem *node)
    {
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks on the node's text and not on its expand sign, so the node is selected without being
    // opened or closed.
    void press(QTreeWidgetItem *node)
    {
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_P(MagazinListTest, TheListHoldsThePathAndTheExpandedBranchOfTheSelection)
{
    open();
    clickOpen(root(0));
    press(root(0));
    frmRtf *doc = listOutput();
    ASSERT_NE(doc, nullptr);
    // The path, an empty line, then the branch with one tab per level. Halle is listed because
    // Magazin is open; Halle's own placeholder is not, because Halle is closed.
    EXPECT_EQ(doc->rtfTextControl->Text(), mu("Magazin\r\n\r\nMagazin\r\n\tHalle\r\n"));
    QTextCursor start(doc->rtfTextControl->document());
    // Selects just the first character, so that the format read next is that of the heading.
    start.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_TRUE(start.charFormat().font().bold());
    EXPECT_EQ(start.charFormat().fontPointSize(), 13);

    // Saved as RTF, as another program reads it.
    const QString rtf = dataPath(mu("liste.rtf"));
    script({mu("file: ") + rtf + mu(" | 1")});
    doc->FileSave();
    // The outside check runs only where the program is found; elsewhere the test ends here with
    // the checks made so far.
    const QString pandoc = outsideChecker(mu("pandoc"));
    if (pandoc.isEmpty())
        return;
    const QStringList lines =
        checkerOutput(pandoc, {mu("-f"), mu("rtf"), mu("-t"), mu("plain"), mu("--wrap=none"), rtf})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Leading blanks are cut off, so the comparison covers the text and order of the lines but not
    // the indentation.
    QStringList trimmed;
    for (const QString &l : lines)
        trimmed << l.trimmed();
    EXPECT_EQ(trimmed, (QStringList{mu("Magazin"), mu("Magazin"), mu("Halle")}));
}

TEST_P(MagazinListTest, ACollapsedSelectionGivesOneLineAndNoSelectionEveryRoot)
{
    open();
    clickOpen(root(0));
    press(child(root(0), "Halle"));
    EXPECT_EQ(window->LabelPath->text(), mu("Magazin -> Halle"));
    EXPECT_EQ(listOutput()->rtfTextControl->Text(), mu("Magazin -> Halle\r\n\r\nHalle\r\n"));
    // With nothing selected the list runs over the roots, while the heading keeps the path chosen
    // last: "Magazin -> Halle" stands above a list that begins with Magazin. Depot is closed and
    // gives a single line.
    tree->setCurrentItem(nullptr);
    EXPECT_EQ(listOutput()->rtfTextControl->Text(),
              mu("Magazin -> Halle\r\n\r\nMagazin\r\n\tHalle\r\nDepot\r\n"));
}

// A rebuild replaces the items and selects the parent, so label and list must follow to the new
// selection. Tested once with a rename and once with a deletion deep in the chain.
TEST_P(MagazinListTest, AfterTheMaintenanceThePathAndTheListNameTheLocationChosenNow)
{
    frmMain main;
    administratorWithMasterPassword(main);
    open();
    clickOpen(root(0));
    QTreeWidgetItem *halle = child(root(0), "Halle");
    // The answers are used up in the order of the dialogs: password, menu entry, new name.
    script({mu("input: Geheim1!"), mu("menu: mnuPopUpRenameStandort"), mu("input: Halle Süd")});
    rightClick(halle);
    ASSERT_EQ(tree->currentItem(), root(0));
    EXPECT_EQ(window->LabelPath->text(), mu("Magazin"));
    frmRtf *doc = listOutput();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->rtfTextControl->Text().startsWith(mu("Magazin\r\n\r\n")));

    // A deleted location: the path names its parent.
    QTreeWidgetItem *node = root(1);
    // After twelve rounds node is "Ebene 13" with id 213, the end of the chain. It has nothing
    // below it and is the one deleted next.
    for (int level = 2; level <= 13; ++level) {
        clickOpen(node);
        node = child(node, ("Ebene " + std::to_string(level)).c_str());
        ASSERT_NE(node, nullptr) << level;
    }
    script({mu("input: Geheim1!"), mu("menu: mnuPopUpDeleteStandort"), mu("msgbox: Ja")});
    rightClick(node);
    EXPECT_EQ(scalarRaw(mu("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort = 213")).toInt(), 0);
    // The expected path has twelve names, Depot and levels 2 to 12; level 13 has been deleted and
    // its parent is now the chosen node.
    QStringList path{mu("Depot")};
    for (int level = 2; level <= 12; ++level)
        path << mu("Ebene ") + QString::number(level);
    EXPECT_EQ(window->LabelPath->text(), path.join(mu(" -> ")));
    doc = listOutput();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->rtfTextControl->Text().startsWith(path.join(mu(" -> ")) + mu("\r\n\r\n")));
    window.reset();
    Navigation::setAktUserID(0);
    Module1::setMainWindow(nullptr);
}

TEST_P(MagazinListTest, AnEmptyTableGivesTheHeadingOnly)
{
    execRaw(mu("DELETE FROM tbStandort"));
    open();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Path and list are both empty, which leaves just the two line breaks that otherwise separate
    // them.
    EXPECT_EQ(listOutput()->rtfTextControl->Text(), mu("\r\n\r\n"));
}

// ------------------------------------------------------------ double-click

TEST_P(MagazinListTest, ADoubleClickOpensTheFindsWindowOnAllGroupsAtTheFind)
{
    OpenerStub::calls().clear();
    // The stub takes the place of the finds window and records the calls made to it as text, so
    // the test can read which find it was sent to.
    OpenerStub::standIn({"frmFndGruppen"});
    open();
    clickOpen(root(0));
    QTreeWidgetItem *halle = child(root(0), "Halle");
    clickOpen(halle);
    // Group 11 must be opened too: find 305 enters the tree, and with it the index that find()
    // searches, only when its group is filled.
    clickOpen(window->tree().find(StandortTree::Kind::FindGroup, 11));
    const struct
    {
        StandortTree::Kind kind;
        qint32 id;
        // The first number is the id; the second tells a group (0) from a single find (1).
        const char *call;
    } cases[] = {
        {StandortTree::Kind::FindGroup, 11, "GotoFund 11 0 0"},
        {StandortTree::Kind::SingleFind, 305, "GotoFund 305 1 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        OpenerStub::calls().clear();
        // Emptied before each double-click, so the filter read afterwards must come from this one
        // and not from the case before.
        Navigation::setFndFilter(QString(), {});
        QTreeWidgetItem *node = window->tree().find(c.kind, c.id);
        ASSERT_NE(node, nullptr);
        tree->scrollToItem(node);
        // An empty rectangle means the row is hidden below a closed parent; the double-click would
        // then miss the node.
        ASSERT_FALSE(tree->visualItemRect(node).isEmpty()) << node->parent()->isExpanded();
        doubleClick(node);
        // The condition is just the join to the excavation, so the window gets all groups that
        // have one. The find clicked on travels in the GotoFund call and does not narrow the
        // filter.
        EXPECT_EQ(Navigation::fndFilterSQL(),
                  mu("SELECT Funde.FndGrpID, Funde.FndNr, Funde.LastChange FROM tbAusgrab, "
                     "tbFundGrp Funde WHERE tbAusgrab.AsgID = FndAsgNr ORDER BY AsgTxt, "
                     "Funde.Sort1, Funde.Sort2, Funde.Sort3, Funde.FndNr"));
        ASSERT_FALSE(OpenerStub::calls().isEmpty());
        EXPECT_EQ(OpenerStub::calls().last(), mu(c.call));
    }
    // On a location nothing opens.
    OpenerStub::calls().clear();
    doubleClick(halle);
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
}

SEDIMO_DB_BACKENDS(MagazinListTest);

} // namespace
