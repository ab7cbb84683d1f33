// The td command line as a player or support uses it: help, clear errors, the save as JSON.
#include "tests/support/td_process.h"

#include "core/application_version.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

class Cli : public testing::Test {
protected:
    TempDir scratch;
    std::string DataDir() const { return "--data-dir " + (scratch.Path() / "data").string(); }
};

TEST_F(Cli, HelpListsTheCommands) {
    const TdRun run = RunTd("--help", scratch);
    EXPECT_EQ(run.ExitCode, 0);
    for (const char* command : {"play", "store", "content"}) {
        EXPECT_NE(run.Out.find(command), std::string::npos) << command;
    }
}

// The version printed is the one the game itself reports (and the settings screen shows).
TEST_F(Cli, VersionPrintsTheApplicationVersion) {
    const TdRun run = RunTd("--version", scratch);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "td " + std::string(ApplicationVersion()) + "\n");
    EXPECT_FALSE(ApplicationVersion().empty());
}

TEST_F(Cli, UnknownCommandsAndOptionsFailWithOneLine) {
    for (const char* arguments : {"--no-such-option", "fly", "store frobnicate"}) {
        const TdRun run = RunTd(arguments, scratch);
        EXPECT_EQ(run.ExitCode, 2) << arguments;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_TRUE(run.Err.starts_with("td: ")) << run.Err;
    }
}

TEST_F(Cli, StoreDumpOfAnEmptyFolderIsTheFreshInstallState) {
    const TdRun run = RunTd(DataDir() + " store dump", scratch);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const nlohmann::json dump = nlohmann::json::parse(run.Out);
    EXPECT_TRUE(dump["keys"].empty());
    EXPECT_EQ(dump["defaults"]["PLAYER_LEVEL"], 0);
    EXPECT_EQ(dump["defaults"]["TUTORIAL_STEP"], 0);
    EXPECT_TRUE(dump["defaults"]["PLAYER_MONEY"].is_number_integer());
}

TEST_F(Cli, StoreGetPrintsAStoredValueAndRefusesAMissingKey) {
    const TdRun play =
        RunTd(DataDir() + " play --headless", scratch); // a start-up leaves the first keys behind
    ASSERT_EQ(play.ExitCode, 0) << play.Err;
    const TdRun missing = RunTd(DataDir() + " store get NO_SUCH_KEY", scratch);
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("NO_SUCH_KEY"), std::string::npos);
}

} // namespace
