// A per-level damage coefficient for one tower, matched by the tower's hash code.
#pragma once

#include <cstdint>

struct TowerBalanceSpesial {
    std::int32_t Tower = 0; // hash code of the tower template
    float DamageCoef = 1.0f;
};
