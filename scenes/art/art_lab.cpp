// Lab and encyclopedia sprites in the popups' skin: dark-violet panels with a rim that tells a card's state
// (steel closed, gold open, green bought), gold and green buttons with a lip, a brass padlock with room for a
// level number on its body, the red new-upgrade badge, and one round icon per upgrade kind: a disc in the
// colour of what the upgrade touches with a white or gold glyph.
#include "scenes/art/art_lab.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"
#include "scenes/lab_widgets.h"

#include "core/content_pack.h"

#include "platform/render/painter.h"
#include "platform/render/sprites.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Glyph offsets in the icon painters are plain pixels around this centre, so the size and the
// centre must change together. A backing disc of radius 58 then leaves 6 pixels to each edge.
constexpr int LabIconSize = 128;
constexpr Vector2 LabIconCentre{64.0f, 64.0f};
using Art::Pi;

// Puts the pivot in the middle of the sprite and hands paint the size as floats, so painters can
// lay out from the edges. The inner lambda holds w, h and paint by reference, which works because
// AddSprite paints during the call. A deferred call such as AddWorldSpriteLater would need copies.
void Sprite(Painter& painter, Sprites& sprites, const std::string& id, int w, int h,
            const std::function<void(Painter&, float, float)>& paint) {
    Art::AddSprite(painter, sprites, id, w, h, {w * 0.5f, h * 0.5f},
                   [&](Painter& p) { paint(p, static_cast<float>(w), static_cast<float>(h)); });
}

// A panel with a rim of the given colour and a lighter band across its top.
void RimPanel(Painter& p, float w, float h, Color rim, Color face, float corner) {
    // The dark base sits lower than the rim and shows as a lip beneath it. At h = 128 the base
    // runs from y = 8 to 126 and the rim from 4 to 120, leaving 6 dark pixels at the bottom.
    Art::Panel(p, {4.0f, 8.0f}, {w - 8.0f, h - 10.0f}, corner, Palette::Outline, 4.0f);
    p.FillRoundedRect({4.0f, 4.0f}, {w - 8.0f, h - 12.0f}, corner, rim);
    // Inset 10 pixels from the rim on all four sides, since the rim ends at h - 8 and the face at
    // h - 18. The tighter corner follows the rim's curve: 36 outside gives 27 inside.
    p.FillRoundedRect({14.0f, 14.0f}, {w - 28.0f, h - 32.0f}, corner * 0.75f, face);
    // The band grows with the panel up to a height of 300, where 18% reaches the 54 pixel cap. A
    // 128 pixel toggle gets about 23.
    p.FillRoundedRect({24.0f, 20.0f}, {w - 48.0f, std::min(54.0f, h * 0.18f)}, corner * 0.5f,
                      Palette::White.WithAlpha(0.08f));
}

// The dark base ends 8 pixels below the face and forms the lip, so the order of the three layers
// matters. For h = 100 the base spans y = 10 to 96, the face 4 to 88, and the highlight covers
// about 28.6 pixels from y = 10.
void LipButton(Painter& p, float w, float h, Color dark, Color face, Color light) {
    const float corner = h * 0.3f;
    Art::Panel(p, {4.0f, 10.0f}, {w - 8.0f, h - 14.0f}, corner, dark, 3.0f);
    p.FillRoundedRect({4.0f, 4.0f}, {w - 8.0f, h - 16.0f}, corner, face);
    p.FillRoundedRect({16.0f, 10.0f}, {w - 32.0f, (h - 16.0f) * 0.34f}, corner * 0.6f,
                      light.WithAlpha(0.55f));
}

