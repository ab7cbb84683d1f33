// td sim's plan, bot and lab options on the command line: unknown values and broken files are one clear error
// and a non-zero exit, a good lab file plays, and a signed-in player's battle reports to the --account-dir.
#include "tests/support/td_process.h"

#include "platform/services/game_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Plays level_01 through td sim and checks the exit code, the error line and the JSON result. Sim
// puts the same data folder in front of every call, so runs within one test share a save and a
// later run builds on an earlier one. File writes an input into the scratch folder and returns its
// path for the command line. The refusal cases are a table run by one parameterised test, while
// the lab and account tests play real battles.
class SimCommand : public testing::Test {
protected:
    TdRun Sim(const std::string& arguments) const {
        return RunTd("--data-dir " + (scratch.Path() / "data").string() + " sim --level level_01 " +
                         arguments,
                     scratch);
    }
    std::string File(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = scratch.Path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    static long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    TempDir scratch;
};

// fileText is written only when the arguments contain "{file}"; the other cases leave it empty.
struct Refused {
    const char* name;
    std::string arguments; // "{file}" stands for the file below
    std::string fileText;
    int exitCode;
    const char* message; // a part of the one line on stderr
};

// Lets a failing case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Refused& refused) {
    return out << refused.name;
}

class SimCommandRefuses : public SimCommand, public testing::WithParamInterface<Refused> {};

TEST_P(SimCommandRefuses, WithOneLineAndANonZeroExit) {
    std::string arguments = GetParam().arguments;
    // The 6 is the length of "{file}", and only its first occurrence is replaced. "--lab {file}"
    // has it at index 6 and becomes "--lab " followed by the path of input.json.
    if (const auto at = arguments.find("{file}"); at != std::string::npos) {
        arguments.replace(at, 6, File("input.json", GetParam().fileText));
    }
    const TdRun outcome = Sim(arguments);
    EXPECT_EQ(outcome.ExitCode, GetParam().exitCode) << outcome.Err;
    // Lines counts newline characters, so the message must end with one and contain no other.
    EXPECT_EQ(Lines(outcome.Err), 1) << outcome.Err;
    EXPECT_TRUE(outcome.Err.starts_with("td: ")) << outcome.Err;
    EXPECT_NE(outcome.Err.find(GetParam().message), std::string::npos) << outcome.Err;
    EXPECT_TRUE(outcome.Out.empty()) << "no result is printed for a run that did not happen";
}

// The build names a tile but no tower. PlanAndBot passes this plan too, and there the expected
// "excludes" shows that the clash of options is reported rather than the plan's fault.
const std::string BrokenPlan = R"([{"wave": 1, "build": {"tile": 0}}])";

// Exit code 2 is expected where the options themselves are wrong, and 1 where the lab or plan they
// name is refused. "everything" is no lab keyword, so it is expected to fail as a file that cannot
// be read.
INSTANTIATE_TEST_SUITE_P(
    Options, SimCommandRefuses,
    testing::Values(Refused{"UnknownBot", "--bot clever", "", 2, "clever"},
                    Refused{"PlanAndBot", "--bot greedy --plan {file}", BrokenPlan, 2, "excludes"},
                    Refused{"LabUpgradeTheCatalogueLacks", "--lab {file}",
                            R"({"updates": ["machine_gun_1_DamageInc_0", "no_such_upgrade"]})", 1,
                            "the lab has no upgrade \"no_such_upgrade\""},
                    Refused{"LabFileOffItsForm", "--lab {file}", R"({"updates": "all"})", 1,
                            "field \"updates\""},
                    Refused{"LabNeitherKeywordNorFile", "--lab everything", "", 1, "cannot be read"},
                    Refused{"BrokenPlan", "--plan {file}", BrokenPlan, 1, "entry 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimCommand, ALabFileOfKnownUpgradesPlaysAndTheResultNamesWhoPlayed) {
    const std::string lab =
        File("lab.json", R"({"updates": ["machine_gun_1_DamageInc_0"], "playerLevel": 2})");
    const TdRun outcome = Sim("--bot idle --lab " + lab);
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const nlohmann::json result = nlohmann::json::parse(outcome.Out);
    EXPECT_EQ(result["bot"], "idle");
    EXPECT_EQ(result["lab"], lab);
    // The idle bot loses, yet the exit code above is 0: a lost battle is still a run that
    // succeeded.
    EXPECT_EQ(result["result"], "BattleLose");
}

// The player signed in to Ann's account in a window session; a battle won in td sim reports its score to that
// account, not to one beside the data folder.
TEST_F(SimCommand, ASignedInPlayersWinGoesToTheAccountDir) {
    const std::filesystem::path account = scratch.Path() / "ann";
    std::filesystem::create_directories(account);
    std::ofstream(account / LocalGameService::AccountFileName) << R"({"nickname": "Ann"})";
    const std::string data = (scratch.Path() / "data").string();
    const std::string onAnn = "--data-dir " + data + " --account-dir " + account.string();
    // This run must come first, on the same data folder, because the session below has to start
    // with the tutorial behind it.
    ASSERT_EQ(Sim("--bot idle").ExitCode, 0) << "past the tutorial";
    const TdRun signIn = RunTd(onAnn + " play --headless --frames 300", scratch);
    ASSERT_EQ(signIn.ExitCode, 0) << signIn.Err;
    // Proves the sign-in was saved; otherwise a score missing later could simply mean that nobody
    // was signed in.
    ASSERT_NE(RunTd("--data-dir " + data + " store get GPGS_NICKNAME", scratch).Out.find("\"Ann\""),
              std::string::npos);

    const TdRun won = RunTd(onAnn + " sim --level level_01 --bot greedy", scratch);
    ASSERT_EQ(won.ExitCode, 0) << won.Err;
    ASSERT_EQ(nlohmann::json::parse(won.Out)["result"], "BattleWin");
    std::ifstream scores(account / LocalGameService::LeaderboardsFileName);
    // Checked before parsing, which would throw on a file that could not be opened.
    ASSERT_TRUE(scores) << "no score reached the account";
    const nlohmann::json best = nlohmann::json::parse(scores);
    EXPECT_EQ(best["leaderboard_level_01"], nlohmann::json::parse(won.Out)["scores"]);
    // Covers all the runs above, including the first one, which was given no --account-dir.
    EXPECT_FALSE(std::filesystem::exists(LocalGameService::DefaultFolder(data)));
}

} // namespace
