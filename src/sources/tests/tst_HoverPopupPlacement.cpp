// Where the hover pop-up opens beside the cursor: right of and below it,
// left of or above it where it would pass the screen's edge, never moved back
// onto the screen.
#include "sources/frmThumb.h"

#include <gtest/gtest.h>

namespace {

using ThumbPlacement::Kind;

struct PlacementCase
{
    const char *name;
    Kind kind;
    QRect screen;
    QPoint cursor;
    QSize window;
    QPoint topLeft;
};

const QRect kScreen(0, 0, 1000, 800);
const QSize kPicture(202, 135);
const QSize kWithPicture(477, 135);
const QSize kDescription(270, 179);
const QSize kText(267, 60);

TEST(HoverPopupPlacement, OpensBesideTheCursorAndTurnsAtTheScreenEdges)
{
    const PlacementCase cases[] = {
        // Middle of the screen: 5 px right for a picture, 10 px for the rest;
        // 10 px below, a text 20 px below.
        {"picture, middle", Kind::Picture, kScreen, {500, 400}, kPicture, {505, 410}},
        {"description with picture, middle", Kind::DescriptionWithPicture, kScreen, {500, 400},
         kWithPicture, {510, 410}},
        {"description, middle", Kind::Description, kScreen, {500, 400}, kDescription, {510, 410}},
        {"text, middle", Kind::Text, kScreen, {500, 400}, kText, {510, 420}},
        // Near the right edge: the right edge 10 px left of the cursor.
        {"picture, right edge", Kind::Picture, kScreen, {995, 400}, kPicture, {783, 410}},
        {"description with picture, right edge", Kind::DescriptionWithPicture, kScreen,
         {995, 400}, kWithPicture, {508, 410}},
        {"description, right edge", Kind::Description, kScreen, {995, 400}, kDescription,
         {715, 410}},
        {"text, right edge", Kind::Text, kScreen, {995, 400}, kText, {718, 420}},
        // Near the bottom: the bottom 15 px above the cursor, a text's 5 px.
        {"picture, bottom", Kind::Picture, kScreen, {500, 795}, kPicture, {505, 645}},
        {"description with picture, bottom", Kind::DescriptionWithPicture, kScreen, {500, 795},
         kWithPicture, {510, 645}},
        {"description, bottom", Kind::Description, kScreen, {500, 795}, kDescription, {510, 601}},
        {"text, bottom", Kind::Text, kScreen, {500, 795}, kText, {510, 730}},
        // The bottom right corner: left of and above the cursor.
        {"picture, corner", Kind::Picture, kScreen, {995, 795}, kPicture, {783, 645}},
        {"description with picture, corner", Kind::DescriptionWithPicture, kScreen, {995, 795},
         kWithPicture, {508, 645}},
        {"description, corner", Kind::Description, kScreen, {995, 795}, kDescription, {715, 601}},
        {"text, corner", Kind::Text, kScreen, {995, 795}, kText, {718, 730}},
        // Wider than the room on either side: it opens to the left and
        // crosses the left edge; taller likewise crosses the top.
        {"wider than either side", Kind::Description, kScreen, {500, 400}, {1200, 179},
         {-710, 410}},
        {"taller than either side", Kind::Picture, kScreen, {500, 400}, {202, 900}, {505, -515}},
        // Exactly at the borders the window still opens right of and below
        // the cursor (strictly greater-than).
        {"picture touching the right edge", Kind::Picture, kScreen, {788, 400}, kPicture,
         {793, 410}},
        {"picture one pixel past the right edge", Kind::Picture, kScreen, {789, 400}, kPicture,
         {577, 410}},
        {"picture touching the bottom", Kind::Picture, kScreen, {500, 655}, kPicture, {505, 665}},
        {"picture one pixel past the bottom", Kind::Picture, kScreen, {500, 656}, kPicture,
         {505, 506}},
        {"description touching the bottom", Kind::Description, kScreen, {500, 601}, kDescription,
         {510, 611}},
        {"description one pixel past the bottom", Kind::Description, kScreen, {500, 602},
         kDescription, {510, 408}},
        {"with picture touching the bottom", Kind::DescriptionWithPicture, kScreen, {500, 655},
         kWithPicture, {510, 665}},
        {"text touching the bottom", Kind::Text, kScreen, {500, 710}, kText, {510, 730}},
        {"text one pixel past the bottom", Kind::Text, kScreen, {500, 711}, kText, {510, 646}},
        // The usable area need not start at the origin (a panel on the left
        // and at the top): its right and bottom edges count.
        {"area with an offset, inside", Kind::Description, QRect(100, 50, 1000, 800), {800, 600},
         kDescription, {810, 610}},
        {"area with an offset, past both edges", Kind::Description, QRect(100, 50, 1000, 800),
         {900, 700}, kDescription, {620, 506}},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThumbPlacement::topLeft(c.screen, c.cursor, c.window, c.kind), c.topLeft);
    }
}

} // namespace
