// The city register's structure tree, filter and search driven headless on
// both database kinds: the excavations of a find spot and of a monument,
// the nodes read per opening, the gate on the keyboard, opening from a
// placeholder, and the filter button with a filter handed in by a test.
#include "CityRegisterTest.h"
#include "FindSpotTestRows.h"

#include "core/Navigation_values.h"
#include "excavation/AsgTree.h"
#include "reports/ReportsWindows.h"
#include "sources/frmThumb.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/TreeTests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The rows are written before a test opens the window, so a tree shows what SetUp() wrote plus
// whatever the test added first. tv is null until openTree() has run, and at(), expand(),
// expandAll() and dump() all need it set.
class CityTree : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        OpenerStub::calls().clear();
        CityRegisterTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends only that function, so it has to be
        // asked for here, before any row is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenerStub::standIn(
            {"frmFndGruppen", "frmBfn", "frmAsgEingabe", "frmSchnitt", "frmFlaeche"});
        AsgTree::setStatementObserver(failingObserver(log, failOn));
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(3, 'Wallanlage', 0, 70)"));
        // Monument 10 with find spots 11 and 12 assigned; find spot 13 alone.
        spot(10, "BD 1", 1, 0);
        spot(11, "FS 1", 0, 10);
        spot(12, "FS 2", 0, 10);
        spot(13, "FS 3", 0, 0);
        // Excavation 9 hangs on the monument itself and must stay out of its tree. Nord has the
        // lower id and the lower find spot but Alpha the earlier name, so the expected order
        // Alpha, Nord cannot come from sorting by either number.
        excavation(9, "Eigen", 10);
        excavation(1, "Nord", 11);
        excavation(2, "Alpha", 12);
        exec("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
             "(11, '1', 1, 1)");
        exec("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1) "
             "VALUES (21, '1', 1, 11, 1), (23, '2', 2, 11, 2)");
        // Feature 31 is tied to trench 11 and area 21 by the two assignment rows below; feature 34
        // has no assignment and therefore stands directly under the excavation.
        exec("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (31, '10', 1, 1), "
             "(34, '13', 1, 2)");
        exec("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (31, 11)");
        exec("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 21)");
        // The three groups differ in how much of their place is known: F1 names feature, area and
        // trench, F4 has a trench but feature 0 and a NULL area, F5 has 0 in all three. NULL and 0
        // must both count as no place, or a group would drop out of the tree.
        exec("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
             "FndSchnitt, Sort1) VALUES (41, 'F1', 1, 31, 21, 11, 1), "
             "(44, 'F4', 1, 0, NULL, 11, 2), (45, 'F5', 1, 0, 0, 0, 3)");
        exec("DELETE FROM tbAuswahl WHERE AuswahlID IN (61, 62)");
        exec("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (61, 'Keramik'), "
             "(62, 'Rand')");
        // Find 52 has no sub-material (0) and a main material that names no
        // entry: it is still a find of the group.
        exec("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
             "FndMaterialUnter, Sort1) VALUES (51, '1', 41, 100, 61, 62, 1), "
             "(52, '2', 41, 110, 998, 0, 2)");
    }
    void TearDown() override
    {
        // The observer writes into log, a member of this fixture, so it has to be gone before the
        // fixture is destroyed.
        AsgTree::setStatementObserver({});
        frmThumb::unload();
        CityRegisterTest::TearDown();
        Navigation::resetOpenerForTests();
    }
    void exec(const char *sql) { execRaw(u(sql)); }
    // ObjZu2 gets the complement of the monument flag. %1 stands twice and id fills both: spot(11,
    // "FS 1", 0, 10) writes (11, 'FS 1', 0, 1, 10, 3, 'z11'). nr is pasted into the SQL text, so
    // it must hold neither a quote nor a marker such as %3.
    void spot(qint32 id, const char *nr, int monument, qint32 bd)
    {
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, BDZuordnung, "
                  "SignatID, mGUID) VALUES (%1, '%2', %3, %4, %5, 3, 'z%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(monument)
                    .arg(1 - monument)
                    .arg(bd));
    }
    void excavation(int id, const char *name, int fndSt)
    {
        execRaw(excavationRowSql(id, name, fndSt));
    }
    frmFndStelleZr *openTree(qint32 current)
    {
        frmFndStelleZr *w = open(current);
        if (w)
            tv = w->findChild<QTreeWidget *>(u("TVAsg"));
        return w;
    }
    QPoint at(QTreeWidgetItem *node) { return tv->visualItemRect(node).center(); }
    void expand(QTreeWidgetItem *node) { openByMouse(tv, node); }
    void expandAll(QTreeWidgetItem *node) { openAllByMouse(tv, node); }
    // One line per node with key, text, tag and image number, indented by two blanks a level. A
    // placeholder has an empty key, so under a top node its line is the two blanks followed
    // directly by " | ", which makes three blanks before the bar.
    QString dump() const
    {
        return dumpTree(tv, [](const QTreeWidgetItem *n) -> QString {
            return AsgTree::key(n) + u(" | ") + n->text(0) + u(" | ") + AsgTree::tag(n) + u(" | ") +
                   QString::number(AsgTree::image(n));
        });
    }
    void filterWith(FindSpotFilter filter, frmFndStelleZr *w)
    {
        w->setFilterProvider([filter](QWidget *) { return filter; });
    }
    // The condition has two markers, so ids must hold exactly two values. EXISTS asks only whether
    // a matching row is there; a join would return a find spot once for each matching object type.
    static FindSpotFilter objectFilter(const QVariantList &ids)
    {
        FindSpotFilter f;
        f.condition = u("(EXISTS (SELECT tbFndStObj.FndStID FROM tbFndStObj WHERE "
                        "tbFndStObj.FndStID = tbFundstellen.FndStID AND tbFndStObj.ObjID IN "
                        "(?, ?)))");
        f.mapCondition = f.condition;
        f.sql = u("SELECT tbFundstellen.* FROM tbFundstellen WHERE ") + f.condition +
                u(" ORDER BY tbFundstellen.FndStNr");
        f.values = ids;
        return f;
    }

    QTreeWidget *tv = nullptr;
    QStringList log;
    const char *failOn = nullptr;
};

