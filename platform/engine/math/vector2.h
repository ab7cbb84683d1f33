// Two-component float vector: field and screen points, sizes, directions.
#pragma once

#include <cmath>

// Plain value arithmetic on two floats. The binary operators build new vectors and the compound
// forms assign that result back, so the maths lives in one place. What needs std::sqrt is left out
// of constexpr.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float k) { return *this = *this * k; }
    // Exact per component, with no tolerance; a NaN component makes a vector unequal even to
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float length = Magnitude();
        // Short vectors give zero instead of a division by almost nothing; (3, 4) has length 5 and
        // becomes (0.6, 0.8).
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, unlike in Mathf::Lerp: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float k, Vector2 v) {
    return v * k;
}
