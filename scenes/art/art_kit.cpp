// Outlined shapes and the isometric modeller the sprite families paint with.
#include "scenes/art/art_kit.h"

#include "scenes/art/palette.h"
#include "scenes/art/scaled_painter.h"

#include "platform/render/painter.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Art {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// The viewer looks along field (+1, +1): a wall faces the viewer when its normal points to (-1, -1).
constexpr Vector2 TowardsViewer{-0.70710678f, -0.70710678f};
// Light comes from the screen's upper left, i.e. field -x.
constexpr Vector2 TowardsLight{-0.92f, -0.38f};

// Monotone chain; the outline of a convex solid is the hull of its corners on screen.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    // Ties in x are broken by y, so points with the same x have a fixed order, which the two
    // passes below rely on.
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The result is positive when the path o, a, b turns one way, negative for the other way and
    // zero when the three lie on a line.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    // The first pass builds one side of the hull from left to right. It drops the last point while
    // the turn is not strictly positive, which also removes duplicates and points along a straight
    // edge.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second pass returns from the last point but one, and t keeps it from removing points of
    // the first side. The list must not be empty, because size() - 1 would wrap round.
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point, so the repeated entry is cut. The four corners
    // of a square give k = 5 and a hull of 4; a single point is kept as it is.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

void AddSprite(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
               Vector2 pivot, const std::function<void(Painter&)>& paint) {
    // The paint function runs between Begin and End, before this call returns, so it may capture
    // local variables by reference.
    painter.Begin(width, height);
    paint(painter);
    painter.End(sprites, id, pivot);
}

void AddWorldSprite(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
                    Vector2 pivot, const std::function<void(Painter&)>& paint) {
    // Callers draw with Palette::PixelsPerUnit pixels to a field unit. Scaling by the ratio of the
    // two densities lets the sprite's density change without touching the art.
    ScaledPainter scaled(painter, Sprites::PixelsPerUnit / Palette::PixelsPerUnit);
    AddSprite(scaled, sprites, id, width, height, pivot, paint);
}

void AddWorldSpriteLater(Painter& painter, Sprites& sprites, const std::string& id, int width, int height,
                         Vector2 pivot, std::function<void(Painter&)> paint) {
    // A painter that keeps no pixels gains nothing from waiting, so the sprite is painted at once.
    if (!painter.KeepsPixels()) {
        AddWorldSprite(painter, sprites, id, width, height, pivot, paint);
        return;
    }
    // The size and pivot now, as the painter would register them; the pixels, painted the same way, later.
    PixelPainter sizes(false);
    // An empty paint function goes through the same scaling as the real one, so the size and pivot
    // registered now agree with the pixels produced later.
    AddWorldSprite(sizes, sprites, id, width, height, pivot, [](Painter&) {});
    const Sprite& registered = sprites.Get(id);
    // The function outlives this call, so it holds its own copies of the arguments. Anything that
    // paint itself captured by reference must still exist when the pixels are made.
    sprites.AddUnpainted(id, registered.Width, registered.Height, registered.Pivot,
                         [id, width, height, pivot, paint = std::move(paint)] {
                             // A fresh painter and sprite set are used, so late painting does not
                             // disturb the shared ones.
                             PixelPainter pixels;
                             Sprites painted;
                             AddWorldSprite(pixels, painted, id, width, height, pivot, paint);
                             return painted.Get(id).Pixels;
                         });
}

