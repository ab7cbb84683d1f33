// The area tower: its values from the lab and the auras, the cloud it lets out only with enemies near and
// at most once per firing animation, each enemy touched once per cloud, its statistics, the poison markers
// it makes ahead, and its template built from content.
#include "tests/towers/area_fixture.h"

#include "battle/trail_controller.h"
#include "towers/tower_abilities.h"
#include "towers/tower_template_settings.h"
#include "towers/tower_values.h"

#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

// Checks area towers on two levels. The value tests hand upgrades and auras straight to
// TowerValues and read back poison, radii and abilities, with no battle running. The others set up
// towers and purchases, call Begin, build the tower, place enemies and step quarter-second frames.
// A cloud is then seen through its shoot sound, its Gas object and the attack timer, and its
// effect through the counters on the enemy.
class AreaTowerValuesTest : public testing::Test {
protected:
    const UpdateData& Upgrade(AbilityTypes type, float value) {
        UpdateData& update = updates.emplace_back();
        update.Setting.Type = type;
        update.Setting.Values = {value};
        update.Init(static_cast<std::int32_t>(updates.size()));
        return update;
    }
    std::shared_ptr<TowerAbilities> Aura(AbilityTypes type, float value) {
        return std::make_shared<TowerAbilities>(Upgrade(type, value));
    }
    static TowerParameters Tower() {
        TowerParameters tower;
        tower.Damage = 7.0f;
        tower.FireSpeed = 1.0f;
        tower.RadiusFire = 2.5f;
        tower.AuraRadius = 3.0f;
        return tower;
    }

    // A deque, because growing at the end leaves references to its elements valid. The first test
    // collects five pointers from Upgrade while the container is still growing; a vector could
    // reallocate and leave the earlier ones dangling.
    std::deque<UpdateData> updates;
};

// A longer poison hurts more in all but not harder per second.
TEST_F(AreaTowerValuesTest, UpgradesScaleThePoisonAndTheRadiiButNotTheGunValues) {
    TowerParameters tower = Tower();
    float poisonDamage = 12.0f;
    float poisonTime = 3.0f;
    // Poison damage and time go in as variables and come back changed. The factor 2 and the
    // upgrades multiply: 12 * 2 * 1.5 * 1.1 = 39.6 over 3 * 1.5 = 4.5 seconds. That is 8.8 a
    // second, the same as 26.4 over 3 seconds without the longer poison.
    TowerValues::SetAreaTowerAbilities(
        tower,
        {&Upgrade(AbilityTypes::PoisonTimeInc, 50.0f), &Upgrade(AbilityTypes::DamageInc, 10.0f),
         &Upgrade(AbilityTypes::RadiusInc, 20.0f), &Upgrade(AbilityTypes::RadiusAreaInc, 10.0f),
         &Upgrade(AbilityTypes::SpeedInc, 100.0f)},
        2.0f, poisonDamage, poisonTime);
    EXPECT_FLOAT_EQ(poisonDamage, 12.0f * 2.0f * 1.5f * 1.1f);
    EXPECT_FLOAT_EQ(poisonTime, 4.5f);
    EXPECT_FLOAT_EQ(tower.RadiusFire, 3.0f);
    EXPECT_FLOAT_EQ(tower.AuraRadius, 3.3f);
    EXPECT_FLOAT_EQ(tower.Damage, 7.0f) << "the cloud does not use the gun damage";
    EXPECT_FLOAT_EQ(tower.FireSpeed, 1.0f) << "nor the fire speed";
    EXPECT_EQ(tower.Abilities.size(), 5u);
}

