// Taking, hashing, comparing and storing battle checkpoints.
#include "replay/battle_checkpoint.h"

#include "replay/fnv_hash.h"

#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/hp_bar_controller.h"
#include "battle/units_container.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"

#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Reduces a battle to numbers that can be compared, explained and stored as JSON. Take lists the
// active enemies in a fixed order, hashes each one, and then hashes the towers against that same
// list. Hash combines the results with the plain battle values; DifferenceFrom uses it as a first
// test before looking for the fields that differ. ToJson stores this hash beside the fields, and
// FromJson computes it again to reject data that does not agree with it. Fold mixes the upper half
// of a 64-bit hash into the lower one, so both halves affect the 32-bit result.
std::uint32_t Fold(std::uint64_t value) {
    return static_cast<std::uint32_t>(value ^ (value >> 32));
}

// The order of these loops fixes each enemy's index, which the Enemies list and the tower targets
// both depend on. Changing it makes new checkpoints disagree with recorded ones.
void CollectEnemies(const UnitsContainer& units, std::vector<const EnemyController*>& out) {
    for (EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        for (DamageType damage : {DamageType::Ballistic, DamageType::Energy}) {
            for (const EnemyController* enemy : units.GetActiveEnemies(type, damage)) {
                out.push_back(enemy);
            }
        }
    }
}

std::uint32_t EnemyHash(const EnemyController& enemy) {
    FnvHash hash;
    hash.AddInteger(enemy.Parameters().HashCode);
    const Vector3 position = enemy.GetTransform().LocalPosition();
    hash.AddInteger(QuantiseForHash(position.x));
    hash.AddInteger(QuantiseForHash(position.y));
    const HpBarController* info = enemy.Info();
    // An enemy without an hp bar controller counts with the Lives of its parameters.
    hash.AddInteger(QuantiseForHash(info ? info->Hp() : enemy.Parameters().Lives));
    return Fold(hash.Value());
}

// The enemies must be the list CollectEnemies built for the same checkpoint, because the target is
// hashed as a position in it.
std::uint32_t TowerHash(const TowerController& tower, const std::vector<const EnemyController*>& enemies) {
    FnvHash hash;
    // A tower's id names its kind and its level.
    hash.AddInteger(tower.Parameters().HashCode);
    if (const TileTower* tile = tower.Tile()) {
        hash.AddInteger(QuantiseForHash(tile->Data().X));
        hash.AddInteger(QuantiseForHash(tile->Data().Y));
    }
    // An address would differ from run to run, so the index stands for the target: the third enemy
    // gives 2, and a target that is not in the list gives -1.
    const auto target = std::find(enemies.begin(), enemies.end(), tower.FireTarget());
    hash.AddInteger(target == enemies.end() ? -1 : target - enemies.begin());
    hash.AddInteger(QuantiseForHash(tower.Parameters().TimeAfterShoot));
    hash.AddInteger(QuantiseForHash(tower.Parameters().TimeToShoot));
    return Fold(hash.Value());
}

// Never returns, so callers can use the value they tested without a further branch.
[[noreturn]] void Malformed(std::string_view where, std::string_view field, std::string_view problem) {
    throw std::runtime_error(fmt::format("{}: field \"{}\" {}", where, field, problem));
}

template <class T> T Field(const nlohmann::json& json, std::string_view where, const char* field) {
    const auto found = json.find(field);
    if (found == json.end()) {
        Malformed(where, field, "is missing");
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) {
            Malformed(where, field, "is not a string");
        }
    } else {
        // The JSON library converts a fraction to an integer without an error, so without this
        // test 2.5 would be read as 2.
        if (!found->is_number_integer()) {
            Malformed(where, field, "is not a whole number");
        }
    }
    return found->template get<T>();
}

std::vector<std::uint32_t> HashList(const nlohmann::json& json, std::string_view where, const char* field) {
    const auto found = json.find(field);
    if (found == json.end() || !found->is_array()) {
        Malformed(where, field, "is not a list of hashes");
    }
    std::vector<std::uint32_t> out;
    for (const nlohmann::json& item : *found) {
        // Negative numbers fail the unsigned test. The upper bound is checked in 64 bits, because
        // 4294967296 would otherwise be cut down to 0.
        if (!item.is_number_unsigned() || item.get<std::uint64_t>() > 0xffffffffull) {
            Malformed(where, field, "holds something other than 32-bit hashes");
        }
        out.push_back(item.get<std::uint32_t>());
    }
    return out;
}

} // namespace

std::int64_t QuantiseForHash(float value) {
    // NaN has to be caught first: it would pass through the clamp, and converting it to an integer
    // is undefined. Its result lies outside the clamped range, so no other value shares it.
    if (std::isnan(value)) {
        return INT64_MIN;
    }
    // In double, value * 256 is exact; nearbyint rounds halves to even in the default rounding mode.
    const double scaled = std::nearbyint(static_cast<double>(value) * 256.0);
    // The limits lie just inside the 64-bit range, so infinities and huge values convert without
    // overflow. An ordinary value such as 1.5 becomes 384.
    return static_cast<std::int64_t>(std::clamp(scaled, -9.0e18, 9.0e18));
}

