// The new-object dialog's sizes and places as pure functions of its design.
#include "museum/NewEntryLayout.h"

#include <gtest/gtest.h>

using namespace NewEntryLayout;

TEST(NewEntryLayout, TheThreeDialogSizesFollowTheFrames)
{
    // The search dialog is as high as the field dialog and 4215 wider, which makes room for the
    // narrow result frame beside the fields.
    EXPECT_EQ(questionDialogSize(), QSize(4615, 2655));
    EXPECT_EQ(fieldDialogSize(), QSize(10975, 9975));
    EXPECT_EQ(searchDialogSize(), QSize(15190, 9975));
}

TEST(NewEntryLayout, TheResultFrameWidensOverTheFieldsAndNarrowsBeside)
{
    // The numbers build on each other: the frame is 15190 - 280 = 14910 wide, the list 14910 - 480
    // = 14430, and the select button starts at 240 + 14430 - 1335 = 13335.
    const ResultFrame wide = wideResultFrame(15190, 15);
    EXPECT_EQ(wide.frame, QRect(120, 120, 15190 - (240 + 40), 9375));
    EXPECT_EQ(wide.listWidth, 14910 - 480);
    EXPECT_EQ(wide.selectLeft, 240 + 14430 - 1335);
    EXPECT_EQ(wide.columns, (QVector<int>{1, 1000, 720, 870, 1125, 1600, 1600, 1600, 3000, 1500,
                                          1400, 735, 1400, 1000, 1900}));
    EXPECT_TRUE(isWide(wide.frame.left(), 15));

    // Both forms have fifteen columns. The narrow one keeps the column order and shrinks the
    // columns it does without to width 1, so a column index means the same in both.
    const ResultFrame narrow = narrowResultFrame();
    EXPECT_EQ(narrow.frame, QRect(10815, 120, 4095, 9375));
    EXPECT_EQ(narrow.listWidth, 3615);
    EXPECT_EQ(narrow.selectLeft, 240 + 3615 - 1335);
    EXPECT_EQ(narrow.columns,
              (QVector<int>{1, 1000, 1200, 1, 1400, 1, 1, 1, 1, 1, 1000, 500, 1, 1, 1300}));
    EXPECT_FALSE(isWide(narrow.frame.left(), 15));
}

TEST(NewEntryLayout, AnAddedRowMovesTheButtonsAndScrollsToTheEnd)
{
    // Each extra row adds 700: 480 becomes 1180, the buttons go from 840 to 1540 and the height
    // from 1320 to 2020.
    EXPECT_EQ(rowTop(480, 1), 1180);
    EXPECT_EQ(buttonTop(1), 1540);
    EXPECT_EQ(scrollHeight(1), 2020);
    EXPECT_EQ(scrollTop(2020, 25), -385);
    EXPECT_EQ(scrollTop(2020, 0), 0);
    // Three extra rows: the rows move by up to 700 * 3 - 315.
    EXPECT_EQ(scrollTop(scrollHeight(3), 25), -(700 * 3 - 315));
}

TEST(NewEntryLayout, RemovingTheRowPutsEverythingBack)
{
    EXPECT_EQ(buttonTop(0), 840);
    EXPECT_EQ(scrollHeight(0), 1320);
}

TEST(NewEntryLayout, TheDialogStandsOverTheMainWindowHalfTheSumOfTopAndHeight)
{
    EXPECT_EQ(centerOnMain(QRect(0, 0, 1000, 800), QSize(400, 200)), QPoint(300, 300));
    // The top is (top + height) / 2, not top + height / 2.
    EXPECT_EQ(centerOnMain(QRect(100, 100, 1000, 800), QSize(400, 200)), QPoint(400, 350));
}