TEST_P(CityTree, MonumentListsTheExcavationsOfItsAssignedFindSpotsNotItsOwn)
{
    frmFndStelleZr *w = openTree(10);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dump().toStdString(), "ST 2 | Maßnahme Alpha | ZN | 1\n"
                                    "   | (SchnittID) |  | 0\n"
                                    "ST 1 | Maßnahme Nord | ZN | 1\n"
                                    "   | (SchnittID) |  | 0\n");
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// A right click on a find spot's tree offers the new excavation as the
// pop-up's default entry; a monument takes no excavation of its own and
// shows no pop-up.
TEST_P(CityTree, OnlyAFindSpotsTreeOffersTheNewExcavationOnARightClick)
{
    QMenu *menu = mainMenu("mnuPopUpNewASG");
    QAction *entry = mainEntry("mnuAddNewASG");
    menu->addAction(entry);
    int triggered = 0;
    QObject::connect(entry, &QAction::triggered, [&] { ++triggered; });
    const struct
    {
        qint32 spot;
        int offered;
    } cases[] = {{10, 0}, {11, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spot);
        triggered = 0;
        frmFndStelleZr *w = openTree(c.spot);
        ASSERT_NE(w, nullptr);
        // The monument's tree must have a node to click on, or the absence of a pop-up would prove
        // nothing.
        ASSERT_GT(tv->topLevelItemCount(), 0);
        // Only find spot 11 gets a scripted answer. A pop-up on monument 10 would turn up in
        // unexpected(), and an answer that find spot 11 never used in remaining().
        if (c.offered)
            script({u("menu: mnuAddNewASG")});
        QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, at(tv->topLevelItem(0)));
        flush();
        EXPECT_EQ(triggered, c.offered);
        EXPECT_TRUE(dialogs().remaining().isEmpty());
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        closeWindow(w);
    }
}

