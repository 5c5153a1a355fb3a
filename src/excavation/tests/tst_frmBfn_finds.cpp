// The feature window's finds tree: find groups in find-number order with
// their single finds read at the first expansion, the position order
// (trench, area or profile, group, single find), and opening a find in the
// finds window.
#include "FeatureWindowFixture.h"

#include "excavation/AsgTree.h"
#include "sources/frmThumb.h"

#include <QRadioButton>
#include <QTest>

namespace {

// What the stand-in finds window was asked.
QStringList &findsCalls()
{
    // The function-local static lives as long as the test process, so calls logged in one test are
    // still there in the next. SetUp() empties it for that reason.
    static QStringList c;
    return c;
}

} // namespace

// Takes the place of the finds window. Q_OBJECT and Q_INVOKABLE put GotoFund into the meta-object,
// where it can be called by name with no type of this class known; the parameter types are part of
// that signature. The .moc included at the end supplies the meta-object code.
class StubFindsWindow : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE void GotoFund(qint32 id, bool single, bool restoration)
    {
        // arg() writes the bools as 0 or 1, so opening single find 401 is logged as "GotoFund 401
        // 1 0".
        findsCalls() << QStringLiteral("GotoFund %1 %2 %3").arg(id).arg(single).arg(restoration);
    }
};

namespace {

// Seeds find groups and single finds straight into the database and records the SQL that AsgTree
// reports. Tests insert their rows before open(), because the window fills its tree while opening.
class FindsTree : public FeatureWindowTest
{
protected:
    void SetUp() override
    {
        findsCalls().clear();
        FeatureWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends just that function, so without this
        // check the inserts below would run with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        AsgTree::setStatementObserver([this](const QString &sql) { statements << sql; });
        // Materials: main 501/502 under class 100 and 110, sub 511.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (501, 'Ware A'), "
                  "(502, 'Glas B'), (511, 'Rand')"));
    }
    void TearDown() override
    {
        // The observer holds a raw this pointer and is not owned by the fixture. It has to go
        // before the fixture does, or a later statement would append to a destroyed list.
        AsgTree::setStatementObserver({});
        FeatureWindowTest::TearDown();
    }
    // Inserts one find group of excavation 40. The defaults give it to feature 202 with area 0,
    // which means no area. Sort2 and Sort3 are the same for all groups, so sort1 and then the
    // number text decide the order.
    void group(int id, const char *nr, int sort1, int area = 0, int bfn = 202)
    {
        // The arg() calls fill %1 to %5 in the order of the SQL columns, which is not the order of
        // the parameters: bfn and area come before sort1.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
                  "Sort1, Sort2, Sort3) VALUES (%1, '%2', 40, %3, %4, %5, ' ', 0)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(bfn)
                    .arg(area)
                    .arg(sort1));
    }
    // sub and dating are pasted in as SQL text, not as values, so a test can pass NULL. dating has
    // to supply three columns at once: FndDatierung, FndJahrVon and FndJahrBis.
    void single(int id, const char *nr, int grp, int material, const char *sub = "511",
                const char *dating = "0, 0, 0")
    {
        // %1 stands twice in the statement, so the id is also Sort1 and finds with equal material
        // texts follow their ids. The main material is derived: 110 gives 502, any other material
        // 501.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                  "FndMaterialUnter, FndDatierung, FndJahrVon, FndJahrBis, Sort1, Sort2, Sort3) "
                  "VALUES (%1, '%2', %3, %4, %5, %6, %7, %1, ' ', 0)")
                    .arg(id)
                    .arg(u(nr))
                    .arg(grp)
                    .arg(material)
                    .arg(material == 110 ? 502 : 501)
                    .arg(u(sub))
                    .arg(u(dating)));
    }
    // Counts the recorded statements that contain the table name anywhere, in any letter case.
    // Tests compare a count taken before an action with one taken after it, since opening the
    // window may have touched the table already.
    int statementsOn(const char *table) const
    {
        int n = 0;
        for (const QString &s : statements)
            n += s.contains(QLatin1String(table), Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    QTreeWidget *tree(frmBfn *w) { return w->findChild<QTreeWidget *>(u("TVFunde")); }

    QStringList statements;
};

TEST_P(FindsTree, GroupsFollowTheirSortKeysAndOpenCollapsedWithAnExpandButton)
{
    // The rows go in out of order. Key 1 puts number 3 first, although "12" sorts before "3" as
    // text; the three groups with key 2 then follow as 12, A, B.
    group(301, "12", 2);
    group(302, "3", 1);
    group(303, "B", 2); // equal keys: the number text decides
    group(304, "A", 2);
    group(399, "99", 1, 0, 0); // another feature's group
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    EXPECT_EQ(texts(tv),
              QStringList({u("Fund-Nr: 3"), u("Fund-Nr: 12"), u("Fund-Nr: A"), u("Fund-Nr: B")}));
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = tv->topLevelItem(i);
        EXPECT_FALSE(g->isExpanded());
        EXPECT_EQ(g->childCount(), 1); // the placeholder
        // GRP marks a group whose single finds have not been read yet. The first expansion turns
        // the tag into FF, which the next tests check.
        EXPECT_EQ(AsgTree::tag(g), u("GRP"));
        EXPECT_FALSE(g->icon(0).isNull());
    }
    EXPECT_EQ(AsgTree::key(tv->topLevelItem(0)), u("FNG 302"));
}

