// The bounds every content value must keep, documented in docs/content.md: values beyond them are refused on
// load and by td content check, so nothing the battle computes from content can grow without end or overflow.
#pragma once

#include <cstdint>

namespace ContentLimits {

// A closed range of a number field and the unit it is told in.
template <class T> struct Bounds {
    T Min;
    T Max;
    const char* Unit;
};

// Field positions (tiles, road checkpoints, decorations, platform targets): the shipped levels stay within 30
// field units of the centre, and the battle lays out work per field unit of a level's extent.
inline constexpr Bounds<float> FieldCoordinate{-1000.0f, 1000.0f, "field units"};
// Radii, lane offsets and other lengths on the field.
inline constexpr Bounds<float> FieldLength{0.0f, 1000.0f, "field units"};
// Camera positions and sizes, after the field projection.
inline constexpr Bounds<float> WorldCoordinate{-2000.0f, 2000.0f, "world units"};
inline constexpr Bounds<float> WorldLength{0.0f, 2000.0f, "world units"};
// Any amount of money one content value pays or costs.
inline constexpr Bounds<int> Money{0, 1'000'000, "money"};
// Scores a level gives for its money and lives.
inline constexpr Bounds<int> Scores{0, 1'000'000, "scores"};
// Lives, counts of things bought or allowed, player levels.
inline constexpr Bounds<int> Count{0, 1'000'000, ""};
// Enemies of one wave line: the battle schedules every one of them when the wave starts.
inline constexpr Bounds<int> LineCount{0, 10'000, "enemies"};
// Barrels, beams or rockets of one salvo: each is an object of the battle.
inline constexpr Bounds<int> ToolsCount{0, 100, ""};
// Times inside a battle.
inline constexpr Bounds<float> BattleSeconds{0.0f, 3600.0f, "s"};
// The days, hours, minutes and seconds of a reminder's delay, each.
inline constexpr Bounds<float> DelayParts{0.0f, 1000.0f, ""};
// Real-time waits between sessions (energy, daily bonus, advert windows): a year.
inline constexpr Bounds<int> RealSeconds{0, 31'536'000, "s"};
// Speeds in field units per second, shots per second, arrow pieces per second.
inline constexpr Bounds<float> Rate{0.0f, 1000.0f, "per second"};
// Turret turns.
inline constexpr Bounds<float> TurnRate{0.0f, 100'000.0f, "degrees per second"};
inline constexpr Bounds<int> Angle{0, 360, "degrees"};
// Damage of a hit and hit points of an enemy.
inline constexpr Bounds<float> HitPoints{0.0f, 1e9f, "hit points"};
// Multipliers, divisors and scales.
inline constexpr Bounds<float> Coefficient{0.0f, 1000.0f, ""};
inline constexpr Bounds<int> Multiplier{0, 1000, ""};

// The most money one battle can pay in all (start money, every kill, every early call), summed in 64 bits by
// the loader: with it the battle's money and the scores made from it stay far inside an int.
inline constexpr std::int64_t MaxBattleMoney = 1'000'000'000;

} // namespace ContentLimits
