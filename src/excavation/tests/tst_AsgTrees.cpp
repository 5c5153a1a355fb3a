// The excavation window's trees driven headless: the node tables of both
// layouts, lazy reading, running numbers, the expansion gate and expand-all,
// the evaluation by material, opening records on stub windows, the search,
// and the text output and print of the structure, on both database kinds.
#include "AsgWindowFixture.h"
#include "excavation/AsgTree.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/PrinterService.h"
#include "core_ui/mHelper_print.h"
#include "reports/ReportsWindows.h"
#include "reports/frmPrint.h"
#include "reports/mPrint.h"
#include "reports/modTreeViewContents.h"
#include "shell/frmMain.h"
#include "sources/frmThumb.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/PdfWords.h"
#include "testsupport/ScopedTestPrinter.h"
#include "testsupport/TestDb.h"
#include "testsupport/TreeTests.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

// Base of the tree tests. The observer set in SetUp records the trees' SQL in log, so a test can
// count the statements an action costs: clear log, act, compare its size. The widget pointers are
// null until open() has found the window's children, and they dangle once that window is closed.
class AsgTrees : public AsgWindowDb
{
protected:
    void SetUp() override
    {
        // The recorded calls live outside the fixture and would otherwise still hold those of an
        // earlier test.
        OpenerStub::calls().clear();
        AsgWindowDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tests change failOn and clear log long after this call, and the observer has to see
        // those changes, so it works on the members themselves and must be removed before they
        // die.
        AsgTree::setStatementObserver(failingObserver(log, failOn));
    }
    void beforeMainWindow() override
    {
        Reports::registerWindows();
        // Stubs stand in for the feature, finds, trench and area windows.
        OpenerStub::standIn({"frmFndGruppen", "frmBfn", "frmSchnitt", "frmFlaeche"});
    }
    // The observer goes first because it refers to members of this object. The PDF target, the
    // pop-up and the cancel flag are shared state as well; a flag left set by a stopped fill would
    // reach into the next test.
    void TearDown() override
    {
        AsgTree::setStatementObserver({});
        mHelper::setPrintToPdfForTests(QString());
        frmThumb::unload();
        Module1::setCancelTreeFill(false);
        AsgWindowDb::TearDown();
        // The stubs stand in for the record windows in this test only.
        Navigation::resetOpenerForTests();
    }

    void trench(int id, const char *nr, int sort)
    {
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(%1, '%2', 1, %3)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(sort));
    }
    // Kind 1 is shown as "Fläche" and kind 2 as "Profil", followed by the number.
    void area(int id, const char *nr, int art, int schnitt)
    {
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (%1, '%2', %3, %4)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(art)
                    .arg(schnitt));
    }
    void feature(int id, const char *nr, int sort)
    {
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (%1, '%2', 1, %3)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(sort));
    }
    // The number is put in quotes here, but bfn, flaeche and schnitt go into the SQL as written,
    // so a test can pass "NULL" as well as "0"; the two are treated differently at the top level.
    // Sort1 repeats the id through the second %1, so groups sort in id order.
    void group(int id, const char *nr, const char *bfn, const char *flaeche, const char *schnitt,
               int bfnFlaeche = 0)
    {
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
                  "FndSchnitt, FndBfnFlaeche, Sort1) VALUES (%1, '%2', 1, %3, %4, %5, %6, %1)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(u(bfn), u(flaeche), u(schnitt))
                    .arg(bfnFlaeche));
    }
    // Material and quantity are raw SQL text, not quoted strings. The material is the class
    // number: 100, 110, 120 and so on in steps of ten, with 0 for none.
    void find(int id, const char *nr, int grp, const char *material, int haupt, int unter,
              const char *menge = "1")
    {
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndMenge) VALUES (%1, '%2', %3, %4, %5, %6, %7)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(grp)
                    .arg(u(material))
                    .arg(haupt)
                    .arg(unter)
                    .arg(u(menge)));
    }
    // Deleting first lets a test take over an id that the schema may already have filled. The type
    // and the parent number are raw SQL and default to NULL; only the text is quoted.
    void entry(int id, const char *text, const char *typ = "NULL", const char *nr = "NULL",
               int sort = 0)
    {
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID = %1").arg(id));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (%1, '%2', %3, %4, %5)")
                    .arg(id)
                    .arg(u(text))
                    .arg(u(typ), u(nr))
                    .arg(sort));
    }

    // Trenches, areas and profiles, features linked to two areas, a feature
    // in no trench, quadrants and feature areas, loose find groups and
    // single finds of several materials.
    void structureFixture(int zeit)
    {
        // Value 1 gives the trench layout and 0 the quadrant layout. The same records serve both,
        // so a test sees which of them a layout leaves out: group 48, for example, shows up only
        // under its feature area in the quadrant layout.
        excavation(1, "Nordfeld", 1, zeit);
        trench(11, "1", 1);
        trench(12, "2", 2);
        area(21, "1", 1, 11);
        area(22, "2", 1, 11);
        area(23, "Fläche 2", 2, 11); // a profile whose number holds the area word
        area(24, "A", 1, 12);
        area(25, "B", 1, 12);
        feature(31, "10", 1); // on trench 1 and on its areas 1 and 2
        feature(32, "11", 2); // on trench 1, on no area of it
        feature(33, "12", 3); // in no trench, on area A of trench 2
        feature(34, "13", 4); // on trench 1 and on area B of trench 2 only
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (31, 11)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (32, 11)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (34, 11)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 21)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 22)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (33, 24)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (34, 25)"));
        group(41, "F1", "31", "21", "11");   // feature 10 in area 1
        group(42, "F2", "31", "22", "11");   // feature 10 in area 2
        group(43, "F3", "0", "21", "11");    // area 1 without feature
        group(44, "F4", "0", "0", "11");     // trench 1 only
        group(45, "F5", "0", "0", "0");      // loose
        group(46, "F6", "32", "0", "11");    // feature 11 outside any area
        group(47, "F7", "NULL", "0", "0");   // Null feature: nowhere at the top
        group(48, "F8", "31", "0", "0", 82); // feature area Z
        quadrants();
        entry(61, "Flachglas");
        entry(62, "Terra sigillata");
        entry(63, "Rand");
        find(51, "1", 41, "110", 61, 0);
        find(52, "2", 41, "100", 62, 63);
        find(53, "3", 41, "0", 0, 0);
        find(54, "4", 41, "100", 999, 0); // main material names no entry
        find(55, "5", 48, "150", 0, 0);
    }
    void quadrants()
    {
        // Quadrant B is inserted before A under the smaller id, so the expected order A, B can
        // come only from sorting by name.
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                  "BfnQuadrantBfnID) VALUES (71, 'B', 31)"));
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                  "BfnQuadrantBfnID) VALUES (72, 'A', 31)"));
        // Each string holds three column values and replaces the single %1. The insertion order
        // P1, Z, A differs from the expected display A, Z, P1, where areas (kind 1) come before
        // profiles (kind 2) and each kind is sorted by name.
        for (const char *row : {"81, 'P1', 2", "82, 'Z', 1", "83, 'A', 1"})
            execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, "
                      "BfnFlaecheArt, BfnFlaecheQuadID) VALUES (%1, 72)")
                        .arg(u(row)));
    }

    // Hides the base class's open(). Excavation 1 has to be current before the window opens on it.
    // On a null result the member pointers are not refreshed, so callers must check the result
    // before using them.
    frmAsgEingabe *open()
    {
        Navigation::setAktAsgID(1);
        frmAsgEingabe *f = AsgWindowDb::open();
        if (f) {
            tv = f->findChild<QTreeWidget *>(u("TVAsg"));
            tv2 = f->findChild<QTreeWidget *>(u("TVAsg2"));
            treeButton = f->findChild<QPushButton *>(u("btnTvAsgAkualisieren"));
        }
        return f;
    }
    // The structure fixture in the given scheme, the window open on it and
    // its tree shown.
    frmAsgEingabe *showStructure(int zeit)
    {
        structureFixture(zeit);
        return openShown();
    }
    // The window opened and its tree shown.
    frmAsgEingabe *openShown()
    {
        // Null is passed on without touching the button, so the caller's ASSERT reports the failed
        // opening instead of a crash here.
        frmAsgEingabe *w = open();
        if (w)
            treeButton->click();
        return w;
    }
    void option(frmAsgEingabe *w, int i)
    {
        // Uses click() because setChecked() would not emit clicked().
        w->findChild<QRadioButton *>(QStringLiteral("OptAuswertung(%1)").arg(i))->click();
    }
    // Expands a node as a left press on it allows.
    void expand(QTreeWidgetItem *node)
    {
        // The expansion has to happen between press and release: the tree looks at the last mouse
        // event, and after a completed left click it undoes an expansion. The item needs a visible
        // rectangle for the press to hit it, so its ancestors must be expanded already.
        QTreeWidget *t = node->treeWidget();
        const QPoint at = t->visualItemRect(node).center();
        QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at);
        node->setExpanded(true);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
    }
    // A right click in the structure tree starts expand-all; the position does not matter for
    // that.
    void expandAll() { QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, QPoint(1, 1)); }
    static QTreeWidgetItem *byText(QTreeWidget *t, const QString &text)
    {
        // Collapsed branches are searched too, but only nodes already read exist. With several
        // equal texts the first hit is returned, so ambiguous texts need another way of lookup.
        const auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QTreeWidget *tv = nullptr;
    QTreeWidget *tv2 = nullptr;
    QPushButton *treeButton = nullptr;
    // The observed statements in the order they were run; tests clear it before the step they
    // measure.
    QStringList log;
    // Part of the SQL text whose statement is to fail, or null for no failure. It is read at each
    // statement, so it can be switched in the middle of a test.
    const char *failOn = nullptr;
};

