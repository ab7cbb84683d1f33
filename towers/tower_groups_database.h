// All tower families with their upgrade chains, and the two constants that turn prices into refunds.
// Every lookup takes a tower hash code and searches groups in order, then their towers in order.
#pragma once

#include "towers/tower_group_database.h"
#include "towers/tower_parameters.h"
#include "towers/tower_template_settings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TowerGroupsDatabase {
public:
    float SellPriceDecreaseCoef = 2.0f; // divisor from prices to refunds
    float RadiusSearchAdditional = 0.0f;
    std::vector<TowerGroupDatabase> Groups;              // in the order the tower menu lists them
    std::vector<TowerTemplateSettings> TemplateSettings; // one per tower

    TowerGroupsDatabase() = default;
    // Groups and NextTowers point into the owned templates: a move keeps them valid, a copy would not.
    TowerGroupsDatabase(const TowerGroupsDatabase&) = delete;
    TowerGroupsDatabase& operator=(const TowerGroupsDatabase&) = delete;
    TowerGroupsDatabase(TowerGroupsDatabase&&) = default;
    TowerGroupsDatabase& operator=(TowerGroupsDatabase&&) = default;

    // Takes ownership of a tower template; the reference stays valid for the database's life.
    TowerParameters& AddTower(TowerParameters parameters);
    const std::vector<std::unique_ptr<TowerParameters>>& Templates() const { return _templates; }

    // Chains must be acyclic: the walks back along previous towers stop only at a first tower.
    const TowerParameters* GetTower(std::int32_t hashCode) const;
    // The first tower, in search order, that lists this tower among its next towers.
    const TowerParameters* GetPrevTower(std::int32_t hashCode) const;
    // The chain's first tower; the lab keys a chain's upgrades by it.
    const TowerParameters* GetTowerGroupMain(std::int32_t hashCode) const;
    // An empty group when no group holds the tower.
    const TowerGroupDatabase& GetGroup(std::int32_t hashCode) const;
    int GetGroupId(std::int32_t hashCode) const;    // -1 when no group holds the tower
    int GetTowerLevel(std::int32_t hashCode) const; // a first tower is level 1
    // Everything spent to reach this tower from an empty tile.
    int GetTowerAllLevelPrice(std::int32_t hashCode) const;

    // The template settings of the tower, or none.
    const TowerTemplateSettings* GetTemplateSettings(std::int32_t hashCode) const;

    // Refunds, rounded to the nearest integer with halves to even.
    int SellPrice(const TowerParameters& parameters) const;
    int DowngradePrice(const TowerParameters& parameters) const;

private:
    std::vector<std::unique_ptr<TowerParameters>> _templates;
};