// "Drucken" on an empty tree asks nothing; on a tree with nodes it asks for
// text or print.
TEST_P(CityTree, ThePrintButtonAsksOnlyWhenTheTreeHoldsNodes)
{
    Reports::registerWindows();
    const struct
    {
        qint32 spot;
        bool asked;
    } cases[] = {{13, false}, {11, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spot);
        frmFndStelleZr *w = openTree(c.spot);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(tv->topLevelItemCount() > 0, c.asked);
        if (c.asked)
            script({u("msgbox: Ja")}); // the text output in a new document
        const int m = mark();
        w->findChild<QPushButton *>(u("btnDrucken"))->click();
        flush();
        const QStringList asked = textsSince(m);
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_EQ(titleAt(m), u("Textausgabe oder Druck"));
        closeWindow(w);
    }
}

TEST_P(CityTree, OpeningEveryNodeShowsTheFindsAndGroupsTheMaterialAndNullColumnsHid)
{
    frmFndStelleZr *w = openTree(11);
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(0));
    // Each group stands once, at the deepest place it names: F1 under feature 31, which itself
    // sits under area 21 in trench 11, F4 under the trench, and F5 under the excavation.
    EXPECT_EQ(dump().toStdString(), "ST 1 | Maßnahme Nord | ZN | 1\n"
                                    "  SC 11 | Schnitt 1 | FF | 1\n"
                                    "    FL 0 21 | Fläche 1 | FF | 2\n"
                                    "      BF 1 31 | Befund-Nr: 10 | FF | 4\n"
                                    "        FG 2 41 | Fund-Nr: F1 | FF | 5\n"
                                    "          FN 3 51 | Fund: 1 | FN | 6\n"
                                    "          FN 4 52 | Fund: 2 | FN | 7\n"
                                    "    FL 1 23 | Profil 2 | FF | 3\n"
                                    "    FG 1 44 | Fund-Nr: F4 | FF | 5\n"
                                    "  BF 0 34 | Befund-Nr: 13 | FF | 4\n"
                                    "  FG 0 45 | Fund-Nr: F5 | FF | 5\n");
    EXPECT_EQ(AsgTree::recordKind(tv->topLevelItem(0)->child(0)->child(1)), 2);
    // A second opening of a filled node reads nothing.
    QTreeWidgetItem *trench = tv->topLevelItem(0)->child(0);
    trench->setExpanded(false);
    log.clear();
    expand(trench);
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(CityTree, KeyboardOpeningIsRefusedAndReadsNothing)
{
    frmFndStelleZr *w = openTree(11);
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *nord = tv->topLevelItem(0);
    log.clear();
    // setExpanded() opens the node without a mouse press, unlike expand(). The tree closes it
    // again, and the placeholder checked below shows that the node was not filled in between.
    nord->setExpanded(true);
    EXPECT_FALSE(nord->isExpanded());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(nord->child(0)->text(0), u("(SchnittID)"));
}

TEST_P(CityTree, DoubleClickOnAPlaceholderUnderAMonumentOnlyMakesItsOwnerCurrent)
{
    frmFndStelleZr *w = openTree(10);
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *alpha = tv->topLevelItem(0);
    alpha->setExpanded(true); // shown open, not read: its placeholder stays
    // The placeholder stands for no record, so the double click falls back to its parent:
    // excavation 2 and that excavation's own find spot 12 become current, not monument 10 that the
    // window shows.
    tv->setCurrentItem(alpha->child(0));
    w->TVAsg_DblClick();
    EXPECT_EQ(Navigation::aktAsgID(), 2);
    EXPECT_EQ(Navigation::aktFndStID(), 12);
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
}

