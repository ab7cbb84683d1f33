// Where a line segment enters and leaves an axis-aligned rectangle, as fractions along the segment. Both end
// points are sorted into the nine regions around the rectangle, and a fixed table says which sides the
// segment can cross, so only those are tested.
#pragma once

#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Raycast2DUtils {

struct LineRectResult {
    // 0 is the segment's begin, 1 its end; infinity means there is no such point.
    float t_entry = std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();

    bool HaveHit() const { return t_entry != std::numeric_limits<float>::infinity(); }
    std::string ToString() const;
};

class Raycast2DLineRect {
public:
    // The side to test for one end: S<i> stands for region i, S4 (inside) for no side at all.
    enum class Sector : std::int32_t {
        __ = 0,
        S0 = 1, // top, else left
        S1 = 2, // top
        S2 = 3, // top, else right
        S3 = 4, // left
        S4 = 5, // inside
        S5 = 6, // right
        S6 = 7, // left, else bottom
        S7 = 8, // bottom
        S8 = 9, // right, else bottom
    };

    static void RaycastLineRect(Vector2 begin, Vector2 end, const Rect& rect, LineRectResult& res);

private:
    // Region of a point: rows top (y above the rectangle), middle, bottom; columns left, middle, right. A
    // point on the border is inside.
    static int GetRectPointSector(const Rect& rect, Vector2 point);
    static float GetRayToRectSide(Vector2 begin, Vector2 dir, Sector side, const Rect& rect, float r4val);
    static float TestTop(Vector2 begin, Vector2 dir, const Rect& rect);
    static float TestBottom(Vector2 begin, Vector2 dir, const Rect& rect);
    static float TestLeft(Vector2 begin, Vector2 dir, const Rect& rect);
    static float TestRight(Vector2 begin, Vector2 dir, const Rect& rect);
};

} // namespace Raycast2DUtils
