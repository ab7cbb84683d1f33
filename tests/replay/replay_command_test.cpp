// td play records its battles and td replay checks them, end to end through the command line: a scripted
// play (the window's own frame step, run headless), F9 keeping the battle under way, and a damaged file.
#include "tests/support/td_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Presses in the first seconds of a new player's first battle: taps, Space, double speed, F9.
constexpr const char* FirstBattle = R"([
  {"frame": 10, "tap": [693, 316]},
  {"frame": 40, "tap": [800, 275]},
  {"frame": 70, "key": "Space"},
  {"frame": 80, "key": "Digit2"},
  {"frame": 900, "key": "F9"}
])";

class ReplayCommand : public testing::Test {
protected:
    TdRun Td(const std::string& arguments) { return RunTd(arguments, scratch); }
    std::filesystem::path Data() const { return scratch.Path() / "data"; }
    std::vector<std::filesystem::path> Replays(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(Data() / "replays")) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempDir scratch;
};

// A new player's first battle is the tutorial's: its own script plays it to the win, with F9 while it runs.
std::string TutorialBattleWithF9() {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(std::filesystem::path(TD_CONTENT_DIR) / ".." /
                                                          "scripts" / "tutorial_first_battle.json");
    std::string text(bytes.begin(), bytes.end());
    const std::size_t open = text.find('[');
    return text.insert(open + 1, "\n  {\"frame\": 900, \"key\": \"F9\"},");
}

TEST_F(ReplayCommand, APlayedBattleIsRecordedAndReplaysToTheSameCheckpoints) {
    const std::filesystem::path script = scratch.Path() / "script.json";
    const std::string text = TutorialBattleWithF9();
    WriteFileBytes(script, {text.begin(), text.end()});
    const TdRun play = Td("--data-dir " + Data().string() + " play --headless --input " + script.string() +
                          " --quit-at-end");
    ASSERT_EQ(play.ExitCode, 0) << play.Err;
    EXPECT_NE(play.Out.find("replay saved to " + (Data() / "replays" / "saved-").string()), std::string::npos)
        << "F9 says where it kept the battle: " << play.Out;

    const std::vector<std::filesystem::path> recorded = Replays("battle-");
    ASSERT_EQ(recorded.size(), 1u);
    const TdRun replay = Td("replay " + recorded[0].string());
    EXPECT_EQ(replay.ExitCode, 0) << replay.Err;
    EXPECT_NE(replay.Out.find("checkpoints match"), std::string::npos) << replay.Out;
    EXPECT_EQ(replay.Out.find("ends before the battle did"), std::string::npos) << "the win is recorded";

    // The copy F9 made stops at frame 900 of the battle and checks up to there.
    const std::vector<std::filesystem::path> saved = Replays("saved-");
    ASSERT_EQ(saved.size(), 1u);
    const TdRun partial = Td("replay " + saved[0].string());
    EXPECT_EQ(partial.ExitCode, 0) << partial.Err;
    EXPECT_NE(partial.Out.find("ends before the battle did"), std::string::npos) << partial.Out;
}

// The window's loop (offscreen) runs the steps real time makes due; the battle it records, cut short when the
// window closes, plays again headless to the same checkpoints.
TEST_F(ReplayCommand, AWindowBattleReplaysHeadless) {
    const std::filesystem::path script = scratch.Path() / "script.json";
    const std::string text = FirstBattle;
    WriteFileBytes(script, {text.begin(), text.end()});
    // The offscreen video driver's graphics libraries keep allocations to the end of the process, which the
    // leak checker of a sanitizer build would count against the game.
    const TdRun play =
        RunTd("--data-dir " + Data().string() + " play --input " + script.string() + " --frames 600", scratch,
              "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    ASSERT_EQ(play.ExitCode, 0) << play.Err;
    const std::vector<std::filesystem::path> recorded = Replays("battle-");
    ASSERT_EQ(recorded.size(), 1u) << "the battle under way is written as the window closes";
    const TdRun replay = Td("replay " + recorded[0].string());
    EXPECT_EQ(replay.ExitCode, 0) << replay.Err;
    EXPECT_NE(replay.Out.find("checkpoints match (the recording ends before the battle did)"),
              std::string::npos)
        << replay.Out;
}

TEST_F(ReplayCommand, ADamagedFileIsOneClearLine) {
    const std::filesystem::path file = scratch.Path() / "broken.tdreplay";
    const std::string text = R"({"format": "td-replay", "version": 1, "level": )";
    WriteFileBytes(file, {text.begin(), text.end()});
    const TdRun run = Td("replay " + file.string());
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("td: replay " + file.string() + ": is not valid JSON"), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one line: " << run.Err;

    const TdRun missing = Td("replay " + (scratch.Path() / "none.tdreplay").string());
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("cannot be read"), std::string::npos) << missing.Err;
}

} // namespace
