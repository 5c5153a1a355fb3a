#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FieldValue;

// General value, list and sorting helpers of the application module.
namespace Module1 {

// Runs of two or more separators become one separator, then blanks are
// trimmed at both ends. The marker is a character the text does not use
// otherwise (callers pass NUL); it is treated like a separator when present.
QString collapseRepeats(const QString &text, const QString &separator = QStringLiteral(" "),
                        const QString &marker = QString(QChar(0)));
// 17 texts "0"/"1": index 16 - i holds bit i (index 0 bit 16). Numbers of 0
// or less give seventeen "0"; 131072 or more throw SedimoError 9.
QStringList decToBinArray(qint32 number);
// Sorts in ascending field-value order (numbers by value, texts by
// character code, so capitals before small letters).
void quickSort(QList<FieldValue> &list);
// Sorts the elements low ... high only. Throws SedimoError 9 for indexes
// outside the list.
void quickSort(QList<FieldValue> &list, qint32 low, qint32 high);
// (smallest x, smallest y, largest x, largest y) over the pairs x0, y0, x1,
// y1, ...; the largest values start from 0. Throws SedimoError 9 when the
// list holds no pair or an odd number of values.
QList<double> getKoordExtent(const QList<double> &coords);
// True for a date, or a text that reads as one, whose day part is 0 (a pure
// time of day); other kinds are not converted and give False.
bool isTimeOnly(const FieldValue &value);

} // namespace Module1
