// Axis-aligned rectangle from a corner and a size: screen areas, hit boxes, field bounds.
#pragma once

#include "platform/engine/math/vector2.h"

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }

    // Min edges inside, max edges outside, so rects tiled edge to edge never both claim a point.
    // A rect with a negative size contains nothing.
    bool Contains(Vector2 point) const;
    // True when the interiors share area; rects that only touch along an edge do not overlap.
    bool Overlaps(Rect other) const;

    constexpr bool operator==(const Rect&) const = default;
};
