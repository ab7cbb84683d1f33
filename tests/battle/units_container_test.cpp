// The battle pools: reuse by template, the lists by movement type and armour class, and the pooled effects.
#include "battle/effect_templates.h"
#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/hit_enemy_bonus_effect.h"
#include "battle/hp_bar_controller.h"
#include "battle/trail_controller.h"
#include "battle/units_container.h"
#include "tests/support/battle_fixture.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/resources.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the battle pools by object identity: a test spawns an enemy, effect, marker or trail,
// lets it die or play out, and compares addresses to see whether the next request hands the same
// object back. Enemies move between an active and an idle list picked by movement type and armour
// class, while a health bar goes to whichever kind asks next. SetUp lays one straight road and
// begins the battle, so the tests can spawn at once.
bool Contains(const std::vector<EnemyController*>& list, const EnemyController& enemy) {
    return std::find(list.begin(), list.end(), &enemy) != list.end();
}

class UnitsContainerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // At a quarter of a second per frame, four frames make one second; the frame counts in the
        // effect tests rest on this value.
        SetFrameTime(0.25f);
        BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
        Begin();
    }
    static void Kill(EnemyController& enemy) { enemy.TakeDamage(1e9f, DamageType::Universal); }
};

TEST_F(UnitsContainerTest, AnIdleEnemyOfTheSameKindIsReusedAndOtherKindsAreNot) {
    const EnemyKind& a = AddKind("a");
    const EnemyKind& b = AddKind("b");
    EnemyController& first = Spawn(a);
    Kill(first);
    EnemyController& other = Spawn(b);
    EXPECT_NE(&other, &first);
    EXPECT_TRUE(Contains(units->EnemiesGroundBallisticDisable, first));
    EnemyController& again = Spawn(a);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.IsAlive());
    // The killing blow must leave no trace: the reused enemy starts again with its full 100 lives.
    EXPECT_EQ(again.Info()->Hp(), 100.0f);
    EXPECT_EQ(units->EnemiesGroundBallisticActive.size(), 2u);
    EXPECT_TRUE(units->EnemiesGroundBallisticDisable.empty());
}

struct ListCase {
    EnemyType type;
    float ballisticArmor, energyArmor;
    DamageType armorClass;
    std::vector<EnemyController*> UnitsContainer::*active;
    std::vector<EnemyController*> UnitsContainer::*disable;
};

// Water enemies live in lists of their own, so they are reused and found by every searcher's lookup.
TEST_F(UnitsContainerTest, EnemiesLiveInTheListsOfTheirTypeAndArmourClass) {
    // Energy is expected where ballistic armour is the larger, as in 40 against 0, and Ballistic
    // where it is smaller, 0 against 30, or equal, as in 0 against 0 and 10 against 10.
    const ListCase cases[] = {
        {EnemyType::Ground, 0.0f, 0.0f, DamageType::Ballistic, &UnitsContainer::EnemiesGroundBallisticActive,
         &UnitsContainer::EnemiesGroundBallisticDisable},
        {EnemyType::Ground, 40.0f, 0.0f, DamageType::Energy, &UnitsContainer::EnemiesGroundEnergyActive,
         &UnitsContainer::EnemiesGroundEnergyDisable},
        {EnemyType::Air, 10.0f, 10.0f, DamageType::Ballistic, &UnitsContainer::EnemiesAirBallisticActive,
         &UnitsContainer::EnemiesAirBallisticDisable},
        {EnemyType::Air, 40.0f, 0.0f, DamageType::Energy, &UnitsContainer::EnemiesAirEnergyActive,
         &UnitsContainer::EnemiesAirEnergyDisable},
        {EnemyType::Water, 0.0f, 30.0f, DamageType::Ballistic, &UnitsContainer::EnemiesWaterBallisticActive,
         &UnitsContainer::EnemiesWaterBallisticDisable},
        {EnemyType::Water, 40.0f, 0.0f, DamageType::Energy, &UnitsContainer::EnemiesWaterEnergyActive,
         &UnitsContainer::EnemiesWaterEnergyDisable},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ListCase& c = cases[i];
        const EnemyKind& kind = AddKind(fmt::format("kind{}", i), c.type, c.ballisticArmor, c.energyArmor);
        EnemyController& enemy = Spawn(kind);
        EXPECT_EQ(enemy.GetDamageType(), c.armorClass) << "case " << i;
        // Comparing the whole vector also catches a stray second entry. It works because no two
        // rows share a list, so the enemy each row leaves alive stays out of the next row's way.
        EXPECT_EQ(units->*c.active, std::vector<EnemyController*>{&enemy}) << "case " << i;
        // Addresses are compared, so the lookup has to return the container's own list and not a
        // copy with the same contents.
        EXPECT_EQ(&units->GetActiveEnemies(c.type, c.armorClass), &(units->*c.active)) << "case " << i;
        Kill(enemy);
        EXPECT_TRUE((units->*c.active).empty()) << "case " << i;
        EXPECT_TRUE(Contains(units->*c.disable, enemy)) << "case " << i;
        EXPECT_EQ(&Spawn(kind), &enemy) << "case " << i << " was not reused";
    }
    // Live Water and Ground enemies remain from the loop, so the empty result shows that Universal
    // is not a shorthand for both armour classes.
    EXPECT_TRUE(units->GetActiveEnemies(EnemyType::Water, DamageType::Universal).empty());
    EXPECT_TRUE(units->GetActiveEnemies(EnemyType::Ground, DamageType::Universal).empty());
}

