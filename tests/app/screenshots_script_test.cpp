// scripts/screenshots as a new user runs it: given a td that is not there, it says so in one line instead of
// failing on the first picture.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

TEST(ScreenshotsScript, AMissingTdIsNamedBeforeAnyPicture) {
    TempDir scratch;
    const std::filesystem::path script =
        std::filesystem::path(TD_CONTENT_DIR).parent_path() / "scripts" / "screenshots";
    const std::filesystem::path missing = scratch.Path() / "no_such_build" / "td";
    const std::filesystem::path log = scratch.Path() / "log.txt";
    const std::string commandLine = script.string() + " " + missing.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(commandLine.c_str());
    const auto bytes = ReadFileBytes(log);
    const std::string output(bytes.begin(), bytes.end());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_EQ(output, "screenshots: no td at " + missing.string() + "\n");
}

} // namespace
