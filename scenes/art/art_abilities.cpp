// Ability art: buttons are the HUD's dark-violet squares, lit gold when ready; damage is gold and red,
// speed steel blue, the slowing strike ice blue; planes are small steel jets with a soft ground shadow.
#include "scenes/art/art_abilities.h"

#include "scenes/art/art_effects.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"
#include "scenes/popup_layout.h"

#include "platform/render/painter.h"

#include <cmath>
#include <string>

namespace {

// Paints the ability sprites and registers them under ids taken from the HUD and popup themes or
// from fixed names. PaintAbilities drives it all: it pairs each id with a canvas size, a pivot and
// a small painter, and the helpers draw glyphs round a centre at a given scale. Coordinates are
// pixels with y growing downwards, so a negative y offset is up. Canvas sizes and pivots are given
// at registration while the helpers use matching centres of their own, so the two have to be
// changed together.
constexpr int AbilityIconSize = 96;
constexpr Vector2 AbilityIconCentre{48.0f, 48.0f};
using Art::Pi;
constexpr Color Ice{0.45f, 0.8f, 1.0f, 1.0f};

// The dark panel reaches down to 93 (9 + 84) and the face to 86 (6 + 80), which leaves 7 pixels
// showing below as the button's thickness. The lip is a lighter strip across the top of the face.
void Face(Painter& p, Color face, Color lip) {
    Art::Panel(p, {6.0f, 9.0f}, {84.0f, 84.0f}, 20.0f, Palette::PanelDark, 3.0f);
    p.FillRoundedRect({6.0f, 6.0f}, {84.0f, 80.0f}, 20.0f, face);
    p.FillRoundedRect({14.0f, 10.0f}, {68.0f, 20.0f}, 10.0f, lip);
}

// Two crossed blades: double damage.
void Swords(Painter& p, Vector2 c, float s) {
    // The sign mirrors the blade left to right. At a scale of 36 the first blade runs from (-19.8,
    // 19.8) to (27, -27) about the centre, and the second is its mirror image.
    for (const float turn : {1.0f, -1.0f}) {
        const Vector2 tip = c + Vector2(s * 0.75f * turn, -s * 0.75f);
        const Vector2 hilt = c + Vector2(-s * 0.55f * turn, s * 0.55f);
        // The same stroke twice, 11 wide and then 6, leaves a dark edge of 2.5 pixels on each
        // side.
        Art::Stroke(p, hilt, tip, 11.0f, Palette::Outline);
        Art::Stroke(p, hilt, tip, 6.0f, Palette::SteelLight);
        const Vector2 guard = c + Vector2(-s * 0.3f * turn, s * 0.3f);
        // The guard's direction (1, turn) is at right angles to the blade's (turn, -1), so it
        // crosses the blade squarely for both signs.
        Art::Stroke(p, guard + Vector2(-s * 0.22f, -s * 0.22f * turn),
                    guard + Vector2(s * 0.22f, s * 0.22f * turn), 7.0f, Palette::Gold);
    }
    // Drawn last to cover the place where the blades cross.
    Art::Disc(p, c + Vector2(0.0f, s * 0.1f), s * 0.2f, Palette::Danger, 2.0f);
}

// Three chevrons: double fire rate.
void Chevrons(Painter& p, Vector2 c, float s) {
    // The offsets step by 0.6 of the scale and each chevron is 0.45 deep. At a scale of 36 they
    // start at -25.2, -3.6 and 18, and the last one's point reaches 34.2.
    for (const float x : {-0.7f, -0.1f, 0.5f}) {
        const Vector2 points[] = {c + Vector2(x * s, -s * 0.55f), c + Vector2((x + 0.45f) * s, 0.0f),
                                  c + Vector2(x * s, s * 0.55f)};
        Art::Loop(p, points, 12.0f, Palette::Outline);
        Art::Loop(p, points, 7.0f, Palette::SteelLight);
    }
}

// A jet seen from above, nose up and to the right.
void JetGlyph(Painter& p, Vector2 c, float s, Color body) {
    // The points run once round the silhouette as fractions of the scale. Their order is the
    // outline, so a new point has to go between its neighbours.
    const Vector2 points[] = {c + Vector2(s * 0.7f, -s * 0.7f),  c + Vector2(s * 0.1f, -s * 0.1f),
                              c + Vector2(s * 0.6f, s * 0.25f),  c + Vector2(s * 0.45f, s * 0.4f),
                              c + Vector2(-s * 0.05f, s * 0.1f), c + Vector2(-s * 0.45f, s * 0.5f),
                              c + Vector2(-s * 0.3f, s * 0.75f), c + Vector2(-s * 0.75f, s * 0.3f),
                              c + Vector2(-s * 0.5f, s * 0.15f), c + Vector2(-s * 0.1f, -s * 0.05f),
                              c + Vector2(-s * 0.4f, -s * 0.6f), c + Vector2(-s * 0.25f, -s * 0.6f),
                              c + Vector2(s * 0.1f, -s * 0.1f)};
    Art::Shape(p, points, body, 3.0f);
}

// A bomb with a lit fuse: the damage strike.
void Bomb(Painter& p, Vector2 c, float s) {
    // The body sits a little below the centre to leave room above for the fuse and its spark. At a
    // scale of 18 its radius is 10.8 and it is lowered by 2.7.
    Art::Disc(p, c + Vector2(0.0f, s * 0.15f), s * 0.6f, Palette::SteelDark, 3.0f);
    p.FillCircle(c + Vector2(-s * 0.2f, -s * 0.05f), s * 0.18f, Palette::SteelLight.WithAlpha(0.6f));
    Art::Stroke(p, c + Vector2(s * 0.3f, -s * 0.35f), c + Vector2(s * 0.55f, -s * 0.7f), 5.0f,
                Palette::Brass);
    Art::Glow(p, c + Vector2(s * 0.6f, -s * 0.78f), s * 0.28f, Palette::Fire);
}

// A snowflake: the slowing strike.
void Flake(Painter& p, Vector2 c, float s, Color colour) {
    // Each line passes right through the centre, so three of them at 0, 60 and 120 degrees make
    // six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * Pi / 3.0f;
        const Vector2 d(std::cos(a) * s, std::sin(a) * s);
        Art::Stroke(p, c - d, c + d, 10.0f, Palette::Outline);
        Art::Stroke(p, c - d, c + d, 5.0f, colour);
    }
    // Covers the middle, where the dark edge of a later line has been drawn across the earlier
    // ones.
    Art::Disc(p, c, s * 0.2f, colour, 2.0f);
}

