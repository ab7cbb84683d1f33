// Tower sprites: plinths and turrets of every kind and tier.
#pragma once

#include <string>
#include <vector>

class Painter;
class Sprites;
class TowerGroupsDatabase;

namespace Art {

inline constexpr int TowerTiers = 3;
inline constexpr int TowerSectors = 8;
// Frame 0 idle, frame 1 firing.
inline constexpr int TowerFrames = 2;

// The kind names in sprite ids: machine_gun, shotgun, laser, rocket, area.
std::vector<std::string> TowerKinds();
// "tower/<kind>/t<tier>/s<sector>/f<frame>", tiers from 1, sector 0 facing field +x, counter-clockwise.
std::string TowerSpriteId(const std::string& kind, int tier, int sector, int frame);
// "tower/<kind>/t<tier>/base": the plinth under the turret, with the same pivot.
std::string TowerBaseId(const std::string& kind, int tier);
void PaintTowers(Painter& painter, Sprites& sprites);
// Registers each content tower's look, "tower/<look>/s<sector>/f<frame>" and "tower/<look>/base", as other
// names of its kind's painted tier (one picture, shared): the tier is the look's trailing digit, and named
// variants (minigun, twin...) are third-tier. Call after PaintTowers.
void RegisterTowerLooks(Sprites& sprites, const TowerGroupsDatabase& towers);
// Each content tower's menu icon: its plinth and turret, three-quarter view, on a round badge.
void PaintTowerIcons(Painter& painter, Sprites& sprites, const TowerGroupsDatabase& towers);

} // namespace Art
