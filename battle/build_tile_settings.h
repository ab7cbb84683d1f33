// One build tile of a level's field; a movable tile also carries the platform movement it toggles.
#pragma once

#include "platform/engine/math/vector2.h"

#include <cstdint>

// The platform glides between its home and Target; its move control is locked while it travels.
struct TileMoveSettings {
    Vector2 Target;        // field position of the far end
    float Duration = 2.0f; // seconds for one way
};

struct BuildTileSettings {
    float X = 0.0f; // field position, also the tile's identity in a saved layout
    float Y = 0.0f;
    bool IsMovable = false;
    TileMoveSettings Move;          // read only when IsMovable
    std::int32_t PreBuildTower = 0; // hash code of a tower standing here from the start; 0 none
};