TEST_F(AreaTowerValuesTest, AurasActOnThePoisonFromTheBaseAndNeverCompound) {
    TowerParameters tower = Tower();
    float poisonDamage = 10.0f;
    float poisonTime = 3.0f;
    TowerValues::SetAreaTowerAbilities(tower, {}, 1.0f, poisonDamage, poisonTime);
    const TowerParameters base = tower;
    // Of the two damage auras the first sets the value, so the poison goes from 10 to 11, not to
    // 15 from the second or to 16 from their sum.
    const std::vector<std::shared_ptr<TowerAbilities>> auras = {
        Aura(AbilityTypes::DamageArea, 10.0f), Aura(AbilityTypes::SpeedArea, 50.0f),
        Aura(AbilityTypes::DamageArea, 50.0f), Aura(AbilityTypes::RadiusArea, 20.0f),
        Aura(AbilityTypes::ArmorPenetrationArea, 0.0f)};
    // The second pass feeds in the results of the first. Working from those instead of from base
    // would give 12.1 poison damage and a radius of 3.6.
    for (int refresh = 0; refresh < 2; ++refresh) {
        TowerValues::UpdateAreaParameters(tower, base, auras, 10.0f, poisonDamage);
        EXPECT_FLOAT_EQ(poisonDamage, 11.0f) << refresh;
        EXPECT_FLOAT_EQ(tower.RadiusFire, 3.0f) << refresh;
        EXPECT_FLOAT_EQ(tower.FireSpeed, 1.0f) << "speed means nothing to a cloud";
        // Damage, speed and radius auras do not enter the ability list. Armour penetration is lent
        // as an ability, and as the same object.
        ASSERT_EQ(tower.Abilities.size(), 1u) << refresh;
        EXPECT_EQ(tower.Abilities[0], auras[4]);
    }
    TowerValues::UpdateAreaParameters(tower, base, {}, 10.0f, poisonDamage);
    EXPECT_FLOAT_EQ(poisonDamage, 10.0f);
    EXPECT_FLOAT_EQ(tower.RadiusFire, 2.5f);
    EXPECT_TRUE(tower.Abilities.empty());
}

class AreaTowerTest : public AreaFixture {
protected:
    // The cast to a reference throws std::bad_cast when the template built another kind of tower,
    // so a wrong registration fails here and not later in a test.
    AreaTower& BuildArea(const TowerParameters& parameters, Vector2 pos = {0.0f, 0.0f}) {
        return dynamic_cast<AreaTower&>(Build(parameters, pos));
    }
};

TEST_F(AreaTowerTest, NoCloudWhileNoEnemyItCanAttackIsInItsRadius) {
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"));
    const EnemyKind& flyer = AddKind("flyer", EnemyType::Air, 0.0f, 0.0f, 0.0f);
    Begin();
    AreaTower& tower = BuildArea(area);
    // At 2.6 the walker is just outside the radius of 2.5, while the flyer is well inside but of a
    // type not searched for, so both reasons for staying quiet are tested at once.
    EnemyController& walker = Place(*ground, {2.6f, 0.0f});
    Place(flyer, {1.0f, 0.0f}); // not in the tower's priority list
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // Checked after each frame: a cloud lasts 1.5 seconds, so one that came early in these
        // three seconds could be hidden again by the end.
        ASSERT_FALSE(tower.Gas()->ActiveSelf()) << frame;
    }
    EXPECT_EQ(Clouds(), 0);
    EXPECT_LE(tower.AttackTimer(), 0.0f);
    EXPECT_EQ(walker.BurningCount(), 0.0f);

    walker.Transform().SetLocalPosition(Vector3(Vector2{2.5f, 0.0f})); // on the radius
    Frames(3);
    EXPECT_EQ(Clouds(), 1);
    EXPECT_TRUE(tower.Gas()->ActiveSelf());
}

// Two turret frames at one a second: the firing animation lasts 1.5 seconds, the tower acts every half
// second, and a cloud comes only once the animation of the previous one is over.
TEST_F(AreaTowerTest, AtMostOneCloudPerFiringAnimation) {
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"));
    Begin();
    AreaTower& tower = BuildArea(area);
    Place(*ground, {1.0f, 0.0f});
    int lastCloudFrame = -100;
    for (int frame = 0; frame < 48; ++frame) {
        // Read before the frame runs, since the frame that lets out a cloud also starts its
        // animation and a later reading would find it playing.
        const bool playing = tower.IsAnimationPlay();
        const int before = Clouds();
        Frames(1);
        if (Clouds() != before) {
            EXPECT_EQ(Clouds(), before + 1) << frame;
            EXPECT_FALSE(playing) << "a cloud while the last one's animation plays, frame " << frame;
            EXPECT_GE(frame - lastCloudFrame, 6) << "1.5 seconds apart at least";
            lastCloudFrame = frame;
        }
    }
    // Keeps the loop from passing with no clouds at all. The 48 frames are 12 seconds, room for at
    // most 8 clouds.
    EXPECT_GE(Clouds(), 5) << "the enemy stays, so clouds keep coming";
}

