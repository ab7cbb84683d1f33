// The main menu on the real game, through the real input path: a new player's way from the first won battle
// to the second level, the notice of new levels once every level is won, the back key's exit confirmation,
// and a locked level that cannot be started.
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "core/application_quit.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/loading_image.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/level_button.h"
#include "menus/levels/play_button.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup_manager.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/main_menu_theme.h"
#include "scenes/scene_names.h"
#include "services/google_play_manager.h"
#include "tests/support/captured_log.h"
#include "tests/support/main_menu_fixture.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/input_script.h"
#include "platform/ui/image.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Play = "SafeArea/Pages/LevelsPage/Play";

class MainMenuTest : public MainMenuFixture {
protected:
    const std::vector<LevelButton*>& Panels() const { return Menu().BattleSubMenu()->Levels(); }
    const SnappingScrollList& List() const {
        return *MenuPart("SafeArea/Pages/LevelsPage/LevelList").GetComponent<SnappingScrollList>();
    }
    const LevelButton& Chosen() const {
        return *Panels().at(static_cast<std::size_t>(List().CurrentIndex()));
    }
    static std::string FrameOf(const LevelButton& panel) {
        return panel.GetTransform().Find("Bound")->GetGameObject().GetComponent<Image>()->GetSprite();
    }
};

// The greedy bot wins level 1 as a new player would (its first battle is the tutorial's); the win menu's
// continue leads to the main menu, where level 1 shows its result and level 2 is the start panel.
TEST_F(MainMenuTest, ANewPlayerWinsTheFirstLevelAndGoesOnToTheSecondFromTheMenu) {
    BattleSimOptions options;
    options.Level = "level_01";
    options.Seed = 5;
    options.DataFolder = data.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    options.Bot = SimBot::Greedy;
    bool checked = false;
    options.AfterEnd = [&](GameRuntime& game) {
        Engine& engine = game.GetEngine();
        // A first win shows the upgrades it unlocked before the buttons pop up.
        engine.RunFrames(12 * 60);
        InputDriver(engine).Tap(PopupPart(PopupKind::WinMenu, "SafeArea/Content/Buttons/Continue"));
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                return engine.ActiveScene()->Name() == SceneNames::MainMenu && !Switcher().IsSwitchProcess();
            },
            60 * 20));
        engine.RunFrames(60);
        const Container& menuScene = *SceneContext::ForScene(*engine.ActiveScene());
        const BattleSubMenu& tab = *menuScene.Resolve<MainMenuManager>().BattleSubMenu();
        const auto& levels = game.Content().Campaign.Levels;
        const auto& panels = tab.Levels();
        ASSERT_EQ(panels.size(), levels.size());
        const MainMenuTheme theme;

        // The list shows the last level first: level 1 is the last panel.
        const LevelButton& first = *panels.back();
        EXPECT_EQ(first.Stats().HashCode, levels[0].HashCode);
        EXPECT_GT(first.Stats().Scores, 0);
        EXPECT_EQ(FrameOf(first), theme.FramePassed);
        EXPECT_TRUE(first.GetTransform().Find("Stats/Stars")->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(first.GetTransform().Find("Stats/Scores")->GetGameObject().GetComponent<Text>()->GetText(),
                  "Best: " + std::to_string(first.Stats().Scores));

        const LevelButton& second = *panels[panels.size() - 2];
        EXPECT_EQ(second.Stats().HashCode, levels[1].HashCode) << "won level 1 opens level 2";
        EXPECT_EQ(second.Stats().Scores, 0);
        EXPECT_EQ(FrameOf(second), theme.FrameOpened);
        EXPECT_FALSE(second.GetTransform().Find("Stats/Stars")->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(second.IsAnimated()) << "the list starts on the last opened level";
        EXPECT_EQ(FrameOf(*panels[panels.size() - 3]), theme.FrameClosed);
        EXPECT_EQ(panels[panels.size() - 3]->Stats().HashCode, 0) << "level 3 is still locked";
        EXPECT_EQ(tab.PlayButton().Level(), &levels[1]);

        // Pressed through the input layer, the play button starts level 2.
        const Transform* play = menuScene.Resolve<MainMenuManager>().GetTransform().Find(Play);
        ASSERT_NE(play, nullptr);
        InputDriver(engine).Tap(play->GetGameObject());
        ASSERT_TRUE(engine.RunUntil(
            [&] { return engine.ActiveScene()->Name() == levels[1].Scene && !Switcher().IsSwitchProcess(); },
            60 * 20));
        const Container& battle = *SceneContext::ForScene(*engine.ActiveScene());
        EXPECT_EQ(battle.Resolve<BattleManager>().CurrentLevel(), &levels[1]);
        checked = true;
    };
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleWin);
    EXPECT_TRUE(checked);
}