TEST_P(FindsTree, SingleFindsAreReadOnceAtTheFirstExpansionInMaterialOrder)
{
    group(301, "12", 1);
    // Insertion order and ids run against the expected result: 401 has the lowest id but class
    // 110, so it comes last. 403 and 402 share class 100 and main material, and 403 leads because
    // its sub material 0 has no text.
    single(401, "1", 301, 110);
    single(402, "9", 301, 100);
    single(403, "2", 301, 100, "0");    // sub material 0 counts
    single(404, "3", 301, 100, "NULL"); // Null does not
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    QTreeWidgetItem *g = tv->topLevelItem(0);
    ASSERT_NE(g, nullptr);
    // Taken after open(), so that the difference counts just the statements caused by the
    // expansion.
    const int before = statementsOn("tbEFund");
    g->setExpanded(true);
    EXPECT_EQ(statementsOn("tbEFund"), before + 1);
    EXPECT_EQ(AsgTree::tag(g), u("FF"));
    // Class 100 before 110; in a class the material texts and then the keys.
    EXPECT_EQ(texts(tv, g), QStringList({u("Fund: 2"), u("Fund: 9"), u("Fund: 1")}));
    for (int i = 0; i < g->childCount(); ++i) {
        QTreeWidgetItem *f = g->child(i);
        EXPECT_EQ(f->foreground(0).color(), QColor(200, 10, 10));
        EXPECT_EQ(AsgTree::tag(f), u("FN"));
        EXPECT_FALSE(f->icon(0).isNull());
    }
    // The image key is "k " and the FndMaterial value. Child 0 is find 403 with material 100,
    // child 2 is find 401 with material 110.
    EXPECT_EQ(AsgTree::image(g->child(0)), AsgTree::imageOfKey(u("k 100")));
    EXPECT_EQ(AsgTree::image(g->child(2)), AsgTree::imageOfKey(u("k 110")));
    // Opening the group again must neither run another statement nor append the finds a second
    // time, hence both the statement count and the child count are checked.
    g->setExpanded(false);
    g->setExpanded(true);
    EXPECT_EQ(statementsOn("tbEFund"), before + 1);
    EXPECT_EQ(g->childCount(), 3);
}

TEST_P(FindsTree, GroupWithoutSingleFindsLosesItsPlaceholder)
{
    group(301, "12", 1);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *g = tree(w)->topLevelItem(0);
    ASSERT_NE(g, nullptr);
    g->setExpanded(true);
    // The placeholder gives an unread group its expand button even when there is nothing below it.
    // The first expansion removes it, and with no children left the button goes too.
    EXPECT_EQ(g->childCount(), 0);
    EXPECT_EQ(AsgTree::tag(g), u("FF"));
}

