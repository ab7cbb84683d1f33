// Out-of-line Mathf helpers: rounding, wrapping, angles and vector steps.
#include "platform/engine/math/mathf.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Saturates instead of the undefined behaviour of converting an out-of-range float.
int ToIntSaturated(float whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= 2147483648.0f) {
        return INT_MAX;
    }
    if (whole < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

} // namespace

float Mathf::Round(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower; // exact for every float
    if (fraction < 0.5f) {
        return lower;
    }
    if (fraction > 0.5f) {
        return lower + 1.0f;
    }
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// The default rounding mode already rounds halves to even, in one instruction where Round takes a floor and a
// remainder; the two differ only in the sign of a zero, which the conversion drops.
int Mathf::RoundToInt(float value) {
    return ToIntSaturated(std::nearbyint(value));
}
int Mathf::FloorToInt(float value) {
    return ToIntSaturated(std::floor(value));
}
int Mathf::CeilToInt(float value) {
    return ToIntSaturated(std::ceil(value));
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (Abs(difference) <= maxDelta) {
        return target;
    }
    return current + Sign(difference) * maxDelta;
}

Vector2 Mathf::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 difference = target - current;
    const float squared = difference.SqrMagnitude();
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + difference * (maxDistanceDelta / std::sqrt(squared));
}

Vector3 Mathf::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 difference = target - current;
    const float squared = difference.SqrMagnitude();
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + difference * (maxDistanceDelta / std::sqrt(squared));
}

float Mathf::DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (Abs(delta) <= maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Atan2Deg(float y, float x) {
    return std::atan2(y, x) * Rad2Deg;
}

Vector2 Mathf::Rotate(Vector2 v, float degrees) {
    const float radians = degrees * Deg2Rad;
    const float sin = std::sin(radians);
    const float cos = std::cos(radians);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

double Mathf::ShortestDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double result = 0.0;
    std::from_chars(text.data(), written.ptr, result);
    // A few floats (0x15ae43fd) have a shortest decimal whose nearest double rounds to a neighbour.
    return static_cast<float>(result) == value ? result : static_cast<double>(value);
}
