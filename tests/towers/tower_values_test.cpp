// A tower's values: the level's balance coefficient, the chain's lab upgrades folded into the base, the
// auras of neighbours laid over it, and the derived timing and refunds.
#include "towers/tower_values.h"

#include "towers/tower_abilities.h"
#include "towers/tower_groups_database.h"

#include "platform/engine/hash.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Checks how a tower's values are built up in stages. SetTowerAbilities folds the balance
// coefficient and the upgrades into the record; a copy taken at that point is the base, and
// UpdateParameters works the tower out again from that base and the current auras.
// SetAdditionalParameterValues derives the search radius, shot time and refunds from the result.
// The helpers supply upgrades and auras whose settings live in one shared deque.
class TowerValuesTest : public testing::Test {
protected:
    const UpdateData& Upgrade(AbilityTypes type, float value, float chancePercent = 0.0f) {
        UpdateData& update = updates.emplace_back();
        update.Setting.Type = type;
        update.Setting.Values = {value};
        update.Setting.ChancePercent = chancePercent;
        // Init comes after the setting is filled in; the number it gets starts at 1, as the new
        // entry is already counted in the size.
        update.Init(static_cast<std::int32_t>(updates.size()));
        return update;
    }
    std::shared_ptr<TowerAbilities> Aura(AbilityTypes type, float value) {
        return std::make_shared<TowerAbilities>(Upgrade(type, value));
    }

    static TowerParameters Tower(float damage) {
        TowerParameters tower;
        tower.Id = "gun_1";
        tower.HashCode = HashCode(tower.Id);
        tower.Damage = damage;
        tower.FireSpeed = 2.0f;
        tower.RadiusFire = 4.0f;
        tower.AuraRadius = 2.0f;
        tower.Price = 45;
        return tower;
    }

    // A deque keeps references valid when it grows at the end; tests take the addresses of several
    // upgrades in one list, which a growing vector could leave dangling.
    std::deque<UpdateData> updates; // the catalogue the abilities point into
};

// Damage 10 * 1.5 (balance) * 1.2 (upgrade) = 18, then * 1.5 (aura) = 27, then * 2 (critical) =
// 54.
TEST_F(TowerValuesTest, DamageChainOfTheWorkedExample) {
    TowerParameters tower = Tower(10.0f);
    const std::vector<TowerBalanceSpesial> balance = {{HashCode("laser_1"), 3.0f}, {tower.HashCode, 1.5f}};
    const float coef = TowerValues::GetSpecialBalanceDamageCoef(balance, tower.HashCode);
    TowerValues::SetTowerAbilities(tower, {&Upgrade(AbilityTypes::DamageInc, 20.0f)}, coef);
    EXPECT_FLOAT_EQ(tower.Damage, 18.0f);

    const TowerParameters base = tower;
    TowerValues::UpdateParameters(tower, base, {Aura(AbilityTypes::DamageArea, 50.0f)});
    EXPECT_FLOAT_EQ(tower.Damage, 27.0f);

    // A chance of 100 percent makes the strike certain, so the result doesn't hang on a random
    // roll.
    const TowerAbilities critical(Upgrade(AbilityTypes::CriticalStrike, 2.0f, 100.0f));
    EXPECT_FLOAT_EQ(critical.CountDamageWithCriticalStrike(tower.Damage, false), 54.0f);
}

TEST_F(TowerValuesTest, LevelWithoutEntryForTheTowerLeavesItsDamage) {
    const std::vector<TowerBalanceSpesial> balance = {{HashCode("laser_1"), 3.0f}};
    EXPECT_FLOAT_EQ(TowerValues::GetSpecialBalanceDamageCoef(balance, HashCode("gun_1")), 1.0f);
    EXPECT_FLOAT_EQ(TowerValues::GetSpecialBalanceDamageCoef({}, HashCode("gun_1")), 1.0f);
    // The first entry of the tower counts.
    const std::vector<TowerBalanceSpesial> twice = {{HashCode("gun_1"), 0.8f}, {HashCode("gun_1"), 2.0f}};
    EXPECT_FLOAT_EQ(TowerValues::GetSpecialBalanceDamageCoef(twice, HashCode("gun_1")), 0.8f);
}

// 100 * 1.1 * 1.2 = 132; adding the percentages first would give 130.
TEST_F(TowerValuesTest, UpgradesOfOneKindCompound) {
    TowerParameters tower = Tower(100.0f);
    TowerValues::SetTowerAbilities(
        tower, {&Upgrade(AbilityTypes::DamageInc, 10.0f), &Upgrade(AbilityTypes::DamageInc, 20.0f)}, 1.0f);
    EXPECT_FLOAT_EQ(tower.Damage, 132.0f);
}

