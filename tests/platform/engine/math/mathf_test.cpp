// Rounding, wrapping, angle and stepping rules of Mathf that gameplay code relies on.
#include "platform/engine/math/mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

// Fixes the numeric conventions of Mathf, mostly through tables of inputs and expected results. It
// moves from rounding and conversion to int, through clamping, interpolation and wrapping, to
// angles, stepping towards a target, rotation and float-to-double conversion. Exact comparison is
// used where callers may test for equality, such as arrival at a target, and a tolerance where
// trigonometry or wrapping rounds. SCOPED_TRACE names the failing row in the table loops.
TEST(Mathf, RoundingTable) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The floats
    // directly beside 2.5 must still round normally. 8388609 is 2^23 + 1, where floats are 1
    // apart, so rounding by adding 0.5 and flooring would yield 8388610.
    for (const Case& c :
         {Case{2.5f, 2, 2, 3}, Case{3.5f, 4, 3, 4}, Case{-2.5f, -2, -3, -2}, Case{-3.5f, -4, -4, -3},
          Case{0.5f, 0, 0, 1}, Case{-0.5f, 0, -1, 0}, Case{1.5f, 2, 1, 2}, Case{2.4999998f, 2, 2, 3},
          Case{2.5000002f, 3, 2, 3}, Case{-2.7f, -3, -3, -2}, Case{7.0f, 7, 7, 7},
          Case{8388609.0f, 8388609, 8388609, 8388609}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        // Round may return -0.0 for -0.5, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    }
    // What a plain conversion does instead: toward zero, as the header warns.
    EXPECT_EQ(static_cast<int>(-2.7f), -2);
    EXPECT_EQ(static_cast<int>(2.7f), 2);
}

TEST(Mathf, ToIntSaturatesInsteadOfOverflowing) {
    // Converting a float outside the int range is undefined behaviour in C++, so these values must
    // be clamped before the cast. NaN has no nearest end and becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // INT_MIN is exactly representable as a float. INT_MAX is not: it rounds up to 2147483648,
    // which is already out of range.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -0.5f), 10.0f);
    // Without the clamp, 10 + 10 * 1.5 = 25 runs past the end, where Lerp stops at 20.
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // The ends may be given in descending order: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would divide 0 by 0, so the result is defined as 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat stays in [0, length) for negative t as well: -0.5 over 2 is 1.5, where std::fmod
    // would give -0.5. PingPong has a period of twice the length, so 2.5 over 2 is on the way back
    // at 4 - 2.5 = 1.5. A length of 0 gives 0 from both.
    for (const Case& c :
         {Case{0.5f, 2.0f, 0.5f, 0.5f}, Case{2.5f, 2.0f, 0.5f, 1.5f}, Case{-0.5f, 2.0f, 1.5f, 0.5f},
          Case{4.0f, 2.0f, 0.0f, 0.0f}, Case{3.0f, 2.0f, 1.0f, 1.0f}, Case{5.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.t << " over " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(Mathf, SignAbsMinMaxApproximately) {
    // Zero counts as positive, so Sign never returns 0 for it and negative zero is no exception.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(2, 7), 7);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the operands: a gap of about 0.00012 passes at 1000, yet 1e-30
    // against 0 does not.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::Pi);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::Pi, 180.0f);
}

TEST(Mathf, DeltaAngleTable) {
    struct Case {
        float a, b, delta;
    };
    // The difference b - a is wrapped to the shorter way round: 350 to 10 is -340, which becomes
    // 20. Exactly half a turn from 0 to 180 comes out as +180, and 190 becomes -170. Several whole
    // turns are removed too: 721 + 720 = 1441, which leaves 1.
    for (const Case& c : {Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f}, Case{0.0f, 90.0f, 90.0f},
                          Case{90.0f, 0.0f, -90.0f}, Case{0.0f, 180.0f, 180.0f},
                          Case{-170.0f, 170.0f, -20.0f}, Case{720.0f, 30.0f, 30.0f}, Case{45.0f, 45.0f, 0.0f},
                          Case{0.0f, 190.0f, -170.0f}, Case{-720.0f, 721.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta);
        EXPECT_GE(Mathf::DeltaAngle(c.a, c.b), -180.0f);
        EXPECT_LE(Mathf::DeltaAngle(c.a, c.b), 180.0f);
    }
}

TEST(Mathf, MoveTowardsAngleTable) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step follows the shorter arc and the result is not wrapped: from 355 towards 10 the gap
    // is 15, so a step of 10 gives 365. Once the gap fits into maxDelta, the target is returned as
    // passed in.
    for (const Case& c :
         {Case{350.0f, 10.0f, 5.0f, 355.0f}, Case{350.0f, 10.0f, 20.0f, 10.0f},
          Case{350.0f, 10.0f, 30.0f, 10.0f}, Case{10.0f, 350.0f, 5.0f, 5.0f}, Case{0.0f, 90.0f, 45.0f, 45.0f},
          Case{0.0f, -90.0f, 100.0f, -90.0f}, Case{355.0f, 10.0f, 10.0f, 365.0f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        // Exact: arrival must land on the target itself, not on target + 360 or a rounding away.
        EXPECT_EQ(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(Mathf, MoveTowardsLandsExactlyAndNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // In float, 0.1f + 0.6f rounds to the value just above 0.7f, so arrival has to return the
    // target rather than the sum.
    EXPECT_EQ(Mathf::MoveTowards(0.1f, 0.7f, 0.6f), 0.7f);

    float position = 0.1f;
    // A gap of 0.6 takes nine steps of 0.07. The limit of 20 ends the loop if the target is never
    // hit exactly.
    for (int step = 0; step < 20 && position != 0.7f; ++step) {
        position = Mathf::MoveTowards(position, 0.7f, 0.07f);
        EXPECT_LE(position, 0.7f);
    }
    EXPECT_EQ(position, 0.7f);

    const Vector2 target{3.0f, 4.0f};
    EXPECT_EQ(Mathf::MoveTowards(Vector2{0.0f, 0.0f}, target, 5.0f), target);
    EXPECT_EQ(Mathf::MoveTowards(Vector2{0.0f, 0.0f}, target, 9.0f), target);
    // The distance is 5, so 2.5 covers half of it and gives (1.5, 2).
    const Vector2 half = Mathf::MoveTowards(Vector2{0.0f, 0.0f}, target, 2.5f);
    EXPECT_FLOAT_EQ(half.x, 1.5f);
    EXPECT_FLOAT_EQ(half.y, 2.0f);
    // The distance is zero here, so scaling the direction by it would divide by zero.
    EXPECT_EQ(Mathf::MoveTowards(target, target, 1.0f), target);

    const Vector3 goal{0.1f, 0.2f, 0.3f};
    Vector3 walker{};
    // The goal is about 0.374 away, roughly 38 steps, so 100 leaves ample room. The 1e-6 slack in
    // the loop absorbs rounding in the distances.
    for (int step = 0; step < 100 && !(walker == goal); ++step) {
        walker = Mathf::MoveTowards(walker, goal, 0.01f);
        EXPECT_LE(Vector3::Distance(Vector3{}, walker), Vector3::Distance(Vector3{}, goal) + 1e-6f);
    }
    EXPECT_EQ(walker, goal);
}

TEST(Mathf, RotateIsCounterClockwise) {
    struct Case {
        float degrees, x, y;
    };
    for (const Case& c : {Case{90.0f, 0.0f, 1.0f}, Case{180.0f, -1.0f, 0.0f}, Case{-90.0f, 0.0f, -1.0f},
                          Case{45.0f, 0.70710677f, 0.70710677f}, Case{360.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.degrees);
        const Vector2 rotated = Mathf::Rotate({1.0f, 0.0f}, c.degrees);
        // Sine and cosine of a rounded pi are not exactly 0, so a relative comparison against 0
        // would fail.
        EXPECT_NEAR(rotated.x, c.x, 1e-6f);
        EXPECT_NEAR(rotated.y, c.y, 1e-6f);
    }
    // The arguments are y first, then x: (1, 0) points straight up, at 90 degrees.
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(-1.0f, -1.0f), -135.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(0.0f, -1.0f), 180.0f);
}

TEST(Mathf, ShortestDoubleReadsBackBitExact) {
    // A plain cast of 0.1f gives about 0.1000000015, not the double 0.1.
    EXPECT_EQ(Mathf::ShortestDouble(0.1f), 0.1);
    EXPECT_EQ(Mathf::ShortestDouble(-2.5f), -2.5);
    // This float's shortest decimal lands on a neighbour when read as a double and narrowed.
    const float awkward = std::bit_cast<float>(std::uint32_t{0x15ae43fd});
    // The list includes the largest finite float and the smallest positive one, where a decimal
    // round trip is most likely to overflow or vanish.
    for (const float value : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, awkward, -awkward}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(static_cast<float>(Mathf::ShortestDouble(value)), value);
    }
    EXPECT_TRUE(std::isinf(Mathf::ShortestDouble(std::numeric_limits<float>::infinity())));
}
