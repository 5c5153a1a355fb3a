/*
 * Checks the mHelper functions that handle shared settings, table bounds, date and number texts,
 * and the length limit on input widgets. Most text tests run tables of inputs against expected
 * outputs, with SCOPED_TRACE naming the row that fails. Dating texts need a lookup function
 * registered with Navigation, which LookupGuard swaps in for one test. The length tests script the
 * answer to a message box first, then check the return value, the widget's text and the message
 * shown. Settings are changed through calls without an object, so a test that alters one puts it
 * back.
 */
#include "core/Navigation_lookup.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core_ui/mHelper_ui.h"
#include "testsupport/TestFixtures.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Installs a lookup for the test's lifetime and removes it afterwards.
struct LookupGuard
{
    explicit LookupGuard(Navigation::AuswahlTextLookup f)
    {
        // The setter hands back the function it replaces. Keeping it lets the destructor reinstate
        // exactly that one, so guards can also be nested.
        old = Navigation::setAuswahlTextLookup(std::move(f));
    }
    // Runs on an early return or an exception too, so a failing test does not leave its lookup
    // behind for the next one.
    ~LookupGuard() { Navigation::setAuswahlTextLookup(std::move(old)); }
    Navigation::AuswahlTextLookup old;
};

} // namespace

TEST(HelperValues, FeatureSwitchesAreOnAndFrameMarginIsSetAtStart)
{
    EXPECT_TRUE(mHelper::modArchiv());
    EXPECT_TRUE(mHelper::modRestaurierung());
    EXPECT_TRUE(mHelper::modOracle());
    EXPECT_TRUE(mHelper::modKartierung());
    EXPECT_TRUE(mHelper::modFundstellen());
    EXPECT_TRUE(mHelper::modMuseum());
    // Zeroed first, so that the 80 below can only come from initFrameMargin().
    mHelper::setFrameMargin(0);
    mHelper::initFrameMargin();
    EXPECT_EQ(mHelper::frameMargin(), 80.0F);
}

TEST(HelperValues, ValueTableKeepsItsLowerBounds)
{
    mHelper::ValueTable t;
    // Both ranges include their ends: the first index runs from 2 to 4, the second from 1 to 3,
    // which makes three each. Indices are used as given, not shifted to start at zero.
    t.resize(2, 4, 1, 3);
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.rowCount(), 3);
    t.at(2, 1) = FieldValue(QStringLiteral("a"));
    t.at(4, 3) = FieldValue(7);
    EXPECT_EQ(t.at(2, 1).toString(), QStringLiteral("a"));
    EXPECT_EQ(t.at(4, 3).toString(), QStringLiteral("7"));
    EXPECT_TRUE(t.at(3, 2).isEmpty());
    // One step outside on each side: 1 is below the first range, 4 is above the second.
    EXPECT_THROW(t.at(1, 1), SedimoError);
    EXPECT_THROW(t.at(2, 4), SedimoError);
    mHelper::setSearchRows(t);
    EXPECT_EQ(mHelper::searchRows().at(4, 3).toString(), QStringLiteral("7"));
    // Leaves no rows behind, since the stored table outlives this test.
    mHelper::setSearchRows(mHelper::ValueTable());
    EXPECT_TRUE(mHelper::searchRows().isEmpty());
}

