#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// Record lists that leave the search window as a text file and come back as
// a criterion: the result id list ("Export_ID", then one id per line), the
// temporary object lists the main window collects and any text file of
// record numbers.
namespace ResultIdList {

enum class Kind { Features, FindGroups };

// The header line of a result id list.
inline QString header() { return QStringLiteral("Export_ID"); }

// The file's text: the header and every id, each line ending in CR LF, the
// ids in the given order; a Null id is written "N/A".
QString fileText(const QList<QVariant> &ids);
// Writes that text as Windows-1252, replacing any earlier content. Throws
// SedimoError when the file cannot be written.
void write(const QString &path, const QList<QVariant> &ids);

// What a file holds for the kind that loads it.
struct Entries
{
    bool ids = false; // record ids (else record numbers)
    QStringList entries;
};
// The entries of a file's text. A first line that is exactly the header
// makes the rest ids; otherwise the path decides: a temporary list of the
// kind ("tmp_Bef.txt", "tmp_F_Nr.txt") anywhere after the first character
// holds ids, any other file record numbers.
Entries entriesOf(const QString &fileText, const QString &path, Kind kind);

// The list condition of the entries (" tbBefund.BfnID IN (1, 2) " or
// " tbBefund.BfnNr IN ('12', 'O''1') "): only entries of 1 to 255
// characters, ids only when they are whole numbers (written as such),
// numbers as quoted literals. Empty when no entry is taken.
QString condition(const Entries &entries, Kind kind);

// The condition of the file at path: empty for a missing or empty file.
// Throws SedimoError when an existing file cannot be read.
QString loadCondition(const QString &path, Kind kind);

} // namespace ResultIdList
