/*
 * Keeps a list of a tree widget's nodes in the order they were added and stores each node's extra
 * values under its own item data roles. The widget owns the items and the list holds plain
 * pointers, so a deleted item has to leave the list or the list has to be marked stale. Adding and
 * removing here update the list directly, two model signals cover changes made by other code, and
 * readers by position rebuild a stale list first. One placeholder may be out of the list but still
 * in the widget, waiting for the next add() to its parent.
 */
#include "AsgTree.h"

#include "core/db/Navigation_sql.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>

namespace {

enum Role { KeyRole = Qt::UserRole + 1, TagRole, ImageRole, KindRole, SerialRole };

std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> f;
    return f;
}

// Every node of the tree, parents before children.
void collect(QTreeWidgetItem *node, std::vector<QTreeWidgetItem *> &out)
{
    out.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

QPixmap drawImage(int image)
{
    struct Look
    {
        QColor fill;
        const char *letter;
    };
    static const QHash<int, Look> looks = {
        {1, {QColor(0, 0, 100), "S"}},     {2, {QColor(192, 0, 0), "F"}},
        {3, {QColor(160, 90, 0), "P"}},    {4, {QColor(0, 128, 128), "B"}},
        {5, {QColor(0, 0, 128), "f"}},     {6, {QColor(176, 80, 40), "K"}},
        {7, {QColor(40, 150, 190), "G"}},  {8, {QColor(110, 110, 120), "M"}},
        {9, {QColor(60, 140, 40), "O"}},   {10, {QColor(130, 120, 100), "St"}},
        {11, {QColor(140, 60, 140), "So"}}, {12, {QColor(120, 80, 30), "L"}},
        {13, {QColor(70, 70, 70), ">"}},     {14, {QColor(70, 70, 70), "<"}}};
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    const Look look = looks.value(image, Look{QColor(128, 128, 128), "?"});
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look.fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    // Pixels rather than points keep the letter in proportion to the 16-pixel tile at any screen
    // resolution.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(look.letter));
    return pix;
}

} // namespace

AsgTree::AsgTree(QTreeWidget *tree) : m_tree(tree)
{
    QAbstractItemModel *model = tree->model();
    // Other commands of the window empty the tree directly (reading a
    // record); the collection follows.
    m_reset = QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, tree, [this] {
        m_nodes.clear();
        m_stale = false;
        // The waiting placeholder is still a child in the widget and goes with the reset, so a
        // later dropSpare() must not delete it again.
        m_spare = nullptr;
        m_spareParent = nullptr;
    });
    m_removed = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, tree, [this] {
        // The signal comes before the rows are gone, so a rebuild here would still find them; the
        // flag puts it off to the next read. Removals made by this class update the list
        // themselves and do not set it.
        if (!m_removing)
            m_stale = true;
    });
}

AsgTree::~AsgTree()
{
    // Both handlers capture this but have the widget as context, so they would go on firing after
    // this object is gone if the widget lives longer.
    QObject::disconnect(m_reset);
    QObject::disconnect(m_removed);
}

QTreeWidgetItem *AsgTree::add(QTreeWidgetItem *parent, const QString &key, const QString &text,
                              int image, const QColor &colour, bool bold, const QString &tag)
{
    QTreeWidgetItem *node = nullptr;
    // The kept placeholder is turned into the new node in place, with no row removed or inserted.
    // The test for a null parent matters: without a spare m_spareParent is null too, and a new
    // root would take the null m_spare.
    if (parent && parent == m_spareParent) {
        node = m_spare;
        m_spare = nullptr;
        m_spareParent = nullptr;
    } else {
        dropSpare();
        node = new QTreeWidgetItem;
    }
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setData(0, TagRole, tag);
    node->setData(0, ImageRole, image);
    if (image > 0)
        node->setIcon(0, icon(image));
    node->setForeground(0, colour);
    if (bold) {
        QFont f = node->font(0);
        f.setBold(true);
        node->setFont(0, f);
    }
    // A reused placeholder already sits under its parent; only a fresh item has neither parent nor
    // widget and needs inserting.
    if (!node->parent() && node->treeWidget() != m_tree) {
        if (parent)
            parent->addChild(node);
        else
            m_tree->addTopLevelItem(node);
    }
    track(node);
    return node;
}

QTreeWidgetItem *AsgTree::addPlaceholder(QTreeWidgetItem *parent, const QString &text)
{
    dropSpare();
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, ImageRole, 0);
    parent->addChild(node);
    track(node);
    return node;
}

void AsgTree::removeChildren(QTreeWidgetItem *node)
{
    rebuildIfStale();
    dropSpare();
    // Only a single childless node with neither key nor image counts as a placeholder; it leaves
    // the list here but stays in the widget until add() reuses it or dropSpare() deletes it.
    if (node->childCount() == 1 && node->child(0)->childCount() == 0 &&
        key(node->child(0)).isEmpty() && image(node->child(0)) == 0) {
        m_spare = node->child(0);
        m_spareParent = node;
        forget(m_spare);
        return;
    }
    m_removing = true;
    while (node->childCount() > 0) {
        QTreeWidgetItem *child = node->child(0);
        std::vector<QTreeWidgetItem *> gone;
        // Deleting an item deletes its descendants with it, so the whole branch has to leave the
        // list first or the list would keep dangling pointers.
        collect(child, gone);
        for (QTreeWidgetItem *g : gone)
            forget(g);
        delete child;
    }
    m_removing = false;
}

