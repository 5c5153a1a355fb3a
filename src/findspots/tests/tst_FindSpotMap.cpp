// The find-spot map: the sheet picture with its world file and fallbacks,
// the symbols and geometry drawn into it, zoom, hover, the right-button
// menu, saving the picture and the enlarged map, on both database kinds.
#include "findspots/frmFndStelle.h"

#include <gtest/gtest.h>

namespace {

TEST(FindSpotMapZoom, StepsSnapToTheirStepAndStopAtTwoPercent)
{
    const struct
    {
        float from, in, out;
    } cases[] = {{100, 110, 90}, {25, 30, 20}, {35, 50, 30}, {10, 20, 5},
                 {5, 10, 4},     {2, 3, 2},    {3, 4, 2},    {1, 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(frmFndStelle::zoomInStep(c.from), c.in);
        EXPECT_EQ(frmFndStelle::zoomOutStep(c.from), c.out);
    }
}

} // namespace
