// The damage and speed skills on the real battle screen, pressed through the input layer: a bought skill
// charges on battle time only, stores a use, runs for its time when tapped and runs out; a skill the lab did
// not sell has no button.
#include "tests/scenarios/ability_battle.h"

#include "abilities/ability_title.h"
#include "abilities/ability_title_container.h"
#include "battle/battle_events.h"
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

namespace {

// The improvement of 20 percent makes the 5 s run 6 s, that of 40 percent 7 s.
TEST(Skills, TheBoughtImprovementLengthensTheRun) {
    {
        AbilityBattle improved("level_02", {"Player_X2DamageSkill_0", "Player_X2DamageSkillUpdate_0"});
        EXPECT_FLOAT_EQ(improved.Skill("DamageX2").TimeActive(), 6.0f);
    }
    AbilityBattle best("level_02", {"Player_X2DamageSkill_0", "Player_X2DamageSkillUpdate_0",
                                    "Player_X2DamageSkillUpdate_1"});
    EXPECT_FLOAT_EQ(best.Skill("DamageX2").TimeActive(), 7.0f);
    EXPECT_FLOAT_EQ(best.Skill("SpeedX2").TimeActive(), 0.0f) << "the speed skill was not bought";
}

TEST(Skills, ASkillTheLabDidNotSellHasNoButton) {
    AbilityBattle battle("level_02", {"Player_X2SpeedSkill_0"});
    EXPECT_FALSE(battle.Hud("Bottom/Abilities/DamageX2").ActiveSelf());
    EXPECT_FALSE(battle.Hud("Bottom/Abilities/SupportDamage").ActiveSelf());
    EXPECT_TRUE(battle.Hud("Bottom/Abilities/SpeedX2").ActiveSelf());
}

// A use bought while the skill runs waits: the button is ready the moment the run ends. A tap on a charging
// button says it is charging for a second; a tap while the skill runs does nothing.
TEST(Skills, AUseBoughtDuringARunIsReadyWhenTheRunEnds) {
    AbilityBattle battle("level_02", {"Player_X2DamageSkill_0"});
    SkillButton& button = battle.Skill("DamageX2");
    battle.StartWave();
    battle.Driver().Tap(button.GetGameObject());
    AbilityTitleContainer& titles = battle.Abilities().AbilityTitleContainer();
    const auto shownTitles = [&titles] {
        std::vector<std::string> shown;
        for (const Transform* slot : titles.GetTransform().Children()) {
            for (const Transform* child : slot->Children()) {
                if (child->GetGameObject().ActiveSelf()) {
                    shown.push_back(child->GetGameObject().GetComponent<AbilityTitle>()->Text());
                }
            }
        }
        return shown;
    };
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"Charging..."});
    battle.RunSeconds(0.9f);
    EXPECT_EQ(shownTitles().size(), 1u);
    // It swells in (0.34 s), stays a second and shrinks away (0.34 s).
    battle.RunSeconds(1.1f);
    EXPECT_TRUE(shownTitles().empty()) << "the wait title goes after its second";

    battle.RunSeconds(8.5f);
    ASSERT_TRUE(button.IsReady());
    battle.Driver().Tap(button.GetGameObject());
    ASSERT_TRUE(button.IsRunning());
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"Double damage"});
    battle.Driver().Tap(button.GetGameObject());
    EXPECT_TRUE(button.IsRunning());
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"Double damage"}) << "no wait title while it runs";

    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::X2DamageSkill));
    EXPECT_EQ(button.Count(), 1);
    EXPECT_TRUE(button.IsRunning()) << "the run goes on";
    battle.RunSeconds(5.0f);
    EXPECT_FALSE(button.IsRunning());
    EXPECT_TRUE(button.IsReady()) << "ready at once with the bought use";
    EXPECT_FALSE(battle.Abilities().IsDamageX2SkillActive());
}

} // namespace
