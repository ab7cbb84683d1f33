// Scaling forwarder for world art.
#include "scenes/art/scaled_painter.h"

#include <cmath>

// Multiplies positions and lengths by one factor and forwards each call to another painter, so art
// written in design pixels can be produced at a different resolution. Colours pass through
// unchanged. A sprite is opened with Begin, drawn, and closed with End, which hands it to the
// registry under its id.
ScaledPainter::ScaledPainter(Painter& target, float scale) : _target(target), _scale(scale) {}

void ScaledPainter::Begin(int width, int height) {
    // Rounded up so a fractional size does not cut off the last row or column: 101 at a scale of
    // 0.5 becomes 51.
    _target.Begin(static_cast<int>(std::ceil(static_cast<float>(width) * _scale)),
                  static_cast<int>(std::ceil(static_cast<float>(height) * _scale)));
}

void ScaledPainter::End(Sprites& sprites, const std::string& id, Vector2 pivot) {
    // The pivot is scaled without rounding, so it stays on the same point of the drawing as the
    // shapes.
    _target.End(sprites, id, pivot * _scale);
}

// Returns a scaled copy in the same order, leaving the caller's points untouched. The temporary
// lives until the forwarded call returns.
std::vector<Vector2> ScaledPainter::Scaled(std::span<const Vector2> points) const {
    std::vector<Vector2> scaled;
    scaled.reserve(points.size());
    for (Vector2 p : points) {
        scaled.push_back(p * _scale);
    }
    return scaled;
}

void ScaledPainter::FillPolygon(std::span<const Vector2> points, Color color) {
    _target.FillPolygon(Scaled(points), color);
}

void ScaledPainter::OutlinePolygon(std::span<const Vector2> points, float width, Color color) {
    _target.OutlinePolygon(Scaled(points), width * _scale, color);
}

void ScaledPainter::FillCircle(Vector2 centre, float radius, Color color) {
    _target.FillCircle(centre * _scale, radius * _scale, color);
}

void ScaledPainter::OutlineCircle(Vector2 centre, float radius, float width, Color color) {
    _target.OutlineCircle(centre * _scale, radius * _scale, width * _scale, color);
}

void ScaledPainter::FillEllipse(Vector2 centre, Vector2 radii, Color color) {
    _target.FillEllipse(centre * _scale, radii * _scale, color);
}

void ScaledPainter::OutlineEllipse(Vector2 centre, Vector2 radii, float width, Color color) {
    _target.OutlineEllipse(centre * _scale, radii * _scale, width * _scale, color);
}

void ScaledPainter::FillRect(Vector2 topLeft, Vector2 size, Color color) {
    _target.FillRect(topLeft * _scale, size * _scale, color);
}

void ScaledPainter::FillRoundedRect(Vector2 topLeft, Vector2 size, float radius, Color color) {
    _target.FillRoundedRect(topLeft * _scale, size * _scale, radius * _scale, color);
}

void ScaledPainter::OutlineRoundedRect(Vector2 topLeft, Vector2 size, float radius, float width,
                                       Color color) {
    _target.OutlineRoundedRect(topLeft * _scale, size * _scale, radius * _scale, width * _scale, color);
}

void ScaledPainter::Line(Vector2 from, Vector2 to, float width, Color color) {
    _target.Line(from * _scale, to * _scale, width * _scale, color);
}

void ScaledPainter::FillGradient(std::span<const Vector2> points, Vector2 from, Color fromColor, Vector2 to,
                                 Color toColor) {
    // The gradient's end points scale with the polygon, so the colours change at the same places
    // in the shape.
    _target.FillGradient(Scaled(points), from * _scale, fromColor, to * _scale, toColor);
}
