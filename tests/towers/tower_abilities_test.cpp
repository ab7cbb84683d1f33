// Tower abilities at a hit: the chance rule, critical strikes, armour penetration, burn, slow and
// teleportation, on the game's seeded random numbers.
#include "towers/tower_abilities.h"

#include "platform/engine/math/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

UpdateData MakeUpdate(AbilityTypes type, float chancePercent, std::vector<float> values) {
    UpdateData update;
    update.Setting.Type = type;
    update.Setting.ChancePercent = chancePercent;
    update.Setting.Values = std::move(values);
    update.Init(1);
    return update;
}

// Records what the abilities ask of an enemy.
struct FakeEnemy {
    struct Poison {
        float Damage;
        float Time;
        DamageType Type;
    };
    std::vector<Poison> Poisons;
    std::vector<float> SlowEnergy;
    std::vector<float> Teleports;

    void TakePoisonDamage(float damage, float time, DamageType type) {
        Poisons.push_back({damage, time, type});
    }
    void SetSlowEnergyByAbilities(float value) { SlowEnergy.push_back(value); }
    void Teleportation(float timeAgo) { Teleports.push_back(timeAgo); }
};

class TowerAbilitiesTest : public testing::Test {
protected:
    void SetUp() override { Random::Global().Seed(Seed); }
    void TearDown() override { Random::Global().Seed(Seed); }

    // How often the ability fired over many hits.
    static int Fired(const TowerAbilities& ability, int hits) {
        int fired = 0;
        for (int i = 0; i < hits; ++i) {
            fired += ability.IsUseByChance() ? 1 : 0;
        }
        return fired;
    }

    static constexpr std::uint64_t Seed = 1234;
};

TEST_F(TowerAbilitiesTest, ZeroAndFullChancesAlwaysFireWithoutDrawing) {
    for (const float percent : {0.0f, 100.0f, 250.0f}) {
        const UpdateData update = MakeUpdate(AbilityTypes::CriticalStrike, percent, {2});
        const TowerAbilities ability(update);
        Random::Global().Seed(Seed);
        EXPECT_EQ(Fired(ability, 50), 50) << percent;
        // The sequence did not move: the next draw is the seed's first.
        Random fresh(Seed);
        EXPECT_EQ(Random::Global().Value(), fresh.Value()) << percent;
    }
}

TEST_F(TowerAbilitiesTest, ChanceIsAPercentDrawnAnewAtEveryHit) {
    const UpdateData half = MakeUpdate(AbilityTypes::Burn, 50.0f, {3});
    const UpdateData rare = MakeUpdate(AbilityTypes::Burn, 0.5f, {3});
    // Each call follows the draw of the seeded sequence against the chance.
    Random expected(Seed);
    const TowerAbilities ability(half);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ability.IsUseByChance(), expected.Value() <= 0.5f) << "hit " << i;
    }
    const int fired = Fired(ability, 10000);
    EXPECT_GT(fired, 4700);
    EXPECT_LT(fired, 5300);
    // Half a percent is one hit in two hundred, not never and not half of them.
    const int rareFired = Fired(TowerAbilities(rare), 20000);
    EXPECT_GT(rareFired, 60);
    EXPECT_LT(rareFired, 140);
}

TEST_F(TowerAbilitiesTest, CriticalStrikeMultipliesTheDamageWhenItFires) {
    const UpdateData always = MakeUpdate(AbilityTypes::CriticalStrike, 100.0f, {2.5f});
    const UpdateData never = MakeUpdate(AbilityTypes::CriticalStrike, 0.0001f, {2.5f});
    EXPECT_FLOAT_EQ(TowerAbilities(always).CountDamageWithCriticalStrike(12.0f, false), 30.0f);
    EXPECT_FLOAT_EQ(TowerAbilities(never).CountDamageWithCriticalStrike(12.0f, false), 12.0f);
    // A volley whose chances the tower drew already fires whatever the chance.
    EXPECT_FLOAT_EQ(TowerAbilities(never).CountDamageWithCriticalStrike(12.0f, true), 30.0f);
}

TEST_F(TowerAbilitiesTest, ArmorPenetrationSetsTheArmourCoefficientToOne) {
    const UpdateData always = MakeUpdate(AbilityTypes::ArmorPenetration, 0.0f, {});
    const UpdateData never = MakeUpdate(AbilityTypes::ArmorPenetration, 0.0001f, {});
    EXPECT_FLOAT_EQ(TowerAbilities(always).CountArmorDamageCoef(0.4f, false), 1.0f);
    // Armour weakened below nothing by the area tower comes back to 1 as well.
    EXPECT_FLOAT_EQ(TowerAbilities(always).CountArmorDamageCoef(1.25f, false), 1.0f);
    EXPECT_FLOAT_EQ(TowerAbilities(never).CountArmorDamageCoef(0.4f, false), 0.4f);
    EXPECT_FLOAT_EQ(TowerAbilities(never).CountArmorDamageCoef(0.4f, true), 1.0f);
}

TEST_F(TowerAbilitiesTest, BurnSpreadsTheHitDamageOverItsSeconds) {
    const UpdateData burn = MakeUpdate(AbilityTypes::Burn, 100.0f, {3.0f});
    FakeEnemy enemy;
    TowerAbilities(burn).Burn(enemy, 18.0f, DamageType::Energy, false);
    ASSERT_EQ(enemy.Poisons.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.Poisons[0].Damage, 18.0f);
    EXPECT_FLOAT_EQ(enemy.Poisons[0].Time, 3.0f);
    EXPECT_EQ(enemy.Poisons[0].Type, DamageType::Energy);
}

TEST_F(TowerAbilitiesTest, SlowAndTeleportationPassTheirValueWhenTheyFire) {
    const UpdateData slow = MakeUpdate(AbilityTypes::Slow, 100.0f, {6.0f});
    const UpdateData teleport = MakeUpdate(AbilityTypes::Teleportation, 100.0f, {2.0f});
    const UpdateData missedSlow = MakeUpdate(AbilityTypes::Slow, 0.0001f, {6.0f});
    FakeEnemy enemy;
    TowerAbilities(slow).Slow(enemy, false);
    TowerAbilities(teleport).Teleportation(enemy, false);
    TowerAbilities(missedSlow).Slow(enemy, false);
    TowerAbilities(missedSlow).Burn(enemy, 5.0f, DamageType::Ballistic, false);
    EXPECT_EQ(enemy.SlowEnergy, std::vector<float>{6.0f});
    EXPECT_EQ(enemy.Teleports, std::vector<float>{2.0f});
    EXPECT_TRUE(enemy.Poisons.empty());
}

TEST_F(TowerAbilitiesTest, AbilityWithoutValuesReadsZero) {
    const UpdateData bare = MakeUpdate(AbilityTypes::ArmorPenetration, 0.0f, {});
    EXPECT_FLOAT_EQ(TowerAbilities(bare).Value(), 0.0f);
    EXPECT_EQ(TowerAbilities(bare).Type(), AbilityTypes::ArmorPenetration);
}

} // namespace