// Every measure is a fraction of s, so one drawing serves both the toggle and the stand-alone
// lock. The shape is not centred on c: it reaches about 0.62 s above it and 0.52 s below.
void Padlock(Painter& p, Vector2 c, float s) {
    // The shackle, then the body, light enough for a dark level number.
    Art::Ring(p, c - Vector2(0.0f, s * 0.28f), {s * 0.3f, s * 0.34f}, s * 0.1f, Palette::Outline);
    // The same ellipse again in a narrower band, so the wider dark one beneath stays visible as
    // its outline.
    Art::Ring(p, c - Vector2(0.0f, s * 0.28f), {s * 0.3f, s * 0.34f}, s * 0.06f, Palette::StoneLight);
    // Painted after the shackle to hide its lower part: the shackle's ellipse reaches 0.06 s below
    // c, while the body already starts 0.1 s above it.
    Art::Panel(p, c + Vector2(-s * 0.46f, -s * 0.1f), {s * 0.92f, s * 0.62f}, s * 0.12f, Palette::Brass,
               3.0f);
    p.FillRoundedRect(c + Vector2(-s * 0.38f, -s * 0.04f), {s * 0.76f, s * 0.48f}, s * 0.08f,
                      Palette::GoldLight);
}

// The tip lands exactly on to, and head and shaft both scale with width. from and to must differ,
// because the direction is taken from their difference, and the arrow should be longer than its
// head, which is 2.2 widths.
void Arrow(Painter& p, Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 d = (to - from).Normalized();
    // The direction turned by a quarter, used to spread the head evenly to both sides of the
    // shaft.
    const Vector2 n{-d.y, d.x};
    // The shaft stops one width short so that its blunt end does not show past the tip. The head
    // starts 2.2 widths back and covers the join: at width 8 the shaft ends 8 pixels before the
    // tip and the head is 17.6 long.
    Art::Stroke(p, from, to - d * width, width, color);
    const Vector2 head[] = {to, to - d * width * 2.2f + n * width * 1.4f,
                            to - d * width * 2.2f - n * width * 1.4f};
    Art::Shape(p, head, color, 2.5f);
}

// s is the height above c; the flame reaches only 0.8 s below it. The inner circle is set low,
// from just above c down to 0.62 s, so it stays inside the outer shape.
void Flame(Painter& p, Vector2 c, float s, Color outer, Color inner) {
    const Vector2 f[] = {
        c + Vector2(0.0f, -s),       c + Vector2(s * 0.55f, -s * 0.1f), c + Vector2(s * 0.5f, s * 0.5f),
        c + Vector2(0.0f, s * 0.8f), c + Vector2(-s * 0.5f, s * 0.5f),  c + Vector2(-s * 0.55f, -s * 0.1f)};
    Art::Shape(p, f, outer, 2.5f);
    p.FillCircle(c + Vector2(0.0f, s * 0.3f), s * 0.32f, inner);
}

// s is a scale, not a half width: 36 gives a shield 50.4 pixels wide and 57.6 tall.
void Shield(Painter& p, Vector2 c, float s, Color face) {
    const Vector2 sh[] = {c + Vector2(-s * 0.7f, -s * 0.75f), c + Vector2(s * 0.7f, -s * 0.75f),
                          c + Vector2(s * 0.6f, s * 0.2f), c + Vector2(0.0f, s * 0.85f),
                          c + Vector2(-s * 0.6f, s * 0.2f)};
    Art::Shape(p, sh, face, 3.0f);
}

// s is half the height, so 22 gives a bolt 44 pixels tall. The points run down the left side from
// the top tip and back up the right, and must stay in that order to keep the zigzag.
void Bolt(Painter& p, Vector2 c, float s, Color color) {
    const Vector2 b[] = {c + Vector2(s * 0.15f, -s),        c + Vector2(-s * 0.5f, s * 0.1f),
                         c + Vector2(-s * 0.05f, s * 0.1f), c + Vector2(-s * 0.2f, s),
                         c + Vector2(s * 0.5f, -s * 0.15f), c + Vector2(s * 0.05f, -s * 0.15f)};
    Art::Shape(p, b, color, 2.5f);
}

