// An enemy kind's statistics as the encyclopedia and the next-wave panel show them: armours only when the
// kind has them, then speed, the kill reward and the movement type, each without a multiplier.
#include "battle/enemy_controller.h"

#include <gtest/gtest.h>

namespace {

using StatType = StatContainer::StatType;

// Feeds hand-built enemy parameters to the static EnemyController::GetStats and compares the whole
// returned list with an expected one. Kind builds the input, the case struct pairs it with a name
// and the expected list, and the parameterised test runs once per case. No battle, spawned enemy
// or shared state is needed, so the cases are independent of each other.
struct EnemyStatsCase {
    const char* Name;
    EnemyParameters Parameters;
    StatContainer::Stats Expected;
};

// Fields not named here keep their defaults, so a case states only the values that the listed
// statistics come from.
EnemyParameters Kind(EnemyType type, float ballistic, float energy, float speed, int price) {
    EnemyParameters parameters;
    parameters.Type = type;
    parameters.BallisticArmorPercent = ballistic;
    parameters.EnergyArmorPercent = energy;
    parameters.Speed = speed;
    parameters.Price = price;
    return parameters;
}

class EnemyStatsTest : public testing::TestWithParam<EnemyStatsCase> {};

TEST_P(EnemyStatsTest, ListsTheKindsStatisticsInDisplayOrder) {
    // Comparing whole lists also catches a wrong order, an extra entry or an armour listed at
    // zero. The floats are compared exactly, which works because the expected numbers are the same
    // literals that went in.
    EXPECT_EQ(EnemyController::GetStats(GetParam().Parameters), GetParam().Expected);
}

// Each expected entry holds a value and a multiplier, the latter 1 throughout. The movement type
// is listed as a number, 0 for Ground and 1 for Air, and the whole-number price becomes a float.
// The flying case has energy armour alone, so its list must begin with that and skip the ballistic
// entry.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyStatsTest,
                         testing::Values(EnemyStatsCase{"Unarmoured",
                                                        Kind(EnemyType::Ground, 0.0f, 0.0f, 2.4f, 6),
                                                        {{StatType::EnemySpeed, {2.4f, 1.0f}},
                                                         {StatType::Price, {6.0f, 1.0f}},
                                                         {StatType::EnemyType, {0.0f, 1.0f}}}},
                                         EnemyStatsCase{"BothArmours",
                                                        Kind(EnemyType::Ground, 25.0f, 5.0f, 1.5f, 10),
                                                        {{StatType::EnemyBallisticArmor, {25.0f, 1.0f}},
                                                         {StatType::EnemyEnergyArmor, {5.0f, 1.0f}},
                                                         {StatType::EnemySpeed, {1.5f, 1.0f}},
                                                         {StatType::Price, {10.0f, 1.0f}},
                                                         {StatType::EnemyType, {0.0f, 1.0f}}}},
                                         EnemyStatsCase{"FlyingWithEnergyArmour",
                                                        Kind(EnemyType::Air, 0.0f, 40.0f, 2.8f, 12),
                                                        {{StatType::EnemyEnergyArmor, {40.0f, 1.0f}},
                                                         {StatType::EnemySpeed, {2.8f, 1.0f}},
                                                         {StatType::Price, {12.0f, 1.0f}},
                                                         {StatType::EnemyType, {1.0f, 1.0f}}}}),
                         [](const testing::TestParamInfo<EnemyStatsCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores and wants no duplicates; hence
                             // case names without spaces.
                             return std::string(info.param.Name);
                         });

} // namespace