// The same i and salt give the same value on each run, so scattered details do not move between
// paintings. Overflow is harmless in unsigned arithmetic, and negative arguments convert in a
// defined way.
float Scatter(int i, int salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 0x9e3779b9u ^ static_cast<std::uint32_t>(salt) * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

Vector2 ScreenDirection(float fieldDegrees) {
    const float c = std::cos(fieldDegrees * DegToRad);
    const float s = std::sin(fieldDegrees * DegToRad);
    // This is the projection IsoView::Project applies to ground directions, brought to length 1.
    // Field angle 0 gives about (0.89, -0.45), right and up, and 45 degrees gives (0, -1),
    // straight up.
    return Vector2(c - s, -(c + s) * 0.5f).Normalized();
}

void Shape(Painter& painter, std::span<const Vector2> points, Color fill, float outline) {
    if (outline > 0.0f) {
        // The line is centred on the edge and the fill covers its inner half, so the width is
        // doubled: an outline of 2.5 is stroked at 5 px and shows 2.5. The fill must come second.
        painter.OutlinePolygon(points, outline * 2.0f, Palette::Outline);
    }
    painter.FillPolygon(points, fill);
}

void Disc(Painter& painter, Vector2 centre, float radius, Color fill, float outline) {
    if (outline > 0.0f) {
        painter.FillCircle(centre, radius + outline, Palette::Outline);
    }
    painter.FillCircle(centre, radius, fill);
}

void Oval(Painter& painter, Vector2 centre, Vector2 radii, Color fill, float outline) {
    if (outline > 0.0f) {
        painter.FillEllipse(centre, radii + Vector2(outline, outline), Palette::Outline);
    }
    painter.FillEllipse(centre, radii, fill);
}

void Panel(Painter& painter, Vector2 topLeft, Vector2 size, float corner, Color fill, float outline) {
    if (outline > 0.0f) {
        // The corner radius grows with the outline, which keeps the border equally thick round the
        // corners.
        painter.FillRoundedRect(topLeft - Vector2(outline, outline), size + Vector2(outline, outline) * 2.0f,
                                corner + outline, Palette::Outline);
    }
    painter.FillRoundedRect(topLeft, size, corner, fill);
}

void Stroke(Painter& painter, Vector2 a, Vector2 b, float width, Color color) {
    painter.Line(a, b, width, color);
}

void Ball(Painter& painter, Vector2 centre, float radius, const Ramp& ramp, float outline) {
    Disc(painter, centre, radius, ramp.Dark, outline);
    // The lighter circles move towards the light at the upper left. The middle one reaches 0.21 +
    // 0.78 = 0.99 of the radius, so it stays just inside the dark disc.
    painter.FillCircle(centre - Vector2(radius, radius) * 0.15f, radius * 0.78f, ramp.Mid);
    painter.FillCircle(centre - Vector2(radius, radius) * 0.38f, radius * 0.26f, ramp.Light);
}

void Glow(Painter& painter, Vector2 centre, float radius, Color color) {
    // The circles add up towards the middle: the outer zone has 0.18 opacity, and the next one 1 -
    // 0.82 * 0.7, about 0.43, before the solid core.
    painter.FillCircle(centre, radius, color.WithAlpha(0.18f));
    painter.FillCircle(centre, radius * 0.7f, color.WithAlpha(0.3f));
    painter.FillCircle(centre, radius * 0.42f, color);
    painter.FillCircle(centre, radius * 0.2f, Palette::White);
}

void Ring(Painter& painter, Vector2 centre, Vector2 radii, float width, Color color) {
    constexpr int Segments = 48;
    // The width is reduced vertically in the ratio of the radii, so a flattened ring looks tilted:
    // radii 26 and 13 with width 5 give inner radii 21 and 10.5. The lower bound of 1 avoids a
    // division by zero.
    const Vector2 inner = radii - Vector2(width, width * radii.y / std::max(radii.x, 1.0f));
    for (int i = 0; i < Segments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / Segments;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / Segments;
        const Vector2 d0{std::cos(a0), std::sin(a0)};
        const Vector2 d1{std::cos(a1), std::sin(a1)};
        const Vector2 quad[] = {centre + Vector2(d0.x * radii.x, d0.y * radii.y),
                                centre + Vector2(d1.x * radii.x, d1.y * radii.y),
                                centre + Vector2(d1.x * inner.x, d1.y * inner.y),
                                centre + Vector2(d0.x * inner.x, d0.y * inner.y)};
        painter.FillPolygon(quad, color);
    }
}

void Star(Painter& painter, Vector2 centre, float outer, float inner, int points, Color fill, float outline) {
    std::vector<Vector2> rim;
    for (int i = 0; i < points * 2; ++i) {
        // The angle starts at minus a quarter turn, which is straight up on screen, and tips
        // alternate with notches. Five points give ten corners, 36 degrees apart.
        const float a =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(points) - 0.5f);
        rim.push_back(centre + Vector2(std::cos(a), std::sin(a)) * ((i % 2) ? inner : outer));
    }
    if (outline > 0.0f) {
        Loop(painter, rim, outline * 2.0f, Palette::Outline);
    }
    // A star is not convex, so it is filled as a fan of triangles from its centre. The modulo
    // joins the last corner to the first.
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vector2 triangle[] = {centre, rim[i], rim[(i + 1) % rim.size()]};
        painter.FillPolygon(triangle, fill);
    }
}

void Loop(Painter& painter, std::span<const Vector2> points, float width, Color color) {
    painter.OutlinePolygon(points, width, color);
}

// The sine and cosine are computed once here, since Turn needs them for each projected point.
IsoView::IsoView(Vector2 origin, float pixelsPerUnit, float facingDegrees)
    : _origin(origin), _pixelsPerUnit(pixelsPerUnit), _cos(std::cos(facingDegrees * DegToRad)),
      _sin(std::sin(facingDegrees * DegToRad)) {}

