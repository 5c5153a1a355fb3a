#pragma once

class AsgTree;
class QLabel;
class QString;
class QTreeWidget;
class QTreeWidgetItem;

// The search box under a lookup tree: finds the next node, in the order the
// nodes were added (children loaded later come after every earlier node),
// whose text contains the text, letter case ignored; selects it, scrolls it
// into view with its ancestors expanded and shows its key and text in the
// label. A search from a selected match goes on after it, so pressing again
// steps through the matches; with nothing selected it starts at the first
// node, which is found itself when it matches. Without a match the first
// node is selected and the label says "Nichts gefunden". An empty text or
// an empty tree does nothing.
namespace TreeSearch {

void run(AsgTree &tree, const QString &text, QLabel *label);

// Selects the node and scrolls it into view, its ancestors expanded.
void show(QTreeWidget *view, QTreeWidgetItem *node);

} // namespace TreeSearch
