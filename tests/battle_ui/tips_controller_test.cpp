// Tips: which are offered by player level and bought upgrade kinds, the next button wrapping round (also on a
// controller that woke before it was configured), and the tip the loading picture shows on a scene switch.
#include "tests/progression/project_fixture.h"

#include "battle_ui/tips_controller.h"
#include "core/loading_screen_builder.h"
#include "progression/lab_updates_events.h"

#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace {

// Builds a loading screen or a bare page in the project scene, feeds its controller hand-made
// rules, and checks which of them it offers. Init filters the rules by saved player level and
// bought upgrade kinds and returns how many are left. SetFirst, the next button and SetRandom then
// choose the one that Tip returns. A test saves its level and starts the project first, then
// builds the controller, and calls Init before it reads any tip.
class TipsControllerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
        container.BindInstance(content.Towers);
        container.BindInstance(content.Updates);
    }
    // The root is made inactive and activated last, so the controller is configured and injected
    // before it wakes. The returned reference is to the controller held by the screen member.
    TipsController& Build(std::vector<TipRule> rules) {
        GameObject& root = engine.ProjectScene().CreateGameObject("Tips", nullptr, false);
        screen = BuildLoadingScreen(root, rules);
        container.InjectGameObject(root);
        root.SetActive(true);
        return *screen.Tips;
    }
    // The text carries the tip's number, so a tip of value 3 reads "tip 3" and different tips have
    // different texts to compare.
    static TipRule Rule(Tips tip, int minLevel, AbilityTypes type = AbilityTypes::None) {
        return {tip, std::string("tip ") + std::to_string(static_cast<int>(tip)), "", minLevel, type};
    }
    // Keeps the order of the rules, so a comparison checks the order as well as the members.
    static std::vector<Tips> Ids(const std::vector<TipRule>& rules) {
        std::vector<Tips> ids;
        for (const TipRule& rule : rules) {
            ids.push_back(rule.Tip);
        }
        return ids;
    }
    // Gives a pointer into the content's own records, or null when no group sells that kind, which
    // the caller has to check.
    const UpdateData* FirstUpdate(AbilityTypes type) const {
        for (const UpdateDatabaseSettings& group : content.Updates.Updates) {
            for (const auto& update : group.Updates) {
                if (update->Setting.Type == type) {
                    return update.get();
                }
            }
        }
        return nullptr;
    }

    LoadingScreen screen;
};

// Minimum levels 0 and 1 pass at player level 1, while 2 does not. The skill tip has level 0 but
// is held back because no upgrade of its kind is bought, so two of four remain.
TEST_F(TipsControllerTest, ANewPlayerSeesOnlyTipsForLevelOneWithoutUpgrades) {
    Saver::Save(Saver::PLAYER_LEVEL, 1);
    StartProject();
    TipsController& tips =
        Build({Rule(Tips::CameraMove, 0), Rule(Tips::DamageType, 1), Rule(Tips::AirType, 2),
               Rule(Tips::Skills, 0, AbilityTypes::X2DamageSkill)});
    EXPECT_EQ(tips.Init(), 2);
    EXPECT_EQ(Ids(tips.TipsActive()), (std::vector<Tips>{Tips::CameraMove, Tips::DamageType}));
}

TEST_F(TipsControllerTest, BuyingAnUpgradeKindAddsItsTipsAtTheNextInit) {
    StartProject();
    TipsController& tips =
        Build({Rule(Tips::CameraMove, 0), Rule(Tips::Skills, 0, AbilityTypes::X2DamageSkill)});
    EXPECT_EQ(tips.Init(), 1);
    const UpdateData* skill = FirstUpdate(AbilityTypes::X2DamageSkill);
    ASSERT_NE(skill, nullptr);
    Saver::Save(Saver::PLAYER_LEVEL, 100);
    player->OnBattleWin(skill->Setting.Price, true); // money and a level high enough for the skill group
    EventManager::Send(LabUpdateBuyedEvent(*skill));
    // The purchase is already known here, yet the list still holds the one tip of the first Init.
    EXPECT_EQ(tips.TipsActive().size(), 1u) << "the list is built at Init only";
    EXPECT_EQ(tips.Init(), 2);
}

TEST_F(TipsControllerTest, NextWrapsRoundAndTheLoadingPictureHasNoNavigation) {
    StartProject();
    TipsController& tips =
        Build({Rule(Tips::CameraMove, 0), Rule(Tips::StartWaveBonus, 0), Rule(Tips::EnemyInfo, 0)});
    ASSERT_EQ(tips.Init(), 3);
    screen.Tip->GetGameObject().SetActive(true);
    tips.SetFirst();
    Button& next = *screen.Tip->GetGameObject()
                        .GetTransform()
                        .Find("Navigation/Next")
                        ->GetGameObject()
                        .GetComponent<Button>();
    std::vector<Tips> seen;
    // The tip is read before each press, so four rounds over three tips read the first, second and
    // third and then the first again.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(tips.Tip().Tip);
        next.Press();
    }
    EXPECT_EQ(seen,
              (std::vector<Tips>{Tips::CameraMove, Tips::StartWaveBonus, Tips::EnemyInfo, Tips::CameraMove}));

    // The choice is random, so the shown text is compared with whatever tip the controller now
    // holds.
    tips.SetRandom();
    EXPECT_FALSE(next.GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen.Tip->GetGameObject()
                  .GetTransform()
                  .Find("Text")
                  ->GetGameObject()
                  .GetComponent<Text>()
                  ->GetText(),
              tips.Tip().Text);
}

// A screen builder that makes the controller under an active parent wakes it before configuring it; its next
// button moves on all the same.
TEST_F(TipsControllerTest, UnderAnActiveParentTheNextButtonStillMovesOn) {
    StartProject();
    GameObject& root = engine.ProjectScene().CreateGameObject("TipsPage");
    // The root is active, so the component wakes inside this call, before Configure has given it a
    // button.
    TipsController& tips = root.AddComponent<TipsController>();
    Button& next = root.CreateChild("Next").AddComponent<Button>();
    TipsController::Settings settings;
    settings.Tips = {Rule(Tips::CameraMove, 0), Rule(Tips::StartWaveBonus, 0)};
    settings.Text = &root.CreateChild("Text").AddComponent<Text>();
    settings.ImageContainer = &root.CreateChild("Images");
    settings.Button = &next;
    tips.Configure(std::move(settings));
    container.InjectGameObject(root);
    ASSERT_EQ(tips.Init(), 2);
    tips.SetFirst();
    next.Press();
    // With two tips, one press reaches the second and the next press wraps to the first.
    EXPECT_EQ(tips.Tip().Tip, Tips::StartWaveBonus);
    next.Press();
    EXPECT_EQ(tips.Tip().Tip, Tips::CameraMove);
}

TEST_F(TipsControllerTest, WithNoAllowedTipNothingIsOffered) {
    StartProject();
    // The rule asks for level 5, which a newly started player has not reached, so Init counts
    // nothing.
    TipsController& tips = Build({Rule(Tips::BonusMenu, 5)});
    EXPECT_EQ(tips.Init(), 0);
}

} // namespace