void Chevrons(Painter& p, Vector2 c, float s, Color color) {
    // Two right-pointing marks 0.6 s apart. At s = 40 the first spans x = -24 to -2 and the second
    // 0 to 22, so the pair is roughly centred on c before the stroke width is added.
    for (float dx : {-s * 0.35f, s * 0.25f}) {
        const Vector2 v[] = {c + Vector2(dx - s * 0.25f, -s * 0.55f), c + Vector2(dx + s * 0.3f, 0.0f),
                             c + Vector2(dx - s * 0.25f, s * 0.55f)};
        Art::Stroke(p, v[0], v[1], s * 0.2f, color);
        Art::Stroke(p, v[1], v[2], s * 0.2f, color);
    }
}

void Plus(Painter& p, Vector2 c, float s) {
    Art::Panel(p, c - Vector2(s * 0.12f, s * 0.42f), {s * 0.24f, s * 0.84f}, s * 0.06f, Palette::Health,
               2.0f);
    Art::Panel(p, c - Vector2(s * 0.42f, s * 0.12f), {s * 0.84f, s * 0.24f}, s * 0.06f, Palette::Health,
               2.0f);
    // The second bar is painted whole across the first, outline included, so the crossing gets one
    // more fill. At s = 34 the patch is 6.8 pixels wide inside bars of about 8.2.
    p.FillRect(c - Vector2(s * 0.1f, s * 0.1f), {s * 0.2f, s * 0.2f}, Palette::Health);
}

// The aura kinds wear a green ring around their glyph.
void AuraRing(Painter& p, Vector2 c) {
    // A fixed radius of 50 fits the 58 pixel backing disc and leaves a strip of the disc's colour
    // outside the ring. It is called after the glyph so that the ring lies on top of anything
    // reaching that far.
    Art::Ring(p, c, {50.0f, 50.0f}, 5.0f, Palette::Poison);
}

