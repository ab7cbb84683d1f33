// One placed tower as the developer test save keeps it.
#pragma once

#include "towers/tile_data.h"

#include <cstdint>

struct TowerData {
    std::int32_t HashCode = 0; // the tower's hash code
    float Ang = 0.0f;          // turret angle, degrees
    ::TileData TileData;
};