TEST_P(CityTree, AFilterMatchingNothingIsLiftedWithAMessage)
{
    frmFndStelleZr *w = openTree(12);
    ASSERT_NE(w, nullptr);
    // No row written here carries object type 77 or 78, so the filter yields nothing. Once it is
    // lifted all four find spots are back and the window still stands on FS 2.
    filterWith(objectFilter({77, 78}), w);
    script({u("msgbox: OK")});
    const int shown = mark();
    ctl<QPushButton>(w, "btnFilter")->click();
    flush();
    EXPECT_EQ(textsSince(shown),
              QStringList{u("Keine Datensätze vorhanden. Der Filter wird aufgehoben.")});
    EXPECT_EQ(ctl<QPushButton>(w, "btnFilter")->text(), u("Filtern"));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtFSTNr")->text(), u("FS 2"));
    EXPECT_EQ(w->rs.recordCount(), 4);
}

TEST_P(CityTree, TwoMatchingObjectTypesListAFindSpotOnceAndOffBringsAllBack)
{
    exec("INSERT INTO tbFndStObj (FndStID, ObjID, mGUID) VALUES (13, 5, 'o1'), (13, 6, 'o2')");
    // Find spot 12 gets coordinates as well. Only then does the single row in tbFndStKoorTMP show
    // that the map is filtered, and not merely that one find spot has a position.
    exec("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, mGUID) "
         "VALUES (13, 1069749512, 3500000, 5800000, 'k13'), "
         "(12, 1069749512, 3500100, 5800100, 'k12')");
    frmFndStelleZr *w = openTree(12);
    ASSERT_NE(w, nullptr);
    filterWith(objectFilter({5, 6}), w);
    auto *button = ctl<QPushButton>(w, "btnFilter");
    button->click();
    flush();
    EXPECT_EQ(button->text(), u("Filter AUS"));
    EXPECT_EQ(w->rs.recordCount(), 1);
    EXPECT_EQ(w->map.rsMap.recordCount(), 1);
    auto *goTo = ctl<QComboBox>(w, "CBAsgNr");
    ASSERT_EQ(goTo->count(), 1);
    EXPECT_EQ(goTo->itemText(0), u("FS 3"));
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM tbFndStKoorTMP")).toInt(), 1);
    // The shown find spot was outside the filter: the first filtered one.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtFSTNr")->text(), u("FS 3"));
    // The frame marks the map, whichever view is shown.
    EXPECT_TRUE(ctl<QWidget>(w, "ShapeFilter")->isVisibleTo(w->PicShow));

    button->click();
    flush();
    EXPECT_EQ(button->text(), u("Filtern"));
    EXPECT_EQ(w->rs.recordCount(), 4);
    EXPECT_EQ(goTo->count(), 4);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtFSTNr")->text(), u("FS 3"));
    EXPECT_FALSE(ctl<QWidget>(w, "ShapeFilter")->isVisibleTo(w->PicShow));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(CityTree, TheSearchWalksTheNodesInTheOrderTheyWereReadAndStartsOver)
{
    frmFndStelleZr *w = openTree(11);
    ASSERT_NE(w, nullptr);
    expandAll(tv->topLevelItem(0));
    auto *box = ctl<QLineEdit>(w, "txtSearch(0)");
    auto *go = ctl<QPushButton>(w, "btnSearch(0)");
    // The lower case shows that case does not matter. The closing f does: "Befund-Nr: 10" also
    // contains "fund-nr: ", and the f after it keeps the features out even if the text is looked
    // for anywhere in a label.
    box->setText(u("fund-nr: f"));
    EXPECT_TRUE(go->isDefault());
    // Read order: F4 and F5 (read with the trench and the excavation) come
    // before F1 (read with the feature), though F1 stands higher on screen.
    QStringList found;
    tv->setCurrentItem(tv->topLevelItem(0));
    // Five clicks cover the three matches, the step back to the first node, and the first match
    // again. That first node does not match the text itself, so it marks the end of a round.
    for (int i = 0; i < 5; ++i) {
        go->click();
        found << tv->currentItem()->text(0);
    }
    // After the last match the first node, then the walk starts over.
    EXPECT_EQ(found, (QStringList{u("Fund-Nr: F5"), u("Fund-Nr: F4"), u("Fund-Nr: F1"),
                                  u("Maßnahme Nord"), u("Fund-Nr: F5")}));
}

} // namespace

SEDIMO_DB_BACKENDS(CityTree);