// The centre mark of a targeting circle: crosshair ticks round the kind's glyph, flat on the ground.
void AreaMark(Painter& p, bool slow) {
    const Vector2 c{48.0f, 24.0f};
    const Color colour = slow ? Ice : Palette::Gold;
    // Twice as wide as high, the shape of a circle lying on the ground. The ticks keep to the same
    // ratio: 30 to 42 pixels out at the sides, 15 to 21 above and below.
    Art::Ring(p, c, {26.0f, 13.0f}, 3.0f, colour);
    for (const Vector2 d : {Vector2{1.0f, 0.0f}, Vector2{-1.0f, 0.0f}}) {
        Art::Stroke(p, c + Vector2(d.x * 30.0f, 0.0f), c + Vector2(d.x * 42.0f, 0.0f), 4.0f, colour);
    }
    Art::Stroke(p, c + Vector2(0.0f, -15.0f), c + Vector2(0.0f, -21.0f), 4.0f, colour);
    Art::Stroke(p, c + Vector2(0.0f, 15.0f), c + Vector2(0.0f, 21.0f), 4.0f, colour);
    p.FillEllipse(c, {8.0f, 4.0f}, colour);
}

// Builds the jet with its nose along +x and turns it by 45 degrees for each sector, so one model
// serves all the headings. The view's centre equals the pivot the sprite is registered with, which
// keeps the jet in place as its heading changes.
void PaintPlane(Painter& p, int sector) {
    const Art::Ramp body{Palette::SteelDark, Palette::Steel, Palette::SteelLight};
    const Art::Ramp trim{Palette::AllyDark, Palette::Ally, Palette::AllyLight};
    Art::Model m;
    m.Box({0.0f, 0.0f}, {0.9f, 0.16f}, -0.06f, 0.08f, body);
    // The nose starts at 0.45, half of the 0.9 long body, so the two join without a gap.
    m.Prism({{0.45f, -0.08f}, {0.62f, 0.0f}, {0.45f, 0.08f}}, -0.06f, 0.06f, body);
    m.Prism({{0.12f, -0.55f}, {0.25f, -0.55f}, {0.05f, 0.0f}, {0.25f, 0.55f}, {0.12f, 0.55f}, {-0.15f, 0.0f}},
            -0.01f, 0.02f, trim);
    m.Prism(
        {{-0.38f, -0.25f}, {-0.3f, -0.25f}, {-0.4f, 0.0f}, {-0.3f, 0.25f}, {-0.38f, 0.25f}, {-0.46f, 0.0f}},
        0.0f, 0.02f, trim);
    m.Box({-0.38f, 0.0f}, {0.14f, 0.03f}, 0.05f, 0.26f, trim);
    m.Sphere({0.22f, 0.0f, 0.08f}, 0.07f, {Palette::ShieldDark, Palette::Shield, Palette::ShieldGlow});
    // The exhaust sits just behind the tail end of the body at -0.45.
    m.Light({-0.47f, 0.0f, 0.0f}, 0.08f, Palette::Fire);
    m.Draw(p, Art::IsoView({48.0f, 40.0f}, Palette::PixelsPerUnit, static_cast<float>(sector) * 45.0f));
}

