// Effect sprites: explosions and splashes, portals, fire trails, hit markers, projectiles, beams, rings and
// the enemy health bar. Animated effects come as frames "<id>/f<k>"; the bare id is the fullest frame.
#include "scenes/art/art_effects.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"
#include "towers/build_tiles_builder.h"

#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using Art::Model;
using Art::Ramp;

using Art::Pi;

using Art::Scatter;

// Turns a frame number into the share of the effect that has passed: 0 for the first frame and 1
// for the last. Most painters below derive their growth, rise and fading from it, so they keep
// their shape if the number of frames changes. EffectFrames has to be more than one, or this
// divides by zero.
float Progress(int frame) {
    return static_cast<float>(frame) / static_cast<float>(Art::EffectFrames - 1);
}

// Layers are painted from back to front: grey smoke, three shrinking discs of fire, a white flash
// on the first frame, then sparks. The smoke has to come first or it would hide the fire.
void Explosion(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    // The square root makes the blast burst out fast and then slow down: a quarter of the way
    // through, the radius is already 0.35 + 0.65 * 0.5 = 0.675 of the size.
    const float radius = size * (0.35f + 0.65f * std::sqrt(t));
    const float fade = 1.0f - t;
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * Pi * (static_cast<float>(i) + Scatter(i, 3)) / 6.0f;
        const Vector2 at = centre + Vector2(std::cos(a), std::sin(a) * 0.7f) * radius * 0.75f;
        // The smoke drifts up by 0.3 of the size. Its alpha rises from about 0.17 to 0.29 while
        // the fire fades, so the last frames are mainly smoke.
        painter.FillCircle(at - Vector2(0.0f, t * size * 0.3f), radius * (0.3f + 0.2f * Scatter(i, 5)),
                           Palette::Stone.WithAlpha(0.55f * (0.3f + t) * (1.0f - t * 0.6f)));
    }
    // Keeps an alpha of 0.1 on the last frame, where the two brighter discs have faded out.
    painter.FillCircle(centre, radius, Palette::FireDark.WithAlpha(0.9f * fade + 0.1f));
    painter.FillCircle(centre - Vector2(radius, radius) * 0.12f, radius * 0.72f,
                       Palette::Fire.WithAlpha(fade));
    painter.FillCircle(centre - Vector2(radius, radius) * 0.2f, radius * 0.42f * fade + 1.0f,
                       Palette::FireLight.WithAlpha(fade));
    if (frame == 0) {
        painter.FillCircle(centre, radius * 0.3f, Palette::White);
    }
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Pi * (static_cast<float>(i) + Scatter(i, 9) * 0.5f) / 8.0f;
        const Vector2 dir{std::cos(a), std::sin(a) * 0.8f};
        const Vector2 from = centre + dir * radius * (0.9f + t * 0.4f);
        // The sparks shorten as they fade and have no length left on the last frame.
        painter.Line(from, from + dir * size * 0.18f * fade, 2.0f, Palette::FireLight.WithAlpha(fade));
    }
}

void Splash(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    const float fade = 1.0f - t;
    // The rings are half as high as they are wide, to lie on the water. The outer one grows from
    // 0.4 to the full size, the inner from 0.2 to 0.6.
    Art::Ring(painter, centre, Vector2(size, size * 0.5f) * (0.4f + 0.6f * t), 3.0f,
              Palette::Foam.WithAlpha(fade));
    Art::Ring(painter, centre, Vector2(size, size * 0.5f) * (0.2f + 0.4f * t), 2.0f,
              Palette::WaterLight.WithAlpha(fade));
    for (int i = 0; i < 7; ++i) {
        // Spreads the seven drops evenly from -1 to 1, with the fourth going straight up.
        const float spread = (static_cast<float>(i) - 3.0f) / 3.0f;
        // 4t(1 - t) is a throw's arc: 0 at the start, 1 half way and 0 again at the end, so the
        // drops land at the height they left.
        const float height = size * (0.6f + 0.5f * Scatter(i, 17)) * 4.0f * t * (1.0f - t);
        const Vector2 at = centre + Vector2(spread * size * 0.7f * (0.3f + t), -height);
        Art::Disc(painter, at, size * 0.08f * (1.2f - t * 0.6f), Palette::Foam, 1.0f);
    }
    // The column of water shrinks to nothing while it sinks back to the surface.
    painter.FillEllipse(centre - Vector2(0.0f, size * 0.3f * (1.0f - t)),
                        Vector2(size * 0.18f, size * 0.4f) * fade, Palette::WaterLight.WithAlpha(0.8f));
}

