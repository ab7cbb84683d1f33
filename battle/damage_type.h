// The kinds of damage a tower deals; an enemy's armour class is the kind it is weak against.
#pragma once

#include <cstdint>

enum class DamageType : std::int32_t {
    Universal = -1,
    Ballistic = 0,
    Energy = 1,
};
