// The developer panel on the real game in developer mode, through its buttons: it opens from the developer
// corner (which players never see), its controls change the stored profile, end a running battle with its
// menu and edit level records, lab upgrades, the tutorial step and the timers, and it follows a language
// change.
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "core/content_pack.h"
#include "core/localization_terms.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "devtools/cheats_popup.h"
#include "devtools/fps_meter.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/captured_log.h"
#include "tests/support/main_menu_fixture.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the developer tools inside a fully booted game and checks results in the live managers, the
// stored save and the popup list. A typical test boots with the developer flag on, opens the panel
// with the corner button, presses controls by their path inside the panel, then reads the state
// back. The helpers depend on that order: the panel must be open before a control is pressed, and
// a battle must be loaded before its manager is asked for. Popups and the corner belong to the
// popup service and outlive scenes, while battle objects are looked up in whichever scene is
// active.
class CheatsPopupTest : public MainMenuFixture {
protected:
    // The flag is set ahead of the boot so that the game already starts in developer mode.
    void BootDeveloper(int levelsWon = 0) {
        devMode = true;
        BootReturningPlayer(levelsWon);
    }
    static PlayerManager& Player() { return ProjectContext::EnsureStarted().Resolve<PlayerManager>(); }
    // Finds inactive objects too, which is why tests can ask whether a tool is hidden. A wrong
    // path throws with the path in the message, so the test stops there and no null is
    // dereferenced.
    static GameObject& Developer(const std::string& path) {
        Transform* found = Popups().GetTransform().Find("DeveloperCanvas/" + path);
        if (!found) {
            throw std::runtime_error("the popup service has no developer object " + path);
        }
        return found->GetGameObject();
    }
    static Popup* Panel() { return Popups().LastPopup(PopupKind::CheatsPopup); }
    // The corner button is a toggle, so this may be called only while the panel is closed; with it
    // open the tap would close it and the assertion would fail. A failed ASSERT returns from this
    // helper only, and the calling test goes on.
    void OpenPanel() {
        Tap(Developer("SafeArea/CheatsButton"));
        GetEngine().RunFrames(30); // the opening bounce
        ASSERT_NE(Panel(), nullptr);
    }
    // The control is a path below the panel's content, so it may name a nested part such as "Money
    // Input/Plus". The panel has to be open.
    void Press(const std::string& control) {
        Tap(PopupPart(PopupKind::CheatsPopup, "SafeArea/Content/" + control));
    }
    // Callers use the battle's scene straight after this returns, without running frames. It
    // returns void because ASSERT_TRUE and FAIL need that, and they leave only this helper, not
    // the test.
    void LoadBattle(const std::string& name) {
        for (const EnemyLevelDatabaseSettings& level : runtime->Content().Campaign.Levels) {
            if (level.Name == name) {
                ASSERT_TRUE(runtime->LoadBattle(level));
                return;
            }
        }
        FAIL() << "no level " << name;
    }
    // Resolved from the active scene at each call, so a reference kept from one battle must not be
    // used after another scene is loaded.
    BattleManager& Battle() const {
        return SceneContext::ForScene(*GetEngine().ActiveScene())->Resolve<BattleManager>();
    }
    // Looks at root objects only, not their children, and gives nullptr when no root has the name.
    GameObject* SceneRoot(const std::string& name) const {
        for (Transform* root : GetEngine().ActiveScene()->Roots()) {
            if (root->GetGameObject().Name() == name) {
                return &root->GetGameObject();
            }
        }
        return nullptr;
    }
};

TEST_F(CheatsPopupTest, WithoutDeveloperModePlayersSeeNoneOfTheTools) {
    BootReturningPlayer();
    EXPECT_FALSE(Developer("SafeArea/CheatsButton").ActiveInHierarchy());
    EXPECT_FALSE(Developer("SafeArea/LogButton").ActiveInHierarchy());
    EXPECT_FALSE(Developer("SafeArea/FpsMeter").ActiveInHierarchy());
    // The hidden button can't be tapped, so the service is called directly: the toggle itself has
    // to refuse as well, not just the button that leads to it.
    Popups().ToggleCheatsPopup();
    EXPECT_EQ(Panel(), nullptr);
    Popups().AddLog("advert loaded");
    EXPECT_EQ(Popups().LogText(), "");

    // The TestSave root is present in the battle even for players; what is switched off is the
    // Buttons object below it.
    LoadBattle("level_01");
    GameObject* testSave = SceneRoot("TestSave");
    ASSERT_NE(testSave, nullptr);
    EXPECT_FALSE(testSave->GetTransform().Find("SafeArea/Buttons")->GetGameObject().ActiveInHierarchy());
}

