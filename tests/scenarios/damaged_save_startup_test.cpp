// Start-up on a save whose values have the right keys but shapes the game cannot read: the game starts, each
// such value reads as missing with one warning naming its key, and the rest of the save is kept.
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace {

TEST(DamagedSaveStartup, BadlyShapedValuesReadAsMissingAndTheGameStarts) {
    EventManager::Clear();
    TempDir data;
    Saver::Open(data.Path());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::ShowMainMenu_0));
    Saver::Save(Saver::PLAYER_LEVEL, 4);
    Saver::Close();
    {
        // Written the way a damaged or hand-edited save has them, after the last good copy was taken.
        KeyValueStore raw = KeyValueStore::Open(data.Path() / Saver::LOCAL_SAVE_NAME);
        raw.Set(Saver::PLAYER_MONEY, "string", "\"500\"");
        raw.Set(Saver::PLAYER_LEVELS_DATA, "list<LevelStatsData>", "[{\"HashCode\":1,\"Lives\":3}]");
        raw.Set(Saver::ENEMIES_FOUND, "list<int>", "{}");
    }

    CapturedLog log;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 7});
    runtime.Boot();
    Engine& engine = runtime.GetEngine();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu; }, 600));

    PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
    EXPECT_EQ(player.Money(), runtime.Content().Economy.MoneyBase());
    EXPECT_EQ(player.Level(), 4);
    const std::vector<std::string> problems = log.Problems();
    for (const char* key : {Saver::PLAYER_MONEY, Saver::PLAYER_LEVELS_DATA, Saver::ENEMIES_FOUND}) {
        SCOPED_TRACE(key);
        const std::string quoted = std::string("\"") + key + "\"";
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& line) {
                                    return line.starts_with("warning ") &&
                                           line.find(quoted) != std::string::npos;
                                }),
                  1);
    }
    EXPECT_EQ(problems.size(), 3u) << fmt::format("{}", fmt::join(problems, "\n"));
}

} // namespace
