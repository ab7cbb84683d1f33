// One tower family: its members, the first of which the tower menu offers on an empty tile.
#pragma once

#include <vector>

struct TowerParameters;

struct TowerGroupDatabase {
    // The upgrade order inside the family is given by the members' NextTowers, which may branch.
    std::vector<const TowerParameters*> Towers;
};
