// Value literals of the export and import statements: dates in the form of
// the database kind, flags as text.
#include "mExportDB_sql.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"

#include <QDateTime>

namespace mExportDB {
namespace {

// The date a value stands for; invalid when it is none. Numbers are not
// dates here, even though they could be read as day counts.
QDateTime dateOf(const FieldValue &value)
{
    if (value.isDate() || value.isText())
        return value.toDateTime();
    return QDateTime();
}

// Midnight counts as no time.
bool hasTimePart(const QDateTime &dt)
{
    return dt.time() != QTime(0, 0);
}

} // namespace

QString getSQLDate(const FieldValue &value, bool forceOracle, bool forceJet, bool dropTime)
{
    const QDateTime dt = dateOf(value);
    if (!dt.isValid())
        return QStringLiteral("NULL");
    const int kind = Module1::dbKind();
    const bool withTime = hasTimePart(dt) && !dropTime;

    const bool jetForm = forceJet || (kind != 1 && kind != 2 && !forceOracle);
    const bool oracleForm = !jetForm && (forceOracle || kind == 1);

    // The patterns hold only digits and fixed separators: the same text
    // whatever the user's locale.
    if (jetForm) {
        return QLatin1Char('#')
               + dt.toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                      : QStringLiteral("yyyy-MM-dd"))
               + QLatin1Char('#');
    }
    if (oracleForm) {
        if (withTime)
            return QStringLiteral("TO_DATE('") + dt.toString(QStringLiteral("MM-dd-yyyy hh:mm:ss"))
                   + QStringLiteral("','MM-DD-YYYY HH24:MI:SS')");
        return QStringLiteral("TO_DATE('") + dt.toString(QStringLiteral("MM-dd-yyyy"))
               + QStringLiteral("','MM-DD-YYYY')");
    }
    // PostgreSQL reads neither "#" form nor needs TO_DATE: a typed literal.
    return QStringLiteral("TIMESTAMP '")
           + dt.toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                  : QStringLiteral("yyyy-MM-dd"))
           + QLatin1Char('\'');
}

QString getDateText(const FieldValue &value, bool dropTime)
{
    const QDateTime dt = dateOf(value);
    if (!dt.isValid())
        return QString();
    if (dropTime || !hasTimePart(dt))
        return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString boolToText(qint16 value)
{
    if (value == 0)
        return QStringLiteral("False");
    if (value == -1)
        return QStringLiteral("True");
    return QString();
}

} // namespace mExportDB
