// The end of a battle on the real game, through the real input path: a won battle pays and stores its result
// by the reckoning's formulas (the expected figures are worked out by hand from the shipped content), each
// win-menu button leads where it says, the lose menu's advert revival comes once, and the pause menu opens
// from Escape and from the menu button and resumes, restarts and leaves.
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle_ui/interface_panel.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "progression/level_stats_data.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "tests/support/temp_dir.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Five towers of the first tier, 70 + 90 + 120 + 150 + 130 = 560 spent, and not one enemy through.
constexpr const char* EveryTowerPlan = R"([
  {"wave": 1, "build": {"tile": 3, "tower": "machine_gun_1"}},
  {"wave": 1, "build": {"tile": 6, "tower": "shotgun_1"}},
  {"wave": 3, "build": {"tile": 2, "tower": "laser_1"}},
  {"wave": 4, "build": {"tile": 5, "tower": "rocket_launcher_1"}},
  {"wave": 5, "build": {"tile": 1, "tower": "area_tower_1"}}
])";

// Drives the real game through BattleSim: a test fills in options, and Run plays the battle and
// then hands the live runtime to AfterEnd, where menus can be tapped. An ASSERT inside that
// callback leaves only the callback, so Run still returns its result to the test.
class BattleEndTest : public testing::Test {
protected:
    // The event manager is reached through static calls, so what one test leaves in it would still
    // be there for the next one in the same process.
    void SetUp() override { EventManager::Clear(); }

    // The seed is fixed so that a battle can be repeated, and every run within a test gets the
    // same data folder, so a later run finds the profile the earlier one saved.
    BattleSimOptions Options(SimBot bot = SimBot::Idle) const {
        BattleSimOptions options;
        options.Level = "level_01";
        options.Seed = 5;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.Bot = bot;
        return options;
    }
    // The bot stays idle, so the plan is the only builder. The full lab profile is needed because
    // the plan uses five tower types, and without research the first level does not offer them
    // all.
    BattleSimOptions WinningOptions() const {
        BattleSimOptions options = Options();
        options.Plan = BattlePlan::Parse(EveryTowerPlan, "every tower plan");
        options.Lab = LabProfile::Parse("all");
        return options;
    }

    static PopupManager& Popups() { return ProjectContext::EnsureStarted().Resolve<PopupManager>(); }
    static SceneSwitchManager& Switcher() {
        return ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    }
    // Looks up the container of whichever scene is active now, so after a scene switch it must be
    // asked again. It dereferences both pointers, so a scene with a context has to be up.
    static const Container& Scene(Engine& engine) { return *SceneContext::ForScene(*engine.ActiveScene()); }
    static BattleManager& Battle(Engine& engine) { return Scene(engine).Resolve<BattleManager>(); }
    // Throws instead of asserting, because a gtest ASSERT needs a function returning void and this
    // one returns a reference. The message names the popup or path that was not found; the path is
    // relative to the popup's own transform.
    static GameObject& Part(std::string_view kind, const std::string& path) {
        Popup* popup = Popups().LastPopup(kind);
        if (!popup) {
            throw std::runtime_error("no " + std::string(kind) + " is open");
        }
        Transform* found = popup->GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error(std::string(kind) + " has no " + path);
        }
        return found->GetGameObject();
    }
    // Lets a popup's opening play out (it runs on real time, whatever the battle's speed).
    static void Settle(Engine& engine) { engine.RunFrames(6 * 60); }
    static void Tap(Engine& engine, const GameObject& element) { InputDriver(engine).Tap(element); }
    // Press and release are fed in separate steps so that the game sees the key held for one
    // frame. Ending with the release leaves the key up, ready for another press later in the test.
    static void PressEscape(Engine& engine) {
        Input::Feed(InputEvent::KeyDown(KeyCode::Escape));
        engine.Step();
        Input::Feed(InputEvent::KeyUp(KeyCode::Escape));
        engine.Step();
    }
    // Until the switch that a button started has brought its scene up and taken the curtain away.
    static void FinishSwitch(Engine& engine) {
        // The limit is 1200 frames, 20 seconds at 60 frames a second. On a timeout the assertion
        // returns from this helper alone: the failure is recorded, but the caller carries on with
        // its next line.
        ASSERT_TRUE(engine.RunUntil([] { return !Switcher().IsSwitchProcess(); }, 60 * 20));
    }
    // The analytics file holds one JSON object per line. Matching events come back in file order,
    // so index 0 is the earliest, and events from earlier runs in the same folder are counted too.
    // If the file cannot be opened, the list is empty.
    std::vector<nlohmann::json> Analytics(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(data.Path() / AnalyticsManager::FileName);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["Event"] == name) {
                found.push_back(event["Properties"]);
            }
        }
        return found;
    }

    // Gtest builds a new fixture for each test, so each starts from an empty profile, while
    // several runs inside one test share this folder.
    TempDir data;
};

