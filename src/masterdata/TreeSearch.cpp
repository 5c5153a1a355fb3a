#include "TreeSearch.h"

#include "excavation/AsgTree.h"

#include <QLabel>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace TreeSearch {

void show(QTreeWidget *view, QTreeWidgetItem *node)
{
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    view->setCurrentItem(node);
    node->setSelected(true);
    view->scrollToItem(node);
}

void run(AsgTree &tree, const QString &text, QLabel *label)
{
    if (text.isEmpty())
        return;
    const int n = tree.count();
    if (n == 0)
        return;
    QTreeWidget *view = tree.widget();
    QTreeWidgetItem *selected = view->currentItem();
    if (selected && !selected->isSelected())
        selected = nullptr;
    // Only a selected match moves the start on; with nothing selected the
    // first node is a candidate like any other.
    int start = 0;
    if (selected) {
        const int pos = tree.indexOf(selected);
        if (pos >= 0 && pos < n - 1 && selected->text(0).contains(text, Qt::CaseInsensitive))
            start = pos + 1;
    }
    for (int i = start; i < n; ++i) {
        QTreeWidgetItem *node = tree.at(i);
        if (node && node->text(0).contains(text, Qt::CaseInsensitive)) {
            show(view, node);
            if (label)
                label->setText(AsgTree::key(node) + QLatin1Char(' ') + node->text(0));
            return;
        }
    }
    show(view, tree.at(0));
    if (label)
        label->setText(QStringLiteral("Nichts gefunden"));
}

} // namespace TreeSearch
