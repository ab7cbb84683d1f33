// Whole battles headless through the real scenes and input: with no towers every level is lost, in the wave
// its schedule predicts, the same way every time for a seed, and the save afterwards says what happened.
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// With nothing to stop them every enemy escapes: the battle is lost with the escape that takes the last life.
// When that is the last enemy of a wave that is not the final one, the next wave has already become current.
int PredictedWaveOfLoss(const EnemyLevelDatabaseSettings& level) {
    int escaped = 0;
    for (std::size_t wave = 0; wave < level.Waves.size(); ++wave) {
        for (const EnemyLineSettings& line : level.Waves[wave].Lines) {
            escaped += std::max(line.Count, 0);
        }
        if (escaped >= level.Lives) {
            const bool lastOfItsWave = escaped == level.Lives && wave + 1 < level.Waves.size();
            return static_cast<int>(wave) + (lastOfItsWave ? 2 : 1);
        }
    }
    return -1;
}

class BattleWithoutTowers : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        content = std::make_unique<ContentPack>(ContentPack::Load(TD_CONTENT_DIR));
    }

    BattleSimOptions Options(const std::string& level, const TempDir& data) const {
        BattleSimOptions options;
        options.Level = level;
        options.Seed = 11;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        return options;
    }

    std::unique_ptr<ContentPack> content;
};

TEST_F(BattleWithoutTowers, EveryLevelIsLostInThePredictedWave) {
    for (const EnemyLevelDatabaseSettings& level : content->Campaign.Levels) {
        TempDir data;
        const BattleSimResult result = BattleSim::Run(Options(level.Name, data));
        EXPECT_EQ(result.FinalState, BattleState::BattleLose) << level.Name;
        EXPECT_EQ(result.WaveReached, PredictedWaveOfLoss(level)) << level.Name;
        EXPECT_EQ(result.Lives, 0) << level.Name;
        EXPECT_EQ(result.EnemiesKilled, 0) << level.Name;
        EXPECT_EQ(result.EnemiesEscaped, level.Lives) << level.Name;
    }
}

TEST_F(BattleWithoutTowers, SameSeedSameResultAndSameTrace) {
    std::string traces[2];
    nlohmann::json results[2];
    for (int run = 0; run < 2; ++run) {
        TempDir data;
        std::ostringstream trace;
        BattleSimOptions options = Options(content->Campaign.Levels[1].Name, data);
        options.Speed = 2;
        BattleSimResult result = BattleSim::Run(options, &trace);
        result.WallSeconds = 0.0;
        results[run] = result.ToJson();
        traces[run] = trace.str();
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0].find(" escape "), std::string::npos);
    EXPECT_NE(traces[0].find(" state BattleStart -> BattleLose"), std::string::npos);
}

// Where the HUD puts the start-wave button on the default screen, found in a battle scene of that level.
Vector2 StartWaveButtonOnScreen(const EnemyLevelDatabaseSettings& level, const TempDir& data) {
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 1});
    Engine& engine = runtime.GetEngine();
    EXPECT_TRUE(runtime.LoadBattle(level, 600));
    GameObject* startWave = engine.ActiveScene()->Find("Interface/BattleHud/Bottom/SpeedControls/StartWave");
    EXPECT_NE(startWave, nullptr);
    return startWave ? InputDriver::ScreenCenter(*startWave) : Vector2{};
}

TEST_F(BattleWithoutTowers, ScriptedPressOfTheStartWaveButtonPlaysTheLevelAndTheSaveRecordsTheBattle) {
    const EnemyLevelDatabaseSettings& level = content->Campaign.Levels.front();
    TempDir data;
    TempDir probe;
    const Vector2 button = StartWaveButtonOnScreen(level, probe);
    const std::filesystem::path script = data.Path() / "start_wave.json";
    std::ofstream(script) << nlohmann::json::array({{{"frame", 5}, {"tap", {button.x, button.y}}}}).dump();

    BattleSimOptions options = Options(level.Name, data);
    options.InputScript = script;
    options.PressStartWave = false;
    const BattleSimResult result = BattleSim::Run(options);
    EXPECT_EQ(result.FinalState, BattleState::BattleLose);
    EXPECT_EQ(result.WaveReached, PredictedWaveOfLoss(level));

    Saver::Open(data.Path());
    EXPECT_EQ(Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT), 1);
    EXPECT_FALSE(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA).has_value()); // nothing was won
    Saver::Close();
    std::ifstream analytics(data.Path() / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("BattleLoaded"), std::string::npos);
    EXPECT_NE(lines.str().find("BattleLose"), std::string::npos);
}

} // namespace
