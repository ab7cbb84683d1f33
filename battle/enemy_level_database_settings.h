// One campaign level as content describes it, identified everywhere by its HashCode.
#pragma once

#include <cstdint>
#include <string>

class EnemyLevelDatabaseSettings {
public:
    std::int32_t HashCode = 0;
    std::string Name;
    std::string Scene; // the battle scene this level plays in
};
