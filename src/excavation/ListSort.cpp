#include "ListSort.h"

#include "core/db/RecordsetFilter.h"

#include <QCollator>
#include <QHash>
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

// What a cell is compared on: a leading number, the rank of its text part
// among the column's text parts (German order), a trailing number, and the
// whole text as the last word.
struct Key
{
    qlonglong lead;
    QString text;
    qlonglong trail;
    QString whole;
    int textRank = 0;

    // The parts the sort keys of a record number are made of: the leading
    // digits, the first run of other characters without its outer blanks,
    // the digits after it; a number counts by its first nine digits. Done
    // here without the general splitter, which reports every character to
    // the error reporter and is too slow for a list of thousands.
    static Key ofRecordNumber(const QString &cell)
    {
        const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        const qsizetype n = cell.size();
        qsizetype i = 0;
        auto number = [&] {
            qlonglong v = 0;
            for (int digits = 0; i < n && isDigit(cell.at(i)); ++i, ++digits)
                if (digits < 9)
                    v = v * 10 + cell.at(i).digitValue();
            return v;
        };
        const qlonglong lead = number();
        qsizetype start = i;
        while (i < n && !isDigit(cell.at(i)))
            ++i;
        qsizetype end = i;
        while (start < end && cell.at(start) == QLatin1Char(' '))
            ++start;
        while (end > start && cell.at(end - 1) == QLatin1Char(' '))
            --end;
        const QString text = cell.mid(start, end - start);
        const qlonglong trail = number();
        return Key{lead, text, trail, cell};
    }

    static Key of(Kind kind, const QString &cell)
    {
        switch (kind) {
        case Kind::RecordNumber:
            return ofRecordNumber(cell);
        case Kind::WholeNumber:
            return Key{cell.toLongLong(), QString(), 0, cell};
        case Kind::Text:
            break;
        }
        return Key{0, cell, 0, QString()};
    }

    int compare(const Key &o) const
    {
        if (lead != o.lead)
            return lead < o.lead ? -1 : 1;
        if (textRank != o.textRank)
            return textRank < o.textRank ? -1 : 1;
        if (trail != o.trail)
            return trail < o.trail ? -1 : 1;
        return whole == o.whole ? 0 : RecordsetFilter::collator().compare(whole, o.whole);
    }
};

// Ranks the text parts once: a column holds few distinct ones, and the
// collator is slow per comparison.
template <class It, class Get> void rankTexts(It begin, It end, Get key)
{
    QHash<QString, int> rank;
    for (It i = begin; i != end; ++i)
        rank.insert(key(*i).text, 0);
    QStringList distinct = rank.keys();
    const QCollator &coll = RecordsetFilter::collator();
    std::sort(distinct.begin(), distinct.end(),
              [&coll](const QString &x, const QString &y) { return coll.compare(x, y) < 0; });
    for (int r = 0; r < distinct.size(); ++r) {
        // Texts the collator holds equal ("foto", "Foto") share a rank.
        const bool same = r > 0 && coll.compare(distinct.at(r - 1), distinct.at(r)) == 0;
        rank[distinct.at(r)] = same ? rank.value(distinct.at(r - 1)) : r;
    }
    for (It i = begin; i != end; ++i)
        key(*i).textRank = rank.value(key(*i).text);
}

int compareKeys(Kind kind, const QString &a, const QString &b)
{
    Key keys[2] = {Key::of(kind, a), Key::of(kind, b)};
    rankTexts(keys, keys + 2, [](Key &k) -> Key & { return k; });
    return keys[0].compare(keys[1]);
}

} // namespace

namespace ListSort {

int compareRecordNumbers(const QString &a, const QString &b)
{
    return compareKeys(Kind::RecordNumber, a, b);
}

int compareGermanText(const QString &a, const QString &b)
{
    return RecordsetFilter::collator().compare(a, b);
}

int compareForColumn(const QString &caption, const QString &a, const QString &b)
{
    return compareKeys(kindOf(caption), a, b);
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
    rankTexts(keyed.begin(), keyed.end(), [](Keyed &k) -> Key & { return k.key; });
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