TEST_F(CheatsPopupTest, TheDeveloperButtonOpensThePanelOnTopAndClosesItAgain) {
    BootDeveloper();
    ASSERT_TRUE(Developer("SafeArea/CheatsButton").ActiveInHierarchy());
    EXPECT_TRUE(Developer("SafeArea/FpsMeter").ActiveInHierarchy());
    OpenPanel();
    // The last entry of the active popups is the one on top.
    EXPECT_EQ(Popups().ActivePopups().back(), Panel());
    Tap(Developer("SafeArea/CheatsButton"));
    GetEngine().RunFrames(2);
    EXPECT_EQ(Panel(), nullptr) << "the same button closes it";

    OpenPanel();
    Press("Close");
    GetEngine().RunFrames(2);
    EXPECT_EQ(Panel(), nullptr);

    OpenPanel();
    PressEscape();
    GetEngine().RunFrames(2);
    EXPECT_EQ(Panel(), nullptr) << "the back key closes it like any popup";
}

// The panel lives above every scene: a language chosen while it is open (in the language menu it covers)
// reaches its captions, as it reaches every popup opened afterwards.
TEST_F(CheatsPopupTest, APanelLeftOpenFollowsALanguageChange) {
    BootDeveloper();
    Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Language"));
    GetEngine().RunFrames(60);
    ASSERT_NE(Popups().LastPopup(PopupKind::LanguageMenu), nullptr);
    OpenPanel();
    // Both labels are taken before the switch and read again after it, so the same open panel must
    // have changed its captions; a panel closed and built anew would not do.
    const Text& title =
        *PopupPart(PopupKind::CheatsPopup, "SafeArea/Content/Title/Label").GetComponent<Text>();
    const Text& close =
        *PopupPart(PopupKind::CheatsPopup, "SafeArea/Content/Close/Label").GetComponent<Text>();
    // Fixes the starting language; without it a panel that showed Russian from the beginning would
    // pass the checks below.
    ASSERT_EQ(title.GetText(), runtime->Localization().Translate(Terms::DevtoolsTitle, "en"));

    // The panel covers the language menu, so its button is pressed directly.
    PopupPart(PopupKind::LanguageMenu, "SafeArea/Content/Languages/Language_ru")
        .GetComponent<Button>()
        ->Press();
    // Choosing a language reloads the menu, so the captions are read only when that switch is
    // over.
    FinishSwitch();
    ASSERT_NE(Panel(), nullptr) << "the panel stays open through the menu's reload";
    EXPECT_EQ(title.GetText(), runtime->Localization().Translate(Terms::DevtoolsTitle, "ru"));
    EXPECT_EQ(close.GetText(), runtime->Localization().Translate(Terms::CommonClose, "ru"));
}

TEST_F(CheatsPopupTest, TheFrameMeterAndTheLogViewerShowInTheCorner) {
    BootDeveloper();
    double now = 0.0;
    // The meter reads a clock the test moves by hand, so the result doesn't depend on the speed of
    // the machine. Capturing by reference lets it see each step: 50 updates lie 49 gaps of 1/30 s
    // apart, about 1.6 s, and every gap has a rate of 30.
    Developer("SafeArea/FpsMeter").GetComponent<FpsMeter>()->SetClock([&now] { return now; });
    for (int frame = 0; frame < 50; ++frame) {
        GetEngine().Step();
        now += 1.0 / 30.0;
    }
    EXPECT_EQ(Developer("SafeArea/FpsMeter/Label").GetComponent<Text>()->GetText(), "30 FPS");

    GameObject& viewer = Developer("SafeArea/LogViewer");
    EXPECT_FALSE(viewer.ActiveInHierarchy());
    Tap(Developer("SafeArea/LogButton"));
    EXPECT_TRUE(viewer.ActiveInHierarchy());
    // Added while the viewer is open, so the label has to follow the log and not merely be filled
    // on opening.
    Popups().AddLog("rewarded advert loaded");
    EXPECT_NE(viewer.GetTransform().Find("Label")->GetGameObject().GetComponent<Text>()->GetText().find(
                  "rewarded advert loaded"),
              std::string::npos);
    Tap(Developer("SafeArea/LogButton"));
    EXPECT_FALSE(viewer.ActiveInHierarchy());
}