TEST_F(UnitsContainerTest, HealthBarsAreSharedByEveryKindAndShowTheFractionLeft) {
    EnemyController& a = Spawn(AddKind("a"), 30.0f);
    const HpBarController* bar = a.Info();
    Kill(a);
    EXPECT_EQ(a.Info(), nullptr);
    // This must be an ASSERT: it also proves that the list is not empty, without which front()
    // below would be undefined.
    ASSERT_NE(std::find(units->EnemiesInfoDisable.begin(), units->EnemiesInfoDisable.end(), bar),
              units->EnemiesInfoDisable.end());
    // Whatever kind comes next takes the first idle bar.
    const HpBarController* first = units->EnemiesInfoDisable.front();
    EnemyController& b = Spawn(AddKind("b"), 50.0f);
    EXPECT_EQ(b.Info(), first);
    EXPECT_EQ(b.Info()->MaxHp(), 50.0f);
    EXPECT_EQ(b.Info()->Fill(), 1.0f);
    b.TakeDamage(20.0f, DamageType::Ballistic);
    // 20 of 50 lives are gone, which leaves 30 / 50 = 0.6; the bar's first child is scaled to the
    // same fraction along x.
    EXPECT_FLOAT_EQ(b.Info()->Fill(), 0.6f);
    EXPECT_FLOAT_EQ(b.Info()->GetTransform().GetChild(0).LocalScale().x, 0.6f);
}

TEST_F(UnitsContainerTest, EffectsAreReusedByTemplateOnceTheyHavePlayed) {
    const Template boom = MakeExplosionTemplate("Spark", 1.0f);
    ExplosionController& first = units->CreateVfx(boom, {1.0f, 2.0f});
    ExplosionController& second = units->CreateVfx(boom, {3.0f, 4.0f}, 2.0f);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.Transform().LocalScale(), Vector3(2.0f, 2.0f, 1.0f));
    ExplosionController& other = units->CreateVfx(Resources::Load("StartVfx"), {0.0f, 0.0f});
    engine.RunFrames(5); // the one-second clip is over
    EXPECT_EQ(ActiveEffects("Spark"), 0);
    EXPECT_EQ(ActiveEffects("StartVfx"), 0);
    // The radius of 2 must not stay on a retired effect, or a later user of it could inherit the
    // size.
    EXPECT_EQ(second.Transform().LocalScale(), Vector3::One());
    ExplosionController& again = units->CreateVfx(boom, {5.0f, 6.0f}, 1.0f, 30.0f);
    EXPECT_TRUE(&again == &first || &again == &second);
    EXPECT_NE(&again, &other);
    EXPECT_EQ(again.Transform().LocalPosition(), Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(again.Transform().LocalRotationZ(), 30.0f);
    EXPECT_EQ(AllEffects("Spark"), 2);
    EXPECT_EQ(ActiveEffects("Spark"), 1);
}

