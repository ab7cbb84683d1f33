// The state of a battle at one frame, reduced to numbers that are the same on every build of one commit:
// lives, money, wave and battle state as they are, and every enemy's and tower's state quantised and folded
// into one hash each. A replay compares these frame by frame.
#pragma once

#include "battle/battle_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BattleManager;
class UnitsContainer;

struct BattleCheckpoint {
    std::int64_t Frame = 0; // frame steps since the battle scene was built
    ::BattleState State = ::BattleState::BattleLoad;
    int Lives = 0;
    int Money = 0;
    int Wave = 0;
    // One hash per active enemy (position and hit points) and per tower (kind and level, tile, target,
    // cooldown), in the battle's own list order.
    std::vector<std::uint32_t> Enemies;
    std::vector<std::uint32_t> Towers;
    // Ids of the enemies in the same order; kept in memory only, to name an enemy in a difference.
    std::vector<std::string> EnemyIds;

    // Reads the battle as it is now; without a battle (its scene is gone) everything reads as zero.
    static BattleCheckpoint Take(std::int64_t frame, const BattleManager* battle,
                                 const UnitsContainer* units);

    // FNV-1a over every field but the frame and the ids.
    std::uint64_t Hash() const;
    // What differs from the recorded checkpoint, most telling first ("lives 18, recorded 20"); empty when
    // the hashes agree.
    std::string DifferenceFrom(const BattleCheckpoint& recorded) const;

    nlohmann::json ToJson() const;
    // Throws std::runtime_error naming `where` and the field for a malformed checkpoint, and when the stored
    // hash does not match the stored fields.
    static BattleCheckpoint FromJson(const nlohmann::json& json, std::string_view where);
};

// Positions, hit points and timers are kept in 1/256ths, rounded to the nearest, halves to even.
std::int64_t QuantiseForHash(float value);
