// The brush the procedural art paints sprites with, so art code never sees SDL. Coordinates are sprite
// pixels from the top left, y down; colours are straight (not premultiplied) and blend over what is there.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <span>
#include <string>

class Sprites;

// One sprite at a time: Begin a transparent canvas, paint, End to register it. A painter that keeps no
// pixels (headless runs without screenshots) still registers the size and pivot, so layout and hit tests
// behave the same with or without pictures.
class Painter {
public:
    virtual ~Painter() = default;

    // Starts a fully transparent canvas of width x height pixels; both must be positive.
    virtual void Begin(int width, int height) = 0;
    // Registers the canvas under id (replacing a sprite of the same id) with its pivot in pixels from the
    // top left, and closes the canvas. Throws when no canvas is open.
    virtual void End(Sprites& sprites, const std::string& id, Vector2 pivot) = 0;
    // False for a painter that registers sizes and pivots only.
    virtual bool KeepsPixels() const = 0;

    // Any simple polygon, convex or concave (even-odd fill), at least three points.
    virtual void FillPolygon(std::span<const Vector2> points, Color color) = 0;
    // The closed outline, width pixels wide, centred on the edges.
    virtual void OutlinePolygon(std::span<const Vector2> points, float width, Color color) = 0;
    virtual void FillCircle(Vector2 centre, float radius, Color color) = 0;
    virtual void OutlineCircle(Vector2 centre, float radius, float width, Color color) = 0;
    virtual void FillEllipse(Vector2 centre, Vector2 radii, Color color) = 0;
    virtual void OutlineEllipse(Vector2 centre, Vector2 radii, float width, Color color) = 0;
    virtual void FillRect(Vector2 topLeft, Vector2 size, Color color) = 0;
    // Corner radius is clamped to half the shorter side.
    virtual void FillRoundedRect(Vector2 topLeft, Vector2 size, float radius, Color color) = 0;
    virtual void OutlineRoundedRect(Vector2 topLeft, Vector2 size, float radius, float width,
                                    Color color) = 0;
    // A segment width pixels wide with square-cut ends.
    virtual void Line(Vector2 from, Vector2 to, float width, Color color) = 0;
    // Fills the polygon with colour running linearly from fromColor at point from to toColor at point to,
    // held at the end colours beyond them.
    virtual void FillGradient(std::span<const Vector2> points, Vector2 from, Color fromColor, Vector2 to,
                              Color toColor) = 0;
};