TEST_F(MainMenuTest, AChosenLockedLevelCannotBeStarted) {
    BootReturningPlayer(1);
    const std::size_t count = Panels().size();
    // Level 3 (two panels left of level 2, the start panel) is locked.
    Tap(Panels()[count - 3]->GetGameObject());
    GetEngine().RunFrames(60);
    ASSERT_EQ(&Chosen(), Panels()[count - 3]);
    const GameObject& play = MenuPart(Play);
    EXPECT_EQ(play.GetTransform().Find("Text")->GetGameObject().GetComponent<Text>()->GetText(), "Locked");
    EXPECT_EQ(Menu().BattleSubMenu()->PlayButton().Level(), nullptr);
    Tap(play);
    GetEngine().RunFrames(120);
    EXPECT_FALSE(Switcher().IsSwitchProcess()) << "a locked level starts nothing";
    EXPECT_EQ(GetEngine().ActiveScene()->Name(), SceneNames::MainMenu);
}

TEST_F(MainMenuTest, WithNoEnergyLeftPlayOpensTheRefillInsteadOfTheBattle) {
    BootReturningPlayer(1);
    PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
    player.SpendEnergy(player.EnergyTotal());
    ASSERT_FALSE(player.HasEnergy());
    Tap(MenuPart(Play));
    EXPECT_NE(Popups().LastPopup(PopupKind::ResetEnergyPopup), nullptr);
    GetEngine().RunFrames(60);
    EXPECT_FALSE(Switcher().IsSwitchProcess());
    EXPECT_EQ(GetEngine().ActiveScene()->Name(), SceneNames::MainMenu);
}

TEST_F(MainMenuTest, WithEveryLevelWonTheComingSoonNoticeShowsOncePerNumberOfLevels) {
    const int count = static_cast<int>(ContentPack::Load(TD_CONTENT_DIR).Campaign.Levels.size());
    const CapturedLog log;
    BootReturningPlayer(count);
    ASSERT_NE(Popups().LastPopup(PopupKind::LevelsComingSoon), nullptr);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << "its title and button are terms, translated once";
    EXPECT_EQ(Chosen().Stats().HashCode, Panels().front()->Stats().HashCode) << "all won: the last level";
    Tap(PopupPart(PopupKind::LevelsComingSoon, "SafeArea/Content/Ok"));
    GetEngine().RunFrames(2);
    EXPECT_EQ(Popups().LastPopup(PopupKind::LevelsComingSoon), nullptr);
    EXPECT_EQ(Saver::Load<int>(Saver::LEVELS_COMING_SOON), count);

    // Back from a battle, the notice stays away.
    Switcher().LoadMainMenu();
    FinishSwitch();
    EXPECT_EQ(Popups().LastPopup(PopupKind::LevelsComingSoon), nullptr);

    // Once more levels are out (the stored number no longer matches), it comes back.
    Saver::Save(Saver::LEVELS_COMING_SOON, count - 1);
    Switcher().LoadMainMenu();
    FinishSwitch();
    EXPECT_NE(Popups().LastPopup(PopupKind::LevelsComingSoon), nullptr);
}

TEST_F(MainMenuTest, APlayerWhoHasNotWonTheLastLevelSeesNoComingSoonNotice) {
    BootReturningPlayer(3);
    EXPECT_EQ(Popups().LastPopup(PopupKind::LevelsComingSoon), nullptr);
}

