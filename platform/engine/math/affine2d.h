// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): transform hierarchies and the field projection.
#pragma once

#include "platform/engine/math/vector2.h"

#include <cmath>

// Keeps a linear part, with columns (a, b) and (c, d), beside a translation, so that moves, turns
// and scales combine into one value by multiplication. The right factor applies first:
// Translation(t) * Scale(s) scales and then moves.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    static Affine2D Rotation(float degrees) {
        const float radians = degrees * 0.017453292519943295f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        // Rotation(90) takes (1, 0) to (0, 1), up to float rounding.
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    // (this * o)(p) == this(o(p))
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, for directions and offsets rather than positions.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            // A map that flattens the plane has no inverse; callers get the identity, not an
            // error.
            return Identity();
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // Undoes the translation in the inverted axes: for scale 2 and tx 6, ia is 0.5 and the new
        // tx is -3, so 10 maps back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};
