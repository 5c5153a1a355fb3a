#include "ListSort.h"

#include "core/db/Navigation_sort.h"
#include "core/db/RecordsetFilter.h"

#include <QCollator>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr const char *OrderProperty = "sedimoSortOrder";

enum class Kind { RecordNumber, WholeNumber, Text };

Kind kindOf(const QString &caption)
{
    if (caption == QLatin1String("BefundNr"))
        return Kind::RecordNumber;
    if (caption == QLatin1String("BfnID") || caption == QLatin1String("ID"))
        return Kind::WholeNumber;
    return Kind::Text;
}

// What a cell is compared on, computed once per cell: a leading number, a
// text part, a trailing number, and the whole text as the last word.
struct Key
{
    qlonglong lead;
    QCollatorSortKey text;
    qlonglong trail;
    QCollatorSortKey whole;

    static Key of(Kind kind, const QString &cell)
    {
        const QCollator &coll = RecordsetFilter::collator();
        switch (kind) {
        case Kind::RecordNumber: {
            const QStringList k = Navigation::getSortKeys(cell);
            return Key{k.value(0).toLongLong(), coll.sortKey(k.value(1)),
                       k.value(2).toLongLong(), coll.sortKey(cell)};
        }
        case Kind::WholeNumber:
            return Key{cell.toLongLong(), coll.sortKey(QString()), 0, coll.sortKey(cell)};
        case Kind::Text:
            break;
        }
        return Key{0, coll.sortKey(cell), 0, coll.sortKey(QString())};
    }

    int compare(const Key &o) const
    {
        if (lead != o.lead)
            return lead < o.lead ? -1 : 1;
        if (const int c = text.compare(o.text))
            return c;
        if (trail != o.trail)
            return trail < o.trail ? -1 : 1;
        return whole.compare(o.whole);
    }
};

} // namespace

namespace ListSort {

int compareRecordNumbers(const QString &a, const QString &b)
{
    return Key::of(Kind::RecordNumber, a).compare(Key::of(Kind::RecordNumber, b));
}

int compareGermanText(const QString &a, const QString &b)
{
    return RecordsetFilter::collator().compare(a, b);
}

int compareForColumn(const QString &caption, const QString &a, const QString &b)
{
    const Kind kind = kindOf(caption);
    return Key::of(kind, a).compare(Key::of(kind, b));
}

int sortOrder(const QTreeWidget *list)
{
    return list->property(OrderProperty).toInt() == 0 ? 0 : 1;
}

void sortByHeaderClick(QTreeWidget *list, int column)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    const int order = sortOrder(list);
    const Kind kind = kindOf(list->headerItem() ? list->headerItem()->text(column) : QString());
    const bool wasEnabled = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    QTreeWidgetItem *current = list->currentItem();
    struct Keyed
    {
        Key key;
        QTreeWidgetItem *item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        keyed.push_back({Key::of(kind, item->text(column)), item});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [order](const Keyed &x, const Keyed &y) {
        const int c = x.key.compare(y.key);
        return order == 0 ? c < 0 : c > 0;
    });
    // Taken out all at once and put back in the new order.
    const QList<QTreeWidgetItem *> taken = list->invisibleRootItem()->takeChildren();
    Q_UNUSED(taken)
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (const Keyed &k : keyed)
        sorted.append(k.item);
    list->addTopLevelItems(sorted);
    if (current)
        list->setCurrentItem(current);
    list->setProperty(OrderProperty, order == 0 ? 1 : 0);
    list->setUpdatesEnabled(wasEnabled);
}

} // namespace ListSort
