// Energy over the real game: a battle left after its first wave costs one unit, the main menu's energy panel
// counts it back across a restart of the game, and the refill popup opens from the panel's button.
#include "autoplay/battle_sim.h"
#include "battle_ui/energy_ico.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_and_ticks.h"
#include "menus/popup_manager.h"
#include "progression/energy_stats.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"
#include "progression/reset_energy_popup.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

namespace {

// Plays a short scripted battle on a temporary save folder, then boots the game on the same folder
// and reads the player's energy, the panel's icons and the stored refill target. The folder and
// the fake clock belong to the fixture, so they outlast each run of the game and carry its state
// to the next. Tests call AbandonABattle first, which leaves one unit missing, and then check
// inside the body given to WithMainMenu, because the running game exists only during that call.
// Time moves by the clock alone, and frames must run afterwards for the panel to act on it.
class EnergyScenario : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Saver::Open(data.Path());
        // Must be stored before the first start: with no tutorial step in the save the game boots
        // into the first battle, and the wait for the main menu would fail.
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        Saver::Close();
    }

    // A battle of the first level left while its first wave runs.
    void AbandonABattle() {
        BattleSimOptions options;
        options.Level = "level_01";
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.MaxSimulatedSeconds = 20.0;
        const BattleSimResult result = BattleSim::Run(options);
        // Proves that the 20 second limit cut the battle short, not a win or a loss. ASSERT macros
        // return without a value, so this helper has to stay void.
        ASSERT_FALSE(result.Finished);
    }

    // Starts the game, waits for the main menu and its switch to end, and hands the running game over.
    void WithMainMenu(const std::function<void(GameRuntime&)>& body) {
        GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
        runtime.Boot();
        Engine& engine = runtime.GetEngine();
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                // Early in the start no scene is active yet, so the pointer is tested before the
                // name. The name alone is not enough, as the menu can be active while its loading
                // still runs.
                return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu &&
                       !engine.GetSceneManager().IsLoading();
            },
            600));
        engine.RunFrames(5);
        body(runtime);
    }

    // Tries the path under each root of the active scene and takes the first match. The result is
    // null when no root has it, so callers assert before they use it.
    static EnergyStats* Panel(Engine& engine) {
        for (Transform* root : engine.ActiveScene()->Roots()) {
            if (Transform* panel = root->Find("SafeArea/EnergyStats")) {
                return panel->GetGameObject().GetComponent<EnergyStats>();
            }
        }
        return nullptr;
    }

    TempDir data;
    FakeClock clock;
};

TEST_F(EnergyScenario, ALeftBattleCostsAUnitThatThePanelCountsBackAfterARestart) {
    AbandonABattle();
    std::int64_t period = 0;
    WithMainMenu([&](GameRuntime& runtime) {
        PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
        // Content belongs to this run of the game, so the period is copied out for the clock steps
        // made after the run has ended.
        period = runtime.Content().Economy.TimeForOneEnergyMilliseconds();
        EXPECT_EQ(player.Energy(), player.EnergyTotal() - 1);
        EnergyStats* panel = Panel(runtime.GetEngine());
        ASSERT_NE(panel, nullptr);
        // One icon stands for each unit, full or not. With one unit missing the last icon is the
        // one refilling, and the size check comes before back() is used.
        ASSERT_EQ(static_cast<int>(panel->EnergyIcons().size()), player.EnergyTotal());
        EXPECT_TRUE(panel->EnergyIcons().back()->IsRegen()) << "the missing unit refills";
    });

    // The game is closed while the unit refills, and the device restarts meanwhile.
    clock.Advance(period / 2);
    clock.Reboot();
    // The two halves and 2000 ms pass the whole period even when the halving rounds down: a period
    // of 600001 gives 300000 + 300000 + 2000 = 602000.
    clock.Advance(period / 2 + 2000);

    WithMainMenu([&](GameRuntime& runtime) {
        PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
        runtime.GetEngine().RunFrames(120);
        EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL)) << "the countdown removed the target";
        EXPECT_EQ(player.Energy(), player.EnergyTotal());
        EnergyStats* panel = Panel(runtime.GetEngine());
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->EnergyIcons().back()->IsRegen());
    });
}

// With a total of 5, energy goes to 4 after the battle and 3 after the extra unit, then back to 4
// after one period and 5 after two.
TEST_F(EnergyScenario, ACountdownHoldingAnOlderTargetKeepsTheNewerOne) {
    AbandonABattle();
    WithMainMenu([&](GameRuntime& runtime) {
        PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
        const std::int64_t period = runtime.Content().Economy.TimeForOneEnergyMilliseconds();
        // Spent behind the panel's back, as a battle does: the panel still holds the first target.
        player.SpendEnergy(1);
        // Passes the first target by two seconds, while the one stored by the later spending is
        // still ahead. Removing the key here would lose the second unit's refill.
        clock.Advance(period + 2000);
        runtime.GetEngine().RunFrames(120);
        ASSERT_TRUE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL)) << "the second unit is still refilling";
        EXPECT_EQ(player.Energy(), player.EnergyTotal() - 1);
        clock.Advance(period);
        runtime.GetEngine().RunFrames(120);
        EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
        EXPECT_EQ(player.Energy(), player.EnergyTotal());
    });
}

TEST_F(EnergyScenario, ThePanelsButtonOpensTheRefillPopupWhichMoneyPaysFor) {
    AbandonABattle();
    WithMainMenu([&](GameRuntime& runtime) {
        Container& project = ProjectContext::EnsureStarted();
        PlayerManager& player = project.Resolve<PlayerManager>();
        PopupManager& popups = project.Resolve<PopupManager>();
        Engine& engine = runtime.GetEngine();
        EnergyStats* panel = Panel(engine);
        ASSERT_NE(panel, nullptr);
        panel->GetGameObject().GetTransform().Find("Refill")->GetGameObject().GetComponent<Button>()->Press();
        engine.RunFrames(30);
        // The cast gives null both when no such popup is open and when it has another type, so one
        // assertion covers both.
        auto* popup = dynamic_cast<ResetEnergyPopup*>(popups.LastPopup(PopupKind::ResetEnergyPopup));
        ASSERT_NE(popup, nullptr);
        const int money = player.Money();
        // Without enough money the purchase could not go through, and the checks below would fail
        // for a reason unrelated to the popup.
        ASSERT_GE(money, popup->Price());
        popup->GetGameObject()
            .GetTransform()
            .Find("SafeArea/Content/Buy")
            ->GetGameObject()
            .GetComponent<Button>()
            ->Press();
        engine.RunFrames(30);
        EXPECT_EQ(player.Energy(), player.EnergyTotal());
        // Exactly one unit was missing, so the full refill costs the price of one.
        EXPECT_EQ(player.Money(), money - runtime.Content().Economy.PriceForOneEnergy());
        EXPECT_EQ(popups.LastPopup(PopupKind::ResetEnergyPopup), nullptr);
        EXPECT_TRUE(panel->EnergyIcons().back()->IsShown());
        EXPECT_FALSE(panel->EnergyIcons().back()->IsRegen());
    });
}

} // namespace
