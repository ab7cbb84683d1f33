// Chain lookups and refunds of the tower families.
#include "towers/tower_groups_database.h"

#include "platform/engine/math/mathf.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Visits the tower and each earlier stage back to its chain's start. A chain never holds more stages than the
// groups hold towers, so a cycle (which the content check reports, but which still loads) ends the walk
// there instead of looping for ever; false then.
template <class Visit>
bool WalkBack(const TowerGroupsDatabase& database, const TowerParameters* tower, Visit visit) {
    std::size_t towers = 0;
    for (const TowerGroupDatabase& group : database.Groups) {
        towers += group.Towers.size();
    }
    for (std::size_t steps = 0; tower != nullptr; ++steps) {
        if (steps == towers) {
            return false;
        }
        visit(*tower);
        tower = database.GetPrevTower(tower->HashCode);
    }
    return true;
}

} // namespace

TowerParameters& TowerGroupsDatabase::AddTower(TowerParameters parameters) {
    _templates.push_back(std::make_unique<TowerParameters>(std::move(parameters)));
    return *_templates.back();
}

const TowerParameters* TowerGroupsDatabase::GetTower(std::int32_t hashCode) const {
    for (const TowerGroupDatabase& group : Groups) {
        for (const TowerParameters* tower : group.Towers) {
            if (tower->HashCode == hashCode) {
                return tower;
            }
        }
    }
    return nullptr;
}

const TowerParameters* TowerGroupsDatabase::GetPrevTower(std::int32_t hashCode) const {
    const TowerParameters* tower = GetTower(hashCode);
    if (tower == nullptr) {
        return nullptr;
    }
    for (const TowerGroupDatabase& group : Groups) {
        for (const TowerParameters* candidate : group.Towers) {
            if (std::ranges::find(candidate->NextTowers, tower) != candidate->NextTowers.end()) {
                return candidate;
            }
        }
    }
    return nullptr;
}

const TowerParameters* TowerGroupsDatabase::GetTowerGroupMain(std::int32_t hashCode) const {
    const TowerParameters* main = nullptr;
    const bool ends =
        WalkBack(*this, GetTower(hashCode), [&main](const TowerParameters& tower) { main = &tower; });
    return ends ? main : nullptr; // a chain running in a circle has no start
}

const TowerGroupDatabase& TowerGroupsDatabase::GetGroup(std::int32_t hashCode) const {
    static const TowerGroupDatabase empty;
    const int id = GetGroupId(hashCode);
    return id < 0 ? empty : Groups[static_cast<std::size_t>(id)];
}

int TowerGroupsDatabase::GetGroupId(std::int32_t hashCode) const {
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        for (const TowerParameters* tower : Groups[i].Towers) {
            if (tower->HashCode == hashCode) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

int TowerGroupsDatabase::GetTowerLevel(std::int32_t hashCode) const {
    int level = 0;
    WalkBack(*this, GetTower(hashCode), [&level](const TowerParameters&) { ++level; });
    return level;
}

// Summed in 64 bits and saturated: every price keeps its content limit, a long chain of them need not.
int TowerGroupsDatabase::GetTowerAllLevelPrice(std::int32_t hashCode) const {
    std::int64_t price = 0;
    WalkBack(*this, GetTower(hashCode), [&price](const TowerParameters& tower) { price += tower.Price; });
    return static_cast<int>(
        std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const TowerTemplateSettings* TowerGroupsDatabase::GetTemplateSettings(std::int32_t hashCode) const {
    const auto found = std::ranges::find(TemplateSettings, hashCode, &TowerTemplateSettings::Tower);
    return found == TemplateSettings.end() ? nullptr : &*found;
}

int TowerGroupsDatabase::SellPrice(const TowerParameters& parameters) const {
    return Mathf::RoundToInt(static_cast<float>(GetTowerAllLevelPrice(parameters.HashCode)) /
                             SellPriceDecreaseCoef);
}

int TowerGroupsDatabase::DowngradePrice(const TowerParameters& parameters) const {
    return Mathf::RoundToInt(static_cast<float>(parameters.Price) / SellPriceDecreaseCoef);
}
