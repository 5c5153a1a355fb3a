// The burial sheet's computations: age text, body height, picture files
// (names from imported rows never leave the archive) and zoom steps.
#include "core/TextLiterals.h"
#include "excavation/BurialRecord.h"

#include <gtest/gtest.h>

namespace {

struct AgeCase
{
    // Both ends count months. Up to 12 stays in months; above that the value splits into years and
    // a rest, so 30 = 2 * 12 + 6 reads "2 Jahre 6 Monate", and 24 shows no rest.
    qint16 from;
    qint16 to;
    const char *text;
};

TEST(BurialRecord, AgeTextOfMonthSpans)
{
    // A start of 0 gives empty text even with an end of 36. An end that is 0, equal to the start
    // or below it is dropped, as in 30/18.
    const AgeCase cases[] = {
        {0, 36, ""},
        {0, 0, ""},
        {6, 0, "6 Monate"},
        {12, 12, "12 Monate"},
        {13, 0, "1 Jahre 1 Monate"},
        {24, 24, "2 Jahre"},
        {12, 24, "12 Monate - 2 Jahre"},
        {18, 30, "1 Jahre 6 Monate - 2 Jahre 6 Monate"},
        {30, 18, "2 Jahre 6 Monate"},
        {1, 0, "1 Monate"},
        {25, 0, "2 Jahre 1 Monate"},
        {144, 0, "12 Jahre"},
    };
    for (const AgeCase &c : cases)
        EXPECT_EQ(Burial::calcMonate(c.from, c.to), u(c.text)) << c.from << "/" << c.to;
}

struct HeightCase
{
    const char *from;
    const char *to;
    const char *middle;
    // Half of "to" minus "from", so it turns negative when the ends are swapped: 180/170 gives -5.
    const char *halfRange;
};

TEST(BurialRecord, HeightsReadEitherDecimalMarkAndShowGermanForm)
{
    // An empty end counts as 0, hence 172.5 alone gives 86,25 and -86,25. Text that is no number
    // empties both results.
    const HeightCase cases[] = {
        {"160", "170", "165", "5"},       {"172.5", "", "86,25", "-86,25"},
        {"172,5", "", "86,25", "-86,25"}, {"", "", "0", "0"},
        {"", "180", "90", "90"},          {"180", "170", "175", "-5"},
        {"gross", "170", "", ""},
    };
    for (const HeightCase &c : cases) {
        const Burial::Heights h = Burial::heights(u(c.from), u(c.to));
        EXPECT_EQ(h.middle, u(c.middle)) << c.from << "/" << c.to;
        EXPECT_EQ(h.halfRange, u(c.halfRange)) << c.from << "/" << c.to;
    }
}

struct PictureCase
{
    const char *name;
    const char *path; // "" when nothing is loaded
};

TEST(BurialRecord, PictureNamesStayInsideTheArchive)
{
    const PictureCase cases[] = {
        {"17", "/data/archiv/17_S.png"},
        {"Grab_3-a", "/data/archiv/Grab_3-a_S.png"},
        {"../x", ""},
        {"a/b", ""},
        {"..", ""},
        {"", ""},
        {"/etc/passwd", ""},
        {"a\\b", ""},
    };
    for (const PictureCase &c : cases)
        EXPECT_EQ(Burial::picturePath(u("/data/archiv/"), u(c.name), u("_S.png")), u(c.path))
            << c.name;
    EXPECT_EQ(Burial::picturePath(QString(), u("17"), u("_G.png")), QString())
        << "no archive folder, no picture";
}

struct ZoomCase
{
    float factor;
    float in;
    float out;
    bool outChanges;
};

TEST(BurialRecord, ZoomStepsSnapToTensAndStopAtTen)
{
    // The steps fit rounding to tens with halves going to the even ten, then moving by 10: 105
    // becomes 100 and steps to 110, 115 becomes 120 and steps to 130. Where stepping out would
    // fall below 10, the factor comes back as it was, so 7 stays 7.
    const ZoomCase cases[] = {
        {100, 110, 90, true}, {105, 110, 90, true}, {115, 130, 110, true},
        {20, 30, 10, true},   {10, 20, 10, false},  {7, 20, 7, false},
    };
    for (const ZoomCase &c : cases) {
        EXPECT_FLOAT_EQ(Burial::zoomIn(c.factor), c.in) << c.factor;
        // Starts as the opposite of the expected flag, so a zoomOut() that never writes it fails.
        bool changed = !c.outChanges;
        EXPECT_FLOAT_EQ(Burial::zoomOut(c.factor, &changed), c.out) << c.factor;
        EXPECT_EQ(changed, c.outChanges) << c.factor;
    }
}

} // namespace
