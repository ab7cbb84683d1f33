// Field sprites: grass, build tiles, road and canal pieces, decorations and road arrows, all painted flat on
// the ground plane through the field projection so they join up cell to cell.
#include "scenes/art/art_field.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "platform/render/painter.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using Art::IsoView;
using Art::Model;
using Art::Ramp;

using Art::Pi;
constexpr float Unit = Palette::PixelsPerUnit;
constexpr int CellWidth = 132;
constexpr int CellHeight = 68;
// The pivot is the middle of the canvas and stands for the cell's centre, field point (0, 0) in
// the painting code below.
constexpr Vector2 CellPivot{66.0f, 34.0f};

const Ramp StoneRamp{Palette::StoneDark, Palette::Stone, Palette::StoneLight};
const Ramp LeafRamp{Palette::LeafDark, Palette::Leaf, Palette::LeafLight};
const Ramp BarkRamp{Palette::BarkDark, Palette::Bark, Palette::SandDark};
using Art::Metal;

// Field side of a cell a road piece opens onto.
enum Side { PlusX = 1, MinusX = 2, PlusY = 4, MinusY = 8 };

// Projects field points at height zero and keeps their order. Coordinates are in cells from the
// view's origin, so one cell spans -0.5 to 0.5.
std::vector<Vector2> Ground(const IsoView& view, std::initializer_list<Vector2> field) {
    std::vector<Vector2> points;
    for (Vector2 p : field) {
        points.push_back(view.Project(Vector3(p.x, p.y, 0.0f)));
    }
    return points;
}

// The strip along one side of the cell, depth deep, as a ground quad.
std::vector<Vector2> SideStrip(const IsoView& view, Side side, float from, float depth) {
    // Both distances are measured inward from the cell edge, a being the outer line and b the
    // inner. From 0.1 with depth 0.05 gives a = 0.4 and b = 0.35.
    const float a = 0.5f - from;
    const float b = 0.5f - from - depth;
    switch (side) {
    case PlusX:
        return Ground(view, {{a, -0.5f}, {a, 0.5f}, {b, 0.5f}, {b, -0.5f}});
    case MinusX:
        // The negative sides mirror the positive ones, with the points reordered so that the four
        // quads run counter-clockwise in field terms.
        return Ground(view, {{-a, -0.5f}, {-b, -0.5f}, {-b, 0.5f}, {-a, 0.5f}});
    case PlusY:
        return Ground(view, {{-0.5f, a}, {-0.5f, b}, {0.5f, b}, {0.5f, a}});
    case MinusY:
        return Ground(view, {{-0.5f, -a}, {0.5f, -a}, {0.5f, -b}, {-0.5f, -b}});
    }
    // Reached when side is not a single flag, such as a combined mask; the strip is then empty.
    return {};
}

