#include "core/db/Navigation_duplicates.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/RecordLookupSteps.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"

namespace Navigation {

qint32 isDoubleName(const QString &tbName, const QString &fieldName, const QString &fieldValue,
                    const QString &secondField, qint32 secondValue, const QString &thirdField,
                    qint32 thirdValue)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function isDoubleName(tbName As String, fieldName "
                                        "As String, fieldValue As String, Optional field2 As "
                                        "String, Optional value2 As Long, Optional field3 As "
                                        "String, Optional value3 As Long) As Long"));
    scope.param(QStringLiteral("tbName"), tbName);
    scope.param(QStringLiteral("fieldName"), fieldName);
    scope.param(QStringLiteral("fieldValue"), fieldValue);
    qint32 value = 0;
    RecordLookup::runLookup(
        scope,
        [&] {
            // The value is a typed or imported number or name: "12_1" is not
            // "1201", so it is compared as it is, never as a pattern.
            QString sql = QStringLiteral("SELECT * FROM ") + tbName + QStringLiteral(" WHERE ")
                          + sqlEqualsText(fieldName, fieldValue);
            if (!secondField.isEmpty())
                sql += QStringLiteral(" AND ") + secondField + QStringLiteral(" = ")
                       + QString::number(secondValue);
            // A number matched against a number's text without wildcards is
            // plain equality, which the server can also compare on an
            // integer column.
            if (!thirdField.isEmpty())
                sql += QStringLiteral(" AND ") + thirdField + QStringLiteral(" = ")
                       + QString::number(thirdValue);
            return sql;
        },
        [&] { value = 0; }, [&](Recordset &rs) { value = rs.field(0).toLong(); });
    // Handed back only after the recordset is closed: leaving the error
    // dialog reads as "not taken yet".
    return scope.left() ? 0 : value;
}

} // namespace Navigation
