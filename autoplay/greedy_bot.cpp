// The greedy bot's look at the battle: learn what the menu offers, score every affordable build and upgrade,
// press the best one.
#include "autoplay/greedy_bot.h"

#include "abilities/skill_button.h"
#include "abilities/support_button.h"
#include "autoplay/battle_trace.h"
#include "autoplay/menu_taps.h"
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle_ui/tower_button.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Each look turns the field into numbers and then into at most one purchase. Act sorts the tiles
// by road distance once, lets Learn read the menu for tower states not seen before, and hands over
// to Best, which sums the damage of the standing towers per enemy line and scores every offer by
// Gain over price. Offers, distances and unreachable tiles are kept between looks, so the menu is
// opened for reading only when a new state turns up. Learn has to run before Best, because a tile
// whose state has no entry in _offers is passed over.
float SegmentDistance(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = 0.0f;
    // A segment of zero length keeps t at 0 and so measures to its start point, which also avoids
    // dividing by zero.
    if (lengthSquared > 0.0f) {
        // The projection is held to the segment's ends: from (6, 4) to the segment (0, 0)-(3, 0),
        // 18 / 9 gives 2, cut to 1, so the distance is taken to (3, 0) and comes out as 5.
        t = std::clamp(((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f);
    }
    return std::hypot(point.x - (a.x + ab.x * t), point.y - (a.y + ab.y * t));
}

float PathDistance(Vector2 point, const std::vector<Vector2>& road) {
    // A road with a single point has no segments, so the start value already measures to that
    // point; an empty road stays at the largest float, beyond the reach of a tower.
    float nearest =
        road.empty() ? std::numeric_limits<float>::max() : SegmentDistance(point, road[0], road[0]);
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        nearest = std::min(nearest, SegmentDistance(point, road[i], road[i + 1]));
    }
    return nearest;
}

// The share of a hit that an enemy's armour lets through, as the enemy applies it.
float ArmourFactor(DamageType damage, const EnemyParameters& enemy) {
    switch (damage) {
    case DamageType::Ballistic:
        return (100.0f - enemy.BallisticArmorPercent) / 100.0f;
    case DamageType::Energy:
        return (100.0f - enemy.EnergyArmorPercent) / 100.0f;
    case DamageType::Universal:
        return 1.0f;
    }
    // Reached only by a value outside the listed cases, which is treated as unarmoured.
    return 1.0f;
}

const char* AbilityName(AbilityTypes type) {
    switch (type) {
    case AbilityTypes::X2DamageSkill:
        return "double damage";
    case AbilityTypes::X2SpeedSkill:
        return "double fire rate";
    case AbilityTypes::SupportDamage:
        return "air strike";
    case AbilityTypes::SupportSlow:
        return "slowing strike";
    default:
        return "ability";
    }
}

// Flat copies of the positions, taken once per look, so later code can count and compare without
// asking the container again.
std::vector<Vector2> EnemyPositions(const UnitsContainer& units) {
    std::vector<Vector2> positions;
    for (const EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        for (const DamageType armour : {DamageType::Ballistic, DamageType::Energy}) {
            for (const EnemyController* enemy : units.GetActiveEnemies(type, armour)) {
                positions.push_back(enemy->UnitPosition().XY());
            }
        }
    }
    return positions;
}

} // namespace

GreedyBot::GreedyBot(const EnemyLevelDatabaseSettings& level, BattleTrace& trace, bool useAbilities)
    : _level(level), _trace(trace), _useAbilities(useAbilities) {}

