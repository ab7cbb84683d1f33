// One road of a level's field: its checkpoints and the side-lane spread of the enemies on it.
#pragma once

#include "platform/engine/math/vector2.h"

#include <vector>

struct RoadSettings {
    // Field units; each segment runs along one field axis, so arrows and lanes stay straight.
    std::vector<Vector2> Checkpoints;
    bool IsWater = false; // a river or canal: the only roads water enemies can take
    float OffsetMax = 1.0f;
    float OffsetDelta = 0.25f;
    int NoRepeatOffsetCount = 3;
    float TimeDeltaDirAnimation = 3.0f; // seconds between two arrow runners
    float DirSpeed = 10.0f;             // arrow pieces per second
};
