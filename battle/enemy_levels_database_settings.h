// The campaign: every level in campaign order.
#pragma once

#include "battle/enemy_level_database_settings.h"

#include <vector>

class EnemyLevelsDatabaseSettings {
public:
    std::vector<EnemyLevelDatabaseSettings> Levels;
};
