// The colours that tell the player something in a battle (armour, health, effects on an enemy, reach
// circles, prices, where a strike may fall), in the standard look and in a look for colour-blind players.
// Views and templates read the current set when they choose a colour; the art paints enemy hulls from it.
#pragma once

#include "platform/engine/math/color.h"

#include <functional>

enum class PaletteKind { Standard = 0, ColourBlind = 1 };

struct InfoColors {
    // Enemy hulls by armour class: dark walls, lit walls, tops and glow.
    Color PlatedDark, Plated, PlatedLight;
    Color ShieldedDark, Shielded, ShieldedLight;
    // The health bar from nearly dead through half to whole.
    Color HealthLow, HealthHalf, HealthFull;
    // Tints over an enemy's sprite at the effect's full strength; white is none.
    Color Slowed;
    Color ArmourBroken;
    // Circles on the ground: a tower's fire reach, an area tower's aura reach, the two strikes' targets and
    // the tint of a strike circle where no strike may be called.
    Color FireRange;
    Color AuraRange;
    // The pulsing ring round a tower that is covered by an area tower's aura.
    Color AuraCovered;
    Color StrikeDamage;
    Color StrikeSlow;
    Color StrikeForbidden;
    // A tower button's price the player cannot pay.
    Color PriceTooDear;
    // The shape markers beside an enemy's health bar.
    Color Marker;

    // The bar's colour at a fraction of hit points left, from low (0) through half (0.5) to full (1).
    Color HealthAt(float fraction) const;
    // An enemy's tint: slowShare of the way to Slowed (0 unslowed, 1 at the slowest), then ArmourBroken over
    // it while its armour is weakened.
    Color EnemyTint(float slowShare, bool armourBroken) const;
};

// The standard set is the one the art was painted in. The colour-blind one is built from the Okabe-Ito
// colours (orange, sky blue, bluish green, yellow, blue, vermillion, reddish purple), which stay apart for
// deuteranopes, protanopes and tritanopes; pairs that must be told apart also differ in lightness.
namespace InfoPalettes {

inline constexpr InfoColors Standard{
    .PlatedDark = Color::FromRgba(0x7a2a2aff),
    .Plated = Color::FromRgba(0xb8453aff),
    .PlatedLight = Color::FromRgba(0xe07a5aff),
    .ShieldedDark = Color::FromRgba(0x4a2c7aff),
    .Shielded = Color::FromRgba(0x7a4ec0ff),
    .ShieldedLight = Color::FromRgba(0xc49cffff),
    .HealthLow = Color::FromRgba(0xd83a2eff),
    .HealthHalf = Color::FromRgba(0xf2c230ff),
    .HealthFull = Color::FromRgba(0x5cc84aff),
    .Slowed = {0.8f, 0.8f, 1.0f},
    .ArmourBroken = {1.0f, 0.8f, 0.8f},
    .FireRange = {0.92f, 0.97f, 1.0f, 0.85f},
    .AuraRange = {0.56f, 0.88f, 0.29f, 0.85f},
    .AuraCovered = Color::FromRgba(0xf2c230ff),
    .StrikeDamage = {0.96f, 0.76f, 0.19f, 0.9f},
    .StrikeSlow = {0.45f, 0.8f, 1.0f, 0.9f},
    .StrikeForbidden = {1.0f, 0.2f, 0.2f, 1.0f},
    .PriceTooDear = {1.0f, 0.25f, 0.25f, 1.0f},
    .Marker = Color::FromRgba(0xf4ead2ff),
};

// Plated hulls in orange against shielded ones in blue, apart in hue for every kind of colour blindness and
// in lightness too. Health runs from vermillion through yellow to sky blue, never red to green.
inline constexpr InfoColors ColourBlind{
    .PlatedDark = Color::FromRgba(0x8a4f00ff),
    .Plated = Color::FromRgba(0xe69f00ff),
    .PlatedLight = Color::FromRgba(0xffd37aff),
    .ShieldedDark = Color::FromRgba(0x00406aff),
    .Shielded = Color::FromRgba(0x0072b2ff),
    .ShieldedLight = Color::FromRgba(0x56b4e9ff),
    .HealthLow = Color::FromRgba(0xd55e00ff),
    .HealthHalf = Color::FromRgba(0xf0e442ff),
    .HealthFull = Color::FromRgba(0x56b4e9ff),
    // Blue and vermillion, lightened a little, since a tint darkens the whole sprite.
    .Slowed = {0.3f, 0.613f, 0.789f},
    .ArmourBroken = {0.885f, 0.558f, 0.3f},
    .FireRange = {1.0f, 1.0f, 1.0f, 0.9f},
    .AuraRange = Color::FromRgba(0xe69f00e6),
    .AuraCovered = Color::FromRgba(0x56b4e9ff),
    .StrikeDamage = Color::FromRgba(0xe69f00e6),
    .StrikeSlow = Color::FromRgba(0x56b4e9e6),
    // Not a hue but dark: the circle goes out where no strike may fall.
    .StrikeForbidden = Color::FromRgba(0x000000ff),
    .PriceTooDear = Color::FromRgba(0xd55e00ff),
    .Marker = Color::FromRgba(0xffffffff),
};

} // namespace InfoPalettes

class InfoPalette {
public:
    static const InfoColors& Of(PaletteKind kind);
    static const InfoColors& Current() { return Of(_kind); }
    static PaletteKind CurrentKind() { return _kind; }
    // Switches the set; the change handler runs when the set changes, so painted art can follow.
    static void Use(PaletteKind kind);
    // What repaints the art painted from the palette; empty for none. The owner clears it before it goes.
    static void SetChangeHandler(std::function<void()> handler) { _changed = std::move(handler); }

private:
    inline static PaletteKind _kind = PaletteKind::Standard;
    inline static std::function<void()> _changed;
};
