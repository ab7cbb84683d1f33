// The account folder from the command line: two td processes on one --account-dir share the player's account,
// and a data folder without one beside it plays signed out without an error line.
#include "tests/support/td_process.h"
#include "tests/support/temp_dir.h"

#include "platform/services/game_service.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the td program as separate processes and judges them by exit code, printed output and the
// files left behind. Each data folder first gets a battle, then a headless game start, and the
// stored nickname tells whether that start signed in. The processes share nothing but the folders
// named on their command lines.
class CloudSaveCliTest : public testing::Test {
protected:
    // A player past the tutorial: one battle played headless.
    void PastTheTutorial(const std::filesystem::path& data) {
        ASSERT_EQ(RunTd("--data-dir " + data.string() + " sim --level level_01 --bot idle", scratch).ExitCode,
                  0);
    }

    // Returns the command's raw output, so callers search it for a piece of text instead of
    // comparing the whole.
    std::string Nickname(const std::filesystem::path& data) {
        return RunTd("--data-dir " + data.string() + " store get GPGS_NICKNAME", scratch).Out;
    }

    TempDir scratch;
    TempDir folders;
};

TEST_F(CloudSaveCliTest, TwoDataFoldersOnOneAccountDirSignInAsItsPlayer) {
    const std::filesystem::path account = folders.Path() / "ann";
    std::filesystem::create_directories(account);
    // The account has to be on disk before the first process starts, because that process only
    // reads it at run time.
    std::ofstream(account / LocalGameService::AccountFileName) << R"({"nickname": "Ann"})";
    for (const char* phone : {"phone-a", "phone-b"}) {
        const std::filesystem::path data = folders.Path() / phone;
        // Progress lives in the data folder and not in the account, so each phone needs its own
        // battle.
        PastTheTutorial(data);
        const TdRun run = RunTd("--data-dir " + data.string() + " --account-dir " + account.string() +
                                    " play --headless --frames 300",
                                scratch);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_NE(run.Out.find("no error lines"), std::string::npos) << run.Out;
        EXPECT_NE(Nickname(data).find("\"Ann\""), std::string::npos) << phone << ": " << Nickname(data);
    }
}

TEST_F(CloudSaveCliTest, WithoutAnAccountTheGamePlaysSignedOutAndWritesNoAccount) {
    const std::filesystem::path data = folders.Path() / "phone";
    PastTheTutorial(data);
    const TdRun run = RunTd("--data-dir " + data.string() + " play --headless --frames 300", scratch);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("no error lines"), std::string::npos) << run.Out;
    EXPECT_NE(Nickname(data).find("default"), std::string::npos) << "a failed sign-in stores nothing";
    // Without --account-dir the account would belong in this folder, so its absence shows that
    // playing signed out created none.
    EXPECT_FALSE(std::filesystem::exists(LocalGameService::DefaultFolder(data)));
}

} // namespace