// level_01: 250 money, 20 lives, an early-call bonus of 60, a base reward of 500 money, score weights at
// their defaults (1000 and 1000); its waves bring 4, 5, 6 and 7 runners (6 each) and 1 + 2 + 12 troopers (10
// each). Money total = 250 + (22 * 6 + 15 * 10) + 2 * 60 * (5 - 1) = 250 + 282 + 480 = 1012. Scores =
// trunc(20 / 20 * 1000 + 1012 / (560 + 1) * 1000) = trunc(1000 + 1803.92) = 2803. Reward = trunc(20 / 20 *
// 500) = 500; a repeat win with the same scores divides it by the economy's 3, to the nearest: 167. The
// advert offer is up headless (a rewarded advert is always ready), so the win pays trunc(500 / 3) = 166 at
// once, and the repeat trunc(167 / 3) = 55. A new profile starts with 500.
TEST_F(BattleEndTest, AWinPaysAndStoresByTheFormulasAndARepeatWinPaysLess) {
    const BattleSimResult first = BattleSim::Run(WinningOptions());
    ASSERT_EQ(first.FinalState, BattleState::BattleWin);
    // The expected figures hold only with no life lost. With 19 lives of 20 the scores would be
    // trunc(950 + 1803.92) = 2753 and the reward would shrink as well.
    ASSERT_EQ(first.Lives, 20);
    EXPECT_EQ(first.Scores, 2803);
    EXPECT_EQ(first.Reward, 500);
    EXPECT_EQ(first.Paid, 166);

    // SetUp ran once for the whole test, so the events are cleared by hand between the runs. The
    // data folder is kept on purpose: the stored first result is what makes the second win a
    // repeat.
    EventManager::Clear();
    const BattleSimResult second = BattleSim::Run(WinningOptions());
    ASSERT_EQ(second.FinalState, BattleState::BattleWin);
    EXPECT_EQ(second.Scores, 2803);
    EXPECT_EQ(second.Reward, 167);
    EXPECT_EQ(second.Paid, 55);

    Saver::Open(data.Path());
    // Starting money plus what each win paid at once: 500 + 166 + 55 = 721. The full rewards of
    // 500 and 167 are not what reaches the balance here.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 500 + 166 + 55);
    const auto records = Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA);
    ASSERT_TRUE(records);
    // Two wins leave one record: the level's entry is updated rather than added again, and the
    // checks below find the repeat's reward of 167 in it.
    ASSERT_EQ(records->size(), 1u);
    const LevelStatsData& stored = records->front();
    EXPECT_EQ(stored.Lives, 20);
    EXPECT_EQ(stored.LivesTotal, 20);
    EXPECT_EQ(stored.Scores, 2803);
    EXPECT_EQ(stored.MoneyReward, 167);
    EXPECT_FALSE(stored.IsNewLevel);
    Saver::Close();

    const std::vector<nlohmann::json> wins = Analytics("BattleWin");
    ASSERT_EQ(wins.size(), 2u);
    // The event carries the whole reward, 500, and not the 166 paid while the advert offer is
    // open.
    EXPECT_EQ(wins[0]["MoneyReward"], 500);
    EXPECT_EQ(wins[0]["IsNewLevel"], true);
    EXPECT_EQ(wins[1]["MoneyReward"], 167);
    EXPECT_EQ(wins[1]["IsNewLevel"], false);
    EXPECT_EQ(wins[1]["IdBattle"], 2);
    // This property is JSON stored as a string inside the event, so it has to be parsed a second
    // time. The five entries match the five towers of the plan.
    const nlohmann::json weapons = nlohmann::json::parse(wins[0]["LevelWeaponsData"].get<std::string>());
    EXPECT_EQ(weapons["TowersAnalyticData"]["Data"].size(), 5u) << weapons.dump();
}

enum class WinButton { Restart, Next, Continue };

// Joins the battle helpers with a parameter. Each button is its own test with its own data folder,
// so the event counts below start from zero for each.
class WinMenuButtonTest : public BattleEndTest, public testing::WithParamInterface<WinButton> {};