// One row of the profile table: controls pressed in order, then the expected differences from the
// values before the first press. Differences keep the rows independent of the profile the fixture
// boots with.
struct ProfileCase {
    const char* Name;
    std::vector<std::string> Presses;
    int Money; // change of player money
    int Level; // change of player level
};

// The fixture isn't a parameterised test itself, so the parameter interface is mixed in beside it.
class CheatsProfileTest : public CheatsPopupTest, public testing::WithParamInterface<ProfileCase> {};

TEST_P(CheatsProfileTest, ControlsChangeTheStoredProfile) {
    BootDeveloper();
    const int money = Player().Money();
    const int level = Player().Level();
    OpenPanel();
    for (const std::string& control : GetParam().Presses) {
        Press(control);
    }
    EXPECT_EQ(Player().Money(), money + GetParam().Money);
    EXPECT_EQ(Player().Level(), level + GetParam().Level);
    // The same sums are read from the save, since a change that reached only the manager in memory
    // would be lost at the next start.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), money + GetParam().Money);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), level + GetParam().Level);
}

// In LevelUpAndDown the level goes +1, +1, -1 and ends one higher. In TypedLevel two presses of
// plus at step 1 make 2, and Ok adds that to the level. The row names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, CheatsProfileTest,
    testing::Values(ProfileCase{"BigStepUp", {"Money BigPlus"}, 1000, 0},
                    ProfileCase{"SmallStepDown", {"Money MiniMinus"}, -100, 0},
                    // Step 1 -> 10 -> 100, then three times plus: 300.
                    ProfileCase{"TypedAmount",
                                {"Money Input/Step", "Money Input/Step", "Money Input/Plus",
                                 "Money Input/Plus", "Money Input/Plus", "Money Ok"},
                                300,
                                0},
                    ProfileCase{"LevelUpAndDown", {"LevelUp", "LevelUp", "LevelDown"}, 0, 1},
                    ProfileCase{"TypedLevel", {"Level Input/Plus", "Level Input/Plus", "Level Ok"}, 0, 2}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.Name); });

TEST_F(CheatsPopupTest, EnergyGoesDownAndUpByWholeUnits) {
    BootDeveloper();
    const int full = Player().Energy();
    // Two units are taken below, so the capacity must be at least 2 for the result full - 2 to
    // make sense.
    ASSERT_GT(full, 1);
    OpenPanel();
    Press("EnergyDown");
    Press("EnergyDown");
    EXPECT_EQ(Player().Energy(), full - 2);
    // The time to full is stored only while energy is missing; the key must be gone again once the
    // last unit is back.
    EXPECT_TRUE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
    Press("EnergyUp");
    EXPECT_EQ(Player().Energy(), full - 1);
    // Energy stands at full - 1 here: the first press fills it and the second must have no effect.
    Press("EnergyUp");
    Press("EnergyUp");
    EXPECT_EQ(Player().Energy(), full) << "never above the capacity";
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
}