// Worked example: radius 5, road distance 3 and speed 2 give 2 * 4 / 2 = 4 seconds in range. With
// enemies 1.5 seconds apart only 1.5 of those count for each. Damage 10, fire speed 2, one tool
// and 30 percent armour make 14 a second, so the result is 21.
float GreedyBot::DamagePerEnemy(const TowerParameters& tower, const EnemyLineSettings& line,
                                float roadDistance) {
    const EnemyParameters& enemy = line.Enemy->Parameters;
    const auto& targets = tower.EnemyTypeToSearchPriority;
    // These checks also guard the arithmetic below: a distance within the radius keeps the square
    // root real, and a positive speed keeps the division finite.
    if (roadDistance > tower.RadiusFire || enemy.Speed <= 0.0f ||
        std::find(targets.begin(), targets.end(), enemy.Type) == targets.end()) {
        return 0.0f;
    }
    const float inRange =
        2.0f * std::sqrt(tower.RadiusFire * tower.RadiusFire - roadDistance * roadDistance) / enemy.Speed;
    const float share = line.Count > 1 && line.TimeDelta > 0.0f ? std::min(line.TimeDelta, inRange) : inRange;
    // Armour above 100 percent would make the factor negative and let a tower take damage off the
    // total, so it stops at 0.
    const float perSecond = tower.Damage * tower.FireSpeed * static_cast<float>(tower.ToolsCount) *
                            std::max(ArmourFactor(tower.DamageType, enemy), 0.0f);
    return perSecond * share;
}

// The tile must have been through OrderTiles, or at() throws. A road number outside the list gives
// the largest float, which DamagePerEnemy turns into no damage.
float GreedyBot::RoadDistance(const TileTower& tile, int road) const {
    const std::vector<float>& distances = _roadDistances.at(&tile);
    return road >= 0 && road < static_cast<int>(distances.size()) ? distances[static_cast<std::size_t>(road)]
                                                                  : std::numeric_limits<float>::max();
}

// Expected kills among the enemies to come with `tower` on `tile` in place of what stands there, less those
// without it. `damage` holds the damage the standing towers deal to one enemy of each line.
float GreedyBot::Gain(const TowerParameters& tower, const TileTower& tile, const Lines& lines,
                      const std::vector<float>& damage) const {
    const TowerParameters* standing = tile.Tower() ? &AsOffered(tile.Tower()->Parameters()) : nullptr;
    float gain = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const EnemyLineSettings& line = *lines[i];
        // A line without hit points would make the divisions by `needed` meaningless.
        if (line.Lives <= 0.0f) {
            continue;
        }
        const float road = RoadDistance(tile, line.Road);
        const float after = damage[i] + DamagePerEnemy(tower, line, road) -
                            (standing ? DamagePerEnemy(*standing, line, road) : 0.0f);
        const float needed = line.Lives * Margin;
        // Both shares are capped at 1, so damage beyond what stops a line earns nothing. With 100
        // lives `needed` is 200; going from 50 to 150 damage lifts the share from 0.25 to 0.75.
        // For 10 enemies with one of the kind escaped, that adds 10 * 0.5 * 2 = 10.
        const float killed = std::min(1.0f, after / needed) - std::min(1.0f, damage[i] / needed);
        const float leaks = static_cast<float>(1 + _trace.EscapedOf(line.Enemy->Parameters.Id));
        gain += static_cast<float>(std::max(line.Count, 0)) * killed * leaks;
    }
    return gain;
}

// Appends to both the tile list and the distances, so it may run only while they are empty; Act
// checks that.
void GreedyBot::OrderTiles(const MenuTaps& taps) {
    for (const TileTower* tile : taps.Tiles()) {
        const Vector2 at = tile->Transform().LocalPosition().XY();
        std::vector<float>& distances = _roadDistances[tile];
        for (int r = 0; r < taps.Roads().RoadCount(); ++r) {
            distances.push_back(PathDistance(at, taps.Roads().GetRoad(r).Road()));
        }
        _tiles.push_back(tile);
    }
    const auto nearest = [&](const TileTower* tile) {
        const std::vector<float>& distances = _roadDistances[tile];
        return distances.empty() ? std::numeric_limits<float>::max()
                                 : *std::min_element(distances.begin(), distances.end());
    };
    // Stable, so tiles equally far from a road keep the order the taps list them in and runs stay
    // repeatable.
    std::stable_sort(_tiles.begin(), _tiles.end(),
                     [&](const TileTower* a, const TileTower* b) { return nearest(a) < nearest(b); });
}

std::int32_t GreedyBot::StateOf(const TileTower& tile) {
    return tile.Tower() ? tile.Tower()->Parameters().HashCode : 0;
}

