#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// A tree as indented text.
namespace modTreeViewContents {

// Without a start node: every root node in order, each followed by its
// children (recursively); every line is prefixed by indent once per level
// below the root and ended by separator. With onlyExpanded the children of
// a collapsed node are left out. With a start node, that node and its
// descendants; indentStart indents the start node's own line by its depth.
QString getTreeViewText(const QTreeWidget *tree, const QString &indent, const QString &separator,
                        const QTreeWidgetItem *startNode = nullptr, bool indentStart = false,
                        bool onlyExpanded = false);

} // namespace modTreeViewContents
