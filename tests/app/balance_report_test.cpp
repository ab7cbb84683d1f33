// td balance's verdict and table: which results break the campaign's rules, and the table's shape. The
// battles themselves are played by `td balance`, not here.
#include "autoplay/balance_report.h"
#include "tests/support/td_process.h"

#include <gtest/gtest.h>

namespace {

// Checks the report on made-up results, then runs the real command once for an error case. Row()
// fills in a battle with fixed waves (3 of 5) and lives that depend on the state, and the expected
// texts below repeat those numbers, so changing them here breaks those tests.
BalanceRow Row(const char* level, SimBot bot, const char* lab, BattleState state, bool finished = true) {
    BalanceRow row;
    row.Bot = bot;
    row.Lab = lab;
    row.Result.Level = level;
    row.Result.FinalState = state;
    row.Result.Finished = finished;
    // Lives follow the state alone, not the finished flag, so an unfinished win still has 7 lives.
    row.Result.Lives = state == BattleState::BattleWin ? 7 : 0;
    row.Result.WaveReached = 3;
    row.Result.Waves = 5;
    return row;
}

struct Verdict {
    // Also becomes the test's name through the lambda at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    std::vector<BalanceRow> rows;
    std::vector<std::string> problems;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
    return out << verdict.name;
}

class BalanceVerdict : public testing::TestWithParam<Verdict> {};

TEST_P(BalanceVerdict, NamesEachBrokenRule) {
    // Whole vectors are compared, so an extra problem or a different order fails as well.
    EXPECT_EQ(BalanceReport(GetParam().rows).Problems(), GetParam().problems);
}

constexpr BattleState Win = BattleState::BattleWin;
constexpr BattleState Lose = BattleState::BattleLose;

// In the tuned case greedy loses without the lab and no problem is expected. The last case gives
// both bots a winning state that never finished: greedy is reported, as its win doesn't count, and
// idle is not, for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Rules, BalanceVerdict,
    testing::Values(Verdict{"Tuned",
                            {Row("l1", SimBot::Idle, "none", Lose), Row("l1", SimBot::Idle, "all", Lose),
                             Row("l1", SimBot::Greedy, "none", Lose), Row("l1", SimBot::Greedy, "all", Win)},
                            {}},
                    Verdict{"IdleWinsWithEitherLab",
                            {Row("l1", SimBot::Idle, "none", Win), Row("l2", SimBot::Idle, "all", Win)},
                            {"l1: idle wins with lab none", "l2: idle wins with lab all"}},
                    Verdict{"GreedyWithTheWholeLabLoses",
                            {Row("l3", SimBot::Greedy, "all", Lose)},
                            {"l3: greedy with the whole lab does not win (lives 0, wave 3/5)"}},
                    Verdict{"AnUnfinishedBattleIsNoWin",
                            {Row("l4", SimBot::Greedy, "all", Win, false),
                             Row("l4", SimBot::Idle, "none", Win, false)},
                            {"l4: greedy with the whole lab does not win (lives 7, wave 3/5)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BalanceTable, OneLinePerBattleUnderAHeaderInBothForms) {
    const BalanceReport report(
        {Row("level_01", SimBot::Idle, "none", Lose), Row("level_01", SimBot::Greedy, "all", Win, false)});
    const std::string table = report.Table();
    // Three line ends are the header and two battles; the Markdown form below has a fourth for the
    // separator under its header.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
    EXPECT_TRUE(table.starts_with("level ")) << table;
    // The row was built with a winning state, so this shows that the unfinished flag takes
    // precedence over it in the table.
    EXPECT_NE(table.find("greedy  all   unfinished  7"), std::string::npos) << table;
    const std::string markdown = report.Markdown();
    EXPECT_EQ(std::count(markdown.begin(), markdown.end(), '\n'), 4) << markdown;
    EXPECT_NE(markdown.find("| level_01 | idle | none | lose | 0 | - | 3/5 |"), std::string::npos)
        << markdown;
}

TEST(BalanceCommand, AnUnknownLevelIsOneErrorLineAndWritesNoTable) {
    TempDir scratch;
    const std::filesystem::path table = scratch.Path() / "table.md";
    const TdRun run = RunTd("balance --level no_such_level --markdown " + table.string(), scratch);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("no level named \"no_such_level\""), std::string::npos) << run.Err;
    // The command was given a path to write to, so the missing file shows that it stopped before
    // any output.
    EXPECT_FALSE(std::filesystem::exists(table));
}

} // namespace
