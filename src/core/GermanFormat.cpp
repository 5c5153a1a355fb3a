#include "GermanFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace GermanFormat {
namespace {

// Accepts ASCII digits only. An empty text passes too, so callers test for emptiness themselves.
bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" with groups of three after a first group of one to three digits.
bool isGroupedWhole(const QString &s, QString *digits)
{
    // parse passes the same string as s and as digits. That works because s is split into copies
    // here and digits is written only after the last check; on failure it stays untouched.
    const QStringList groups = s.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        if (!allDigits(g) || g.isEmpty() || g.size() > 3 || (i > 0 && g.size() != 3))
            return false;
    }
    *digits = groups.join(QString());
    return true;
}

// A number kept as decimal digits, so nothing is lost to binary rounding between reading and
// writing.
struct Decimal
{
    bool negative = false;
    QString whole;    // without leading zeros, "0" at least
    QString fraction; // as typed
};

// Lets the writers drop the minus sign of a zero such as "-0,00".
bool isZero(const Decimal &d)
{
    for (QChar c : QString(d.whole + d.fraction))
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// "[-]digits[.digits]", the form the C locale reads.
QString plainText(const Decimal &d)
{
    QString s = (d.negative && !isZero(d) ? QStringLiteral("-") : QString()) + d.whole;
    if (!d.fraction.isEmpty())
        s += QLatin1Char('.') + d.fraction;
    return s;
}

// A single comma is the decimal sign, and dots before it must form groups of three: "1.234,5" is
// 1234.5. Several dots without a comma are refused. After a failure d may be partly filled and
// must not be used.
bool parse(const QString &typed, Decimal &d)
{
    QString t = typed.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        d.negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    QString whole, fraction;
    const qsizetype commas = t.count(QLatin1Char(','));
    const qsizetype dots = t.count(QLatin1Char('.'));
    if (commas > 1)
        return false;
    if (commas == 1) {
        const qsizetype at = t.indexOf(QLatin1Char(','));
        whole = t.left(at);
        fraction = t.mid(at + 1);
        if (dots > 0 && !isGroupedWhole(whole, &whole))
            return false;
    } else if (dots == 1) {
        const qsizetype at = t.indexOf(QLatin1Char('.'));
        whole = t.left(at);
        fraction = t.mid(at + 1);
        // "1.234" could mean 1234 or 1,234 and is refused rather than guessed. "0.125", "1.25" and
        // "1234.567" cannot be grouped thousands, so their dot is a decimal point.
        const bool couldBeThousands = !whole.isEmpty() && whole.size() <= 3 &&
                                      whole.at(0) != QLatin1Char('0') && fraction.size() == 3;
        if (couldBeThousands)
            return false;
    } else if (dots == 0) {
        whole = t;
    } else {
        return false;
    }
    // "5," and ",5" are accepted, a lone comma is not. A second sign fails here because it is no
    // digit.
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return false;
    qsizetype z = 0;
    // Stops before the last digit, so "007" becomes "7" and "000" stays "0".
    while (z + 1 < whole.size() && whole.at(z) == QLatin1Char('0'))
        ++z;
    d.whole = whole.isEmpty() ? QStringLiteral("0") : whole.mid(z);
    d.fraction = fraction;
    // A number is what a double holds: a run of digits beyond its range
    // (or so small that it vanishes) is refused rather than stored as
    // infinity or silently as 0.
    bool converts = false;
    const double value = QLocale::c().toDouble(plainText(d), &converts);
    return converts && std::isfinite(value);
}

QString german(const Decimal &d)
{
    QString s = (d.negative && !isZero(d)) ? QStringLiteral("-") : QString();
    s += d.whole;
    if (!d.fraction.isEmpty())
        s += QLatin1Char(',') + d.fraction;
    return s;
}

// Adds one to the last digit of a digit string, carrying to the left.
QString incremented(QString digits)
{
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
    }
    // Reached only when each digit was a 9: "99" becomes "100", one digit longer, which
    // roundDecimal allows for.
    return QLatin1Char('1') + digits;
}

} // namespace

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString dateTime(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
}

// simplified also collapses inner blanks, so "5.3.2024  8:05" matches. The one-letter fields
// accept one or two digits.
QDateTime typedDateTime(const QString &typed)
{
    const QString text = typed.simplified();
    for (const char *format : {"d.M.yyyy", "d.M.yyyy H:mm", "d.M.yyyy H:mm:ss"}) {
        const QDateTime at = QDateTime::fromString(text, QLatin1String(format));
        if (at.isValid())
            return at;
    }
    return QDateTime();
}

