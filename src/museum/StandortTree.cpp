/*
 * Adds locations and finds as nodes to a tree widget and keeps an index per kind from id to node.
 * The add methods enter each node in the index, and find reads from it. A location's key holds its
 * level and id, from which levelOf recovers the level. loadRoots reads the first level, and
 * loadChildren fills a node and marks it with the tag FF.
 */
#include "museum/StandortTree.h"

#include "core/db/Navigation_sql.h"

#include <QTreeWidget>

StandortTree::StandortTree(QTreeWidget *tree) : m_nodes(tree)
{
    // A node emptied or the tree cleared behind the index's back would leave
    // it pointing at deleted nodes.
    m_reset =
        QObject::connect(tree->model(), &QAbstractItemModel::modelAboutToBeReset, tree, [this] {
            for (auto &index : m_index)
                index.clear();
        });
}

StandortTree::~StandortTree()
{
    // The handler captures this, and the tree may outlive the object, so the connection has to end
    // here.
    QObject::disconnect(m_reset);
}

QString StandortTree::keyOf(qint32 level, qint32 id)
{
    return QString::number(level) + QLatin1Char(' ') + QString::number(id);
}

qint32 StandortTree::levelOf(const QTreeWidgetItem *node)
{
    if (!node)
        return 0;
    // "3 17" gives level 3. The key of a find, such as "1F 25", gives 0, because "1F" is not a
    // decimal number.
    const QString key = AsgTree::key(node);
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return 0;
    bool ok = false;
    const qint32 level = key.left(blank).toInt(&ok);
    return ok && level > 0 ? level : 0;
}

QColor StandortTree::colourOf(qint32 level)
{
    static const QColor table[16] = {
        QColor(200, 0, 0),    QColor(0, 0, 0),     QColor(10, 10, 80),   QColor(10, 10, 250),
        QColor(30, 0, 60),    QColor(60, 80, 30),  QColor(45, 120, 0),   QColor(120, 0, 20),
        QColor(120, 200, 20), QColor(20, 100, 60), QColor(180, 20, 120), QColor(220, 0, 220),
        QColor(120, 200, 20), QColor(120, 10, 50), QColor(220, 0, 20),   QColor(0, 0, 90)};
    // Levels outside the table take its nearest end: level 20 gets the colour of level 15.
    return table[qBound(0, level, 15)];
}

QTreeWidgetItem *StandortTree::addLocation(QTreeWidgetItem *parent, qint32 level, qint32 id,
                                           const QString &name, bool withPlaceholder)
{
    // Level 1 takes topColour(), so its entry in the colour table isn't used here.
    const bool top = level <= 1;
    QTreeWidgetItem *node =
        m_nodes.add(parent, keyOf(level, id), name, kLocationImage,
                    top ? topColour() : colourOf(level), top, QStringLiteral("ST"));
    remember(Kind::Location, id, node);
    if (withPlaceholder)
        m_nodes.addPlaceholder(node, placeholder());
    return node;
}

QTreeWidgetItem *StandortTree::addFind(Kind kind, QTreeWidgetItem *parent, qint32 id,
                                       const QString &text, int image, const QString &tag)
{
    // The letter keeps the keys of a find group and a single find with the same id apart.
    const QString prefix = kind == Kind::FindGroup ? QStringLiteral("1F ") : QStringLiteral("1E ");
    QTreeWidgetItem *node =
        m_nodes.add(parent, prefix + QString::number(id), text, image, QColor(0, 0, 0), false, tag);
    remember(kind, id, node);
    return node;
}

void StandortTree::loadChildren(QTreeWidgetItem *node, qint32 level, const QString &statement,
                                const QVariantList &binds, bool withPlaceholders)
{
    // On a first load the present children, such as a placeholder, are removed. A node already
    // tagged FF keeps its children and the new rows are added to them.
    if (AsgTree::tag(node) != QLatin1String("FF"))
        m_nodes.removeChildren(node);
    // Held in a local variable so that it lasts until the method returns and covers all the rows
    // added below.
    auto filling = m_nodes.fillScope();
    Recordset rs = Navigation::executeSQL(statement, binds);
    // Field 0 has to be the id and field 1 the name. A query that didn't open adds no rows.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        addLocation(node, level, rs.field(0).toLong(), rs.field(1).toString(), withPlaceholders);
    AsgTree::setTag(node, QStringLiteral("FF"));
}

void StandortTree::loadRoots(const QString &statement, const QVariantList &binds)
{
    // Existing roots stay, so a reload needs clear() first, or the locations appear twice.
    Recordset rs = Navigation::executeSQL(statement, binds);
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        addLocation(nullptr, 1, rs.field(0).toLong(), rs.field(1).toString(), true);
}

QTreeWidgetItem *StandortTree::find(Kind kind, qint32 id) const
{
    // Gives null for an id that was not added under this kind; the same id under another kind
    // doesn't count.
    return m_index[int(kind)].value(id, nullptr);
}

void StandortTree::clear()
{
    m_nodes.clear();
    for (auto &index : m_index)
        index.clear();
}

void StandortTree::remember(Kind kind, qint32 id, QTreeWidgetItem *node)
{
    QHash<qint32, QTreeWidgetItem *> &index = m_index[int(kind)];
    // The first node for an id stays in the index. If the same find is added at a second place,
    // find still returns the first node.
    if (!index.contains(id))
        index.insert(id, node);
}