void Cell(Painter& painter, const IsoView& view, Color fill) {
    const auto cell = Ground(view, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    painter.FillPolygon(cell, fill);
}

using Art::Scatter;

// Uses salt for x and salt + 1 for y, so calls on the same cell need salts at least two apart or
// their tufts would share coordinates. The blades are drawn in pixels and stand upright whatever
// the projection.
void Tufts(Painter& painter, const IsoView& view, int count, int salt, Color color) {
    for (int i = 0; i < count; ++i) {
        const Vector2 at =
            view.Project(Vector3(Scatter(i, salt) - 0.5f, Scatter(i, salt + 1) - 0.5f, 0.0f) * 0.86f);
        painter.Line(at, at + Vector2(-2.0f, -4.0f), 1.5f, color);
        painter.Line(at, at + Vector2(2.0f, -5.0f), 1.5f, color);
    }
}

// Grass reaches two pixels past its cell on every side, so neighbouring cells overlap and no seam opens
// between them when the field is drawn scaled.
void PaintGrass(Painter& painter) {
    const IsoView view(CellPivot, Unit, 0.0f);
    // Moving a side corner outward by d in both field axes shifts it 2 * d * Unit pixels sideways,
    // so two pixels need d = 2 / (2 * Unit).
    constexpr float bleed = 0.5f + 2.0f / (Unit * 2.0f);
    painter.FillPolygon(Ground(view, {{-bleed, -bleed}, {bleed, -bleed}, {bleed, bleed}, {-bleed, bleed}}),
                        Palette::Grass);
    Tufts(painter, view, 5, 3, Palette::GrassLight);
    Tufts(painter, view, 3, 11, Palette::GrassDark);
}

// The track along the road: straight between two opposite sides, a quarter circle between two adjacent ones.
std::vector<Vector2> Track(const IsoView& view, int sides, float offset) {
    std::vector<Vector2> points;
    // The flags are bits, so a piece is their sum: 1 + 2 = 3 is the straight along x, 4 + 8 = 12
    // the straight along y. The rest of the function expects one x side and one y side.
    if (sides == (PlusX | MinusX)) {
        return Ground(view, {{-0.5f, offset}, {0.5f, offset}});
    }
    if (sides == (PlusY | MinusY)) {
        return Ground(view, {{offset, -0.5f}, {offset, 0.5f}});
    }
    // The corner the arc turns around is the one between the two open sides.
    const Vector2 pivot{(sides & PlusX) ? 0.5f : -0.5f, (sides & PlusY) ? 0.5f : -0.5f};
    // Offsets of -0.14 and 0.14 give radii 0.36 and 0.64. The arcs then meet the cell edge 0.14
    // either side of its middle, just where the straight pieces' tracks end.
    const float radius = 0.5f + offset;
    // Points from the corner to the cell's centre and backs off 45 degrees, so the quarter turn is
    // centred on the cell. For corner (0.5, 0.5) it runs from -180 to -90 degrees, from the +y
    // edge to the +x edge.
    const float start = std::atan2(-pivot.y, -pivot.x) - Pi * 0.25f;
    // Nine points make eight segments; the inclusive end puts the last point right on the cell
    // edge.
    for (int i = 0; i <= 8; ++i) {
        const float a = start + Pi * 0.5f * static_cast<float>(i) / 8.0f;
        const Vector2 p = pivot + Vector2(std::cos(a), std::sin(a)) * radius;
        points.push_back(view.Project(Vector3(p.x, p.y, 0.0f)));
    }
    return points;
}

void Polyline(Painter& painter, const std::vector<Vector2>& points, float width, Color color) {
    // Starting at 1 and looking back makes an empty or one-point list draw nothing, with no
    // unsigned wrap from size() - 1.
    for (std::size_t i = 1; i < points.size(); ++i) {
        painter.Line(points[i - 1], points[i], width, color);
    }
}

// Paints from the bottom up: surface, banks on the closed sides, track lines, then pebbles on
// sand. Later layers cover earlier ones, so the order matters.
void PaintRoad(Painter& painter, int sides, bool water) {
    const IsoView view(CellPivot, Unit, 0.0f);
    Cell(painter, view, water ? Palette::Water : Palette::Sand);
    for (Side side : {PlusX, MinusX, PlusY, MinusY}) {
        // An open side gets no bank, so the surface runs to the edge and carries on in the next
        // piece.
        if (sides & side) {
            continue;
        }
        if (water) {
            painter.FillPolygon(SideStrip(view, side, 0.0f, 0.16f), Palette::Stone);
            // Covers the outer 0.07 of the 0.16 deep stone strip, leaving 0.09 of darker stone as
            // the inner face. It must therefore follow the line above.
            painter.FillPolygon(SideStrip(view, side, 0.0f, 0.07f), Palette::StoneLight);
            // Starts at 0.16, where the stone ends, so it reads as the bank's shadow on the water.
            painter.FillPolygon(SideStrip(view, side, 0.16f, 0.05f), Palette::WaterDeep);
        } else {
            painter.FillPolygon(SideStrip(view, side, 0.0f, 0.1f), Palette::Grass);
            painter.FillPolygon(SideStrip(view, side, 0.1f, 0.05f), Palette::SandDark);
        }
    }
    for (float offset : {-0.14f, 0.14f}) {
        Polyline(painter, Track(view, sides, offset), 2.0f, water ? Palette::WaterLight : Palette::SandDark);
    }
    if (!water) {
        for (int i = 0; i < 4; ++i) {
            // Salting with sides gives differently shaped pieces their own pebble layout, and the
            // factor 0.6 draws the pebbles in from the edges.
            const Vector2 at =
                view.Project(Vector3(Scatter(i, sides) - 0.5f, Scatter(i, sides + 5) - 0.5f, 0.0f) * 0.6f);
            painter.FillEllipse(at, {2.5f, 1.5f}, Palette::SandLight);
        }
    }
}

void PaintBuildTile(Painter& painter, Vector2 pivot, bool moving) {
    const IsoView view(pivot, Unit, 0.0f);
    Model slab;
    // The top is at height 0 and the thickness goes down to -0.14, so the markings can be painted
    // flat with Ground. The slab must be drawn first or it would cover them.
    slab.Box({0.0f, 0.0f}, {1.9f, 1.9f}, -0.14f, 0.0f, StoneRamp);
    slab.Draw(painter, view);
    const auto inset = Ground(view, {{-0.72f, -0.72f}, {0.72f, -0.72f}, {0.72f, 0.72f}, {-0.72f, 0.72f}});
    painter.FillPolygon(inset, Palette::Stone);
    Art::Loop(painter, inset, 2.0f, Palette::StoneDark);
    if (moving) {
        // Hazard chevrons along the rim tell the player this tile travels.
        for (int i = 0; i < 8; ++i) {
            // Marks are 0.1 long with gaps of 0.1, the first starting at -0.8 and the last ending
            // at 0.7. With s at 0.86 they fill 0.82 to 0.9, between the inset at 0.72 and the
            // slab's edge at 0.95.
            const float t = -0.8f + 0.2f * static_cast<float>(i);
            for (float s : {-0.86f, 0.86f}) {
                painter.FillPolygon(
                    Ground(view,
                           {{t, s - 0.04f}, {t + 0.1f, s - 0.04f}, {t + 0.1f, s + 0.04f}, {t, s + 0.04f}}),
                    Palette::Gold);
                // The same mark with x and y swapped, so one loop serves all four rims.
                painter.FillPolygon(
                    Ground(view,
                           {{s - 0.04f, t}, {s + 0.04f, t}, {s + 0.04f, t + 0.1f}, {s - 0.04f, t + 0.1f}}),
                    Palette::Gold);
            }
        }
        Art::Shape(painter, Ground(view, {{0.5f, 0.0f}, {0.25f, 0.22f}, {0.25f, -0.22f}}), Palette::Gold);
        Art::Shape(painter, Ground(view, {{-0.5f, 0.0f}, {-0.25f, -0.22f}, {-0.25f, 0.22f}}), Palette::Gold);
        // The bar joins two heads that point both ways along x. It reaches 0.26, just past their
        // bases at 0.25, and is painted last, so no gap shows between the parts.
        Art::Shape(painter,
                   Ground(view, {{-0.26f, -0.07f}, {0.26f, -0.07f}, {0.26f, 0.07f}, {-0.26f, 0.07f}}),
                   Palette::Gold);
    } else {
        for (Vector2 corner :
             {Vector2(0.8f, 0.8f), Vector2(-0.8f, 0.8f), Vector2(0.8f, -0.8f), Vector2(-0.8f, -0.8f)}) {
            Art::Ball(painter, view.Project(Vector3(corner.x, corner.y, 0.0f)), 3.0f, Metal, 1.0f);
        }
        // The socket a tower's plinth sits in: a flat ring, so a circle seen through the projection.
        const Vector2 centre = view.Project(Vector3(0.0f, 0.0f, 0.0f));
        // A field circle of radius 0.5 projects to a half-width of 0.5 times the square root of 2,
        // in units, and half that in height.
        const Vector2 socket{0.5f * 1.4142f * Unit, 0.5f * 0.7071f * Unit};
        painter.FillEllipse(centre, socket, Palette::StoneDark);
        // Shrunk by 6 and 3 to keep the 2:1 shape, then moved down 2. That leaves 5 pixels of dark
        // at the top and 1 at the bottom, so the socket looks sunken.
        painter.FillEllipse(centre + Vector2(0.0f, 2.0f), socket - Vector2(6.0f, 3.0f), Palette::StoneLight);
        painter.OutlineEllipse(centre, socket, 2.0f, Palette::Outline);
    }
}

// The leaf ramp moved towards the dark end, so PaintTree can make a second kind of tree from the
// same shape.
const Ramp DarkLeafRamp{Palette::Outline, Palette::LeafDark, Palette::GrassDark};

// The pivot is the foot of the trunk. The crown starts at height 0.16, below the trunk's top at
// 0.3, so the cut end stays hidden.
void PaintTree(Painter& painter, Vector2 pivot, const Ramp& leaves) {
    Model m;
    m.Shadow({0.0f, 0.0f}, {26.0f, 12.0f});
    m.Cylinder({0.0f, 0.0f}, 0.07f, 0.0f, 0.3f, BarkRamp, 8);
    m.Sphere({0.12f, 0.12f, 0.42f}, 0.26f, leaves);
    m.Sphere({-0.14f, -0.1f, 0.5f}, 0.24f, leaves);
    m.Sphere({0.1f, -0.14f, 0.56f}, 0.22f, leaves);
    m.Sphere({0.0f, 0.0f, 0.8f}, 0.22f, leaves);
    m.Draw(painter, IsoView(pivot, Unit, 0.0f));
}

void PaintPoplar(Painter& painter, Vector2 pivot) {
    Model m;
    m.Shadow({0.0f, 0.0f}, {18.0f, 9.0f});
    m.Cylinder({0.0f, 0.0f}, 0.06f, 0.0f, 0.3f, BarkRamp, 8);
    // The four balls are stacked so that neighbours overlap: the first spans 0.19 to 0.53 and the
    // next 0.39 to 0.77. Moving one or shrinking it may open a gap in the column.
    m.Sphere({0.0f, 0.0f, 0.36f}, 0.17f, LeafRamp);
    m.Sphere({0.02f, -0.02f, 0.58f}, 0.19f, LeafRamp);
    m.Sphere({-0.02f, 0.02f, 0.82f}, 0.16f, LeafRamp);
    m.Sphere({0.0f, 0.0f, 1.02f}, 0.11f, LeafRamp);
    m.Draw(painter, IsoView(pivot, Unit, 0.0f));
}

void PaintBush(Painter& painter, Vector2 pivot) {
    Model m;
    m.Shadow({0.0f, 0.0f}, {22.0f, 9.0f});
    // The radius is larger than the height of the centre, so the ball dips 0.03 below ground and
    // the bush sits on it without a trunk.
    m.Sphere({0.1f, 0.1f, 0.1f}, 0.13f, LeafRamp);
    m.Sphere({-0.12f, 0.02f, 0.1f}, 0.12f, LeafRamp);
    m.Sphere({0.0f, -0.1f, 0.14f}, 0.14f, LeafRamp);
    m.Sphere({-0.02f, -0.06f, 0.12f}, 0.04f, {Palette::FireDark, Palette::Danger, Palette::EnemyLight});
    m.Draw(painter, IsoView(pivot, Unit, 0.0f));
}

void PaintRock(Painter& painter, Vector2 pivot) {
    Model m;
    m.Shadow({0.0f, 0.0f}, {22.0f, 9.0f});
    m.Prism(
        {{0.22f, -0.08f}, {0.24f, 0.1f}, {0.04f, 0.24f}, {-0.18f, 0.16f}, {-0.22f, -0.06f}, {-0.02f, -0.2f}},
        0.0f, 0.12f, StoneRamp);
    // The upper block starts at 0.12, where the lower one ends, and has a smaller outline, which
    // leaves a ledge around it.
    m.Prism({{0.12f, -0.06f}, {0.14f, 0.08f}, {0.0f, 0.16f}, {-0.12f, 0.06f}, {-0.06f, -0.1f}}, 0.12f, 0.24f,
            StoneRamp);
    m.Prism({{0.2f, -0.3f}, {0.3f, -0.22f}, {0.22f, -0.14f}, {0.12f, -0.2f}}, 0.0f, 0.08f, StoneRamp);
    m.Draw(painter, IsoView(pivot, Unit, 0.0f));
}

void PaintReeds(Painter& painter, Vector2 pivot) {
    painter.FillEllipse(pivot, {18.0f, 8.0f}, Palette::WaterDeep.WithAlpha(0.5f));
    for (int i = 0; i < 6; ++i) {
        // The separate salts keep position, lean, height and depth from moving together. Reeds are
        // laid out directly in pixels, where a negative y is up.
        const float x = (Scatter(i, 41) - 0.5f) * 26.0f;
        const float lean = (Scatter(i, 43) - 0.5f) * 10.0f;
        const float height = 26.0f + Scatter(i, 47) * 18.0f;
        const Vector2 root = pivot + Vector2(x, (Scatter(i, 53) - 0.5f) * 6.0f);
        const Vector2 tip = root + Vector2(lean, -height);
        painter.Line(root, tip, 4.0f, Palette::Outline);
        painter.Line(root, tip, 2.0f, i % 2 ? Palette::Leaf : Palette::LeafLight);
        // Even stems, the lighter ones, carry a seed head. Centred 4 below the tip with a
        // half-height of 5, it covers the stem's end.
        if (i % 2 == 0) {
            Art::Oval(painter, tip + Vector2(lean * 0.1f, 4.0f), {2.5f, 5.0f}, Palette::Bark, 1.5f);
        }
    }
}

void PaintArrow(Painter& painter, int sector) {
    // The shape is written once facing field +x, and the view turns it. The origin must equal the
    // pivot PaintField registers for the arrow.
    const IsoView view({48.0f, 30.0f}, Unit, static_cast<float>(sector) * 45.0f);
    auto flat = [&view](std::initializer_list<Vector2> field) {
        std::vector<Vector2> points;
        for (Vector2 p : field) {
            points.push_back(view.Project(Vector3(p.x, p.y, 0.0f)));
        }
        return points;
    };
    const auto outline = flat({{0.36f, 0.0f},
                               {0.02f, 0.26f},
                               {0.02f, 0.1f},
                               {-0.3f, 0.1f},
                               {-0.3f, -0.1f},
                               {0.02f, -0.1f},
                               {0.02f, -0.26f}});
    // The 4 pixel outline goes first; the fills then cover its inner half and leave about 2 pixels
    // showing outside.
    Art::Loop(painter, outline, 4.0f, Palette::Outline);
    painter.FillPolygon(flat({{0.36f, 0.0f}, {0.02f, 0.26f}, {0.02f, -0.26f}}), Palette::Gold);
    // The concave arrow is filled as a triangle and a rectangle. The shaft runs to 0.04, past the
    // head's base at 0.02, so no seam shows between them.
    painter.FillPolygon(flat({{0.04f, 0.1f}, {-0.3f, 0.1f}, {-0.3f, -0.1f}, {0.04f, -0.1f}}), Palette::Gold);
    painter.FillPolygon(flat({{0.3f, 0.0f}, {0.06f, 0.18f}, {0.06f, 0.05f}}), Palette::GoldLight);
}

} // namespace

