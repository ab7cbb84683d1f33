// Movement class of an enemy kind: decides which towers can reach it and which pool list holds it.
#pragma once

#include <cstdint>

enum class EnemyType : std::int32_t {
    Ground = 0,
    Air = 1,
    Water = 2,
};
