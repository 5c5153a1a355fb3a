// The find-spot window's structure tree driven headless on both database
// kinds: the node table after "Anzeigen" and after opening every node, the
// statements read per opening, the gate on opening from the keyboard, the
// pop-ups, opening records on stub windows, the new-excavation menu, and the
// text output and print of the structure.
#include "FindSpotTestRows.h"
#include "FindSpotWindowTest.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/mHelper_print.h"
#include "excavation/AsgTree.h"
#include "reports/ReportsWindows.h"
#include "sources/frmThumb.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/TestData.h"
#include "testsupport/TreeTests.h"
#include "testsupport/OutsideChecker.h"

#include <QAction>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives a find spot's structure tree with simulated clicks and compares what it shows, reads and
// opens with fixed tables. SetUp writes a small set of excavations, trenches, areas, features and
// finds, puts stubs in place of the record windows and hooks an observer onto the tree's
// statements. A test first calls open or openShown, which fill tv and treeButton for the other
// helpers. The observer and the tests share log, which collects the statements, and failOn, which
// picks the one that shall fail. Dialog answers are scripted before the action that asks for them.
class FindSpotTree : public FindSpotWindowTest
{
protected:
    void SetUp() override
    {
        OpenerStub::calls().clear();
        FindSpotWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the fixture would go on as if the base had succeeded.
        if (IsSkipped() || HasFatalFailure())
            return;
        Reports::registerWindows();
        // Stubs stand in for the finds, feature, excavation, trench and area
        // windows.
        OpenerStub::standIn(
            {"frmFndGruppen", "frmBfn", "frmAsgEingabe", "frmSchnitt", "frmFlaeche"});
        // Tests set failOn long after this line and count on the observer seeing the new value, so
        // it has to work on the fixture's members and not on copies.
        AsgTree::setStatementObserver(failingObserver(log, failOn));
        structureFixture();
    }
    // gtest runs this even after a skipped or failed SetUp. The observer is unhooked because it is
    // held outside the fixture and writes into log, which dies with the test object; the PDF path
    // is emptied so that a later test does not print into this test's file.
    void TearDown() override
    {
        AsgTree::setStatementObserver({});
        mHelper::setPrintToPdfForTests(QString());
        frmThumb::unload();
        FindSpotWindowTest::TearDown();
        Navigation::resetOpenerForTests();
    }

