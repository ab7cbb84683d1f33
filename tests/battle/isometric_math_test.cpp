// The shared angle and projection helpers of the isometric field.
#include "battle/isometric_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Calls the stateless IsometricMath helpers with values picked at their edges: rounding limits,
// the turn from 360 to 0, the border of a square and zero height. The angle table is run from two
// different origins, so a helper that ignored its starting point would fail.
struct AngleCase {
    Vector2 target;
    int expected;
};

TEST(IsometricMathTest, GetAngleBetweenGivesWholeDegreesFromZeroTo360) {
    const float hair = std::numeric_limits<float>::epsilon();
    const AngleCase cases[] = {
        {{1.0f, 0.0f}, 0},    {{0.0f, 1.0f}, 90},   {{-1.0f, 0.0f}, 180},
        {{0.0f, -1.0f}, 270}, {{1.0f, 1.0f}, 45},   {{-1.0f, -1.0f}, 225},
        {{1.0f, -hair}, 360}, {{1.0f, 0.0087f}, 0}, {{1.0f, 0.0088f}, 1},
    };
    for (const AngleCase& c : cases) {
        // The factor 4 keeps the tiny offset alive: near 3 a float cannot hold a step of one
        // epsilon and would round it away, but four epsilons fit. The result must be 360 and not
        // 0, since the angle just below a full turn is rounded after the turn is added.
        EXPECT_EQ(IsometricMath::GetAngleBetween({2.0f, 3.0f}, Vector2(2.0f, 3.0f) + c.target * 4.0f),
                  c.expected)
            << "from (2, 3) to offset (" << c.target.x * 4.0f << ", " << c.target.y * 4.0f << ")";
        EXPECT_EQ(IsometricMath::GetAngleBetween({0.0f, 0.0f}, c.target), c.expected)
            << "target offset (" << c.target.x << ", " << c.target.y << ")";
    }
}

TEST(IsometricMathTest, ClampAngle360TurnsNegativeAnglesAndRoundsHalvesToEven) {
    EXPECT_EQ(IsometricMath::ClampAngle360(-90.0f), 270);
    EXPECT_EQ(IsometricMath::ClampAngle360(45.5f), 46);
    EXPECT_EQ(IsometricMath::ClampAngle360(44.5f), 44);
    // -0.4 becomes 359.6 and rounds up to 360, so 360 is a possible result beside 0.
    EXPECT_EQ(IsometricMath::ClampAngle360(-0.4f), 360);
    // Only negative angles are turned; one above 360 is rounded but not wrapped.
    EXPECT_EQ(IsometricMath::ClampAngle360(400.0f), 400);
}

TEST(IsometricMathTest, IsInsideIsAnOpenSquare) {
    EXPECT_FALSE(IsometricMath::IsInside({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(IsometricMath::IsInside({0.0f, 0.0f}, {0.0f, -1.0f}, 1.0f));
    EXPECT_TRUE(IsometricMath::IsInside({0.0f, 0.0f}, {0.99f, -0.99f}, 1.0f)); // a corner beyond the circle
    // Both axes must lie within the limit; x alone at 0.5 is not enough.
    EXPECT_FALSE(IsometricMath::IsInside({0.0f, 0.0f}, {0.5f, 1.5f}, 1.0f));
}

TEST(IsometricMathTest, HeightDropsOntoTheGroundAlongTheSlant) {
    // The height divided by 0.8165 is taken off both coordinates: here 2, so (3, 4) becomes (1,
    // 2).
    const Vector2 ground = IsometricMath::Vector3toVector2Isometric({3.0f, 4.0f, 0.8165f * 2.0f});
    EXPECT_FLOAT_EQ(ground.x, 1.0f);
    EXPECT_FLOAT_EQ(ground.y, 2.0f);
    const Vector2 flat = IsometricMath::Vector3toVector2Isometric({3.0f, 4.0f, 0.0f});
    EXPECT_EQ(flat, Vector2(3.0f, 4.0f));
}

} // namespace