TEST_P(FindsTree, DatingSuffixFollowsTheDatingText)
{
    // Each dating string is FndDatierung, FndJahrVon, FndJahrBis. A negative year is written as
    // "v. Chr.", so -50 and 20 give a range across the era; a year 0 counts as not given, and two
    // equal years are written once.
    const struct
    {
        const char *dating;
        const char *text;
    } cases[] = {
        {"0, -50, 20", "Fund: 7 (50 v. Chr. bis 20 n. Chr.)"},
        {"0, 0, 0", "Fund: 7"},
        {"NULL, NULL, NULL", "Fund: 7"},
        {"0, 0, 20", "Fund: 7 (20 n. Chr.)"},
        {"0, 30, 30", "Fund: 7 (30 n. Chr.)"},
    };
    // One running number serves as group id, find id and sort key, so the groups appear in the
    // order of the table and tree row i belongs to cases[i].
    int id = 500;
    for (const auto &c : cases) {
        group(id, "G", id);
        single(id, "7", id, 100, "511", c.dating);
        ++id;
    }
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    // Has to be fatal: the loop below uses the row number as an index into cases, and extra rows
    // would read past its end.
    ASSERT_EQ(tv->topLevelItemCount(), int(std::size(cases)));
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        SCOPED_TRACE(cases[i].dating);
        QTreeWidgetItem *g = tv->topLevelItem(i);
        g->setExpanded(true);
        ASSERT_EQ(g->childCount(), 1);
        EXPECT_EQ(g->child(0)->text(0), u(cases[i].text));
    }
}

TEST_P(FindsTree, FillLocksTheFieldsUnlessAFeatureIsBeingAdded)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *nr = w->findChild<QLineEdit *>(u("txtBfn"));
    ASSERT_NE(nr, nullptr);
    // Unlocked by hand, so that the read-only state found afterwards can come from fillFndTV()
    // alone. The same is done again once the window is adding, where the fill must leave the field
    // open.
    nr->setReadOnly(false);
    w->fillFndTV();
    EXPECT_TRUE(nr->isReadOnly());
    w->btnAdd_Click();
    ASSERT_TRUE(w->isAdding());
    nr->setReadOnly(false);
    w->fillFndTV();
    EXPECT_FALSE(nr->isReadOnly());
    EXPECT_EQ(tree(w)->topLevelItemCount(), 0);
}

// ------------------------------------------------------------------ by position

class FindsByPosition : public FindsTree
{
protected:
    void SetUp() override
    {
        FindsTree::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The trenches are stored with keys 3, 1, 9, so the tree has to sort them to show 1, 3, 9.
        // All three are then assigned to feature 202.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3) VALUES (61, '3', 40, 3, ' ', 0), (62, '1', 40, 1, ' ', 0), "
                  "(63, '9', 40, 9, ' ', 0)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 61), "
                  "(202, 62), (202, 63)"));
        // Trench 3: area 1 and profile 2 assigned, area 5 not; trench 1: one
        // area, not assigned; trench 9: none.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1, Sort2, Sort3) VALUES (71, '2', 2, 61, 2, ' ', 0), "
                  "(72, '1', 1, 61, 1, ' ', 0), (73, '5', 1, 61, 5, ' ', 0), "
                  "(74, '4', 1, 62, 4, ' ', 0)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 71), "
                  "(202, 72)"));
        // Group 15 lies in area 72, which gives one complete path through the position order:
        // Schnitt 3, Fläche 1, Fund-Nr 15, and below it single find 7.
        group(301, "15", 1, 72);
        single(401, "7", 301, 100);
        group(302, "16", 2, 0); // no area: only in the find-number order
    }
    // The window opens in find-number order; clicking the second option refills the tree by
    // position. Returns null when the window did not open, so callers assert on the result before
    // using it.
    frmBfn *openByPosition()
    {
        frmBfn *w = open();
        if (!w)
            return nullptr;
        w->findChild<QRadioButton *>(u("optTVFnd(1)"))->click();
        return w;
    }
};