// Opens and closes within one run. PortalIn and PortalOut share it and differ in their colours
// alone.
void Portal(Painter& painter, Vector2 centre, float size, int frame, Color rim, Color glow) {
    const float t = Progress(frame);
    // Half a sine wave: shut on the first frame, wide open half way and shut again on the last.
    // The ring still keeps a fifth of its size when shut.
    const float open = std::sin(t * Pi);
    painter.FillEllipse(centre, Vector2(size, size * 0.5f) * open, Palette::ShieldDark.WithAlpha(0.7f));
    Art::Ring(painter, centre, Vector2(size, size * 0.5f) * (0.2f + 0.8f * open), 4.0f, rim);
    for (int i = 0; i < 6; ++i) {
        // The motes make half a turn over the run. Their distance follows the opening, so they
        // come out of the centre and return to it while they rise.
        const float a = 2.0f * Pi * static_cast<float>(i) / 6.0f + t * Pi;
        const Vector2 at = centre + Vector2(std::cos(a) * size, std::sin(a) * size * 0.5f) * open;
        painter.FillCircle(at - Vector2(0.0f, t * size * 0.6f), 3.0f, glow);
    }
    painter.FillEllipse(centre - Vector2(0.0f, size * 0.5f * open), Vector2(size * 0.25f, size * 0.6f) * open,
                        glow.WithAlpha(0.35f));
}

void Teleport(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    // The beam widens from nothing and narrows back to it over the run, while its height stays at
    // 1.6 times the size.
    const float beam = std::sin(t * Pi);
    painter.FillEllipse(centre, Vector2(size * 0.7f, size * 0.35f) * (0.5f + beam * 0.5f),
                        Palette::Shield.WithAlpha(0.5f));
    // The corner is moved up by the full height and left by half the width, so the beam stands
    // with its foot on the ground point.
    painter.FillRoundedRect(centre - Vector2(size * 0.3f * beam, size * 1.6f),
                            Vector2(size * 0.6f * beam, size * 1.6f), size * 0.3f * beam,
                            Palette::ShieldGlow.WithAlpha(0.5f));
    painter.FillRoundedRect(centre - Vector2(size * 0.1f * beam, size * 1.6f),
                            Vector2(size * 0.2f * beam, size * 1.6f), size * 0.1f * beam,
                            Palette::White.WithAlpha(0.8f));
    for (int i = 0; i < 6; ++i) {
        // The remainder sends a star that passes the top back to the ground: a start of 0.7 at
        // half time gives 1.2, which becomes 0.2. Each star so climbs one full height in a run.
        const float rise = std::fmod(Scatter(i, 23) + t, 1.0f);
        const Vector2 at = centre + Vector2((Scatter(i, 29) - 0.5f) * size * 1.2f, -rise * size * 1.5f);
        Art::Star(painter, at, 4.0f, 1.5f, 4, Palette::ShieldGlow, 0.0f);
    }
}

// Works from the frame number and not from Progress, so the flame wavers without growing or fading
// over the run.
void Flame(Painter& painter, Vector2 base, float size, int frame) {
    // Varies the height between 0.7 and 1 of the size. The lean uses another rate, so the two do
    // not move in step.
    const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(frame) * 2.1f);
    const float lean = std::sin(static_cast<float>(frame) * 1.3f) * size * 0.1f;
    auto tongue = [&](float scale, Color color) {
        const float h = size * scale * flicker;
        const float w = size * scale * 0.35f;
        // The lean moves the tip alone and the foot stays put. The ellipse below rounds off the
        // flat foot.
        const Vector2 points[] = {base + Vector2(-w, 0.0f), base + Vector2(-w * 0.8f, -h * 0.45f),
                                  base + Vector2(lean, -h), base + Vector2(w * 0.8f, -h * 0.45f),
                                  base + Vector2(w, 0.0f)};
        painter.FillPolygon(points, color);
        painter.FillEllipse(base, {w, w * 0.6f}, color);
    };
    // From the largest to the smallest, or the dark outer tongue would cover the bright ones.
    tongue(1.0f, Palette::FireDark);
    tongue(0.75f, Palette::Fire);
    tongue(0.45f, Palette::FireLight);
    // A wisp above the tip that follows its lean and steps through three heights as the frames go
    // by.
    painter.FillCircle(base - Vector2(-lean, size * (1.1f + 0.1f * static_cast<float>(frame % 3))),
                       size * 0.08f, Palette::Stone.WithAlpha(0.6f));
}

