#include "core/GermanFormat.h"
#include "core/TextLiterals.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace gf = GermanFormat;

TEST(GermanFormat, DatesHaveFourDigitYears)
{
    EXPECT_EQ(gf::date(QDate(2026, 12, 16)), u("16.12.2026"));
    EXPECT_EQ(gf::date(QDate(1999, 1, 2)), u("02.01.1999"));
    EXPECT_EQ(gf::dateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), u("05.03.2024 07:08:09"));
    // An invalid date gives empty text and not a placeholder.
    EXPECT_EQ(gf::date(QDate()), QString());
}

// Refused input is expected as an invalid QDateTime. Outer blanks and a double space before the
// time are accepted, and a missing time means midnight. A bad part refuses the whole text:
// "01.03.2024 25:00" isn't read as the date alone.
TEST(GermanFormat, ATypedDateTakesATimeWithOrWithoutSecondsAndNothingElse)
{
    const struct
    {
        const char *typed;
        QDateTime read;
    } cases[] = {
        {"1.3.2024", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {" 01.03.2024 ", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"01.03.2024 14:05", QDateTime(QDate(2024, 3, 1), QTime(14, 5))},
        {"01.03.2024  7:05:30", QDateTime(QDate(2024, 3, 1), QTime(7, 5, 30))},
        {"31.05.2027 23:59", QDateTime(QDate(2027, 5, 31), QTime(23, 59))},
        {"31.02.2024", QDateTime()},
        {"1.3.24", QDateTime()},
        {"2024-03-01", QDateTime()},
        {"01.03.2024 25:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GermanFormat::typedDateTime(QString::fromUtf8(c.typed)), c.read) << c.typed;
}

TEST(GermanFormat, NumbersUseADecimalCommaWithoutGrouping)
{
    EXPECT_EQ(gf::number(1234.5), u("1234,5"));
    EXPECT_EQ(gf::number(-0.1), u("-0,1"));
    EXPECT_EQ(gf::number(1234567.0), u("1234567"));
    // Negative zero loses its sign, and the next value is written out in full instead of with an
    // exponent.
    EXPECT_EQ(gf::number(-0.0), u("0"));
    EXPECT_EQ(gf::number(1e20), u("100000000000000000000"));
    EXPECT_EQ(gf::number(1234.5, 2), u("1234,50"));
    EXPECT_EQ(gf::number(3.0, 0), u("3"));
}

// A single dot followed by exactly three digits is refused if it could be a thousands dot, as in
// "1.234". It counts as a decimal point where grouping is impossible: "0.234" starts with a zero,
// "1234.567" has four digits before the dot and "12.3456" four after it. Once a comma is present,
// dots must separate groups of three, so "12.34,5" is refused.
TEST(GermanFormat, ParseDecimalAcceptsTheDotOnlyWhereItCannotGroup)
{
    struct Case
    {
        const char *typed;
        const char *plain; // nullptr: refused
    };
    const Case cases[] = {
        {"3,5", "3.5"},
        {" -12,50 ", "-12.50"},
        {",5", "0.5"},
        {"+7", "7"},
        {"007", "7"},
        {"0", "0"},
        {"-0,0", "0.0"},
        {"1.234,5", "1234.5"},
        {"12.345.678,9", "12345678.9"},
        {"1.5", "1.5"},
        {"0.234", "0.234"},
        {"1234.567", "1234.567"},
        {"12.3456", "12.3456"},
        {"1.234", nullptr}, // German thousands or English decimal: not guessed
        {"123.456", nullptr},
        {"1.234.567", nullptr},
        {"1,2,3", nullptr},
        {"12.34,5", nullptr},
        {"1.2.3", nullptr},
        {"", nullptr},
        {",", nullptr},
        {"1e5", nullptr},
        {"abc", nullptr},
        {"1 234", nullptr},
        {"--1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString plain;
        const bool ok = gf::parseDecimal(u(c.typed), &plain);
        EXPECT_EQ(ok, c.plain != nullptr);
        if (c.plain && ok) {
            EXPECT_EQ(plain, u(c.plain));
        }
    }
    bool ok = false;
    EXPECT_DOUBLE_EQ(gf::toDouble(u("2,25"), &ok), 2.25);
    EXPECT_TRUE(ok);
    // ok is still true from the call before, so the check shows that a refusal really writes
    // false.
    gf::toDouble(u("1.234"), &ok);
    EXPECT_FALSE(ok);
}

// Size matters as well as spelling. A 1 with 308 zeros still fits a double, while 400 nines are
// too large. A 1 after 400 zeros behind the comma is too small and is refused instead of being
// read as 0. Long fractions are fine: 400 fives give 5/9.
TEST(GermanFormat, TypedDecimalIsReadOnlyWhenADoubleHoldsIt)
{
    struct Case
    {
        QString typed;
        bool read;
        double value; // when read
    };
    const Case cases[] = {
        {u("nan"), false, 0},
        {u("inf"), false, 0},
        {u("-inf"), false, 0},
        {u("+inf"), false, 0},
        {u("1e400"), false, 0},
        {QString(400, QLatin1Char('9')), false, 0},
        {u("-") + QString(400, QLatin1Char('9')) + u(",5"), false, 0},
        {u("0,") + QString(400, QLatin1Char('0')) + u("1"), false, 0},
        {u("1") + QString(308, QLatin1Char('0')), true, 1e308},
        {u("0,") + QString(400, QLatin1Char('5')), true, 5.0 / 9.0},
        {u("1,5"), true, 1.5},
        {u("1.000,5"), true, 1000.5},
        {u("-0,25"), true, -0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        // Preset to the opposite of the expected result, so a call that never sets the flag fails
        // the check.
        bool ok = !c.read;
        const double d = gf::toDouble(c.typed, &ok);
        EXPECT_EQ(ok, c.read);
        // Refused text has to return 0.0, so only the flag tells it from a typed zero.
        EXPECT_DOUBLE_EQ(d, c.read ? c.value : 0.0);
        EXPECT_EQ(gf::parseDecimal(c.typed), c.read);
        bool rounded = !c.read;
        gf::roundDecimal(c.typed, 6, &rounded);
        EXPECT_EQ(rounded, c.read);
    }
}

// A tie goes to the even digit: "2,345" gives 2,34 but "2,355" gives 2,36, and "2,3451" lies above
// the tie and gives 2,35. A carry can lengthen the number, as "9,995" becomes 10,00. Shorter input
// isn't padded, so "1,2" stays as it is, and a result of zero loses its minus.
TEST(GermanFormat, RoundDecimalWorksOnTheDigitsHalfToEven)
{
    struct Case
    {
        const char *typed;
        int decimals;
        const char *rounded;
    };
    const Case cases[] = {
        {"2,345", 2, "2,34"},
        {"2,355", 2, "2,36"},
        {"2,3451", 2, "2,35"},
        {"2,5", 0, "2"},
        {"3,5", 0, "4"},
        {"-2,5", 0, "-2"},
        {"-3,5", 0, "-4"},
        {"9,995", 2, "10,00"},
        {"0,125", 2, "0,12"},
        {"0,135", 2, "0,14"},
        {"1,2", 2, "1,2"},
        {"-0,004", 2, "0,00"},
        {"999,5", 0, "1000"},
        {"1.5", 0, "2"},
        {"1.234,565", 2, "1234,56"},
        // 1.015 is 1.01499999... in binary: binary rounding would give 1,01.
        {"1,015", 2, "1,02"},
        {"2,675", 2, "2,68"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " to " + std::to_string(c.decimals));
        bool ok = false;
        EXPECT_EQ(gf::roundDecimal(u(c.typed), c.decimals, &ok), u(c.rounded));
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(gf::roundDecimal(u("1.234"), 2, &ok), QString());
    EXPECT_FALSE(ok);
    // A negative number of decimals is refused even though the text itself is a valid number.
    EXPECT_EQ(gf::roundDecimal(u("1,5"), -1, &ok), QString());
    EXPECT_FALSE(ok);
}

// Rounding starts from the decimal digits as shown, not the binary value. 2.675 is stored slightly
// below that, yet it counts as a tie and gives 2,68. Unlike roundDecimal(), missing places are
// filled with zeros.
TEST(GermanFormat, FixedRoundsTheShownDecimalTiesToEvenAndPads)
{
    const struct
    {
        double value;
        int places;
        const char *shown;
    } cases[] = {
        {12.125, 2, "12,12"}, {2.675, 2, "2,68"},   {0, 2, "0,00"},     {1234.5, 2, "1234,50"},
        {12.135, 2, "12,14"}, {-0.005, 2, "0,00"}, {-12.5, 2, "-12,50"}, {7, 0, "7"},
        {2.25, 6, "2,250000"}, {1e20, 2, "100000000000000000000,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(gf::fixed(c.value, c.places), u(c.shown));
    }
    // Infinity and NaN have no decimal digits to show and give empty text.
    EXPECT_EQ(gf::fixed(std::numeric_limits<double>::infinity(), 2), QString());
    EXPECT_EQ(gf::fixed(std::nan(""), 2), QString());
}

// Rounds to at most three places and then drops trailing zeros: 3510.0000001 becomes 3510,000 and
// is shown as "3510". Ties go to the even digit here too, so 0.0005 gives "0" and 2.0015 gives
// "2,002".
TEST(GermanFormat, RoundedShortestDropsTheZerosTheRoundingLeaves)
{
    const struct
    {
        double value;
        const char *shown;
    } cases[] = {
        {3510.0000001, "3510"}, {3500.125, "3500,125"}, {5899.75, "5899,75"},
        {3500.1234, "3500,123"}, {5800.5678, "5800,568"}, {0.0005, "0"},
        {-12.5, "-12,5"},       {2.0015, "2,002"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(gf::roundedShortest(c.value, 3), u(c.shown));
    }
}

// Rounding comes before grouping, so 999.5 becomes 1000 and gets its dot. A value that rounds to
// zero, such as 0.4, gives empty text and not "0".
TEST(GermanFormat, GroupedSumsShowWholeNumbersWithDotsBetweenThousands)
{
    const struct
    {
        double value;
        const char *shown;
    } cases[] = {
        {0, ""},          {0.4, ""},           {999, "999"},           {1000, "1.000"},
        {12345, "12.345"}, {1234567, "1.234.567"}, {999.5, "1.000"}, {-1234, "-1.234"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(gf::grouped(c.value), u(c.shown));
    }
}