// Layers go from back to front: the backing disc covers the middle, then the glyph, then any
// corner mark or aura ring. Kinds that share a case differ only in what the type check inside it
// adds or recolours.
void UpgradeIcon(Painter& p, AbilityTypes type) {
    const Vector2 c = LabIconCentre;
    const auto disc = [&](Color face) { Art::Disc(p, c, 58.0f, face, 4.0f); };
    switch (type) {
    case AbilityTypes::CriticalStrike:
        disc(Palette::EnemyDark);
        Art::Star(p, c, 40.0f, 14.0f, 4, Palette::GoldLight, 3.0f);
        Art::Star(p, c, 16.0f, 7.0f, 4, Palette::White, 2.0f);
        break;
    case AbilityTypes::ArmorPenetration:
        disc(Palette::SteelDark);
        Shield(p, c, 36.0f, Palette::SteelLight);
        // Screen y grows downwards, so this runs from the lower left to the upper right, over the
        // shield.
        Arrow(p, c + Vector2(-40.0f, 30.0f), c + Vector2(34.0f, -30.0f), 8.0f, Palette::GoldLight);
        break;
    case AbilityTypes::Burn:
        disc(Palette::FireDark);
        Flame(p, c, 38.0f, Palette::Fire, Palette::FireLight);
        break;
    case AbilityTypes::Slow:
        disc(Palette::WaterDeep);
        // Each stroke passes through the centre to both sides, so three of them at 0, 60 and 120
        // degrees make six arms. For i = 1 the offset is (18, 31.2), and the stroke joins that
        // point to its opposite.
        for (int i = 0; i < 3; ++i) {
            const float a = Pi * static_cast<float>(i) / 3.0f;
            const Vector2 d{std::cos(a) * 36.0f, std::sin(a) * 36.0f};
            Art::Stroke(p, c - d, c + d, 9.0f, Palette::Foam);
        }
        // Covers the crossing of the three strokes.
        p.FillCircle(c, 9.0f, Palette::WaterLight);
        break;
    case AbilityTypes::Teleportation:
        disc(Palette::ShieldDark);
        Art::Ring(p, c, {34.0f, 34.0f}, 7.0f, Palette::ShieldGlow);
        Arrow(p, c + Vector2(24.0f, 0.0f), c + Vector2(-30.0f, 0.0f), 8.0f, Palette::White);
        break;
    case AbilityTypes::PoisonTimeInc:
        disc(Palette::PoisonDark);
        Art::Disc(p, c + Vector2(0.0f, 8.0f), 26.0f, Palette::Poison, 3.0f);
        Art::Ring(p, c + Vector2(0.0f, 8.0f), {14.0f, 14.0f}, 4.0f, Palette::Outline);
        // The hand is 12 pixels long and stays within the ring's radius of 14 around the same
        // point.
        Art::Stroke(p, c + Vector2(0.0f, 8.0f), c + Vector2(0.0f, -4.0f), 4.0f, Palette::Outline);
        Art::Panel(p, c + Vector2(-8.0f, -38.0f), {16.0f, 14.0f}, 3.0f, Palette::Poison, 2.0f);
        break;
    case AbilityTypes::DamageInc:
    case AbilityTypes::DamageArea:
        disc(Palette::Enemy);
        Art::Star(p, c, 38.0f, 16.0f, 5, Palette::GoldLight, 3.0f);
        // The single and area kinds share disc and star; the mark alone tells them apart, a ring
        // for the area and a plus in the upper right corner otherwise. The speed pair below works
        // the same way.
        if (type == AbilityTypes::DamageArea) {
            AuraRing(p, c);
        } else {
            Plus(p, c + Vector2(30.0f, -30.0f), 34.0f);
        }
        break;
    case AbilityTypes::SpeedInc:
    case AbilityTypes::SpeedArea:
        disc(Palette::Brass);
        Chevrons(p, c, 40.0f, Palette::White);
        if (type == AbilityTypes::SpeedArea) {
            AuraRing(p, c);
        } else {
            Plus(p, c + Vector2(30.0f, -30.0f), 34.0f);
        }
        break;
    case AbilityTypes::RadiusInc:
    case AbilityTypes::RadiusArea:
        disc(Palette::Ally);
        Art::Ring(p, c, {32.0f, 32.0f}, 6.0f, Palette::White);
        p.FillCircle(c, 9.0f, Palette::White);
        // Starts one pixel outside the centre dot of radius 9 and crosses the ring at 32, so the
        // tip at 46 shows the reach growing outwards.
        Arrow(p, c + Vector2(10.0f, 0.0f), c + Vector2(46.0f, 0.0f), 6.0f, Palette::GoldLight);
        // No plus for the single kind here: the arrow leaving the ring is part of both pictures,
        // and only the area kind gets an extra mark.
        if (type == AbilityTypes::RadiusArea) {
            AuraRing(p, c);
        }
        break;
    case AbilityTypes::ArmorPenetrationArea:
        disc(Palette::ShieldDark);
        Shield(p, c, 32.0f, Palette::Shield);
        Bolt(p, c, 22.0f, Palette::GoldLight);
        AuraRing(p, c);
        break;
    case AbilityTypes::RadiusAreaInc:
        disc(Palette::PoisonDark);
        Art::Ring(p, c, {20.0f, 20.0f}, 5.0f, Palette::Poison);
        Art::Ring(p, c, {38.0f, 38.0f}, 5.0f, Palette::Poison.WithAlpha(0.7f));
        Arrow(p, c, c + Vector2(44.0f, -20.0f), 6.0f, Palette::White);
        break;
    case AbilityTypes::EnergyAdd:
        disc(Palette::Shield);
        Art::Panel(p, c + Vector2(-24.0f, -34.0f), {48.0f, 70.0f}, 8.0f, Palette::PanelDark, 3.0f);
        // The cap spans y = -42 to -34 from the centre and ends exactly at the body's top edge, so
        // moving one means moving the other.
        p.FillRect(c + Vector2(-8.0f, -42.0f), {16.0f, 8.0f}, Palette::Outline);
        Bolt(p, c, 26.0f, Palette::GoldLight);
        Plus(p, c + Vector2(32.0f, -30.0f), 30.0f);
        break;
    case AbilityTypes::X2SpeedSkill:
    case AbilityTypes::X2SpeedSkillUpdate:
        disc(Palette::AllyDark);
        Chevrons(p, c + Vector2(-6.0f, 0.0f), 34.0f, Palette::GoldLight);
        // The badge overhangs the backing disc slightly: its centre is about 42.4 pixels out, and
        // with a radius of 18 it reaches 60.4 against 58. It still ends at 112 of the 128 pixels.
        Art::Disc(p, c + Vector2(30.0f, 30.0f), 18.0f, Palette::Gold, 2.5f);
        break;
    case AbilityTypes::X2DamageSkill:
    case AbilityTypes::X2DamageSkillUpdate:
        disc(Palette::EnemyDark);
        Art::Star(p, c + Vector2(-4.0f, -2.0f), 36.0f, 15.0f, 5, Palette::Fire, 3.0f);
        Art::Disc(p, c + Vector2(30.0f, 30.0f), 18.0f, Palette::Gold, 2.5f);
        break;
    case AbilityTypes::SupportDamage:
    case AbilityTypes::SupportSlow: {
        const bool slow = type == AbilityTypes::SupportSlow;
        disc(slow ? Palette::WaterDeep : Palette::SteelDark);
        // A plane seen from above over its target.
        Art::Ring(p, c + Vector2(0.0f, 18.0f), {30.0f, 14.0f}, 4.0f, slow ? Palette::Foam : Palette::Fire);
        // The outline goes from the nose down the right side and back up the left, each left point
        // mirroring a right one in x. Change both together to keep the plane symmetric.
        const Vector2 body[] = {
            c + Vector2(0.0f, -42.0f),  c + Vector2(8.0f, -20.0f), c + Vector2(40.0f, -6.0f),
            c + Vector2(8.0f, -2.0f),   c + Vector2(6.0f, 18.0f),  c + Vector2(16.0f, 26.0f),
            c + Vector2(-16.0f, 26.0f), c + Vector2(-6.0f, 18.0f), c + Vector2(-8.0f, -2.0f),
            c + Vector2(-40.0f, -6.0f), c + Vector2(-8.0f, -20.0f)};
        Art::Shape(p, body, Palette::SteelLight, 3.0f);
        break;
    }
    default:
        // A kind without a case of its own still gets a visible icon, a bare disc.
        disc(Palette::Panel);
        break;
    }
}

