/*
 * Keeps decimal numbers as qint64 counts of 1/Scale, so sums are exact and only conversion,
 * products and quotients round. Arithmetic runs in __int128 and comes back through one range
 * check, which throws instead of wrapping.
 */
#include "DxfFixed.h"

#include "core/GermanFormat.h"
#include "core/SedimoError.h"

#include <cmath>
#include <limits>

namespace {

QString fixedSource() { return QStringLiteral("DxfFixed"); }

DxfFixed checkedRaw(__int128 raw)
{
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min())
        throw SedimoError::overflow(fixedSource());
    return DxfFixed::fromRaw(qint64(raw));
}

// num / den rounded to the nearest integer, ties to the even one.
__int128 roundedQuotient(__int128 num, __int128 den)
{
    // The sign moves to the numerator so that the remainder can be compared with a positive den.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    // C++ division truncates toward zero; this makes it a floor. For -5 / 2, q = -2 and r = -1
    // become -3 and 1; the tie then finds q odd and gives -2.
    if (r < 0) {
        q -= 1;
        r += den;
    }
    const __int128 twice = r * 2;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    return q;
}

} // namespace

DxfFixed DxfFixed::fromDouble(double value)
{
    // With four decimals 9.2e14 becomes 9.2e18, just under the qint64 maximum of about 9.22e18.
    // NaN and infinities stop here too.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e14)
        throw SedimoError::overflow(fixedSource());
    // The shortest digits that give the double back, then rounded on those
    // digits; the German form is what the shared rounding reads.
    QString digits = QString::number(value, 'f', QLocale::FloatingPointShortest);
    digits.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const QString rounded = GermanFormat::roundDecimal(digits, 4, &ok);
    if (!ok)
        throw SedimoError::overflow(fixedSource());
    // The sign is put back last, since the whole part of -0,5 alone would lose it.
    const bool negative = rounded.startsWith(QLatin1Char('-'));
    const QString body = negative ? rounded.mid(1) : rounded;
    const int comma = body.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? body : body.left(comma);
    // Padding on the right gives the digits their place value: "1,5" yields 5000, not 5.
    const QString fraction = (comma < 0 ? QString() : body.mid(comma + 1)).leftJustified(4, QLatin1Char('0'));
    const qint64 raw = (whole.isEmpty() ? 0 : whole.toLongLong()) * Scale + fraction.toLongLong();
    return fromRaw(negative ? -raw : raw);
}

QString DxfFixed::text() const
{
    const bool negative = m_raw < 0;
    // The magnitude as unsigned, so the smallest count has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString out = QString::number(magnitude / quint64(Scale));
    quint64 fraction = magnitude % quint64(Scale);
    if (fraction != 0) {
        // Leading zeros must return before trailing ones go: 50 becomes "0050", then "005".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + out : out;
}

DxfFixed operator+(DxfFixed a, DxfFixed b) { return checkedRaw(__int128(a.m_raw) + b.m_raw); }

DxfFixed operator-(DxfFixed a, DxfFixed b) { return checkedRaw(__int128(a.m_raw) - b.m_raw); }

DxfFixed operator*(DxfFixed a, DxfFixed b)
{
    // The raw product carries Scale twice, so one is divided out.
    return checkedRaw(roundedQuotient(__int128(a.m_raw) * b.m_raw, DxfFixed::Scale));
}

DxfFixed operator/(DxfFixed a, DxfFixed b)
{
    if (b.m_raw == 0)
        throw SedimoError(11, QStringLiteral("Division durch Null"), fixedSource());
    // Scaling the numerator first keeps the decimals that integer division would drop.
    return checkedRaw(roundedQuotient(__int128(a.m_raw) * DxfFixed::Scale, b.m_raw));
}
