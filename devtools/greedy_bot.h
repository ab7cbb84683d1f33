// The greedy bot: keeps building and upgrading the best affordable tower the tower menu offers, on the tiles
// nearest the roads, through the same taps as a plan.
//
// Its score for a tower on a tile is the damage per second it deals to the enemies still to come, over the
// price: Damage x FireSpeed x ToolsCount, times the share of the hit points of this wave and the later ones
// that walk a road within the tower's RadiusFire of the tile, that the tower can target (its search types),
// weighted by how much of its damage type their armour lets through. An upgrade scores the gain over the
// standing tower. It reads only the offered towers' parameters, never their kind or name, so a new kind of
// tower is weighed as soon as the menu offers it.
#pragma once

#include "devtools/battle_agent.h"

#include "towers/tower_parameters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class BattleTrace;
class EnemyLevelDatabaseSettings;
class TileTower;

class GreedyBot : public BattleAgent {
public:
    GreedyBot(const EnemyLevelDatabaseSettings& level, BattleTrace& trace);

    void Act(MenuTaps& taps) override;

    // Damage per second against the enemies of waves `fromWave` (from 0) on, as described above; `reaches`
    // tells whether the tower reaches a road (by index).
    static float Strength(const TowerParameters& tower, const EnemyLevelDatabaseSettings& level, int fromWave,
                          const std::function<bool(int road)>& reaches);

    // Frames between two looks at the money.
    static constexpr int LookEveryFrames = 30;

private:
    struct Choice {
        const TileTower* Tile = nullptr;
        const TowerParameters* What = nullptr;
        float Score = 0.0f;
    };

    void OrderTiles(const MenuTaps& taps);
    // The menu's offers for a tile in this state (keyed by the standing tower, 0 when empty), opening the
    // menu on the tile the first time the state is seen. False when the tile cannot be reached.
    bool Learn(MenuTaps& taps, const TileTower& tile);
    static std::int32_t StateOf(const TileTower& tile);
    float StrengthOn(const TowerParameters& tower, const TileTower& tile, int fromWave) const;
    const TowerParameters& AsOffered(const TowerParameters& standing) const;
    Choice Best(const MenuTaps& taps) const;

    const EnemyLevelDatabaseSettings& _level;
    BattleTrace& _trace;
    std::vector<const TileTower*> _tiles;                          // nearest a road first
    std::map<const TileTower*, std::vector<float>> _roadDistances; // to each road, in field units
    std::set<const TileTower*> _unreachable;                       // taps that did not open the menu
    std::map<std::int32_t, std::vector<TowerParameters>> _offers;  // by the standing tower, 0 when empty
    std::int64_t _nextLook = 0;
};
