/*
 * Leaves the matching to AsgTree::nextMatch and puts every outcome, hit or miss, through show.
 */
#include "TreeSearch.h"

#include "excavation/AsgTree.h"

#include <QLabel>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace TreeSearch {

void show(QTreeWidget *view, QTreeWidgetItem *node)
{
    // Starts at the parent, so the node itself is not expanded.
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    view->setCurrentItem(node);
    node->setSelected(true);
    view->scrollToItem(node);
}

void run(AsgTree &tree, const QString &text, QLabel *label)
{
    if (text.isEmpty() || tree.count() == 0)
        return;
    QTreeWidget *view = tree.widget();
    if (QTreeWidgetItem *node = tree.nextMatch(text)) {
        show(view, node);
        if (label)
            label->setText(AsgTree::key(node) + QLatin1Char(' ') + node->text(0));
        return;
    }
    // Node 0 exists here, since an empty tree has already returned above.
    show(view, tree.at(0));
    if (label)
        label->setText(QStringLiteral("Nichts gefunden"));
}

} // namespace TreeSearch
