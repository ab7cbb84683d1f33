// Easing curves: exact end points and the standard values at the midpoint.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The end-point test walks only this array, so a curve added to Ease is not covered there until it
// is listed here by hand.
constexpr Ease AllEases[] = {
    Ease::Linear,    Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::OutBounce, Ease::OutElastic};

} // namespace

TEST(EaseValue, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : AllEases) {
        // The loop reuses the same lines for every curve, so the trace prints the enum's number to
        // show which one failed.
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared exactly, not within a tolerance. A bare formula can miss its ends: 2^(10(t-1))
        // for InExpo gives 1/1024 at t = 0, not 0.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Out of range progress is clamped rather than extrapolated.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
    }
}

TEST(EaseValue, MidpointsMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // This is the sine of 45 degrees, about 0.7071. InSine at 0.5 is then 0.2929, and InOutSine at
    // 0.25 is half of that, 0.1464.
    const float halfSqrt2 = std::sqrt(2.0f) / 2.0f;
    for (const Case& c : {
             // In-out curves are symmetric, so 0.5 says little about them and quarter points are
             // checked as well. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and its mirror at 0.75
             // is 1 - 0.0625 = 0.9375.
             Case{Ease::Linear, 0.5f, 0.5f},
             Case{Ease::InSine, 0.5f, 1.0f - halfSqrt2},
             Case{Ease::OutSine, 0.5f, halfSqrt2},
             Case{Ease::InOutSine, 0.5f, 0.5f},
             Case{Ease::InOutSine, 0.25f, (1.0f - halfSqrt2) / 2.0f},
             Case{Ease::InQuad, 0.5f, 0.25f},
             Case{Ease::OutQuad, 0.5f, 0.75f},
             Case{Ease::InOutQuad, 0.25f, 0.125f},
             Case{Ease::InOutQuad, 0.75f, 0.875f},
             Case{Ease::InCubic, 0.5f, 0.125f},
             Case{Ease::OutCubic, 0.5f, 0.875f},
             Case{Ease::InOutCubic, 0.25f, 0.0625f},
             Case{Ease::InOutCubic, 0.75f, 0.9375f},
             Case{Ease::InExpo, 0.5f, 0.03125f},
             Case{Ease::OutExpo, 0.5f, 0.96875f},
             Case{Ease::InOutExpo, 0.5f, 0.5f},
             Case{Ease::InOutExpo, 0.25f, 0.015625f},
             Case{Ease::InBack, 0.5f, -0.0876975f},
             Case{Ease::OutBack, 0.5f, 1.0876975f},
             Case{Ease::InOutBack, 0.5f, 0.5f},
             Case{Ease::InOutBack, 0.25f, -0.0996818f},
             Case{Ease::OutBounce, 0.5f, 0.765625f},
             Case{Ease::OutBounce, 0.25f, 0.47265625f},
             Case{Ease::OutElastic, 0.5f, 1.015625f},
         }) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        // The tolerance absorbs float rounding in the sine and power terms and the seven-digit
        // expected values of the back curves.
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}