void AsgTree::dropSpare()
{
    if (!m_spare)
        return;
    QTreeWidgetItem *spare = m_spare;
    m_spare = nullptr;
    m_spareParent = nullptr;
    m_removing = true;
    delete spare;
    m_removing = false;
}

void AsgTree::clear()
{
    m_spare = nullptr;
    m_spareParent = nullptr;
    m_tree->clear();
    m_nodes.clear();
    m_stale = false;
}

int AsgTree::count() const
{
    rebuildIfStale();
    return int(m_nodes.size());
}

QTreeWidgetItem *AsgTree::at(int position) const
{
    rebuildIfStale();
    return position >= 0 && position < int(m_nodes.size()) ? m_nodes[size_t(position)] : nullptr;
}

QTreeWidgetItem *AsgTree::nextMatch(const QString &text) const
{
    const int n = count();
    if (n == 0 || text.isEmpty())
        return nullptr;
    // Only a selected match moves the start on; with nothing selected the
    // first node is a candidate like any other.
    int start = 0;
    const QTreeWidgetItem *selected = m_tree->currentItem();
    if (selected && selected->isSelected()) {
        const int pos = indexOf(selected);
        // With the nodes A1, B, A2 and the text "a", a selected A1 starts the search at 1 and
        // finds A2; A2 is the last, so the next search starts at 0 and finds A1 again. A single
        // call does not wrap round.
        if (pos >= 0 && pos < n - 1 && selected->text(0).contains(text, Qt::CaseInsensitive))
            start = pos + 1;
    }
    for (int i = start; i < n; ++i) {
        QTreeWidgetItem *node = at(i);
        if (node && node->text(0).contains(text, Qt::CaseInsensitive))
            return node;
    }
    return nullptr;
}

void AsgTree::searchText(const QString &text)
{
    if (count() == 0 || text.isEmpty())
        return;
    QTreeWidgetItem *found = nextMatch(text);
    if (!found)
        found = at(0);
    m_tree->setCurrentItem(found);
    m_tree->scrollToItem(found);
}

int AsgTree::indexOf(const QTreeWidgetItem *node) const
{
    rebuildIfStale();
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    return it == m_nodes.end() ? -1 : int(it - m_nodes.begin());
}

QString AsgTree::key(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString AsgTree::tag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, TagRole).toString() : QString();
}

void AsgTree::setTag(QTreeWidgetItem *node, const QString &tag)
{
    node->setData(0, TagRole, tag);
}

int AsgTree::image(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ImageRole).toInt() : 0;
}

int AsgTree::recordKind(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KindRole).toInt() : 0;
}

void AsgTree::setRecordKind(QTreeWidgetItem *node, int kind)
{
    node->setData(0, KindRole, kind);
}

qint32 AsgTree::idOf(const QTreeWidgetItem *node)
{
    const QString k = key(node);
    // The key "BF 3 57" gives 57 and "SC 12" gives 12. Without a blank lastIndexOf() is -1 and the
    // whole key is read; an empty key or a last part that is no number gives 0.
    return k.mid(k.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
}

QIcon AsgTree::icon(int image)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(image);
    if (it == cache.end())
        it = cache.insert(image, QIcon(drawImage(image)));
    return *it;
}

int AsgTree::imageOfKey(const QString &key)
{
    static const QHash<QString, int> byKey = {
        {QStringLiteral("k 100"), 6}, {QStringLiteral("k 110"), 7},  {QStringLiteral("k 120"), 8},
        {QStringLiteral("k 130"), 9}, {QStringLiteral("k 140"), 10}, {QStringLiteral("k 150"), 11}};
    // A class outside the six has no picture of its own: the general find's.
    return byKey.value(key, 5);
}

Recordset AsgTree::query(const QString &sql)
{
    if (observer())
        observer()(sql);
    return Navigation::openRowsOrFail(sql);
}

void AsgTree::setStatementObserver(std::function<void(const QString &)> f)
{
    observer() = std::move(f);
}

void AsgTree::track(QTreeWidgetItem *node)
{
    rebuildIfStale();
    // The counter is not reset by clear(), so old and new nodes do not share a serial; a reused
    // placeholder gets a new one and counts as added now.
    node->setData(0, SerialRole, ++m_serial);
    m_nodes.push_back(node);
}

void AsgTree::forget(QTreeWidgetItem *node)
{
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it != m_nodes.end())
        m_nodes.erase(it);
}

void AsgTree::rebuildIfStale() const
{
    if (!m_stale)
        return;
    // Nodes were removed behind the collection's back: take the nodes still
    // there in the order they were added.
    std::vector<QTreeWidgetItem *> all;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        collect(m_tree->topLevelItem(i), all);
    // The walk above gives display order. With roots 1 and 2 and a child of root 1 added as 3, it
    // yields 1, 3, 2 and the sort restores 1, 2, 3.
    std::stable_sort(all.begin(), all.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return a->data(0, SerialRole).toULongLong() < b->data(0, SerialRole).toULongLong();
    });
    m_nodes = std::move(all);
    m_stale = false;
}