// Rocket exhaust: a hot puff that swells into grey smoke and thins out.
void Smoke(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    const float radius = size * (0.2f + 0.3f * t);
    // Falls from 1 to 0.25, so the puff is thin but still visible on the last frame.
    const float thin = 1.0f - 0.75f * t;
    const Vector2 at = centre - Vector2(0.0f, t * size * 0.15f);
    painter.FillCircle(at + Vector2(radius * 0.2f, radius * 0.15f), radius,
                       Palette::Stone.WithAlpha(0.8f * thin));
    painter.FillCircle(at - Vector2(radius * 0.15f, radius * 0.1f), radius * 0.75f,
                       Palette::StoneLight.WithAlpha(0.9f * thin));
    // The hot core appears on the first frame alone; from the second on the puff is grey.
    if (frame == 0) {
        painter.FillCircle(at, radius * 0.45f, Palette::Fire);
        painter.FillCircle(at, radius * 0.22f, Palette::FireLight);
    }
}

// Paints a gold star with an exclamation mark made of a stroke and a dot. It rises by 0.4 of the
// size and does not fade.
void CriticalHit(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    // Springs from 0.6 up to 1.1 in the first 0.3 of the run, then settles to about 1. Both
    // branches give 1.1 at 0.3, so the star does not jump there.
    const float pop = t < 0.3f ? 0.6f + t / 0.3f * 0.5f : 1.1f - (t - 0.3f) * 0.15f;
    const Vector2 at = centre - Vector2(0.0f, t * size * 0.4f);
    Art::Star(painter, at, size * 0.55f * pop, size * 0.28f * pop, 8, Palette::Gold);
    Art::Star(painter, at, size * 0.3f * pop, size * 0.16f * pop, 8, Palette::GoldLight, 0.0f);
    Art::Stroke(painter, at - Vector2(0.0f, size * 0.2f * pop), at + Vector2(0.0f, size * 0.04f * pop),
                size * 0.1f * pop, Palette::FireDark);
    painter.FillCircle(at + Vector2(0.0f, size * 0.14f * pop), size * 0.05f * pop, Palette::FireDark);
}

void ArmourBreak(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    // Each half moves out by up to a quarter of the size, so the gap ends at half the size along
    // the top and bottom.
    const float apart = t * size * 0.25f;
    const Vector2 at = centre - Vector2(0.0f, t * size * 0.3f);
    const float w = size * 0.34f;
    const float h = size * 0.42f;
    // A shield plate cracked down the middle, its halves drifting apart.
    const Vector2 left[] = {at + Vector2(-w - apart, -h),
                            at + Vector2(-apart, -h),
                            at + Vector2(-apart * 1.3f - 4.0f, 0.0f),
                            at + Vector2(-apart, h),
                            at + Vector2(-w * 0.6f - apart, h * 0.6f),
                            at + Vector2(-w - apart, 0.0f)};
    // The middle point of both cracked edges lies 4 pixels to the left. At the start, with nothing
    // apart, both are at -4 and the halves fit together along the crack.
    const Vector2 right[] = {at + Vector2(apart, -h),       at + Vector2(w + apart, -h),
                             at + Vector2(w + apart, 0.0f), at + Vector2(w * 0.6f + apart, h * 0.6f),
                             at + Vector2(apart, h),        at + Vector2(apart * 1.3f - 4.0f, 0.0f)};
    Art::Shape(painter, left, Palette::SteelLight);
    Art::Shape(painter, right, Palette::Steel);
    // The red slash is drawn over both halves and fades to an alpha of 0.3.
    Art::Stroke(painter, at + Vector2(-size * 0.5f, size * 0.1f), at + Vector2(size * 0.5f, -size * 0.3f),
                size * 0.08f, Palette::Danger.WithAlpha(1.0f - t * 0.7f));
}

void Spark(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    const float fade = 1.0f - t;
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * Pi * (static_cast<float>(i) + Scatter(i, 31) * 0.5f) / 6.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // Both ends of a spark move out, the outer one faster, so it stretches from 0.2 to 0.3 of
        // the size while it fades.
        painter.Line(centre + dir * size * (0.15f + 0.5f * t), centre + dir * size * (0.35f + 0.6f * t), 2.0f,
                     Palette::FireLight.WithAlpha(fade));
    }
    painter.FillCircle(centre, size * 0.2f * fade + 0.5f, Palette::White.WithAlpha(fade));
}