namespace Art {

std::string RoadPieceId(bool water, int sidesOpen) {
    const std::string prefix = water ? "field/canal/" : "field/road/";
    if (sidesOpen == (PlusX | MinusX)) {
        return prefix + "straight_x";
    }
    if (sidesOpen == (PlusY | MinusY)) {
        return prefix + "straight_y";
    }
    // Suffixes are added in a fixed order, so a mask has one name only: a road open to +x and +y
    // is "field/road/corner_px_py". A mask of 0 would give plain "corner".
    std::string name = prefix + "corner";
    if (sidesOpen & PlusX) {
        name += "_px";
    }
    if (sidesOpen & MinusX) {
        name += "_nx";
    }
    if (sidesOpen & PlusY) {
        name += "_py";
    }
    if (sidesOpen & MinusY) {
        name += "_ny";
    }
    return name;
}

// Walks the same two loops as PaintField, so the ids listed are the ones painted there.
std::vector<std::string> RoadPieceIds() {
    std::vector<std::string> ids;
    for (bool water : {false, true}) {
        for (int sides : RoadPieceSides) {
            ids.push_back(RoadPieceId(water, sides));
        }
    }
    return ids;
}

std::string DecorationId(const std::string& kind) {
    return "deco/" + kind;
}

// These must match the names PaintField registers; a new kind of tree has to be added in both
// places.
std::vector<std::string> TreeIds() {
    return {DecorationId("tree"), DecorationId("tree_poplar"), DecorationId("tree_dark")};
}

std::string RoadArrowId(int sector) {
    return "field/arrow/s" + std::to_string(sector);
}

void PaintField(Painter& painter, Sprites& sprites) {
    AddWorldSprite(painter, sprites, GrassId, CellWidth, CellHeight, CellPivot, PaintGrass);
    for (bool water : {false, true}) {
        for (int sides : RoadPieceSides) {
            AddWorldSprite(painter, sprites, RoadPieceId(water, sides), CellWidth, CellHeight, CellPivot,
                           [sides, water](Painter& p) { PaintRoad(p, sides, water); });
        }
    }
    // Twice the pivot of a single cell, for a tile two cells wide. The canvas is 150 high, 14 more
    // than two cells, which leaves room below for the slab's thickness.
    const Vector2 tilePivot{132.0f, 68.0f};
    AddWorldSprite(painter, sprites, BuildTileId, 264, 150, tilePivot,
                   [tilePivot](Painter& p) { PaintBuildTile(p, tilePivot, false); });
    AddWorldSprite(painter, sprites, MovingTileId, 264, 150, tilePivot,
                   [tilePivot](Painter& p) { PaintBuildTile(p, tilePivot, true); });
    // The pivot is given twice, once for the sprite and once for the painting. The two must agree
    // or the tree stands beside its ground point; the other decorations follow the same rule.
    AddWorldSprite(painter, sprites, DecorationId("tree"), 96, 128, {48.0f, 112.0f}, [](Painter& p) {
        PaintTree(p, {48.0f, 112.0f}, LeafRamp);
    });
    AddWorldSprite(painter, sprites, DecorationId("tree_poplar"), 72, 136, {36.0f, 124.0f}, [](Painter& p) {
        PaintPoplar(p, {36.0f, 124.0f});
    });
    AddWorldSprite(painter, sprites, DecorationId("tree_dark"), 96, 128, {48.0f, 112.0f}, [](Painter& p) {
        PaintTree(p, {48.0f, 112.0f}, DarkLeafRamp);
    });
    AddWorldSprite(painter, sprites, DecorationId("bush"), 72, 56, {36.0f, 42.0f}, [](Painter& p) {
        PaintBush(p, {36.0f, 42.0f});
    });
    AddWorldSprite(painter, sprites, DecorationId("rock"), 72, 56, {36.0f, 40.0f}, [](Painter& p) {
        PaintRock(p, {36.0f, 40.0f});
    });
    AddWorldSprite(painter, sprites, DecorationId("reeds"), 56, 64, {28.0f, 54.0f}, [](Painter& p) {
        PaintReeds(p, {28.0f, 54.0f});
    });
    // Eight sectors of 45 degrees cover the full turn.
    for (int sector = 0; sector < 8; ++sector) {
        AddWorldSprite(painter, sprites, RoadArrowId(sector), 96, 60, {48.0f, 30.0f},
                       [sector](Painter& p) { PaintArrow(p, sector); });
    }
}

} // namespace Art
