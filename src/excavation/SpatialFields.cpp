/*
 * Converts between what the coordinate and date boxes hold and what the columns store. Typed
 * coordinates have their points turned into commas before GermanFormat reads them, and stored ones
 * come back with six places. Dates pass through a digit formatter first and are then tried against
 * two patterns.
 */
#include "SpatialFields.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"

#include <QDateTime>

namespace SpatialFields {

namespace {

constexpr int Places = 6;

} // namespace

QString coordinateOnLeave(const QString &typed, bool *ok)
{
    if (ok)
        *ok = true;
    if (typed.isEmpty())
        return QString();
    QString text = typed;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return sixPlaceText(text, ok);
}

QString sixPlaceText(const QString &typed, bool *ok)
{
    bool good = false;
    const QString rounded = GermanFormat::roundDecimal(typed, Places, &good);
    if (ok)
        *ok = good;
    return good ? GermanFormat::padded(rounded, Places) : QString();
}

QString coordinateDisplay(const FieldValue &stored)
{
    // A stored 0 and a missing value look alike in the box, which matches coordinateValue storing
    // 0 for an empty box.
    if (Navigation::isEmptyValue(stored))
        return QString();
    return GermanFormat::fixed(stored.toDouble(), Places);
}

double coordinateValue(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return 0.0;
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return GermanFormat::toDouble(t, ok);
}

QDate createdDate(const QString &text, const QDate &today)
{
    if (Navigation::isEmptyValue(FieldValue(text)))
        return today;
    const QString formed = mHelper::formatDateDigits(text);
    // "5.3.2024" fails the first pattern, which wants two digits, and is read by the second.
    for (const char *form : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(formed, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QString createdDateDisplay(const FieldValue &stored)
{
    if (Navigation::isEmptyValue(stored))
        return QString();
    const QDateTime dt = stored.toDateTime();
    // A value that does not convert to a date is shown as its own text instead of vanishing.
    if (!dt.isValid())
        return stored.toString();
    if (dt.time() == QTime(0, 0))
        return GermanFormat::date(dt.date());
    return GermanFormat::dateTime(dt);
}

} // namespace SpatialFields