// key | text | Tag | colour | image | bold, indented by level, display order.
QString dump(const QTreeWidget *t)
{
    // A trench reads "SC 11 | Schnitt 1 | SN | 0,0,100 | 1 | b". A placeholder, the child that
    // only makes an unread node expandable, has no key, no Tag, no colour of its own and image 0,
    // so its line starts with the separator.
    return dumpTree(t, [](const QTreeWidgetItem *n) -> QString {
        return AsgTree::key(n) + u(" | ") + n->text(0) + u(" | ") + AsgTree::tag(n) + u(" | ") +
               foregroundText(n) + u(" | ") + QString::number(AsgTree::image(n)) + u(" | ") +
               (n->font(0).bold() ? u("b") : u("-"));
    });
}

TEST_P(AsgTrees, TrenchLayoutMatchesTheNodeTablesAfterShowAndAfterExpandAll)
{
    structureFixture(1);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(treeButton->text(), u("Anzeigen"));
    treeButton->click();
    EXPECT_EQ(treeButton->text(), u("Aktualisieren"));
    // At the top stand the two trenches, the feature on no trench and the loose find group, each
    // with a placeholder. Groups F7 (NULL feature) and F8 (tied to feature 31) are missing because
    // only a feature number of 0 makes a group loose.
    EXPECT_EQ(dump(tv).toStdString(), "SC 11 | Schnitt 1 | SN | 0,0,100 | 1 | b\n"
                                      "   | (FlaecheID) |  | - | 0 | -\n"
                                      "SC 12 | Schnitt 2 | SN | 0,0,100 | 1 | b\n"
                                      "   | (FlaecheID) |  | - | 0 | -\n"
                                      "BF 0 33 | Befund-Nr: 12 | BLN | 0,128,128 | 4 | -\n"
                                      "   | (BfnID) |  | - | 0 | -\n"
                                      "FG 0 45 | Fund-Nr: F5 | FG | 0,0,128 | 5 | -\n"
                                      "   | (FundID) |  | - | 0 | -\n");
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));

    expandAll();
    EXPECT_EQ(treeButton->text(), u("Aktualisieren"));
    // The middle number of a key is a running number per kind, given in the order of a
    // level-by-level walk: trench 1 hands out BF 1 and 2, and BF 3 follows only when its first
    // area is read. Find groups and single finds share one counter, so after FG 0 to 5 the finds
    // begin at FN 6. The image of a find follows its material: 0 gives 5, 100 gives 6, 110 gives
    // 7.
    EXPECT_EQ(dump(tv).toStdString(), "SC 11 | Schnitt 1 | FF | 0,0,100 | 1 | b\n"
                                      "  FL 0 21 | Fläche 1 | FF | 192,0,0 | 2 | -\n"
                                      "    BF 3 31 | Befund-Nr: 10 | FF | 0,128,128 | 4 | -\n"
                                      "      FG 4 41 | Fund-Nr: F1 | FF | 0,0,128 | 5 | -\n"
                                      "        FN 6 53 | Fund: 3 | FN | 200,10,10 | 5 | -\n"
                                      "        FN 7 54 | Fund: 4 | FN | 200,10,10 | 6 | -\n"
                                      "        FN 8 52 | Fund: 2 | FN | 200,10,10 | 6 | -\n"
                                      "        FN 9 51 | Fund: 1 | FN | 200,10,10 | 7 | -\n"
                                      "    FG 2 43 | Fund-Nr: F3 | FF | 0,0,128 | 5 | -\n"
                                      "  FL 1 22 | Fläche 2 | FF | 192,0,0 | 2 | -\n"
                                      "    BF 4 31 | Befund-Nr: 10 | FF | 0,128,128 | 4 | -\n"
                                      "      FG 5 42 | Fund-Nr: F2 | FF | 0,0,128 | 5 | -\n"
                                      "  FL 2 23 | Profil Fläche 2 | FF | 192,0,0 | 3 | -\n"
                                      "  BF 1 32 | Befund-Nr: 11 | FF | 0,128,128 | 4 | -\n"
                                      "    FG 3 46 | Fund-Nr: F6 | FF | 0,0,128 | 5 | -\n"
                                      "  BF 2 34 | Befund-Nr: 13 | FF | 0,128,128 | 4 | -\n"
                                      "  FG 1 44 | Fund-Nr: F4 | FF | 0,0,128 | 5 | -\n"
                                      "SC 12 | Schnitt 2 | FF | 0,0,100 | 1 | b\n"
                                      "  FL 3 24 | Fläche A | FF | 192,0,0 | 2 | -\n"
                                      "    BF 5 33 | Befund-Nr: 12 | FF | 0,128,128 | 4 | -\n"
                                      "  FL 4 25 | Fläche B | FF | 192,0,0 | 2 | -\n"
                                      "    BF 6 34 | Befund-Nr: 13 | FF | 0,128,128 | 4 | -\n"
                                      "BF 0 33 | Befund-Nr: 12 | FF | 0,128,128 | 4 | -\n"
                                      "FG 0 45 | Fund-Nr: F5 | FF | 0,0,128 | 5 | -\n");
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(AsgTrees, QuadrantLayoutMatchesTheNodeTablesAfterShowAndAfterExpandAll)
{
    frmAsgEingabe *w = showStructure(0);
    ASSERT_NE(w, nullptr);
    // Only features form the top level here; trenches and loose find groups do not appear. The
    // keys carry the record id alone, without a running number.
    EXPECT_EQ(dump(tv).toStdString(), "BF 31 | Befund-Nr: 10 | BN | 0,0,100 | 4 | b\n"
                                      "   | (BfnID) |  | - | 0 | -\n"
                                      "BF 32 | Befund-Nr: 11 | BN | 0,0,100 | 4 | b\n"
                                      "   | (BfnID) |  | - | 0 | -\n"
                                      "BF 33 | Befund-Nr: 12 | BN | 0,0,100 | 4 | b\n"
                                      "   | (BfnID) |  | - | 0 | -\n"
                                      "BF 34 | Befund-Nr: 13 | BN | 0,0,100 | 4 | b\n"
                                      "   | (BfnID) |  | - | 0 | -\n");
    // Unlike the trench layout, this one selects no node after filling.
    EXPECT_EQ(tv->currentItem(), nullptr);
    expandAll();
    // The find groups and single finds still take running numbers, here FG 0 and FN 1. Material
    // 150 gives image 11, in line with 100 giving 6 and ten more giving one image further.
    EXPECT_EQ(dump(tv).toStdString(), "BF 31 | Befund-Nr: 10 | FF | 0,0,100 | 4 | b\n"
                                      "  QD 72 | Quadrant A | FF | 192,0,0 | 4 | -\n"
                                      "    FL 83 | Fläche A | FF | 0,0,255 | 2 | -\n"
                                      "    FL 82 | Fläche Z | FF | 0,0,255 | 2 | -\n"
                                      "      FG 0 48 | Fund-Nr: F8 | FF | 0,0,128 | 5 | -\n"
                                      "        FN 1 55 | Fund: 5 | FN | 200,10,10 | 11 | -\n"
                                      "    FL 81 | Profil P1 | FF | 0,0,255 | 3 | -\n"
                                      "  QD 71 | Quadrant B | FF | 192,0,0 | 4 | -\n"
                                      "BF 32 | Befund-Nr: 11 | FF | 0,0,100 | 4 | b\n"
                                      "BF 33 | Befund-Nr: 12 | FF | 0,0,100 | 4 | b\n"
                                      "BF 34 | Befund-Nr: 13 | FF | 0,0,100 | 4 | b\n");
}

