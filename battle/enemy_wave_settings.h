// One wave of a level: its enemy lines in content order (the order matters for WaitPrevious).
#pragma once

#include "battle/enemy_line_settings.h"

#include <vector>

struct EnemyWaveSettings {
    std::vector<EnemyLineSettings> Lines;
};