Vector2 IsoView::Turn(Vector2 model) const {
    return {model.x * _cos - model.y * _sin, model.x * _sin + model.y * _cos};
}

Vector2 IsoView::Project(Vector3 model) const {
    const Vector2 field = Turn(model.XY());
    // Both ground axes go up the screen at half rate, x to the right and y to the left, and height
    // goes straight up. With 10 pixels per unit and no turn, (1, 0, 0) lands at (10, -5) from the
    // origin and (0, 0, 1) at (0, -10).
    return _origin + Vector2(field.x - field.y, -((field.x + field.y) * 0.5f + model.z)) * _pixelsPerUnit;
}

// The footprint needs at least one point and must run counter-clockwise in model space, as Box and
// Cylinder supply it, because DrawPrism derives the outward side of each wall from that order.
Model& Model::Prism(std::vector<Vector2> footprint, float bottom, float top, const Ramp& ramp, bool smooth) {
    Vector2 centre;
    for (Vector2 p : footprint) {
        centre += p;
    }
    centre = centre / static_cast<float>(footprint.size());
    Part part;
    part.What = Kind::Prism;
    part.Footprint = std::move(footprint);
    part.Bottom = bottom;
    part.Top = top;
    part.Colors = ramp;
    part.Smooth = smooth;
    // The mean of the corners at mid-height is used for depth sorting in Draw, not for placing the
    // shape.
    part.Centre = Vector3(centre.x, centre.y, (bottom + top) * 0.5f);
    _parts.push_back(std::move(part));
    return *this;
}

Model& Model::Box(Vector2 centre, Vector2 size, float bottom, float top, const Ramp& ramp) {
    const Vector2 h = size * 0.5f;
    return Prism({centre + Vector2(-h.x, -h.y), centre + Vector2(h.x, -h.y), centre + Vector2(h.x, h.y),
                  centre + Vector2(-h.x, h.y)},
                 bottom, top, ramp);
}

