// The state of the one battle in progress.
#pragma once

#include <cstdint>

enum class BattleState : std::int32_t {
    BattleLoad = 0,
    BattleStart = 1,
    BattleLose = 2,
    BattleWin = 3,
};

// "BattleLoad", "BattleStart", ...: the name as traces and reports print it.
constexpr const char* BattleStateName(BattleState state) {
    switch (state) {
    case BattleState::BattleLoad:
        return "BattleLoad";
    case BattleState::BattleStart:
        return "BattleStart";
    case BattleState::BattleLose:
        return "BattleLose";
    case BattleState::BattleWin:
        return "BattleWin";
    }
    return "Unknown";
}
