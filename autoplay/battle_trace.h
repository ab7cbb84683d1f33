// Watches a running battle frame by frame and writes one line per spawn, kill, escape, life lost, money
// change, state change, skill started and air strike called, with the frame and the simulated time; also
// counts them for the battle's result.
#pragma once

#include "battle/battle_state.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

class BattleManager;
class EnemyController;
class UnitsContainer;

class BattleTrace {
public:
    // Without a stream it only counts.
    BattleTrace(const BattleManager& battle, const UnitsContainer& units, std::ostream* out);
    BattleTrace(const BattleTrace&) = delete;
    BattleTrace& operator=(const BattleTrace&) = delete;

    // Call once after every frame step.
    void AfterFrame();
    // A line of the battle's driver (a plan's or a bot's action), stamped like the others.
    void Note(const char* what, const std::string& detail) const { Line(what, detail); }

    int Spawned() const { return _spawned; }
    int Killed() const { return _killed; }
    int Escaped() const { return _escaped; }
    int SkillUses() const { return _skillUses; }
    int Strikes() const { return _strikes; }
    // Escapes so far of one enemy kind, by its id.
    int EscapedOf(const std::string& enemyId) const;

private:
    void Line(const char* what, const std::string& detail) const;
    void CollectActive(std::vector<const EnemyController*>& out) const;

    const BattleManager& _battle;
    const UnitsContainer& _units;
    std::ostream* _out;
    std::unordered_set<const EnemyController*> _active;
    std::vector<const EnemyController*> _scratch;
    int _money;
    int _lives;
    BattleState _state;
    int _spawned = 0;
    int _killed = 0;
    int _escaped = 0;
    int _skillUses = 0;
    int _strikes = 0;
    // The battle's use counts of the two skills and the two strikes, as last seen.
    int _uses[4] = {0, 0, 0, 0};
    std::map<std::string, int> _escapedById;
};
