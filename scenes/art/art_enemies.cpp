// Enemy looks: one model per movement type and armour class, turned to each facing sector and stepped through
// the walk frames. Plated (ballistic) hulls have steel plates and rivets, rust red in the standard palette;
// shielded (energy) ones are rounded and glow, violet in the standard palette.
#include "scenes/art/art_enemies.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "platform/render/painter.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using Art::Model;
using Art::Ramp;

using Art::Pi;
constexpr int EnemySize = 96;
// The ground point sits midway across the canvas and 70 of its 96 pixels down, so most of the
// height is left for flyers and the shield bubble.
constexpr Vector2 EnemyPivot{48.0f, 70.0f};

// Hulls carry the armour class, so they take the palette in use when they are painted.
Ramp PlatedRamp() {
    const InfoColors& palette = InfoPalette::Current();
    return {palette.PlatedDark, palette.Plated, palette.PlatedLight};
}

Ramp ShieldedRamp() {
    const InfoColors& palette = InfoPalette::Current();
    return {palette.ShieldedDark, palette.Shielded, palette.ShieldedLight};
}

Color ShieldGlow() {
    return InfoPalette::Current().ShieldedLight;
}
using Art::Metal;
const Ramp DarkMetal{Palette::Outline, Palette::SteelDark, Palette::Steel};

// A quarter turn per frame: 0, 90, 180 and 270 degrees. Frame 4 would equal frame 0, so motion
// built on it loops without a jump.
float Phase(int frame) {
    return static_cast<float>(frame) * Pi * 0.5f;
}

void GroundPlated(Model& m, int frame) {
    // Odd frames lift the hull by 0.015. The tracks stay put, so whatever rides on the hull must
    // add bob too.
    const float bob = (frame % 2) * 0.015f;
    m.Shadow({0.0f, 0.0f}, {30.0f, 14.0f});
    for (float side : {-0.21f, 0.21f}) {
        m.Box({0.0f, side}, {0.66f, 0.13f}, 0.0f, 0.14f, DarkMetal);
        // Tread bars creep backwards frame by frame.
        for (int k = 0; k < 4; ++k) {
            // Four steps of 0.04 make one bar spacing of 0.16, so the pattern repeats seamlessly
            // after frame 3. The last bar then lies at -0.27 + 0.48 + 0.12 = 0.33, exactly the end
            // of the 0.66 long track.
            const float x = -0.27f + 0.16f * static_cast<float>(k) + 0.04f * static_cast<float>(frame);
            m.Line({x, side - 0.06f, 0.145f}, {x, side + 0.06f, 0.145f}, 2.0f, Palette::Steel);
        }
    }
    // The underside starts at 0.12, below the track tops at 0.14, so even the raised hull at 0.135
    // shows no gap.
    m.Prism(
        {{0.36f, -0.12f}, {0.36f, 0.12f}, {0.24f, 0.19f}, {-0.3f, 0.19f}, {-0.3f, -0.19f}, {0.24f, -0.19f}},
        0.12f + bob, 0.3f + bob, PlatedRamp());
    m.Box({-0.05f, 0.0f}, {0.3f, 0.26f}, 0.3f + bob, 0.45f + bob, Metal);
    // The barrel runs from x 0.12 to 0.42, past the hull's front at 0.36, which makes the heading
    // readable.
    m.Box({0.27f, 0.0f}, {0.3f, 0.06f}, 0.36f + bob, 0.41f + bob, DarkMetal);
    for (Vector2 rivet :
         {Vector2(-0.16f, -0.09f), Vector2(-0.16f, 0.09f), Vector2(0.06f, -0.09f), Vector2(0.06f, 0.09f)}) {
        m.Sphere({rivet.x, rivet.y, 0.46f + bob}, 0.022f,
                 {Palette::SteelDark, Palette::Rivet, Palette::White});
    }
}

