// The coordinate and created-date rules of the trench and area windows,
// checked without a window.
#include "excavation/SpatialFields.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Feeds tables of typed text and stored values to the SpatialFields conversions and compares the
// shown text, the number or date and the ok flag. Coordinates are checked in both directions, from
// typed text to display or number and from a stored FieldValue to display, since zero and empty
// are not treated alike in each. The created-date tests pass the current day in as an argument, so
// no result depends on the clock.
struct CoordinateCase
{
    const char *typed;
    bool accepted;
    const char *shown;
};

TEST(SpatialFields, LeavingACoordinateBoxReadsPointOrCommaAndShowsSixPlaces)
{
    // A lone point or comma is the decimal mark, so 1.234 is a little over one, not a thousand. A
    // second mark refuses the text, as in 1.234,5. The seventh decimal decides the rounding:
    // 12,0000005 shows 12,000000, but 12,0000015 shows 12,000002.
    const CoordinateCase cases[] = {
        {"2.25", true, "2,250000"},       {"12,5", true, "12,500000"},
        {"1.234", true, "1,234000"},      {"1234,5", true, "1234,500000"},
        {"-3", true, "-3,000000"},        {",5", true, "0,500000"},
        {"", true, ""},                   {"0", true, "0,000000"},
        {"12a", false, ""},               {"1.234,5", false, ""},
        {"1.234.567", false, ""},         {"12,0000005", true, "12,000000"},
        {"12,0000015", true, "12,000002"}, {"1.000.000,5", false, ""},
    };
    for (const CoordinateCase &c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts as the opposite of the expected flag, so a call that leaves it unset fails.
        bool ok = !c.accepted;
        EXPECT_EQ(SpatialFields::coordinateOnLeave(u(c.typed), &ok), u(c.shown));
        EXPECT_EQ(ok, c.accepted);
    }
}

TEST(SpatialFields, StoredZeroShowsEmptyAndEmptyBoxStoresZero)
{
    // A stored 0.0 shows as empty, whereas a typed 0 shows 0,000000 on leaving the box.
    EXPECT_EQ(SpatialFields::coordinateDisplay(FieldValue(0.0)), QString());
    EXPECT_EQ(SpatialFields::coordinateDisplay(FieldValue()), QString());
    EXPECT_EQ(SpatialFields::coordinateDisplay(FieldValue(2.25)), u("2,250000"));
    EXPECT_EQ(SpatialFields::coordinateDisplay(FieldValue(3512345.1234567)), u("3512345,123457"));
    bool ok = false;
    EXPECT_EQ(SpatialFields::coordinateValue(QString(), &ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(SpatialFields::coordinateValue(u("12,500000"), &ok), 12.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(SpatialFields::coordinateValue(u("2.25"), &ok), 2.25);
    EXPECT_TRUE(ok);
}

TEST(SpatialFields, CoordinateThatIsNoNumberIsRefusedForStoring)
{
    for (const char *typed : {"12a", "1.234,5", "abc", "1,2,3"}) {
        SCOPED_TRACE(typed);
        bool ok = true;
        SpatialFields::coordinateValue(u(typed), &ok);
        EXPECT_FALSE(ok);
    }
}

TEST(SpatialFields, CreatedDateFromTheBox)
{
    const QDate today(2026, 12, 17);
    const struct
    {
        const char *typed;
        // An invalid QDate marks refused text. 31.02.2020 is refused rather than moved into March.
        QDate stored;
    } cases[] = {
        {"", today},
        {"0", today},
        {"01022020", QDate(2020, 2, 1)},
        {"1.2.2020", QDate(2020, 2, 1)},
        {"01.02.2020", QDate(2020, 2, 1)},
        {"31.02.2020", QDate()},
        {"31022020", QDate()},
        {"abc", QDate()},
        {"2020-02-01", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SpatialFields::createdDate(u(c.typed), today), c.stored);
    }
}

TEST(SpatialFields, CreatedDateShowsTimeOnlyWhenNotMidnight)
{
    EXPECT_EQ(SpatialFields::createdDateDisplay(FieldValue(QDateTime(QDate(2020, 2, 1), QTime(0, 0)))),
              u("01.02.2020"));
    EXPECT_EQ(SpatialFields::createdDateDisplay(
                  FieldValue(QDateTime(QDate(2020, 2, 1), QTime(14, 5, 9)))),
              u("01.02.2020 14:05:09"));
    EXPECT_EQ(SpatialFields::createdDateDisplay(FieldValue()), QString());
}

} // namespace