// Speed goes 2 * 1.5 = 3, fire radius 4 * 1.25 = 5 and aura radius 2 * 2 = 4; the critical strike
// and energy upgrades change none of these numbers.
TEST_F(TowerValuesTest, EachStatisticUpgradeRaisesItsOwnValueOnly) {
    TowerParameters tower = Tower(10.0f);
    TowerValues::SetTowerAbilities(
        tower,
        {&Upgrade(AbilityTypes::SpeedInc, 50.0f), &Upgrade(AbilityTypes::RadiusInc, 25.0f),
         &Upgrade(AbilityTypes::RadiusAreaInc, 100.0f), &Upgrade(AbilityTypes::CriticalStrike, 3.0f, 10.0f),
         &Upgrade(AbilityTypes::EnergyAdd, 1.0f)},
        1.0f);
    EXPECT_FLOAT_EQ(tower.Damage, 10.0f);
    EXPECT_FLOAT_EQ(tower.FireSpeed, 3.0f);
    EXPECT_FLOAT_EQ(tower.RadiusFire, 5.0f);
    EXPECT_FLOAT_EQ(tower.AuraRadius, 4.0f);
    // Every upgrade travels with the tower's hits, in order; the ones towers do not know are ignored there.
    ASSERT_EQ(tower.Abilities.size(), 5u);
    EXPECT_EQ(tower.Abilities[3]->Type(), AbilityTypes::CriticalStrike);
}

// List order decides, not strength: damage is 100 * 1.15 = 115 although a 25 percent aura follows.
TEST_F(TowerValuesTest, OnlyTheFirstAuraOfAKindCounts) {
    TowerParameters tower = Tower(100.0f);
    TowerValues::SetTowerAbilities(tower, {}, 1.0f);
    const TowerParameters base = tower;
    TowerValues::UpdateParameters(
        tower, base,
        {Aura(AbilityTypes::DamageArea, 15.0f), Aura(AbilityTypes::SpeedArea, 50.0f),
         Aura(AbilityTypes::DamageArea, 25.0f), Aura(AbilityTypes::RadiusArea, 50.0f)});
    EXPECT_FLOAT_EQ(tower.Damage, 115.0f);
    EXPECT_FLOAT_EQ(tower.FireSpeed, 3.0f);
    EXPECT_FLOAT_EQ(tower.RadiusFire, 6.0f);
    EXPECT_FLOAT_EQ(tower.AuraRadius, 2.0f);
}

// UpdateParameters puts the penetration aura among the tower's abilities as the same object,
// behind the upgrade from the base; the damage aura only raises the number, from 12 to 18, and
// isn't listed. An update without auras then falls back to the base.
TEST_F(TowerValuesTest, BorrowedArmorPenetrationIsSharedAndGoesWithItsAura) {
    TowerParameters tower = Tower(10.0f);
    TowerValues::SetTowerAbilities(tower, {&Upgrade(AbilityTypes::DamageInc, 20.0f)}, 1.0f);
    const TowerParameters base = tower;
    const std::shared_ptr<TowerAbilities> penetration = Aura(AbilityTypes::ArmorPenetrationArea, 0.0f);

    TowerValues::UpdateParameters(tower, base, {Aura(AbilityTypes::DamageArea, 50.0f), penetration});
    ASSERT_EQ(tower.Abilities.size(), 2u);
    EXPECT_EQ(tower.Abilities[1], penetration);

    TowerValues::UpdateParameters(tower, base, {});
    EXPECT_FLOAT_EQ(tower.Damage, base.Damage);
    EXPECT_FLOAT_EQ(tower.FireSpeed, base.FireSpeed);
    EXPECT_FLOAT_EQ(tower.RadiusFire, base.RadiusFire);
    EXPECT_EQ(tower.Abilities, base.Abilities);
}

// The speed upgrade must be folded in first: the shot time is 1 / 4 = 0.25 s from the raised speed
// and would be 0.5 s from the original 2. The search radius is 4 + 0.5, and 45 / 2 = 22.5 goes to
// the even 22 for both refunds.
TEST_F(TowerValuesTest, DerivedValuesFollowRadiusSpeedAndPrices) {
    TowerGroupsDatabase database;
    database.SellPriceDecreaseCoef = 2.0f;
    database.RadiusSearchAdditional = 0.5f;
    TowerParameters& tower = database.AddTower(Tower(10.0f));
    database.Groups.push_back({{&tower}});
    TowerValues::SetTowerAbilities(tower, {&Upgrade(AbilityTypes::SpeedInc, 100.0f)}, 1.0f);
    TowerValues::SetAdditionalParameterValues(tower, database);
    EXPECT_FLOAT_EQ(tower.RadiusSearch, 4.5f);
    EXPECT_FLOAT_EQ(tower.TimeToShoot, 0.25f);
    EXPECT_EQ(tower.SellPrice, 22);
    EXPECT_EQ(tower.DowngradePrice, 22);
}

} // namespace