// Writes the fewest digits that read back as the same double, without exponent or group dots.
QString number(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0.0
    QString s = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString number(double value, int decimals)
{
    // Rounds the binary value, so 2.675 with two decimals gives "2,67", whereas roundDecimal turns
    // "2,675" into "2,68".
    QString s = QString::number(value, 'f', qMax(0, decimals));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool parseDecimal(const QString &typed, QString *plain)
{
    Decimal d;
    if (!parse(typed, d))
        return false;
    if (plain)
        *plain = plainText(d);
    return true;
}

// A refused text and a typed zero both return 0.0; only ok tells them apart.
double toDouble(const QString &typed, bool *ok)
{
    QString plain;
    bool good = parseDecimal(typed, &plain);
    double value = 0.0;
    if (good) {
        value = QLocale::c().toDouble(plain, &good);
        good = good && std::isfinite(value);
    }
    if (ok)
        *ok = good;
    return good ? value : 0.0;
}

// Rounds ties to the even digit: with two decimals "0,125" gives "0,12" and "0,135" gives "0,14".
// Shorter fractions are not filled up; padded does that.
QString roundDecimal(const QString &typed, int decimals, bool *ok)
{
    Decimal d;
    const bool good = decimals >= 0 && parse(typed, d);
    if (ok)
        *ok = good;
    if (!good)
        return QString();
    if (d.fraction.size() > decimals) {
        const QString rest = d.fraction.mid(decimals + 1);
        const QChar next = d.fraction.at(decimals);
        // Whole and fraction digits are joined so that a carry can cross the comma: "9,996" with
        // two decimals keeps "999", which becomes "1000" and then "10,00".
        QString kept = d.whole + d.fraction.left(decimals);
        bool restNonZero = false;
        for (QChar c : rest)
            restNonZero = restNonZero || c != QLatin1Char('0');
        const QChar lastKept = kept.back();
        // A 5 is a tie only if nothing but zeros follows; then the last kept digit decides, and an
        // odd one is rounded up.
        const bool up =
            next > QLatin1Char('5') ||
            (next == QLatin1Char('5') && (restNonZero || (lastKept.unicode() - '0') % 2 == 1));
        if (up)
            kept = incremented(kept);
        // Cut by counting from the right, since the carry may have added a digit on the left.
        d.whole = kept.left(kept.size() - decimals);
        d.fraction = kept.right(decimals);
    }
    return german(d);
}

QString roundedShortest(double value, int decimals)
{
    bool ok = false;
    const QString rounded = roundDecimal(number(value), decimals, &ok);
    if (!ok)
        return number(value);
    // Passing through a double drops trailing zeros, so "10,00" ends as "10".
    return number(toDouble(rounded));
}

// 1.5 with two places gives "1,50"; infinity, NaN or negative places give an empty text.
QString fixed(double value, int places)
{
    bool ok = false;
    const QString s = roundDecimal(number(value), places, &ok);
    return ok ? padded(s, places) : QString();
}

// Only adds zeros and never cuts: with two places "5" becomes "5,00" and "1,234" stays as it is.
QString padded(const QString &german, int places)
{
    const qsizetype comma = german.indexOf(QLatin1Char(','));
    const qsizetype have = comma < 0 ? 0 : german.size() - comma - 1;
    if (places <= 0 || have >= places)
        return german;
    QString s = german;
    if (comma < 0)
        s += QLatin1Char(',');
    return s + QString(places - have, QLatin1Char('0'));
}

QString generalNumber(double value)
{
    // Zero and non-finite values must leave here, because log10 below has no usable result for
    // them.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    const double a = std::fabs(value);
    QString s;
    if (a >= 1e-5 && a < 1e15) {
        // 15 significant digits written out in full, trailing zeros dropped.
        const int whole = int(std::floor(std::log10(a))) + 1;
        // For 1234.5 whole is 4, which leaves 11 decimals. For 0.05 it is -1 and gives 16, since
        // leading zeros are not significant digits.
        s = QString::number(value, 'f', qMax(0, 15 - whole));
        // Without a decimal point the trailing zeros belong to the number itself and must stay, as
        // in 100000000000000.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
    } else {
        // One digit before the point and 14 after it again make 15 significant digits; the zeros
        // are then cut from the mantissa alone, leaving "1,5E+15".
        s = QString::asprintf("%.14E", value); // "1.50000000000000E+15"
        const int e = int(s.indexOf(QLatin1Char('E')));
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        while (mant.endsWith(QLatin1Char('0')))
            mant.chop(1);
        if (mant.endsWith(QLatin1Char('.')))
            mant.chop(1);
        s = mant + QLatin1Char('E') + exp;
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString generalDate(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    const QTime t = dt.time();
    // Milliseconds are ignored, so half a second past midnight still prints only the date.
    const bool midnight = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    if (dt.date() == QDate(1899, 12, 30))
        return t.toString(QStringLiteral("hh:mm:ss"));
    const QString d = dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return midnight ? d : d + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace GermanFormat

// Rounds to a whole number, halves away from zero. Anything that rounds to 0, such as 0.4, gives
// an empty text.
QString GermanFormat::grouped(double value)
{
    const qlonglong whole = std::llround(value);
    if (whole == 0)
        return QString();
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Working from the right keeps the remaining positions valid: "1234567" becomes "1234.567",
    // then "1.234.567". The sign is added afterwards so that it does not count as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}
