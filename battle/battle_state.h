// The state of the one battle in progress.
#pragma once

#include <cstdint>

enum class BattleState : std::int32_t {
    BattleLoad = 0,
    BattleStart = 1,
    BattleLose = 2,
    BattleWin = 3,
};
