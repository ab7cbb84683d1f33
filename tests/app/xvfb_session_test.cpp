// scripts/xvfb_session from the test suite: scripted sessions in a real window on a virtual X server, a new
// player through the tutorial's first battle from an empty data folder, then a returning player from the main
// menu into level 1, won, and back to the main menu, both without an error line. Skipped where Xvfb is
// not installed.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

TEST(XvfbSession, AScriptedWindowBattleReachesItsEndWithoutAnErrorLine) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed (Debian: xvfb)";
    }
    TempDir scratch;
    const std::filesystem::path script =
        std::filesystem::path(TD_CONTENT_DIR).parent_path() / "scripts" / "xvfb_session";
    const std::filesystem::path log = scratch.Path() / "session.txt";
    const std::string commandLine = script.string() + " " + TD_BINARY + " >" + log.string() + " 2>&1";
    const int status = std::system(commandLine.c_str());
    const auto bytes = ReadFileBytes(log);
    const std::string output(bytes.begin(), bytes.end());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("a new player led through the tutorial's first battle"), std::string::npos)
        << output;
    EXPECT_NE(output.find("ended in BattleWin"), std::string::npos) << output;
    EXPECT_NE(output.find("back to the main menu with the level won"), std::string::npos) << output;
}

} // namespace
