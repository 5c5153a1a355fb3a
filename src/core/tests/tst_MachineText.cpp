/*
 * Checks text meant for programs to read: XmlText drops the characters XML forbids, and NumberText
 * writes doubles the same way under any default locale. Both tests run through a table of inputs
 * and expected texts.
 */
#include "core/NumberText.h"
#include "core/TextLiterals.h"
#include "core/XmlText.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(XmlText, TextsLoseOnlyTheCharactersXmlDoesNotAllow)
{
    const QChar high(0xD83D), low(0xDE00); // U+1F600 as a pair
    // A surrogate stays only as part of a pair, a high half directly followed by a low one. In
    // high, high, low the last two form the pair and the first is dropped.
    const struct
    {
        QString text;
        QString kept;
    } cases[] = {
        {u("a\x01" "b\tc\nd\re\x1f"), u("ab\tc\nd\re")},
        {u("Süd 😀"), u("Süd 😀")},
        {QString(QChar(0xD800)) + u("x") + QChar(0xFFFE) + QChar(0xFFFF), u("x")},
        {QString(high) + low + low, QString(high) + low},         // a second low half alone
        {QString(high) + high + low, QString(high) + low},        // a first high half alone
        {QString(low) + u("a") + high, u("a")},                   // halves at both ends
        {u(""), u("")},
        {QString(QChar(0xFFFD)) + QChar(0xE000) + QChar(0xD7FF), QString(QChar(0xFFFD)) + QChar(0xE000) + QChar(0xD7FF)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(XmlText::filtered(c.text), c.kept);
    }
    EXPECT_TRUE(XmlText::isXmlChar(0x10FFFF));
    EXPECT_FALSE(XmlText::isXmlChar(0x110000));
    EXPECT_FALSE(XmlText::isXmlChar(0x0B));
}

TEST(NumberText, MachineNumbersIgnoreTheLocale)
{
    // Holds the default locale from before the change, put back at the end. German writes a
    // decimal comma, so a conversion that followed the default would give 0,1.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        double value;
        const char *shortest;
        // Rounded to 15 significant digits, which hides the binary remainder of 0.1 + 0.2;
        // shortest keeps the digits needed to read back the same double.
        const char *fifteen;
    } cases[] = {
        {0.1, "0.1", "0.1"},
        {0.1 + 0.2, "0.30000000000000004", "0.3"},
        {2.5, "2.5", "2.5"},
        {-1234.5, "-1234.5", "-1234.5"},
        {3512345.678901234, "3512345.678901234", "3512345.67890123"},
        {100000000000000.0, "1e+14", "100000000000000"},
        {1e20, "1e+20", "1e+20"},
        {1e-7, "1e-07", "1e-07"},
        {1000.0 / 3, "333.3333333333333", "333.333333333333"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberText::shortest(c.value), u(c.shortest));
        EXPECT_EQ(NumberText::fifteenDigits(c.value), u(c.fifteen));
    }
    QLocale::setDefault(before);
}
