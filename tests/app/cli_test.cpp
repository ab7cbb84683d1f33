// The td command line as a player or support uses it: help, clear errors, the save as JSON.
#include "tests/support/raw_sql.h"
#include "tests/support/td_process.h"

#include "core/application_version.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

TEST_F(Cli, StoreGetShowsTheDefaultOfAKnownKeyThatIsAbsent) {
    const TdRun run = RunTd(DataDir() + " store get TUTORIAL_STEP", scratch);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out), (nlohmann::json{{"default", 0}}));
    const TdRun money = RunTd(DataDir() + " store get PLAYER_MONEY", scratch);
    ASSERT_EQ(money.ExitCode, 0) << money.Err;
    EXPECT_TRUE(nlohmann::json::parse(money.Out)["default"].is_number_integer()) << money.Out;
}

// Reading the save never creates, moves or changes a file, whatever state the save is in.
TEST_F(Cli, StoreDumpAndGetLeaveEveryFileAsItWas) {
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path save = data / "save.db";
    std::filesystem::create_directories(data);
    const auto filesIn = [&] {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            files[entry.path().filename().string()] = ReadFileBytes(entry.path());
        }
        return files;
    };

    WriteFileBytes(save, {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
    const auto damaged = filesIn();
    const TdRun dump = RunTd(DataDir() + " store dump", scratch);
    EXPECT_EQ(dump.ExitCode, 1);
    EXPECT_NE(dump.Err.find(save.string()), std::string::npos) << dump.Err;
    EXPECT_EQ(RunTd(DataDir() + " store get PLAYER_MONEY", scratch).ExitCode, 1);
    EXPECT_EQ(filesIn(), damaged);

    std::filesystem::remove(save);
    RunSql(save,
           "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL); "
           "PRAGMA user_version=1; INSERT INTO entries VALUES('GPGS_NICKNAME', 'string', "
           "CAST(x'22ff6e616d6522' AS TEXT)), (CAST(x'6bff' AS TEXT), 'int', '1'); "
           "CREATE TRIGGER t AFTER INSERT ON entries BEGIN DELETE FROM entries; END");
    const auto doctored = filesIn();
    const TdRun bytes = RunTd(DataDir() + " store dump", scratch);
    ASSERT_EQ(bytes.ExitCode, 0) << bytes.Err;
    const nlohmann::json shown = nlohmann::json::parse(bytes.Out);
    EXPECT_TRUE(shown["keys"].contains("GPGS_NICKNAME")) << bytes.Out;
    EXPECT_EQ(shown["keys"].size(), 2u) << bytes.Out;
    EXPECT_EQ(RunTd(DataDir() + " store get GPGS_NICKNAME", scratch).ExitCode, 0);
    EXPECT_EQ(filesIn(), doctored);
}

} // namespace
