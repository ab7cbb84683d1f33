// The enemy catalogue and the settings every enemy shares: the slow model and effect templates.
#pragma once

#include "battle/enemy_kind.h"

#include <string>
#include <vector>

class EnemiesDatabaseSettings {
public:
    // Lines point into this list, so it is filled once and never resized afterwards.
    std::vector<EnemyKind> Enemies;
    float SlowCoefMin = 0.5f;
    float SlowEnergyMin = -10.0f;
    float SlowEnergyMax = 10.0f;
    float SlowEnergyRegenerationPerSec = 5.0f;
    // Template names.
    std::string EnemyInfo;
    std::string TeleportationVfx;
    std::string StartVfx;
    std::string EndVfx;
    std::string FireTemplate;
    std::string CriticalStrikeEffect;
    std::string ArmorPenetrationEffect;
};
