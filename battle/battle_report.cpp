// Summing one battle's hits, leaks and purchases.
#include "battle/battle_report.h"

#include "towers/tower_parameters.h"

#include <cmath>

// Adds up damage, kills, leaks and spending during a battle and gives them back as totals or as
// JSON. A hit with a source tile goes to that tile's line, found through a map from tile to index;
// a hit without one goes to the shared other counters, so a total has to start from those. Clear
// assigns a fresh object, which resets the members but leaves the static current source alone.
void BattleReport::Clear() {
    *this = BattleReport();
}

void BattleReport::OnDamage(const TileTower* source, std::string_view towerKind, float dealt, bool killed) {
    if (!source) {
        _otherDamage += dealt;
        _otherKills += killed ? 1 : 0;
        return;
    }
    // The index offered is the line count before the push, which is where the new line lands; a
    // known tile keeps its old index. With two lines stored, a third tile gets index 2 and Tile 2.
    auto [found, added] = _lineOfTile.try_emplace(source, _towers.size());
    if (added) {
        _towers.push_back({static_cast<int>(_towers.size()), std::string(towerKind), 0.0f, 0});
    }
    TowerLine& line = _towers[found->second];
    if (line.Tower != towerKind) {
        line.Tower = towerKind; // upgraded in place
    }
    line.Damage += dealt;
    line.Kills += killed ? 1 : 0;
}

void BattleReport::OnLeak(int road, std::string_view enemyId) {
    std::map<std::string, int, std::less<>>& kinds = _leaks[road];
    // The map's transparent comparison lets find take the string_view directly, so a kind already
    // listed is counted without building a string.
    if (const auto found = kinds.find(enemyId); found != kinds.end()) {
        ++found->second;
    } else {
        kinds.emplace(enemyId, 1);
    }
}

void BattleReport::OnSpend(const TowerParameters& bought) {
    _spent[bought.Id] += bought.Price;
}

std::vector<BattleReport::LeakLine> BattleReport::Leaks() const {
    std::vector<LeakLine> lines;
    // Both maps iterate in key order, so the lines come out sorted by road and then by enemy id.
    for (const auto& [road, kinds] : _leaks) {
        for (const auto& [enemy, count] : kinds) {
            lines.push_back({road, enemy, count});
        }
    }
    return lines;
}

float BattleReport::TotalDamage() const {
    float total = _otherDamage;
    for (const TowerLine& line : _towers) {
        total += line.Damage;
    }
    return total;
}

int BattleReport::TotalKills() const {
    int total = _otherKills;
    for (const TowerLine& line : _towers) {
        total += line.Kills;
    }
    return total;
}

nlohmann::json BattleReport::ToJson() const {
    // Damage is shown to a tenth of a hit point; the sums above keep the full values.
    const auto tenths = [](float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; };
    nlohmann::json towers = nlohmann::json::array();
    for (const TowerLine& line : _towers) {
        towers.push_back({{"tile", line.Tile},
                          {"tower", line.Tower},
                          {"damage", tenths(line.Damage)},
                          {"kills", line.Kills}});
    }
    nlohmann::json leaks = nlohmann::json::array();
    for (const LeakLine& line : Leaks()) {
        leaks.push_back({{"road", line.Road}, {"enemy", line.Enemy}, {"count", line.Count}});
    }
    return {{"towers", std::move(towers)},
            {"otherDamage", tenths(_otherDamage)},
            {"otherKills", _otherKills},
            {"leaks", std::move(leaks)},
            {"spent", _spent}};
}
