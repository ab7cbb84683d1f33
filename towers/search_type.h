// How a tower picks its target among the enemies in reach. The values are stored in content.
#pragma once

#include <cstdint>

enum class SearchType : std::int32_t {
    ByAngle = 0,
    ByDistance = 1,
};
