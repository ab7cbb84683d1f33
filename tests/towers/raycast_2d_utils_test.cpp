// The line-rectangle crossing: entry and exit fractions for segments from every kind of region.
#include "towers/raycast_2d_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Raycast2DUtils::LineRectResult;
using Raycast2DUtils::Raycast2DLineRect;

// Stands for "no crossing": a missing segment has both fractions at infinity, and the HaveHit
// check derives its expected answer from Entry alone. EXPECT_FLOAT_EQ accepts two equal
// infinities.
constexpr float Inf = std::numeric_limits<float>::infinity();
const Rect Box = Rect::MinMaxRect(0.0f, 0.0f, 10.0f, 10.0f);

// Entry and Exit are fractions of the way from Begin to End. An end inside the box gives no
// crossing, so Entry is 0 when Begin is inside and Exit is 1 when End is.
struct Case {
    std::string Name;
    Vector2 Begin;
    Vector2 End;
    float Entry;
    float Exit;
};

class RaycastLineRectTest : public testing::TestWithParam<Case> {};

TEST_P(RaycastLineRectTest, EntersAndLeavesWhereTheSidesAreCrossed) {
    const Case& c = GetParam();
    LineRectResult res;
    Raycast2DLineRect::RaycastLineRect(c.Begin, c.End, Box, res);
    EXPECT_FLOAT_EQ(res.t_entry, c.Entry) << res.ToString();
    EXPECT_FLOAT_EQ(res.t_exit, c.Exit) << res.ToString();
    EXPECT_EQ(res.HaveHit(), c.Entry != Inf);
}

// LeftToRightThrough covers 20 units from x = -5, so it meets x = 0 at 5/20 = 0.25 and x = 10 at
// 15/20 = 0.75. AboveLeftMissesTheTop reaches y = 10 at 2/7, where x is still about -5.7, so the
// left side at 10/15 counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastLineRectTest,
    testing::Values(Case{"BothInside", {2, 2}, {8, 8}, 0.0f, 1.0f},
                    Case{"BothOnTheBorderCountAsInside", {0, 5}, {10, 10}, 0.0f, 1.0f},
                    Case{"AboveLeftIntoTheTop", {-5, 15}, {5, 5}, 0.5f, 1.0f},
                    Case{"AboveLeftMissesTheTopSoTakesTheLeft", {-10, 12}, {5, 5}, 2.0f / 3.0f, 1.0f},
                    Case{"LeftToRightThrough", {-5, 5}, {15, 5}, 0.25f, 0.75f},
                    Case{"BottomToTopThrough", {5, -10}, {5, 30}, 0.25f, 0.5f},
                    Case{"InsideOutThroughTheRight", {5, 5}, {15, 5}, 0.0f, 0.5f},
                    Case{"InsideOutTowardTheTopRightCorner", {5, 5}, {15, 25}, 0.0f, 0.25f},
                    Case{"AboveToBelowPassingBeside", {-5, 15}, {5, -40}, Inf, Inf},
                    Case{"SameRowBandNeverTested", {-5, 15}, {15, 15}, Inf, Inf},
                    Case{"SameColumnBandNeverTested", {15, -5}, {15, 25}, Inf, Inf},
                    Case{"JustOutsideTheLeftBorder", {-0.5f, 5}, {-0.1f, 5}, Inf, Inf},
                    Case{"StopsShortOfTheRectangle", {-20, 5}, {-10, 5}, Inf, Inf}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

// A fresh result has to read as a miss, and whole fractions print without decimals.
TEST(LineRectResultTest, TextShowsBothFractions) {
    LineRectResult res;
    EXPECT_FALSE(res.HaveHit());
    res.t_entry = 0.25f;
    res.t_exit = 1.0f;
    EXPECT_EQ(res.ToString(), "t_entry=0.25, t_exit=1");
}

} // namespace
