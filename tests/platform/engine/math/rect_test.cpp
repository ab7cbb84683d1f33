// Edge rules of Rect: tiled rects share no point and touching is not overlapping.
#include "platform/engine/math/rect.h"

#include <gtest/gtest.h>

// Checks Rect geometry, stored as a minimum corner plus a size, and then its two queries. Contains
// is half open, so neighbours never both claim a shared edge, and Overlaps needs a common area
// rather than a common border.
TEST(Rect, CornersCentreAndMinMaxFactory) {
    const Rect rect = Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
    EXPECT_EQ(rect, (Rect{1.0f, 2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(rect.Min(), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(rect.Max(), (Vector2{5.0f, 8.0f}));
    EXPECT_EQ(rect.Center(), (Vector2{3.0f, 5.0f}));
    EXPECT_EQ(rect.Size(), (Vector2{4.0f, 6.0f}));
    // The second vector is a size, not the maximum corner.
    EXPECT_EQ((Rect{Vector2{1.0f, 2.0f}, Vector2{4.0f, 6.0f}}), rect);
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    const Rect left{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect right{1.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        Vector2 point;
        bool inLeft, inRight;
    };
    // (1, 0.5) lies on the shared edge and belongs to the right rect alone. (0.5, 1) is on the top
    // edge, so neither has it.
    for (const Case& c : {Case{{0.5f, 0.5f}, true, false}, Case{{0.0f, 0.0f}, true, false},
                          Case{{1.0f, 0.5f}, false, true}, Case{{0.5f, 1.0f}, false, false},
                          Case{{-0.01f, 0.5f}, false, false}, Case{{1.99f, 0.99f}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(left.Contains(c.point), c.inLeft);
        EXPECT_EQ(right.Contains(c.point), c.inRight);
    }
    // A negative width is not normalised, so such a rect contains nothing.
    EXPECT_FALSE((Rect{0.0f, 0.0f, -1.0f, 1.0f}).Contains({-0.5f, 0.5f}));
}

TEST(Rect, Overlaps) {
    const Rect base{0.0f, 0.0f, 2.0f, 2.0f};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // The last strip crosses the base without either having a corner inside the other, so testing
    // corners alone would miss it.
    for (const Case& c : {Case{{1.0f, 1.0f, 2.0f, 2.0f}, true}, Case{{2.0f, 0.0f, 1.0f, 1.0f}, false},
                          Case{{0.0f, 2.0f, 1.0f, 1.0f}, false}, Case{{0.5f, 0.5f, 0.5f, 0.5f}, true},
                          Case{{-1.0f, -1.0f, 4.0f, 4.0f}, true}, Case{{3.0f, 3.0f, 1.0f, 1.0f}, false},
                          Case{{-1.0f, 0.5f, 4.0f, 0.1f}, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.other.x << "," << c.other.y << " " << c.other.width << "x" << c.other.height);
        EXPECT_EQ(base.Overlaps(c.other), c.overlaps);
        // Swapping the two rects must not change the answer.
        EXPECT_EQ(c.other.Overlaps(base), c.overlaps);
    }
}