    void exec(const char *sql) { execRaw(u(sql)); }
    void spot(int id, const char *nr) { execRaw(findSpotRowSql(id, nr)); }
    void excavation(int id, const char *name, int fndSt)
    {
        execRaw(excavationRowSql(id, name, fndSt));
    }
    // The id serves as Sort1 too: QString::arg replaces each %1, so the rows sort in the order of
    // their ids.
    void trench(int id, const char *nr, int asg)
    {
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(%1, '%2', %3, %1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg));
    }
    // art is SQL text and goes in unquoted, so that NULL can be passed as well as a kind; "1"
    // gives an area and "2" a profile.
    void addArea(int id, const char *nr, const char *art, int schnitt)
    {
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1) VALUES (%1, '%2', %3, %4, %1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(u(art))
                    .arg(schnitt));
    }
    void feature(int id, const char *nr, int asg)
    {
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (%1, '%2', %3, "
                  "%1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg));
    }
    // A 0 in bfn, flaeche or schnitt means no such link. The tree hangs a group under the closest
    // place these name: 41 with 31, 21, 11 lands below feature 31 in area 21, 44 with 0, 0, 11
    // directly below trench 11, and 45 with three zeros below the excavation.
    void group(int id, const char *nr, int asg, int bfn, int flaeche, int schnitt)
    {
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
                  "FndSchnitt, Sort1) VALUES (%1, '%2', %3, %4, %5, %6, %1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg)
                    .arg(bfn)
                    .arg(flaeche)
                    .arg(schnitt));
    }
    // Main and sub material are fixed at 61 and 62, the tbAuswahl rows that structureFixture
    // inserts. Only FndMaterial, the class, varies; it decides the icon and the place among the
    // finds.
    void find(int id, const char *nr, int grp, int material)
    {
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, Sort1) VALUES (%1, '%2', %3, %4, 61, 62, %1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(grp)
                    .arg(material));
    }

    // Find spot 11 with two excavations: "Nordfeld" (two trenches, areas and
    // profiles, features on areas and trenches, a feature in no trench, loose
    // find groups, single finds of every class and one of class 170) and
    // "Alpha" (one trench); find spot 12 with one excavation of its own.
    void structureFixture()
    {
        spot(11, "FS 1");
        spot(12, "FS 2");
        // Nordfeld has the lower id and goes in first, yet the tree is expected to list Alpha
        // first, so neither the id nor the order of insertion may decide.
        excavation(1, "Nordfeld", 11);
        excavation(2, "Alpha", 11);
        excavation(3, "Fremd", 12);
        trench(11, "1", 1);
        trench(12, "2", 1);
        trench(13, "A1", 2);
        addArea(21, "1", "1", 11);
        addArea(22, "2", "1", 11);
        addArea(23, "Fläche 2", "2", 11); // a profile whose number holds the area term
        addArea(24, "P", "2", 12);
        addArea(26, "Q", "NULL", 13); // no kind: a profile
        // Goes in after profile 24 and has the higher Sort1, but is expected before it: within a
        // trench areas come ahead of profiles.
        addArea(25, "B", "1", 12);
        feature(31, "10", 1); // trench 1, areas 1 and 2
        feature(32, "11", 1); // trench 1, no area
        feature(33, "12", 1); // no trench, area B
        feature(34, "13", 1); // no trench, no area
        exec("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (31, 11)");
        exec("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (32, 11)");
        exec("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 21)");
        exec("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 22)");
        // Feature 33 therefore shows twice: as BF 0 33 below the excavation, having no trench, and
        // as BF 5 33 below area 25, which lies in trench 12.
        exec("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (33, 25)");
        group(41, "F1", 1, 31, 21, 11); // feature 10 in area 1
        group(42, "F2", 1, 31, 22, 11); // feature 10 in area 2
        group(43, "F3", 1, 0, 21, 11);  // area 1, no feature
        group(44, "F4", 1, 0, 0, 11);   // trench 1 only
        group(45, "F5", 1, 0, 0, 0);    // loose
        group(46, "F6", 1, 32, 0, 11);  // feature 11 in no area
        group(47, "F7", 1, 0, 25, 0);   // area B with no trench of its own
        group(48, "F8", 1, 34, 0, 0);   // feature 13 in no area
        // Removed first so that the two inserts cannot meet a row with the same id.
        exec("DELETE FROM tbAuswahl WHERE AuswahlID IN (61, 62)");
        exec("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (61, 'Keramik')");
        exec("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (62, 'Rand')");
        // The classes do not rise with the ids, and the tree lists by class: find 52 with class
        // 100 comes first, 51 with 150 sixth and 53 with 170 last. The number is i + 1, so find 52
        // reads "Fund: 2".
        const int classes[7] = {150, 100, 170, 110, 120, 130, 140};
        for (int i = 0; i < 7; ++i)
            find(51 + i, QByteArray::number(i + 1).constData(), 41, classes[i]);
    }

    // The other helpers use tv without a check, and it is not set when openFindSpot gives null, so
    // a test has to assert the result before going on. openShown adds the click that reads the
    // structure.
    frmFndStelle *open(qint32 current = 11)
    {
        frmFndStelle *w = openFindSpot(current);
        if (w) {
            tv = w->findChild<QTreeWidget *>(u("TVAsg"));
            treeButton = w->findChild<QPushButton *>(u("btnTvAsgAkualisieren"));
        }
        return w;
    }
    frmFndStelle *openShown()
    {
        frmFndStelle *w = open();
        if (w)
            treeButton->click();
        return w;
    }
    // The rectangle is in viewport coordinates, so events must go to tv->viewport() and the node
    // must be scrolled into view first. A node below a closed parent has no rectangle.
    QPoint at(QTreeWidgetItem *node) { return tv->visualItemRect(node).center(); }
    void expand(QTreeWidgetItem *node) { openByMouse(tv, node); }
    void expandAll(QTreeWidgetItem *node) { openAllByMouse(tv, node); }
    void doubleClick(QTreeWidgetItem *node)
    {
        tv->scrollToItem(node);
        QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, at(node));
    }
    // Walks closed branches too, so a node is found once it has been read, and gives null before
    // that. The running number belongs to the key: "BF 3 31" and "BF 4 31" are the same feature in
    // two areas.
    QTreeWidgetItem *byKey(const QString &key)
    {
        QTreeWidgetItemIterator it(tv);
        for (; *it; ++it)
            if (AsgTree::key(*it) == key)
                return *it;
        return nullptr;
    }

    // Belongs to the window; null until open has found it.
    QTreeWidget *tv = nullptr;
    QPushButton *treeButton = nullptr;
    // Statements seen since the last clear; tests clear it right before the action they count.
    QStringList log;
    // A piece of SQL text; a statement that holds it fails. Null lets all of them through.
    const char *failOn = nullptr;
};

