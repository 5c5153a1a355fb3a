/*
 * Judges the text of a search box and returns what to tell the user and whether the focus stays.
 * Both checks start from an Outcome that accepts and set only what differs. year() is strict about
 * the box being left but lenient about its partner, whose unusable value merely skips the
 * comparison.
 */
#include "search/CriteriaChecks.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_values.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace CriteriaChecks {

namespace {

const QString kInvalidYear = QStringLiteral("Bitte eine gültige Jahresangabe eingeben!");

// A whole year of 32 bits, blanks around and a sign allowed.
std::optional<qint32> wholeYear(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern lets any number of digits through, so the range is tested here: 2147483648
    // matches but does not fit.
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The partner's value: any number, rounded to whole years as a 32-bit
// conversion does (halves to even); none when it is no number or too large.
std::optional<qint32> partnerYear(const QString &text)
{
    if (!GermanFormat::parseDecimal(text))
        return std::nullopt;
    const double value = std::nearbyint(GermanFormat::toDouble(text));
    // Has to come before the cast, which is undefined for a double outside the range of the target
    // type.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace

Outcome year(const QString &own, const QString &partner, bool leavingTo)
{
    Outcome out;
    if (own.isEmpty())
        return out;
    const std::optional<qint32> ownYear =
        own.contains(QLatin1Char('.')) || own.contains(QLatin1Char(',')) ? std::nullopt
                                                                           : wholeYear(own);
    if (!ownYear) {
        out.message = kInvalidYear;
        out.keepFocus = true;
        return out;
    }
    const std::optional<qint32> other = partnerYear(partner);
    if (!other)
        return out;
    // Puts the two years in order whichever box is left. Leaving "from" with 1500 while "to" holds
    // 1400 gives to < from and is refused.
    const qint32 from = leavingTo ? *other : *ownYear;
    const qint32 to = leavingTo ? *ownYear : *other;
    if (to < from) {
        out.keepFocus = true;
        out.message =
            leavingTo
                ? QStringLiteral("Die Bis-Jahresangabe muss höher als die Von-Jahresangabe sein!")
                : QStringLiteral(
                      "Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!");
    }
    return out;
}

Outcome number(const QString &text)
{
    Outcome out;
    // Asked before the number test, so that an empty box is cleared and not refused as a wrong
    // format.
    if (Navigation::isEmptyValue(FieldValue(text))) {
        out.clear = true;
    } else if (!GermanFormat::parseDecimal(text)) {
        out.message = QStringLiteral("Bitte im numerischen Format eingeben!");
        out.keepFocus = true;
    }
    return out;
}

} // namespace CriteriaChecks
