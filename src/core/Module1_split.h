#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The splitters of record numbers and of pasted or loaded text blocks.
// A digit is one of 0 to 9 only.
namespace Module1 {

// Cuts an upper-cased record number into (leading digits, first run of
// non-digits trimmed of blanks, following digits); later runs are dropped.
// Every caller passes 2 as the highest part index. Registers with the error
// reporter.
QStringList splitWithoutDelimeter(const QString &number, qint32 highest = 2);
// (leading digits, rest of the upper-cased text trimmed); both empty when the
// text does not begin with a digit. With a width above 0 the digits are
// padded with zeros to it. Registers with the error reporter.
QStringList splitNumberAndText(const QString &text, qint32 width);

// A table of texts: rows[line][column].
using TextTable = QList<QStringList>;
// Lines at CR LF, columns at the delimiter; the first line fixes the number
// of columns. A line that is empty or reads as 0 leaves its row empty. A
// later line with more fields is an error through the reporter; leaving
// then returns an empty table. Registers with the error reporter.
TextTable SplitStringLines(const QString &text, const QString &delimiter);

} // namespace Module1
