#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The one-cell texts of the list reports: a find's measures, the features
// assigned to a record, the records a source is linked to and a record's
// sources. Each runs one query and writes nothing; an error goes to the
// error dialog, and leaving there answers "" (no elements for the array).
namespace mExportDB {

// "name: value unit" of each measure in list order, joined by ", "; a
// measure whose value is empty or 0 is left out.
QString GetMasseStr(qint32 fndID);
// The numbers of the features assigned to the record, in their sort order,
// joined by ", ". Only the four assignment tables with their id columns
// (trench, area, feature complex, building phase) are accepted; any other
// pair is an error before a statement is built.
QString GetBfnInXStr(qint32 MID, const QString &tblName, const QString &FieldName);
// The numbers of the records of the link kind (391-397) the source is
// linked to, joined by ", "; single finds and areas as "parent-number";
// "" for another kind.
QString getQRelated(qint32 quelleID, qint32 kind);
// The record's sources of the link kind grouped by category:
// "Foto: A (a.jpg), B (b.jpg); Zeichnung: C (c.tif)". With a category
// pattern (LIKE) only the designations of the matching sources, without
// headings. A source without designation, or one that reads as the number 0,
// is left out.
QString GetQuelleStr(qint32 MID, qint32 QBezKat, const QString &QKat = {});
// The designations of the record's sources whose category matches QKat
// (LIKE), in their sort order; ["-"] when there are none.
QStringList GetQuellenArray(qint32 MID, qint32 QBezKat, const QString &QKat);

// The same texts for every record at once: a list of many records reads
// each kind with one statement instead of one per row (every statement has
// its own cost, on SQLite the lock and file checks). of(MID) answers what
// the single function answers for MID. The constructor reads; a failed read
// or a refused table throws SedimoError for the list's own error dialog.
class BfnInXTexts
{
public:
    BfnInXTexts(const QString &tblName, const QString &FieldName);
    QString of(qint32 MID) const { return m_texts.value(MID); }

private:
    QHash<qint32, QString> m_texts;
};

class MasseTexts
{
public:
    MasseTexts();
    QString of(qint32 fndID) const { return m_texts.value(fndID); }

private:
    QHash<qint32, QString> m_texts;
};

class QuelleTexts
{
public:
    explicit QuelleTexts(qint32 QBezKat, const QString &QKat = {});
    QString of(qint32 MID) const { return m_texts.value(MID); }

private:
    QHash<qint32, QString> m_texts;
};

// GetQuellenArray of every record at once (["-"] for one without sources).
class QuellenArrays
{
public:
    QuellenArrays(qint32 QBezKat, const QString &QKat);
    QStringList of(qint32 MID) const
    {
        return m_arrays.value(MID, QStringList{QStringLiteral("-")});
    }

private:
    QHash<qint32, QStringList> m_arrays;
};

} // namespace mExportDB
