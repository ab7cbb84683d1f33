// A painter that forwards to another with every coordinate and width multiplied, so world art drawn at its
// design scale lands at the sprite registry's pixels per world unit.
#pragma once

#include "platform/render/painter.h"

#include <vector>

// Stands in for the painter it wraps, so drawing code written against Painter needs no knowledge
// of the scale. Scaled is const and returns its points by value, which leaves the span a caller
// passed in as it was.
class ScaledPainter : public Painter {
public:
    ScaledPainter(Painter& target, float scale);

    void Begin(int width, int height) override;
    void End(Sprites& sprites, const std::string& id, Vector2 pivot) override;
    // Answered by the wrapped painter, because whether pixels are kept depends on where the
    // drawing ends up and not on the scaling in between.
    bool KeepsPixels() const override { return _target.KeepsPixels(); }
    void FillPolygon(std::span<const Vector2> points, Color color) override;
    void OutlinePolygon(std::span<const Vector2> points, float width, Color color) override;
    void FillCircle(Vector2 centre, float radius, Color color) override;
    void OutlineCircle(Vector2 centre, float radius, float width, Color color) override;
    void FillEllipse(Vector2 centre, Vector2 radii, Color color) override;
    void OutlineEllipse(Vector2 centre, Vector2 radii, float width, Color color) override;
    void FillRect(Vector2 topLeft, Vector2 size, Color color) override;
    void FillRoundedRect(Vector2 topLeft, Vector2 size, float radius, Color color) override;
    void OutlineRoundedRect(Vector2 topLeft, Vector2 size, float radius, float width, Color color) override;
    void Line(Vector2 from, Vector2 to, float width, Color color) override;
    void FillGradient(std::span<const Vector2> points, Vector2 from, Color fromColor, Vector2 to,
                      Color toColor) override;

private:
    std::vector<Vector2> Scaled(std::span<const Vector2> points) const;

    // Held by reference and not owned: the wrapped painter must outlive this object. The reference
    // also rules out assigning one ScaledPainter to another.
    Painter& _target;
    float _scale;
};