// The skill group's picture: the two skills' glyphs side by side on a badge.
void SkillGroupPicture(Painter& p) {
    const Vector2 c = LabIconCentre;
    Art::Disc(p, c, 58.0f, Palette::PanelLight, 4.0f);
    Art::Star(p, c + Vector2(-18.0f, 4.0f), 28.0f, 12.0f, 5, Palette::Fire, 3.0f);
    // Painted after the star, since the two may touch: the bolt's left edge is at x = 7 from the
    // centre and the star can reach 10.
    Bolt(p, c + Vector2(22.0f, -4.0f), 30.0f, Palette::GoldLight);
}

// The states of a card share one size and one panel geometry and differ in colours, so a widget
// can swap them without moving its contents. The casts to int drop any fraction of a theme size.
void PaintCards(Painter& painter, Sprites& sprites, const LabTheme& theme) {
    const int w = static_cast<int>(theme.CardSize.x);
    const int h = static_cast<int>(theme.CardSize.y);
    Sprite(painter, sprites, theme.CardClosedSprite, w, h, [](Painter& p, float fw, float fh) {
        RimPanel(p, fw, fh, Palette::SteelDark, Palette::PanelDark, 36.0f);
    });
    Sprite(painter, sprites, theme.CardOpenedSprite, w, h,
           [](Painter& p, float fw, float fh) { RimPanel(p, fw, fh, Palette::Gold, Palette::Panel, 36.0f); });
    Sprite(painter, sprites, theme.CardBuyedSprite, w, h, [](Painter& p, float fw, float fh) {
        RimPanel(p, fw, fh, Palette::Health, Palette::Panel, 36.0f);
        // A check badge in the top right corner.
        const Vector2 c{fw - 40.0f, 40.0f};
        Art::Disc(p, c, 24.0f, Palette::Health, 3.0f);
        Art::Stroke(p, c + Vector2(-12.0f, 0.0f), c + Vector2(-3.0f, 10.0f), 7.0f, Palette::White);
        // Starts where the first stroke ended, so the two join into one tick.
        Art::Stroke(p, c + Vector2(-3.0f, 10.0f), c + Vector2(13.0f, -10.0f), 7.0f, Palette::White);
    });
    const int ew = static_cast<int>(theme.EnemyPanelSize.x);
    const int eh = static_cast<int>(theme.EnemyPanelSize.y);
    Sprite(painter, sprites, theme.EnemyClosedSprite, ew, eh, [](Painter& p, float fw, float fh) {
        RimPanel(p, fw, fh, Palette::SteelDark, Palette::PanelDark, 36.0f);
    });
    Sprite(painter, sprites, theme.EnemyOpenedSprite, ew, eh, [](Painter& p, float fw, float fh) {
        RimPanel(p, fw, fh, Palette::EnemyLight, Palette::Panel, 36.0f);
    });
}