void GroundShielded(Model& m, int frame) {
    m.Shadow({0.0f, 0.0f}, {28.0f, 14.0f});
    // Four legs, diagonal pairs in step.
    const Vector2 hips[] = {{0.14f, 0.14f}, {-0.14f, 0.14f}, {-0.14f, -0.14f}, {0.14f, -0.14f}};
    // The order of hips matters: even entries are one diagonal and odd ones the other, and the odd
    // pair runs half a cycle behind.
    for (int i = 0; i < 4; ++i) {
        const float phase = Phase(frame) + ((i % 2) ? Pi : 0.0f);
        const Vector2 hip = hips[i];
        // For legs 0 and 2 the foot is in the air at frame 0, forward by 0.07 and down at frame 1,
        // passing on the ground at frame 2 and back by 0.07 at frame 3. It therefore swings
        // forward lifted and pushes back planted.
        const Vector2 foot = hip * 1.9f + Vector2(std::sin(phase) * 0.07f, 0.0f);
        // Clamping at zero keeps the foot on the ground for the half of the cycle in which the
        // cosine is negative, instead of sinking below it.
        const float lift = std::max(0.0f, std::cos(phase)) * 0.06f;
        const Vector3 knee{hip.x * 1.6f, hip.y * 1.6f, 0.3f};
        m.Line({hip.x, hip.y, 0.26f}, knee, 5.0f, Palette::Outline);
        m.Line(knee, {foot.x, foot.y, lift}, 5.0f, Palette::Outline);
        m.Line({hip.x, hip.y, 0.26f}, knee, 2.5f, Palette::Steel);
        m.Line(knee, {foot.x, foot.y, lift}, 2.5f, Palette::Steel);
    }
    // Only the body bobs. The hips stay at 0.26, inside the cylinder in both positions, so the
    // legs never come loose.
    const float bob = (frame % 2) * 0.02f;
    m.Cylinder({0.0f, 0.0f}, 0.22f, 0.18f + bob, 0.34f + bob, ShieldedRamp());
    m.Sphere({-0.03f, 0.0f, 0.42f + bob}, 0.14f, ShieldedRamp());
    // A round body looks alike from all directions, so this light on the front is what shows the
    // heading.
    m.Light({0.2f, 0.0f, 0.27f + bob}, 0.08f, ShieldGlow());
}

void AirPlated(Model& m, int frame) {
    // Height goes 0.55, 0.57, 0.55, 0.53 over the frames while the shadow stays on the ground.
    // Parts are placed relative to lift so they hover as one.
    const float lift = 0.55f + std::sin(Phase(frame)) * 0.02f;
    m.Shadow({0.0f, 0.0f}, {26.0f, 11.0f});
    m.Box({-0.02f, 0.0f}, {0.2f, 0.86f}, lift + 0.02f, lift + 0.06f, Metal);
    m.Box({-0.3f, 0.0f}, {0.1f, 0.32f}, lift + 0.03f, lift + 0.07f, Metal);
    m.Prism({{0.42f, 0.0f}, {0.16f, 0.09f}, {-0.34f, 0.05f}, {-0.34f, -0.05f}, {0.16f, -0.09f}}, lift,
            lift + 0.12f, PlatedRamp());
    m.Box({-0.32f, 0.0f}, {0.08f, 0.03f}, lift + 0.1f, lift + 0.24f, PlatedRamp());
    // The propeller turns an eighth of a turn each frame.
    const float a = static_cast<float>(frame) * Pi * 0.25f;
    const Vector3 hub{0.44f, 0.0f, lift + 0.06f};
    // The blade turns in the plane across the flight direction, so it has no x part. A two-ended
    // blade looks the same after half a turn, which is what four frames of 45 degrees add up to.
    const Vector3 blade{0.0f, std::cos(a) * 0.16f, std::sin(a) * 0.16f};
    m.Line(hub - blade, hub + blade, 3.0f, Palette::Outline);
    m.Sphere(hub, 0.03f, Metal);
}