TEST_P(FindsByPosition, TrenchesAreasGroupsAndSingleFindsOpenLevelByLevel)
{
    frmBfn *w = openByPosition();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    EXPECT_EQ(texts(tv), QStringList({u("Schnitt 1"), u("Schnitt 3"), u("Schnitt 9")}));
    // Trench 1's only area is not the feature's: the button stays all the same.
    EXPECT_EQ(tv->topLevelItem(0)->childCount(), 1);
    // Trench 9 has no areas at all and therefore gets no placeholder, whereas trench 1 gets one
    // for an area that turns out not to belong to the feature.
    EXPECT_EQ(tv->topLevelItem(2)->childCount(), 0);
    tv->topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(tv->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(AsgTree::tag(tv->topLevelItem(0)), u("F"));

    QTreeWidgetItem *trench = tv->topLevelItem(1);
    trench->setExpanded(true);
    // Area 5 lies in the same trench but is not assigned to the feature, so it is left out. The
    // word comes from FlaecheArt: 1 is shown as "Fläche", 2 as "Profil".
    EXPECT_EQ(texts(tv, trench), QStringList({u("Fläche 1"), u("Profil 2")}));
    QTreeWidgetItem *area = trench->child(0);
    QTreeWidgetItem *profile = trench->child(1);
    EXPECT_EQ(AsgTree::tag(area), u("FL"));
    EXPECT_EQ(AsgTree::tag(profile), u("PR"));
    EXPECT_EQ(profile->childCount(), 0); // no group of the feature there
    area->setExpanded(true);
    ASSERT_EQ(texts(tv, area), QStringList({u("Fund-Nr: 15")}));
    QTreeWidgetItem *grp = area->child(0);
    grp->setExpanded(true);
    // In the position order a single find is labelled "Fund-Nr: 7", while the find-number order
    // writes "Fund: 7".
    ASSERT_EQ(texts(tv, grp), QStringList({u("Fund-Nr: 7")}));
    EXPECT_EQ(grp->child(0)->foreground(0).color(), QColor(200, 10, 10));
    EXPECT_EQ(find(tv, u("Fund-Nr: 16")), nullptr);

    // A second expansion of the area reads its groups again, collapsed.
    area->setExpanded(false);
    area->setExpanded(true);
    ASSERT_EQ(area->childCount(), 1);
    // The group had been expanded above. A collapsed node with tag GRP shows that its state was
    // not carried over, so the pointer grp must not be relied on from here on.
    EXPECT_FALSE(area->child(0)->isExpanded());
    EXPECT_EQ(AsgTree::tag(area->child(0)), u("GRP"));
    // An area keeps its tag FL when expanded, unlike a group, whose tag changes to FF and whose
    // finds are read just once.
    EXPECT_EQ(AsgTree::tag(area), u("FL"));

    // Back to the number order: the group without area is there.
    w->findChild<QRadioButton *>(u("optTVFnd(0)"))->click();
    EXPECT_EQ(texts(tv), QStringList({u("Fund-Nr: 15"), u("Fund-Nr: 16")}));
}

TEST_P(FindsByPosition, ConfiguredWordsNameTheLevelsAndTheFillLeavesTheLockAlone)
{
    // The word has to be written and loaded before open(), because the test expects the first fill
    // by position to use it already.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Sondage"));
    Module1::loadNameConvention();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *nr = w->findChild<QLineEdit *>(u("txtBfn"));
    nr->setReadOnly(false);
    w->findChild<QRadioButton *>(u("optTVFnd(1)"))->click();
    EXPECT_FALSE(nr->isReadOnly());
    EXPECT_EQ(tree(w)->topLevelItem(0)->text(0), u("Sondage 1"));
    // The loaded words belong to Module1 and not to the window, so they are set back and loaded
    // again before the next test.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), QString());
    Module1::loadNameConvention();
}

// ------------------------------------------------------------------ opening finds

TEST_P(FindsTree, DoubleClickOpensTheFindInTheFindsWindow)
{
    group(301, "12", 1);
    single(401, "1", 301, 100);
    Navigation::registerWindow(u("frmFndGruppen"), [](qint16) { return new StubFindsWindow; });
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    QTreeWidgetItem *g = tv->topLevelItem(0);
    ASSERT_NE(g, nullptr);
    tv->setCurrentItem(g);
    // Enter acts on the current item, here the group: it is passed with single = 0. The
    // double-click below has a single find as current item and passes its id with single = 1.
    QTest::keyClick(tv, Qt::Key_Return);
    g->setExpanded(true);
    tv->setCurrentItem(g->child(0));
    w->TVFunde_DblClick();
    EXPECT_EQ(findsCalls(), QStringList({u("GotoFund 301 0 0"), u("GotoFund 401 1 0")}));
}

TEST_P(FindsTree, WithoutFindsWindowTheOpenerReportsTheFault)
{
    group(301, "12", 1);
    // An empty factory counts as none registered, and it replaces one that an earlier test may
    // have left under this name.
    Navigation::registerWindow(u("frmFndGruppen"), {});
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0));
    // The answer has to be queued before the double-click, because the error dialog comes up while
    // that call is still running.
    script({u("error: 2")});
    w->TVFunde_DblClick();
    EXPECT_TRUE(findsCalls().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("kind")).toString(), u("error"));
    EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().contains(
        u("keine Fensterfabrik registriert")));
}