void PaintControls(Painter& painter, Sprites& sprites, const LabTheme& theme) {
    const int toggle = 128;
    Sprite(painter, sprites, theme.ToggleOnSprite, toggle, toggle, [](Painter& p, float w, float h) {
        RimPanel(p, w, h, Palette::Gold, Palette::PanelLight, 28.0f);
    });
    Sprite(painter, sprites, theme.ToggleOffSprite, toggle, toggle, [](Painter& p, float w, float h) {
        RimPanel(p, w, h, Palette::PanelLight, Palette::Panel, 28.0f);
    });
    Sprite(painter, sprites, theme.ToggleLockedSprite, toggle, toggle, [](Painter& p, float w, float h) {
        RimPanel(p, w, h, Palette::SteelDark, Palette::PanelDark, 28.0f);
        // At 128 pixels the scale is about 79, which puts the lock between y = 15 and 105, within
        // the face's 14 to 110.
        Padlock(p, {w * 0.5f, h * 0.5f}, w * 0.62f);
    });
    Sprite(painter, sprites, theme.LockSprite, LabIconSize, LabIconSize, [](Painter& p, float w, float h) {
        Padlock(p, {w * 0.5f, h * 0.52f}, w * 0.9f);
    });
    // The outer lambda may hold references because it is used only within this function. The inner
    // one copies the three colours it paints with. Both states of the buy button and of the switch
    // pass the same size, so they can replace each other in place.
    const auto button = [&](const std::string& id, Vector2 size, Color dark, Color face, Color light) {
        Sprite(painter, sprites, id, static_cast<int>(size.x), static_cast<int>(size.y),
               [=](Painter& p, float w, float h) { LipButton(p, w, h, dark, face, light); });
    };
    button(theme.BuySprite, theme.BuyButtonSize, Palette::LeafDark, Palette::Health, Palette::GrassLight);
    button(theme.BuyClosedSprite, theme.BuyButtonSize, Palette::SteelDark, Palette::Stone,
           Palette::StoneLight);
    button(theme.SwitchOnSprite, theme.SwitchSize, Palette::Brass, Palette::Gold, Palette::GoldLight);
    button(theme.SwitchOffSprite, theme.SwitchSize, Palette::PanelDark, Palette::PanelLight,
           Palette::StoneLight);
    button(theme.NextSprite, theme.NextTipSize, Palette::Brass, Palette::Gold, Palette::GoldLight);
    Sprite(painter, sprites, theme.TipSprite, static_cast<int>(theme.TipSize.x),
           static_cast<int>(theme.TipSize.y), [](Painter& p, float w, float h) {
               RimPanel(p, w, h, Palette::EnemyLight, Palette::PanelDark, 28.0f);
           });
    Sprite(painter, sprites, theme.TipPanelSprite, static_cast<int>(theme.TipPanelSize.x),
           static_cast<int>(theme.TipPanelSize.y), [](Painter& p, float w, float h) {
               RimPanel(p, w, h, Palette::PanelLight, Palette::Panel, 44.0f);
           });
    Sprite(painter, sprites, theme.NewSprite, 64, 64, [](Painter& p, float w, float h) {
        const Vector2 c{w * 0.5f, h * 0.5f};
        Art::Disc(p, c, 26.0f, Palette::Danger, 3.0f);
        // The bar ends 5 pixels below the centre and the dot starts at 9, which leaves a 4 pixel
        // gap between them.
        Art::Panel(p, c + Vector2(-5.0f, -17.0f), {10.0f, 22.0f}, 4.0f, Palette::White, 1.5f);
        p.FillCircle(c + Vector2(0.0f, 14.0f), 5.0f, Palette::White);
    });
}

} // namespace

