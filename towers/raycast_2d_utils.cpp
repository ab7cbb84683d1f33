// The line-rectangle crossing and its table of sides.
#include "towers/raycast_2d_utils.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace Raycast2DUtils {

namespace {

using Sector = Raycast2DLineRect::Sector;
using SectorPair = std::pair<Sector, Sector>; // entry side, exit side

// Stands for "no crossing": SideHit returns it for a miss, and GetRayToRectSide compares with it
// to decide whether a second side must be tried. It has to stay the same value HaveHit compares
// with, or misses would count as hits.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Both halves of this pair lead GetRayToRectSide straight to Infinity, so such a cell reports no
// hit without testing a side.
constexpr SectorPair N{Sector::__, Sector::__};
// The order matters: the first side yields t_entry, the second t_exit. The cell for region 3 to
// region 5 holds S3, S5: in through the left side, out through the right.
constexpr SectorPair P(Sector entry, Sector exit) {
    return {entry, exit};
}

// Rows: region of the begin; columns: region of the end. Ends in the same outside row or column band cannot
// cross the rectangle, so those cells test nothing.
constexpr std::array<std::array<SectorPair, 9>, 9> RaycastLookup{{
    {N, N, N, N, P(Sector::S0, Sector::S4), P(Sector::S0, Sector::S5), N, P(Sector::S0, Sector::S7),
     P(Sector::S0, Sector::S8)},
    {N, N, N, P(Sector::S1, Sector::S3), P(Sector::S1, Sector::S4), P(Sector::S1, Sector::S5),
     P(Sector::S1, Sector::S6), P(Sector::S1, Sector::S7), P(Sector::S1, Sector::S8)},
    {N, N, N, P(Sector::S2, Sector::S3), P(Sector::S2, Sector::S4), N, P(Sector::S2, Sector::S6),
     P(Sector::S2, Sector::S7), N},
    {N, P(Sector::S3, Sector::S1), P(Sector::S3, Sector::S2), N, P(Sector::S3, Sector::S4),
     P(Sector::S3, Sector::S5), N, P(Sector::S3, Sector::S7), P(Sector::S3, Sector::S8)},
    {P(Sector::S4, Sector::S0), P(Sector::S4, Sector::S1), P(Sector::S4, Sector::S2),
     P(Sector::S4, Sector::S3), P(Sector::S4, Sector::S4), P(Sector::S4, Sector::S5),
     P(Sector::S4, Sector::S6), P(Sector::S4, Sector::S7), P(Sector::S4, Sector::S8)},
    {P(Sector::S5, Sector::S0), P(Sector::S5, Sector::S1), N, P(Sector::S5, Sector::S3),
     P(Sector::S5, Sector::S4), N, P(Sector::S5, Sector::S6), P(Sector::S5, Sector::S7), N},
    {N, P(Sector::S6, Sector::S1), P(Sector::S6, Sector::S2), N, P(Sector::S6, Sector::S4),
     P(Sector::S6, Sector::S5), N, N, N},
    {P(Sector::S7, Sector::S0), P(Sector::S7, Sector::S1), P(Sector::S7, Sector::S2),
     P(Sector::S7, Sector::S3), P(Sector::S7, Sector::S4), P(Sector::S7, Sector::S5), N, N, N},
    {P(Sector::S8, Sector::S0), P(Sector::S8, Sector::S1), N, P(Sector::S8, Sector::S3),
     P(Sector::S8, Sector::S4), N, N, N, N},
}};

// t along the segment to the side's line, kept only when it lands on the side itself. A segment parallel to
// the side never crosses it (this also keeps 0/0 out of the result).
float SideHit(float numerator, float dirAlong, float crossStart, float crossDir, float crossMin,
              float crossSize) {
    if (dirAlong == 0.0f) {
        return Infinity;
    }
    const float t = numerator / dirAlong;
    if (t < 0.0f) {
        return Infinity;
    }
    // Position along the side, 0 at its lower coordinate and 1 at its upper one. Both limits count
    // as hits, so a segment through a corner touches both sides that meet there.
    const float u = (crossStart + t * crossDir - crossMin) / crossSize;
    if (t > 1.0f || u < 0.0f || u > 1.0f) {
        return Infinity;
    }
    return t;
}

} // namespace

