// Start-up through the real first scene: services come up once, and the tutorial step decides where it goes.
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each test gets a fresh fixture and so an empty data folder of its own. What a test puts into
// that folder before building GameRuntime decides the path start-up takes. The engine only moves
// when a test steps it, so state can be checked between two steps.
class Startup : public testing::Test {
protected:
    void SetUp() override { EventManager::Clear(); }
    // The listener in the unreadable save test captures a local vector by reference. Dropping it
    // here, even after a failed ASSERT, keeps a later log line from reaching a vector that is
    // gone.
    void TearDown() override { Log::SetListener(nullptr); }

    // Boots and steps until the first scene has handed over; returns the scene it handed over to.
    std::string BootAndWait(GameRuntime& runtime) {
        runtime.Boot();
        Engine& engine = runtime.GetEngine();
        const bool left = engine.RunUntil(
            [&] {
                // The null check comes first because the name is read through the pointer. A new
                // name alone is not enough: the scene manager must also have finished loading.
                return engine.ActiveScene() && engine.ActiveScene()->Name() != SceneNames::FirstScene &&
                       !engine.GetSceneManager().IsLoading();
            },
            600);
        // On a timeout the returned text matches no scene name, so the caller's comparison fails
        // with a readable message.
        return left ? engine.ActiveScene()->Name() : "still in the first scene";
    }

    TempDir data;
};

GameRuntime::Options OptionsFor(const TempDir& data) {
    return {data.Path(), TD_CONTENT_DIR, 7};
}

TEST_F(Startup, NewPlayerGoesStraightIntoTheFirstLevelAfterBothWaits) {
    GameRuntime runtime(OptionsFor(data));
    runtime.Boot();
    Engine& engine = runtime.GetEngine();
    engine.RunFrames(20); // inside the first wait: the services are not up yet
    EXPECT_FALSE(ProjectContext::IsStarted());
    // Both screen settings are checked while the context is still down, so they cannot come from
    // one of its services.
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    EXPECT_FALSE(Screen::GyroscopeEnabled());
    engine.RunFrames(20); // past 0.5 s: the context has started
    ASSERT_TRUE(ProjectContext::IsStarted());
    // Services being up does not end the first scene; the second wait still holds it.
    EXPECT_EQ(engine.ActiveScene()->Name(), SceneNames::FirstScene);

    const std::string first = runtime.Content().Campaign.Levels.front().Scene;
    EXPECT_EQ(BootAndWait(runtime), first);
    auto& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    EXPECT_TRUE(switcher.IsSwitchProcess()); // the loading picture is still fading out
    ASSERT_TRUE(engine.RunUntil([&] { return !switcher.IsSwitchProcess(); }, 600));
    // A fatal check, since the next line reads through the pointer.
    ASSERT_NE(switcher.Level(), nullptr);
    EXPECT_EQ(switcher.Level()->HashCode, runtime.Content().Campaign.Levels.front().HashCode);
    EXPECT_FALSE(switcher.IsSwitchProcess());
}

TEST_F(Startup, ReturningPlayerGoesToTheMainMenuAndServicesSurviveTheSwitch) {
    // The step is written before any runtime exists, and the saver is closed again so that the
    // game opens the folder itself, as on a real second start.
    Saver::Open(data.Path());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::ShowMainMenu_0));
    Saver::Close();

    GameRuntime runtime(OptionsFor(data));
    EXPECT_EQ(BootAndWait(runtime), SceneNames::MainMenu);
    Container& project = ProjectContext::EnsureStarted();
    // Only the address is kept. Finding the same address after the scene change shows that the
    // service was not built anew.
    TimeManager* timeManager = &project.Resolve<TimeManager>();
    EXPECT_EQ(project.Resolve<TutorialManager>().CurrentStep(), TutorialStep::ShowMainMenu_0);

    auto& switcher = project.Resolve<SceneSwitchManager>();
    Engine& engine = runtime.GetEngine();
    // The switch out of the first scene must finish before another one is requested.
    ASSERT_TRUE(engine.RunUntil([&] { return !switcher.IsSwitchProcess(); }, 600));
    // No level is named here; the checks below expect the campaign's first level.
    switcher.LoadLevel(nullptr);
    EXPECT_TRUE(switcher.IsSwitchProcess());
    const std::string level = runtime.Content().Campaign.Levels.front().Scene;
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveScene()->Name() == level; }, 600));
    EXPECT_EQ(&ProjectContext::EnsureStarted().Resolve<TimeManager>(), timeManager);
    ASSERT_TRUE(engine.RunUntil([&] { return !switcher.IsSwitchProcess(); }, 600));
    switcher.LoadMainMenu();
    // The level is dropped as soon as the menu is requested, before its scene is active.
    EXPECT_EQ(switcher.Level(), nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveScene()->Name() == SceneNames::MainMenu; }, 600));
}

TEST_F(Startup, UnreadableSaveIsMovedAsideAndTheGameStartsFresh) {
    const std::filesystem::path save = data.Path() / Saver::LOCAL_SAVE_NAME;
    {
        // The inner block closes the stream, so the bytes are on disk before the game opens the
        // file.
        std::ofstream garbage(save, std::ios::binary);
        garbage << "this is not a save file, but it is somebody's and must survive";
    }
    std::vector<std::string> warnings;
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    // Built after the listener is set, so warnings raised during start-up are caught, and
    // destroyed before the vector they are stored in.
    GameRuntime runtime(OptionsFor(data));
    EXPECT_EQ(BootAndWait(runtime), runtime.Content().Campaign.Levels.front().Scene);

    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        // Only the prefix is matched; the rest of the name is left open.
        if (entry.path().filename().string().starts_with("save.db.corrupt-")) {
            ++movedAside;
            std::ifstream kept(entry.path(), std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content, "this is not a save file, but it is somebody's and must survive");
        }
    }
    EXPECT_EQ(movedAside, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("save.db"), std::string::npos);
}

} // namespace