void MuzzleFlash(Painter& painter, Vector2 centre, float size, int frame) {
    const float fade = 1.0f - Progress(frame);
    // The inner radius stays fixed while the points draw back from 0.5 to 0.3 of the size, so the
    // flash gets blunter as it fades.
    Art::Star(painter, centre, size * 0.5f * (0.6f + fade * 0.4f), size * 0.2f, 6,
              Palette::Fire.WithAlpha(fade), 0.0f);
    Art::Star(painter, centre, size * 0.3f * fade + 1.0f, size * 0.12f, 6, Palette::FireLight.WithAlpha(fade),
              0.0f);
}

void LaserGlow(Painter& painter, Vector2 centre, float size, int frame) {
    // A full cosine wave: 1 on the first frame, 0.5 half way and 1 again on the last. The first
    // and last frames match, so the glow can repeat without a jump.
    const float pulse = 0.75f + 0.25f * std::cos(Progress(frame) * 2.0f * Pi);
    Art::Glow(painter, centre, size * 0.5f * pulse, Palette::Laser);
}

// The area tower's poison: green puffs that swell and thin out.
void GasCloud(Painter& painter, Vector2 centre, float size, int frame) {
    const float t = Progress(frame);
    for (int i = 0; i < 7; ++i) {
        const float a = 2.0f * Pi * (static_cast<float>(i) + Scatter(i, 37)) / 7.0f;
        const Vector2 at = centre + Vector2(std::cos(a), std::sin(a) * 0.5f) * size * (0.2f + 0.25f * t);
        painter.FillCircle(
            at, size * (0.22f + 0.1f * t),
            (i % 2 ? Palette::Poison : Palette::PoisonDark).WithAlpha(0.55f * (1.0f - t * 0.7f)));
    }
}

// One row of the effects table. Size is the side of the square canvas in pixels, and Scale the
// share of it passed to Paint as the size to draw at. Keeping the two apart leaves room for parts
// that reach beyond that size.
struct Animated {
    std::string_view Id;
    int Size;
    void (*Paint)(Painter&, Vector2, float, int);
    float Scale;
};

void PortalIn(Painter& painter, Vector2 centre, float size, int frame) {
    Portal(painter, centre, size, frame, Palette::Shield, Palette::ShieldGlow);
}

void PortalOut(Painter& painter, Vector2 centre, float size, int frame) {
    Portal(painter, centre, size, frame, Palette::Danger, Palette::Fire);
}

// EffectIds and PaintEffects both walk this table, so a new row is listed and painted without
// further changes. Painters that run later keep references to its rows, which works because the
// table lives as long as the program. A large explosion is drawn at 144 * 0.38, about 55 pixels.
constexpr Animated Effects[] = {
    {"explosion_small", 72, Explosion, 0.38f},
    {"explosion_medium", 104, Explosion, 0.38f},
    {"explosion_large", 144, Explosion, 0.38f},
    {"splash_small", 80, Splash, 0.4f},
    {"splash_large", 128, Splash, 0.4f},
    {"vfx_teleport", 96, Teleport, 0.3f},
    {"vfx_portal_in", 112, PortalIn, 0.42f},
    {"vfx_portal_out", 112, PortalOut, 0.42f},
    {"trail_fire", 48, Flame, 0.6f},
    {"trail_rocket", 44, Smoke, 0.9f},
    {"hit_critical", 64, CriticalHit, 0.9f},
    {"hit_armor_penetration", 64, ArmourBreak, 0.9f},
    {"hit_bullet", 40, Spark, 0.8f},
    {"hit_pellet", 32, Spark, 0.8f},
    {"flash_rocket", 56, MuzzleFlash, 0.9f},
    {"flash_shotgun", 56, MuzzleFlash, 0.9f},
    {"glow_laser", 48, LaserGlow, 0.9f},
    {"laser_end", 48, LaserGlow, 0.9f},
    {"gas_cloud", 96, GasCloud, 0.7f},
};

// Ground point of an effect: the middle for blasts, lower for things that rise.
Vector2 EffectCentre(const Animated& effect) {
    const float s = static_cast<float>(effect.Size);
    // Recognises the rising effects by their painter, so a new painter of that kind has to be
    // added here. A 96 pixel teleport then stands at y = 76.8 instead of 48, which leaves the
    // space above for its beam.
    const bool rises = effect.Paint == Flame || effect.Paint == Teleport || effect.Paint == Splash ||
                       effect.Paint == PortalIn || effect.Paint == PortalOut;
    return {s * 0.5f, rises ? s * 0.8f : s * 0.5f};
}

