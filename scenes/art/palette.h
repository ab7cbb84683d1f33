// The one palette every painted sprite takes its colours from, and the scale the art is painted at.
#pragma once

#include "core/info_palette.h"

#include "platform/engine/math/color.h"

#include <array>

namespace Palette {

// Design pixels per world unit: world art is drawn at this scale (a road cell is 128 x 64, since a field unit
// projects to a 2 x 1 world diamond) and registered scaled to the sprite registry's pixels per unit.
inline constexpr float PixelsPerUnit = 64.0f;

// Outlines are a warm near-black rather than black, so they sit with the greens and sands around them.
inline constexpr Color Outline = Color::FromRgba(0x1f1a24ff);
inline constexpr Color Shadow = Color::FromRgba(0x1f1a2466);

// Ground and vegetation.
inline constexpr Color GrassDark = Color::FromRgba(0x3e7a3aff);
inline constexpr Color Grass = Color::FromRgba(0x5a9e44ff);
inline constexpr Color GrassLight = Color::FromRgba(0x86c25aff);
inline constexpr Color LeafDark = Color::FromRgba(0x2d5e34ff);
inline constexpr Color Leaf = Color::FromRgba(0x44874aff);
inline constexpr Color LeafLight = Color::FromRgba(0x6fb45cff);
inline constexpr Color Bark = Color::FromRgba(0x6b4a32ff);
inline constexpr Color BarkDark = Color::FromRgba(0x4a3224ff);

// Road dirt and stone.
inline constexpr Color SandDark = Color::FromRgba(0xa07a4eff);
inline constexpr Color Sand = Color::FromRgba(0xc9a46aff);
inline constexpr Color SandLight = Color::FromRgba(0xe3c68cff);
inline constexpr Color StoneDark = Color::FromRgba(0x5c6170ff);
inline constexpr Color Stone = Color::FromRgba(0x868b98ff);
inline constexpr Color StoneLight = Color::FromRgba(0xb4b8c2ff);

// Water of the canals and the boats' wakes.
inline constexpr Color WaterDeep = Color::FromRgba(0x23628eff);
inline constexpr Color Water = Color::FromRgba(0x3a8cc0ff);
inline constexpr Color WaterLight = Color::FromRgba(0x7cc6e4ff);
inline constexpr Color Foam = Color::FromRgba(0xe6f6faff);

// Metal of towers and the plated (ballistic) enemies.
inline constexpr Color SteelDark = Color::FromRgba(0x3a4250ff);
inline constexpr Color Steel = Color::FromRgba(0x5d6a7cff);
inline constexpr Color SteelLight = Color::FromRgba(0x95a3b4ff);
inline constexpr Color Rivet = Color::FromRgba(0xd2dae2ff);

// The player's side: towers wear blue-teal trim, tiers add brass then gold.
inline constexpr Color AllyDark = Color::FromRgba(0x1f5a78ff);
inline constexpr Color Ally = Color::FromRgba(0x2f86a8ff);
inline constexpr Color AllyLight = Color::FromRgba(0x6cc4d8ff);
inline constexpr Color Brass = Color::FromRgba(0xc08a3aff);
inline constexpr Color Gold = Color::FromRgba(0xf2c230ff);
inline constexpr Color GoldLight = Color::FromRgba(0xfde68aff);

// The enemy side: rust reds for plated hulls, violet for shielded ones.
// Enemy hulls are painted from the palette in use (core/info_palette.h); these are its standard tones.
inline constexpr Color EnemyDark = InfoPalettes::Standard.PlatedDark;
inline constexpr Color Enemy = InfoPalettes::Standard.Plated;
inline constexpr Color EnemyLight = InfoPalettes::Standard.PlatedLight;
inline constexpr Color ShieldDark = InfoPalettes::Standard.ShieldedDark;
inline constexpr Color Shield = InfoPalettes::Standard.Shielded;
inline constexpr Color ShieldGlow = InfoPalettes::Standard.ShieldedLight;

// Fire, energy and signals.
inline constexpr Color FireDark = Color::FromRgba(0xd83a2eff);
inline constexpr Color Fire = Color::FromRgba(0xf08a24ff);
inline constexpr Color FireLight = Color::FromRgba(0xffd65aff);
inline constexpr Color Laser = Color::FromRgba(0xff4f7aff);
inline constexpr Color LaserCore = Color::FromRgba(0xffe0eaff);
inline constexpr Color Poison = Color::FromRgba(0x8ee04aff);
inline constexpr Color PoisonDark = Color::FromRgba(0x4c9a2aff);
inline constexpr Color Health = Color::FromRgba(0x5cc84aff);
inline constexpr Color Danger = Color::FromRgba(0xd83a2eff);

// Interface skin.
inline constexpr Color PanelDark = Color::FromRgba(0x2a2838ff);
inline constexpr Color Panel = Color::FromRgba(0x3c3a52ff);
inline constexpr Color PanelLight = Color::FromRgba(0x5a5878ff);
inline constexpr Color Paper = Color::FromRgba(0xf4ead2ff);
inline constexpr Color White = Color::FromRgba(0xffffffff);

// Every opaque colour above, so tests can tell painted pixels came from the palette (before shading blends).
inline constexpr std::array All{
    Outline,  GrassDark,  Grass,     GrassLight, LeafDark,   Leaf,       LeafLight, Bark,       BarkDark,
    SandDark, Sand,       SandLight, StoneDark,  Stone,      StoneLight, WaterDeep, Water,      WaterLight,
    Foam,     SteelDark,  Steel,     SteelLight, Rivet,      AllyDark,   Ally,      AllyLight,  Brass,
    Gold,     GoldLight,  EnemyDark, Enemy,      EnemyLight, ShieldDark, Shield,    ShieldGlow, FireDark,
    Fire,     FireLight,  Laser,     LaserCore,  Poison,     PoisonDark, Health,    Danger,     PanelDark,
    Panel,    PanelLight, Paper,     White};

} // namespace Palette
