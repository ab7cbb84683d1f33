// td play's scripted runs end to end, headless: a new player's first battle played by an input script to its
// end, and the ways such a run fails (a bad script, no battle's end in time, an error line).
#include "tests/support/td_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A new player's first battle as scripts/tutorial_first_battle.json plays it: the tutorial's messages tapped
// away, and each control it points at pressed, up to the win and the main menu.
const std::string FirstBattle = std::string(TD_CONTENT_DIR) + "/../scripts/tutorial_first_battle.json";

class PlaySession : public testing::Test {
protected:
    // Standard output and error stay in stdout.txt and stderr.txt of the scratch folder.
    int Play(const std::string& arguments) {
        return RunTd("--data-dir " + Data().string() + " play --headless " + arguments, scratch).ExitCode;
    }
    std::string Script(const std::string& json) {
        const std::filesystem::path path = scratch.Path() / "script.json";
        WriteFileBytes(path, {json.begin(), json.end()});
        return path.string();
    }
    std::string Output(const std::string& name) const {
        const auto bytes = ReadFileBytes(File(name));
        return {bytes.begin(), bytes.end()};
    }
    std::filesystem::path Data() const { return scratch.Path() / "data"; }
    std::string File(const std::string& name) const { return (scratch.Path() / (name + ".txt")).string(); }

    TempDir scratch;
};

TEST_F(PlaySession, AScriptedFirstBattleIsPlayedToItsEnd) {
    ASSERT_EQ(Play("--input " + FirstBattle + " --quit-at-end"), 0) << Output("stderr");
    const std::string out = Output("stdout");
    EXPECT_NE(out.find("the battle of \"level_01\" ended in BattleWin"), std::string::npos)
        << "the tutorial's machine guns hold the first level: " << out;
    EXPECT_NE(out.find("no error lines"), std::string::npos) << out;
}

// Headless, a script alone ends the run a second after its last input instead of running for ever.
TEST_F(PlaySession, AScriptAloneEndsTheHeadlessRun) {
    ASSERT_EQ(Play("--input " + FirstBattle), 0) << Output("stderr");
    EXPECT_NE(Output("stdout").find("td: played"), std::string::npos) << Output("stdout");
}

// --dev shows the developer corner: its DEV button opens the panel, whose Win ends the first battle. Without
// it the same presses land on the battlefield and the battle goes on.
constexpr const char* DeveloperWin = R"([
  {"frame": 10, "tap": [70, 150], "comment": "DEV"},
  {"frame": 60, "tap": [454, 343], "comment": "the panel's Win"}
])";

TEST_F(PlaySession, TheDeveloperPanelIsThereOnlyWithDev) {
    ASSERT_EQ(Play("--dev --input " + Script(DeveloperWin) + " --quit-at-end"), 0) << Output("stderr");
    EXPECT_NE(Output("stdout").find("ended in BattleWin"), std::string::npos) << Output("stdout");

    std::filesystem::remove_all(Data());
    ASSERT_EQ(Play("--input " + Script(DeveloperWin) + " --frames 400"), 0) << Output("stderr");
    EXPECT_EQ(Output("stdout").find("ended in Battle"), std::string::npos) << Output("stdout");
}

struct FailureCase {
    const char* name;
    const char* script; // null: no --input
    const char* arguments;
    const char* message; // part of the error td prints
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class PlaySessionFailure : public PlaySession, public testing::WithParamInterface<FailureCase> {};

TEST_P(PlaySessionFailure, FailsWithAClearError) {
    const FailureCase& c = GetParam();
    const std::string input = c.script ? "--input " + Script(c.script) + " " : "";
    EXPECT_EQ(Play(input + c.arguments), 1);
    const std::string error = Output("stderr");
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlaySessionFailure,
    testing::Values(
        // Refused before the game starts, naming the script and the entry.
        FailureCase{"BadScript", R"([{"frame": 10, "key": "Spacebar"}])", "--quit-at-end",
                    "entry 0 (frame 10)"},
        FailureCase{"NoFrames", nullptr, "--frames 0", "--frames must be 1 or more, got 0"},
        // The wave is never started, so no battle can end.
        FailureCase{"NoEnd", nullptr, "--quit-at-end --frames 600",
                    "no battle ended within the 600 frames played"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A folder where the analytics file should be makes every analytics event an error line.
TEST_F(PlaySession, AnErrorLineFailsARunThatOtherwiseSucceeds) {
    std::filesystem::create_directories(Data() / "analytics.jsonl");
    EXPECT_EQ(Play("--input " + FirstBattle + " --quit-at-end"), 1);
    const std::string error = Output("stderr");
    EXPECT_NE(error.find("error line"), std::string::npos) << error;
    EXPECT_NE(error.find("AnalyticsClient"), std::string::npos) << "the first error is quoted: " << error;
}

} // namespace

namespace {

// --level goes straight into a battle after the start-up, by the level's name or its hash code; an unknown
// level is refused before anything starts.
TEST_F(PlaySession, LevelGoesStraightIntoThatBattle) {
    ASSERT_EQ(Play("--level level_03"), 0) << Output("stderr");
    EXPECT_NE(Output("stdout").find("opened the scene \"Battle_level_03\""), std::string::npos)
        << Output("stdout");
    ASSERT_NE(Play("--level level_99"), 0);
    EXPECT_NE(Output("stderr").find("no level named \"level_99\" (levels: level_01"), std::string::npos)
        << Output("stderr");
}

} // namespace