TEST_F(MainMenuTest, TheBackKeyAsksBeforeQuittingAndNoKeepsTheGame) {
    BootReturningPlayer();
    ASSERT_TRUE(Popups().ActivePopups().empty());
    const CapturedLog log;
    PressEscape();
    ASSERT_NE(Popups().LastPopup(PopupKind::ExitGamePopup), nullptr);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << "its title and buttons are terms, translated once";
    GetEngine().RunFrames(30);
    PressEscape();
    EXPECT_EQ(Popups().LastPopup(PopupKind::ExitGamePopup), nullptr) << "the back key closes the question";

    PressEscape();
    GetEngine().RunFrames(30);
    Tap(PopupPart(PopupKind::ExitGamePopup, "SafeArea/Content/No"));
    GetEngine().RunFrames(2);
    EXPECT_EQ(Popups().LastPopup(PopupKind::ExitGamePopup), nullptr);
    EXPECT_FALSE(ApplicationQuit::IsRequested());

    PressEscape();
    GetEngine().RunFrames(30);
    bool quit = false;
    ApplicationQuit::SetHandler([&quit] { quit = true; });
    Tap(PopupPart(PopupKind::ExitGamePopup, "SafeArea/Content/Yes"));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(ApplicationQuit::IsRequested());
    ApplicationQuit::SetHandler(nullptr);
}

TEST_F(MainMenuTest, TheTabTogglesShowExactlyOnePage) {
    BootReturningPlayer();
    const char* pages[] = {"LevelsPage", "LabPage", "WikiPage", "SettingsPage", "DailyBonusPage"};
    const char* tabs[] = {"LevelsTab", "LabTab", "WikiTab", "SettingsTab", "DailyBonusTab"};
    for (int shown = 4; shown >= 0; --shown) {
        Tap(MenuPart(std::string("SafeArea/TabBar/") + tabs[shown]));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(MenuPart(std::string("SafeArea/Pages/") + pages[i]).ActiveSelf(), i == shown)
                << pages[i] << " with " << tabs[shown] << " pressed";
        }
    }
    Menu().ShowDailyReward();
    EXPECT_TRUE(MenuPart("SafeArea/Pages/DailyBonusPage").ActiveSelf()) << "the daily bonus note's way in";
    EXPECT_FALSE(MenuPart("SafeArea/Pages/LevelsPage").ActiveSelf());
}

// A new player's first battle is the tutorial's: leaving it from the pause menu asks whether to quit instead
// of going to the main menu, and the pause menu offers the game-service sign-in to a player who never signed
// in.
TEST_F(MainMenuTest, LeavingTheFirstTutorialBattleAsksWhetherToQuit) {
    runtime = std::make_unique<GameRuntime>(GameRuntime::Options{data.Path(), TD_CONTENT_DIR, 3});
    runtime->Boot();
    Engine& engine = GetEngine();
    const std::string first = runtime->Content().Campaign.Levels.front().Scene;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            return engine.ActiveScene() && engine.ActiveScene()->Name() == first &&
                   !Switcher().IsSwitchProcess();
        },
        60 * 20));
    // The tutorial's first steps played as a new player plays them, to the first wave, where it points at
    // nothing and the pause menu opens.
    InputScript::Load(std::string(TD_CONTENT_DIR) + "/../scripts/tutorial_first_battle.json").Install(engine);
    TutorialManager& tutorial = ProjectContext::EnsureStarted().Resolve<TutorialManager>();
    ASSERT_TRUE(
        engine.RunUntil([&] { return tutorial.CurrentStep() == TutorialStep::StartWave_0; }, 60 * 10));
    PressEscape();
    ASSERT_NE(Popups().LastPopup(PopupKind::GameMenu), nullptr);
    engine.RunFrames(60);
    EXPECT_TRUE(PopupPart(PopupKind::GameMenu, "SafeArea/Content/Social").ActiveInHierarchy());
    Tap(PopupPart(PopupKind::GameMenu, "SafeArea/Content/Exit"));
    EXPECT_NE(Popups().LastPopup(PopupKind::ExitGamePopup), nullptr);
    EXPECT_FALSE(Switcher().IsSwitchProcess()) << "the battle is not left";

    // Pressed, the sign-in fails on this device, and a player who saw it fail is asked again next time.
    Tap(PopupPart(PopupKind::ExitGamePopup, "SafeArea/Content/No"));
    engine.RunFrames(2);
    Tap(PopupPart(PopupKind::GameMenu, "SafeArea/Content/Social"));
    EXPECT_TRUE(PopupPart(PopupKind::GameMenu, "SafeArea/Content/Social").ActiveInHierarchy());
    EXPECT_FALSE(Popups().LoadingImage()->IsShow());
}

