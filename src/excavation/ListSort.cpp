#include "ListSort.h"

#include "core/db/RecordsetFilter.h"
#include "core/mStringFunctions.h"

#include <QCollator>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr char SortOrderProperty[] = "SortOrder";

// Two runs of digits as whole numbers of any length: leading zeros do not
// count, a longer number is larger.
int compareDigits(const QString &a, const QString &b)
{
    auto strip = [](const QString &s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    const QString x = strip(a);
    const QString y = strip(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

struct NumberKey
{
    QStringList parts; // leading number, text part, trailing number
    QString text;
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Leading number, text part (blanks trimmed) and trailing number, split as
// the stored sort keys split a record number; what follows the trailing
// number does not count. Without an error-reporter entry per call: a header
// click splits thousands of numbers.
NumberKey keyOf(const QString &number)
{
    QStringList parts{QString(), QString(), QString()};
    bool inDigits = !number.isEmpty() && isDigit(number.at(0));
    int index = inDigits ? 0 : 1;
    for (const QChar c : number) {
        if (isDigit(c) != inDigits) {
            if (++index > 2)
                break;
            inDigits = !inDigits;
        }
        parts[index] += c;
    }
    parts[1] = mStringFunctions::trimBlanks(parts.at(1));
    return {parts, number};
}

int compareKeys(const NumberKey &a, const NumberKey &b)
{
    if (const int c = compareDigits(a.parts.at(0), b.parts.at(0)))
        return c;
    if (const int c = RecordsetFilter::collator().compare(a.parts.at(1), b.parts.at(1)))
        return c;
    if (const int c = compareDigits(a.parts.at(2), b.parts.at(2)))
        return c;
    return RecordsetFilter::collator().compare(a.text, b.text);
}

} // namespace

namespace ListSort {

int compareRecordNumbers(const QString &a, const QString &b)
{
    return compareKeys(keyOf(a), keyOf(b));
}

int compareText(const QString &a, const QString &b)
{
    return RecordsetFilter::collator().compare(a, b);
}

bool isRecordNumberColumn(const QString &caption)
{
    return caption.compare(QLatin1String("BefundNr"), Qt::CaseInsensitive) == 0;
}

int sortOrder(const QTreeWidget *list)
{
    return list->property(SortOrderProperty).toInt();
}

void headerClick(QTreeWidget *list, int column)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    const bool descending = sortOrder(list) != 0;
    const bool numbers = isRecordNumberColumn(list->headerItem()->text(column));

    // The keys are built once per item, not once per comparison.
    struct Entry
    {
        QTreeWidgetItem *item;
        NumberKey key;
    };
    QTreeWidgetItem *current = list->currentItem();
    // Taken out all at once: one by one each removal shifts the rest.
    const QList<QTreeWidgetItem *> taken = list->invisibleRootItem()->takeChildren();
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(taken.size()));
    for (QTreeWidgetItem *item : taken) {
        const QString text = item->text(column);
        entries.push_back({item, numbers ? keyOf(text) : NumberKey{{}, text}});
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        const int c = numbers ? compareKeys(a.key, b.key) : compareText(a.key.text, b.key.text);
        return descending ? c > 0 : c < 0;
    });
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry &e : entries)
        items.append(e.item);
    list->addTopLevelItems(items);
    if (current)
        list->setCurrentItem(current);
    list->setProperty(SortOrderProperty, descending ? 0 : 1);
}

} // namespace ListSort
