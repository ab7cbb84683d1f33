// The kinds of lab upgrade and player skill. The values are stored inside content: never renumber them.
#pragma once

#include <cstdint>

enum class AbilityTypes : std::int32_t {
    NewTower = 0,
    CriticalStrike = 1,
    ArmorPenetration = 2,
    Burn = 3,
    Slow = 4,
    Teleportation = 5,
    PoisonTimeInc = 6,
    DamageInc = 7,
    SpeedInc = 8,
    RadiusInc = 9,
    DamageArea = 10,
    SpeedArea = 11,
    ArmorPenetrationArea = 12,
    RadiusAreaInc = 13,
    RadiusArea = 14,
    EnergyAdd = 15,
    X2SpeedSkill = 16,
    X2SpeedSkillUpdate = 17,
    X2DamageSkill = 18,
    X2DamageSkillUpdate = 19,
    SupportDamage = 24,
    SupportSlow = 25,
    None = 100,
};