// key | text | tag | colour | icon, indented by level, display order.
QString dump(const QTreeWidget *t)
{
    // The placeholder child that gives an unread node its expand mark has no tag, the colour "-"
    // and image 0, so the line "(SchnittID) |  | - | 0" tells that this level has not been read.
    return dumpTree(t, [](const QTreeWidgetItem *n) -> QString {
        return AsgTree::key(n) + QStringLiteral(" | ") + n->text(0) + QStringLiteral(" | ") +
               AsgTree::tag(n) + QStringLiteral(" | ") + foregroundText(n) + QStringLiteral(" | ") +
               QString::number(AsgTree::image(n)) +
               (n->font(0).bold() ? QStringLiteral(" | b") : QString());
    });
}

// The running number in a key counts nodes in the order they are read, so the table also fixes the
// order of opening. It starts at 0 for each excavation: Alpha has FL 0 26 and Nordfeld FL 0 21.
// Find groups and single finds share one count: FG 3 41 is followed by FN 4 to FN 10, and the next
// group is FG 11 42.
TEST_P(FindSpotTree, NodeTableAfterShowAndAfterOpeningEveryNode)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    treeButton->click();
    EXPECT_EQ(treeButton->text(), u("Aktualisieren"));
    EXPECT_EQ(dump(tv).toStdString(), "ST 2 | Maßnahme Alpha | ZN | 0,0,100 | 1 | b\n"
                                      "   | (SchnittID) |  | - | 0\n"
                                      "ST 1 | Maßnahme Nordfeld | ZN | 0,0,100 | 1 | b\n"
                                      "   | (SchnittID) |  | - | 0\n");
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));

    // Excavations keep the tag ZN when opened, while the trenches, areas, features and groups
    // below them end up with FF.
    expandAll(tv->topLevelItem(0));
    expandAll(tv->topLevelItem(1));
    EXPECT_EQ(dump(tv).toStdString(), "ST 2 | Maßnahme Alpha | ZN | 0,0,100 | 1 | b\n"
                                      "  SC 13 | Schnitt A1 | FF | 0,0,100 | 1 | b\n"
                                      "    FL 0 26 | Profil Q | FF | 192,0,0 | 3\n"
                                      "ST 1 | Maßnahme Nordfeld | ZN | 0,0,100 | 1 | b\n"
                                      "  SC 11 | Schnitt 1 | FF | 0,0,100 | 1 | b\n"
                                      "    FL 0 21 | Fläche 1 | FF | 192,0,0 | 2\n"
                                      "      BF 3 31 | Befund-Nr: 10 | FF | 0,128,128 | 4\n"
                                      "        FG 3 41 | Fund-Nr: F1 | FF | 0,0,128 | 5\n"
                                      "          FN 4 52 | Fund: 2 | FN | 200,10,10 | 6\n"
                                      "          FN 5 54 | Fund: 4 | FN | 200,10,10 | 7\n"
                                      "          FN 6 55 | Fund: 5 | FN | 200,10,10 | 8\n"
                                      "          FN 7 56 | Fund: 6 | FN | 200,10,10 | 9\n"
                                      "          FN 8 57 | Fund: 7 | FN | 200,10,10 | 10\n"
                                      "          FN 9 51 | Fund: 1 | FN | 200,10,10 | 11\n"
                                      "          FN 10 53 | Fund: 3 | FN | 200,10,10 | 5\n"
                                      "      FG 2 43 | Fund-Nr: F3 | FF | 0,0,128 | 5\n"
                                      "    FL 1 22 | Fläche 2 | FF | 192,0,0 | 2\n"
                                      "      BF 4 31 | Befund-Nr: 10 | FF | 0,128,128 | 4\n"
                                      "        FG 11 42 | Fund-Nr: F2 | FF | 0,0,128 | 5\n"
                                      "    FL 2 23 | Profil Fläche 2 | FF | 192,0,0 | 3\n"
                                      "    BF 2 32 | Befund-Nr: 11 | FF | 0,128,128 | 4\n"
                                      "      FG 12 46 | Fund-Nr: F6 | FF | 0,0,128 | 5\n"
                                      "    FG 1 44 | Fund-Nr: F4 | FF | 0,0,128 | 5\n"
                                      "  SC 12 | Schnitt 2 | FF | 0,0,100 | 1 | b\n"
                                      "    FL 3 25 | Fläche B | FF | 192,0,0 | 2\n"
                                      "      BF 5 33 | Befund-Nr: 12 | FF | 0,128,128 | 4\n"
                                      "      FG 13 47 | Fund-Nr: F7 | FF | 0,0,128 | 5\n"
                                      "    FL 4 24 | Profil P | FF | 192,0,0 | 3\n"
                                      "  BF 0 33 | Befund-Nr: 12 | FF | 0,128,128 | 4\n"
                                      "  BF 1 34 | Befund-Nr: 13 | FF | 0,128,128 | 4\n"
                                      "    FG 14 48 | Fund-Nr: F8 | FF | 0,0,128 | 5\n"
                                      "  FG 0 45 | Fund-Nr: F5 | FF | 0,0,128 | 5\n");
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// The search box in the Organisation view searches the structure tree: the
// next node whose text holds the text (letter case ignored) after the
// selected one when that one holds it, else from the first, which is found
// itself when nothing is selected; the first node when none does. Enter runs it while the box holds text; typing changes no
// record, and the enabled box and button carry no "not available" reason.
TEST_P(FindSpotTree, TheSearchBoxFindsTheNextNodeInTheStructureTree)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    treeButton->click();
    auto *box = w->findChild<QLineEdit *>(u("txtSearch(0)"));
    auto *search = w->findChild<QPushButton *>(u("btnSearch(0)"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(box->toolTip().isEmpty());
    EXPECT_TRUE(search->toolTip().isEmpty());
    // Each row starts from the node that the row before it left selected, so the rows cannot be
    // reordered without new expected values.
    const struct
    {
        const char *text;
        bool enter;
        const char *selected;
        bool nothingSelected = false;
    } steps[] = {
        {"NORDFELD", true, "Maßnahme Nordfeld"},
        // The selected node holds it: on from the next; none after it, so the first.
        {"maßnahme", false, "Maßnahme Alpha"},
        {"maßnahme", false, "Maßnahme Nordfeld"},
        {"gibt es nicht", true, "Maßnahme Alpha"},
        // Nothing selected: the first node holds it.
        {"maßnahme", false, "Maßnahme Alpha", true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        // clearSelection leaves the current item alone, here still Alpha, which holds the text. A
        // search starting from the current item would move on to Nordfeld; the expected Alpha
        // shows that the selection decides.
        if (s.nothingSelected)
            tv->clearSelection();
        box->setText(u(s.text));
        EXPECT_TRUE(search->isDefault());
        if (s.enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            search->click();
        ASSERT_NE(tv->currentItem(), nullptr);
        EXPECT_EQ(tv->currentItem()->text(0), u(s.selected));
    }
    EXPECT_FALSE(w->contentChanged);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FindSpotTree, ReadsOneQueryForTheTreeAtMostThreePerOpeningAndNoneOnASecond)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    log.clear();
    treeButton->click();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(u("tbAusgrab.FndStID = 11")));
    // The counts match the kinds of children a level can hold: trenches, features and groups below
    // an excavation, but only groups below a feature. The steps go down one branch, because a node
    // exists only after its parent has been opened.
    struct Step
    {
        const char *key;
        int queries;
    } steps[] = {{"ST 1", 3}, {"SC 11", 3}, {"FL 0 21", 2}, {"BF 3 31", 1}, {"FG 3 41", 1}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        QTreeWidgetItem *node = byKey(u(s.key));
        ASSERT_NE(node, nullptr);
        log.clear();
        expand(node);
        EXPECT_EQ(log.size(), s.queries);
        log.clear();
        node->setExpanded(false);
        // An excavation is read anew at each opening, so the check for a second opening without
        // queries cannot hold for it.
        if (AsgTree::key(node).startsWith(u("ST")))
            continue;
        expand(node);
        EXPECT_TRUE(log.isEmpty()); // read once per rebuild
    }
    // A node whose queries find nothing loses its expand mark.
    QTreeWidgetItem *profile = byKey(u("FL 2 23"));
    // No feature or group points to area 23, so opening it takes the placeholder away and puts
    // nothing in its place.
    expand(profile);
    EXPECT_EQ(profile->childCount(), 0);
}

// When the second of a trench's three queries fails, the children already read stay, the tag
// becomes SF instead of FF, and the node still counts as read: opening it again runs no query,
// even when the query could now succeed.
TEST_P(FindSpotTree, FillerLeftHalfWayKeepsItsTagAndIsNotReadAgain)
{
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    expand(tv->topLevelItem(1));
    QTreeWidgetItem *trench = byKey(u("SC 11"));
    // Set only once the excavation is open, so that the failure strikes the reading of the trench.
    // The script line after it answers the error message this raises.
    failOn = "tbSchnittZuordnung.SchnittID";
    script({u("error: 2")});
    log.clear();
    expand(trench);
    EXPECT_EQ(log.size(), 2); // the areas, then the failing features; no find groups
    EXPECT_EQ(AsgTree::tag(trench), u("SF"));
    // Areas 21, 22 and 23 from the first query; the placeholder is already gone.
    EXPECT_EQ(trench->childCount(), 3);
    const QJsonObject report = dialogs().transcript().last();
    EXPECT_EQ(report.value(u("module")).toString(), u("frmFndStelle"));
    EXPECT_EQ(report.value(u("procedure")).toString(), u("fillChildTVNodeFlaeche"));
    failOn = nullptr;
    log.clear();
    trench->setExpanded(false);
    expand(trench);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// Takes the gate through its states: shut at first, opened by a right release, shut again by a
// left one, and passed by an opening with the mouse.
TEST_P(FindSpotTree, KeyboardOpensNothingUntilARightReleaseAndReopeningReloadsAnExcavation)
{
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *nordfeld = tv->topLevelItem(1);
    log.clear();
    nordfeld->setExpanded(true); // as the keyboard opens it
    EXPECT_FALSE(nordfeld->isExpanded());
    EXPECT_TRUE(log.isEmpty());

    // A right release lets the keyboard open nodes until another release.
    QTest::mouseRelease(tv->viewport(), Qt::RightButton, {}, QPoint(2, 200));
    nordfeld->setExpanded(true);
    EXPECT_TRUE(nordfeld->isExpanded());
    EXPECT_EQ(log.size(), 3);
    QTreeWidgetItem *trench = nordfeld->child(0);
    // The left release on a free spot takes the permission back, so the trench closes at once and
    // keeps SN, the tag of a node not yet read.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, QPoint(2, 400));
    trench->setExpanded(true);
    EXPECT_FALSE(trench->isExpanded());
    EXPECT_EQ(AsgTree::tag(trench), u("SN"));

    // Closing and opening an excavation reads its first level anew: what was
    // open below it is gone and the running numbers start again.
    expand(trench);
    ASSERT_EQ(AsgTree::tag(trench), u("FF"));
    nordfeld->setExpanded(false);
    log.clear();
    expand(nordfeld);
    EXPECT_EQ(log.size(), 3);
    // The reload replaced the children, so trench must not be used from here on; the nodes are
    // fetched from nordfeld again.
    EXPECT_EQ(AsgTree::tag(nordfeld->child(0)), u("SN"));
    EXPECT_FALSE(nordfeld->child(0)->isExpanded());
    // Child 2 follows the trenches 11 and 12. The first reading gave the features 0 and 1 here and
    // 2 inside trench 11, so a count that ran on would give 3 instead of 0.
    EXPECT_EQ(AsgTree::key(nordfeld->child(2)), u("BF 0 33"));
}

TEST_P(FindSpotTree, PressShowsThePopUpOfTheNodeKindAndTrenchesKeepAnEarlierOne)
{
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(1));
    struct Case
    {
        const char *key;
        const char *textStart; // "" : the pop-up shown before stays
    } cases[] = {{"ST 1", "Nordfeld"},
                 {"SC 11", ""},
                 {"BF 3 31", "Befund: 10"},
                 {"FG 3 41", "Fundnummer: F1"},
                 {"FN 4 52", "Einzelfund: F1 - 2"},
                 {"FL 0 21", ""}};
    // Carries the last pop-up text from row to row. The area row comes after the single find and
    // has to leave that find's text standing, so the order of the rows matters.
    QString previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        QTreeWidgetItem *node = byKey(u(c.key));
        ASSERT_NE(node, nullptr);
        tv->scrollToItem(node);
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, at(node));
        EXPECT_EQ(tv->currentItem(), node);
        const QString kind = u(c.key).left(2);
        if (kind == u("SC") || kind == u("FL")) {
            EXPECT_EQ(frmThumb::descriptionText(), previous);
            continue;
        }
        EXPECT_TRUE(frmThumb::shown());
        const QString text = frmThumb::descriptionText();
        // Neighbouring rows must differ, or a pop-up that was not refreshed would go unnoticed.
        EXPECT_NE(text, previous);
        if (*c.textStart) {
            EXPECT_TRUE(text.contains(u(c.textStart))) << text.toStdString();
        }
        previous = text;
    }
    // A press beside every node closes it.
    tv->collapseAll();
    // With everything collapsed only the two excavations remain at the top, which leaves the lower
    // left corner free of nodes.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, QPoint(2, tv->viewport()->height() - 2));
    EXPECT_FALSE(frmThumb::shown());
}

