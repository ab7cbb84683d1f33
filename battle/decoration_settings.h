// A decoration placed on a level's field: trees, rocks and the like, drawn by the scene art.
#pragma once

#include "platform/engine/math/vector2.h"

#include <string>

struct DecorationSettings {
    std::string Kind;
    Vector2 Position; // field units
    float Scale = 1.0f;
};