TEST_P(AsgTrees, ReadsEachLevelOnlyOnItsFirstHonouredExpansion)
{
    structureFixture(1);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    log.clear();
    treeButton->click();
    // One statement per kind of top-level node: trenches, features on no trench, loose find
    // groups. The children are not read yet.
    EXPECT_EQ(log.size(), 3);
    log.clear();
    QTreeWidgetItem *sc11 = tv->topLevelItem(0);
    expand(sc11);
    ASSERT_EQ(log.size(), 3); // areas, features on no area, loose find groups
    EXPECT_TRUE(log[0].contains(u("FROM TbFlaeche")));
    EXPECT_TRUE(log[1].contains(u("tbSchnittZuordnung")));
    EXPECT_TRUE(log[2].contains(u("FndSchnitt = 11")));
    log.clear();
    // Collapsing and expanding again finds the Tag "FF", which marks a filled node, and so runs no
    // statement.
    sc11->setExpanded(false);
    expand(sc11);
    EXPECT_TRUE(log.isEmpty());
    QTreeWidgetItem *area = sc11->child(0);
    expand(area);
    // Under an area there are just two kinds to read, features and find groups without a feature.
    EXPECT_EQ(log.size(), 2);
    log.clear();

    // A rebuild resets: the same trench reads again.
    treeButton->click();
    EXPECT_EQ(log.size(), 3);
    log.clear();
    expand(tv->topLevelItem(0));
    EXPECT_EQ(log.size(), 3);
}

TEST_P(AsgTrees, QuadrantLayoutReadsTheTopLevelWithOneStatement)
{
    structureFixture(0);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    log.clear();
    treeButton->click();
    // The top level holds features only, so a single statement is enough, against three in the
    // trench layout.
    EXPECT_EQ(log.size(), 1);
}

TEST_P(AsgTrees, NodeLeftByAnErrorIsRefilledOnlyWhileItKeepsItsUnfilledTag)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *sc11 = tv->topLevelItem(0);

    // The first statement fails and the user leaves: the Tag stays "SN".
    failOn = "FROM TbFlaeche";
    // Queues the answer to the error dialog that the failing statement raises. Answers are used up
    // in order, so they have to be queued before the action that needs them.
    script({u("error: 2")});
    expand(sc11);
    EXPECT_EQ(AsgTree::tag(sc11), u("SN"));
    failOn = nullptr;
    // setExpanded(true) on an expanded item does nothing, so the node is collapsed first to make
    // sure the next expansion is a real one.
    sc11->setExpanded(false);
    log.clear();
    expand(sc11);
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(AsgTree::tag(sc11), u("FF"));
    // Three areas, two features and one find group; a left-over placeholder would make it seven.
    EXPECT_EQ(sc11->childCount(), 6);

    // The second statement fails after the areas were added: "SF" is kept
    // and the trench is not read again.
    QTreeWidgetItem *sc12 = tv->topLevelItem(1);
    // This matches the statement for the features of trench 12, which runs after the areas A and B
    // have been added. The Tag has moved on to "SF" by then, and that is what keeps a second
    // expansion from adding the two areas twice.
    failOn = "tbSchnittZuordnung.SchnittID = 12";
    script({u("error: 2")});
    expand(sc12);
    EXPECT_EQ(AsgTree::tag(sc12), u("SF"));
    EXPECT_EQ(sc12->childCount(), 2);
    failOn = nullptr;
    sc12->setExpanded(false);
    log.clear();
    expand(sc12);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(sc12->childCount(), 2);
}

// One expectation about the filled tree: whether a node with childText stands directly below some
// node with parentText. With listed false, no parent of that text may have such a child.
struct ScopeCase
{
    const char *what;
    const char *parentText; // "" for the top level
    const char *childText;
    bool listed;
};

TEST_P(AsgTrees, EachRecordIsListedInItsScope)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    // Without the full expansion an unread child would look the same as one that is not listed,
    // and the negative cases would pass for the wrong reason.
    expandAll();
    const ScopeCase cases[] = {
        {"feature in no trench at the top", "", "Befund-Nr: 12", true},
        {"feature on the trench but no area of it", "Schnitt 1", "Befund-Nr: 11", true},
        {"feature on an area of another trench only, under the trench", "Schnitt 1",
         "Befund-Nr: 13", true},
        {"the same feature under that other area", "Fläche B", "Befund-Nr: 13", true},
        {"feature on an area of the trench is not directly under it", "Schnitt 1", "Befund-Nr: 10",
         false},
        {"feature in two areas: first", "Fläche 1", "Befund-Nr: 10", true},
        {"feature in two areas: second", "Fläche 2", "Befund-Nr: 10", true},
        {"find group with area and no feature under the area", "Fläche 1", "Fund-Nr: F3", true},
        {"find group with trench only under the trench", "Schnitt 1", "Fund-Nr: F4", true},
        {"find group of a feature in an area, under the feature there", "Befund-Nr: 10",
         "Fund-Nr: F1", true},
        {"find group of a feature outside any area", "Befund-Nr: 11", "Fund-Nr: F6", true},
        {"loose find group at the top", "", "Fund-Nr: F5", true},
        {"find group with Null feature nowhere at the top", "", "Fund-Nr: F7", false},
        {"single find whose main material names no entry is still listed", "Fund-Nr: F1",
         "Fund: 4", true},
    };
    for (const ScopeCase &c : cases) {
        SCOPED_TRACE(c.what);
        bool found = false;
        if (!*c.parentText) {
            for (int i = 0; i < tv->topLevelItemCount(); ++i)
                found = found || tv->topLevelItem(i)->text(0) == u(c.childText);
        } else {
            // Several nodes can bear the parent's text: "Befund-Nr: 10" stands under area 1 and
            // under area 2, and F1 hangs below the first of them only. One hit under either is
            // therefore enough. The exact match keeps "Profil Fläche 2" out of "Fläche 2".
            for (QTreeWidgetItem *p :
                 tv->findItems(u(c.parentText), Qt::MatchExactly | Qt::MatchRecursive))
                for (int i = 0; i < p->childCount(); ++i)
                    found = found || p->child(i)->text(0) == u(c.childText);
        }
        EXPECT_EQ(found, c.listed);
    }
}

