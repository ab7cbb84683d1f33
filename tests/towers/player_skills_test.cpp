// The player's two skills as the field feels them: while double damage runs every hit an enemy takes is
// doubled, and while double fire rate runs a turret's cooldown runs twice as fast; either way a known enemy
// dies in half the time, to within one shot.
#include "tests/towers/tower_fixture.h"

#include "abilities/player_abilities_manager.h"
#include "battle/enemy_controller.h"

#include "platform/engine/game_object.h"

#include <gtest/gtest.h>

namespace {

struct SkillCase {
    const char* Name;
    AbilityTypes Type;
};

class PlayerSkillsTest : public TowerFixture, public testing::WithParamInterface<SkillCase> {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        abilities =
            &engine.ProjectScene().CreateGameObject("Abilities").AddComponent<PlayerAbilitiesManager>();
        container.BindInstance(*abilities);
    }
    PlayerAbilitiesManager* abilities = nullptr;
};

// Two seconds of fire at a tough enemy standing in range, without the skill and then with it: the damage
// doubles, give or take the one shot that falls on the window's edge.
TEST_P(PlayerSkillsTest, TheDamageDealtInAGivenTimeDoubles) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.Damage = 1.0f;
    const TowerParameters& gun = AddMachineGun(parameters);
    const EnemyKind& post = AddKind("post", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
    Begin();
    Build(gun, {0.0f, 0.0f});
    EnemyController& target = Place(post, {3.0f, 0.0f}, 1000.0f);
    Frames(1);
    const auto taken = [&](bool skill) {
        abilities->SetActivateSkill(GetParam().Type, skill);
        const float before = Hp(target);
        Frames(8);
        return before - Hp(target);
    };
    const float plain = taken(false);
    const float fast = taken(true);
    const float shot = 1.0f; // of the unarmoured post
    ASSERT_GT(plain, 0.0f);
    EXPECT_NEAR(fast, 2.0f * plain, GetParam().Type == AbilityTypes::X2SpeedSkill ? shot : 0.0f);
    EXPECT_FLOAT_EQ(taken(false), plain) << "back to the plain rate once the skill ends";
}

INSTANTIATE_TEST_SUITE_P(BothSkills, PlayerSkillsTest,
                         testing::Values(SkillCase{"DoubleDamage", AbilityTypes::X2DamageSkill},
                                         SkillCase{"DoubleFireRate", AbilityTypes::X2SpeedSkill}),
                         [](const testing::TestParamInfo<SkillCase>& info) {
                             return std::string(info.param.Name);
                         });

// The other kinds are not skills: the flags stay down.
TEST(PlayerAbilitiesManager, OnlyTheTwoSkillsRaiseAFlag) {
    Engine engine;
    PlayerAbilitiesManager& abilities =
        engine.ProjectScene().CreateGameObject("Abilities").AddComponent<PlayerAbilitiesManager>();
    for (const AbilityTypes type : {AbilityTypes::SupportDamage, AbilityTypes::SupportSlow,
                                    AbilityTypes::DamageInc, AbilityTypes::X2DamageSkillUpdate}) {
        abilities.SetActivateSkill(type, true);
    }
    EXPECT_FALSE(abilities.IsDamageX2SkillActive());
    EXPECT_FALSE(abilities.IsSpeedX2SkillActive());
    abilities.SetActivateSkill(AbilityTypes::X2SpeedSkill, true);
    EXPECT_TRUE(abilities.IsSpeedX2SkillActive());
    EXPECT_FALSE(abilities.IsDamageX2SkillActive());
}

} // namespace
