// The easing formulas; Back curves use the usual 1.70158 overshoot.
#include "platform/tween/ease.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Turns linear progress into eased progress with one closed formula per curve. EaseValue is the
// way in: it settles NaN and everything outside the open range (0, 1) itself and passes the rest
// to Curve, which picks the formula and leaves the bounce to OutBounce. Nothing here keeps state,
// so a result depends on the arguments alone.
constexpr float BackOvershoot = 1.70158f;
constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted so that it meets the next one at height 1. At t
// = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InExpo:
        // Tends to 2^-10, about 0.001, as t nears 0; the exact 0 comes from EaseValue, which never
        // passes t = 0 on.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c2 = BackOvershoot * 1.525f;
        const float u = 2.0f * t;
        return t < 0.5f ? (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * ((c2 + 1.0f) * (u - 2.0f) + c2) + 2.0f) / 2.0f;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    throw std::invalid_argument(fmt::format("EaseValue: unknown ease {}", static_cast<int>(ease)));
}

} // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) { // also catches NaN
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}