bool GreedyBot::Learn(MenuTaps& taps, const TileTower& tile) {
    // Checked before the known offers, so a tile that once refused its menu stays refused even
    // when its state is already learned.
    if (_unreachable.contains(&tile)) {
        return false;
    }
    if (_offers.contains(StateOf(tile))) {
        return true;
    }
    if (const Refusal refused = taps.OpenMenu(tile)) {
        _unreachable.insert(&tile);
        _trace.Note("bot", fmt::format("leaves a tile alone: {}", *refused));
        return false;
    }
    // The entry is made only after the menu has opened, and it stays even if no offer passes the
    // filter, so a tower with nothing left to buy is not opened again each look.
    std::vector<TowerParameters>& offers = _offers[StateOf(tile)];
    for (const TowerButton* button : taps.Offers()) {
        if (!button->IsMax() && taps.CanBuild(button->Parameters())) {
            offers.push_back(button->Parameters());
        }
    }
    return true;
}

// A standing tower carries the lab's upgrades in its values, the menu's offers do not: it is weighed as it
// was offered, so an upgrade's gain compares like with like. One the bot never saw offered keeps its own
// values.
const TowerParameters& GreedyBot::AsOffered(const TowerParameters& standing) const {
    // The returned reference points into _offers or is the argument itself, so it must not be held
    // while either may change.
    for (const auto& [state, offers] : _offers) {
        for (const TowerParameters& offer : offers) {
            if (offer.HashCode == standing.HashCode) {
                return offer;
            }
        }
    }
    return standing;
}

GreedyBot::Choice GreedyBot::Best(const MenuTaps& taps) const {
    Lines lines;
    // The current wave counts with all its lines, whatever part of it has already come; a negative
    // wave number starts from the first wave.
    for (std::size_t wave = static_cast<std::size_t>(std::max(taps.Battle().CurrentWave(), 0));
         wave < _level.Waves.size(); ++wave) {
        for (const EnemyLineSettings& line : _level.Waves[wave].Lines) {
            lines.push_back(&line);
        }
    }
    // Summed once here for all standing towers, so Gain only has to swap one tower's part in and
    // out for each offer.
    std::vector<float> damage(lines.size(), 0.0f);
    for (const TileTower* tile : _tiles) {
        if (tile->Tower()) {
            const TowerParameters& standing = AsOffered(tile->Tower()->Parameters());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                damage[i] += DamagePerEnemy(standing, *lines[i], RoadDistance(*tile, lines[i]->Road));
            }
        }
    }
    const int money = taps.Battle().Money();
    Choice best;
    for (const TileTower* tile : _tiles) {
        const auto offers = _offers.find(StateOf(*tile));
        if (_unreachable.contains(tile) || offers == _offers.end()) {
            continue;
        }
        for (const TowerParameters& offer : offers->second) {
            // The price divides the score below, so offers at zero or less are left out along with
            // those too dear.
            if (offer.Price > money || offer.Price <= 0) {
                continue;
            }
            const float score = Gain(offer, *tile, lines, damage) / static_cast<float>(offer.Price);
            // Starting from 0 with a strict comparison means an offer with no gain, or a loss, is
            // never chosen, and on a tie the tile nearer a road wins.
            if (score > best.Score) {
                best = {tile, &offer, score};
            }
        }
    }
    return best;
}

