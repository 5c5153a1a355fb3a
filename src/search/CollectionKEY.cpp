/*
 * Keeps (item, key) pairs in one list and finds them by a linear search. Positions and keys both
 * pass through indexOf(), which gives a valid 0-based index or throws, so the callers use its
 * result unchecked. The three ways of adding meet in insertAt(), where keys are kept unique.
 */
#include "search/CollectionKEY.h"

#include "core/SedimoError.h"

namespace {

const QString &collectionSource()
{
    static const QString s = QStringLiteral("CollectionKEY");
    return s;
}

} // namespace

qsizetype CollectionKEY::keyIndex(const QString &key) const
{
    // An empty key matches nothing, which lets many entries go without one.
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).second.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype CollectionKEY::indexOf(const At &at) const
{
    if (at.byKey()) {
        const qsizetype i = keyIndex(at.key());
        if (i < 0)
            throw SedimoError::invalidArgument(collectionSource());
        return i;
    }
    if (at.position() < 1 || at.position() > Count())
        throw SedimoError::outOfRange(collectionSource());
    return at.position() - 1;
}

bool CollectionKEY::contains(const QString &key) const
{
    return keyIndex(key) >= 0;
}

void CollectionKEY::insertAt(qsizetype index, const QVariant &item, const QString &key)
{
    // Tested before the list is touched, so a refused key changes nothing.
    if (keyIndex(key) >= 0)
        throw SedimoError(457, QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser "
                                              "Auflistung zugeordnet"),
                          collectionSource());
    m_entries.insert(index, Entry(item, key));
}

void CollectionKEY::Add(const QVariant &item, const QString &key)
{
    insertAt(m_entries.size(), item, key);
}

void CollectionKEY::AddBefore(const QVariant &item, const QString &key, const At &before)
{
    // The neighbour is looked up first, so a missing one is reported even when the new key is a
    // duplicate.
    insertAt(indexOf(before), item, key);
}

void CollectionKEY::AddAfter(const QVariant &item, const QString &key, const At &after)
{
    insertAt(indexOf(after) + 1, item, key);
}

QVariant CollectionKEY::Item(const At &at) const
{
    return m_entries.at(indexOf(at)).first;
}

QString CollectionKEY::ItemKEY(const At &at) const
{
    return m_entries.at(indexOf(at)).second;
}

void CollectionKEY::Remove(const At &at)
{
    m_entries.removeAt(indexOf(at));
}
