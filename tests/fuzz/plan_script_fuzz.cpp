// Fuzzes the battle plan reader: any text is a plan or an error naming where it is off the format.
#include "autoplay/battle_plan.h"

#include "towers/tower_groups_database.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const BattlePlan plan =
            BattlePlan::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        for (const PlanAction& action : plan.Actions()) {
            (void)action.Describe();
        }
        plan.CheckTowers(TowerGroupsDatabase());
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
