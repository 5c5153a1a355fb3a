// The search box under a lookup tree: the next node whose text holds the
// typed text, in the order the nodes were loaded.
#include "masterdata/TreeSearch.h"

#include "AcadFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Loads nodes into an AsgTree over a real QTreeWidget, runs TreeSearch::run on it and checks the
// selected node and the label. A search begins behind the current node and goes on to the last one
// loaded; it starts at the top only if nothing is current or the current node is the last. A hit
// is selected and named in the label by key and text. A miss selects the first node and reports
// "Nichts gefunden".
class TreeSearchTest : public ::testing::Test
{
protected:
    QTreeWidget view;
    // Has to stay below view: members are built in order of declaration, and the tree takes the
    // view's address.
    AsgTree tree{&view};
    QLabel label;

    QTreeWidgetItem *add(QTreeWidgetItem *parent, const char *key, const char *text)
    {
        return tree.add(parent, u(key), u(text), 5, QColor(0, 0, 0), false, u("DAT"));
    }
    // Runs a search and answers the key of the node selected afterwards.
    QString search(const char *text)
    {
        TreeSearch::run(tree, u(text), &label);
        QTreeWidgetItem *c = view.currentItem();
        // Qt can keep an item current after its selection was cleared, so both are asked.
        return c && c->isSelected() ? AsgTree::key(c) : u("<none>");
    }
};

TEST_F(TreeSearchTest, FindsLettersOfAnyCaseAnywhereInTheText)
{
    QTreeWidgetItem *root = add(nullptr, "AI 1", "Datierung");
    add(root, "ID 5", "Bronzezeit");
    add(root, "ID 6", "Ältere Eisenzeit");
    const struct
    {
        const char *text, *key;
    } cases[] = {{"bronze", "ID 5"}, {"ä", "ID 6"},    {"EISEN", "ID 6"},
                 {"zeit", "ID 5"},   {"nzez", "ID 5"}, {"ID 6", "AI 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Puts each case back to the top. Otherwise "nzez" would begin behind ID 5, where the case
        // before stopped, and find nothing.
        view.clearSelection();
        view.setCurrentItem(nullptr);
        EXPECT_EQ(search(c.text), u(c.key));
    }
    // The key is not searched: that last search found nothing.
    EXPECT_EQ(label.text(), u("Nichts gefunden"));
}

TEST_F(TreeSearchTest, PressingAgainStepsToTheNextMatchThenReportsNothingFound)
{
    QTreeWidgetItem *root = add(nullptr, "AI 1", "Datierung");
    add(root, "ID 5", "Bronzezeit - (1 verwendet)");
    add(root, "ID 6", "Hallstatt - (0 verwendet)");
    add(root, "ID 7", "Eisenzeit - (3 verwendet)");
    EXPECT_EQ(search(" verwendet)"), u("ID 5"));
    EXPECT_EQ(label.text(), u("ID 5 Bronzezeit - (1 verwendet)"));
    EXPECT_EQ(search(" verwendet)"), u("ID 6"));
    EXPECT_EQ(search(" verwendet)"), u("ID 7"));
    // The last match is the last node: the search starts over at the top.
    EXPECT_EQ(search(" verwendet)"), u("ID 5"));
    EXPECT_EQ(search("Hallstatt"), u("ID 6"));
    // ID 6 is current and only ID 7 lies behind it, so this is a miss although ID 6 itself
    // matches. The miss makes the first node current, and the next search gets from there to ID 6
    // again.
    EXPECT_EQ(search("Hallstatt"), u("AI 1"));
    EXPECT_EQ(label.text(), u("Nichts gefunden"));
    EXPECT_EQ(search("Hallstatt"), u("ID 6"));
}

TEST_F(TreeSearchTest, WithNothingSelectedAMatchingFirstNodeIsFound)
{
    QTreeWidgetItem *root = add(nullptr, "AI 1", "Datierung");
    add(root, "ID 5", "Bronzezeit");
    view.setCurrentItem(nullptr);
    view.clearSelection();
    // With no current node the first one is examined too and not stepped over.
    EXPECT_EQ(search("datierung"), u("AI 1"));
    EXPECT_EQ(label.text(), u("AI 1 Datierung"));
}

TEST_F(TreeSearchTest, ASingleMatchingNodeIsFoundAgainAndAgain)
{
    add(nullptr, "AI 9", "Befundansprache");
    EXPECT_EQ(search("befund"), u("AI 9"));
    // The only node is also the last, so the search starts over and comes back to it.
    EXPECT_EQ(search("befund"), u("AI 9"));
    EXPECT_EQ(label.text(), u("AI 9 Befundansprache"));
}

TEST_F(TreeSearchTest, NodesLoadedLaterComeAfterEveryEarlierNodeAndAreShown)
{
    QTreeWidgetItem *root = add(nullptr, "AI 1", "Datierung");
    QTreeWidgetItem *a = add(root, "ID 5", "Bronzezeit");
    add(root, "ID 6", "Eisenzeit");
    // On screen this node stands between ID 5 and ID 6, but it was loaded last and is therefore
    // found last.
    add(a, "ID 8", "Frühe Bronzezeit");
    EXPECT_EQ(search("zeit"), u("ID 5"));
    EXPECT_EQ(search("zeit"), u("ID 6"));
    EXPECT_EQ(search("zeit"), u("ID 8"));
    // The hit lies two levels down, so every node above it has to be opened for it to be seen.
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(root->isExpanded());
}

TEST_F(TreeSearchTest, AnEmptyTextOrAnEmptyTreeDoesNothing)
{
    label.setText(u("vorher"));
    // An empty tree has no first node to fall back on, so not even a miss is reported. An empty
    // text likewise leaves label and selection alone.
    EXPECT_EQ(search("zeit"), u("<none>"));
    add(nullptr, "AI 1", "Datierung");
    view.setCurrentItem(nullptr);
    EXPECT_EQ(search(""), u("<none>"));
    EXPECT_EQ(label.text(), u("vorher"));
}

class AcadSearch : public AcadFixture
{
};

TEST_P(AcadSearch, TheLeftBoxFindsLoadedEntriesOnly)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    w->txtSearch[0]->setText(u("frühe"));
    w->btnSearch[0]->click();
    // Only the root is loaded so far. The search reads nodes, not the database, so ID 18 is found
    // only once both levels above it have been expanded.
    EXPECT_EQ(w->lblIDSrc->text(), u("Nichts gefunden"));
    expand(root(w));
    expand(root(w)->child(0));
    w->btnSearch[0]->click();
    EXPECT_EQ(AsgTree::key(w->TVAnsprachen->currentItem()), u("ID 18"));
    w->txtSearch[0]->setText(u("bronzezeit - ("));
    // ID 18 matches this text too, but it is current and was loaded last, so the search starts
    // over and reaches ID 17.
    w->btnSearch_Click(0);
    EXPECT_EQ(w->lblIDSrc->text(),
              u("ID 17 Bronzezeit - (2 in Ausgrabung, 5 in Befunden, 0 in Phasen, "
                "3 in Fundnummern, 1 in Einzelfunden verwendet)"));
    // The right tree is empty until a second master database is open.
    w->txtSearch[1]->setText(u("zeit"));
    w->btnSearch_Click(1);
    EXPECT_TRUE(w->lblIDDst->text().isEmpty());
}

SEDIMO_DB_BACKENDS(AcadSearch);

} // namespace
