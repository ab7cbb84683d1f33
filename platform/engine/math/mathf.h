// Float helpers shared by the whole game: rounding, clamping, interpolation, angles in degrees and
// stepping towards a target. Everything stays in single precision so results match on every machine.
//
// Rounding: RoundToInt/Round send halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), the
// *ToInt helpers saturate at the int range and give 0 for NaN. A plain static_cast<int>(float) anywhere
// else in the code truncates toward zero (-2.7f -> -2); use FloorToInt where a cell index is meant.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

#include <limits>

struct Mathf {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The smallest positive float; for tolerant comparisons use Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Round(float value);
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive: 1 for value >= 0, else -1.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // t is clamped to [0, 1], so a late tick never overshoots b.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Wraps t into [0, length]; 0 for a length that is not positive.
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);

    // Equal within a millionth of the larger magnitude (and a few Epsilon near zero).
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Steps by at most maxDelta and lands exactly on target once it is within the step. A negative
    // maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

    // Shortest signed turn from a to b in degrees, in (-180, 180]: 350 -> 10 is +20.
    static float DeltaAngle(float a, float b);
    // Turns by at most maxDelta degrees along the shortest way. Returns target itself once it is
    // within the step; before that the result is not wrapped, so a heading stays continuous.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Angle of (x, y) in degrees, counter-clockwise from +x, in [-180, 180].
    static float Atan2Deg(float y, float x);

    // Rotates counter-clockwise (y up) by degrees about the view axis.
    static Vector2 Rotate(Vector2 v, float degrees);

    // The double that prints as the float's shortest decimal (0.1f -> 0.1), so floats written to
    // JSON read back bit-exact without the noise digits of a widened float.
    static double ShortestDouble(float value);
};