void AirShielded(Model& m, int frame) {
    const float lift = 0.55f + std::sin(Phase(frame)) * 0.02f;
    m.Shadow({0.0f, 0.0f}, {30.0f, 14.0f});
    m.Cylinder({0.0f, 0.0f}, 0.34f, lift, lift + 0.06f, Metal, 16);
    m.Cylinder({0.0f, 0.0f}, 0.26f, lift + 0.06f, lift + 0.1f, ShieldedRamp(), 16);
    m.Sphere({0.0f, 0.0f, lift + 0.16f}, 0.13f, ShieldedRamp());
    // Rim lights chase round the saucer; the front one stays lit so the heading reads.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Pi * 0.25f;
        // The moving light visits positions 0, 2, 4 and 6, a quarter turn per frame. In frame 0 it
        // coincides with the front light, so just one is lit.
        const bool lit = i == 0 || i == (frame * 2) % 8;
        if (lit) {
            m.Light({std::cos(a) * 0.31f, std::sin(a) * 0.31f, lift + 0.03f}, 0.05f, ShieldGlow());
        }
    }
}

void Wake(Model& m, int frame) {
    // The foam lines spread and trail by 0.04 per frame and jump back after frame 3. By then the
    // bow wave's end has gone from (0.1, 0.3) to (-0.02, 0.42). Wake takes no bob, since it lies
    // on the water the boat rises from.
    const float drift = 0.04f * static_cast<float>(frame);
    for (float side : {-1.0f, 1.0f}) {
        m.Line({0.42f, 0.0f, 0.0f}, {0.1f - drift, side * (0.3f + drift), 0.0f}, 3.0f, Palette::Foam);
        m.Line({-0.36f, side * 0.1f, 0.0f}, {-0.5f - drift, side * (0.16f + drift), 0.0f}, 3.0f,
               Palette::Foam);
    }
}

// Outline from the bow round counter-clockwise, scaled about the origin, so a smaller copy stays
// centred on the same point and can serve as an upper deck.
std::vector<Vector2> BoatHull(float scale) {
    return {Vector2(0.46f, 0.0f) * scale, Vector2(0.22f, 0.2f) * scale, Vector2(-0.36f, 0.18f) * scale,
            Vector2(-0.36f, -0.18f) * scale, Vector2(0.22f, -0.2f) * scale};
}

void WaterPlated(Model& m, int frame) {
    const float bob = (frame % 2) * 0.015f;
    Wake(m, frame);
    m.Prism(BoatHull(1.0f), 0.0f + bob, 0.16f + bob, PlatedRamp());
    m.Box({-0.08f, 0.0f}, {0.26f, 0.22f}, 0.16f + bob, 0.3f + bob, Metal);
    m.Cylinder({-0.24f, 0.0f}, 0.05f, 0.16f + bob, 0.4f + bob, DarkMetal, 8);
    m.Box({0.22f, 0.0f}, {0.22f, 0.05f}, 0.2f + bob, 0.24f + bob, DarkMetal);
    m.Sphere({0.1f, 0.0f, 0.2f + bob}, 0.06f, Metal);
}

void WaterShielded(Model& m, int frame) {
    const float bob = (frame % 2) * 0.015f;
    Wake(m, frame);
    m.Prism(BoatHull(1.0f), 0.0f + bob, 0.14f + bob, Metal);
    // The inner deck begins exactly where the hull ends, at 0.14 + bob. At scale 0.7 its bow is at
    // 0.322, so the light at x 0.3 sits just behind the tip.
    m.Prism(BoatHull(0.7f), 0.14f + bob, 0.2f + bob, ShieldedRamp());
    m.Sphere({-0.04f, 0.0f, 0.3f + bob}, 0.13f, ShieldedRamp());
    m.Light({0.3f, 0.0f, 0.2f + bob}, 0.06f, ShieldGlow());
}

