#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// A tree as indented text. Every node is in it, whatever its text.
namespace modTreeViewContents {

// Without a start node: every root node in order, each followed by its
// children (recursively); every line is prefixed by indent once per level
// below the root and ended by separator. With expandedOnly the children of
// a collapsed node are left out. With a start node, that node and its
// descendants; withDepth indents the start node's own line by its level
// below the root, its children one more.
QString getTreeViewText(const QTreeWidget *tree, const QString &indent, const QString &separator,
                        const QTreeWidgetItem *startNode = nullptr, bool withDepth = false,
                        bool expandedOnly = false);

// Appends the children of node, each on a line of prefix + indent, its text
// and separator, followed by its own children one indent deeper. With
// expandedOnly nothing comes of a collapsed node.
void appendChildNodesText(const QTreeWidgetItem *node, QString &text, const QString &prefix,
                          const QString &indent, const QString &separator, bool expandedOnly);

} // namespace modTreeViewContents
