// The archive tab's store-location tree: each node read once on its first
// expansion, a path opened down to the location (or to level 3 without the
// deep-tree right), a press choosing the new place, and the change log.
#include "FindsWindowTest.h"

#include "core/Module1_cmdline.h"
#include "core/db/Navigation_sql.h"
#include "museum/StandortTree.h"

#include <QCheckBox>
#include <QDateTime>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {

// Roots "Depot" (17) and "Halle" (18); below Depot a chain 305 (level 2),
// 306 (3), 307 (4), 308 (5); eleven more levels below Halle (1002..1012).
class FndStandortTree : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_lvx.emplace();
        group(1, "1");
        // Clears the locations the schema brings along, so that the tree has exactly the two roots
        // inserted here.
        execRaw(u("DELETE FROM tbStandort"));
        place(17, "Depot", 1, 0, 1);
        place(18, "Halle", 1, 0, 2);
        place(305, "Regal", 2, 17, 1);
        place(306, "Fach", 3, 305, 1);
        place(307, "Kiste", 4, 306, 1);
        place(308, "Tüte", 5, 307, 1);
        // Builds one chain: level 2 is 1002 below Halle (18), level 3 is 1003 below 1002, and so
        // on to 1012 below 1011. All share a name, so the tests tell them apart by id.
        for (int level = 2; level <= 12; ++level)
            place(1000 + level, "Ebene", level, level == 2 ? 18 : 1000 + level - 1, 1);
    }
    void TearDown() override
    {
        FindsWindowTest::TearDown();
        // Resetting an optional that was never filled does nothing, so a skipped test can pass
        // through here too.
        m_lvx.reset();
    }
    void place(int id, const char *name, int level, int parent, int sort)
    {
        // The name is placed between the quotes as it is and must hold no apostrophe. A parent of
        // 0 makes the row a root.
        execRaw(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
                  "Standort_Nr, Sortierung) VALUES (%1, '%2', %3, %4, %5)")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(level)
                    .arg(parent)
                    .arg(sort));
    }
    QTreeWidget *tree(frmFndGruppen *w) { return ctl<QTreeWidget>(w, "tvStandort"); }
    QTreeWidgetItem *node(frmFndGruppen *w, qint32 id)
    {
        return w->standortTree()->find(StandortTree::Kind::Location, id);
    }

    // An optional, so that the object's life starts in SetUp after the skip check and ends after
    // the base class has finished.
    std::optional<CustomerVariant> m_lvx;
};

TEST_P(FndStandortTree, ANodeIsReadOnceUntilTheTreeIsFilledAgain)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    QTreeWidget *t = tree(w);
    ASSERT_EQ(t->topLevelItemCount(), 2);
    QTreeWidgetItem *depot = t->topLevelItem(0);
    // A node's key is its level followed by its id: "1 17" is Depot on level 1, "2 305" is Regal
    // on level 2.
    EXPECT_EQ(AsgTree::key(depot), u("1 17"));
    EXPECT_EQ(AsgTree::tag(depot), u("ST"));
    EXPECT_TRUE(depot->font(0).bold());
    EXPECT_EQ(depot->foreground(0).color(), QColor(0, 0, 100));
    EXPECT_EQ(AsgTree::image(depot), StandortTree::kLocationImage);
    t->expandItem(depot);
    ASSERT_EQ(depot->childCount(), 1);
    EXPECT_EQ(AsgTree::key(depot->child(0)), u("2 305"));
    EXPECT_EQ(depot->child(0)->foreground(0).color(), QColor(10, 10, 80));
    // The tag changes from "ST" to "FF" with the first expansion; from then on expanding the node
    // reads nothing, as the steps below show.
    EXPECT_EQ(AsgTree::tag(depot), u("FF"));

    // A row added now is not shown: the node is not read again.
    place(309, "Neu", 2, 17, 2);
    t->collapseItem(depot);
    t->expandItem(depot);
    EXPECT_EQ(depot->childCount(), 1);
    w->fillStandortTV();
    // The refill builds new items, so the old pointer must not be used any more and the node is
    // fetched again. Its children are now 305 and 309.
    depot = t->topLevelItem(0);
    t->expandItem(depot);
    EXPECT_EQ(depot->childCount(), 2);
}

