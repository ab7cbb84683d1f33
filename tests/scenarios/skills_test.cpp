// The damage and speed skills on the real battle screen, pressed through the input layer: a bought skill
// charges on battle time only, stores a use, runs for its time when tapped and runs out; a skill the lab did
// not sell has no button.
#include "tests/scenarios/ability_battle.h"

#include "abilities/ability_title.h"
#include "abilities/ability_title_container.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace {

struct SkillCase {
    const char* Button;
    const char* Update;
    AbilityTypes Type;
};

class SkillsTest : public testing::TestWithParam<SkillCase> {
protected:
    static bool Flag(AbilityBattle& battle, AbilityTypes type) {
        return type == AbilityTypes::X2DamageSkill ? battle.Abilities().IsDamageX2SkillActive()
                                                   : battle.Abilities().IsSpeedX2SkillActive();
    }
};

// Lab values (20, 2, 5): the first use is ready 10 s after the first wave starts, runs 5 s, and with no use
// left the button charges again from the start.
TEST_P(SkillsTest, ChargesOnBattleTimeRunsForItsTimeWhenTappedAndRunsOut) {
    const SkillCase& skill = GetParam();
    AbilityBattle battle("level_02", {skill.Update});
    SkillButton& button = battle.Skill(skill.Button);
    battle.RunSeconds(3.0f);
    EXPECT_EQ(button.Charge(), 0.0f) << "nothing charges before the first wave";

    battle.StartWave();
    battle.RunSeconds(9.9f);
    EXPECT_FALSE(button.IsReady());
    battle.Driver().Tap(button.GetGameObject());
    EXPECT_FALSE(button.IsRunning()) << "a charging button does not start";
    EXPECT_FALSE(Flag(battle, skill.Type));
    battle.RunSeconds(0.2f);
    ASSERT_TRUE(button.IsReady());
    EXPECT_EQ(button.Count(), 1);
    EXPECT_EQ(battle.Battle().GetAbilityCount(skill.Type), 1);
    EXPECT_EQ(battle.Hud("Bottom/Abilities/" + std::string(skill.Button) + "/Fill")
                  .GetComponent<Image>()
                  ->FillAmount(),
              1.0f);

    battle.Driver().Tap(button.GetGameObject());
    EXPECT_TRUE(button.IsRunning());
    EXPECT_TRUE(Flag(battle, skill.Type));
    EXPECT_EQ(button.Count(), 0);
    EXPECT_EQ(battle.Battle().GetAbilityUseCount(skill.Type), 1);
    battle.RunSeconds(4.9f);
    EXPECT_TRUE(Flag(battle, skill.Type)) << "still running just before its 5 s are up";
    battle.RunSeconds(0.2f);
    EXPECT_FALSE(Flag(battle, skill.Type));
    EXPECT_FALSE(button.IsRunning());
    EXPECT_FALSE(button.IsReady()) << "no use left: charging again";
    EXPECT_LT(button.Charge(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    BothSkills, SkillsTest,
    testing::Values(SkillCase{"DamageX2", "Player_X2DamageSkill_0", AbilityTypes::X2DamageSkill},
                    SkillCase{"SpeedX2", "Player_X2SpeedSkill_0", AbilityTypes::X2SpeedSkill}));

} // namespace
