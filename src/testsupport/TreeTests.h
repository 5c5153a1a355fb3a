#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The tree's nodes in display order, one line each (line(node) and a line
// break), indented by two spaces a level.
QString dumpTree(const QTreeWidget *tree,
                 const std::function<QString(const QTreeWidgetItem *)> &line);

// The node's text colour as "red,green,blue"; "-" when it has none of its
// own.
QString foregroundText(const QTreeWidgetItem *node);

// A statement observer that appends each statement to log and throws error
// 3021 ("Injizierter Fehler") for one that contains failOn, while failOn is
// set. Both are read when a statement comes, so a test may change them.
std::function<void(const QString &)> failingObserver(QStringList &log, const char *const &failOn);

// Opens a node as a left press on it allows (press, open, release), and
// every node below it in turn.
void openByMouse(QTreeWidget *tree, QTreeWidgetItem *node);
void openAllByMouse(QTreeWidget *tree, QTreeWidgetItem *node);
