#pragma once

#include "excavation/AsgTree.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariantList>

class QTreeWidget;
class QTreeWidgetItem;

// The store-location trees (tbStandort) on the shared node model: a location
// node's key is its level, a blank and its ID_Standort; an unfilled node has
// the Tag "ST" and one placeholder child, a filled one the Tag "FF". Each
// tree keeps an index from id to the first node of each kind, filled as the
// nodes are added, so that a path opens the location and never a find whose
// id happens to be the same.
class StandortTree
{
public:
    enum class Kind { Location, FindGroup, SingleFind };

    explicit StandortTree(QTreeWidget *tree);
    ~StandortTree();
    StandortTree(const StandortTree &) = delete;
    StandortTree &operator=(const StandortTree &) = delete;

    AsgTree &nodes() { return m_nodes; }
    QTreeWidget *widget() const { return m_nodes.widget(); }

    static QString keyOf(qint32 level, qint32 id);
    static qint32 idOf(const QTreeWidgetItem *node) { return AsgTree::idOf(node); }
    // The whole number before the blank of a location's key; 0 for any other
    // node (find keys begin "1F" and "1E", placeholders have none).
    static qint32 levelOf(const QTreeWidgetItem *node);
    static bool isLocation(const QTreeWidgetItem *node) { return levelOf(node) > 0; }
    // The colour of a location below the roots by its level; above 15 that
    // of 15.
    static QColor colourOf(qint32 level);
    static QColor topColour() { return QColor(0, 0, 100); }
    static QString placeholder() { return QStringLiteral("(StandortID)"); }
    static constexpr int kLocationImage = 12;

    // A location node; level 1 is a root (bold, dark blue).
    QTreeWidgetItem *addLocation(QTreeWidgetItem *parent, qint32 level, qint32 id,
                                 const QString &name, bool withPlaceholder);
    // A find node of a kind that the index keeps.
    QTreeWidgetItem *addFind(Kind kind, QTreeWidgetItem *parent, qint32 id, const QString &text,
                             int image, const QString &tag);
    // Fills a location node from one query whose first column is the
    // ID_Standort and second the name: its placeholder goes, the rows become
    // locations of that level (with placeholders when withPlaceholders), and
    // the node is filled ("FF") also without rows.
    void loadChildren(QTreeWidgetItem *node, qint32 level, const QString &statement,
                      const QVariantList &binds, bool withPlaceholders = true);
    // Adds the rows of a query as roots (level 1).
    void loadRoots(const QString &statement, const QVariantList &binds = {});

    // The first node of that kind with that id; nullptr when none.
    QTreeWidgetItem *find(Kind kind, qint32 id) const;
    void clear();

private:
    void remember(Kind kind, qint32 id, QTreeWidgetItem *node);

    AsgTree m_nodes;
    QHash<qint32, QTreeWidgetItem *> m_index[3];
    QMetaObject::Connection m_reset;
};
