// A small software painter for the art tests: shapes become polygons, filled by scanlines with four
// sub-rows a pixel and exact coverage along each row, straight-alpha blending, pictures kept in the registry.
#pragma once

#include "platform/render/painter.h"

#include <vector>

class RasterPainter : public Painter {
public:
    void Begin(int width, int height) override;
    void End(Sprites& sprites, const std::string& id, Vector2 pivot) override;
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
    using Contours = std::vector<std::vector<Vector2>>;
    // Even-odd fill of all contours together; a gradient when from != to.
    void Fill(const Contours& contours, Color color, Vector2 from = {}, Color toColor = {}, Vector2 to = {});
    void Blend(int x, int y, Color color, float coverage);

    int _width = 0;
    int _height = 0;
    bool _open = false;
    std::vector<float> _pixels;
    std::vector<float> _row;
};
