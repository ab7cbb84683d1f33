// A new player's first steps through the real game and only the real input path: the first level won with the
// greedy bot, the win menu's continue to the main menu, the lab's first upgrade bought with the reward, level
// 2 chosen in the list, started with the play button and won. The store holds each step's result.
#include "autoplay/battle_sim.h"
#include "autoplay/battle_trace.h"
#include "autoplay/greedy_bot.h"
#include "autoplay/input_driver.h"
#include "autoplay/menu_taps.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup_manager.h"
#include "progression/level_stats_data.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/main_menu_fixture.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "tests/support/project_service.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NewPlayerPathTest : public MainMenuFixture {};

GameObject& MenuObject(Engine& engine, const std::string& path) {
    const Container& menu = *SceneContext::ForScene(*engine.ActiveScene());
    Transform* found = menu.Resolve<MainMenuManager>().GetTransform().Find(path);
    if (!found) {
        throw std::runtime_error("the main menu has no " + path);
    }
    return found->GetGameObject();
}

bool InScene(Engine& engine, const std::string& name) {
    return engine.ActiveScene()->Name() == name &&
           !ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess();
}

// Plays the running battle with the greedy bot through its taps until it ends.
BattleState PlayWithGreedyBot(Engine& engine, const EnemyLevelDatabaseSettings& level) {
    const Container& scene = *SceneContext::ForScene(*engine.ActiveScene());
    const auto& battle = scene.Resolve<BattleManager>();
    BattleTrace tracer(battle, scene.Resolve<UnitsContainer>(), nullptr);
    MenuTaps taps(engine, scene, [&tracer] { tracer.AfterFrame(); });
    GreedyBot bot(level, tracer);
    const auto over = [&] {
        return battle.BattleState() == BattleState::BattleWin ||
               battle.BattleState() == BattleState::BattleLose;
    };
    bot.Act(taps);
    if (const Refusal refused = taps.PressStartWave()) {
        ADD_FAILURE() << "cannot start the first wave: " << *refused;
        return battle.BattleState();
    }
    for (int frame = 0; !over() && frame < 60 * 60 * 20; ++frame) {
        bot.Act(taps);
        engine.Step();
        tracer.AfterFrame();
    }
    return battle.BattleState();
}

TEST_F(NewPlayerPathTest, FirstWinThenTheLabsFirstUpgradeThenTheSecondLevelChosenAndWon) {
    BattleSimOptions options;
    options.Level = "level_01";
    options.Seed = 5;
    options.DataFolder = data.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    options.Bot = SimBot::Greedy;
    bool reachedTheEnd = false;
    options.AfterEnd = [&](GameRuntime& game) {
        Engine& engine = game.GetEngine();
        const auto& levels = game.Content().Campaign.Levels;
        ASSERT_GT(ProjectService<PlayerManager>().LoadLevel(levels[0].HashCode).Scores, 0)
            << "level 1 is stored as won";

        engine.RunFrames(12 * 60); // the first win shows what it unlocked before its buttons
        InputDriver(engine).Tap(PopupPart(PopupKind::WinMenu, "SafeArea/Content/Buttons/Continue"));
        ASSERT_TRUE(engine.RunUntil([&] { return InScene(engine, SceneNames::MainMenu); }, 60 * 20));
        engine.RunFrames(60);

        // The lab tab opens on the main group's first card, which the reward pays for.
        InputDriver(engine).Tap(MenuObject(engine, "SafeArea/TabBar/LabTab"));
        engine.RunFrames(60);
        const Container& menu = *SceneContext::ForScene(*engine.ActiveScene());
        const LabBuyButton& buy = menu.Resolve<MainMenuManager>().LabMenu()->BuyButton();
        const UpdateData* first = buy.UpdateDataCurrent();
        ASSERT_NE(first, nullptr);
        PlayerManager& player = ProjectService<PlayerManager>();
        const int moneyBefore = player.Money();
        ASSERT_GE(moneyBefore, first->Setting.Price);
        InputDriver(engine).Tap(MenuObject(engine, "SafeArea/Pages/LabPage/Buy"));
        engine.RunFrames(30);
        EXPECT_EQ(player.Money(), moneyBefore - first->Setting.Price);
        const auto bought = Saver::LoadList<int>(Saver::UPDATES_LIST);
        ASSERT_TRUE(bought.has_value());
        EXPECT_NE(std::find(bought->begin(), bought->end(), first->HashCode), bought->end())
            << "the store holds the bought upgrade";
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), moneyBefore - first->Setting.Price);

        // Back on the level list, level 2 is the start panel; the play button starts it.
        InputDriver(engine).Tap(MenuObject(engine, "SafeArea/TabBar/LevelsTab"));
        engine.RunFrames(60);
        InputDriver(engine).Tap(MenuObject(engine, "SafeArea/Pages/LevelsPage/Play"));
        ASSERT_TRUE(engine.RunUntil([&] { return InScene(engine, levels[1].Scene); }, 60 * 20));
        EXPECT_EQ(PlayWithGreedyBot(engine, levels[1]), BattleState::BattleWin);
        EXPECT_GT(ProjectService<PlayerManager>().LoadLevel(levels[1].HashCode).Scores, 0)
            << "level 2 is stored as won";
        reachedTheEnd = true;
    };
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleWin);
    EXPECT_TRUE(reachedTheEnd);
}

} // namespace