TEST_P(AsgTrees, RunningNumbersAreResetOnlyByTheTrenchLayoutsTopLevel)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    expandAll();
    // The quadrant layout goes on counting find nodes from where it stands.
    execRaw(u("UPDATE tbAusgrab SET AsgZeit = 0"));
    // The stored record, the cached scheme and the option button are switched together, so
    // whichever of them the rebuild consults names the quadrant layout.
    Module1::setAsgZeit(0);
    w->findChild<QRadioButton *>(u("optZeit(0)"))->setChecked(true);
    treeButton->click();
    log.clear();
    expandAll();
    QTreeWidgetItem *f8 = byText(tv, u("Fund-Nr: F8"));
    ASSERT_NE(f8, nullptr);
    // The trench walk used FG 0 to 5 and FN 6 to 9, ten numbers of the shared counter, so the next
    // group gets 10 and its find 11.
    EXPECT_EQ(AsgTree::key(f8), u("FG 10 48"));
    EXPECT_EQ(AsgTree::key(f8->child(0)), u("FN 11 55"));
    // Back in the trench layout the numbers start at 0 again.
    Module1::setAsgZeit(1);
    w->findChild<QRadioButton *>(u("optZeit(1)"))->setChecked(true);
    treeButton->click();
    // F5 is the first find group the rebuilt top level creates. Without the reset its key would go
    // on from 12.
    EXPECT_EQ(AsgTree::key(byText(tv, u("Fund-Nr: F5"))), u("FG 0 45"));
}

TEST_P(AsgTrees, ExpansionIsGatedByTheLastMousePress)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *sc11 = tv->topLevelItem(0);
    log.clear();
    // Before any press a keyboard expansion is undone and reads nothing.
    sc11->setExpanded(true);
    // The undoing happens inside setExpanded, so no events need to be processed before the check.
    // The Tag stays "SN", so a later permitted expansion still reads the node.
    EXPECT_FALSE(sc11->isExpanded());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(AsgTree::tag(sc11), u("SN"));
    // After a left click (press and release) as well.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(sc11).center());
    sc11->setExpanded(true);
    EXPECT_FALSE(sc11->isExpanded());
    EXPECT_TRUE(log.isEmpty());
    // After a right click the keyboard may expand.
    QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, QPoint(1, 1));
    // No setExpanded follows the right click: the expand-all it starts has already opened the
    // trench and filled it.
    EXPECT_TRUE(sc11->isExpanded());
    EXPECT_EQ(AsgTree::tag(sc11), u("FF"));
}

TEST_P(AsgTrees, RightPressExpandsToTheSingleFindsAndTheButtonStopsIt)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    QStringList captions;
    int statements = 0;
    // Takes the place of the fixture's logging observer, so log stays empty here. It captures
    // local variables by reference; nothing may run a tree statement between the end of this test
    // body and the removal in TearDown.
    AsgTree::setStatementObserver([&](const QString &) {
        captions << treeButton->text();
        // The user presses the button while the third node is read.
        if (++statements == 5)
            treeButton->click();
    });
    expandAll();
    EXPECT_TRUE(captions.count(u("Abbrechen")) >= 4);
    EXPECT_EQ(treeButton->text(), u("Aktualisieren"));
    // The walk goes in collection order: trench 1, then trench 2 (during
    // whose reading the button was pressed); it stops after that node.
    EXPECT_EQ(statements, 6);
    QTreeWidgetItem *sc11 = tv->topLevelItem(0);
    EXPECT_EQ(AsgTree::tag(sc11), u("FF"));
    EXPECT_EQ(sc11->childCount(), 6);
    // The areas were added with trench 1, but the walk had not reached them. They keep their
    // unfilled Tag and their placeholder and can still be expanded later.
    EXPECT_EQ(AsgTree::tag(sc11->child(0)), u("FLN"));
    EXPECT_EQ(sc11->child(0)->child(0)->text(0), u("(FundID)"));
    EXPECT_EQ(AsgTree::tag(tv->topLevelItem(1)), u("FF"));
    EXPECT_EQ(tv->topLevelItem(1)->child(0)->text(0), u("Fläche A"));
    EXPECT_EQ(AsgTree::tag(tv->topLevelItem(2)), u("BLN"));
    EXPECT_EQ(tv->topLevelItem(2)->child(0)->text(0), u("(BfnID)"));
}

TEST_P(AsgTrees, ButtonOnANewRecordOnlySetsTheCaption)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    const QString before = dump(tv);
    w->findChild<QPushButton *>(u("btnAdd"))->click();
    // UpdateModus is true while a new, unsaved record is shown; there is no excavation to read a
    // tree for.
    ASSERT_TRUE(w->UpdateModus);
    log.clear();
    // The caption already reads "Aktualisieren" after the first fill, so it is set back by hand to
    // make the change visible.
    treeButton->setText(u("Anzeigen"));
    treeButton->click();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(treeButton->text(), u("Aktualisieren"));
}

// ---- Evaluation tree ----------------------------------------------------------

TEST(AsgShare, RoundsTheExactQuotientToTwoPlacesTiesToEven)
{
    // The quotients are computed exactly, so true ties occur: 1 of 800 is 0.125 % and goes to the
    // even 0,12, 3 of 800 is 0.375 % and goes to 0,38, 5 of 800 is 0.625 % and goes to 0,62.
    // Trailing zeros are dropped (40, 12,5), the decimal sign is a comma, and a total of zero or
    // less gives 0 instead of a division.
    const struct
    {
        qint64 q, total;
        const char *text;
    } cases[] = {{60, 180, "33,33"}, {120, 180, "66,67"}, {1, 800, "0,12"}, {3, 800, "0,38"},
                 {5, 800, "0,62"},   {40, 100, "40"},     {1, 8, "12,5"},   {180, 180, "100"},
                 {0, 180, "0"},      {5, 0, "0"},         {5, -3, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frmAsgEingabe::shareText(c.q, c.total), QString::fromUtf8(c.text));
    }
}

// A suite of its own, so the tests of AsgTrees are not run again under this name; it inherits only
// the helpers.
class AsgEvaluation : public AsgTrees
{
protected:
    void evaluationFixture()
    {
        excavation(1, "Nordfeld");
        // Type 34 holds the material classes and the main materials. Rows that the schema brings
        // along would add classes or shift their order.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34"));
        const char *classes[] = {"Keramik", "Glas",      "Metall", "Organisch",
                                 "Stein",   "Sonstiges", "Siebte"};
        // The classes get ids 900 to 906 and sort positions 0 to 6. Position k stands for material
        // 100 + 10 * k, so "Glas" at 1 is 110. The seventh class is not expected in the tree,
        // which ends with the sixth, 150.
        for (int k = 0; k < 7; ++k)
            entry(900 + k, classes[k], "34", "NULL", k);
        entry(910, "Terra sigillata", "34", "900");
        // A main material with an empty text; the tree shows it as "nicht benannt".
        entry(911, "", "34", "900");
        entry(920, "Rand");
        entry(921, "Boden");
        group(41, "7", "0", "0", "0");
        group(42, "8", "0", "0", "0");
        // The quantities add up to 60 for material 100 (40 + 10 + 10 + 0), 120 for 110 and 0 for
        // 120, a grand total of 180. The expected shares are all taken from that total.
        find(51, "1", 41, "100", 910, 920, "40");
        find(52, "2", 41, "100", 910, 921, "10");
        find(53, "3", 42, "100", 911, 0, "10");
        find(54, "4", 42, "110", 910, 0, "120");
        find(55, "5", 42, "100", 912, 0, "0"); // main material without an entry row
        find(56, "6", 42, "120", 910, 0, "0"); // metal with quantity 0
    }
    // The evaluation fixture, the window open on it in evaluation view
    // (1 by material, 2 the sources view) and that tree shown.
    frmAsgEingabe *showEvaluation(int view)
    {
        evaluationFixture();
        frmAsgEingabe *w = open();
        if (w) {
            // The view has to be chosen before the click, because the button fills the tree that
            // belongs to the chosen view.
            option(w, view);
            treeButton->click();
        }
        return w;
    }
};

