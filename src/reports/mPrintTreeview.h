#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

// A tree printed as it is loaded.
namespace mPrintTreeview {

// Prints the heading in bold at 1000, 1000 twips with a line under it, then
// every root node and recursively every child, expanded or not, one line per
// node, indented by level with connecting lines, with the node's picture and
// fore colour, on a new page near the bottom of each page. Nodes for which
// skip answers True are left out with their children. An empty tree shows
// "Es sind keine Daten vorhanden!" and prints nothing (False).
bool printTreeView(const QTreeWidget *tree, QPrinter &printer, const QString &heading,
                   const std::function<bool(const QTreeWidgetItem *)> &skip = {});

} // namespace mPrintTreeview
