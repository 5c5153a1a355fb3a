#pragma once

#include <functional>

class DataCombo;
class QAbstractButton;
class QModelIndex;
class QString;
class QTreeView;
class QWidget;

// Small operations on a window or control that windows of several parts of
// the program share. They keep no state of their own.
namespace Module1 {

// Keeps the window above all windows that are not kept on top themselves,
// at its position and size.
void setTopMost(QWidget *window);
// Ends that state, again keeping position and size.
void setNotTopMost(QWidget *window);

// Expands (or collapses) every node with at least one child, one node after
// the other in tree order, nodes added meanwhile included. Clears the
// tree-cancel flag first and stops before the next node once it is set.
// Painting and timers run after each node; input of the user does not,
// except on treeButton (the window's button that sets the cancel flag):
// clicks and keys elsewhere meanwhile are dropped. Stops as well when the
// tree, its model or the current node goes away.
void expandTreeNodes(QTreeView *tree, bool expanded, QAbstractButton *treeButton = nullptr);
// The same walk over the tree's own node collection instead of tree order:
// position i (from 0) while i < count(), both asked anew at every step, so
// nodes appended to the collection meanwhile are reached too.
void expandTreeNodes(QTreeView *tree, bool expanded, QAbstractButton *treeButton,
                     const std::function<int()> &count,
                     const std::function<QModelIndex(int)> &nodeAt);

// Checks a data-bound combo box before its record is saved. An empty saved
// takes the combo's bound text first. True without change when the text
// matches a list row and saved is a key other than 0; otherwise the bound
// row is dropped while the displayed text stays, and the answer says whether
// the text matched a row. Throws SedimoError 13 when the text matches a row
// and saved is not a number.
bool checkDataComboMatch(DataCombo *combo, QString &saved);

} // namespace Module1