void PaintRocket(Painter& painter, int sector) {
    const Ramp body{Palette::SteelDark, Palette::SteelLight, Palette::White};
    const Ramp nose{Palette::FireDark, Palette::Danger, Palette::EnemyLight};
    Model m;
    // The body reaches from -0.14 to 0.1, where the nose begins. The flame at -0.19 lies behind
    // its tail.
    m.Box({-0.02f, 0.0f}, {0.24f, 0.07f}, -0.035f, 0.035f, body);
    m.Prism({{0.1f, -0.035f}, {0.2f, 0.0f}, {0.1f, 0.035f}}, -0.035f, 0.035f, nose);
    m.Box({-0.12f, 0.0f}, {0.06f, 0.18f}, -0.01f, 0.01f, nose);
    m.Light({-0.19f, 0.0f, 0.0f}, 0.09f, Palette::Fire);
    m.Draw(painter, Art::IsoView({24.0f, 24.0f}, Palette::PixelsPerUnit, static_cast<float>(sector) * 45.0f));
}

} // namespace

namespace Art {

// Lists the bare ids without their frames. Animations painted elsewhere, such as the strike blast,
// are not among them.
std::vector<std::string> EffectIds() {
    std::vector<std::string> ids;
    for (const Animated& effect : Effects) {
        ids.emplace_back(effect.Id);
    }
    return ids;
}

// The one place where a frame's id is put together. Painting and playback both call it, so a
// change of the pattern reaches them together.
std::string EffectFrameId(const std::string& effect, int frame) {
    return effect + "/f" + std::to_string(frame);
}

// PaintEffects registers sectors 0 to 7, in steps of 45 degrees.
std::string RocketId(int sector) {
    return "fx/rocket/s" + std::to_string(sector);
}

void PaintEffects(Painter& painter, Sprites& sprites) {
    for (const Animated& effect : Effects) {
        const std::string id(effect.Id);
        const Vector2 centre = EffectCentre(effect);
        const float size = static_cast<float>(effect.Size) * effect.Scale;
        for (int frame = 0; frame < EffectFrames; ++frame) {
            // The centre, size and frame are copied because the painter may run after this loop
            // has ended. The effect can be held by reference, as it is a row of the table and not
            // a local copy.
            AddWorldSpriteLater(
                painter, sprites, EffectFrameId(id, frame), effect.Size, effect.Size, centre,
                [&effect, centre, size, frame](Painter& p) { effect.Paint(p, centre, size, frame); });
        }
        // The bare id shows frame 1, so it can stand in wherever a single still picture is wanted.
        AddWorldSpriteLater(painter, sprites, id, effect.Size, effect.Size, centre,
                            [&effect, centre, size](Painter& p) { effect.Paint(p, centre, size, 1); });
    }
    for (int sector = 0; sector < 8; ++sector) {
        AddWorldSprite(painter, sprites, RocketId(sector), 48, 48, {24.0f, 24.0f},
                       [sector](Painter& p) { PaintRocket(p, sector); });
    }
    // The id without a sector is the rocket flying along +x, the same picture as sector 0.
    AddWorldSprite(painter, sprites, RocketSpriteId, 48, 48, {24.0f, 24.0f},
                   [](Painter& p) { PaintRocket(p, 0); });
    AddWorldSprite(painter, sprites, BulletId, 16, 16, {8.0f, 8.0f}, [](Painter& p) {
        Art::Disc(p, {8.0f, 8.0f}, 3.5f, Palette::GoldLight, 1.5f);
    });
    AddWorldSprite(painter, sprites, PelletId, 12, 12, {6.0f, 6.0f}, [](Painter& p) {
        Art::Disc(p, {6.0f, 6.0f}, 2.5f, Palette::FireLight, 1.0f);
    });
    // The beam is a horizontal strip the laser stretches and turns; its core stays white-hot.
    AddWorldSprite(painter, sprites, LaserBeamId, 64, 16, {0.0f, 8.0f}, [](Painter& p) {
        // The three strips are 14, 8 and 3 pixels high and all centred on y = 8. The pivot lies at
        // the middle of the left end, so stretching and turning the beam leaves its start in
        // place.
        p.FillRoundedRect({0.0f, 1.0f}, {64.0f, 14.0f}, 7.0f, Palette::Laser.WithAlpha(0.35f));
        p.FillRoundedRect({0.0f, 4.0f}, {64.0f, 8.0f}, 4.0f, Palette::Laser);
        p.FillRoundedRect({0.0f, 6.5f}, {64.0f, 3.0f}, 1.5f, Palette::LaserCore);
    });
    AddWorldSprite(painter, sprites, LaserHitId, 40, 40, {20.0f, 20.0f}, [](Painter& p) {
        Art::Glow(p, {20.0f, 20.0f}, 18.0f, Palette::Laser);
    });
    AddWorldSprite(painter, sprites, MuzzleFlashId, 40, 40, {20.0f, 20.0f}, [](Painter& p) {
        Art::Star(p, {20.0f, 20.0f}, 17.0f, 7.0f, 6, Palette::Fire, 0.0f);
        Art::Star(p, {20.0f, 20.0f}, 10.0f, 4.0f, 6, Palette::FireLight, 0.0f);
    });
    // Rings are painted at their ground aspect (2:1) for a radius of 4 field units; the game scales them.
    for (const auto& [id, rim, fill] : {std::tuple{RadiusRingId, Palette::AllyLight, Palette::Ally},
                                        std::tuple{AuraRingId, Palette::Poison, Palette::PoisonDark}}) {
        // The colours are copied into the painter under their own names, so it does not depend on
        // the loop's tuple.
        AddWorldSprite(
            painter, sprites, id, 520, 264, {260.0f, 132.0f}, [rim = rim, fill = fill](Painter& p) {
                // 256 pixels for 4 units makes 64 pixels to the unit across, and half of that
                // down. The faint fill lets the field show through.
                p.FillEllipse({260.0f, 132.0f}, {256.0f, 128.0f}, fill.WithAlpha(0.14f));
                Art::Ring(p, {260.0f, 132.0f}, {258.0f, 129.0f}, 6.0f, Palette::Outline.WithAlpha(0.5f));
                // Comes after the dark ring, which is wider and 2 pixels further out, so that one
                // shows as an edge round the rim.
                Art::Ring(p, {260.0f, 132.0f}, {256.0f, 128.0f}, 3.0f, rim);
            });
    }
    // The placement ray: a tall shaft of light standing on the tile, brightest at its foot.
    AddWorldSprite(painter, sprites, RayUpdateSprite, 96, 256, {48.0f, 244.0f}, [](Painter& p) {
        // The shaft narrows from 68 pixels at the top to 44 at the foot. The foot is at y = 244,
        // the height of the pivot, so the ray stands on the tile it is placed at.
        const Vector2 shaft[] = {{14.0f, 0.0f}, {82.0f, 0.0f}, {70.0f, 244.0f}, {26.0f, 244.0f}};
        p.FillGradient(shaft, {0.0f, 0.0f}, Palette::GoldLight.WithAlpha(0.0f), {0.0f, 244.0f},
                       Palette::GoldLight.WithAlpha(0.75f));
        // The white core starts 20 pixels lower than the shaft, so the top of the ray is gold
        // alone.
        const Vector2 core[] = {{38.0f, 20.0f}, {58.0f, 20.0f}, {56.0f, 244.0f}, {40.0f, 244.0f}};
        p.FillGradient(core, {0.0f, 20.0f}, Palette::White.WithAlpha(0.0f), {0.0f, 244.0f},
                       Palette::White.WithAlpha(0.9f));
        // The pool of light reaches 12 pixels below the pivot, which is just the bottom of the 256
        // pixel canvas.
        p.FillEllipse({48.0f, 244.0f}, {44.0f, 12.0f}, Palette::GoldLight.WithAlpha(0.5f));
    });
    AddWorldSprite(painter, sprites, HpBarBackId, 56, 15, {28.0f, 7.5f}, [](Painter& p) {
        Art::Panel(p, {1.0f, 1.0f}, {54.0f, 13.0f}, 5.0f, Palette::Outline, 0.0f);
    });
    // White, so the bar's health gradient tints it.
    const float fill = HpBarFillWidth * Palette::PixelsPerUnit;
    // The pivot is at the left end, so scaling the bar's width shortens it from the right. The
    // canvas width is cut to whole pixels, while the painter uses the exact one.
    AddWorldSprite(painter, sprites, HpBarFillId, static_cast<int>(fill), 9, {0.0f, 4.5f},
                   [fill](Painter& p) {
                       p.FillRoundedRect({0.0f, 0.0f}, {fill, 9.0f}, 4.0f, Palette::White);
                   });
}

} // namespace Art