TEST_F(CheatsPopupTest, LevelRecordsOfTheChosenLevelAreAddedAndRemoved) {
    BootDeveloper();
    const auto& levels = runtime->Content().Campaign.Levels;
    // A record with hash code 0 is the answer for a locked level.
    ASSERT_EQ(Player().LoadLevel(levels[1].HashCode).HashCode, 0) << "the second level starts locked";
    OpenPanel();
    // No level was picked in the panel, so the record goes to the first one, as the check on
    // levels[0] shows.
    Press("LevelStatAdd");
    const auto records = Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().HashCode, levels[0].HashCode);
    EXPECT_EQ(records->front().Scores, 0);
    // The save holds just the first level's record, yet the second level now answers with its own
    // hash code: a record for one level opens the next.
    EXPECT_EQ(Player().LoadLevel(levels[1].HashCode).HashCode, levels[1].HashCode) << "the next one opens";

    Press("LevelStatDelete");
    // A missing key and a stored empty list both count as no records.
    EXPECT_TRUE(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA)
                    .value_or(std::vector<LevelStatsData>{})
                    .empty());
    EXPECT_EQ(Player().LoadLevel(levels[1].HashCode).HashCode, 0);
    // Deleting with nothing left must be harmless.
    Press("LevelStatDelete");
    EXPECT_FALSE(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA)
                     .value_or(std::vector<LevelStatsData>{})
                     .size());
}

// One way to end a battle: the control pressed, the state the battle must reach and the kind of
// popup that must appear.
struct EndCase {
    const char* Name;
    const char* Control;
    BattleState State;
    std::string_view Menu;
};

class CheatsBattleEndTest : public CheatsPopupTest, public testing::WithParamInterface<EndCase> {};

TEST_P(CheatsBattleEndTest, EndsTheRunningBattleWithItsMenu) {
    BootDeveloper();
    LoadBattle("level_01");
    OpenPanel();
    Press(GetParam().Control);
    GetEngine().RunFrames(2);
    EXPECT_EQ(Battle().BattleState(), GetParam().State);
    EXPECT_NE(Popups().LastPopup(GetParam().Menu), nullptr);
    // The two active popups are the panel and the end menu; ending the battle again would add a
    // third.
    Press(GetParam().Control);
    EXPECT_EQ(Popups().ActivePopups().size(), 2u) << "a battle that is over does not end twice";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CheatsBattleEndTest,
    testing::Values(EndCase{"Win", "Win", BattleState::BattleWin, PopupKind::WinMenu},
                    EndCase{"Lose", "Lose", BattleState::BattleLose, PopupKind::LoseMenu}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

TEST_F(CheatsPopupTest, BattleMoneyStepsChangeTheRunningBattle) {
    BootDeveloper();
    LoadBattle("level_01");
    const int money = Battle().Money();
    OpenPanel();
    // The big step is 100 and the small one 10 here, so the battle gains 90 in all.
    Press("BattleMoney BigPlus");
    Press("BattleMoney MiniMinus");
    EXPECT_EQ(Battle().Money(), money + 100 - 10);
}

TEST_F(CheatsPopupTest, LabControlsForgetBoughtUpgrades) {
    // The content is loaded separately because the game isn't booted yet and the save below needs
    // real upgrade codes.
    const auto& groups = ContentPack::Load(TD_CONTENT_DIR).Updates.Updates;
    std::vector<int> bought;
    for (const auto& update : groups.front().Updates) {
        bought.push_back(update->HashCode);
    }
    ASSERT_GE(bought.size(), 2u);
    // The save is filled and closed before the boot, so the game starts with these upgrades
    // already bought.
    Saver::Open(data.Path());
    Saver::Save(Saver::UPDATES_LIST, bought);
    Saver::Save(Saver::PLAYER_LEVEL, 30);
    Saver::Close();
    BootDeveloper();
    Tap(MenuPart("SafeArea/TabBar/LabTab"));
    GetEngine().RunFrames(60);
    LabSubMenu* lab = Menu().GetGameObject().GetComponentInChildren<LabSubMenu>();
    ASSERT_NE(lab, nullptr);
    const UpdateData* selected = lab->BuyButton().UpdateDataCurrent();
    ASSERT_NE(selected, nullptr);

    OpenPanel();
    Press("LabUpdateDelete");
    // std::erase keeps the order of the rest, and the stored list is compared in order.
    std::vector<int> left = bought;
    std::erase(left, selected->HashCode);
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), left) << "only the upgrade on the buy button goes";

    Press("LabClearAll");
    // A missing list would not equal an empty vector, so the key must remain, holding an empty
    // list.
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{});
}