TEST(HelperTexts, FormatYearAndDatingTexts)
{
    // Knows only entry 12 and answers "-" for any other id; the second argument plays no part.
    LookupGuard guard([](qint32 id, qint32) {
        return id == 12 ? QStringLiteral("Bronzezeit") : QStringLiteral("-");
    });
    struct Case
    {
        qint32 id, from, to;
        const char *expected;
    };
    // A year's sign picks the era and a zero year counts as not given. Equal years, or one zero,
    // give a single year: 12, 0, 300 becomes the entry's text plus "300 n. Chr.". Id 0 means no
    // entry, so the text starts with the year.
    const Case cases[] = {
        {12, -1200, -800, "Bronzezeit, 1200 v. Chr. bis 800 v. Chr."},
        {12, -50, 50, "Bronzezeit, 50 v. Chr. bis 50 n. Chr."},
        {12, -1200, 0, "Bronzezeit, 1200 v. Chr."},
        {12, -1200, -1200, "Bronzezeit, 1200 v. Chr."},
        {12, 0, 300, "Bronzezeit, 300 n. Chr."},
        {12, 0, 0, "Bronzezeit"},
        {99, 0, 0, "-"},
        {0, 100, 200, "100 n. Chr. bis 200 n. Chr."},
        {0, 100, 0, "100 n. Chr."},
        {0, -500, -500, "500 v. Chr."},
        {0, 0, -500, "500 v. Chr."},
        {0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(mHelper::getDatierungText(c.id, c.from, c.to), QString::fromUtf8(c.expected));
    }
    // Alone, a zero is printed without an era, whereas the dating text leaves it out.
    EXPECT_EQ(mHelper::formatYear(0), QStringLiteral("0"));
    EXPECT_EQ(mHelper::formatYear(-500), QStringLiteral("500 v. Chr."));
    EXPECT_EQ(mHelper::formatYear(1999), QStringLiteral("1999 n. Chr."));
    // The magnitude, 2147483648, is one more than qint32 can hold, so the sign must not be dropped
    // by negating in 32 bits.
    EXPECT_EQ(mHelper::formatYear(std::numeric_limits<qint32>::min()),
              QStringLiteral("2147483648 v. Chr."));
}

TEST(HelperTexts, DatingTextWithAnEntryFailsWithoutLookup)
{
    // With an empty lookup, a nonzero id must throw rather than give a text that lacks the entry.
    LookupGuard guard({});
    EXPECT_THROW(mHelper::getDatierungText(12, 100, 200), SedimoError);
    // Without an entry no lookup is needed.
    EXPECT_EQ(mHelper::getDatierungText(0, 100, 200), QStringLiteral("100 n. Chr. bis 200 n. Chr."));
}

TEST(HelperTexts, DateAndTimeDigitShortcuts)
{
    // Only exactly eight digits get dots; seven, nine, a letter or a finished date come back as
    // typed.
    const std::pair<const char *, const char *> dates[] = {
        {"24122023", "24.12.2023"}, {"24.12.2023", "24.12.2023"}, {"2412202", "2412202"},
        {"241220234", "241220234"}, {"24a22023", "24a22023"},     {"", ""},
    };
    for (const auto &[in, out] : dates) {
        SCOPED_TRACE(in);
        EXPECT_EQ(mHelper::formatDateDigits(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
    // Three or four digits are split before the last two, so 930 becomes 9:30. Other lengths stay
    // as typed.
    const std::pair<const char *, const char *> times[] = {
        {"1230", "12:30"}, {"930", "9:30"},   {"12:30", "12:30"}, {"12300", "12300"},
        {"93", "93"},      {"12a0", "12a0"},  {"", ""},
    };
    for (const auto &[in, out] : times) {
        SCOPED_TRACE(in);
        EXPECT_EQ(mHelper::formatTimeDigits(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(HelperTexts, NumbersForSql)
{
    struct Case
    {
        const char *in;
        bool keepComma;
        const char *out;
    };
    // A lone comma turns into a point unless keepComma is set. With both signs present the point
    // is a thousands separator and is dropped, whatever keepComma says: 1.234,5 becomes 1234.5.
    // Text that is no number gives an empty string.
    const Case cases[] = {
        {"3,5", true, "3,5"},       {"3,5", false, "3.5"},   {"1.234", true, "1.234"},
        {"1.234", false, "1.234"},  {"1.234,5", false, "1234.5"},
        {"1.234,5", true, "1234.5"}, {"", false, ""},         {"abc", false, ""},
        {"12", false, "12"},        {"-0,25", false, "-0.25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.in) + (c.keepComma ? " keepComma" : ""));
        EXPECT_EQ(mHelper::toSQLNumber(QString::fromUtf8(c.in), c.keepComma),
                  QString::fromUtf8(c.out));
    }
}

TEST(HelperTexts, SmallConversions)
{
    EXPECT_EQ(mHelper::padZeros(7, 3), QStringLiteral("007"));
    EXPECT_EQ(mHelper::padZeros(0, 3), QStringLiteral("000"));
    // The width is a minimum; longer numbers are not cut.
    EXPECT_EQ(mHelper::padZeros(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(mHelper::padZeros(123, 3), QStringLiteral("123"));

    EXPECT_EQ(mHelper::stripLeadingZeros(QStringLiteral("000120")), QStringLiteral("120"));
    // The second argument is a start position counted from 1: from 3, "A-0070" leaves "0070" and
    // then "70". A start past the end gives an empty text, a start of 0 throws.
    EXPECT_EQ(mHelper::stripLeadingZeros(QStringLiteral("A-0070"), 3), QStringLiteral("70"));
    EXPECT_EQ(mHelper::stripLeadingZeros(QStringLiteral("A0000"), 2), QString());
    EXPECT_EQ(mHelper::stripLeadingZeros(QStringLiteral("12"), 5), QString());
    EXPECT_THROW(mHelper::stripLeadingZeros(QStringLiteral("12"), 0), SedimoError);

    EXPECT_EQ(mHelper::cutText(QStringLiteral("Grabung"), 4), QStringLiteral("Grab"));
    EXPECT_EQ(mHelper::cutText(QStringLiteral("Grab"), 4), QStringLiteral("Grab"));
    EXPECT_EQ(mHelper::cutText(QStringLiteral("Grab"), 0), QString());

    // A null value keeps its place as an empty string, so positions still match the input.
    EXPECT_EQ(mHelper::toStringArray({FieldValue(1), FieldValue::null(), FieldValue(QStringLiteral("ä"))}),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("ä")}));
}

TEST(HelperTexts, WholeNumbers)
{
    struct Case
    {
        FieldValue v;
        bool whole;
        const char *what;
    };
    const Case cases[] = {
        {FieldValue(QStringLiteral("1200")), true, "digits"},
        {FieldValue(QStringLiteral("-500")), true, "negative"},
        {FieldValue(QStringLiteral("12.5")), false, "decimal point"},
        {FieldValue(QStringLiteral("12.0")), true, "zero fraction"},
        // The reading stops at the comma: 1,5 reads as 1.
        {FieldValue(QStringLiteral("1,5")), true, "comma stops the reading"},
        {FieldValue(QStringLiteral("abc")), false, "not numeric"},
        {FieldValue(QStringLiteral("")), false, "empty"},
        {FieldValue::null(), false, "null"},
        {FieldValue(2.5), false, "fractional number"},
        {FieldValue(3), true, "whole number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mHelper::isWholeNumber(c.v), c.whole);
    }
}

class TextLengthGuard : public SedimoTest
{
};

TEST_F(TextLengthGuard, WarnsWhileTypingAndLeavesTheText)
{
    QLineEdit box;
    box.setObjectName(QStringLiteral("txtLage"));
    box.setText(QStringLiteral("abcdef"));
    script({QStringLiteral("msgbox: OK")});
    // The last argument, true, stands for checking during input: the user is warned and the result
    // is false, but the six characters stay.
    EXPECT_FALSE(mHelper::checkTextLength(&box, QStringLiteral("Die Lage"), 5, true));
    EXPECT_EQ(box.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(lastDialogText(), QStringLiteral("Die Lage ist länger als 5 Zeichen. \r\n"
                                               "Der Text wird beim Speichern auf 5 Zeichen gekürzt."));
}

TEST_F(TextLengthGuard, CutsBeforeSaving)
{
    QPlainTextEdit box;
    box.setObjectName(QStringLiteral("txtBezeichnung"));
    box.setPlainText(QStringLiteral("Ärmelkanal"));
    script({QStringLiteral("msgbox: OK")});
    // With false the text is cut as well, and the result is still false. The limit counts
    // characters, not UTF-8 bytes, so "Ä" takes one of the four.
    EXPECT_FALSE(mHelper::checkTextLengthU(&box, QStringLiteral("Die Bezeichnung"), 4, false));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Ärme"));
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Die Bezeichnung ist länger als 4 Zeichen und wird daher gekürzt."));
}

TEST_F(TextLengthGuard, PassesAtTheLimitAndWhenServerFeaturesAreOff)
{
    QLineEdit box;
    box.setObjectName(QStringLiteral("txtLage"));
    box.setText(QStringLiteral("abcde"));
    EXPECT_TRUE(mHelper::checkTextLength(&box, QStringLiteral("Die Lage"), 5, false));
    box.setText(QStringLiteral("abcdef"));
    mHelper::setModOracle(false);
    // The result is held back so that the switch is on again before anything is checked.
    const bool passed = mHelper::checkTextLength(&box, QStringLiteral("Die Lage"), 5, false);
    mHelper::setModOracle(true);
    EXPECT_TRUE(passed);
    EXPECT_EQ(box.text(), QStringLiteral("abcdef"));
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}