TEST_P(WinMenuButtonTest, EachButtonLeadsWhereItSays) {
    BattleSimOptions options = WinningOptions();
    options.AfterEnd = [this](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        ASSERT_NE(Popups().LastPopup(PopupKind::WinMenu), nullptr);
        Settle(engine);
        const char* button = GetParam() == WinButton::Restart ? "Restart"
                             : GetParam() == WinButton::Next  ? "Next"
                                                              : "Continue";
        Tap(engine, Part(PopupKind::WinMenu, std::string("SafeArea/Content/Buttons/") + button));
        FinishSwitch(engine);
        EXPECT_EQ(Popups().LastPopup(PopupKind::WinMenu), nullptr) << "the menu went with the battle";
        if (GetParam() == WinButton::Continue) {
            EXPECT_EQ(engine.ActiveScene()->Name(), SceneNames::MainMenu);
            EXPECT_EQ(Switcher().Level(), nullptr) << "the main menu forgets the level";
            // Only the battle that was won has been loaded. Restart and Next load another one,
            // which is why they expect two events further down.
            EXPECT_EQ(Analytics("BattleLoaded").size(), 1u);
            return;
        }
        const std::string expected = GetParam() == WinButton::Next ? "level_02" : "level_01";
        EXPECT_EQ(Battle(engine).CurrentLevel()->Name, expected);
        EXPECT_EQ(Battle(engine).BattleState(), BattleState::BattleLoad) << "a fresh battle";
        EXPECT_EQ(Analytics("BattleLoaded").size(), 2u);
    };
    // FinalState tells how the simulated battle ended, so it is still a win although the callback
    // has since moved on to another scene.
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleWin);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WinMenuButtonTest,
                         testing::Values(WinButton::Restart, WinButton::Next, WinButton::Continue));

// ads.json gives 5 lives for the advert; level_01 is lost by doing nothing.
TEST_F(BattleEndTest, TheAdvertRevivalComesOnceThenTheLostBattleRestarts) {
    BattleSimOptions options = Options(SimBot::Idle);
    options.AfterEnd = [this](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        ASSERT_EQ(Battle(engine).BattleState(), BattleState::BattleLose);
        ASSERT_NE(Popups().LastPopup(PopupKind::LoseMenu), nullptr);
        EXPECT_EQ(Time::TimeScale(), 0.0f) << "the lose menu holds the battle";
        Settle(engine);
        GameObject& ad = Part(PopupKind::LoseMenu, "SafeArea/Content/Ad");
        ASSERT_TRUE(ad.ActiveInHierarchy()) << "the first loss offers the revival";
        // Taken before the tap so that the check measures the advert's gift alone. The tap closes
        // the menu, so the reference to its advert button is not used afterwards and the second
        // menu's button is looked up afresh.
        const int livesBefore = Battle(engine).Lives();
        Tap(engine, ad);
        engine.RunFrames(3);
        EXPECT_EQ(Popups().LastPopup(PopupKind::LoseMenu), nullptr);
        EXPECT_EQ(Battle(engine).BattleState(), BattleState::BattleStart);
        EXPECT_EQ(Battle(engine).Lives(), livesBefore + 5);
        EXPECT_GT(Time::TimeScale(), 0.0f) << "the revived battle runs";

        // The revived battle is again left without towers and must be lost once more, within 36000
        // frames, ten minutes at 60 frames a second.
        ASSERT_TRUE(engine.RunUntil([&] { return Battle(engine).BattleState() == BattleState::BattleLose; },
                                    60 * 60 * 10));
        Settle(engine);
        EXPECT_FALSE(Part(PopupKind::LoseMenu, "SafeArea/Content/Ad").ActiveInHierarchy())
            << "the offer does not come back";
        EXPECT_EQ(Analytics("BattleLose").size(), 2u);
        Tap(engine, Part(PopupKind::LoseMenu, "SafeArea/Content/Restart"));
        FinishSwitch(engine);
        EXPECT_EQ(Battle(engine).BattleState(), BattleState::BattleLoad);
        EXPECT_FALSE(Battle(engine).IsWasLose());
        EXPECT_EQ(Analytics("BattleRestart").size(), 1u);
        // One load for the first battle and one for the restart: the revival carries on the same
        // battle and adds none.
        EXPECT_EQ(Analytics("BattleLoaded").size(), 2u);
    };
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleLose);
}