TEST_P(FindsByPosition, TrenchAndAreaNodesOpenNothing)
{
    // With a working factory registered, an empty call list can be put down to the kind of node
    // and not to a finds window that could not be opened.
    Navigation::registerWindow(u("frmFndGruppen"), [](qint16) { return new StubFindsWindow; });
    frmBfn *w = openByPosition();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    QTreeWidgetItem *trench = tv->topLevelItem(1);
    ASSERT_NE(trench, nullptr);
    trench->setExpanded(true);
    for (QTreeWidgetItem *node : {trench, trench->child(0)}) {
        tv->setCurrentItem(node);
        w->TVFunde_DblClick();
    }
    EXPECT_TRUE(findsCalls().isEmpty());
}

TEST_P(FindsTree, FilteredWindowOpensNoFind)
{
    group(301, "12", 1);
    Navigation::registerWindow(u("frmFndGruppen"), [](qint16) { return new StubFindsWindow; });
    // The filter is set before open(), since the window takes it up while opening. The assertion
    // below makes sure the test really runs on a filtered window.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 202"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isFilteredWindow());
    tree(w)->setCurrentItem(tree(w)->topLevelItem(0));
    w->TVFunde_DblClick();
    EXPECT_TRUE(findsCalls().isEmpty());
}

TEST_P(FindsTree, PressOnAGroupShowsItsDescriptionAndBesideTheNodesHidesIt)
{
    group(301, "12", 1);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *tv = tree(w);
    ASSERT_NE(tv->currentItem(), nullptr);
    // A press on a group shows its description; beside the nodes it goes.
    w->TVFunde_MouseDown(tv->visualItemRect(tv->topLevelItem(0)).center());
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().contains(u("12")));
    // Two pixels above the lower edge of the viewport, well below the single row, so the press
    // hits no node. It clears the current item as well as hiding the description.
    w->TVFunde_MouseDown(QPoint(5, tv->viewport()->height() - 2));
    EXPECT_EQ(tv->currentItem(), nullptr);
    EXPECT_FALSE(frmThumb::shown());
}

// TEST_P bodies run only for suites that are instantiated, and a derived fixture does not take
// over the instantiation of its base, so each of the two needs its own line.
SEDIMO_DB_BACKENDS(FindsTree);
SEDIMO_DB_BACKENDS(FindsByPosition);

} // namespace

#include "tst_frmBfn_finds.moc"
