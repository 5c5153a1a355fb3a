#include "FieldValue.h"

#include "NumberText.h"
#include "SedimoError.h"

#include <QLocale>
#include <QObject>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// Day 0 of the numeric date form, so 01.01.1900 is day 2. A date value lying on this day is
// treated as a pure time of day.
const QDate kOleEpoch(1899, 12, 30);

// Numbers for which this holds are compared and printed as 64-bit integers, because a double loses
// digits above 2^53.
bool isWholeType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// 29.12.1899 06:00 is day -1 with fraction 0.25 and gives -1.25, not -0.75; dateFromOle relies on
// this form.
double oleDateOf(const QDateTime &dt)
{
    const qint64 days = kOleEpoch.daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Negative OLE dates count the fraction away from zero.
    return days >= 0 ? days + frac : days - frac;
}

// Reverses oleDateOf: trunc cuts towards zero, so -1.25 splits into day -1 and 0.25, which is
// 29.12.1899 06:00 again. Between -1 and 0 the sign is lost: -0.25 and 0.25 both mean 06:00 on day
// 0.
QDateTime dateFromOle(double d)
{
    const double whole = std::trunc(d);
    const double frac = std::fabs(d - whole);
    QDateTime dt(kOleEpoch.addDays(static_cast<qint64>(whole)), QTime(0, 0));
    // Adding milliseconds to the date, rather than building a QTime, lets a fraction that rounds
    // up to the full 86400000 roll over into the next day.
    return dt.addMSecs(static_cast<qint64>(std::llround(frac * 86400000.0)));
}

// A form has to fit the whole text, so "05.03.2024" falls through the date-time forms to the date
// forms. Without any match the result is an invalid QDateTime, not an exception.
QDateTime parseDateText(const QString &text)
{
    const QString t = text.trimmed();
    static const char *const dateTimeForms[] = {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm",
                                                "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss",
                                                "yyyy-MM-dd hh:mm"};
    for (const char *f : dateTimeForms) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    static const char *const dateForms[] = {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"};
    for (const char *f : dateForms) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    static const char *const timeForms[] = {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"};
    // A time alone is placed on day 0, which makes toString show it as a time again.
    for (const char *f : timeForms) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid())
            return QDateTime(kOleEpoch, tm);
    }
    return QDateTime();
}

// Sort order of the kinds for operator<. Flag and Number must share a rank, because operator<
// compares them with each other by value.
int kindRank(FieldValue::Kind k)
{
    switch (k) {
    case FieldValue::Kind::Empty: return 0;
    case FieldValue::Kind::Null: return 1;
    case FieldValue::Kind::Flag:
    case FieldValue::Kind::Number: return 2;
    case FieldValue::Kind::Date: return 3;
    case FieldValue::Kind::Text: return 4;
    case FieldValue::Kind::Object: return 5;
    case FieldValue::Kind::List: return 6;
    }
    return 7;
}

} // namespace