TEST_P(FndStandortTree, WithoutTheDeepRightThePathEndsAtLevelThree)
{
    // Both cases look for 308 on level 5. Without right 20 the path stops at its ancestor 306 on
    // level 3.
    const struct
    {
        std::initializer_list<int> rights;
        qint32 selected;
    } cases[] = {{{2}, 306}, {{2, 20}, 308}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected);
        rights(c.rights);
        // Closing the previous window went back to the stored excavation.
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow("Fundarchiv");
        w->searchStandort(308, true);
        QTreeWidgetItem *current = tree(w)->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(AsgTree::idOf(current), c.selected);
        // Location 306 does have a child in the table, 307. Its node must still look like a leaf,
        // or the user could try to expand it without the right.
        if (c.selected == 306)
            EXPECT_EQ(node(w, 306)->childCount(), 0) << "level 3 has no placeholder";
        EXPECT_FALSE(w->PicScreen->isVisible());
        w->parentWidget()->close();
        // Closing may only schedule the window's deletion. Sending the deferred deletions here
        // carries them out now, so that the next case starts without the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FndStandortTree, IdZeroSelectsTheFirstNodeWhenNoneIsAndLevelTenHasChildrenAtEleven)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    // Id 0 names no location; the first root is chosen because nothing is current.
    tree(w)->setCurrentItem(nullptr);
    w->searchStandort(0, true);
    EXPECT_EQ(tree(w)->currentItem(), tree(w)->topLevelItem(0));
    w->searchStandort(1012, true);
    ASSERT_NE(node(w, 1011), nullptr);
    EXPECT_EQ(AsgTree::key(node(w, 1011)), u("11 1011"));
    EXPECT_EQ(node(w, 1011)->foreground(0).color(), StandortTree::colourOf(11));
    EXPECT_EQ(AsgTree::key(node(w, 1012)), u("12 1012"));
    EXPECT_EQ(tree(w)->currentItem(), node(w, 1012));
}

TEST_P(FndStandortTree, APressChoosesTheNodeUnderThePointerOrNone)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    QTreeWidget *t = tree(w);
    t->show();
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt) VALUES (1, 1)"));
    w->leseDatenArchiv(1, 1);
    // Halle has the sort number 2 and is therefore the second root.
    QTreeWidgetItem *halle = t->topLevelItem(1);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(halle).center());
    EXPECT_EQ(t->currentItem(), halle);
    EXPECT_FALSE(w->archivChanged) << "without \"ändern\" a press is no edit";
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
    ctl<QCheckBox>(w, "chkStandortChange")->setChecked(true);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(5, t->viewport()->height() - 5));
    EXPECT_EQ(t->currentItem(), nullptr);
    // Choosing no place counts as an edit as well, once the check box is set.
    EXPECT_TRUE(w->archivChanged);
    EXPECT_TRUE(w->btnArchivSpeichern->isEnabled());
}

TEST_P(FndStandortTree, AChangeOfPlaceIsLoggedAsWritten)
{
    rights({2, 20});
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, ZEB2004) VALUES (305, 2, 12)"));
    frmFndGruppen *w = openWindow("Fundarchiv");
    // The calls below pass no find number, so the log entry has to take 305 from the record set
    // given to the window here.
    w->oRsArchiv = Navigation::executeSQL(u("SELECT * FROM tbArchiv WHERE FndID = 305 AND "
                                            "FndArt = 2"));
    // Taken before the first change and cut to whole seconds. In this format text order is time
    // order, and the comparison with >= accepts a change within the same second.
    const QString before = QDateTime::currentDateTime().toString(u("yyyy-MM-dd hh:mm:ss"));
    w->StandortWechsel(12, 40, u("Aktueller Standort geändert"), 2);
    w->StandortWechsel(40, 41, u("Müller's Regal"), 2);
    QStringList rows;
    if (!shellRows(u("SELECT ST_Wechsel_FndID, ST_Wechsel_FndArt, ST_Wechsel_AltST, "
                     "ST_Wechsel_NeuST, ST_Wechsel_Bearbeiter, ST_Wechsel_Grund FROM tbStWechsel "
                     "ORDER BY ST_Wechsel_AltST"),
                   rows))
        return;
    // Ordered by the old place, 12 before 40, so the result does not depend on the order in which
    // the rows are stored. The apostrophe has to arrive in the table unchanged.
    EXPECT_EQ(rows, (QStringList{u("305|2|12|40|5|Aktueller Standort geändert"),
                                 u("305|2|40|41|5|Müller's Regal")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel WHERE lastChange >= '") + before + u("'")),
              2);
}

SEDIMO_DB_BACKENDS(FndStandortTree);

} // namespace
