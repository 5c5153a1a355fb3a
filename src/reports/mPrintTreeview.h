#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

class PrintSurface;
class QTreeWidget;
class QTreeWidgetItem;

// A tree drawn as a page: a bold title, then one line per node, indented by
// level with connecting lines, the node's picture and its text in the node's
// colour. Works in twips on any surface; only a printer breaks pages.
namespace mPrintTreeview {

// Nodes for which it answers true are left out with their whole branch.
using SkipRule = std::function<bool(const QTreeWidgetItem *)>;

// What the nodes of one print share: the skip rule, whether the tree shows
// pictures at all, and for each level whether the node printed last at it
// has a following sibling (the table grows with the tree's depth).
struct TreePrint
{
    SkipRule skip;
    bool pictures = false;
    QVector<bool> hasNext;
    QHash<qint64, QImage> images; // one picture per icon, so a PDF holds it once
};

// The title in bold at (1000, 1000) in the surface's font, the short line
// from (1150, y) 300 down that the root connectors continue, then every root
// node and, recursively, every loaded child that skip does not leave out,
// expanded or not. The surface's scale mode is not changed: the caller has it
// in twips. An empty tree shows "Es sind keine Daten vorhanden!" and draws
// nothing (false). The document is not ended here.
bool printTreeView(const QTreeWidget &tree, PrintSurface &target, const QString &title,
                   const SkipRule &skip = {});

// One node at depth (0 for a root) at the surface's current y, then its
// children at depth + 1.
void printTreeNode(const QTreeWidget &tree, const QTreeWidgetItem &node, int depth,
                   PrintSurface &target, TreePrint &print);

// Whether some node of the tree has a picture: only then is the picture
// column drawn.
bool showsPictures(const QTreeWidget &tree);

} // namespace mPrintTreeview