namespace Art {

// Sprite ids and sizes come from a default LabTheme, so a change to its defaults carries over to
// the art. Tower menu icons must be registered before this runs, because the group loop at the end
// looks them up.
void PaintLab(Painter& painter, Sprites& sprites, const ContentPack& content) {
    const LabTheme theme;
    PaintCards(painter, sprites, theme);
    PaintControls(painter, sprites, theme);
    // An icon is painted only for kinds in this list, so a new case in UpgradeIcon needs an entry
    // here as well.
    for (AbilityTypes type :
         {AbilityTypes::CriticalStrike, AbilityTypes::ArmorPenetration, AbilityTypes::Burn,
          AbilityTypes::Slow, AbilityTypes::Teleportation, AbilityTypes::PoisonTimeInc,
          AbilityTypes::DamageInc, AbilityTypes::SpeedInc, AbilityTypes::RadiusInc, AbilityTypes::DamageArea,
          AbilityTypes::SpeedArea, AbilityTypes::ArmorPenetrationArea, AbilityTypes::RadiusAreaInc,
          AbilityTypes::RadiusArea, AbilityTypes::EnergyAdd, AbilityTypes::X2SpeedSkill,
          AbilityTypes::X2DamageSkill, AbilityTypes::SupportDamage, AbilityTypes::SupportSlow}) {
        AddSprite(painter, sprites, LabWidgets::UpgradeIcoSprite(type), LabIconSize, LabIconSize,
                  LabIconCentre, [type](Painter& p) { UpgradeIcon(p, type); });
    }
    // A tower group shows its first tower's menu icon; the skill group has a picture of its own.
    for (const UpdateDatabaseSettings& group : content.Updates.Updates) {
        // A group without a sprite id has nothing to register, and an id that is already
        // registered keeps its picture.
        if (group.Sprite.empty() || sprites.Contains(group.Sprite)) {
            continue;
        }
        // The pointer is tested before use, as a group may have no main tower. The alias reuses
        // the tower's picture instead of painting a copy. If the tower's icon is not registered
        // yet, the group falls through to the skill picture.
        if (group.TowerGroupMain && sprites.Contains(group.TowerGroupMain->Ico)) {
            sprites.AddAlias(group.Sprite, group.TowerGroupMain->Ico);
        } else {
            AddSprite(painter, sprites, group.Sprite, LabIconSize, LabIconSize, LabIconCentre,
                      SkillGroupPicture);
        }
    }
}

} // namespace Art
