// The painter behind every sprite: a small software rasteriser with anti-aliased edges, the same on a window
// and in headless screenshots. Without pixels kept it only registers sizes and pivots, for headless runs.
#pragma once

#include "platform/render/painter.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class PixelPainter : public Painter {
public:
    explicit PixelPainter(bool keepPixels = true) : _keepPixels(keepPixels) {}

    void Begin(int width, int height) override;
    void End(Sprites& sprites, const std::string& id, Vector2 pivot) override;
    bool KeepsPixels() const override { return _keepPixels; }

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

    // The open canvas's pixels (straight RGBA), for tests.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

private:
    using Contour = std::vector<Vector2>;
    enum class FillRule { EvenOdd, NonZero };

    void CheckOpen(const char* what) const;
    struct Edge {
        Vector2 A;
        Vector2 B;
        float Top;
        float Bottom;
    };

    template <class ColorAt>
    void Fill(const std::vector<Contour>& contours, FillRule rule, const ColorAt& colorAt);
    void FillSolid(const std::vector<Contour>& contours, FillRule rule, Color color);
    void Blend(int x, int y, Color color, float coverage);

    bool _keepPixels;
    bool _open = false;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    // Scratch of the rasteriser, kept between shapes so painting does not allocate per shape.
    std::vector<Edge> _edges;
    std::vector<const Edge*> _active;
    std::vector<float> _coverage;
    std::vector<std::pair<float, int>> _crossings;
    // The bytes of the last opaque colour laid down whole, since shapes lay down one colour many times.
    Color _opaqueColor{-1.0f, -1.0f, -1.0f, -1.0f};
    std::array<std::uint8_t, 4> _opaqueBytes{};
};
