// One enemy kind of the catalogue: its statistics and what the art needs to draw it.
#pragma once

#include "battle/enemy_parameters.h"
#include "platform/engine/math/vector2.h"

#include <string>
#include <vector>

struct EnemyKind {
    EnemyParameters Parameters;
    std::string Look;                    // art look id painted by the scene art
    float Scale = 1.0f;                  // size of the drawn unit relative to the look's base size
    Vector2 Center{0.0f, 0.5f};          // visual centre relative to the unit's feet (aiming, effects)
    Vector2 HpBarOffset{0.0f, 1.0f};     // where the health bar sits relative to the unit's feet
    std::vector<std::string> Explosions; // death effect templates; one is picked at random
    float TeleportationVfxSize = 1.5f;
};
