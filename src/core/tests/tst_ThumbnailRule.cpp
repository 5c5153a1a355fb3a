/*
 * Checks two rules for thumbnails: the size a picture is scaled to and the name its thumbnail file
 * gets.
 */
#include "core/TextLiterals.h"
#include "core/mHelpPic_thumbrule.h"

#include <gtest/gtest.h>

#include <string>

TEST(ThumbnailRule, LongerSideBecomes200AndTheOtherRoundsHalfToEvenToAtLeastOne)
{
    const struct
    {
        // 400 x 251 scales to 125.5 and 400 x 253 to 126.5; both round to the even 126. 1000 x 1
        // would give 0.2 and is lifted to 1.
        int w, h, tw, th;
    } cases[] = {
        {1600, 1200, 200, 150}, {1200, 1600, 150, 200}, {500, 500, 200, 200}, {400, 250, 200, 125},
        {400, 251, 200, 126},   {400, 253, 200, 126},   {199, 50, 200, 50},   {1000, 1, 200, 1},
        {1, 1000, 1, 200},      {0, 0, 200, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(mHelpPic::thumbSize(c.w, c.h), QSize(c.tw, c.th));
    }
}

TEST(ThumbnailRule, TheThumbnailIsNamedAfterThePictureWithoutItsExtension)
{
    EXPECT_EQ(mHelpPic::thumbName(u("Topf.JPG")), u("TopfT.jpg"));
    EXPECT_EQ(mHelpPic::thumbName(u("photo.jpeg")), u("photo.T.jpg"));
    EXPECT_EQ(mHelpPic::thumbName(u(".jpg")), u("T.jpg"));
    // Shorter than an extension with its dot: an empty name.
    EXPECT_EQ(mHelpPic::thumbName(u("abc")), QString());
}
