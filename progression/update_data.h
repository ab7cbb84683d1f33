// One lab upgrade of the catalogue: what it does, its numbers, its price and its identity.
#pragma once

#include "progression/ability_types.h"

#include <cstdint>
#include <string>
#include <vector>

struct TowerParameters;

struct UpdateSettings {
    AbilityTypes Type = AbilityTypes::NewTower;
    const TowerParameters* Tower = nullptr; // the tower an unlock upgrade unlocks
    float ChancePercent = 0.0f;
    std::vector<float> Values; // their meaning depends on Type
    bool IsUniqueAtGroup = false;
    int MinLevel = 0;
    int Price = 0;
    std::string Id;
    bool IsEnable = true;
};

// Shared by reference between the catalogue, the lab and whoever applies the upgrade.
class UpdateData {
public:
    UpdateSettings Setting;
    std::int32_t HashCode = 0; // hash of Setting.Id
    float Chance = 0.0f;       // ChancePercent / 100
    int IdIndex = 0;

    void Init(std::int32_t hashCode) {
        HashCode = hashCode;
        Chance = Setting.ChancePercent / 100.0f;
    }
};