TEST_F(UnitsContainerTest, AnExplosionPlayingAtDoubleSpeedIsGoneInHalfItsClip) {
    ExplosionController::RandomLook fast;
    fast.IsRandomSpeed = true;
    fast.MinSpeed = 2.0f;
    // Equal bounds leave the random speed and size a single possible value, which makes the look
    // exact enough to check.
    fast.MaxSpeed = 2.0f;
    fast.IsRandomSize = true;
    fast.MinSize = 3.0f;
    fast.MaxSize = 3.0f;
    const Template fastBoom = MakeExplosionTemplate("FastBoom", 1.0f, fast);
    ExplosionController& vfx = units->CreateVfx(fastBoom, {0.0f, 0.0f}, 1.5f);
    EXPECT_EQ(vfx.AnimatorSpeed(), 2.0f);
    EXPECT_EQ(vfx.Transform().LocalScale(),
              Vector3(3.0f, 3.0f, 3.0f)); // the random size wins over the radius
    // At speed 2 the one-second clip lasts 0.5 s, which is two frames of 0.25 s. The effect is
    // still active after the second frame and gone after the third.
    engine.RunFrames(2);
    EXPECT_TRUE(vfx.GetGameObject().ActiveSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(vfx.GetGameObject().ActiveSelf());
}

TEST_F(UnitsContainerTest, HitMarkersFollowTheAbilityKindAndPlayOnce) {
    EnemyController& enemy = Spawn(AddKind("hit"));
    HitEnemyBonusEffect& crit = units->CreateHitEnemyEffect(enemy, AbilityTypes::CriticalStrike);
    HitEnemyBonusEffect& armor = units->CreateHitEnemyEffect(enemy, AbilityTypes::ArmorPenetration);
    // Burn has no marker of its own here and gets the ArmorPen one, so only the critical strike
    // looks different among these three.
    HitEnemyBonusEffect& other = units->CreateHitEnemyEffect(enemy, AbilityTypes::Burn);
    EXPECT_EQ(crit.Id(), "Crit");
    EXPECT_EQ(armor.Id(), "ArmorPen");
    EXPECT_EQ(other.Id(), "ArmorPen");
    EXPECT_EQ(crit.GetTransform().LocalPosition().XY(), enemy.CenterPos());
    EXPECT_EQ(units->HitEnemyBonusEffectsActive.size(), 3u);
    engine.RunFrames(3);
    EXPECT_TRUE(units->HitEnemyBonusEffectsActive.empty());
    // One Crit and two ArmorPen markers have played out, so getting crit back shows that reuse
    // goes by marker and not by whichever is idle.
    EXPECT_EQ(&units->CreateHitEnemyEffect(enemy, AbilityTypes::CriticalStrike), &crit);
    EXPECT_NE(&units->CreateNewHitEnemyEffect(AbilityTypes::CriticalStrike), &crit);
}

TEST_F(UnitsContainerTest, ATrailFollowsItsCarrierAndOutlivesItByItsParticles) {
    GameObject& carrier = engine.ProjectScene().CreateGameObject("Rocket");
    TrailController& trail = units->CreateTrail(Resources::Load("Fire"), carrier.GetTransform());
    carrier.GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
    engine.Step();
    EXPECT_EQ(trail.GetTransform().Position(), Vector3(4.0f, 2.0f, 0.0f));
    carrier.SetActive(false);
    engine.Step();
    EXPECT_FALSE(trail.IsEmitting());
    carrier.SetActive(true); // back before the smoke is gone: followed again, but no new smoke
    carrier.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    engine.Step();
    EXPECT_EQ(trail.GetTransform().Position(), Vector3(5.0f, 2.0f, 0.0f));
    EXPECT_FALSE(trail.IsEmitting());
    // These bring the count to five frames, 1.25 s, since the carrier was switched off. The trail
    // retires even though the carrier is active again, with its emission still stopped.
    engine.RunFrames(3);
    EXPECT_FALSE(trail.GetGameObject().ActiveSelf());
    EXPECT_EQ(units->TrailsDisable, std::vector<TrailController*>{&trail});
}

TEST_F(UnitsContainerTest, MissingTemplatesAreReportedByName) {
    Template bare{"Bare", HashCode("Bare"), [](GameObject&) {}};
    try {
        units->CreateNewVfx(bare);
        FAIL() << "a template without an explosion was pooled";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Bare\" has no ExplosionController"), std::string::npos);
    }
    units->SetEnemyTemplateSource(nullptr);
    // The kind is new, so no idle enemy can serve it and the missing template source has to be
    // noticed. EXPECT_THROW also accepts types derived from std::logic_error, such as
    // std::invalid_argument.
    EXPECT_THROW(Spawn(AddKind("orphan")), std::logic_error);
    enemies.EnemyInfo.clear();
    EXPECT_THROW(units->CreateNewEnemyInfo(), std::invalid_argument);
}

} // namespace
