// Enemy marker shapes.
#include "scenes/art/art_markers.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include <array>

namespace {

// Small vector paintings are registered as world sprites under fixed ids. PaintEnemyMarkers pairs
// each id with a paint function, which lays down the dark badge first and its own shape over it.
// The ids come from the same two functions that are open to other code, so a lookup and a
// registration cannot drift apart. Corners are given in grid units and pass through At, while the
// Thick outline is not scaled.
constexpr float Side = static_cast<float>(Art::MarkerSize);
constexpr Vector2 Middle{Side * 0.5f, Side * 0.5f};
// The shapes are drawn on a grid 22 a side, scaled to the marker's size.
constexpr float Grid = Side / 22.0f;
constexpr float Thick = 3.0f;

// At(11, 11) gives (20, 20) for a marker 40 a side, the same point as Middle, so shapes balanced
// around 11 sit in the middle of the badge.
constexpr Vector2 At(float x, float y) {
    return {x * Grid, y * Grid};
}

// Every marker sits on a dark badge, so it reads on grass, sand and water alike.
void Badge(Painter& p) {
    Art::Disc(p, Middle, Side * 0.5f - 0.5f, Palette::Outline.WithAlpha(0.7f), 0.0f);
}

void Ground(Painter& p) {
    Badge(p);
    const std::array<Vector2, 4> square{At(5.0f, 5.0f), At(17.0f, 5.0f), At(17.0f, 17.0f), At(5.0f, 17.0f)};
    Art::Shape(p, square, Palette::White, Thick);
}

void Air(Painter& p) {
    Badge(p);
    const std::array<Vector2, 3> triangle{At(11.0f, 3.5f), At(18.5f, 17.0f), At(3.5f, 17.0f)};
    Art::Shape(p, triangle, Palette::White, Thick);
}

void Water(Painter& p) {
    Badge(p);
    // Two crests, each stroked dark under light so the wave reads on grass and water alike.
    for (float y : {9.5f, 15.5f}) {
        const std::array<Vector2, 5> wave{At(3.5f, y), At(7.25f, y - 3.0f), At(11.0f, y),
                                          At(14.75f, y - 3.0f), At(18.5f, y)};
        // The whole dark line goes down before the white one; taken segment by segment, the next
        // dark stroke would cut into the white at the joint. The widths come to 10 and about 5.5
        // pixels, leaving some 2.3 of dark on each side.
        for (std::size_t i = 0; i + 1 < wave.size(); ++i) {
            Art::Stroke(p, wave[i], wave[i + 1], 5.5f * Grid, Palette::Outline);
        }
        for (std::size_t i = 0; i + 1 < wave.size(); ++i) {
            Art::Stroke(p, wave[i], wave[i + 1], 3.0f * Grid, Palette::White);
        }
    }
}

void Plated(Painter& p) {
    Badge(p);
    Art::Disc(p, Middle, 6.5f * Grid, Palette::White, Thick);
}

void Shielded(Painter& p) {
    Badge(p);
    const std::array<Vector2, 6> shield{At(4.5f, 5.0f),   At(11.0f, 3.5f),  At(17.5f, 5.0f),
                                        At(16.5f, 12.0f), At(11.0f, 18.5f), At(5.5f, 12.0f)};
    Art::Loop(p, shield, 5.5f * Grid, Palette::Outline);
    Art::Loop(p, shield, 3.0f * Grid, Palette::White);
}

} // namespace

namespace Art {

// A value without a case of its own ends at the ground marker, so a new movement type needs a case
// here and an entry in PaintEnemyMarkers.
const char* MovementMarkerId(EnemyType type) {
    switch (type) {
    case EnemyType::Air:
        return "marker/air";
    case EnemyType::Water:
        return "marker/water";
    case EnemyType::Ground:
        break;
    }
    return "marker/ground";
}

// Energy alone gives the shield; other damage types read as plated.
const char* ArmourMarkerId(DamageType armourClass) {
    return armourClass == DamageType::Energy ? "marker/shielded" : "marker/plated";
}

void PaintEnemyMarkers(Painter& painter, Sprites& sprites) {
    for (EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        void (*paint)(Painter&) = type == EnemyType::Air ? Air : type == EnemyType::Water ? Water : Ground;
        AddWorldSprite(painter, sprites, MovementMarkerId(type), MarkerSize, MarkerSize, Middle, paint);
    }
    AddWorldSprite(painter, sprites, ArmourMarkerId(DamageType::Ballistic), MarkerSize, MarkerSize, Middle,
                   Plated);
    AddWorldSprite(painter, sprites, ArmourMarkerId(DamageType::Energy), MarkerSize, MarkerSize, Middle,
                   Shielded);
}

} // namespace Art