TEST_F(CheatsPopupTest, SwitchesAndTimersAreStored) {
    BootDeveloper();
    // Both keys are written first, so their absence later proves that the buttons removed them.
    Saver::Save(Saver::UPDATES_SHOWED, std::vector<int>{1, 2});
    Saver::Save(Saver::TIMER_AD_RESET_ENERGY_COUNT, TimeAndTicks{1, 2, {}});
    OpenPanel();
    Press("OnlyTower");
    EXPECT_TRUE(Saver::Load<bool>(Saver::ONLY_TOWER));
    Press("ClearUpdatesShowed");
    EXPECT_FALSE(Saver::KeyExists(Saver::UPDATES_SHOWED));
    Press("ResetEnergyAdWindow");
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_AD_RESET_ENERGY_COUNT));

    Press("DailyBonusSoon");
    const auto& time = ProjectContext::EnsureStarted().Resolve<TimeManager>();
    const std::int64_t remaining =
        time.GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_DAILY_REWARD));
    // The lower bound leaves 2000 for the time that passes between the press and this reading.
    EXPECT_GT(remaining, 8000);
    EXPECT_LE(remaining, 10000);
    Press("ResetDailyBonusTimer");
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_DAILY_REWARD));

    // Closes the panel so that the next one is built afresh. Its switch must start from the stored
    // true; if it started from off, the press would store true again.
    Tap(Developer("SafeArea/CheatsButton"));
    GetEngine().RunFrames(2);
    OpenPanel();
    Press("OnlyTower");
    EXPECT_FALSE(Saver::Load<bool>(Saver::ONLY_TOWER)) << "a new panel shows the stored switch";
}

// The advert and game-service buttons call the services as the game does, and nothing fails.
TEST_F(CheatsPopupTest, AdvertAndGameServiceButtonsRunWithoutAnError) {
    BootDeveloper();
    OpenPanel();
    CapturedLog log;
    for (const char* control : {"SignIn", "SignOut", "ShowLeaderboards", "ShowAchievements", "SaveToCloud",
                                "LoadFromCloud", "LoadInterstitial", "LoadRewarded"}) {
        // A service call may leave the panel closed. The check is needed because OpenPanel on an
        // open panel would close it.
        if (Panel() == nullptr) {
            OpenPanel();
        }
        Press(control);
        GetEngine().RunFrames(30);
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
    // The services report each step to the developer log.
    const std::string& steps = Popups().LogText();
    EXPECT_NE(steps.find("Interstitial"), std::string::npos) << steps;
    EXPECT_NE(steps.find("Rewarded"), std::string::npos) << steps;
}

TEST_F(CheatsPopupTest, TutorialButtonsStoreTheStepAndStartTheGameAgain) {
    BootDeveloper();
    OpenPanel();
    Press("TutorialLoadLevel");
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::LoadLevel_1));
    // The main menu is already active at the press, so waiting for it alone would succeed at once.
    // Seeing the first scene proves that the restart took place.
    ASSERT_TRUE(GetEngine().RunUntil(
        [&] {
            return GetEngine().ActiveScene() && GetEngine().ActiveScene()->Name() == SceneNames::FirstScene;
        },
        60 * 10))
        << "the start-up runs again";
    ASSERT_TRUE(GetEngine().RunUntil(
        [&] {
            return GetEngine().ActiveScene() && GetEngine().ActiveScene()->Name() == SceneNames::MainMenu;
        },
        60 * 30));
    FinishSwitch();

    ASSERT_NE(Panel(), nullptr) << "the panel is the popup service's and stays open";
    Press("TutorialReset");
    // Reset removes the key instead of storing a first step.
    EXPECT_FALSE(Saver::KeyExists(Saver::TUTORIAL_STEP));
    // A new player's start-up leads straight into the first battle.
    const std::string first = runtime->Content().Campaign.Levels.front().Scene;
    ASSERT_TRUE(GetEngine().RunUntil(
        [&] { return GetEngine().ActiveScene() && GetEngine().ActiveScene()->Name() == first; }, 60 * 30));
}

} // namespace