// The battle tracks' tense layer (their fourth) is heard after a loss; a restart's new track starts without
// it, and the new battle's start keeps it out.
TEST_F(BattleEndTest, ALossRaisesLosingAndARestartClearsItWhenTheTrackAndTheBattleStart) {
    RecordingAudioOutput recording;
    AudioSystem::Local().SetOutput(&recording);
    // Layers are numbered from zero, so #3 is the fourth. The voices are returned as copies, a
    // snapshot, so the layer is queried again after each change. A silent layer still has a voice:
    // the count shows that a track is playing, and the volume shows whether the layer is heard.
    const auto tense = [&recording] {
        std::vector<RecordingAudioOutput::Voice> voices;
        for (const auto& voice : recording.Voices()) {
            if (voice.Clip.starts_with("event:/Music/Battle_") && voice.Clip.ends_with("#3") &&
                !voice.Stopped) {
                voices.push_back(voice);
            }
        }
        return voices;
    };
    BattleSimOptions options = Options(SimBot::Idle);
    options.AfterEnd = [&](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        AudioManager& audio = ProjectContext::EnsureStarted().Resolve<AudioManager>();
        ASSERT_EQ(Battle(engine).BattleState(), BattleState::BattleLose);
        EXPECT_EQ(audio.GetGlobalParameter("Losing"), 1.0f);
        ASSERT_EQ(tense().size(), 1u);
        EXPECT_GT(tense().front().Volume, 0.0f) << "the lost battle sounds tense";
        // The voice id is kept to prove later that the restart began a new track instead of just
        // muting the old one.
        const int lostTrack = tense().front().Id;

        Settle(engine);
        Tap(engine, Part(PopupKind::LoseMenu, "SafeArea/Content/Restart"));
        FinishSwitch(engine);
        ASSERT_EQ(Battle(engine).BattleState(), BattleState::BattleLoad);
        EXPECT_EQ(audio.GetGlobalParameter("Losing"), 0.0f);
        ASSERT_EQ(tense().size(), 1u) << "the lost battle's track has ended";
        EXPECT_NE(tense().front().Id, lostTrack);
        EXPECT_EQ(tense().front().Volume, 0.0f) << "the new track starts calm";

        Battle(engine).StartWave();
        EXPECT_EQ(audio.GetGlobalParameter("Battle"), 1.0f);
        EXPECT_EQ(audio.GetGlobalParameter("Losing"), 0.0f);
        EXPECT_EQ(tense().front().Volume, 0.0f);
    };
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleLose);
    // The recorder is a local of this test and the audio system was given its address, so it is
    // detached before it goes out of scope.
    AudioSystem::Local().SetOutput(nullptr);
}

TEST_F(BattleEndTest, ThePauseMenuOpensFromEscapeAndTheMenuButtonResumesRestartsAndLeaves) {
    BattleSimOptions options = Options(SimBot::Idle);
    // Ten seconds are too short for the idle battle to be lost, so the callback gets it still
    // running, with no end menu in the way.
    options.MaxSimulatedSeconds = 10.0;
    options.AfterEnd = [this](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        ASSERT_EQ(Battle(engine).BattleState(), BattleState::BattleStart);
        // This panel and its button belong to the first battle's scene, so they are used only up
        // to the restart. After that the pause menu is opened with Escape.
        const Transform& hud = Scene(engine).Resolve<InterfacePanel>().GetTransform();
        const GameObject& menuButton = hud.Find("SafeArea/MenuButtons/Menu")->GetGameObject();

        PressEscape(engine);
        ASSERT_NE(Popups().LastPopup(PopupKind::GameMenu), nullptr);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        Settle(engine);
        Tap(engine, Part(PopupKind::GameMenu, "SafeArea/Content/Continue"));
        engine.RunFrames(2);
        EXPECT_EQ(Popups().LastPopup(PopupKind::GameMenu), nullptr);
        EXPECT_EQ(Time::TimeScale(), 1.0f);

        Tap(engine, menuButton);
        ASSERT_NE(Popups().LastPopup(PopupKind::GameMenu), nullptr);
        Settle(engine);
        PressEscape(engine);
        engine.RunFrames(2);
        EXPECT_EQ(Popups().LastPopup(PopupKind::GameMenu), nullptr)
            << "the back key closes the pause menu too";
        EXPECT_EQ(Time::TimeScale(), 1.0f);

        Tap(engine, menuButton);
        Settle(engine);
        Tap(engine, Part(PopupKind::GameMenu, "SafeArea/Content/Restart"));
        FinishSwitch(engine);
        EXPECT_EQ(Analytics("BattleRestart").size(), 1u);
        EXPECT_EQ(Analytics("BattleLoaded").size(), 2u);
        EXPECT_EQ(Popups().LastPopup(PopupKind::GameMenu), nullptr);

        PressEscape(engine);
        Settle(engine);
        Tap(engine, Part(PopupKind::GameMenu, "SafeArea/Content/Exit"));
        FinishSwitch(engine);
        EXPECT_EQ(Analytics("BattleExit").size(), 1u);
        EXPECT_EQ(engine.ActiveScene()->Name(), SceneNames::MainMenu);
        EXPECT_EQ(Analytics("BattleLoaded").size(), 2u);
        // The pause menu had stopped time, so leaving through it must set the scale back, or the
        // main menu would inherit a frozen clock.
        EXPECT_EQ(Time::TimeScale(), 1.0f);
    };
    BattleSim::Run(options);
}

} // namespace