// Trench and area windows receive the id through goto. Excavation, feature and find windows open
// with goto=0 and are then sent to the record by a call of their own; in GotoFund the second
// number is 0 for group 41 and 1 for single find 52.
TEST_P(FindSpotTree, DoubleClickOpensTheRecordInItsWindowWithTheNodesExcavationCurrent)
{
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(1));
    struct Case
    {
        const char *key;
        QStringList expected;
    } cases[] = {
        {"ST 1", {u("open 4 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("geheZu 1")}},
        {"SC 11", {u("open 27 goto=11 asg=1 schnitt=0 art=0 neu=0")}},
        {"FL 2 23", {u("open 28 goto=23 asg=1 schnitt=11 art=2 neu=0")}},
        {"FL 0 21", {u("open 28 goto=21 asg=1 schnitt=11 art=1 neu=0")}},
        {"BF 3 31", {u("open 3 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoBefund 31")}},
        {"FG 3 41", {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 41 0 0")}},
        {"FN 4 52", {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 52 1 0")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // 99 is no excavation of the fixture, so the 1 checked below has to come from the double
        // click. The other values are reset because the goto=11 of the trench row or the art=2 of
        // the profile row could otherwise show up in later rows.
        Navigation::setAktAsgID(99);
        Navigation::setGotoID(u("0"));
        Navigation::setFlaecheSchnittID(0);
        Navigation::setFlaecheArt(0);
        Navigation::setGotoNew(false);
        OpenerStub::calls().clear();
        QTreeWidgetItem *node = byKey(u(c.key));
        ASSERT_NE(node, nullptr);
        doubleClick(node);
        flush();
        EXPECT_EQ(Navigation::aktAsgID(), 1);
        EXPECT_EQ(OpenerStub::calls(), c.expected);
        // The stubs open again for the next case.
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName().startsWith(u("stub")))
                sub->close();
        flush();
    }
    EXPECT_FALSE(frmThumb::shown());
}

TEST_P(FindSpotTree, RightReleaseOffersTheNewExcavationEntryAsDefault)
{
    QMenu *menu = mainMenu("mnuPopUpNewASG");
    QAction *entry = mainEntry("mnuAddNewASG");
    menu->addAction(entry);
    bool triggered = false;
    QObject::connect(entry, &QAction::triggered, [&] { triggered = true; });
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    // Scripted before the click because the menu needs its answer while the click is still being
    // handled; the trigger is checked right afterwards.
    script({u("menu: mnuAddNewASG")});
    QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, at(tv->topLevelItem(0)));
    EXPECT_TRUE(triggered);
    EXPECT_EQ(menu->defaultAction(), entry);
    // A right press selects nothing.
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(FindSpotTree, FindSpotWithoutExcavationsGivesAnEmptyTreeAndNoOutput)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    // Deleting after the window is open is early enough, since the tree reads its excavations at
    // the click that follows.
    exec("DELETE FROM tbAusgrab WHERE FndStID = 12");
    treeButton->click();
    EXPECT_EQ(tv->topLevelItemCount(), 0);
    const int shown = mark();
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    // No text since the mark means that not even the question about text or print came up.
    EXPECT_TRUE(textsSince(shown).isEmpty());
}

// ---- Text output and print ------------------------------------------------------

QString goldenText(const char *name)
{
    QFile f(testDataPath("/") + QLatin1String(name));
    // The returned text names the missing file, so the comparison fails with a readable message
    // instead of against an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing %1)").arg(QLatin1String(name));
    // Opened without QIODevice::Text, so line ends are compared as they stand in the file.
    return QString::fromUtf8(f.readAll());
}

TEST_P(FindSpotTree, TextOutputHoldsTheOpenBranchesInANewDocumentWindow)
{
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(1));
    // Trench 12 has been read, so its children exist in the tree, but the text follows only open
    // branches and must leave them out.
    byKey(u("SC 12"))->setExpanded(false);
    script({u("msgbox: Ja")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    const QJsonObject ask = dialogs().transcript().last();
    EXPECT_EQ(ask.value(u("title")).toString(), u("Textausgabe oder Druck"));
    EXPECT_EQ(ask.value(u("text")).toString(),
              u("Soll die Datei als Text ausgegeben werden, dann wählen Sie bitte Ja.\r\nFür "
                "die Druckausgabe wählen Sie bitte Nein"));
    QMdiSubWindow *active = area->activeSubWindow();
    ASSERT_NE(active, nullptr);
    QObject *rtf = active->widget()->findChild<QObject *>(u("rtfTextControl"));
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(rtf->property("Text").toString().toStdString(),
              goldenText("structure_open_branches.txt").toStdString());
}

TEST_P(FindSpotTree, PrintHoldsTheDesignationAndEveryLoadedNodeButNoPlaceholder)
{
    // A single find numbered "ID-4" is a node like any other.
    exec("UPDATE tbEFund SET FndNr = 'ID-4' WHERE FndID = 54");
    // Opened after the update because the nodes take their text from the rows when they are read.
    // The new number contains "ID" as the placeholder texts do, and must not be dropped with them.
    frmFndStelle *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(1));
    // Unlike the text output, the print takes in closed branches, so Nordfeld's nodes must all
    // appear. Alpha was never opened and still has its placeholder "(SchnittID)", one of the texts
    // the last loop rules out.
    tv->topLevelItem(1)->setExpanded(false);
    const QString pdf = dataPath(u("struktur.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    // Answers in the order they are asked for: Nein chooses the print, then the print dialog is
    // confirmed.
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnPrint")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // "-layout" keeps the arrangement of the page, and the final "-" sends the text to standard
    // output instead of a file.
    const QString text = checkerOutput(u("pdftotext"), {u("-layout"), pdf, u("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    EXPECT_TRUE(text.trimmed().startsWith(u("FS 1"))) << text.toStdString();
    for (const char *shown :
         {"Maßnahme Alpha", "Maßnahme Nordfeld", "Schnitt 1", "Fläche 1", "Profil Fläche 2",
          "Profil P", "Befund-Nr: 13", "Fund-Nr: F8", "Fund: ID-4", "Fund: 7", "Fund-Nr: F5"})
        EXPECT_TRUE(text.contains(u(shown))) << shown;
    for (const char *hidden : {"(FundID)", "(BfnID)", "(FlaecheID)", "(SchnittID)"})
        EXPECT_FALSE(text.contains(u(hidden))) << hidden;
}

} // namespace

// TEST_P bodies run only through an instantiation; this one gives each test a run per database
// kind.
SEDIMO_DB_BACKENDS(FindSpotTree);
