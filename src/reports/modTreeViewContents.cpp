#include "modTreeViewContents.h"

#include <QTreeWidget>

namespace modTreeViewContents {
namespace {

void appendNode(QString &out, const QTreeWidgetItem *node, int depth, const QString &indent,
                const QString &separator, bool onlyExpanded)
{
    out += indent.repeated(depth) + node->text(0) + separator;
    if (onlyExpanded && !node->isExpanded())
        return;
    for (int i = 0; i < node->childCount(); ++i)
        appendNode(out, node->child(i), depth + 1, indent, separator, onlyExpanded);
}

int depthOf(const QTreeWidgetItem *node)
{
    int depth = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

QString getTreeViewText(const QTreeWidget *tree, const QString &indent, const QString &separator,
                        const QTreeWidgetItem *startNode, bool indentStart, bool onlyExpanded)
{
    QString out;
    if (startNode) {
        appendNode(out, startNode, indentStart ? depthOf(startNode) : 0, indent, separator,
                   onlyExpanded);
        return out;
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        appendNode(out, tree->topLevelItem(i), 0, indent, separator, onlyExpanded);
    return out;
}

} // namespace modTreeViewContents
