// Chain lookups and refunds of the tower families.
#include "towers/tower_groups_database.h"

#include "platform/engine/math/mathf.h"

#include <algorithm>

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
    const TowerParameters* tower = GetTower(hashCode);
    while (tower != nullptr) {
        const TowerParameters* prev = GetPrevTower(tower->HashCode);
        if (prev == nullptr) {
            break;
        }
        tower = prev;
    }
    return tower;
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
    for (const TowerParameters* tower = GetTower(hashCode); tower != nullptr;
         tower = GetPrevTower(tower->HashCode)) {
        ++level;
    }
    return level;
}

int TowerGroupsDatabase::GetTowerAllLevelPrice(std::int32_t hashCode) const {
    int price = 0;
    for (const TowerParameters* tower = GetTower(hashCode); tower != nullptr;
         tower = GetPrevTower(tower->HashCode)) {
        price += tower->Price;
    }
    return price;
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