// The battle and the units are read independently, and a null pointer leaves its fields at their
// defaults.
BattleCheckpoint BattleCheckpoint::Take(std::int64_t frame, const BattleManager* battle,
                                        const UnitsContainer* units) {
    BattleCheckpoint checkpoint;
    checkpoint.Frame = frame;
    if (battle) {
        checkpoint.State = battle->BattleState();
        checkpoint.Lives = battle->Lives();
        checkpoint.Money = battle->Money();
        checkpoint.Wave = battle->CurrentWave();
    }
    if (units) {
        std::vector<const EnemyController*> enemies;
        CollectEnemies(*units, enemies);
        for (const EnemyController* enemy : enemies) {
            checkpoint.Enemies.push_back(EnemyHash(*enemy));
            // Pushed together with the hash, so that both lists share one index.
            checkpoint.EnemyIds.push_back(enemy->Parameters().Id);
        }
        for (const TowerController* tower : units->TowersActive) {
            checkpoint.Towers.push_back(TowerHash(*tower, enemies));
        }
    }
    return checkpoint;
}

std::uint64_t BattleCheckpoint::Hash() const {
    FnvHash hash;
    hash.AddInteger(static_cast<std::int64_t>(State));
    hash.AddInteger(Lives);
    hash.AddInteger(Money);
    hash.AddInteger(Wave);
    for (const std::vector<std::uint32_t>* list : {&Enemies, &Towers}) {
        // The length goes in before the items, so a hash that moves from the end of Enemies to the
        // start of Towers still changes the result.
        hash.AddInteger(static_cast<std::int64_t>(list->size()));
        for (std::uint32_t item : *list) {
            hash.AddInteger(item);
        }
    }
    return hash.Value();
}

// Frame takes no part in the comparison, so the caller must pair checkpoints of the same frame.
std::string BattleCheckpoint::DifferenceFrom(const BattleCheckpoint& recorded) const {
    if (Hash() == recorded.Hash()) {
        return {};
    }
    std::vector<std::string> parts;
    const auto number = [&parts](const char* what, int now, int then) {
        if (now != then) {
            parts.push_back(fmt::format("{} {}, recorded {}", what, now, then));
        }
    };
    if (State != recorded.State) {
        parts.push_back(
            fmt::format("state {}, recorded {}", BattleStateName(State), BattleStateName(recorded.State)));
    }
    number("lives", Lives, recorded.Lives);
    number("money", Money, recorded.Money);
    // Waves are stored one lower than they are shown: a stored 0 reads as wave 1.
    number("wave", Wave + 1, recorded.Wave + 1);
    // With different counts the indices no longer line up, so only the counts are reported. With
    // equal counts the first differing entry is named and the rest are left out.
    if (Enemies.size() != recorded.Enemies.size()) {
        parts.push_back(fmt::format("{} enemies, recorded {}", Enemies.size(), recorded.Enemies.size()));
    } else {
        for (std::size_t i = 0; i < Enemies.size(); ++i) {
            if (Enemies[i] != recorded.Enemies[i]) {
                // A checkpoint read from JSON carries no ids, and its enemies are named "?".
                const std::string id = i < EnemyIds.size() ? EnemyIds[i] : std::string("?");
                parts.push_back(fmt::format("enemy {} ({}) position or hit points", i, id));
                break;
            }
        }
    }
    if (Towers.size() != recorded.Towers.size()) {
        parts.push_back(fmt::format("{} towers, recorded {}", Towers.size(), recorded.Towers.size()));
    } else {
        for (std::size_t i = 0; i < Towers.size(); ++i) {
            if (Towers[i] != recorded.Towers[i]) {
                parts.push_back(fmt::format("tower {} kind, tile, target or cooldown", i));
                break;
            }
        }
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

// EnemyIds is left out, which does not affect the stored hash because Hash does not cover it.
nlohmann::json BattleCheckpoint::ToJson() const {
    return {{"frame", Frame},
            {"hash", FnvHash::Hex(Hash())},
            {"state", static_cast<int>(State)},
            {"lives", Lives},
            {"money", Money},
            {"wave", Wave},
            {"enemies", Enemies},
            {"towers", Towers}};
}

BattleCheckpoint BattleCheckpoint::FromJson(const nlohmann::json& json, std::string_view where) {
    if (!json.is_object()) {
        throw std::runtime_error(fmt::format("{}: not an object", where));
    }
    BattleCheckpoint checkpoint;
    checkpoint.Frame = Field<std::int64_t>(json, where, "frame");
    const int state = Field<int>(json, where, "state");
    // The range is tested before the cast, so a number outside BattleLoad to BattleWin never
    // becomes a state. A new state numbered outside these two would be refused here too.
    if (state < static_cast<int>(::BattleState::BattleLoad) ||
        state > static_cast<int>(::BattleState::BattleWin)) {
        Malformed(where, "state", fmt::format("is {}, not a battle state", state));
    }
    checkpoint.State = static_cast<::BattleState>(state);
    checkpoint.Lives = Field<int>(json, where, "lives");
    checkpoint.Money = Field<int>(json, where, "money");
    checkpoint.Wave = Field<int>(json, where, "wave");
    checkpoint.Enemies = HashList(json, where, "enemies");
    checkpoint.Towers = HashList(json, where, "towers");
    const std::string hash = Field<std::string>(json, where, "hash");
    // Possible only once all hashed fields are read. The texts must match exactly, so a change to
    // Hash or to its hex form makes earlier recordings unreadable.
    if (hash != FnvHash::Hex(checkpoint.Hash())) {
        Malformed(where, "hash",
                  fmt::format("is {}, but the fields hash to {}", hash, FnvHash::Hex(checkpoint.Hash())));
    }
    return checkpoint;
}
