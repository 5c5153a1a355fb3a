#include "DxfFixed.h"

#include "core/SedimoError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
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
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e14)
        throw SedimoError::overflow(fixedSource());
    // The shortest digits that give the double back, then rounded on those
    // digits, ties to the even digit. A drawing converts three of these per
    // vertex: the digits are rounded in place, without texts.
    char digits[400]; // the longest fixed form of a tiny value fits
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        throw SedimoError::overflow(fixedSource());
    const char *at = digits;
    const char *const end = written.ptr;
    const bool negative = at != end && *at == '-';
    if (negative)
        ++at;
    qint64 whole = 0;
    for (; at != end && *at != '.'; ++at)
        whole = whole * 10 + (*at - '0');
    if (at != end)
        ++at; // the point
    qint64 fraction = 0;
    int kept = 0;
    for (; kept < 4 && at != end; ++kept, ++at)
        fraction = fraction * 10 + (*at - '0');
    for (int i = kept; i < 4; ++i)
        fraction *= 10;
    if (at != end) {
        const char next = *at++;
        bool restNonZero = false;
        for (; at != end && !restNonZero; ++at)
            restNonZero = *at != '0';
        if (next > '5' || (next == '5' && (restNonZero || fraction % 2 == 1)))
            ++fraction; // a carry into the whole part is the same sum
    }
    const qint64 raw = whole * Scale + fraction;
    return fromRaw(negative ? -raw : raw);
}

QString DxfFixed::text() const
{
    char buffer[kTextSize];
    return QString::fromLatin1(buffer, write(buffer));
}

int DxfFixed::write(char *out) const
{
    const bool negative = m_raw < 0;
    // The magnitude as unsigned, so the smallest count has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    char *at = out;
    if (negative)
        *at++ = '-';
    at = std::to_chars(at, out + kTextSize, magnitude / quint64(Scale)).ptr;
    quint64 fraction = magnitude % quint64(Scale);
    if (fraction != 0) {
        *at++ = '.';
        for (quint64 unit = quint64(Scale) / 10; fraction != 0; unit /= 10) {
            *at++ = char('0' + fraction / unit);
            fraction %= unit;
        }
    }
    return int(at - out);
}

DxfFixed operator+(DxfFixed a, DxfFixed b) { return checkedRaw(__int128(a.m_raw) + b.m_raw); }

DxfFixed operator-(DxfFixed a, DxfFixed b) { return checkedRaw(__int128(a.m_raw) - b.m_raw); }

DxfFixed operator*(DxfFixed a, DxfFixed b)
{
    return checkedRaw(roundedQuotient(__int128(a.m_raw) * b.m_raw, DxfFixed::Scale));
}

DxfFixed operator/(DxfFixed a, DxfFixed b)
{
    if (b.m_raw == 0)
        throw SedimoError(11, QStringLiteral("Division durch Null"), fixedSource());
    return checkedRaw(roundedQuotient(__int128(a.m_raw) * DxfFixed::Scale, b.m_raw));
}
