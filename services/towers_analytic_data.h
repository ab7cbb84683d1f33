// The analytics record of the towers placed in one battle: one entry per change of a build tile.
#pragma once

#include "platform/engine/math/vector2.h"

#include <string>
#include <vector>

struct TowerAnalyticData {
    std::string Id; // the tower's parameter Id, "EMPTY" for a cleared tile
    Vector2 Pos;    // the tile's field position
    int Wave = 0;
};

struct TowersAnalyticData {
    std::vector<TowerAnalyticData> Data;
};