Model& Model::Cylinder(Vector2 centre, float radius, float bottom, float top, const Ramp& ramp, int sides) {
    std::vector<Vector2> ring;
    for (int i = 0; i < sides; ++i) {
        // The half step turns a flat side, not a corner, towards the +x axis; four sides would put
        // corners at 45, 135, 225 and 315 degrees.
        const float a =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        ring.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    return Prism(std::move(ring), bottom, top, ramp, true);
}

Model& Model::Sphere(Vector3 centre, float radius, const Ramp& ramp) {
    Part part;
    part.What = Kind::Sphere;
    part.Centre = centre;
    part.Size = radius;
    part.Colors = ramp;
    _parts.push_back(std::move(part));
    return *this;
}

Model& Model::Light(Vector3 centre, float radius, Color color) {
    Part part;
    part.What = Kind::Light;
    part.Centre = centre;
    part.Size = radius;
    part.Colors = {color, color, color};
    _parts.push_back(std::move(part));
    return *this;
}

Model& Model::Line(Vector3 a, Vector3 b, float width, Color color) {
    Part part;
    part.What = Kind::Line;
    part.A = a;
    part.B = b;
    part.Centre = (a + b) * 0.5f;
    // A line's width is in pixels and is not scaled by the view, unlike the radius of a sphere or
    // light, which is in model units.
    part.Size = width;
    part.Colors = {color, color, color};
    _parts.push_back(std::move(part));
    return *this;
}

Model& Model::Shadow(Vector2 centre, Vector2 radii) {
    // Shadow radii are also in screen pixels. Shadows are kept apart from the parts so that Draw
    // can lay them under everything, whatever the order of the calls.
    _shadows.emplace_back(centre, radii);
    return *this;
}

void Model::Draw(Painter& painter, const IsoView& view) const {
    for (const auto& [centre, radii] : _shadows) {
        painter.FillEllipse(view.Project(Vector3(centre.x, centre.y, 0.0f)), radii, Palette::Shadow);
    }
    // Back to front: farther along the view first, and at one spot lower before higher.
    std::vector<const Part*> order;
    // The pointers stay valid because Draw adds nothing to the part list.
    order.reserve(_parts.size());
    for (const Part& part : _parts) {
        order.push_back(&part);
    }
    auto depth = [&view](const Part* part) {
        const Vector2 field = view.Turn(part->Centre.XY());
        // A larger value means nearer and is painted later. With no turn, a part at (1, 1) gets
        // -1.41 and goes before one at the origin with 0; one unit of height adds 0.35. Each part
        // has a single depth, taken at its centre, even if it is long.
        return Vector2::Dot(field, TowardsViewer) + part->Centre.z * 0.35f;
    };
    // The sort is stable, so parts of equal depth keep the order in which they were added, and the
    // builder can rely on that.
    std::stable_sort(order.begin(), order.end(),
                     [&depth](const Part* a, const Part* b) { return depth(a) < depth(b); });
    for (const Part* part : order) {
        switch (part->What) {
        case Kind::Prism:
            DrawPrism(painter, view, *part);
            break;
        case Kind::Sphere: {
            const float radius = part->Size * view.PixelsPerUnit();
            // The outline is thinned on small spheres, to 1.2 px at most for a radius of 4 px, so
            // that it does not swamp them.
            Ball(painter, view.Project(part->Centre), radius, part->Colors,
                 std::min(OutlineWidth, radius * 0.3f));
            break;
        }
        case Kind::Light:
            Glow(painter, view.Project(part->Centre), part->Size * view.PixelsPerUnit(), part->Colors.Mid);
            break;
        case Kind::Line:
            painter.Line(view.Project(part->A), view.Project(part->B), part->Size, part->Colors.Mid);
            break;
        }
    }
}

void Model::DrawPrism(Painter& painter, const IsoView& view, const Part& part) const {
    const std::vector<Vector2>& ring = part.Footprint;
    const std::size_t n = ring.size();
    std::vector<int> tone(n, -1); // -1 hidden, 0 dark, 1 mid
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 edge = view.Turn(ring[(i + 1) % n] - ring[i]);
        // For a counter-clockwise ring this points outwards. The edge is turned into field space
        // first because the viewer and the light are fixed there.
        const Vector2 normal = Vector2(edge.y, -edge.x).Normalized();
        if (Vector2::Dot(normal, TowardsViewer) > 0.0f) {
            // A wall facing field -y scores 0.38 and gets the middle tone; turned by 30 degrees it
            // scores about -0.13 and becomes dark.
            tone[i] = Vector2::Dot(normal, TowardsLight) > 0.2f ? 1 : 0;
        }
    }
    auto low = [&](std::size_t i) {
        return view.Project(Vector3(ring[i % n].x, ring[i % n].y, part.Bottom));
    };
    auto high = [&](std::size_t i) { return view.Project(Vector3(ring[i % n].x, ring[i % n].y, part.Top)); };
    // Walls of one tone side by side are filled as one strip, so a faceted cylinder costs two fills, not ten.
    std::size_t first = 0;
    // The search stops where the tone changes, so a strip that crosses the end of the ring is not
    // split in two. If no change exists, first reaches n and the modulo below brings it back to 0.
    while (first < n && tone[first] == tone[(first + n - 1) % n]) {
        ++first;
    }
    for (std::size_t k = 0; k < n;) {
        const std::size_t i = (first + k) % n;
        std::size_t run = 1;
        while (k + run < n && tone[(first + k + run) % n] == tone[i]) {
            ++run;
        }
        if (tone[i] >= 0) {
            std::vector<Vector2> strip;
            // A run of walls has one more corner than walls. The strip follows the lower corners
            // forwards and the upper ones backwards, so two walls give a closed shape of six
            // points.
            for (std::size_t r = 0; r <= run; ++r) {
                strip.push_back(low(i + r));
            }
            for (std::size_t r = run + 1; r-- > 0;) {
                strip.push_back(high(i + r));
            }
            painter.FillPolygon(strip, tone[i] == 1 ? part.Colors.Mid : part.Colors.Dark);
        }
        k += run;
    }
    std::vector<Vector2> top;
    top.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        top.push_back(high(i));
    }
    painter.FillPolygon(top, part.Colors.Light);
    // Outline: the silhouette of the whole solid, the top rim, and on boxes the edges between visible walls.
    std::vector<Vector2> hull = top;
    for (std::size_t i = 0; i < n; ++i) {
        hull.push_back(low(i));
    }
    // The hull of both rings gives the silhouette without working out which edges lie on it. It
    // suits convex footprints; a notch in the footprint would be bridged.
    painter.OutlinePolygon(ConvexHull(std::move(hull)), OutlineWidth, Palette::Outline);
    painter.OutlinePolygon(top, OutlineWidth, Palette::Outline);
    if (!part.Smooth) {
        for (std::size_t i = 0; i < n; ++i) {
            // Corner i joins wall i - 1 to wall i, and adding n before subtracting keeps the
            // unsigned index from wrapping. An edge with a hidden wall on one side already lies on
            // the silhouette.
            if (tone[i] >= 0 && tone[(i + n - 1) % n] >= 0) {
                painter.Line(low(i), high(i), OutlineWidth, Palette::Outline);
            }
        }
    }
}

} // namespace Art
