// Effect sprites: explosions, splashes, portals, fire, hit markers, projectiles, beams, rings, health bar.
#pragma once

#include <string>
#include <vector>

class Painter;
class Sprites;

namespace Art {

inline constexpr int EffectFrames = 6;

inline constexpr const char* BulletId = "fx/bullet";
inline constexpr const char* PelletId = "fx/pellet";
// A horizontal strip, pivot at its left end: stretch along x to the target and turn.
inline constexpr const char* LaserBeamId = "laser_beam";
// The rocket facing field +x; "fx/rocket/s<sector>" has every facing.
inline constexpr const char* RocketSpriteId = "rocket";
inline constexpr const char* LaserHitId = "fx/laser_hit";
inline constexpr const char* MuzzleFlashId = "fx/muzzle_flash";
// Ground rings at 2:1 for a radius of 4 field units.
inline constexpr const char* RadiusRingId = "fx/radius_ring";
inline constexpr const char* AuraRingId = "fx/aura_ring";
inline constexpr const char* HpBarBackId = "hp_bar/back";
// White, pivot at its left end, so the bar tints it and scales it along x.
inline constexpr const char* HpBarFillId = "hp_bar/fill";
// The fill's length in world units; it starts half of that left of the back's pivot.
inline constexpr float HpBarFillWidth = 50.0f / 64.0f;

// The animated effects the enemies and towers name: explosion_*, splash_*, vfx_*, trail_fire, trail_rocket,
// hit_*, flash_*, glow_laser, laser_end, gas_cloud.
std::vector<std::string> EffectIds();
// "<effect>/f<frame>"; the bare effect id is its fullest frame.
std::string EffectFrameId(const std::string& effect, int frame);
// "fx/rocket/s<sector>".
std::string RocketId(int sector);

void PaintEffects(Painter& painter, Sprites& sprites);

} // namespace Art