// Ten turret frames: one cloud in the first nine seconds, acting 1.5 seconds while the tower steps every
// 0.75 seconds at these frame times.
TEST_F(AreaTowerTest, AnEnemyInTheRadiusForAWholeCloudIsPoisonedSlowedAndStrippedOnce) {
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"), CloudSettings(), 10);
    Begin();
    AreaTower& tower = BuildArea(area);
    EnemyController& enemy = Place(*ground, {1.0f, 0.0f});
    Frames(7);
    EXPECT_LT(enemy.SlowCoef(), 1.0f);
    // Sixteen frames in all make 4 seconds: past the 1.5-second cloud but well within the
    // 9.5-second animation, so no second cloud can add to the counts.
    Frames(9);
    ASSERT_EQ(Clouds(), 1);
    EXPECT_LE(tower.AttackTimer(), 0.0f) << "the cloud is over";
    EXPECT_EQ(enemy.BurningCount(), 1.0f);
    EXPECT_EQ(enemy.ArmorWeakeningCount(), 2.0f) << "ballistic and energy, once each";
    EXPECT_FLOAT_EQ(enemy.BallisticArmorCoef(), 1.15f);
    EXPECT_FLOAT_EQ(enemy.EnergyArmorCoef(), 1.1f);

    Frames(30); // the animation is over, the enemy still there, and the next cloud acts
    EXPECT_EQ(Clouds(), 2);
    // The first poison lasts 30 seconds and still runs at 11.5, so both poisons are counted.
    EXPECT_EQ(enemy.BurningCount(), 2.0f) << "a new cloud touches it again";
}

TEST_F(AreaTowerTest, AnEnemyWalkingInWhileACloudActsIsTouchedOnceByIt) {
    AreaTower::Settings settings = CloudSettings();
    settings.AttackTime = 3.0f;
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"), settings, 10);
    Begin();
    BuildArea(area);
    EnemyController& standing = Place(*ground, {1.0f, 0.0f});
    EnemyController& walker = Place(*ground, {4.0f, 0.0f});
    Frames(6);
    ASSERT_EQ(standing.BurningCount(), 1.0f);
    walker.Transform().SetLocalPosition(Vector3(Vector2{1.5f, 0.0f}));
    // Three more seconds let the cloud run out, while the 9.5-second animation holds back the
    // next. A second poison on either enemy could then come only from this one cloud.
    Frames(12);
    EXPECT_EQ(Clouds(), 1);
    EXPECT_EQ(walker.BurningCount(), 1.0f);
    EXPECT_EQ(standing.BurningCount(), 1.0f);
}

struct StatsCase {
    const char* name;
    bool damageAura; // the tower owns a 50 percent damage aura, which also covers itself
    StatContainer::Stats stats;
};

std::ostream& operator<<(std::ostream& out, const StatsCase& c) {
    return out << c.name;
}

class AreaTowerStatsTest : public AreaTowerTest, public testing::WithParamInterface<StatsCase> {};

TEST_P(AreaTowerStatsTest, PoisonPerSecondSlowRadiusAndTheAuraRadiusOnceADamageAuraIsOwned) {
    AreaTower::Settings settings = CloudSettings();
    // Three seconds make the shown poison 12 / 3 = 4 a second; the fixture's 30 would give 0.4.
    // With the 50 percent aura the tower covers itself and shows 12 * 1.5 / 3 = 6.
    settings.PoisonTime = 3.0f;
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"), settings);
    if (GetParam().damageAura) {
        Buy(area, AbilityTypes::DamageArea, 50.0f);
    }
    Begin();
    // The slow stat is the 20 of SlowDamagePercent, not the 40 of SlowDamage.
    EXPECT_EQ(BuildArea(area).GetStats(*lab), GetParam().stats);
}

