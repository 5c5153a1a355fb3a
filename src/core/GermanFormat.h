#pragma once

#include <QString>

class QDate;
class QDateTime;

// The German forms of numbers and dates that windows show and users type,
// pinned explicitly instead of taken from the machine's locale (whose short
// date has two-digit years and whose numbers group digits).
namespace GermanFormat {

// "dd.MM.yyyy"; "" for an invalid date.
QString date(const QDate &d);
// "dd.MM.yyyy hh:mm:ss"; "" for an invalid moment.
QString dateTime(const QDateTime &dt);
// A typed German date: day, month and four-digit year with dots, optionally
// followed by a time of hours and minutes, with or without seconds
// ("1.3.2024", "01.03.2024 14:05", "01.03.2024 14:05:30"); blanks around it
// and repeated blanks inside it do not count. Invalid for anything else.
QDateTime typedDateTime(const QString &typed);

// The shortest text that reads back as the same double, with a decimal comma
// and no digit grouping ("1234,5", "-0,1", "100000000000000000000").
QString number(double value);
// A sum of money as a whole number with a dot between groups of three
// digits ("12.345", "-1.234.567"), rounded half away from zero; "" for 0,
// which shows no digits.
QString grouped(double value);
// With exactly `decimals` decimal places (rounded as the C library rounds
// the binary value), decimal comma, no grouping.
QString number(double value, int decimals);

// Reads a typed decimal into its plain form "[-]digits[.digits]" (leading
// zeros removed, the fraction kept as typed). Accepted, with blanks around:
//  - the German form: an optional sign, digits, an optional "," and digits
//    ("3,5", ",5", "-12,50"); dots may group the whole part in threes only
//    when a comma follows ("1.234,5");
//  - "." as decimal point only where it cannot be a thousands dot: the text
//    holds exactly one "." and no ",", and it is not 1-3 digits (not starting
//    with 0) followed by exactly 3 digits. So "1.5", "0.234" and "1234.567"
//    are read, while "1.234" is refused: typed in German it means 1234, in
//    English 1.234, and we do not guess.
// No exponents, no grouping without a comma. False when the text is not a
// decimal by these rules.
bool parseDecimal(const QString &typed, QString *plain = nullptr);
// The typed decimal as a double; ok reports whether it was read.
double toDouble(const QString &typed, bool *ok = nullptr);
// The typed decimal rounded on its decimal digits to at most `decimals`
// places, ties to the even digit ("2,345" -> "2,34", "2,355" -> "2,36"),
// with no binary floating point in between; German form, no grouping. A
// fraction that already fits is kept as typed. "" and ok false when the text
// is not a decimal or decimals is negative.
QString roundDecimal(const QString &typed, int decimals, bool *ok = nullptr);

// A number rounded on its decimal digits (ties to even) to at most this many
// decimals, in its shortest German form: 3510.0000001 -> "3510", 3500.125 ->
// "3500,125".
QString roundedShortest(double value, int decimals);
// A number rounded on its decimal digits (ties to even) to exactly `places`
// decimals, padded with zeros: 12.125 -> "12,12", 2.675 -> "2,68", 1234.5 ->
// "1234,50". Unlike number(value, decimals) it rounds the shortest decimal
// that reads back as the value, not the binary value. "" when the value is
// not finite.
QString fixed(double value, int places);
// A German decimal that has at most `places` decimals padded with zeros to
// exactly that many ("2,25" -> "2,250000" for six).
QString padded(const QString &german, int places);

// A number in its general text form, as lists and pages write numbers: 15
// significant digits, decimal comma, no grouping; no exponent for
// 1e-5 <= |v| < 1e15, else the mantissa and "E+nn"/"E-nn" ("1E+15").
QString generalNumber(double value);
// A moment in its general form: "dd.MM.yyyy", then " hh:mm:ss" unless the
// time is midnight; on the zero date 30.12.1899 the time alone.
QString generalDate(const QDateTime &dt);

} // namespace GermanFormat
