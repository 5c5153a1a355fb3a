/*
 * Turns a tree into indented text by a depth-first walk that appends each line to one shared
 * QString. The recursion hands the prefix down and lengthens it by one indent per level, so depth
 * is counted by climbing the parents just once, for a start node with withDepth.
 */
#include "modTreeViewContents.h"

#include <QTreeWidget>

namespace modTreeViewContents {
namespace {

// 1 for a root node.
int levelOf(const QTreeWidgetItem *node)
{
    int level = 1;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace

void appendChildNodesText(const QTreeWidgetItem *node, QString &text, const QString &prefix,
                          const QString &indent, const QString &separator, bool expandedOnly)
{
    const QString childPrefix = prefix + indent;
    // Only the children are held back here; the line of the collapsed node itself has already been
    // written by the caller.
    if (expandedOnly && !node->isExpanded())
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        const QTreeWidgetItem *child = node->child(i);
        text += childPrefix + child->text(0) + separator;
        appendChildNodesText(child, text, childPrefix, indent, separator, expandedOnly);
    }
}

QString getTreeViewText(const QTreeWidget *tree, const QString &indent, const QString &separator,
                        const QTreeWidgetItem *startNode, bool withDepth, bool expandedOnly)
{
    QString text;
    // The tree is read only in this branch; with a start node it is not touched.
    if (!startNode) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *root = tree->topLevelItem(i);
            text += root->text(0) + separator;
            appendChildNodesText(root, text, QString(), indent, separator, expandedOnly);
        }
        return text;
    }
    // A grandchild of a root has level 3 and gets two indents.
    const QString prefix = withDepth ? indent.repeated(levelOf(startNode) - 1) : QString();
    text = prefix + startNode->text(0) + separator;
    if (!expandedOnly || startNode->isExpanded())
        appendChildNodesText(startNode, text, prefix, indent, separator, expandedOnly);
    return text;
}

} // namespace modTreeViewContents
