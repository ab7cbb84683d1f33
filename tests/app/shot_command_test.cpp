// td shot end to end: a PNG of the asked size, and clear errors that leave no file.
#include "tests/support/td_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs td shot as a separate process and judges it by its exit code, the file at --out and the
// text on stderr. Td keeps the save inside the test's scratch folder and returns just the exit
// code; tests that need the output, or must leave out --data-dir, call RunTd directly. A picture's
// size is read from its PNG header through BigEndian, and a refused run must leave no file.
int Td(const std::string& arguments, const TempDir& scratch) {
    return RunTd("--data-dir " + (scratch.Path() / "data").string() + " " + arguments, scratch).ExitCode;
}

// Needs at + 3 to lie inside the vector, since operator[] does not check. Each byte is widened
// before its shift, because a uint8_t would be promoted to int and a high byte shifted by 24 could
// reach the sign bit. The bytes 0, 0, 1, 64 give 256 + 64 = 320.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

TEST(ShotCommand, WritesAPngOfTheAskedSize) {
    TempDir scratch;
    const auto out = scratch.Path() / "menu.png";
    ASSERT_EQ(Td("shot --scene MainMenu --frames 5 --size 320x180 --out " + out.string(), scratch), 0);
    const std::vector<std::uint8_t> png = ReadFileBytes(out);
    // Guards the reads below, which go up to index 23. An 8-byte signature, then the chunk's
    // length and type of 4 bytes each, put the width at 16 and the height at 20.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(BigEndian(png, 16), 320u); // IHDR width
    EXPECT_EQ(BigEndian(png, 20), 180u); // IHDR height
}

TEST(ShotCommand, BadArgumentsFailWithoutWritingAFile) {
    TempDir scratch;
    const auto out = scratch.Path() / "shot.png";
    for (const std::string arguments : {"--size 12by4", "--level no_such_level", "--frames -1",
                                        "--plan plan.json", "--lab all", "--tab lab --language xx"}) {
        EXPECT_NE(Td("shot --scene MainMenu " + arguments + " --out " + out.string(), scratch), 0)
            << arguments;
        // The sets share one output path, so a picture left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
        const auto message = ReadFileBytes(scratch.Path() / "stderr.txt");
        EXPECT_NE(std::string(message.begin(), message.end()).find("shot:"), std::string::npos) << arguments;
    }
}

TEST(ShotCommand, AnUnknownSceneIsRefusedWithTheValidNames) {
    TempDir scratch;
    const auto out = scratch.Path() / "shot.png";
    for (const std::string arguments : {"--scene Batle --level level_01", "--scene NoSuchScene",
                                        "--scene Battle", "--scene MainMenu --level level_01"}) {
        const TdRun run = RunTd("--data-dir " + (scratch.Path() / "data").string() + " shot " + arguments +
                                    " --out " + out.string(),
                                scratch);
        EXPECT_EQ(run.ExitCode, 1) << arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
        // Neither "Batle" nor "NoSuchScene" contains "Battle", so for those two the match cannot
        // come from the scene name being echoed.
        EXPECT_NE(run.Err.find("Battle"), std::string::npos) << arguments << ": " << run.Err;
    }
    const TdRun unknown = RunTd("shot --scene Batle --level level_01 --out " + out.string(), scratch);
    EXPECT_NE(unknown.Err.find("FirstScene, MainMenu, Battle"), std::string::npos) << unknown.Err;
}

// Without --data-dir the picture is made on a save of its own: the player's folder stays as it was.
TEST(ShotCommand, LeavesThePlayersSaveAlone) {
    TempDir scratch;
    const std::filesystem::path home = scratch.Path() / "xdg";
    std::filesystem::create_directories(home);
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; after this, `before` only
    // tells whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const TdRun run = RunTd("shot --scene Battle --level level_01 --frames 5 --size 320x180 --out " +
                                (scratch.Path() / "battle.png").string(),
                            scratch);
    // Restored before the first ASSERT, which would leave the test early and pass the changed
    // variable on to later tests in this process. A variable that was unset is removed again,
    // since an empty one is not the same.
    if (before) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "something was written under " << home;
}

// A battle planned through the real taps, with the lab a player may not own yet: the picture of every kind
// firing is made this way.
TEST(ShotCommand, PlaysABattlePlanWithTheChosenLab) {
    TempDir scratch;
    const auto plan = scratch.Path() / "plan.json";
    std::ofstream(plan) << R"([{"wave": 1, "build": {"tile": 2, "tower": "laser_1"}}])";
    const auto out = scratch.Path() / "battle.png";
    ASSERT_EQ(Td("shot --scene Battle --level level_01 --lab all --plan " + plan.string() +
                     " --frames 30 --size 320x180 --out " + out.string(),
                 scratch),
              0);
    EXPECT_TRUE(std::filesystem::exists(out));
    const auto unknownTower = scratch.Path() / "unknown.json";
    std::ofstream(unknownTower) << R"([{"wave": 1, "build": {"tile": 2, "tower": "no_such_tower"}}])";
    // The picture gets a name of its own because battle.png already exists from the first run.
    EXPECT_NE(Td("shot --scene Battle --level level_01 --plan " + unknownTower.string() +
                     " --frames 30 --out " + (scratch.Path() / "never.png").string(),
                 scratch),
              0);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "never.png"));
}

} // namespace
