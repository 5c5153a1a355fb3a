#pragma once

#include <QString>

namespace Navigation {

// The id (first column) of a row of table tbName whose column fieldName
// holds fieldValue, compared exactly and without regard to case; 0 when
// there is none. A non-empty secondField narrows to rows where it equals
// secondValue, a non-empty thirdField to rows where it equals thirdValue.
// Table and column names are the program's own, never outside input.
qint32 isDoubleName(const QString &tbName, const QString &fieldName, const QString &fieldValue,
                    const QString &secondField = QString(), qint32 secondValue = 0,
                    const QString &thirdField = QString(), qint32 thirdValue = 0);

} // namespace Navigation