INSTANTIATE_TEST_SUITE_P(Lab, AreaTowerStatsTest,
                         testing::Values(StatsCase{"Plain",
                                                   false,
                                                   {{StatContainer::StatType::DamageEnergy, {4.0f, 1.0f}},
                                                    {StatContainer::StatType::SlowDamage, {20.0f, 1.0f}},
                                                    {StatContainer::StatType::Radius, {2.5f, 1.0f}}}},
                                         StatsCase{"WithDamageAura",
                                                   true,
                                                   {{StatContainer::StatType::DamageEnergy, {6.0f, 1.0f}},
                                                    {StatContainer::StatType::SlowDamage, {20.0f, 1.0f}},
                                                    {StatContainer::StatType::Radius, {2.5f, 1.0f}},
                                                    {StatContainer::StatType::AuraRadius, {3.0f, 1.0f}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaTowerTest, PoisonMarkersAreMadeAhead) {
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"));
    Begin();
    AreaTower& tower = BuildArea(area);
    // Compared as a difference, since the list may already hold trails. Asserting the size also
    // keeps back() off an empty list.
    const std::size_t before = units->TrailsDisable.size();
    tower.CreatePreLoadObjects();
    ASSERT_EQ(units->TrailsDisable.size(), before + 4);
    EXPECT_EQ(units->TrailsDisable.back()->Id(), "Fire");
}

TEST_F(AreaTowerTest, ASoldTowerHidesItsCloudAndComesBackWithoutOne) {
    const TowerParameters& area = AddAreaTower(MakeAreaParameters("area"));
    Begin();
    AreaTower& tower = BuildArea(area);
    Place(*ground, {1.0f, 0.0f});
    Frames(3);
    ASSERT_TRUE(tower.Gas()->ActiveSelf());
    ASSERT_GT(tower.AttackTimer(), 0.0f);
    Sell(tower);
    // ActiveSelf reads the object's own flag, which switching off the parent does not change, so
    // the tower has to hide the cloud itself.
    EXPECT_FALSE(tower.Gas()->ActiveSelf());
    // Built out of reach of the enemy, and no frame has run since, so a cloud or a running timer
    // could only be left over from before the sale.
    AreaTower& again = BuildArea(area, {5.0f, 5.0f});
    ASSERT_EQ(&again, &tower) << "the pool hands the same tower out again";
    EXPECT_LE(again.AttackTimer(), 0.0f);
    EXPECT_FALSE(again.Gas()->ActiveSelf());
}

TEST_F(AreaTowerTest, TheTemplateFromContentCarriesItsValuesItsCloudAndTheAuraViews) {
    TowerTemplateSettings settings;
    settings.Kind = TowerKind::Area;
    settings.Effects = {{"gas", "gas_cloud"}};
    settings.Values = {{"attackTime", 1.0f},
                       {"slowDamage", 4.0f},
                       {"slowDamagePercent", 20.0f},
                       {"poisonDamage", 12.0f},
                       {"poisonTime", 3.0f},
                       {"ballisticArmorDamagePercent", 15.0f},
                       {"energyArmorDamagePercent", 15.0f},
                       {"armorDamageTime", 3.0f}};
    // Added without AddAreaTower, which would also register the fixture's own template; here the
    // one made from content is under test.
    const TowerParameters& area = towers.AddTower(MakeAreaParameters("area_tower_1"));
    towers.Groups.push_back({{&area}});
    std::optional<Template> templ = MakeAreaTowerTemplate(area, settings);
    ASSERT_TRUE(templ.has_value());
    Resources::Register(*templ);
    Begin();
    AreaTower& tower = BuildArea(area);
    EXPECT_EQ(tower.GetStats(*lab),
              (StatContainer::Stats{{StatContainer::StatType::DamageEnergy, {4.0f, 1.0f}},
                                    {StatContainer::StatType::SlowDamage, {20.0f, 1.0f}},
                                    {StatContainer::StatType::Radius, {2.5f, 1.0f}}}));
    EXPECT_NE(tower.AuraIconsView(), nullptr);
    EXPECT_NE(tower.HasAuraEffectView(), nullptr);
    ASSERT_NE(tower.Gas(), nullptr);
    const SpriteRenderer* cloud = tower.Gas()->GetComponent<SpriteRenderer>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->SortingLayer(), FieldLayers::Effects);
    EXPECT_FALSE(tower.Gas()->ActiveSelf());

    EnemyController& enemy = Place(*ground, {1.0f, 0.0f});
    Frames(3);
    ASSERT_TRUE(tower.Gas()->ActiveSelf());
    EXPECT_EQ(cloud->SpriteId(), "gas_cloud/f0");
    Frames(5); // the cloud acted one second; the firing animation still plays
    // Eight frames are 2 seconds, less than the poison's 3, so it is still counted after the
    // 1-second cloud has gone.
    EXPECT_EQ(enemy.BurningCount(), 1.0f);
    EXPECT_FALSE(tower.Gas()->ActiveSelf()) << "the cloud's frames ran out with the cloud";
}

TEST_F(AreaTowerTest, AuraViewsNeedATowerAndAreAddedOnce) {
    Begin();
    GameObject& bare = engine.GetSceneManager().ActiveScene()->CreateGameObject("Bare", nullptr, false);
    // The refused call goes first on the same object, so the final count also shows that it left
    // no row behind.
    EXPECT_THROW(AddAuraViews(bare), std::invalid_argument);
    bare.AddComponent<MachineGunTower>();
    AddAuraViews(bare);
    AddAuraViews(bare);
    int rows = 0;
    for (const Transform* child : bare.GetTransform().Children()) {
        rows += child->GetGameObject().Name() == "AuraIcons" ? 1 : 0;
    }
    EXPECT_EQ(rows, 1);
}

} // namespace
