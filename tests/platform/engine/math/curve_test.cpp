// Curve evaluation against hand-worked Hermite values, and its content format.
#include "platform/engine/math/curve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Pins down how a Curve turns keys into values and how it reads and writes JSON. The first tests
// build curves through factories or key lists and compare Evaluate with worked numbers, from
// smooth segments to clamped ends, jumps and held steps. Later ones check key order, then pass
// curves through FromJson and ToJson. Each test builds its own curves, so they can run in any
// order. EXPECT_EQ marks results that must be exact, while EXPECT_FLOAT_EQ tolerates a few
// rounding steps.
constexpr float Inf = std::numeric_limits<float>::infinity();

// Text must be valid JSON: the library's parse exception does not derive from std::runtime_error,
// so it would escape this catch and fail the test. The fallback string makes a missing throw show
// up as a message mismatch.
std::string CurveJsonError(const std::string& text) {
    try {
        Curve::FromJson(nlohmann::json::parse(text));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(Curve, HermiteMatchesHandComputedValues) {
    // Flat tangents over [0, 2], 0 -> 4: at s = 0.25, h01 = 3s^2 - 2s^3 = 0.15625.
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 2.0f);
    // At s = 0.75, h01 = 1.6875 - 0.84375 = 0.84375, and times 4 that is 3.375, mirroring the
    // first quarter.
    EXPECT_FLOAT_EQ(ease.Evaluate(1.5f), 3.375f);

    // A hump: slope +1 out of the first key, -1 into the second, over a 2 s segment. The tangents are
    // scaled by the duration: 0.125 * 2 + (-0.125) * (-2) = 0.5 at the middle (0.25 if unscaled).
    const Curve hump({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(hump.Evaluate(1.0f), 0.5f);
    // s = 0.25: h10 = 0.140625, h11 = -0.046875 -> 0.140625 * 2 + 0.046875 * 2.
    EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 0.375f);

    // Only the left key's out and the right key's in tangent count.
    const Curve sides({{0.0f, 0.0f, 50.0f, 0.0f}, {1.0f, 1.0f, 0.0f, -50.0f}});
    // With flat inner tangents the middle is 0.5. Using the outer 50 and -50 instead would add
    // 0.125 * 50 twice and give 13.
    EXPECT_FLOAT_EQ(sides.Evaluate(0.5f), 0.5f);
}

TEST(Curve, LinearIsExactlyLinearAcrossSegments) {
    const Curve linear = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    for (const float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) {
        SCOPED_TRACE(t);
        // The slope is (20 - 10) / (3 - 1) = 5 per second, so t = 2.75 gives 18.75.
        EXPECT_FLOAT_EQ(linear.Evaluate(t), 10.0f + (t - 1.0f) * 5.0f);
    }
    // Length is the time of the last key, not the span between the keys, which would be 2 here.
    EXPECT_FLOAT_EQ(linear.Length(), 3.0f);

    // Three keys: the segment is found by time, not by index.
    Curve steps({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(steps.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.75f), 1.75f);
}

TEST(Curve, EndsClampAndDegenerateCurves) {
    const Curve curve = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(curve.Evaluate(99.0f), 20.0f);
    // Every comparison with NaN is false, so it needs a defined outcome: the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);

    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(Curve().Length(), 0.0f);
    EXPECT_EQ(Curve::Constant(7.0f).Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(Curve::Constant(7.0f).Evaluate(123.0f), 7.0f);
    // Zero-length linear: a jump, no division by zero.
    EXPECT_EQ(Curve::Linear(1.0f, 0.0f, 1.0f, 5.0f).Evaluate(0.5f), 0.0f);
    // Both keys sit at time 1, so times before it take the first value and times after it take the
    // second.
    EXPECT_EQ(Curve::Linear(1.0f, 0.0f, 1.0f, 5.0f).Evaluate(1.5f), 5.0f);
}

TEST(Curve, InfiniteTangentHoldsTheLeftValue) {
    const Curve outStep({{0.0f, 1.0f, 0.0f, Inf}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 9.0f, 0.0f, 0.0f}});
    EXPECT_EQ(outStep.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.99f), 1.0f);
    // A hold ends exactly at the right key's time: 0.99 still gives 1, while 1.0 already gives 5.
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    EXPECT_GT(outStep.Evaluate(1.5f), 5.0f); // the next segment is smooth again
    EXPECT_LT(outStep.Evaluate(1.5f), 9.0f);

    // An infinite tangent on the right key's in side holds the segment too, and a negative sign
    // makes no difference.
    const Curve inStep({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, -Inf, 0.0f}});
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
}

TEST(Curve, KeysAreKeptInTimeOrder) {
    // The keys arrive in reverse and are sorted on construction. AddKey then has to insert once in
    // the middle and once at the end.
    Curve curve({{2.0f, 20.0f}, {0.0f, 0.0f}});
    curve.AddKey({1.0f, 100.0f});
    curve.AddKey({3.0f, 30.0f});
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.Keys()[i].Time, static_cast<float>(i));
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 100.0f);
    EXPECT_FLOAT_EQ(curve.Length(), 3.0f);

    // A second key at the same time makes a jump there.
    curve.AddKey({1.0f, -100.0f});
    // The newer key goes after the older one at time 1, so it decides the value there. The segment
    // from 0 still ends at the older key, which is why t = 0.5 remains halfway to 100.
    EXPECT_EQ(curve.Evaluate(1.0f), -100.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 50.0f);
}

