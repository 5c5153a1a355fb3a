/*
 * Cuts record numbers and text blocks into parts. The two number splitters upper-case the text and
 * walk it character by character, starting the next part when digits give way to other characters
 * or the reverse. Each character is a reporter step of its own, so after an error the walk can go
 * on with the next one unless the user leaves. SplitStringLines first sizes its table by the first
 * line and then fills it line by line in the same way.
 */
#include "Module1_split.h"

#include "ErrPtnr.h"
#include "FieldValue.h"
#include "Navigation_values.h"
#include "SedimoError.h"
#include "mHelper.h"
#include "mStringFunctions.h"

namespace Module1 {
namespace {

const QString kSplitModule = QStringLiteral("Module1");

// QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Upper case character by character: QString::toUpper would turn "ß" into
// "SS" and so change the length and the sort key.
QString upperPerChar(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

} // namespace

QStringList splitWithoutDelimeter(const QString &number, qint32 highest)
{
    ErrPtnr::Scope scope(kSplitModule,
                         QStringLiteral("Function splitWithoutDelimeter() v Variant"));
    QStringList parts{QString(), QString(), QString()};
    QString text;
    // Part 0 is reserved for leading digits, so a text that starts otherwise begins at part 1.
    // "12a3" gives "12", "A", "3"; "ab7" gives "", "AB", "7".
    int index = 1;
    bool inDigits = false;
    scope.step([&] {
        text = upperPerChar(number);
        if (!text.isEmpty() && isDigit(text.at(0))) {
            index = 0;
            inDigits = true;
        }
    });
    bool stop = false;
    for (qsizetype i = 0; i < text.size() && !stop && !scope.left(); ++i) {
        const QChar c = text.at(i);
        scope.step([&] {
            if (isDigit(c) == inDigits) {
                // The index can be past the end here only with a highest above 2: the run was
                // counted before its first character failed, so its further characters fail too.
                if (index < 0 || index >= parts.size())
                    throw SedimoError::outOfRange(kSplitModule);
                parts[index] += c;
                return;
            }
            ++index;
            // With highest 2, the "B" of "12a3b" would open part 3; it ends the walk and is
            // dropped.
            if (index > highest) {
                stop = true;
                return;
            }
            inDigits = !inDigits; // the next run starts even if this character is lost
            if (index >= parts.size())
                throw SedimoError::outOfRange(kSplitModule);
            parts[index] += c;
        });
    }
    // Only the middle part can hold blanks, the outer two being digits: "12 a 3" gives "12", "A",
    // "3".
    scope.step([&] { parts[1] = mStringFunctions::trimBlanks(parts.at(1)); });
    return parts;
}

QStringList splitNumberAndText(const QString &text, qint32 width)
{
    ErrPtnr::Scope scope(kSplitModule, QStringLiteral("Function splitNumberAndText() v Variant"));
    QStringList result{QString(), QString()};
    QString upper;
    bool startsWithDigit = false;
    scope.step([&] {
        upper = upperPerChar(text);
        startsWithDigit = !upper.isEmpty() && isDigit(upper.at(0));
    });
    if (!startsWithDigit || scope.left())
        return result;
    int index = 0;
    // There is one change of part at most: "12a3" gives "12" and "A3", and with a width of 4
    // "0012" and "A3".
    bool inNumber = true;
    bool numberMode = true;
    bool stop = false;
    for (qsizetype i = 0; i < upper.size() && !stop && !scope.left(); ++i) {
        const QChar c = upper.at(i);
        scope.step([&] {
            const bool isNumber = isDigit(c) && numberMode;
            if (!isDigit(c))
                numberMode = false; // digits after the first non-digit belong to the text
            if (isNumber == inNumber) {
                result[index] += c;
                return;
            }
            ++index;
            if (index > 1) {
                stop = true;
                return;
            }
            result[index] += c;
            inNumber = !inNumber;
        });
    }
    scope.step([&] {
        // The number is converted only when padding is asked for. Without a width a digit run of
        // any length is kept as text; with one, "3000000000" overflows. The conversion also drops
        // leading zeros before the padding adds its own.
        if (width > 0) {
            bool ok = false;
            const qint32 n = result.at(0).toInt(&ok, 10);
            if (!ok) // only digits here, so more than 32 bits hold
                throw SedimoError::overflow(kSplitModule);
            result[0] = mHelper::padZeros(n, width);
        }
    });
    scope.step([&] { result[1] = mStringFunctions::trimBlanks(result.at(1)); });
    return result;
}

TextTable SplitStringLines(const QString &text, const QString &delimiter)
{
    ErrPtnr::Scope scope(kSplitModule, QStringLiteral("Function SplitStringLines() v Variant"));
    TextTable table;
    QStringList lines;
    qsizetype columns = 0;
    scope.step([&] { lines = mStringFunctions::splitToArray(text, QStringLiteral("\r\n")); });
    scope.step([&] {
        // Each row starts with its full number of empty columns, so blank and short lines need no
        // care later: "a;b" followed by "c" gives "a", "b" and "c", "".
        columns =
            lines.isEmpty() ? 0 : mStringFunctions::splitToArray(lines.first(), delimiter).size();
        table = TextTable(lines.size(), QStringList(columns, QString()));
    });
    for (qsizetype i = 0; i < lines.size() && !scope.left(); ++i) {
        scope.step([&] {
            // Zero counts as empty here: a line that is just "0" is a blank row.
            if (Navigation::isEmptyValue(FieldValue(lines.at(i)), false))
                return;
            const QStringList fields = mStringFunctions::splitToArray(lines.at(i), delimiter);
            QStringList &row = table[i];
            for (qsizetype j = 0; j < fields.size(); ++j) {
                // The fields that fit are already stored when this throws. If the user goes on,
                // the row keeps them and the next line follows.
                if (j >= columns)
                    throw SedimoError::outOfRange(kSplitModule);
                row[j] = fields.at(j);
            }
        });
    }
    // The table is handed over only at the end: leaving after an error loses it.
    if (scope.left())
        return TextTable();
    return table;
}

} // namespace Module1
