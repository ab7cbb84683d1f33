// A new player through the whole tutorial from an empty data folder, pressing only what the tutorial shows
// (the control under the pointer as drawn, the big message, the win menu's Continue) through the real input
// path: the first battle, the main menu and the lab, the second battle, and back to the main menu with the
// tutorial complete. Quitting in the middle of each battle and starting again resumes where the load rules
// say.
#include "core/saver.h"
#include "scenes/scene_names.h"
#include "tests/support/tutorial_session.h"
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialWalkthrough, ANewPlayerIsLedThroughTheWholeTutorial) {
    const TempDir data;
    TutorialSession game(data);
    game.Start();
    ASSERT_EQ(game.SceneName(), "Battle_level_01") << "a new player starts in the first battle";
    EXPECT_EQ(game.Step(), TutorialStep::Welcome_0);

    // Out in the middle of the first battle's first wave: nothing of the battle was stored, so the game
    // starts the battle again from its welcome.
    game.PlayUntil(TutorialStep::StartWave_0);
    game.Quit();
    EXPECT_EQ(game.Stored(), std::nullopt);
    game.Start();
    ASSERT_EQ(game.SceneName(), "Battle_level_01");
    EXPECT_EQ(game.Step(), TutorialStep::Welcome_0);

    game.PlayUntil(TutorialStep::GetLevelReward_0);
    EXPECT_EQ(game.Stored(), TutorialStep::GetLevelReward_0);
    game.PlayUntil(TutorialStep::ShowMainMenu_0);
    EXPECT_EQ(game.SceneName(), SceneNames::MainMenu);
    game.PlayUntil(TutorialStep::ShowBattleToggle_0);
    const auto bought = Saver::LoadList<int>(Saver::UPDATES_LIST);
    EXPECT_TRUE(bought && bought->size() == 1u) << "the lab's step bought one upgrade";

    // Out after the purchase: the load rule brings the player back to the play button.
    game.Quit();
    game.Start();
    ASSERT_EQ(game.SceneName(), SceneNames::MainMenu);
    EXPECT_EQ(game.Step(), TutorialStep::ShowPlay_0);

    game.PlayUntil(TutorialStep::StartWave_3);
    EXPECT_EQ(game.SceneName(), "Battle_level_02");
    // Out in the middle of the second battle: the menu points at the play button, which starts the second
    // battle's tutorial again.
    game.Quit();
    EXPECT_EQ(game.Stored(), TutorialStep::LoadLevel_1);
    game.Start();
    ASSERT_EQ(game.SceneName(), SceneNames::MainMenu);
    EXPECT_EQ(game.Step(), TutorialStep::LoadLevel_1);
    EXPECT_TRUE(TutorialSession::Pointer().has_value()) << "the play button is pointed at";

    game.PlayUntil(TutorialStep::Complite);
    EXPECT_EQ(game.SceneName(), SceneNames::MainMenu);
    EXPECT_EQ(game.Stored(), TutorialStep::Complite);
    EXPECT_TRUE(TutorialSession::Tutorial().IsComplite());
}

} // namespace
