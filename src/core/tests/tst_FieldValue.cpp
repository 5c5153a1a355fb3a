/*
 * Exercises how a FieldValue is built, compared and converted, and how Module1's nzValue and
 * nzLong replace or round one. The tests share no state and build their values on the spot, so
 * they can run in any order. Two of them walk a table and put the current row into SCOPED_TRACE,
 * so that a failure inside the loop names its input. Null, never assigned, text, number, list and
 * object reference count as different kinds, and most checks guard the borders between them.
 */
#include "core/FieldValue.h"
#include "core/SedimoError.h"

#include <QObject>
#include <gtest/gtest.h>

TEST(FieldValue, NzValueFallbacks)
{
    struct Case
    {
        const char *name;
        FieldValue value, def;
        bool zeroIsEmpty;
        FieldValue expected;
    };
    const Case cases[] = {
        {"null gives default", FieldValue::null(), "keine Bezeichnung", false, "keine Bezeichnung"},
        {"empty text gives default", QString(), 0, false, 0},
        {"never assigned gives default", FieldValue(), 5, false, 5},
        {"zero with flag gives default", 0, 7, true, 7},
        {"zero without flag stays", 0, 7, false, 0},
        {"text zero with flag gives default", "0", 7, true, 7},
        {"text zero without flag stays text", "0", 7, false, "0"},
        {"text without flag unchanged", "Nordprofil", "x", false, "Nordprofil"},
        {"umlaut text unchanged", "Größe", "x", true, "Größe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FieldValue got = Module1::nzValue(c.value, c.def, c.zeroIsEmpty);
        // The kind is checked too because 0 and "0" print alike: a text turned into a number shows
        // here as a change of kind. No row can expect Null, since Null does not even equal itself.
        EXPECT_EQ(got.kind(), c.expected.kind());
        EXPECT_TRUE(got == c.expected) << got.toString().toStdString();
    }
}

TEST(FieldValue, NzLongRoundsTiesToEven)
{
    EXPECT_EQ(Module1::nzLong(FieldValue::null()), 0);
    EXPECT_EQ(Module1::nzLong(QString()), 0);
    EXPECT_EQ(Module1::nzLong("12"), 12);
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where plain rounding up
    // would give 3 and 4.
    EXPECT_EQ(Module1::nzLong(2.5), 2);
    EXPECT_EQ(Module1::nzLong(3.5), 4);
    EXPECT_EQ(Module1::nzLong(-2.5), -2);
    EXPECT_EQ(Module1::nzLong("2,5"), 2);
    EXPECT_EQ(Module1::nzLong(2.6), 3);
    EXPECT_THROW(Module1::nzLong("abc"), SedimoError);
    // 3e10 is beyond the largest 32-bit whole number, 2147483647, and must throw rather than wrap
    // round.
    EXPECT_THROW(Module1::nzLong(3e10), SedimoError);
}

TEST(FieldValue, EqualityFollowsTheHelpersRules)
{
    EXPECT_TRUE(FieldValue(3) == FieldValue(3.0));        // width does not matter
    EXPECT_FALSE(FieldValue(3) == FieldValue("3"));       // number never equals text
    EXPECT_FALSE(FieldValue("a") == FieldValue("A"));     // case-sensitive
    EXPECT_FALSE(FieldValue::null() == FieldValue::null()); // Null equals nothing
    EXPECT_TRUE(FieldValue() == FieldValue());
    // "C" is code 67 and "a" is 97, so capitals sort before small letters.
    EXPECT_TRUE(FieldValue("C") < FieldValue("a"));       // character codes
    EXPECT_TRUE(FieldValue(10) < FieldValue("1"));        // numbers before texts
}

TEST(FieldValue, FromVariantKeepsNullApartFromEmpty)
{
    EXPECT_TRUE(FieldValue::fromVariant(QVariant()).isEmpty());
    // This variant has a type but no value, which makes it Null; the one above has no type at all
    // and counts as never assigned.
    EXPECT_TRUE(FieldValue::fromVariant(QVariant(QMetaType::fromType<int>())).isNull());
    EXPECT_TRUE(FieldValue::fromVariant(QVariant(qlonglong(5))).isNumber());
    EXPECT_TRUE(FieldValue::fromVariant(QVariant(QStringLiteral("x"))).isText());
    const FieldValue list = FieldValue::fromVariant(QVariantList{1, QStringLiteral("a")});
    ASSERT_TRUE(list.isList());
    EXPECT_EQ(list.toList().size(), 2);
    EXPECT_TRUE(FieldValue::null().toVariant().isNull());
}

TEST(FieldValue, TextFormsAndDates)
{
    EXPECT_EQ(FieldValue(2.5).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(FieldValue(4.0).toString(), QStringLiteral("4"));
    EXPECT_EQ(FieldValue(QDate(2023, 12, 24)).toString(), QStringLiteral("24.12.2023"));
    const FieldValue time("08:15");
    EXPECT_EQ(time.toDateTime().date(), QDate(1899, 12, 30));
    // Dates count as days from 30.12.1899, with the time as the fraction: 45284 is 24.12.2023 and
    // .5 is noon. A bare time therefore falls on day 0.
    EXPECT_EQ(FieldValue(45284.5).toDateTime(), QDateTime(QDate(2023, 12, 24), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(FieldValue(QDateTime(QDate(2023, 12, 24), QTime(12, 0))).toDouble(), 45284.5);
}

TEST(FieldValue, ObjectReferences)
{
    EXPECT_TRUE(FieldValue::object(nullptr).isNothing());
    auto *o = new QObject;
    const FieldValue v = FieldValue::object(o);
    EXPECT_FALSE(v.isNothing());
    delete o;
    EXPECT_TRUE(v.isNothing()); // a deleted object is a reference to nothing
}

TEST(FieldValue, TypedTextIsANumberOnlyWhenFinite)
{
    // 400 nines exceed the largest double, about 1.8e308, and tiny is 1e-401, which a double can
    // only hold as zero. Both must be refused, not read as infinity or 0.
    const QString manyDigits(400, QLatin1Char('9'));
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QLatin1Char('1');
    struct Case
    {
        QString typed;
        bool numeric;
        double value; // when numeric
    };
    const Case cases[] = {
        {QStringLiteral("nan"), false, 0},
        {QStringLiteral("NaN"), false, 0},
        {QStringLiteral("inf"), false, 0},
        {QStringLiteral("-inf"), false, 0},
        {QStringLiteral("+inf"), false, 0},
        {QStringLiteral(" inf "), false, 0},
        {QStringLiteral("Infinity"), false, 0},
        {QStringLiteral("1e400"), false, 0},
        {QStringLiteral("-1e400"), false, 0},
        {manyDigits, false, 0},
        {tiny, false, 0},
        {QStringLiteral("1e5"), true, 100000},
        {QStringLiteral("1,5"), true, 1.5},
        {QStringLiteral("1.5"), true, 1.5},
        {QStringLiteral("1.000,5"), true, 1000.5},
        {QStringLiteral(" -0,25 "), true, -0.25},
        {QStringLiteral("1") + QString(308, QLatin1Char('0')), true, 1e308},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        const FieldValue v(c.typed);
        EXPECT_EQ(v.isNumeric(), c.numeric);
        bool ok = !c.numeric;
        const double d = v.toDouble(&ok);
        EXPECT_EQ(ok, c.numeric);
        EXPECT_DOUBLE_EQ(d, c.numeric ? c.value : 0.0);
        if (!c.numeric) {
            // Neither a whole number nor a flag: the conversions refuse it
            // as a type mismatch instead of reading infinity.
            try {
                // Caught by hand because EXPECT_THROW checks only the type of the exception, not
                // its number.
                v.toLong();
                ADD_FAILURE() << "toLong accepted it";
            } catch (const SedimoError &e) {
                EXPECT_EQ(e.number(), 13);
            }
            EXPECT_THROW(v.toBool(), SedimoError);
        }
    }
}