// Skills run for a few seconds, so they go on a crowd; a strike goes where its circle covers the most enemies
// that stand where a strike may be called.
void GreedyBot::UseAbilities(MenuTaps& taps) {
    if (taps.Battle().BattleState() != BattleState::BattleStart) {
        return;
    }
    const std::vector<Vector2> enemies = EnemyPositions(taps.Units());
    for (const AbilityTypes type : {AbilityTypes::X2DamageSkill, AbilityTypes::X2SpeedSkill}) {
        const GameObject* object = taps.AbilityButton(type);
        const SkillButton* skill = object ? object->GetComponent<SkillButton>() : nullptr;
        // Both skills are weighed against the same enemy count, so the two can start in one look.
        if (skill && skill->IsReady() && static_cast<int>(enemies.size()) >= SkillEnemies) {
            const Refusal refused = taps.PressSkill(type);
            _trace.Note("bot", fmt::format("{} on {} enemies: {}", AbilityName(type), enemies.size(),
                                           refused ? "skipped, " + *refused : "done"));
        }
    }
    for (const AbilityTypes type : {AbilityTypes::SupportDamage, AbilityTypes::SupportSlow}) {
        const GameObject* object = taps.AbilityButton(type);
        const SupportButton* support = object ? object->GetComponent<SupportButton>() : nullptr;
        if (!support || !support->IsCanActive()) {
            continue;
        }
        Vector2 best;
        int most = 0;
        // Only the enemies' own places are tried as centres. Each count includes the enemy at the
        // centre, so StrikeEnemies of 2 asks for one neighbour within the radius.
        for (const Vector2 at : enemies) {
            if (!taps.CanCallSupportAt(at)) {
                continue;
            }
            const auto near = std::count_if(enemies.begin(), enemies.end(), [&](Vector2 other) {
                return (other - at).Magnitude() <= support->Radius();
            });
            if (near > most) {
                most = static_cast<int>(near);
                best = at;
            }
        }
        // The default point in `best` is never used, since reaching this count needs a spot that
        // was accepted.
        if (most >= StrikeEnemies) {
            const Refusal refused = taps.CallSupport(type, best);
            _trace.Note("bot", fmt::format("{} at ({:.1f}, {:.1f}) on {} enemies: {}", AbilityName(type),
                                           best.x, best.y, most, refused ? "skipped, " + *refused : "done"));
            // Ends the look's strikes even when the call was refused; the other kind gets its turn
            // at a later look.
            return;
        }
    }
}

void GreedyBot::Act(MenuTaps& taps) {
    if (_tiles.empty()) {
        OrderTiles(taps);
    }
    // _nextLook starts at 0, so the first call looks at once; after that, calls between looks
    // return here.
    if (Time::FrameCount() < _nextLook) {
        return;
    }
    _nextLook = Time::FrameCount() + LookEveryFrames;
    if (_useAbilities) {
        UseAbilities(taps);
    }

    // Every empty tile offers the same, so the menu is read on the nearest one that can be reached.
    for (const TileTower* tile : _tiles) {
        // A tile that cannot be reached makes Learn return false, and the loop moves on to the
        // next nearest.
        if (!tile->Tower() && Learn(taps, *tile)) {
            break;
        }
    }
    for (const TileTower* tile : _tiles) {
        if (tile->Tower()) {
            Learn(taps, *tile);
        }
    }
    const Choice best = Best(taps);
    // Learning may have left a menu open, so it is closed even when nothing is worth buying.
    if (!best.What) {
        taps.CloseMenu();
        return;
    }
    // Money and the standing tower's id are copied before the press, since the note below needs
    // the values from before the purchase.
    const int before = taps.Battle().Money();
    const std::string was = best.Tile->Tower() ? best.Tile->Tower()->Parameters().Id : std::string();
    const std::string id = best.What->Id; // the press may rebuild what the choice points into
    Refusal refused = taps.OpenMenu(*best.Tile);
    if (refused) {
        // Only a menu that does not open rules the tile out for good; a refused press leaves it in
        // play for the next look.
        _unreachable.insert(best.Tile);
    } else {
        refused = taps.PressOffer(id);
    }
    taps.CloseMenu();
    const auto& tiles = taps.Tiles();
    // The note uses the tile's place in the taps' own list, not in the bot's sorted one.
    const auto index = std::find(tiles.begin(), tiles.end(), best.Tile) - tiles.begin();
    const std::string what = was.empty() ? fmt::format("build {} on tile {}", id, index)
                                         : fmt::format("upgrade tile {} from {} to {}", index, was, id);
    // The score is per unit of money: a gain of 10 for a price of 50 scores 0.2 and is noted as
    // 20.00.
    _trace.Note("bot",
                fmt::format("{} (kills per 100 money {:.2f}): {}, money {} -> {}", what, best.Score * 100.0f,
                            refused ? "skipped, " + *refused : "done", before, taps.Battle().Money()));
}