bool NumberText::parse(const QString &text, double &out)
{
    out = 0;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The C locale would take "," as a thousands separator and read the
    // German "1,234" as 1234.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    double value = plain.toDouble(t, &ok);
    if (!ok) {
        static const QLocale de(QLocale::German, QLocale::Germany);
        value = de.toDouble(t, &ok);
    }
    // Infinity and NaN count as unreadable, so callers get a finite number whenever the result is
    // true.
    if (!ok || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

FieldValue::FieldValue(int v) : m_kind(Kind::Number), m_value(v) {}
// Unsigned, long and long long all widen to qlonglong, so a Number holds an int, a qlonglong or a
// double and isWholeType can tell them apart.
FieldValue::FieldValue(unsigned int v) : m_kind(Kind::Number), m_value(qlonglong(v)) {}
FieldValue::FieldValue(long v) : m_kind(Kind::Number), m_value(qlonglong(v)) {}
FieldValue::FieldValue(long long v) : m_kind(Kind::Number), m_value(qlonglong(v)) {}
FieldValue::FieldValue(double v) : m_kind(Kind::Number), m_value(v) {}
FieldValue::FieldValue(bool v) : m_kind(Kind::Flag), m_value(v) {}
FieldValue::FieldValue(const QString &v) : m_kind(Kind::Text), m_value(v) {}
FieldValue::FieldValue(const char *v) : m_kind(Kind::Text), m_value(QString::fromUtf8(v)) {}
FieldValue::FieldValue(const QDateTime &v) : m_kind(Kind::Date), m_value(v) {}
// A plain date gets midnight, so the Date kind holds a QDateTime here too and toString leaves the
// time out.
FieldValue::FieldValue(const QDate &v) : m_kind(Kind::Date), m_value(QDateTime(v, QTime(0, 0))) {}
FieldValue::FieldValue(const QList<FieldValue> &v) : m_kind(Kind::List), m_list(v) {}

FieldValue FieldValue::null()
{
    FieldValue f;
    f.m_kind = Kind::Null;
    return f;
}

// Takes no ownership: the QPointer clears itself when the object is destroyed, and isNothing turns
// true from then on.
FieldValue FieldValue::object(QObject *o)
{
    FieldValue f;
    f.m_kind = Kind::Object;
    f.m_object = o;
    return f;
}

FieldValue FieldValue::fromVariant(const QVariant &v)
{
    // Must come before the isNull test: an invalid QVariant also reports null, and Empty would
    // otherwise turn into Null.
    if (!v.isValid())
        return FieldValue();
    if (v.isNull())
        return null();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return FieldValue(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldValue(v.toDouble());
    case QMetaType::QString:
        return FieldValue(v.toString());
    case QMetaType::QByteArray:
        return FieldValue(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QDateTime:
        return FieldValue(v.toDateTime());
    case QMetaType::QDate:
        return FieldValue(v.toDate());
    case QMetaType::QTime:
        return FieldValue(QDateTime(kOleEpoch, v.toTime()));
    case QMetaType::QVariantList: {
        QList<FieldValue> list;
        const QVariantList src = v.toList();
        list.reserve(src.size());
        // Elements are converted recursively, so nested lists and Null elements keep their kinds.
        for (const QVariant &e : src)
            list.append(fromVariant(e));
        return FieldValue(list);
    }
    case QMetaType::QObjectStar:
        return object(v.value<QObject *>());
    default:
        break;
    }
    if (isWholeType(v))
        return FieldValue(v.toLongLong());
    // Other types that have a text form arrive as Text; a type without one becomes Empty, without
    // an error.
    if (v.canConvert<QString>())
        return FieldValue(v.toString());
    return FieldValue();
}

QString FieldValue::toString() const
{
    switch (m_kind) {
    case Kind::Empty:
    case Kind::Null:
    case Kind::Object:
    case Kind::List:
        return QString();
    case Kind::Text:
        return m_value.toString();
    case Kind::Flag:
        return m_value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case Kind::Number:
        if (isWholeType(m_value))
            return QString::number(m_value.toLongLong());
        {
            const double d = m_value.toDouble();
            // A whole double prints like an integer instead of being left to the 'g' form, which
            // may choose an exponent. The limit also keeps the cast well inside the qint64 range.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
                return QString::number(static_cast<qint64>(d));
            return QLocale::c().toString(d, 'g', QLocale::FloatingPointShortest);
        }
    case Kind::Date: {
        const QDateTime dt = m_value.toDateTime();
        // Only the day decides here, so day 0 at midnight prints "00:00:00" and not a date. This
        // test has to precede the midnight test.
        if (dt.date() == kOleEpoch)
            return dt.time().toString(QStringLiteral("hh:mm:ss"));
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    }
    return QString();
}

// Null, objects, lists and unreadable texts give 0 with ok false. Empty and dates succeed here
// although isNumeric denies them, so the two tests are not interchangeable.
double FieldValue::toDouble(bool *ok) const
{
    double d = 0;
    bool good = true;
    switch (m_kind) {
    case Kind::Number:
        d = m_value.toDouble();
        break;
    case Kind::Flag:
        d = m_value.toBool() ? -1 : 0;
        break;
    case Kind::Text:
        good = NumberText::parse(m_value.toString(), d);
        if (!good)
            d = 0;
        break;
    case Kind::Date:
        d = oleDateOf(m_value.toDateTime());
        break;
    case Kind::Empty:
        d = 0;
        break;
    default:
        good = false;
        break;
    }
    if (ok)
        *ok = good;
    return d;
}

bool FieldValue::isNumeric() const
{
    if (m_kind == Kind::Number || m_kind == Kind::Flag)
        return true;
    if (m_kind == Kind::Text) {
        double d;
        return NumberText::parse(m_value.toString(), d);
    }
    return false;
}

qint64 FieldValue::toLongLong() const
{
    if (m_kind == Kind::Number && isWholeType(m_value))
        return m_value.toLongLong();
    if (m_kind == Kind::Null)
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
    bool ok = false;
    const double d = toDouble(&ok);
    if (!ok)
        throw SedimoError::typeMismatch();
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and
    // restored at once; other floating-point code must not see the change.
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST); // ties go to the even neighbour
    const double r = std::nearbyint(d);
    std::fesetround(oldMode);
    // The limits lie just inside the qint64 range of about 9.22e18, so the cast below cannot
    // overflow.
    if (!std::isfinite(r) || r > 9.2e18 || r < -9.2e18)
        throw SedimoError::overflow();
    return static_cast<qint64>(r);
}

// The range is checked after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to
// 2147483648 and overflows.
qint32 FieldValue::toLong() const
{
    const qint64 v = toLongLong();
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        throw SedimoError::overflow();
    return static_cast<qint32>(v);
}

bool FieldValue::toBool() const
{
    switch (m_kind) {
    case Kind::Empty:
        return false;
    case Kind::Flag:
        return m_value.toBool();
    case Kind::Number:
        return m_value.toDouble() != 0;
    case Kind::Text: {
        // The words are tried before the number, in German and English, so the "Wahr" and "Falsch"
        // that toString writes read back. An empty text is neither word nor number and throws.
        const QString t = m_value.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        double d;
        if (NumberText::parse(t, d))
            return d != 0;
        throw SedimoError::typeMismatch();
    }
    case Kind::Null:
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
    default:
        throw SedimoError::typeMismatch();
    }
}

// Never throws itself: Empty, Null, flags, objects and lists give an invalid QDateTime, as does
// unreadable text. The number 1.5 gives 31.12.1899 12:00.
QDateTime FieldValue::toDateTime() const
{
    switch (m_kind) {
    case Kind::Date:
        return m_value.toDateTime();
    case Kind::Text:
        return parseDateText(m_value.toString());
    case Kind::Number:
        return dateFromOle(m_value.toDouble());
    default:
        return QDateTime();
    }
}

QVariant FieldValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Empty:
        return QVariant();
    case Kind::Null:
        // A typed but null QVariant, which fromVariant maps back to Null; an invalid one would
        // come back as Empty.
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Object:
        return QVariant::fromValue(m_object.data());
    case Kind::List: {
        QVariantList out;
        out.reserve(m_list.size());
        for (const FieldValue &e : m_list)
            out.append(e.toVariant());
        return out;
    }
    default:
        return m_value;
    }
}

// Null differs even from itself, so use isNull to test for it. Flags compare as -1 or 0: true
// equals the number -1, not 1.
bool FieldValue::operator==(const FieldValue &o) const
{
    if (m_kind == Kind::Null || o.m_kind == Kind::Null)
        return false;
    const bool num = m_kind == Kind::Number || m_kind == Kind::Flag;
    const bool onum = o.m_kind == Kind::Number || o.m_kind == Kind::Flag;
    if (num && onum) {
        // Comparing as doubles would make 9007199254740992 and 9007199254740993 equal.
        if (m_kind == Kind::Number && o.m_kind == Kind::Number && isWholeType(m_value)
            && isWholeType(o.m_value))
            return m_value.toLongLong() == o.m_value.toLongLong();
        return toDouble() == o.toDouble();
    }
    // No conversion across kinds: a date is unequal to its own day number.
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Empty:
        return true;
    case Kind::Text:
        return m_value.toString() == o.m_value.toString();
    case Kind::Date:
        return m_value.toDateTime() == o.m_value.toDateTime();
    case Kind::Object:
        return m_object.data() == o.m_object.data();
    case Kind::List:
        return m_list == o.m_list;
    default:
        return false;
    }
}