// Build adds one walk frame's parts to an empty model facing field +x; turning it is left to the
// view. Shielded decides whether PaintEnemies adds the bubble.
struct Look {
    std::string_view Name;
    void (*Build)(Model&, int);
    bool Shielded;
};

// FindLook, EnemyLooks and PaintEnemies all walk this table, so a new row is enough to make a look
// known to them. The names become the first part of the sprite ids.
constexpr Look Looks[] = {
    {"ground_ballistic", GroundPlated, false}, {"ground_energy", GroundShielded, true},
    {"air_ballistic", AirPlated, false},       {"air_energy", AirShielded, true},
    {"water_ballistic", WaterPlated, false},   {"water_energy", WaterShielded, true},
};

// Matches the whole name exactly. The returned reference points into the constant table, so it
// stays valid.
const Look& FindLook(const std::string& name) {
    for (const Look& look : Looks) {
        if (look.Name == name) {
            return look;
        }
    }
    throw std::invalid_argument("enemy art: no model for look \"" + name + "\"");
}

// The shield bubble over the whole sprite, so energy armour reads even at phone size.
void ShieldBubble(Painter& painter, int frame) {
    // The radii swell to 1.04 times at frame 1 and shrink to 0.96 at frame 3, which takes the
    // width radius from 31.2 to 28.8.
    const float pulse = 1.0f + 0.04f * std::sin(Phase(frame));
    painter.OutlineEllipse(EnemyPivot - Vector2(0.0f, 24.0f), Vector2(30.0f, 26.0f) * pulse, 2.0f,
                           ShieldGlow().WithAlpha(0.6f));
    // The glint does not pulse; it lies far enough in to stay within the ring even at its
    // smallest.
    Art::Stroke(painter, EnemyPivot + Vector2(-18.0f, -40.0f), EnemyPivot + Vector2(-8.0f, -47.0f), 2.0f,
                ShieldGlow().WithAlpha(0.8f));
}

} // namespace

namespace Art {

void PaintEnemyModel(Painter& painter, const std::string& look, int sector, int frame, Vector2 origin,
                     float scale) {
    // Looked up before any drawing, so an unknown name throws with nothing painted.
    const Look& found = FindLook(look);
    Model model;
    found.Build(model, frame);
    // Turning the view by 45 degrees per sector spares the builders any facing logic. The bubble
    // is not part of this, so icons get the bare model.
    model.Draw(painter, IsoView(origin, Palette::PixelsPerUnit * scale, static_cast<float>(sector) * 45.0f));
}

std::vector<std::string> EnemyLooks() {
    std::vector<std::string> names;
    for (const Look& look : Looks) {
        names.emplace_back(look.Name);
    }
    return names;
}

void PaintEnemies(Painter& painter, Sprites& sprites) {
    for (const Look& entry : Looks) {
        const std::string look(entry.Name);
        const bool shielded = entry.Shielded;
        for (int sector = 0; sector < EnemySectors; ++sector) {
            for (int frame = 0; frame < EnemyFrames; ++frame) {
                // The callback captures copies, not references, so it does not depend on the loop
                // variables still being alive when it runs.
                AddWorldSpriteLater(painter, sprites, EnemySpriteId(look, sector, frame), EnemySize,
                                    EnemySize, EnemyPivot, [look, shielded, sector, frame](Painter& p) {
                                        PaintEnemyModel(p, look, sector, frame, EnemyPivot, 1.0f);
                                        // The bubble goes on after the model so that it lies over
                                        // it.
                                        if (shielded) {
                                            ShieldBubble(p, frame);
                                        }
                                    });
            }
        }
    }
}

std::string EnemySpriteId(const std::string& look, int sector, int frame) {
    return look + "/s" + std::to_string(sector) + "/f" + std::to_string(frame);
}

} // namespace Art
