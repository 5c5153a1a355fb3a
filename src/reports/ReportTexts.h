#pragma once

#include <QString>

class FieldValue;
class Recordset;

// The texts the catalogue writers put into a document, free of any window:
// values in the German form, the dating and coordinate lines, the column
// rules' name tests and the value forms of the block and the row layout.
namespace ReportTexts {

// A value as a catalogue shows it: numbers with a decimal comma and no
// grouping, dates "dd.MM.yyyy" with " hh:mm:ss" only when a time is set,
// flags and texts as they stand; "" for Null.
QString valueText(const FieldValue &v);

// A coordinate: Null counts as 0; two decimals, a half going to the even
// digit (0.125 -> "0,12", 0.375 -> "0,38"), decimal comma.
QString coordinate(const FieldValue &v);

// The dating text with its years: text, ", " and "a bis b" or the one year
// given (0 and Null count as no year); "" when the text is empty.
QString datingText(const QString &text, const FieldValue &from, const FieldValue &to);

// The coordinate line of a record, without its leading tab and line break:
// Gauss-Krüger when the easting is given, else local when X is given (with
// the height above sea level when given, else the levelling height), else
// the height above sea level alone; "" when none is given.
QString coordinateLine(const Recordset &rs);

// A material text less a trailing ", " (twice at most); "" when it has three
// characters or fewer.
QString material(const QString &text);

// A column name in upper case character by character ("ß" stays "ß"):
// the column rules compare names in this form.
QString upperName(const QString &name);
// True when the column name is `upper` exactly or in upper case per character.
bool isColumn(const QString &name, const QString &upper);
// The index of the first column named so (exact or upper case per
// character); -1 when there is none.
int columnIndex(const Recordset &rs, const QString &upper);

// The value of that column; a missing column is error 3265, as the
// recordset reports it.
FieldValue column(const Recordset &rs, const QString &upper);
// The documentation scheme of the record ("AsgZeit").
qint32 scheme(const Recordset &rs);

// The first character in upper case.
QString upperFirst(const QString &text);
// A tab after each line break inside the text; line breaks become CR LF.
QString tabbedLines(const QString &text);
// A value of the block layout: first character upper case, a tab after each
// line break inside it (continuation lines stay in the value column); line
// breaks become CR LF.
QString blockValue(const QString &text);
// A value of the row layout: first character upper case, each line break
// replaced by `joint`.
QString rowValue(const QString &text, const QString &joint = QStringLiteral(". "));

// The years of a feature's dating, for four-digit years: a span of 32 or 33
// years as the century and third of the end year ("13. Jahrhundert,
// 2. Drittel"; an end year ending in 00 to 32 is the first third), a span of
// 99 years within one century as that century ("13. Jahrhundert"), any other
// span as "1250 - 1350".
QString yearsText(qint32 from, qint32 to);

// A burial's body height from the stored lower and upper values in cm
// ("." or "," as decimal mark; Null and "" count as 0): the mean in metres
// with two decimals, " m +/- ", half the range in whole cm, " cm"
// ("1,65 m +/- 5 cm"); "---" when the lower value is not above 0. An upper
// value of 0 or below the lower one is taken as the lower one. A value that
// is no number is an error (13).
QString bodyHeight(const FieldValue &from, const FieldValue &to);

// The printable part of a burial's working notes: everything before a line
// ending in "___", else only the lines beginning with "*" or a tab and "*";
// every "*" removed, each line followed by CR LF; "" when none is printable.
QString printablePart(const QString &text);

// A configured term as a column alias of a catalogue statement: quoted as
// a name, whatever quotes or brackets it holds.
QString termAlias(const QString &term);

// Empty for the writers: Null, "", a zero date, 0 and a text that reads as 0.
bool isEmpty(const FieldValue &v);

} // namespace ReportTexts
