// The checks of the year, coordinate and height bounds when their box is
// left.
#include "search/CriteriaChecks.h"

#include "core/TextLiterals.h"

#include <gtest/gtest.h>

namespace {

const char *const kInvalid = "Bitte eine gültige Jahresangabe eingeben!";
const char *const kToLow = "Die Bis-Jahresangabe muss höher als die Von-Jahresangabe sein!";
const char *const kFromHigh = "Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!";

TEST(CriteriaChecks, YearBoundsAreCheckedAgainstTheirPartner)
{
    const struct
    {
        // Only the box being left is checked for form. It may be empty or hold a whole number,
        // with blanks around it allowed; decimals, trailing letters and a value too large for a
        // 32-bit integer are refused.
        const char *own;
        // An empty or non-numeric partner takes no part in the comparison, so the own year is
        // accepted.
        const char *partner;
        // True when the upper bound is left, false for the lower. The same pair can pass or fail
        // by this flag: 1100 beside 1200 is too low as an upper bound but fine as a lower one.
        // Equal years pass both ways.
        bool leavingTo;
        const char *message; // "" accepted
    } cases[] = {
        {"1100", "1200", true, kToLow},
        {"1300", "1100", false, kFromHigh},
        {"1200", "1100", true, ""},
        {"1100", "1200", false, ""},
        {"1200", "1200", true, ""},
        {"1200", "1200", false, ""},
        {"-500", "100", false, ""},
        {"-500", "-400", true, kToLow},
        {"1200,5", "", true, kInvalid},
        {"12.00", "1300", false, kInvalid},
        {"12a", "", false, kInvalid},
        {"99999999999", "", true, kInvalid},
        {"", "1200", true, ""},
        {"1100", "", true, ""},
        {"1100", "abc", true, ""},
        // The partner is only compared: a decimal partner counts rounded.
        {"1100", "1200,5", true, kToLow},
        {" 1100 ", "1000", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.partner);
        const CriteriaChecks::Outcome out = CriteriaChecks::year(u(c.own), u(c.partner), c.leavingTo);
        EXPECT_EQ(out.message, u(c.message));
        // The focus stays in the box exactly when there is a message, and a year check never asks
        // for the box to be cleared.
        EXPECT_EQ(out.keepFocus, *c.message != '\0');
        EXPECT_FALSE(out.clear);
    }
}

TEST(CriteriaChecks, NumberBoundsKeepNumbersClearZerosAndRefuseText)
{
    const struct
    {
        const char *text;
        // Zero in either spelling and an empty box ask for clearing, without a message. No case
        // both clears and refuses.
        bool clear;
        // The decimal sign is a comma, and exponent notation such as 1e5 counts as text.
        bool refused;
    } cases[] = {
        {"12,5", false, false}, {"-3", false, false}, {"0", true, false},
        {"0,0", true, false},   {"", true, false},    {"abc", false, true},
        {"1e5", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const CriteriaChecks::Outcome out = CriteriaChecks::number(u(c.text));
        EXPECT_EQ(out.clear, c.clear);
        EXPECT_EQ(out.keepFocus, c.refused);
        EXPECT_EQ(out.message,
                  c.refused ? u("Bitte im numerischen Format eingeben!") : QString());
    }
}

} // namespace