// Kinds are ordered by rank and values compared only within a rank. Two Nulls, two objects or two
// lists count as equivalent for sorting, even where operator== calls them different.
bool FieldValue::operator<(const FieldValue &o) const
{
    const int a = kindRank(m_kind), b = kindRank(o.m_kind);
    if (a != b)
        return a < b;
    switch (m_kind) {
    case Kind::Number:
    case Kind::Flag:
        if (m_kind == Kind::Number && o.m_kind == Kind::Number && isWholeType(m_value)
            && isWholeType(o.m_value))
            return m_value.toLongLong() < o.m_value.toLongLong();
        return toDouble() < o.toDouble();
    case Kind::Date:
        return m_value.toDateTime() < o.m_value.toDateTime();
    case Kind::Text:
        return m_value.toString() < o.m_value.toString();
    default:
        return false;
    }
}

namespace Module1 {

FieldValue nzValue(const FieldValue &value, const FieldValue &def, bool zeroIsEmpty)
{
    if (value.isNull() || value.isEmpty())
        return def;
    // The kinds are listed because objects and lists also have an empty text form but must pass
    // through unchanged.
    if ((value.isText() || value.isNumber() || value.isFlag() || value.isDate())
        && value.toString().isEmpty())
        return def;
    if (zeroIsEmpty && value.isNumeric()) {
        bool ok = false;
        if (value.toDouble(&ok) == 0 && ok)
            return def;
    }
    return value;
}

// Only a truly empty text gives 0; one made of blanks reaches toLong and throws a type mismatch,
// as do objects and lists.
qint32 nzLong(const FieldValue &value)
{
    if (value.isNull() || value.isEmpty())
        return 0;
    if (value.toString().isEmpty() && !value.isObject() && !value.isList())
        return 0;
    return value.toLong();
}

} // namespace Module1