// The strike's blast: a bright flash, then a ring of fire spreading over the circle and fading.
void PaintBlast(Painter& p, float size, int frame) {
    // Runs from 0 on the first frame to 1 on the last, so EffectFrames has to be more than one.
    const float t = static_cast<float>(frame) / static_cast<float>(Art::EffectFrames - 1);
    const Vector2 c{size * 0.5f, size * 0.5f};
    // Grows from 0.18 to 0.48 of the size, which for 128 pixels is from about 23 to 61.
    const float r = size * (0.18f + 0.3f * t);
    Art::Glow(p, c, r * 1.3f, Palette::Fire.WithAlpha(0.7f * (1.0f - t)));
    p.FillEllipse(c, {r, r * 0.5f}, Palette::FireLight.WithAlpha(0.85f * (1.0f - t)));
    // The ring thins from 7 pixels to 1 but keeps an alpha of 0.2 at the end, so it outlasts the
    // flash and the fire, which fade to nothing.
    Art::Ring(p, c, {r * 1.25f, r * 0.62f}, 6.0f * (1.0f - t) + 1.0f,
              Palette::FireDark.WithAlpha(1.0f - t * 0.8f));
    for (int i = 0; i < 8; ++i) {
        // The scatter depends on the puff's index and not on the frame, so it does not tie a
        // puff's direction to the time. The puffs move out from 0.6 to 1.1 of the radius.
        const float a = 2.0f * Pi * (static_cast<float>(i) + Art::Scatter(i, 71)) / 8.0f;
        const Vector2 at = c + Vector2(std::cos(a), std::sin(a) * 0.5f) * r * (0.6f + 0.5f * t);
        p.FillCircle(at, size * 0.05f * (1.0f - t * 0.6f), Palette::StoneDark.WithAlpha(0.6f * (1.0f - t)));
    }
}

} // namespace

