#include "VeldamarForms.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/mCreateGUID.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {
QString withoutBraces(QString s)
{
    s.remove(QLatin1Char('}'));
    s.remove(QLatin1Char('{'));
    return s;
}

[[noreturn]] void nullUse()
{
    throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                      QStringLiteral("mExportDB"));
}

// The moment a date column holds: a date value, or the text the file
// database stores ("yyyy-MM-dd hh:mm:ss", also with a "T", without seconds
// or without the time). Never read through the locale, and date and time
// apart, so that no time zone shifts an hour that a clock change skips.
struct Moment
{
    QDate date;
    QTime time;
};

Moment momentOf(const FieldValue &v)
{
    if (v.isDate()) {
        const QDateTime d = v.toDateTime();
        return {d.date(), d.time()};
    }
    const QString t = v.toString().trimmed();
    const QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) {
        if (t.size() == 10)
            return {day, QTime(0, 0)};
        const QChar sep = t.size() > 10 ? t.at(10) : QChar();
        if (sep == QLatin1Char(' ') || sep == QLatin1Char('T')) {
            const QString rest = t.mid(11);
            for (const char *form : {"HH:mm:ss", "HH:mm"}) {
                const qsizetype n = qsizetype(qstrlen(form));
                const QTime time = QTime::fromString(rest.left(n), QString::fromLatin1(form));
                // Fractions of a second a server may add are dropped.
                if (time.isValid() && (rest.size() == n || rest.at(n) == QLatin1Char('.')))
                    return {day, time};
            }
        }
    }
    throw SedimoError::typeMismatch(QStringLiteral("mExportDB"));
}

bool isNullish(const FieldValue &v)
{
    return v.isNull() || v.isEmpty();
}
} // namespace

namespace VeldamarForms {

QString guid(const FieldValue &v)
{
    if (v.isNull())
        nullUse();
    return withoutBraces(v.toString());
}

QString guidOrNil(const FieldValue &v, bool zeroIsEmpty)
{
    const FieldValue value = Module1::nzValue(v, FieldValue(kNilGuid), zeroIsEmpty);
    return withoutBraces(value.toString());
}

QString text(const FieldValue &v)
{
    return isNullish(v) ? QString() : v.toString();
}

QString asIs(const FieldValue &v)
{
    if (v.isNull())
        nullUse();
    return v.toString();
}

QString date(const FieldValue &v, const QString &nullText)
{
    if (isNullish(v) || v.toString().trimmed().isEmpty())
        return nullText;
    return momentOf(v).date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timestamp(const FieldValue &v)
{
    if (isNullish(v) || v.toString().trimmed().isEmpty())
        return QStringLiteral("1900-01-01T00:00:00.000");
    const Moment m = momentOf(v);
    return m.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           m.time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(".000");
}

QString newId()
{
    return withoutBraces(mCreateGUID::newGUIDString());
}

} // namespace VeldamarForms
