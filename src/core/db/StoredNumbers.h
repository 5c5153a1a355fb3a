#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

class Recordset;

// The numbers or names of a set of records (the features of an excavation,
// its trenches, ...), read once, with their ids. They compare as a lookup of
// one name in the database compares them: the whole text, without regard to
// letter case (umlauts included); of several spellings the first stored one
// is found.
class StoredNumbers
{
public:
    struct Entry
    {
        QString spelling; // "" when none is stored
        qint32 id = 0;    // 0 when none is stored
    };

    StoredNumbers() = default;
    // Reads the rows from the current one to the end: field 0 the number,
    // field 1 (when there is one) the record's id. Null numbers are left out.
    explicit StoredNumbers(Recordset &rs);

    // The stored spelling of number; "" when there is none.
    QString find(const QString &number) const { return entry(number).spelling; }
    // The id of the record stored under number; 0 when there is none.
    qint32 id(const QString &number) const { return entry(number).id; }
    Entry entry(const QString &number) const { return m_numbers.value(key(number)); }

    // A record written after the read; an earlier spelling stays.
    void add(const QString &number, qint32 id);

private:
    static QString key(const QString &number) { return number.toCaseFolded(); }
    QHash<QString, Entry> m_numbers;
};