TEST_P(AsgEvaluation, ClassesShowQuantitiesAndSharesOfTheGrandTotal)
{
    evaluationFixture();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    option(w, 1);
    // The option alone swaps the two trees; the evaluation tree is filled only by the button.
    EXPECT_FALSE(tv2->isHidden());
    EXPECT_TRUE(tv->isHidden());
    treeButton->click();
    // A class with a positive sum gets a key with the id of a find in it and a placeholder. Metal
    // has a find, but its quantity is 0, so it is treated like the classes without finds: no key
    // and nothing to expand.
    EXPECT_EQ(dump(tv2).toStdString(), "HK 51 | Keramik: 60 (33,33%) | HN 100 | 0,0,128 | 6 | b\n"
                                       "   | (Material) |  | - | 0 | -\n"
                                       "HK 54 | Glas: 120 (66,67%) | HN 110 | 0,0,128 | 7 | b\n"
                                       "   | (Material) |  | - | 0 | -\n"
                                       " | Metall: 0 (0%) | HN 120 | 0,0,128 | 8 | b\n"
                                       " | Organisch: 0 (0%) | HN 130 | 0,0,128 | 9 | b\n"
                                       " | Stein: 0 (0%) | HN 140 | 0,0,128 | 10 | b\n"
                                       " | Sonstiges: 0 (0%) | HN 150 | 0,0,128 | 11 | b\n");
    EXPECT_EQ(tv2->currentItem(), tv2->topLevelItem(0));

    QTreeWidgetItem *keramik = tv2->topLevelItem(0);
    // No mouse press is needed here, since the expansion gate of the structure tree does not apply
    // to the evaluation tree.
    keramik->setExpanded(true);
    // Shares below a class still refer to the grand total: 50 of 180 is 27,78 %, not 50 of the
    // class's 60. The key HB 51911 joins 51 from the class key with the entry id 911. Find 55 is
    // not listed, as its main material 912 has no entry row.
    EXPECT_EQ(dump(tv2).section(u("HK 54"), 0, 0).toStdString(),
              "HK 51 | Keramik: 60 (33,33%) | FF | 0,0,128 | 6 | b\n"
              "  HB 51911 | nicht benannt: 10 (5,56%) | HL 911 100 | 30,10,100 | 5 | -\n"
              "     | (Material) |  | - | 0 | -\n"
              "  HB 51910 | Terra sigillata: 50 (27,78%) | HL 910 100 | 30,10,100 | 5 | -\n"
              "     | (Material) |  | - | 0 | -\n"
              "  EFN 53 | Fund-Nr: 8-3   | FN | 200,10,10 | 5 | -\n"
              "  EFN 52 | Fund-Nr: 7-2  Terra sigillata, Boden | FN | 200,10,10 | 5 | -\n"
              "  EFN 51 | Fund-Nr: 7-1  Terra sigillata, Rand | FN | 200,10,10 | 5 | -\n");
    QTreeWidgetItem *sigillata = keramik->child(1);
    log.clear();
    sigillata->setExpanded(true);
    ASSERT_EQ(sigillata->childCount(), 2);
    // The quantity 50 of the main material splits into 10 and 40 by sub-material, again as shares
    // of 180.
    EXPECT_EQ(sigillata->child(0)->text(0), u("Boden: 10 (5,56%)"));
    EXPECT_EQ(sigillata->child(1)->text(0), u("Rand: 40 (22,22%)"));
    // "NOWAY" marks a node below which there is nothing more to read.
    EXPECT_EQ(AsgTree::tag(sigillata->child(0)), u("NOWAY"));
    // A class without key cannot expand.
    EXPECT_EQ(tv2->topLevelItem(2)->childCount(), 0);
    // Expanding a filled node again reads nothing.
    log.clear();
    keramik->setExpanded(false);
    keramik->setExpanded(true);
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(AsgEvaluation, MainMaterialsWithoutPositiveSumAreLeftOutWhileTheirFindsRemain)
{
    evaluationFixture();
    execRaw(u("UPDATE tbEFund SET FndMenge = 0 WHERE FndID = 53"));
    execRaw(u("UPDATE tbEFund SET FndMaterialUnter = 0 WHERE FndID = 52"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    option(w, 1);
    treeButton->click();
    QTreeWidgetItem *keramik = tv2->topLevelItem(0);
    // Taking away the 10 of find 53 lowers the grand total to 170, and 50 of 170 is 29,41 %.
    EXPECT_EQ(keramik->text(0), u("Keramik: 50 (29,41%)"));
    keramik->setExpanded(true);
    QStringList texts;
    for (int i = 0; i < keramik->childCount(); ++i)
        texts << keramik->child(i)->text(0);
    // "nicht benannt" now sums to 0 and loses its node, while find 8-3 with that main material is
    // still listed. Find 7-2 without a sub-material ends after the main material, without a comma.
    EXPECT_EQ(texts, QStringList({u("Terra sigillata: 50 (29,41%)"), u("Fund-Nr: 8-3  "),
                                  u("Fund-Nr: 7-2  Terra sigillata"),
                                  u("Fund-Nr: 7-1  Terra sigillata, Rand")}));
}

TEST_P(AsgEvaluation, ExcavationWithoutFindsShowsZerosThatCannotExpand)
{
    excavation(1, "Leer");
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34"));
    entry(900, "Keramik", "34", "NULL", 0);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    option(w, 2); // "Quellen" fills the hidden evaluation tree
    treeButton->click();
    // With no finds the total is 0, and the share is shown as 0 % rather than divided. The class
    // has no key and no placeholder.
    EXPECT_EQ(dump(tv2).toStdString(), " | Keramik: 0 (0%) | HN 100 | 0,0,128 | 6 | b\n");
}

TEST_P(AsgEvaluation, ExpandingWhileANewRecordIsShownReadsNothing)
{
    frmAsgEingabe *w = showEvaluation(1);
    ASSERT_NE(w, nullptr);
    // The evaluation tree keeps its nodes from the record shown before, so a node can still be
    // expanded although it does not belong to the new record.
    w->findChild<QPushButton *>(u("btnAdd"))->click();
    ASSERT_TRUE(w->UpdateModus);
    log.clear();
    // "Keramik" has not been read yet, so without the check for a new record this expansion would
    // run statements.
    tv2->topLevelItem(0)->setExpanded(true);
    EXPECT_TRUE(log.isEmpty());
}

// ---- Opening records ----------------------------------------------------------

struct OpenCase
{
    // Layout to build the tree in: 1 for trenches, 0 for quadrants. The nodes differ, and so does
    // the way a feature is opened.
    int zeit;
    const char *nodeText;
    QStringList expected;
};

TEST_P(AsgTrees, DoubleClickOpensTheRecordOfEachNodeKind)
{
    // Each expected line is one recorded call with the navigation values at that moment. Trenches
    // open document 27, areas 28, features 3, finds 1. In the trench layout a feature window opens
    // with goto=0 and is then sent to the record, while the quadrant layout passes the id in goto.
    // The second number of GotoFund is 1 for a single find and 0 for a find group.
    const OpenCase cases[] = {
        {1, "Schnitt 1", {u("open 27 goto=11 asg=1 schnitt=0 art=0 neu=0")}},
        {1, "Fläche 1", {u("open 28 goto=21 asg=1 schnitt=11 art=1 neu=0")}},
        // A profile numbered "Fläche 2" is still a profile.
        {1, "Profil Fläche 2", {u("open 28 goto=23 asg=1 schnitt=11 art=2 neu=0")}},
        {1, "Befund-Nr: 11", {u("open 3 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoBefund 32")}},
        {1, "Fund-Nr: F4", {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 44 0 0")}},
        {1, "Fund: 2", {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 52 1 0")}},
        {0, "Befund-Nr: 10", {u("open 3 goto=31 asg=1 schnitt=0 art=0 neu=0")}},
        {0, "Quadrant A", {}},
        {0, "Fläche Z", {}},
        {0, "Fund-Nr: F8", {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 48 0 0")}},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(c.nodeText);
        execRaw(u("DELETE FROM tbAusgrab"));
        // The cases share one database and insert the same ids again, so the tables are emptied
        // first. The conditions on trenches and features leave rows with id 0 in place.
        for (const char *t :
             {"tbSchnitt WHERE SchnittID > 0", "tbFlaeche", "tbBefund WHERE BfnID > 0", "tbFundGrp",
              "tbEFund", "tbQuadrant", "tbBfnFlaeche", "tbSchnittZuordnung", "tbFlaechenZuordnung"})
            execRaw(u("DELETE FROM ") + u(t));
        structureFixture(c.zeit);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        treeButton->click();
        expandAll();
        QTreeWidgetItem *node = byText(tv, u(c.nodeText));
        ASSERT_NE(node, nullptr);
        // Cleared so that trench, kind and excavation in the recorded call can come only from the
        // node that is opened, not from building the tree or from the previous case.
        Navigation::setFlaecheSchnittID(0);
        Navigation::setFlaecheArt(0);
        Navigation::setAktAsgID(0);
        OpenerStub::calls().clear();
        tv->setCurrentItem(node);
        // Enter acts as the double-click.
        QTest::keyClick(tv, Qt::Key_Return);
        EXPECT_EQ(OpenerStub::calls(), c.expected);
        EXPECT_EQ(Navigation::aktAsgID(), 1);
        // The next case reads its excavation afresh.
        closeWindows();
    }
}

TEST_P(AsgTrees, DoubleClickOnAPlaceholderOnlyMakesTheExcavationCurrent)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    Navigation::setAktAsgID(0);
    tv->setCurrentItem(tv->topLevelItem(0)->child(0));
    QTest::keyClick(tv, Qt::Key_Return);
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
    EXPECT_EQ(Navigation::aktAsgID(), 1);
    // A placeholder stands for no record, so the jump target is left at "0" and no window is asked
    // for, although the excavation has been made current.
    EXPECT_EQ(Navigation::gotoID(), u("0"));
}

TEST_P(AsgTrees, DocumentNotRegisteredLeavesTheOpenersNoticeOnly)
{
    structureFixture(1);
    // An empty factory replaces the stub for the feature window. This has to come after SetUp,
    // which registers the stubs.
    Navigation::registerWindow(u("frmBfn"), {});
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll();
    tv->setCurrentItem(byText(tv, u("Befund-Nr: 11")));
    script({u("error: 2")});
    QTest::keyClick(tv, Qt::Key_Return);
    // Neither the opening nor the following GotoBefund is recorded: with no window returned,
    // nothing is sent to the record.
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("kind")).toString(), u("error"));
    EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().contains(
        u("keine Fensterfabrik registriert")));
}

TEST_P(AsgEvaluation, DoubleClickOnASingleFindOpensItInTheFindsWindow)
{
    frmAsgEingabe *w = showEvaluation(1);
    ASSERT_NE(w, nullptr);
    tv2->topLevelItem(0)->setExpanded(true);
    // Find 8-3 has an unnamed main material, so its text ends in two spaces, which the exact
    // lookup needs. The material node opens nothing. Both pairs name their type because the braced
    // list cannot deduce a common one.
    for (const auto &[text, expected] :
         {std::pair<const char *, QStringList>{
              "Fund-Nr: 8-3  ",
              {u("open 1 goto=0 asg=1 schnitt=0 art=0 neu=0"), u("GotoFund 53 1 0")}},
          std::pair<const char *, QStringList>{"Terra sigillata: 50 (27,78%)", {}}}) {
        SCOPED_TRACE(text);
        OpenerStub::calls().clear();
        tv2->setCurrentItem(byText(tv2, u(text)));
        QTest::keyClick(tv2, Qt::Key_Return);
        EXPECT_EQ(OpenerStub::calls(), expected);
    }
}

TEST_P(AsgTrees, PressShowsThePopUpOfTheNodesKind)
{
    structureFixture(0);
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 0"));
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    expandAll();
    auto pressOn = [&](QTreeWidgetItem *node) {
        // For a null node the press goes near the lower left corner of the viewport, which has to
        // be free of nodes: the tree must be shorter than its view for this to count as empty
        // space.
        const QPoint at =
            node ? tv->visualItemRect(node).center() : QPoint(5, tv->viewport()->height() - 3);
        // A full click rather than a press only, so that no button stays down for the next call.
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, at);
    };
    pressOn(byText(tv, u("Befund-Nr: 11")));
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().startsWith(u("Nordfeld\r\nBefund: 11")));
    EXPECT_EQ(tv->currentItem()->text(0), u("Befund-Nr: 11"));
    // A quadrant or a feature area shows nothing and leaves the pop-up.
    pressOn(byText(tv, u("Quadrant A")));
    // The text still names feature 11 from the press before, which shows that the pop-up was
    // neither refilled nor closed.
    EXPECT_TRUE(frmThumb::descriptionText().startsWith(u("Nordfeld\r\nBefund: 11")));
    pressOn(byText(tv, u("Fläche Z")));
    EXPECT_TRUE(frmThumb::descriptionText().startsWith(u("Nordfeld\r\nBefund: 11")));
    pressOn(byText(tv, u("Fund-Nr: F8")));
    EXPECT_TRUE(frmThumb::descriptionText().contains(u("Fundnummer: F8")));
    // Empty space closes it.
    pressOn(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmThumb::shown());
}

// ---- Search -------------------------------------------------------------------

TEST_P(AsgTrees, SearchStepsThroughMatchesInCollectionOrder)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    // Only trench 1 is read; the search looks at existing nodes and does not load further ones.
    expand(tv->topLevelItem(0));
    auto *txt = w->findChild<QLineEdit *>(u("txtSearch(0)"));
    auto *btn = w->findChild<QPushButton *>(u("btnSearch(0)"));
    txt->setText(u("befund"));
    // Typing in the search box must not count as editing the record, or leaving it would ask to
    // save.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_TRUE(btn->isDefault()); // Enter in the search box searches
    // Collection order: the top-level feature 12 was added before the
    // children of trench 1.
    const char *steps[] = {"Befund-Nr: 12", "Befund-Nr: 11", "Befund-Nr: 13", "Schnitt 1",
                           "Befund-Nr: 12"};
    // The search ignores case and goes on after the selected node. Past the last match it falls
    // back to node 1, "Schnitt 1", although that does not contain the text, and the next press
    // starts a new round with feature 12.
    for (const char *expected : steps) {
        btn->click();
        EXPECT_EQ(tv->currentItem()->text(0), u(expected));
    }
    // A match in a branch never expanded is not found.
    txt->setText(u("F1"));
    // F1 hangs under feature 10 in area 1, which has not been read, so the search runs to the end
    // and lands on node 1.
    btn->click();
    EXPECT_EQ(tv->currentItem()->text(0), u("Schnitt 1"));
    // A non-matching selection starts again at node 1.
    txt->setText(u("fläche"));
    // F4 does not contain "fläche". Going on from it would pass over the areas, which were added
    // to the collection before it.
    tv->setCurrentItem(byText(tv, u("Fund-Nr: F4")));
    btn->click();
    EXPECT_EQ(tv->currentItem()->text(0), u("Fläche 1"));
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

// With nothing selected the search starts at node 1, which is found itself
// when it holds the text; pressing again goes on after it.
TEST_P(AsgTrees, SearchWithNothingSelectedFindsAMatchingFirstNode)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    auto *btn = w->findChild<QPushButton *>(u("btnSearch(0)"));
    w->findChild<QLineEdit *>(u("txtSearch(0)"))->setText(u("schnitt"));
    // clearSelection() keeps the current item, which is "Schnitt 1" after the fill. Had the search
    // gone by the current item, it would have moved on to "Schnitt 2" at the first press.
    tv->clearSelection();
    for (const char *expected : {"Schnitt 1", "Schnitt 2"}) {
        btn->click();
        ASSERT_NE(tv->currentItem(), nullptr);
        EXPECT_EQ(tv->currentItem()->text(0), u(expected));
    }
}

TEST_P(AsgEvaluation, SearchInTheSourcesViewActsOnTheHiddenEvaluationTree)
{
    frmAsgEingabe *w = showEvaluation(2);
    ASSERT_NE(w, nullptr);
    w->findChild<QLineEdit *>(u("txtSearch(0)"))->setText(u("GLAS"));
    w->findChild<QPushButton *>(u("btnSearch(0)"))->click();
    // The structure tree was never filled here, so the match can come only from the evaluation
    // tree, even though that tree is hidden in this view.
    EXPECT_EQ(tv2->currentItem()->text(0), u("Glas: 120 (66,67%)"));
}

// ---- Text output and print ------------------------------------------------------

const char *const kQuestion = "Soll die Datei als Text ausgegeben werden, dann wählen Sie bitte "
                              "Ja.\r\nFür die Druckausgabe wählen Sie bitte Nein";

TEST_P(AsgTrees, TextOutputWritesTheExpandedBranchesIntoANewDocumentWindow)
{
    structureFixture(1);
    // The name contains the letters "Id", much like the placeholder texts "(FundID)" and
    // "(BfnID)". The trench has to appear in the output while the placeholders do not.
    execRaw(u("UPDATE tbSchnitt SET SchnittNr = 'Idstein 1' WHERE SchnittID = 12"));
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    expand(tv->topLevelItem(0));
    expand(tv->topLevelItem(0)->child(0));
    // The children of area 1 are loaded but collapsed, so the output has to leave them out; the
    // expected text goes straight from area 1 to area 2.
    tv->topLevelItem(0)->child(0)->setExpanded(false);
    script({u("msgbox: Ja")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    const QJsonObject ask = dialogs().transcript().last();
    EXPECT_EQ(ask.value(u("text")).toString(), u(kQuestion));
    EXPECT_EQ(ask.value(u("title")).toString(), u("Textausgabe oder Druck"));
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    // The new document is recognised by its text control, and its content is read through the
    // control's "Text" property, so the test needs no type of that window.
    QObject *rtf = active->widget()->findChild<QObject *>(u("rtfTextControl"));
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(rtf->property("Text").toString().toStdString(), "Schnitt 1\r\n"
                                                              "\tFläche 1\r\n"
                                                              "\tFläche 2\r\n"
                                                              "\tProfil Fläche 2\r\n"
                                                              "\tBefund-Nr: 11\r\n"
                                                              "\tBefund-Nr: 13\r\n"
                                                              "\tFund-Nr: F4\r\n"
                                                              "Schnitt Idstein 1\r\n"
                                                              "Befund-Nr: 12\r\n"
                                                              "Fund-Nr: F5");
}

TEST(TreeViewText, IndentsBySeparatorAndLeavesOutCollapsedChildrenOnRequest)
{
    // The tree lives on the stack and owns the items created with it or below it, so none of them
    // is deleted here.
    QTreeWidget tree;
    auto *a = new QTreeWidgetItem(&tree, QStringList{u("A")});
    auto *b = new QTreeWidgetItem(a, QStringList{u("B")});
    new QTreeWidgetItem(b, QStringList{u("C")});
    new QTreeWidgetItem(&tree, QStringList{u("D")});
    a->setExpanded(true);
    // By default collapsed nodes give up their children as well: C is written although B was never
    // expanded. The line separator also follows the last line.
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u("\t"), u("\r\n")),
              u("A\r\n\tB\r\n\t\tC\r\nD\r\n"));
    // The last argument leaves out the children of collapsed nodes. A is expanded, so B stays; B
    // is collapsed, so C goes.
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u("\t"), u("\r\n"), nullptr, false, true),
              u("A\r\n\tB\r\nD\r\n"));
    // With a start node only its branch is written. The flag after it decides where indenting
    // counts from: true keeps the depth in the tree, so B at level 1 gets one separator, and false
    // lets the start node begin at the margin.
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u(".."), u("|"), b, true),
              u("..B|....C|"));
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u(".."), u("|"), b, false), u("B|..C|"));
}

