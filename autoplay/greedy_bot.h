// The greedy bot: keeps building and upgrading the best affordable tower the tower menu offers, on the tiles
// nearest the roads, through the same taps as a plan.
//
// Its score for a tower on a tile is the enemies it is expected to kill among those still to come (this wave
// and the later ones), over the price. An enemy walking a road at distance d from the tile stays
// 2 * sqrt(R^2 - d^2) / speed seconds within the tower's RadiusFire R; the tower deals it Damage x FireSpeed
// x ToolsCount (times the share its armour lets through of the tower's damage type) for that long, or for the
// line's TimeDelta when enemies follow closer than that and share the fire, and nothing when the tower cannot
// target its type. Adding up the standing towers gives each line's damage per enemy; a line of Count enemies
// with L hit points loses Count x min(1, damage / (Margin x L)) of them. The gain of a build or an upgrade is
// the rise of that total, each line counted once more for every enemy of its kind that has escaped so far, so
// a leak is plugged first. It reads only the offered towers' parameters, never their kind or name, so a new
// kind of tower is weighed as soon as the menu offers it.
//
// With abilities on it also taps each charged skill while enough enemies are on the field, and drags each
// charged air strike from its button onto the densest group of enemies it can reach on screen, one strike a
// look, so the second kind does not land on the group the first has just destroyed.
#pragma once

#include "autoplay/battle_agent.h"

#include "towers/tower_parameters.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class BattleTrace;
class EnemyLevelDatabaseSettings;
struct EnemyLineSettings;
class TileTower;

class GreedyBot : public BattleAgent {
public:
    GreedyBot(const EnemyLevelDatabaseSettings& level, BattleTrace& trace, bool useAbilities = true);

    void Act(MenuTaps& taps) override;

    // The damage the tower deals to one enemy of the line walking a road at this distance, as above.
    static float DamagePerEnemy(const TowerParameters& tower, const EnemyLineSettings& line,
                                float roadDistance);

    // The estimate above is kind to the towers (they turn, miss and fire at enemies already doomed), so a
    // line counts as stopped only once it gets this many times its hit points.
    static constexpr float Margin = 2.0f;
    // Frames between two looks at the money.
    static constexpr int LookEveryFrames = 30;
    // A skill is worth starting, and a strike worth calling, on at least this many enemies.
    static constexpr int SkillEnemies = 4;
    static constexpr int StrikeEnemies = 2;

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
    using Lines = std::vector<const EnemyLineSettings*>;
    float RoadDistance(const TileTower& tile, int road) const;
    float Gain(const TowerParameters& tower, const TileTower& tile, const Lines& lines,
               const std::vector<float>& damage) const;
    const TowerParameters& AsOffered(const TowerParameters& standing) const;
    Choice Best(const MenuTaps& taps) const;
    void UseAbilities(MenuTaps& taps);

    const EnemyLevelDatabaseSettings& _level;
    BattleTrace& _trace;
    bool _useAbilities;
    std::vector<const TileTower*> _tiles;                          // nearest a road first
    std::map<const TileTower*, std::vector<float>> _roadDistances; // to each road, in field units
    std::set<const TileTower*> _unreachable;                       // taps that did not open the menu
    std::map<std::int32_t, std::vector<TowerParameters>> _offers;  // by the standing tower, 0 when empty
    std::int64_t _nextLook = 0;
};
