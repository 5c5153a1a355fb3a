/*
 * Checks when a value counts as empty, for lists and for fields of a recordset. The second
 * argument of isEmptyValue decides whether a zero counts as a value; left out, a zero is empty.
 * The first test shows that this choice does not carry over to the elements of a list, the second
 * that a field is judged by what it holds in the current row.
 */
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using List = QList<FieldValue>;

// A list is empty when its elements are, and a zero among them is empty even if the caller passes
// true. This holds for nested lists too: {{0}, null} is empty, while {{0, "x"}} is not because of
// the "x". A single blank is a value. The date 1899-12-30 at midnight is the zero of the date
// count and so is treated like 0.
TEST(EmptyValue, ListElementsCountZeroAsEmptyWhateverTheCallerAsked)
{
    const struct
    {
        const char *what;
        FieldValue value;
        bool emptyWhenZeroCounts;
    } cases[] = {
        {"three zeros", FieldValue(List{FieldValue(0), FieldValue(0.0), FieldValue(QStringLiteral("0"))}),
         true},
        {"False and an empty text", FieldValue(List{FieldValue(false), FieldValue(QString())}), true},
        {"nested zeros", FieldValue(List{FieldValue(List{FieldValue(0)}), FieldValue::null()}), true},
        {"nested value", FieldValue(List{FieldValue(List{FieldValue(0), FieldValue(QStringLiteral("x"))})}),
         false},
        {"a blank", FieldValue(List{FieldValue(QStringLiteral(" "))}), false},
        {"a date", FieldValue(List{FieldValue(QDate(2024, 1, 2))}), false},
        {"the zero date", FieldValue(List{FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0)))}),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Navigation::isEmptyValue(c.value, true), c.emptyWhenZeroCounts);
        // The caller's flag never reaches the elements.
        EXPECT_EQ(Navigation::isEmptyValue(c.value, false), c.emptyWhenZeroCounts);
    }
}

// The three rows hold null, zero and real values. The text " 0" is read as a number and behaves
// like 0: empty by default, not empty when zeros count. The text " " is no number and is not empty
// either way.
TEST(EmptyValue, RecordsetFieldIsTestedByItsValue)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("Nr"), QMetaType::Int);
    rs.appendField(QStringLiteral("Name"), QMetaType::QString, 50);
    rs.open();
    rs.addNew();
    rs.setValue(QStringLiteral("Nr"), FieldValue::null());
    rs.setValue(QStringLiteral("Name"), FieldValue::null());
    rs.update();
    rs.addNew();
    rs.setValue(QStringLiteral("Nr"), 0);
    rs.setValue(QStringLiteral("Name"), QStringLiteral(" 0"));
    rs.update();
    rs.addNew();
    rs.setValue(QStringLiteral("Nr"), 7);
    rs.setValue(QStringLiteral("Name"), QStringLiteral(" "));
    rs.update();

    const struct
    {
        bool nrEmpty, nrEmptyWhenZeroCounts, nameEmpty, nameEmptyWhenZeroCounts;
    } rows[] = {{true, true, true, true}, {true, false, true, false}, {false, false, false, false}};
    // Adding rows leaves the cursor on the last one, so it goes back to the start to walk along
    // with the expected rows.
    rs.moveFirst();
    for (const auto &r : rows) {
        SCOPED_TRACE(rs.absolutePosition());
        // Stops the test if the recordset has fewer rows than expected, before a field is read
        // past the end.
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(Navigation::isEmptyValue(rs.field(QStringLiteral("Nr"))), r.nrEmpty);
        EXPECT_EQ(Navigation::isEmptyValue(rs.field(QStringLiteral("Nr")), true),
                  r.nrEmptyWhenZeroCounts);
        EXPECT_EQ(Navigation::isEmptyValue(rs.field(QStringLiteral("Name"))), r.nameEmpty);
        EXPECT_EQ(Navigation::isEmptyValue(rs.field(QStringLiteral("Name")), true),
                  r.nameEmptyWhenZeroCounts);
        rs.moveNext();
    }
}

} // namespace
