#include "core/NumberText.h"

#include <QLocale>

#include <cmath>

namespace NumberText {

namespace {

// The exact text of a value with a short binary fraction (m / 2^k, as the
// pixel sizes and pixel centres of tiles are) when it has at most 15
// significant digits between 10^-4 and 10^15: then the 15-digit form is that
// exact text, and it is found without the slow general conversion.
bool numberTextShortFraction(double value, QString *out)
{
    const double a = std::fabs(value);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    quint64 five = 1;
    for (int k = 1; k <= 16; ++k) {
        five *= 5;
        const double scaled = std::ldexp(a, k); // exact
        if (scaled >= 9007199254740992.0)      // 2^53
            return false;
        if (scaled != std::trunc(scaled))
            continue;
        // a = whole + fraction / 10^k, the last fraction digit a 5.
        const quint64 m = quint64(scaled);
        const quint64 whole = m >> k;
        const quint64 fraction = (m & ((quint64(1) << k) - 1)) * five;
        const QString digits = QString::number(fraction).rightJustified(k, QLatin1Char('0'));
        int significant = k;
        if (whole > 0)
            significant += int(QString::number(whole).size());
        else
            for (QChar c : digits) {
                if (c != QLatin1Char('0'))
                    break;
                --significant;
            }
        if (significant > 15)
            return false;
        *out = (value < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
               QLatin1Char('.') + digits;
        return true;
    }
    return false;
}

} // namespace

QString shortest(double value)
{
    // QString::number never uses the locale.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString fifteenDigits(double value)
{
    // A whole number below 10^15 has at most 15 digits and is written as it
    // is; the grid of a tile export asks for six of them a tile, and the
    // 15-digit form of a double is slow.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text;
    if (numberTextShortFraction(value, &text))
        return text;
    // QString::number never uses the locale: "." and no grouping.
    return QString::number(value, 'g', 15);
}

} // namespace NumberText
