// The battle trace: enemies are told apart by their pool membership, escapes by having reached the road end.
#include "autoplay/battle_trace.h"

#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/road_controller.h"
#include "battle/units_container.h"

#include "platform/engine/time.h"

#include <fmt/format.h>

#include <iterator>

namespace {

// Finds out what happened in a battle by comparing its state after a frame with the state
// remembered from the call before. The constructor takes the first money, lives and state;
// AfterFrame then counts and writes each difference and remembers the new values. It has to be
// called after every engine step, because whatever appears and vanishes between two calls is never
// seen. Counting goes on without an output stream, so the totals can be used with the trace turned
// off.
struct AbilityLine {
    AbilityTypes Type;
    bool IsSkill; // else an air strike
    const char* Name;
};
constexpr AbilityLine Abilities[] = {{AbilityTypes::X2DamageSkill, true, "X2DamageSkill"},
                                     {AbilityTypes::X2SpeedSkill, true, "X2SpeedSkill"},
                                     {AbilityTypes::SupportDamage, false, "SupportDamage"},
                                     {AbilityTypes::SupportSlow, false, "SupportSlow"}};

bool ReachedRoadEnd(const EnemyController& enemy) {
    // On a road of 5 points the last index is 4, so a next checkpoint of 5 means the end was
    // passed, while 4 means the enemy is still on its way. Without a road the answer is false.
    const RoadController* road = enemy.Parameters().RoadController;
    return road && enemy.NextCheckpointId() >= static_cast<int>(road->Road().size());
}

} // namespace

BattleTrace::BattleTrace(const BattleManager& battle, const UnitsContainer& units, std::ostream* out)
    : _battle(battle), _units(units), _out(out), _money(battle.Money()), _lives(battle.Lives()),
      _state(battle.BattleState()) {}

void BattleTrace::Line(const char* what, const std::string& detail) const {
    if (_out) {
        *_out << fmt::format("frame {} t {:.3f} {} {}\n", Time::FrameCount(), Time::GameTime(), what, detail);
    }
}

void BattleTrace::CollectActive(std::vector<const EnemyController*>& out) const {
    // Cleared first, so one buffer can serve frame after frame. The loops below fill it from six
    // lists, three enemy types by two damage types.
    out.clear();
    for (EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        for (DamageType damage : {DamageType::Ballistic, DamageType::Energy}) {
            for (const EnemyController* enemy : _units.GetActiveEnemies(type, damage)) {
                out.push_back(enemy);
            }
        }
    }
}

int BattleTrace::EscapedOf(const std::string& enemyId) const {
    // Uses find so that asking about an id with no escapes gives 0 and adds no entry.
    const auto found = _escapedById.find(enemyId);
    return found != _escapedById.end() ? found->second : 0;
}

void BattleTrace::AfterFrame() {
    CollectActive(_scratch);
    std::unordered_set<const EnemyController*> now(_scratch.begin(), _scratch.end());
    // Whoever was active before and is not now has left the battle: past the road's end it is an
    // escape, otherwise a kill. The enemy is still read after leaving, so its object must outlast
    // its time in the active lists.
    for (const EnemyController* enemy : _active) {
        if (!now.contains(enemy)) {
            const bool escaped = ReachedRoadEnd(*enemy);
            ++(escaped ? _escaped : _killed);
            if (escaped) {
                ++_escapedById[enemy->Parameters().Id];
            }
            Line(escaped ? "escape" : "kill", enemy->Parameters().Id);
        }
    }
    for (const EnemyController* enemy : _scratch) {
        if (!_active.contains(enemy)) {
            ++_spawned;
            Line("spawn", enemy->Parameters().Id);
        }
    }
    // Replaced only after both loops, which need the old set to tell departures and arrivals
    // apart.
    _active = std::move(now);

    if (_battle.Lives() < _lives) {
        Line("life-lost", fmt::format("{} -> {}", _lives, _battle.Lives()));
    }
    // Updated even when lives went up, which writes no line, so a later loss is measured from the
    // true value.
    _lives = _battle.Lives();
    if (_battle.Money() != _money) {
        // Shows the net change since the last call, e.g. 100 -> 75 (-25); income and spending
        // within one frame appear as one line.
        Line("money", fmt::format("{} -> {} ({:+})", _money, _battle.Money(), _battle.Money() - _money));
        _money = _battle.Money();
    }
    for (std::size_t i = 0; i < std::size(Abilities); ++i) {
        const int uses = _battle.GetAbilityUseCount(Abilities[i].Type);
        // Catches up one use at a time: going from 1 to 3 writes "use 2" and "use 3" and adds two
        // to the total.
        for (; _uses[i] < uses; ++_uses[i]) {
            ++(Abilities[i].IsSkill ? _skillUses : _strikes);
            Line(Abilities[i].IsSkill ? "skill" : "strike",
                 fmt::format("{} use {}", Abilities[i].Name, _uses[i] + 1));
        }
    }
    if (_battle.BattleState() != _state) {
        Line("state",
             fmt::format("{} -> {}", BattleStateName(_state), BattleStateName(_battle.BattleState())));
        _state = _battle.BattleState();
    }
}
