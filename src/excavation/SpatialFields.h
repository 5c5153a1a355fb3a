#pragma once

#include <QDate>
#include <QString>

class FieldValue;

// The field rules that the trench window and the area and profile window
// share: corner coordinates (and the level) typed with a point or a comma,
// and the created date. Pure functions, so the rules are checked without a
// window.
namespace SpatialFields {

// The coordinate box's text once the box is left: "" stays ""; otherwise
// every "." counts as the decimal comma, and the number is rounded on its
// digits to six places (ties to even) and shown as "0,000000". ok is false
// (and "" returned) for anything that is not a German decimal without
// grouping after that replacement: "1.234,5" becomes "1,234,5" and is
// refused, whereas "1.234" becomes "1,234000".
QString coordinateOnLeave(const QString &typed, bool *ok = nullptr);

// A typed decimal read by the German rule of GermanFormat::parseDecimal
// ("1.234" is refused as ambiguous), rounded on its digits to six places
// (ties to even) and shown as "0,000000"; "" and ok false for anything
// else.
QString sixPlaceText(const QString &typed, bool *ok = nullptr);

// A stored coordinate as the box shows it: empty for Null and 0, else the
// six-place form.
QString coordinateDisplay(const FieldValue &stored);

// The value a coordinate box stores: 0 for an empty box, else the number
// its text denotes (point or comma). ok is false for any other text, which
// must never reach the column.
double coordinateValue(const QString &text, bool *ok = nullptr);

// The created date a box stores: an empty box (or "0") gives today; eight
// digits are read as DDMMYYYY; "dd.MM.yyyy" and "d.M.yyyy" are read. An
// invalid date for anything else.
QDate createdDate(const QString &text, const QDate &today);

// A stored created date as the box shows it: "dd.MM.yyyy", with the time
// only when it is not midnight; empty for Null and an empty value.
QString createdDateDisplay(const FieldValue &stored);

} // namespace SpatialFields
