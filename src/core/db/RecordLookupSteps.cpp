/*
 * Runs small lookups as a series of error-scope steps that pass their results on through captured
 * locals.
 */
#include "core/db/RecordLookupSteps.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

namespace RecordLookup {

void runLookup(ErrPtnr::Scope &scope, const std::function<QString()> &buildSql,
               const std::function<void()> &noRow, const std::function<void(Recordset &)> &read)
{
    Recordset rs;
    // Starts as true so that a query or row test that failed leads to noRow, not to reading a
    // closed recordset.
    bool empty = true;
    scope.step([&] { rs = Navigation::executeSQL(buildSql()); });
    scope.step([&] {
        // Without this check, isEOF() would raise 3704 instead of 91.
        requireOpen(rs);
        empty = rs.isEOF() && rs.isBOF();
    });
    scope.step([&] {
        if (empty)
            noRow();
        else
            read(rs);
    });
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
}

void requireOpen(const Recordset &rs)
{
    if (!rs.isOpen())
        throw SedimoError::objectNotSet();
}

QString textOf(const FieldValue &value)
{
    if (value.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
    return value.toString();
}

qint32 byIdLong(ErrPtnr::Scope &scope, const QString &sql, qint32 noRow)
{
    qint32 value = 0;
    runLookup(
        scope, [&] { return sql; }, [&] { value = noRow; },
        [&](Recordset &rs) { value = rs.field(0).toLong(); });
    // Leaving overrides whatever value was set before, noRow included.
    return scope.left() ? 0 : value;
}

} // namespace RecordLookup
