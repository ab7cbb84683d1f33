// One group of the lab catalogue: a tower chain's upgrades, keyed by its main tower, or the skill group.
#pragma once

#include "progression/update_data.h"

#include <memory>
#include <string>
#include <vector>

struct TowerParameters;

struct UpdateDatabaseSettings {
    bool IsMainGroup = false;                        // the page the lab screen shows first
    const TowerParameters* TowerGroupMain = nullptr; // none for the skill group
    int MinLevel = 0;                                // lowest player level at which the group opens
    std::string Sprite;                              // sprite id of the group's picture
    // The unlocking order. Shared, so the upgrades keep their address while consumers hold them.
    std::vector<std::shared_ptr<UpdateData>> Updates;
};