TEST(Curve, JsonRoundTrip) {
    const Curve curve =
        Curve::FromJson(nlohmann::json::parse(R"([[0, 1], [0.5, 2, 0.25, -1.5], [1, 3, "inf", 0]])"));
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].InTangent, 0.0f);
    EXPECT_EQ(curve.Keys()[0].OutTangent, 0.0f);
    EXPECT_EQ(curve.Keys()[1].Time, 0.5f);
    EXPECT_EQ(curve.Keys()[1].OutTangent, -1.5f);
    // JSON has no number for infinity, so a step tangent travels as the string "inf" or "-inf".
    EXPECT_TRUE(std::isinf(curve.Keys()[2].InTangent));

    // Written compactly and readably, and read back to the same keys.
    EXPECT_EQ(curve.ToJson().dump(), R"([[0.0,1.0],[0.5,2.0,0.25,-1.5],[1.0,3.0,"inf",0.0]])");
    const Curve tenths({{0.1f, 0.3f, 0.7f, -Inf}});
    // Widening 0.1f straight to double would print 0.10000000149011612, so the writer has to pick
    // the short decimal that still reads back to the same float.
    EXPECT_EQ(tenths.ToJson().dump(), R"([[0.1,0.3,0.7,"-inf"]])");
    const Curve back = Curve::FromJson(tenths.ToJson());
    EXPECT_EQ(back.Keys()[0].Time, 0.1f);
    EXPECT_EQ(back.Keys()[0].Value, 0.3f);
    EXPECT_EQ(back.Keys()[0].InTangent, 0.7f);
    EXPECT_EQ(back.Keys()[0].OutTangent, -Inf);
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::array()).Keys().empty());
}

TEST(Curve, JsonErrorsNameTheBadKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Indexes in the messages count from 0. A key has two or four elements, so three are refused
    // rather than guessed at. 1e300 is a valid double but too large for a float, so it is reported
    // instead of becoming infinity.
    for (const Case& c :
         {Case{R"({"keys": []})", "curve: expected an array of keys, got object"},
          Case{R"([[0, 1], 5])",
               "curve key 1: expected [time, value] or [time, value, inTangent, outTangent], got number"},
          Case{R"([[0, 1], [1, 2], [2, 3, 0]])",
               "curve key 2: expected [time, value] or [time, value, inTangent, "
               "outTangent], got 3 elements"},
          Case{R"([["0", 1]])", "curve key 0: time must be a number, got string"},
          Case{R"([[0, null]])", "curve key 0: value must be a number, got null"},
          Case{R"([[0, 1], [1, 1e300]])", "curve key 1: value 1e+300 is out of range"},
          Case{R"([[0, 1, "up", 0]])",
               R"(curve key 0: inTangent must be a number, "inf" or "-inf", got "up")"},
          Case{R"([[0, 1, 0, true]])", "curve key 0: outTangent must be a number, got boolean"}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CurveJsonError(c.json), c.message);
    }
}
