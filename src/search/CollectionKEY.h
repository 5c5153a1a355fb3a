#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// An ordered collection whose entries each keep their item together with
// their text key, so that the key of any entry can be read back. Entries
// are addressed by a 1-based position or by their key; keys are compared
// without regard to letter case, and an entry may have no key.
//
// Failures are those of a keyed collection: adding a key already held
// fails and adds nothing (457); reading or removing a key not held, or a
// position outside 1 to Count, fails (5 for a key, 9 for a position).
class CollectionKEY
{
public:
    // A place in the collection: a 1-based position or a key.
    class At
    {
    public:
        At(int position) : m_position(position) {}
        At(const QString &key) : m_key(key), m_byKey(true) {}
        At(const char *key) : m_key(QString::fromUtf8(key)), m_byKey(true) {}
        bool byKey() const { return m_byKey; }
        int position() const { return m_position; }
        const QString &key() const { return m_key; }

    private:
        int m_position = 0;
        QString m_key;
        bool m_byKey = false;
    };
    // What the enumerator yields: the item and the key.
    using Entry = QPair<QVariant, QString>;

    // Appends (item, key), or puts it before or after the entry named.
    void Add(const QVariant &item, const QString &key = QString());
    void AddBefore(const QVariant &item, const QString &key, const At &before);
    void AddAfter(const QVariant &item, const QString &key, const At &after);
    QVariant Item(const At &at) const;
    QString ItemKEY(const At &at) const;
    int Count() const { return int(m_entries.size()); }
    void Remove(const At &at);
    // Whether an entry holds the key (no failure when it does not).
    bool contains(const QString &key) const;

    // The (item, key) pairs in order, for range-for loops.
    const QList<Entry> &NewEnum() const { return m_entries; }
    QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return m_entries.cend(); }

private:
    // The 0-based index of the entry, or the failure of a missing one.
    qsizetype indexOf(const At &at) const;
    qsizetype keyIndex(const QString &key) const;
    void insertAt(qsizetype index, const QVariant &item, const QString &key);

    QList<Entry> m_entries;
};
