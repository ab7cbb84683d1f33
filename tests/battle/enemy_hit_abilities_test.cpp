// A hit with tower abilities: critical strikes raise the damage, armour penetration lifts the armour
// coefficient, and the markers show only when an ability changed the hit.
#include "battle/enemy_controller.h"
#include "battle/hp_bar_controller.h"
#include "battle/units_container.h"
#include "tests/support/battle_fixture.h"
#include "towers/tower_abilities.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Drives TakeDamage on freshly spawned enemies and reads two results: the health lost and the
// growth of the active bonus-effect list in the units container. The table test turns each row's
// ability types into live abilities through the fixture's helper, spawns an enemy with that row's
// armour and hits it once. The other two tests cover the last argument, which forces an ability
// whatever its chance, and a second hit on an enemy that a first one has already finished.
struct AbilityCase {
    const char* name;
    float ballisticArmor;
    std::vector<AbilityTypes> abilities; // each always fires; a critical strike doubles
    float expectedLoss;                  // of a 10-point ballistic hit
    int expectedMarkers;
};

class EnemyHitAbilitiesTest : public BattleFixture {
protected:
    UnitsContainer::Abilities Abilities(const std::vector<AbilityTypes>& types) {
        UnitsContainer::Abilities abilities;
        for (const AbilityTypes type : types) {
            // A deque's emplace_back leaves references to earlier elements valid, so the pointers
            // held by abilities from previous calls still hold; a vector could move its elements
            // and break them.
            UpdateData& update = _updates.emplace_back();
            update.Setting.Type = type;
            update.Setting.ChancePercent = 100.0f;
            update.Setting.Values = {2.0f};
            // The size is read after the insertion, so the numbers run 1, 2, 3 and do not repeat
            // within a test, even across calls.
            update.Init(static_cast<int>(_updates.size()));
            abilities.push_back(std::make_shared<TowerAbilities>(update));
        }
        return abilities;
    }

private:
    std::deque<UpdateData> _updates; // the abilities keep pointers to their upgrades
};

TEST_F(EnemyHitAbilitiesTest, AbilitiesChangeTheHitInListOrderAndMarkOnlyARaisedHit) {
    Begin();
    const AbilityCase cases[] = {
        {"no ability", 30.0f, {}, 7.0f, 0},
        {"critical strike", 30.0f, {AbilityTypes::CriticalStrike}, 14.0f, 1},
        {"penetration through armour", 30.0f, {AbilityTypes::ArmorPenetration}, 10.0f, 1},
        {"penetration without armour", 0.0f, {AbilityTypes::ArmorPenetration}, 10.0f, 0},
        {"aura penetration, no marker", 30.0f, {AbilityTypes::ArmorPenetrationArea}, 10.0f, 0},
        {"both", 30.0f, {AbilityTypes::CriticalStrike, AbilityTypes::ArmorPenetration}, 20.0f, 2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const AbilityCase& c = cases[i];
        // Each row gets its own kind and a new enemy, so armour and health lost in one row cannot
        // leak into the next. With 30 percent armour the plain hit costs 10 * 0.7 = 7; penetration
        // makes it 10, and a critical strike on top makes it 20.
        EnemyController& enemy =
            Spawn(AddKind(fmt::format("enemy{}", i), EnemyType::Ground, c.ballisticArmor));
        // The list is shared by the enemies of all rows and may still hold earlier markers, so
        // only the growth is compared.
        const std::size_t markersBefore = units->HitEnemyBonusEffectsActive.size();
        EXPECT_TRUE(enemy.TakeDamage(10.0f, DamageType::Ballistic, Abilities(c.abilities), false)) << c.name;
        EXPECT_NEAR(100.0f - enemy.Info()->Hp(), c.expectedLoss, 1e-4f) << c.name;
        EXPECT_EQ(units->HitEnemyBonusEffectsActive.size() - markersBefore,
                  static_cast<std::size_t>(c.expectedMarkers))
            << c.name;
    }
}

TEST_F(EnemyHitAbilitiesTest, ASpecialHitAppliesAnAbilityWhoseChanceWouldNeverFire) {
    Begin();
    // Declared before the abilities, so it is destroyed after them and their pointer to it stays
    // valid.
    UpdateData update;
    update.Setting.Type = AbilityTypes::ArmorPenetration;
    update.Setting.ChancePercent = 1e-6f; // practically never by chance
    update.Init(1);
    const UnitsContainer::Abilities abilities{std::make_shared<TowerAbilities>(update)};
    EnemyController& drawn = Spawn(AddKind("drawn", EnemyType::Ground, 50.0f));
    EnemyController& forced = Spawn(AddKind("forced", EnemyType::Ground, 50.0f));
    drawn.TakeDamage(10.0f, DamageType::Ballistic, abilities, false);
    // Same ability and armour as the drawn hit; only the last argument differs. Half of the 10
    // points gets through at 50 percent armour, and the forced penetration lets all 10 through.
    forced.TakeDamage(10.0f, DamageType::Ballistic, abilities, true);
    EXPECT_NEAR(100.0f - drawn.Info()->Hp(), 5.0f, 1e-4f);
    EXPECT_NEAR(100.0f - forced.Info()->Hp(), 10.0f, 1e-4f);
}

TEST_F(EnemyHitAbilitiesTest, AGoneEnemyTakesNoHitAndShowsNoMarker) {
    Begin();
    EnemyController& enemy = Spawn(*scout);
    // A hit that finishes the enemy returns false, while the survivable hits in the table above
    // return true.
    EXPECT_FALSE(enemy.TakeDamage(1000.0f, DamageType::Ballistic));
    // Counted after the finishing hit, so whatever that hit added is not blamed on the next one.
    const std::size_t markers = units->HitEnemyBonusEffectsActive.size();
    EXPECT_FALSE(
        enemy.TakeDamage(10.0f, DamageType::Ballistic, Abilities({AbilityTypes::CriticalStrike}), false));
    EXPECT_EQ(units->HitEnemyBonusEffectsActive.size(), markers);
}

} // namespace
