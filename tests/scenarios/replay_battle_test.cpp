// A recorded battle replays headless to the same checkpoints, and the same recording against a copy of the
// content in which one enemy kind walks faster fails at the first checkpoint after that kind appears.
#include "autoplay/battle_sim.h"
#include "battle/enemy_controller.h"
#include "battle/units_container.h"
#include "core/event_manager.h"
#include "replay/battle_recorder.h"
#include "replay/replay_player.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace {

// The kind that first walks in the third wave of the first level.
constexpr const char* LateKind = "trooper";

// Recorded once and then only read by both tests. The frame number counts from the start of the
// recording, not of the engine, so it can be compared with checkpoint frames.
struct Recording {
    ReplayFile Replay;
    std::int64_t LateKindFirstSeen = -1; // battle frame of the late kind's first appearance
};

// The container is asked by enemy type and damage type together, so all six pairs are walked; the
// first active enemy with the id ends the search.
bool Shows(const UnitsContainer& units, const std::string& id) {
    for (EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        for (DamageType damage : {DamageType::Ballistic, DamageType::Energy}) {
            for (const EnemyController* enemy : units.GetActiveEnemies(type, damage)) {
                if (enemy->Parameters().Id == id) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The greedy bot plays the first level with the whole lab, as td sim --bot greedy --lab all does.
Recording RecordFirstLevel() {
    EventManager::Clear();
    // Declared before the runtime, so it is destroyed after it and the data folder outlives the
    // game that uses it.
    TempDir data;
    Recording recording;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 11});
    Engine& engine = runtime.GetEngine();
    // Gets the same folders and seed 11 as the runtime, and exists before the battle is started
    // below.
    BattleRecorder recorder(runtime, {data.Path(), TD_CONTENT_DIR, 11, {}, {}});
    std::optional<std::int64_t> start;
    // The hook holds references to locals of this function, so it is removed once the battle has
    // been played.
    const Engine::HookId watch = engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        if (!start && recorder.Recording()) {
            start = engine.GetTime().frameCount; // the recorder began in this frame's scene build
        }
        // There may be no active scene, or one without a units container; both end as a null
        // pointer and the frame is skipped.
        const Container* scene =
            engine.ActiveScene() ? SceneContext::ForScene(*engine.ActiveScene()) : nullptr;
        const UnitsContainer* units = scene ? scene->TryResolve<UnitsContainer>() : nullptr;
        // Only the first sighting is kept, because the field is negative just until then. With a
        // start at frame 400, a trooper first seen at frame 1700 gives 1300.
        if (start && recording.LateKindFirstSeen < 0 && units && Shows(*units, LateKind)) {
            recording.LateKindFirstSeen = engine.GetTime().frameCount - *start;
        }
    });
    BattleSimOptions options;
    options.Level = "level_01";
    options.Bot = SimBot::Greedy;
    options.Lab = LabProfile::Parse("all");
    const BattleSimResult result = BattleSim::Play(runtime, options);
    engine.RemoveFrameHook(watch);
    EXPECT_EQ(result.FinalState, BattleState::BattleWin);
    // The function returns a value, which rules out the ASSERT macros here; a missing recording
    // becomes an empty one and the failure is still reported.
    EXPECT_TRUE(recorder.Last().has_value()) << "the battle's end ends its recording";
    recording.Replay = recorder.Last().value_or(ReplayFile{});
    return recording;
}

class ReplayBattle : public testing::Test {
protected:
    // The battle is played once for the whole suite, before its first test.
    static void SetUpTestSuite() { _recording = RecordFirstLevel(); }
    static void TearDownTestSuite() { _recording.reset(); }
    void SetUp() override { EventManager::Clear(); }

    static const Recording& Recorded() { return *_recording; }

private:
    inline static std::optional<Recording> _recording;
};

TEST_F(ReplayBattle, ReplaysToTheSameCheckpoints) {
    const ReplayFile& replay = Recorded().Replay;
    ASSERT_TRUE(replay.Finished);
    ASSERT_GT(replay.Checkpoints.size(), 10u);
    EXPECT_EQ(replay.Checkpoints.back().State, BattleState::BattleWin);
    EXPECT_FALSE(replay.Events.empty()) << "the bot's taps are recorded as input";
    const ReplayOutcome outcome = ReplayPlayer::Play(replay, TD_CONTENT_DIR);
    EXPECT_TRUE(outcome.ContentMatches);
    EXPECT_TRUE(outcome.Matches()) << "frame " << outcome.DifferingFrame.value_or(-1) << ": "
                                   << outcome.Difference;
    // Both totals are compared as well, so a replay that stopped early could not pass on the
    // checkpoints it did reach.
    EXPECT_EQ(outcome.CheckpointsMatched, static_cast<int>(replay.Checkpoints.size()));
    EXPECT_EQ(outcome.FramesPlayed, replay.Frames);
}

TEST_F(ReplayBattle, AFasterEnemyKindFailsAtTheFirstCheckpointAfterItAppears) {
    const Recording& recording = Recorded();
    // Rules out the -1 of a kind that was never seen, which would make the expected frame below
    // meaningless.
    ASSERT_GT(recording.LateKindFirstSeen, 0);
    TempDir copy;
    const std::filesystem::path content = copy.Path() / "content";
    std::filesystem::copy(TD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The temporary input stream is closed at the end of this statement, before the same path is
    // opened for writing.
    nlohmann::json enemies = nlohmann::json::parse(std::ifstream(content / "enemies.json"));
    bool changed = false;
    for (nlohmann::json& enemy : enemies["enemies"]) {
        if (enemy["parameters"]["id"] == LateKind) {
            enemy["parameters"]["speed"] = enemy["parameters"]["speed"].get<float>() * 1.5f;
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    // The temporary output stream is flushed and closed at the semicolon, so the replay reads the
    // complete file.
    std::ofstream(content / "enemies.json") << enemies.dump(2);

    const ReplayOutcome outcome = ReplayPlayer::Play(recording.Replay, content);
    EXPECT_FALSE(outcome.ContentMatches);
    ASSERT_FALSE(outcome.Matches());
    const std::int64_t every = ReplayFile::CheckpointFrames;
    // Integer division plus one picks the next checkpoint strictly after the sighting. If
    // checkpoints were 100 frames apart, a sighting at 250 would expect 300, and one at exactly
    // 300 would expect 400.
    const std::int64_t expected = (recording.LateKindFirstSeen / every + 1) * every;
    EXPECT_EQ(*outcome.DifferingFrame, expected)
        << "the kind first walked in frame " << recording.LateKindFirstSeen;
    EXPECT_NE(outcome.Difference.find(LateKind), std::string::npos) << outcome.Difference;
}

} // namespace