namespace Art {

// PaintAbilities registers sectors 0 to 7; a number outside that range still gives an id, but one
// with no sprite painted here.
std::string SupportPlaneId(int sector) {
    return "support_plane/s" + std::to_string(sector);
}

void PaintAbilities(Painter& painter, Sprites& sprites, const BattleHudTheme& hud, const PopupTheme& popups) {
    // Gives the square icons one canvas and one pivot, so they line up when laid over each other.
    auto icon = [&](const std::string& id, auto paint) {
        AddSprite(painter, sprites, id, AbilityIconSize, AbilityIconSize, AbilityIconCentre, paint);
    };
    icon(hud.AbilityButtonSprite, [](Painter& p) { Face(p, Palette::Panel, Palette::PanelLight); });
    // Repeats the plain button's face under the gold outline, so changing between the two sprites
    // does not shift the button.
    icon(hud.AbilityButtonReadySprite, [](Painter& p) {
        Face(p, Palette::Panel, Palette::PanelLight);
        p.OutlineRoundedRect({8.0f, 8.0f}, {80.0f, 76.0f}, 18.0f, 5.0f, Palette::Gold);
    });
    // Filled round the clock as the charge grows.
    icon(hud.AbilityFillSprite, [](Painter& p) {
        // Lies 4 pixels inside the button's face on each side and is half transparent, so the face
        // shows through.
        p.FillRoundedRect({10.0f, 10.0f}, {76.0f, 72.0f}, 16.0f, Palette::Gold.WithAlpha(0.55f));
    });
    icon(hud.AbilityCountSprite, [](Painter& p) {
        Art::Disc(p, AbilityIconCentre, 40.0f, Palette::Danger, 4.0f);
        p.FillCircle(AbilityIconCentre - Vector2(10.0f, 12.0f), 10.0f, Palette::EnemyLight.WithAlpha(0.5f));
    });
    icon(hud.DamageX2Sprite, [](Painter& p) { Swords(p, AbilityIconCentre, 36.0f); });
    icon(hud.SpeedX2Sprite, [](Painter& p) { Chevrons(p, AbilityIconCentre, 36.0f); });
    icon(hud.SupportDamageSprite, [](Painter& p) {
        JetGlyph(p, AbilityIconCentre + Vector2(-4.0f, 0.0f), 34.0f, Palette::SteelLight);
        // The payload is painted after the jet and towards the lower right, so it overlaps the
        // tail side and not the nose.
        Bomb(p, AbilityIconCentre + Vector2(18.0f, 18.0f), 18.0f);
    });
    icon(hud.SupportSlowSprite, [](Painter& p) {
        JetGlyph(p, AbilityIconCentre + Vector2(-4.0f, 0.0f), 34.0f, Palette::SteelLight);
        Flake(p, AbilityIconCentre + Vector2(18.0f, 18.0f), 16.0f, Ice);
    });
    const Vector2 title = hud.AbilityTitleSize;
    // The canvas takes whole pixels, so a fraction in the theme's size is cut off here, while the
    // painter still works with the full value.
    AddSprite(painter, sprites, hud.AbilityTitleSprite, static_cast<int>(title.x), static_cast<int>(title.y),
              title * 0.5f, [title](Painter& p) {
                  Art::Panel(p, {4.0f, 4.0f}, {title.x - 8.0f, title.y - 8.0f}, title.y * 0.4f,
                             Palette::PanelDark.WithAlpha(0.9f), 3.0f);
                  p.FillRoundedRect({16.0f, 8.0f}, {title.x - 32.0f, 5.0f}, 2.5f, Palette::Gold);
              });

    // Eight sectors of 45 degrees make the full turn.
    for (int sector = 0; sector < 8; ++sector) {
        AddWorldSprite(painter, sprites, SupportPlaneId(sector), 96, 80, {48.0f, 40.0f},
                       [sector](Painter& p) { PaintPlane(p, sector); });
    }
    // One shadow serves all the headings, being a plain ellipse.
    AddWorldSprite(painter, sprites, SupportPlaneShadowId, 96, 48, {48.0f, 24.0f}, [](Painter& p) {
        p.FillEllipse({48.0f, 24.0f}, {34.0f, 14.0f}, Palette::Shadow);
    });
    AddWorldSprite(painter, sprites, SupportDamageAreaId, 96, 48, {48.0f, 24.0f},
                   [](Painter& p) { AreaMark(p, false); });
    AddWorldSprite(painter, sprites, SupportSlowAreaId, 96, 48, {48.0f, 24.0f},
                   [](Painter& p) { AreaMark(p, true); });
    // The pivot of 64 and the 128.0f passed to PaintBlast repeat this size, so all three have to
    // change together.
    constexpr int BlastSize = 128;
    for (int frame = 0; frame < EffectFrames; ++frame) {
        // Captures the frame by value, since the painter may run after the loop has moved on.
        AddWorldSpriteLater(painter, sprites, EffectFrameId(StrikeBlastId, frame), BlastSize, BlastSize,
                            {64.0f, 64.0f}, [frame](Painter& p) { PaintBlast(p, 128.0f, frame); });
    }

    // The card behind each bonus menu row; the menu's panel is painted with the other popup panels.
    const Vector2 card = popups.BonusMenuCardSize;
    AddSprite(
        painter, sprites, popups.BonusMenuCardSprite, static_cast<int>(card.x), static_cast<int>(card.y),
        card * 0.5f, [card](Painter& p) {
            // The dark panel ends 4 pixels above the card's bottom and the lighter face 8, so a 4
            // pixel lip shows below.
            Art::Panel(p, {4.0f, 6.0f}, {card.x - 8.0f, card.y - 10.0f}, 18.0f, Palette::PanelDark, 3.0f);
            p.FillRoundedRect({4.0f, 4.0f}, {card.x - 8.0f, card.y - 12.0f}, 18.0f,
                              Palette::PanelLight.WithAlpha(0.7f));
            // A square well at the left, sized from the card's height: a card 100 high gets a well
            // of 72. The height has to be more than 28.
            p.FillRoundedRect({14.0f, 12.0f}, {card.y - 28.0f, card.y - 28.0f}, 14.0f, Palette::PanelDark);
        });
}

} // namespace Art