TEST_P(AsgEvaluation, TextOutputOfAnEmptyEvaluationTreeStopsWithoutAWindow)
{
    evaluationFixture();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // Filling the structure tree first makes sure that the emptiness check looks at the tree of
    // the chosen view and not at the other one.
    treeButton->click(); // the structure tree has nodes
    option(w, 1);        // the evaluation tree was never filled
    const int windows = main->mdiArea()->subWindowList().size();
    script({u("msgbox: Ja")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), windows);
    // The question is still asked and answered with "Ja"; the output ends only after that, and
    // without a further message.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(AsgEvaluation, PrintOfTheEvaluationTreeLeavesThePrinterCheckToTheDialog)
{
    evaluationFixture();
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    option(w, 1);
    treeButton->click();
    // No printer here: the tree print asks the dialog at once, which tells
    // the user on loading and on "Drucken"; the failing printer then goes
    // to the error reporter.
    PrinterService::setPrintersForTests({});
    // With the list emptied, names can still come back from printers the system has installed; the
    // expected messages would then not appear.
    if (!PrinterService::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has printers installed";
    const int m = mark();
    // The answers in order: no text output, the notice while the dialog loads, the click on its
    // print button, the notice again, and the error from printing without a printer.
    script({u("msgbox: Nein"), u("msgbox: OK"), u("dialog: frmPrint click btnPrint"),
            u("msgbox: OK"), u("error: 2")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_EQ(textsSince(m).count(u("Sie haben keinen Drucker installiert.")), 2);
}

TEST_P(AsgTrees, PrintHoldsLoadedNodesOfCollapsedBranchesAndNoPlaceholder)
{
    structureFixture(1);
    execRaw(u("UPDATE tbSchnitt SET SchnittNr = 'Idstein 1' WHERE SchnittID = 12"));
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    expand(tv->topLevelItem(0));
    // The print takes loaded nodes even when their branch is collapsed, whereas the text output
    // leaves them out.
    tv->topLevelItem(0)->setExpanded(false);
    const QString pdf = dataPath(u("struktur.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnPrint")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // The PDF is read back with an external tool, so the check covers what was really drawn on the
    // page and not what the print code meant to draw.
    const QString text = checkerOutput(u("pdftotext"), {u("-layout"), pdf, u("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    for (const char *shown :
         {"Nordfeld", "Schnitt 1", "Fläche 1", "Profil Fläche 2", "Befund-Nr: 11", "Fund-Nr: F4",
          "Schnitt Idstein 1", "Befund-Nr: 12", "Fund-Nr: F5"})
        EXPECT_TRUE(text.contains(u(shown))) << shown;
    for (const char *hidden : {"(FundID)", "(BfnID)", "(FlaecheID)"})
        EXPECT_FALSE(text.contains(u(hidden))) << hidden;
}

TEST_P(AsgTrees, PrintSetsRootsAndChildrenInTwipsFromTheTitleUnderTheExcavationsName)
{
    const QString pdftotext = outsideChecker(u("pdftotext"));
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    structureFixture(1);
    // Renaming the area also changes the order: "2" sorts before "Eisenoxid", so the first printed
    // "Fläche" belongs to area 2 and the renamed one stands a line below it.
    execRaw(u("UPDATE tbFlaeche SET FlaecheNr = 'Eisenoxid' WHERE FlaecheID = 21"));
    frmAsgEingabe *w = openShown();
    ASSERT_NE(w, nullptr);
    expand(tv->topLevelItem(0));
    const QString pdf = dataPath(u("lage.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnPrint")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // The job is named after the title.
    EXPECT_TRUE(
        checkerOutput(pdfinfo, {pdf}).contains(QRegularExpression(u("Title: +Nordfeld\n"))));
    const QList<PdfWord> words = pdfWordsOf(checkerOutput(pdftotext, {u("-bbox"), pdf, u("-")}), 0);
    // Returns the first word with that text in the order of the tool's output. A missing word is
    // reported by name, and an empty one is returned so that the remaining checks still run;
    // ASSERT cannot be used in a lambda that returns a value.
    auto first = [&](const QString &text) {
        for (const PdfWord &word : words)
            if (word.text == text)
                return word;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return PdfWord{};
    };
    const PdfWord title = first(u("Nordfeld"));
    const PdfWord root = first(u("Schnitt"));
    const PdfWord child = first(u("Fläche"));
    const PdfWord oxide = first(u("Eisenoxid"));
    // An inch has 1440 twips, so one twip is about 0.0176 mm. The expected 900 twips are 15.9 mm,
    // 1500 are 26.5 mm, and the line height of 300 is 5.3 mm. Positions are taken relative to the
    // title, which keeps the page margin out of the comparison.
    constexpr double mmPerTwip = 25.4 / 1440;
    EXPECT_NEAR(root.x - title.x, 900 * mmPerTwip, 0.3);   // connector 600, picture 300
    EXPECT_NEAR(child.x - title.x, 1500 * mmPerTwip, 0.3); // one level more
    EXPECT_NEAR(child.y - root.y, 300 * mmPerTwip, 0.1);
    EXPECT_NEAR(oxide.y - child.y, 300 * mmPerTwip, 0.1); // the second area follows
}

TEST_P(AsgTrees, PrintWithoutPrinterOrWithCancelledDialogPrintsNothing)
{
    frmAsgEingabe *w = showStructure(1);
    ASSERT_NE(w, nullptr);
    // No printer on this machine and no PDF target: the structure print
    // says so and ends.
    script({u("msgbox: Nein"), u("msgbox: OK")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Sie haben keinen Drucker installiert."));
    // A cancelled print dialog ends without printing.
    const QString pdf = dataPath(u("abgebrochen.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    // The dialog can change the printer and the scale mode before it is cancelled, so both are
    // noted here and must be the same afterwards.
    const QString printerBefore = mPrint::currentPrinterName();
    const int scaleBefore = PrinterService::scaleMode();
    script({u("msgbox: Nein"), u("dialog: frmPrint click btnCancel")});
    w->findChild<QPushButton *>(u("btnDrucken"))->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_EQ(mPrint::currentPrinterName(), printerBefore);
    EXPECT_EQ(PrinterService::scaleMode(), scaleBefore);
}

TEST_P(AsgTrees, ReadingAnotherSchemeLeavesOneSchemeOptionAndTheViewOptionChecked)
{
    structureFixture(1);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *zeit0 = w->findChild<QRadioButton *>(u("optZeit(0)"));
    auto *zeit1 = w->findChild<QRadioButton *>(u("optZeit(1)"));
    auto *org = w->findChild<QRadioButton *>(u("OptAuswertung(0)"));
    ASSERT_TRUE(zeit1->isChecked());
    // Radio buttons of one group exclude each other. If scheme and view options shared a group,
    // checking a scheme here would uncheck the view option, and the window would be left without a
    // chosen view.
    zeit0->setChecked(true); // as reading an excavation of the quadrant scheme does
    EXPECT_FALSE(zeit1->isChecked());
    EXPECT_TRUE(org->isChecked());
    zeit1->setChecked(true);
    EXPECT_FALSE(zeit0->isChecked());
    EXPECT_TRUE(org->isChecked());
}

// Needs neither a database nor the excavation window, so these tests use TEST_F and run once
// instead of once per database kind.
class PrintChoice : public SedimoTest
{
};

TEST_F(PrintChoice, PlainDialogHasTheCaptionDruckenAndNoLabelOptions)
{
    // Stays in effect until the end of the test, so the dialog finds a printer and is shown
    // without the notice about a missing one.
    const ScopedTestPrinter printer;
    struct Seen
    {
        QString title;
        // The flags start as true, the opposite of what is expected, so a handler that never ran
        // makes the test fail.
        bool layout = true, preview = true, startNr = true;
    } seen;
    dialogs().setDialogHandler(u("frmPrint"), [&](QDialog *d) {
        seen.title = d->windowTitle();
        seen.layout = !d->findChild<QWidget *>(u("optPrint(3)"))->isHidden();
        seen.preview = !d->findChild<QWidget *>(u("btnPreview"))->isHidden();
        seen.startNr = !d->findChild<QWidget *>(u("txtSeite"))->isHidden();
        d->reject();
    });
    // -1 is the result of a rejected dialog.
    EXPECT_EQ(frmPrint::GetPrinter(true, false, false), -1);
    // The handler captures the local variable seen by reference and must not outlive it.
    dialogs().setDialogHandler(u("frmPrint"), {});
    EXPECT_EQ(seen.title, u("Drucken"));
    EXPECT_FALSE(seen.layout);
    EXPECT_FALSE(seen.preview);
    EXPECT_FALSE(seen.startNr);
}

TEST_F(PrintChoice, UnknownNameIsRefusedAndTheCurrentPrinterKept)
{
    mPrint::setCurrentPrinterName(QString());
    // With a PDF target set, the unknown name is refused without a message; no answer is queued
    // for this step.
    mHelper::setPrintToPdfForTests(dataPath(u("nicht.pdf")));
    EXPECT_FALSE(mPrint::selectPrinterByName(u("Kein solcher Drucker")));
    EXPECT_EQ(mPrint::currentPrinterName(), QString());
    mHelper::setPrintToPdfForTests(QString());
    // Without any printer the user is told so.
    script({u("msgbox: OK")});
    EXPECT_FALSE(mPrint::selectPrinterByName(u("Kein solcher Drucker")));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Sie haben keinen Drucker installiert."));
}

TEST_P(AsgTrees, SchemeOptionSwitchesTrenchManagementAndMarksTheRecordChanged)
{
    structureFixture(1);
    // The scheme belongs to the record: only a user who may write it switches.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // The toolbar button for trench management, which belongs to the main window and not to the
    // record window; the scheme option has to reach across to it.
    auto *button6 = main->findChild<QAction *>(u("myToolBar_6"));
    ASSERT_NE(button6, nullptr);
    // A real click, as a user makes it, also marks the record as changed and enables saving.
    // Reading a record only sets the checked state, which must not do that.
    w->findChild<QRadioButton *>(u("optZeit(0)"))->click();
    EXPECT_FALSE(button6->isEnabled());
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(w->findChild<QPushButton *>(u("btnSpeichern"))->isEnabled());
    w->findChild<QRadioButton *>(u("optZeit(1)"))->click();
    EXPECT_TRUE(button6->isEnabled());
}

// Both suites need their own line: the parameters are bound to the suite name and are not
// inherited from AsgTrees by AsgEvaluation.
SEDIMO_DB_BACKENDS(AsgTrees);
SEDIMO_DB_BACKENDS(AsgEvaluation);

} // namespace
