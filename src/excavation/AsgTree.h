#pragma once

#include "core/db/Recordset.h"

#include <QColor>
#include <QIcon>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The node model of the excavation window's two trees on a QTreeWidget: each
// node carries a key, a Tag (its fill state), an image index and, for areas,
// its record kind, and the tree keeps its own node collection in the order
// the nodes were added. Expand-all and the search walk that collection: a
// node's children are appended at its end when the node is filled, so the
// collection order is not the display order. A placeholder is a child without
// key and image that only makes its parent expandable.
class AsgTree
{
public:
    explicit AsgTree(QTreeWidget *tree);
    ~AsgTree();
    AsgTree(const AsgTree &) = delete;
    AsgTree &operator=(const AsgTree &) = delete;

    QTreeWidget *widget() const { return m_tree; }

    // Adds a node as the last root (parent null) or the last child of parent.
    QTreeWidgetItem *add(QTreeWidgetItem *parent, const QString &key, const QString &text,
                         int image, const QColor &colour, bool bold, const QString &tag);
    QTreeWidgetItem *addPlaceholder(QTreeWidgetItem *parent, const QString &text);
    // Removes every child (and their descendants) of node. A lone
    // placeholder leaves the collection at once but its item is kept for the
    // node's first new child: removing a row from a large tree costs a pass
    // over all the view's expanded nodes, and expand-all fills thousands.
    void removeChildren(QTreeWidgetItem *node);
    // Deletes the kept placeholder item when no child took it (a node
    // without children loses its expand sign). Fillers end with it.
    void dropSpare();
    struct FillScope
    {
        AsgTree *tree;
        ~FillScope() { tree->dropSpare(); }
    };
    FillScope fillScope() { return FillScope{this}; }
    // Removes every node.
    void clear();

    // The search of the trees' search boxes: the first node, in the
    // collection's order, whose text contains the text (letter case
    // ignored), after the selected node when that one already contains it
    // and is not the last, else from the first node on (which is found
    // itself when it matches); nullptr when none does, without nodes or text.
    QTreeWidgetItem *nextMatch(const QString &text) const;
    // The windows' search box on the tree: the node nextMatch finds, else
    // the first node, is selected and scrolled into view. Nothing happens
    // without nodes or text.
    void searchText(const QString &text);

    // The node collection: positions 0 .. count() - 1 in the order of adding.
    int count() const;
    QTreeWidgetItem *at(int position) const;
    int indexOf(const QTreeWidgetItem *node) const;

    static QString key(const QTreeWidgetItem *node);
    static QString tag(const QTreeWidgetItem *node);
    static void setTag(QTreeWidgetItem *node, const QString &tag);
    static int image(const QTreeWidgetItem *node);
    // The record kind kept with an area node (tbFlaeche.FlaecheArt).
    static int recordKind(const QTreeWidgetItem *node);
    static void setRecordKind(QTreeWidgetItem *node, int kind);
    // The record id of a node: the text after the last blank of its key.
    static qint32 idOf(const QTreeWidgetItem *node);

    // The pictures of the main window's image list: 1 trench, 2 area,
    // 3 profile, 4 feature and quadrant, 5 find group and general find,
    // 6-11 the material classes 100-150 (keys "k 100" ... "k 150"), 12 store
    // location, 13 next picture, 14 previous picture.
    static QIcon icon(int image);
    // The image index of a key "k 100" ... "k 150"; 5 for any other key.
    static int imageOfKey(const QString &key);

    // Runs a tree query through the SQL layer. Tests observe (and may fail)
    // the statements the trees read through the observer.
    static Recordset query(const QString &sql);
    static void setStatementObserver(std::function<void(const QString &)> observer);

private:
    void track(QTreeWidgetItem *node);
    void forget(QTreeWidgetItem *node);
    void rebuildIfStale() const;

    QTreeWidget *m_tree;
    QTreeWidgetItem *m_spare = nullptr;
    QTreeWidgetItem *m_spareParent = nullptr;
    mutable std::vector<QTreeWidgetItem *> m_nodes;
    mutable bool m_stale = false;
    bool m_removing = false;
    quint64 m_serial = 0;
    QMetaObject::Connection m_reset, m_removed;
};
