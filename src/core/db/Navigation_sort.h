#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Recordset;

// Sort keys of record numbers: "12a" is ordered by Sort1 = 12, Sort2 = "A",
// Sort3 = 0, so lists read 2, 10, 10a, 10b instead of 10, 10a, 10b, 2.
namespace Navigation {

// The text unless it is empty, else the default (a text of blanks is not
// empty).
QString ifEmpty(const QString &text, const QString &def);

// Writes Sort1, Sort2 and Sort3 of the current row from its record number
// field (found without regard to case; nothing is written when it is
// missing): the first nine digits of the leading number or 0, the text part
// or a single blank, the first nine digits of the trailing number or 0. The
// row is not saved.
void setSortKeys(Recordset &rs, const QString &fieldName);

// The keys of a record number as texts for INSERT statements: leading number
// (nine digits at most) or "0", text part or "", trailing number or "0".
QStringList getSortKeys(const QString &number);

// The same keys as the bound values of an INSERT: Sort1 and Sort3 as
// numbers, Sort2 as a text, "" when the number has no text part (never
// Null, which would sort apart on the two database kinds).
QVariantList sortKeyValues(const QString &number);

// Recomputes the keys of every row from the field of exactly that name
// (whole numbers, an empty text part stays empty) and saves each row.
// True when done; then the recordset is closed and the caller's handle
// cleared. Failures go to the error dialog; leaving returns false with the
// recordset still open.
bool ConvertSort(Recordset &rs, const QString &fieldName);

} // namespace Navigation
