// Enemy marker shapes.
#include "scenes/art/art_markers.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include <array>

namespace {

constexpr float Side = static_cast<float>(Art::MarkerSize);
constexpr Vector2 Middle{Side * 0.5f, Side * 0.5f};
constexpr float Thick = 3.0f;

void Ground(Painter& p) {
    const std::array<Vector2, 4> square{Vector2(4.0f, 4.0f), Vector2(18.0f, 4.0f), Vector2(18.0f, 18.0f),
                                        Vector2(4.0f, 18.0f)};
    Art::Shape(p, square, Palette::White, Thick);
}

void Air(Painter& p) {
    const std::array<Vector2, 3> triangle{Vector2(11.0f, 2.5f), Vector2(20.0f, 19.0f), Vector2(2.0f, 19.0f)};
    Art::Shape(p, triangle, Palette::White, Thick);
}

void Water(Painter& p) {
    // Two crests, each stroked dark under light so the wave reads on grass and water alike.
    for (float y : {8.0f, 15.0f}) {
        const std::array<Vector2, 5> wave{Vector2(2.0f, y), Vector2(6.5f, y - 3.5f), Vector2(11.0f, y),
                                          Vector2(15.5f, y - 3.5f), Vector2(20.0f, y)};
        for (std::size_t i = 0; i + 1 < wave.size(); ++i) {
            Art::Stroke(p, wave[i], wave[i + 1], 6.0f, Palette::Outline);
        }
        for (std::size_t i = 0; i + 1 < wave.size(); ++i) {
            Art::Stroke(p, wave[i], wave[i + 1], 2.5f, Palette::White);
        }
    }
}

void Plated(Painter& p) {
    Art::Disc(p, Middle, 8.5f, Palette::White, Thick);
}

void Shielded(Painter& p) {
    const std::array<Vector2, 6> shield{Vector2(3.0f, 4.0f),   Vector2(11.0f, 2.0f),  Vector2(19.0f, 4.0f),
                                        Vector2(18.0f, 12.0f), Vector2(11.0f, 20.0f), Vector2(4.0f, 12.0f)};
    Art::Loop(p, shield, 6.0f, Palette::Outline);
    Art::Loop(p, shield, 2.5f, Palette::White);
}

} // namespace

namespace Art {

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
