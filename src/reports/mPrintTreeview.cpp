/*
 * Draws a tree depth first: the title and a short stub of line come first, then each node draws
 * its own line and calls the same function for its children. The surface's current y is the cursor
 * between nodes: a node reads it on entry and leaves it one line lower, or at the top margin of a
 * new page. One TreePrint goes by reference through the whole recursion and carries the connector
 * table and the picture cache.
 */
#include "mPrintTreeview.h"

#include "PrintSurface.h"
#include "core/DialogService.h"

#include <QIcon>
#include <QTreeWidget>

#include <algorithm>

namespace mPrintTreeview {
namespace {

constexpr double kMargin = 1000; // left edge and first line
constexpr double kIndent = 600;  // one level
constexpr double kLine = 300;    // one node
constexpr double kHalf = 150;    // the connecting lines' column and a node's middle
constexpr double kPicture = 300; // the picture column
constexpr double kBottom = 1000; // kept free above the page's lower edge
// Picture sizes are in pixels, the surface counts in twips: a 16 pixel icon is drawn 240 wide.
constexpr double kTwipsPerPixel = 15;

bool anyPicture(const QTreeWidgetItem &node)
{
    if (!node.icon(0).isNull())
        return true;
    for (int i = 0; i < node.childCount(); ++i)
        if (anyPicture(*node.child(i)))
            return true;
    return false;
}

// The next sibling that is printed: a left-out sibling draws nothing, so
// no line may lead to it.
bool hasPrintedSibling(const QTreeWidgetItem &node, const TreePrint &print)
{
    const QTreeWidgetItem *parent = node.parent();
    const QTreeWidget *tree = node.treeWidget();
    const int count = parent ? parent->childCount() : tree ? tree->topLevelItemCount() : 0;
    auto *self = const_cast<QTreeWidgetItem *>(&node);
    int i = parent ? parent->indexOfChild(self) : tree ? tree->indexOfTopLevelItem(self) : -1;
    // Starts at the node after this one. An index of -1 (node not found) becomes 0, which fails i
    // > 0, so the answer is false.
    for (++i; i > 0 && i < count; ++i) {
        const QTreeWidgetItem *next = parent ? parent->child(i) : tree->topLevelItem(i);
        if (!print.skip || !print.skip(next))
            return true;
    }
    return false;
}

const QImage &pictureOf(const QTreeWidget &tree, const QIcon &icon, TreePrint &print)
{
    // Copies of one icon share their cacheKey, so the image is made at the first node that shows
    // it and reused afterwards.
    auto it = print.images.find(icon.cacheKey());
    if (it == print.images.end()) {
        const QList<QSize> sizes = icon.availableSizes();
        const QSize size = sizes.isEmpty() ? tree.iconSize() : sizes.first();
        QImage image = icon.pixmap(size.isValid() ? size : QSize(16, 16), 1.0).toImage();
        it = print.images.insert(icon.cacheKey(), image);
    }
    // The reference points into the hash and holds until the next insert; the caller paints with
    // it before another node can add an image.
    return *it;
}

// Where a line starts a new page: below the page's height - 1000, and never
// so low that the line would leave the printable area.
double pageLimit(const PrintSurface &target)
{
    return std::min(target.fromMm(target.pageHeightMm()) - kBottom, target.scaleHeight() - kLine);
}

} // namespace

bool showsPictures(const QTreeWidget &tree)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (anyPicture(*tree.topLevelItem(i)))
            return true;
    return false;
}

bool printTreeView(const QTreeWidget &tree, PrintSurface &target, const QString &title,
                   const SkipRule &skip)
{
    if (tree.topLevelItemCount() == 0) {
        DialogService::msgBox(QStringLiteral("Es sind keine Daten vorhanden!"));
        return false;
    }
    TreePrint print;
    print.skip = skip;
    print.pictures = showsPictures(tree);
    target.setForeColor(Qt::black);
    target.setCurrentX(kMargin);
    target.setCurrentY(kMargin);
    // Only the title is bold: the caller's setting is put back before the nodes are drawn.
    const bool bold = target.font().bold;
    target.setFontBold(true);
    target.print(title);
    target.setFontBold(bold);
    const double y = target.currentY();
    target.line(kMargin + kHalf, y, kMargin + kHalf, y + kLine);
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *root = tree.topLevelItem(i);
        if (!skip || !skip(root))
            printTreeNode(tree, *root, 0, target, print);
    }
    target.setForeColor(Qt::black);
    return true;
}

void printTreeNode(const QTreeWidget &tree, const QTreeWidgetItem &node, int depth,
                   PrintSurface &target, TreePrint &print)
{
    const double y = target.currentY();
    double x = kMargin;
    const bool rootLines = tree.rootIsDecorated();
    if (print.hasNext.size() <= depth)
        print.hasNext.resize(depth + 1);
    target.setForeColor(Qt::black);
    // Continues the ancestors' lines through this row. With root lines a node at depth 2 passes
    // two columns (x = 2200) and its own connector moves x to 2800; without them level 0 has no
    // column.
    for (int level = rootLines ? 0 : 1; level < depth; ++level) {
        if (print.hasNext[level])
            target.line(x + kHalf, y, x + kHalf, y + kLine);
        x += kIndent;
    }
    const bool hasNext = hasPrintedSibling(node, print);
    // Stored before the recursion below, because the children read this entry to decide whether
    // the line at this level runs on past them.
    print.hasNext[depth] = hasNext;
    if (rootLines || depth > 0) {
        target.line(x + kHalf, y, x + kHalf, y + (hasNext ? kLine : kHalf));
        target.line(x + kHalf, y + kHalf, x + kHalf + 450, y + kHalf);
        x += kIndent;
    }
    if (print.pictures) {
        const QIcon icon = node.icon(0);
        if (!icon.isNull()) {
            const QImage &picture = pictureOf(tree, icon, print);
            target.paintPicture(picture, x, y, picture.width() * kTwipsPerPixel,
                                picture.height() * kTwipsPerPixel);
        }
        // Advances for a node without a picture too, so the texts of one level stay aligned.
        x += kPicture;
    }
    target.setCurrentX(x);
    target.setCurrentY(y);
    const QBrush fore = node.foreground(0);
    target.setForeColor(fore.style() == Qt::NoBrush ? QColor(Qt::black) : fore.color());
    target.print(node.text(0));
    // Counts from the row's own y, so rows stay 300 apart whatever the font's height.
    target.setCurrentY(y + kLine);
    if (target.isPrinter() && target.currentY() > pageLimit(target)) {
        target.newPage();
        target.setCurrentY(kMargin);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        const QTreeWidgetItem *child = node.child(i);
        if (!print.skip || !print.skip(child))
            printTreeNode(tree, *child, depth + 1, target, print);
    }
}

} // namespace mPrintTreeview
