// The art's shared brushwork: outlined shapes, colour ramps and a tiny isometric modeller, so every family of
// sprites is built from the same solids, lit from the same side and outlined the same way.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "scenes/art/palette.h"

#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

class Painter;
class Sprites;

namespace Art {

// Three tones of one material: walls away from the light, walls towards it, and tops.
struct Ramp {
    Color Dark;
    Color Mid;
    Color Light;
};

inline constexpr float OutlineWidth = 2.0f;
inline constexpr float Pi = std::numbers::pi_v<float>;
// Bare steel: gun barrels, rivets, the enemies' and the field's machinery.
inline const Ramp Metal{Palette::SteelDark, Palette::Steel, Palette::SteelLight};

// Paints one sprite of width x height pixels and registers it under id; pivot in pixels from the top left.
// Interface art uses it as it is.
void AddSprite(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
               Vector2 pivot, const std::function<void(Painter&)>& paint);
// The same for world art, drawn in design pixels and registered at the registry's pixels per world unit.
void AddWorldSprite(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
                    Vector2 pivot, const std::function<void(Painter&)>& paint);

// World art registered now and painted the first time it is looked up, for big families that a start-up
// mostly does not show. paint is kept, so it must own what it captures.
void AddWorldSpriteLater(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
                         Vector2 pivot, std::function<void(Painter&)> paint);

// Screen direction (sprite pixels, y down) of a field angle in degrees, through the 2:1 projection.
Vector2 ScreenDirection(float fieldDegrees);

// A fixed scatter in [0, 1) by index and salt, so repainting gives the same pixels.
float Scatter(int i, int salt);

// Flat shapes with the common outline.
void Shape(Painter& painter, std::span<const Vector2> points, Color fill, float outline = OutlineWidth);
void Disc(Painter& painter, Vector2 centre, float radius, Color fill, float outline = OutlineWidth);
void Oval(Painter& painter, Vector2 centre, Vector2 radii, Color fill, float outline = OutlineWidth);
void Panel(Painter& painter, Vector2 topLeft, Vector2 size, float corner, Color fill,
           float outline = OutlineWidth);
void Stroke(Painter& painter, Vector2 a, Vector2 b, float width, Color color);
// A lit ball: dark body, mid face towards the light, a small highlight.
void Ball(Painter& painter, Vector2 centre, float radius, const Ramp& ramp, float outline = OutlineWidth);
// Soft light: a few translucent discs growing out from a bright core.
void Glow(Painter& painter, Vector2 centre, float radius, Color color);
// An elliptic band of the given width, as flat ground rings are seen through the projection.
void Ring(Painter& painter, Vector2 centre, Vector2 radii, float width, Color color);
// A star of the given number of points, filled as triangles from the centre so the fill needs no concave
// support.
void Star(Painter& painter, Vector2 centre, float outer, float inner, int points, Color fill,
          float outline = OutlineWidth);
// A closed loop of strokes.
void Loop(Painter& painter, std::span<const Vector2> points, float width, Color color);

// Maps model points (field units: x forward, y to the left, z up) turned to a facing onto sprite pixels.
class IsoView {
public:
    IsoView(Vector2 origin, float pixelsPerUnit, float facingDegrees);
    Vector2 Project(Vector3 model) const;
    // Field-space offset of a model point after turning, for depth sorting.
    Vector2 Turn(Vector2 model) const;
    float PixelsPerUnit() const { return _pixelsPerUnit; }

private:
    Vector2 _origin;
    float _pixelsPerUnit;
    float _cos;
    float _sin;
};

// A few solids drawn back to front: prisms (boxes, faceted cylinders, wedges), balls, glows and strokes.
class Model {
public:
    // Footprint counter-clockwise in model units, extruded from bottom to top.
    Model& Prism(std::vector<Vector2> footprint, float bottom, float top, const Ramp& ramp,
                 bool smooth = false);
    Model& Box(Vector2 centre, Vector2 size, float bottom, float top, const Ramp& ramp);
    Model& Cylinder(Vector2 centre, float radius, float bottom, float top, const Ramp& ramp, int sides = 14);
    Model& Sphere(Vector3 centre, float radius, const Ramp& ramp);
    Model& Light(Vector3 centre, float radius, Color color);
    Model& Line(Vector3 a, Vector3 b, float width, Color color);
    // The ground shadow, always drawn first.
    Model& Shadow(Vector2 centre, Vector2 radii);

    void Draw(Painter& painter, const IsoView& view) const;

private:
    enum class Kind { Prism, Sphere, Light, Line };
    struct Part {
        Kind What = Kind::Prism;
        std::vector<Vector2> Footprint;
        Vector3 A;
        Vector3 B;
        float Bottom = 0.0f;
        float Top = 0.0f;
        float Size = 0.0f;
        Ramp Colors{};
        bool Smooth = false;
        Vector3 Centre;
    };
    void DrawPrism(Painter& painter, const IsoView& view, const Part& part) const;

    std::vector<Part> _parts;
    std::vector<std::pair<Vector2, Vector2>> _shadows;
};

} // namespace Art
