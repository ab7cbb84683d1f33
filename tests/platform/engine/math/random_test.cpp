// Determinism and range conventions of Random: replays depend on both.
#include "platform/engine/math/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Seeds whose first Value() is an end of [0, 1], found by search; they pin the ends of the mapping.
constexpr std::uint64_t SeedFirstValueZero = 3054910;
constexpr std::uint64_t SeedFirstValueOne = 19333426;

} // namespace

TEST(Random, SameSeedReplaysTheSameSequence) {
    Random first(42);
    Random second(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const int a = first.Range(0, 1 << 30);
        EXPECT_EQ(a, second.Range(0, 1 << 30));
        differences += a != other.Range(0, 1 << 30);
    }
    EXPECT_GT(differences, 990);

    first.Seed(42);
    Random fresh(42);
    EXPECT_EQ(first.Value(), fresh.Value());
}

TEST(Random, GoldenSequenceForSeedOne) {
    // Computed with an independent xoshiro128** + splitmix64; a change here breaks every stored replay.
    Random random(1);
    for (const int expected : {394672, 331344, 147750, 248716, 166883, 974746}) {
        EXPECT_EQ(random.Range(0, 1000000), expected);
    }
    random.Seed(1);
    for (const float expected :
         {0.3946724832057953f, 0.3313448131084442f, 0.1477500945329666f, 0.24871613085269928f}) {
        EXPECT_EQ(random.Value(), expected);
    }
}

TEST(Random, IntRangeExcludesUpperEndAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{0, 10}, Case{-3, 3}, Case{5, 6}, Case{-10, -7}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        Random random(7);
        std::vector<int> counts(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++counts[static_cast<std::size_t>(value - c.min)];
        }
        for (const int count : counts) {
            EXPECT_GT(count, 0);
        }
    }
}

TEST(Random, IntRangeIsUniformOverWideSpans) {
    // Span 3 * 2^30 = 0.75 * 2^32. A plain modulo puts half of all draws in the lowest third; a
    // multiply-shift without rejection gives every third value twice the odds.
    Random random(11);
    int lowestThird = 0;
    int multiplesOfThree = 0;
    constexpr int Draws = 6000;
    for (int i = 0; i < Draws; ++i) {
        const int value = random.Range(INT_MIN, 1 << 30);
        ASSERT_LT(value, 1 << 30);
        const std::int64_t offset = static_cast<std::int64_t>(value) - INT_MIN;
        lowestThird += offset < (1 << 30);
        multiplesOfThree += offset % 3 == 0;
    }
    EXPECT_NEAR(static_cast<double>(lowestThird) / Draws, 1.0 / 3.0, 0.03);
    EXPECT_NEAR(static_cast<double>(multiplesOfThree) / Draws, 1.0 / 3.0, 0.03);

    // The widest range must not overflow nor return its excluded end.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(Random, EmptyRangesReturnMinWithoutDrawing) {
    Random random(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.Range(8.0f, 1.0f), 8.0f);
    Random untouched(5);
    EXPECT_EQ(random.Value(), untouched.Value());
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(-1.3f, 0.7f);
        ASSERT_GE(value, -1.3f);
        ASSERT_LE(value, 0.7f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // Both ends are reachable; at the top, -1.3f + 2.0f * 1 rounds past 0.7f and must be held at 0.7f.
    EXPECT_EQ(Random(SeedFirstValueZero).Value(), 0.0f);
    EXPECT_EQ(Random(SeedFirstValueOne).Value(), 1.0f);
    EXPECT_EQ(Random(SeedFirstValueZero).Range(-1.3f, 0.7f), -1.3f);
    EXPECT_EQ(Random(SeedFirstValueOne).Range(-1.3f, 0.7f), 0.7f);
}

TEST(Random, InsideUnitCircleFillsTheDiscUniformly) {
    Random random(9);
    constexpr int Draws = 20000;
    int innerHalfRadius = 0;
    std::array<int, 4> quadrants{};
    for (int i = 0; i < Draws; ++i) {
        const Vector2 point = random.InsideUnitCircle();
        ASSERT_LE(point.SqrMagnitude(), 1.0f);
        innerHalfRadius += point.SqrMagnitude() <= 0.25f;
        ++quadrants[static_cast<std::size_t>((point.x < 0.0f ? 1 : 0) + (point.y < 0.0f ? 2 : 0))];
    }
    // Uniform by area: a quarter of the points within half the radius (a uniform radius would give half).
    EXPECT_NEAR(static_cast<double>(innerHalfRadius) / Draws, 0.25, 0.02);
    for (const int count : quadrants) {
        EXPECT_NEAR(static_cast<double>(count) / Draws, 0.25, 0.02);
    }
}

TEST(Random, ChanceConventions) {
    Random random(13);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(random.Chance(0.0f));
        EXPECT_TRUE(random.Chance(100.0f));
        EXPECT_TRUE(random.Chance(250.0f));
        EXPECT_FALSE(random.Chance(-1.0f));
    }
    // The always-cases draw nothing, so they do not shift the sequence.
    Random fresh(13);
    Random reference(13);
    fresh.Chance(0.0f);
    fresh.Chance(100.0f);
    EXPECT_EQ(fresh.Value(), reference.Value());

    constexpr int Draws = 20000;
    int hits = 0;
    for (int i = 0; i < Draws; ++i) {
        hits += random.Chance(25.0f);
    }
    EXPECT_NEAR(static_cast<double>(hits) / Draws, 0.25, 0.015);

    // Value() <= percent / 100: a draw of exactly 0 passes any positive chance.
    EXPECT_TRUE(Random(SeedFirstValueZero).Chance(1e-5f));
    EXPECT_FALSE(Random(SeedFirstValueOne).Chance(99.99f));
}

TEST(Random, GlobalIsOneGeneratorSeededLikeAnyOther) {
    EXPECT_EQ(&Random::Global(), &Random::Global());
    Random::Global().Seed(77);
    Random expected(77);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::Global().Range(0, 1000), expected.Range(0, 1000));
    }
}