std::string LineRectResult::ToString() const {
    return fmt::format("t_entry={}, t_exit={}", t_entry, t_exit);
}

// Overwrites both fields of res, so one result object can serve many calls. For a 10 by 10
// rectangle at the origin, the segment (-5, 5) to (15, 5) goes from region 3 to region 5: the left
// side gives 5 / 20 = 0.25 and the right side 15 / 20 = 0.75.
void Raycast2DLineRect::RaycastLineRect(Vector2 begin, Vector2 end, const Rect& rect, LineRectResult& res) {
    const int a = GetRectPointSector(rect, begin);
    const int b = GetRectPointSector(rect, end);
    const Vector2 dir = end - begin;
    const SectorPair& sides = RaycastLookup[a][b];
    // The last argument is used when that end lies inside: the begin then counts as the entry at 0
    // and the end as the exit at 1. A segment wholly inside therefore reports a hit from 0 to 1
    // though it crosses no side.
    res.t_entry = GetRayToRectSide(begin, dir, sides.first, rect, 0.0f);
    res.t_exit = GetRayToRectSide(begin, dir, sides.second, rect, 1.0f);
}

// Returns the region number 0 to 8 that indexes RaycastLookup, not a Sector value, which is one
// higher for the same region. For a 10 by 10 rectangle at the origin, (12, -1) is in row 2, column
// 2, so region 8.
int Raycast2DLineRect::GetRectPointSector(const Rect& rect, Vector2 point) {
    const float xMin = rect.x;
    const float xMax = rect.x + rect.width;
    const float yMin = rect.y;
    const float yMax = rect.y + rect.height;
    const int row = point.y > yMax ? 0 : (point.y < yMin ? 2 : 1);
    const int column = point.x < xMin ? 0 : (point.x > xMax ? 2 : 1);
    return row * 3 + column;
}

// For the horizontal sides, y decides t and x decides whether the hit lies within the width.
float Raycast2DLineRect::TestTop(Vector2 begin, Vector2 dir, const Rect& rect) {
    return SideHit(rect.y + rect.height - begin.y, dir.y, begin.x, dir.x, rect.x, rect.width);
}

float Raycast2DLineRect::TestBottom(Vector2 begin, Vector2 dir, const Rect& rect) {
    return SideHit(rect.y - begin.y, dir.y, begin.x, dir.x, rect.x, rect.width);
}

// The axes swap for the vertical sides: x decides t and y is checked against the height.
float Raycast2DLineRect::TestLeft(Vector2 begin, Vector2 dir, const Rect& rect) {
    return SideHit(rect.x - begin.x, dir.x, begin.y, dir.y, rect.y, rect.height);
}

float Raycast2DLineRect::TestRight(Vector2 begin, Vector2 dir, const Rect& rect) {
    return SideHit(rect.x + rect.width - begin.x, dir.x, begin.y, dir.y, rect.y, rect.height);
}

float Raycast2DLineRect::GetRayToRectSide(Vector2 begin, Vector2 dir, Sector side, const Rect& rect,
                                          float r4val) {
    // The second side comes as a callable, so it is tested only when the first one misses.
    const auto either = [](float first, auto second) { return first != Infinity ? first : second(); };
    switch (side) {
    // From a corner region the rectangle can be entered, or left towards it, through either of two
    // sides. A straight segment meets both only at their shared corner, where t is the same, so
    // the order of the two tests does not change which point is found.
    case Sector::S0:
        return either(TestTop(begin, dir, rect), [&] { return TestLeft(begin, dir, rect); });
    case Sector::S1:
        return TestTop(begin, dir, rect);
    case Sector::S2:
        return either(TestTop(begin, dir, rect), [&] { return TestRight(begin, dir, rect); });
    case Sector::S3:
        return TestLeft(begin, dir, rect);
    case Sector::S4:
        return r4val;
    case Sector::S5:
        return TestRight(begin, dir, rect);
    case Sector::S6:
        return either(TestLeft(begin, dir, rect), [&] { return TestBottom(begin, dir, rect); });
    case Sector::S7:
        return TestBottom(begin, dir, rect);
    case Sector::S8:
        return either(TestRight(begin, dir, rect), [&] { return TestBottom(begin, dir, rect); });
    case Sector::__:
        break;
    }
    return Infinity;
}

} // namespace Raycast2DUtils