// At the daily bonus's level the bonus is ready at once, and its note over the level list leads to the bonus
// tab.
TEST_F(MainMenuTest, TheDailyBonusNoteLeadsToTheBonusTab) {
    Saver::Open(data.Path());
    Saver::Save(Saver::PLAYER_LEVEL, 2);
    Saver::Close();
    BootReturningPlayer();
    GameObject* note = nullptr;
    for (Transform* root : GetEngine().ActiveScene()->Roots()) {
        if (Transform* found = root->Find("DailyBonusCanvas/SafeArea/DailyBonusMessage/Button")) {
            note = &found->GetGameObject();
        }
    }
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->ActiveInHierarchy()) << "the bonus is ready";
    EXPECT_FALSE(MenuPart("SafeArea/Pages/DailyBonusPage").ActiveSelf());
    Tap(*note);
    EXPECT_TRUE(MenuPart("SafeArea/Pages/DailyBonusPage").ActiveSelf());
    EXPECT_FALSE(MenuPart("SafeArea/Pages/LevelsPage").ActiveSelf());
}

int signInAnswers = 0;
void CountSignInAnswer(const SocialLoginEvent&) {
    ++signInAnswers;
}

TEST_F(MainMenuTest, TheSettingsTabFollowsTheSignInStateAndTheOfferComesOnEveryVisitUntilAnswered) {
    BootReturningPlayer();
    Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
    const Text& caption = *MenuPart("SafeArea/Pages/SettingsPage/Account/Social/Text").GetComponent<Text>();
    const GameObject& nickname = MenuPart("SafeArea/Pages/SettingsPage/Account/Nickname");
    EXPECT_EQ(caption.GetText(), "Sign in");
    EXPECT_FALSE(nickname.ActiveSelf());
    EventManager::Send(SocialLoginEvent(true));
    EXPECT_EQ(caption.GetText(), "Sign out") << "a sign-in while the tab is open shows at once";
    EXPECT_TRUE(nickname.ActiveSelf());
    EventManager::Send(SocialLoginEvent(false));
    EXPECT_EQ(caption.GetText(), "Sign in");

    // This data folder has no account beside it: the button's sign-in fails on the service's answer a frame
    // later, and the blocker it put up goes again.
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Social"));
    EXPECT_TRUE(Popups().LoadingImage()->IsShow());
    GetEngine().Step();
    EXPECT_EQ(caption.GetText(), "Sign in");
    EXPECT_FALSE(Popups().LoadingImage()->IsShow());
    const Text& id = *MenuPart("SafeArea/Pages/SettingsPage/PlayerId").GetComponent<Text>();
    EXPECT_TRUE(id.GetGameObject().ActiveSelf());
    EXPECT_TRUE(id.GetText().starts_with("Player ID: ")) << id.GetText();
    EXPECT_GT(id.GetText().size(), std::string("Player ID: ").size());

    // The achievements button asks for a sign-in first.
    signInAnswers = 0;
    EventManager::Attach<SocialLoginEvent>(&CountSignInAnswer);
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Sound/Achievements"));
    GetEngine().Step();
    EXPECT_EQ(signInAnswers, 1);

    // A sign-in that never got an answer from the player is offered again on the next visit; one the player
    // cancelled (an empty nickname stored) is not.
    signInAnswers = 0;
    Switcher().LoadMainMenu();
    FinishSwitch();
    EXPECT_EQ(signInAnswers, 1);
    Saver::Save(Saver::GPGS_NICKNAME, std::string());
    Switcher().LoadMainMenu();
    FinishSwitch();
    EXPECT_EQ(signInAnswers, 1);
    EventManager::Detach<SocialLoginEvent>(&CountSignInAnswer);
}

} // namespace
