// Three-component float vector: transform positions and scales (z is mostly 0 on the field).
#pragma once

#include "platform/engine/math/vector2.h"

#include <cmath>

// Repeats the Vector2 arithmetic with a third component and converts between the two types. A
// Vector2 turns into a Vector3 implicitly with z = 0, while going back takes an explicit XY()
// call, so z is not dropped by accident.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit, so a Vector2 can be passed wherever a Vector3 is taken by value.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector2 XY() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float k) { return *this = *this * k; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // z counts here and in Distance: points with equal x and y but different z are still apart.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }

    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, so (2, 3, 1) and (4, 5, 1) give (8, 15, 1).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vector3 operator*(float k, Vector3 v) {
    return v * k;
}
