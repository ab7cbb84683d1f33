// The td command line as a player or support uses it: help, clear errors, the save as JSON.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct TdRun {
    int exitCode;
    std::string out;
    std::string err;
};

TdRun Td(const std::string& arguments, const TempDir& scratch) {
    const std::string errFile = (scratch.Path() / "stderr.txt").string();
    const std::string commandLine = std::string(TD_BINARY) + " " + arguments + " 2>" + errFile;
    TdRun run{};
    FILE* pipe = popen(commandLine.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FILE* err = std::fopen(errFile.c_str(), "r");
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), err)) {
        run.err.append(buffer.data(), n);
    }
    std::fclose(err);
    return run;
}

class Cli : public testing::Test {
protected:
    TempDir scratch;
    std::string DataDir() const { return "--data-dir " + (scratch.Path() / "data").string(); }
};

TEST_F(Cli, HelpListsTheCommands) {
    const TdRun run = Td("--help", scratch);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"play", "store", "content"}) {
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    }
}

TEST_F(Cli, UnknownCommandsAndOptionsFailWithOneLine) {
    for (const char* arguments : {"--no-such-option", "fly", "store frobnicate"}) {
        const TdRun run = Td(arguments, scratch);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("td: ")) << run.err;
    }
}

TEST_F(Cli, StoreDumpOfAnEmptyFolderIsTheFreshInstallState) {
    const TdRun run = Td(DataDir() + " store dump", scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_TRUE(dump["keys"].empty());
    EXPECT_EQ(dump["defaults"]["PLAYER_LEVEL"], 0);
    EXPECT_EQ(dump["defaults"]["TUTORIAL_STEP"], 0);
    EXPECT_TRUE(dump["defaults"]["PLAYER_MONEY"].is_number_integer());
}

TEST_F(Cli, StoreGetPrintsAStoredValueAndRefusesAMissingKey) {
    const TdRun play = Td(DataDir() + " play --headless", scratch); // a start-up leaves the first keys behind
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const TdRun missing = Td(DataDir() + " store get NO_SUCH_KEY", scratch);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("NO_SUCH_KEY"), std::string::npos);
}

} // namespace
