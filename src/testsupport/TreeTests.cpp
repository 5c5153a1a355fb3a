/*
 * Turns a tree widget into comparable text, opens its nodes with simulated mouse events, and
 * supplies a statement observer that can inject an error.
 */
#include "TreeTests.h"

#include "core/SedimoError.h"

#include <QTest>
#include <QTreeWidget>

namespace {

// Writes the node before its children, so a node at level 2 gets four spaces and follows its
// parent.
void dumpNode(QString &out, const QTreeWidgetItem *n, int level,
              const std::function<QString(const QTreeWidgetItem *)> &line)
{
    out += QString(level * 2, QLatin1Char(' ')) + line(n) + QLatin1Char('\n');
    for (int i = 0; i < n->childCount(); ++i)
        dumpNode(out, n->child(i), level + 1, line);
}

} // namespace

QString dumpTree(const QTreeWidget *tree,
                 const std::function<QString(const QTreeWidgetItem *)> &line)
{
    QString out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpNode(out, tree->topLevelItem(i), 0, line);
    return out;
}

QString foregroundText(const QTreeWidgetItem *node)
{
    const QBrush fg = node->foreground(0);
    if (fg.style() == Qt::NoBrush)
        return QStringLiteral("-");
    return QStringLiteral("%1,%2,%3")
        .arg(fg.color().red())
        .arg(fg.color().green())
        .arg(fg.color().blue());
}

std::function<void(const QString &)> failingObserver(QStringList &log, const char *const &failOn)
{
    // The fixture's own members, read when a statement comes.
    QStringList *statements = &log;
    // Keeps the address of the caller's pointer, so a later change of failOn is seen; the log and
    // that pointer variable must outlive the observer.
    const char *const *failing = &failOn;
    return [statements, failing](const QString &sql) {
        *statements << sql;
        // The statement is logged before the throw, so a refused one is in the log too.
        if (*failing && sql.contains(QLatin1String(*failing)))
            throw SedimoError(3021, QStringLiteral("Injizierter Fehler"), QStringLiteral("test"));
    };
}

void openByMouse(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // Scrolled first, so that the node's rectangle lies inside the viewport that gets the clicks.
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    node->setExpanded(true);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
}

void openAllByMouse(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (node->childCount() == 0)
        return;
    openByMouse(tree, node);
    // childCount() is read again each round, so children added while the node opens are visited
    // too.
    for (int i = 0; i < node->childCount(); ++i)
        openAllByMouse(tree, node->child(i));
}
