// Statistics of one enemy kind, plus the two values each spawned enemy fills in for its own life.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"

#include <cstdint>
#include <string>

class RoadController;

struct EnemyParameters {
    std::string Id;
    EnemyType Type = EnemyType::Ground;
    float BallisticArmorPercent = 0.0f;
    float EnergyArmorPercent = 0.0f;
    float Speed = 0.0f; // field units per second, before slowing
    int Price = 0;      // battle money paid for a kill
    std::string Ico;    // sprite id of the interface icon
    std::int32_t HashCode = 0;

    // Run-time only: set on the spawned enemy's own copy.
    float Lives = 0.0f;
    ::RoadController* RoadController = nullptr;

    // The damage type this kind is weak against; equal armour counts as Ballistic.
    DamageType ArmorClass() const {
        return BallisticArmorPercent > EnergyArmorPercent ? DamageType::Energy : DamageType::Ballistic;
    }
};
