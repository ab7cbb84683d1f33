// The developer test save of a battle: the level, its money, its wave and the towers standing on its tiles.
#pragma once

#include "towers/tower_data.h"

#include <cstdint>
#include <vector>

struct TestSaveData {
    std::int32_t SceneHashCode = 0; // the level's hash code; 0 when nothing is stored
    int Money = 0;                  // battle money
    int Wave = 0;                   // current wave index
    std::vector<TowerData> Towers;  // in the order of the pool's active towers
};
