// The campaign table's verdict: a level not won in its tries and a level the idle bot wins are each named,
// a campaign stopped short says so, and the summary counts what the rows hold.
#include "autoplay/campaign_report.h"

#include <gtest/gtest.h>

namespace {

// Checks that a campaign report turns its level rows into the right problems, finished flag and
// text. The rows come from one helper that keeps the try results in step with the won flag and the
// number of tries. The parameterized cases compare the verdict as a whole, while the last test
// fills in stars, money, purchases and waiting by hand and searches the plain and Markdown tables
// for them.
CampaignLevel CampaignRow(const char* level, bool won, bool idleWins = false, int tries = 1) {
    CampaignLevel row;
    row.Level = level;
    row.Won = won;
    row.Tries = tries;
    row.IdleWins = idleWins;
    for (int i = 0; i < tries; ++i) {
        // Only the last try of a won level is a win: 3 tries give lose, lose, win. A lost level
        // with 2 tries gives lose twice, which is the text its problem line quotes.
        row.TryResults.emplace_back(won && i + 1 == tries ? "win with 3 lives" : "lose at wave 2/5");
    }
    return row;
}

struct CampaignVerdict {
    const char* name;
    std::vector<CampaignLevel> levels;
    int levelsInCampaign;
    bool finished; // every level won
    std::vector<std::string> problems;
};

std::ostream& operator<<(std::ostream& out, const CampaignVerdict& verdict) {
    return out << verdict.name;
}

class CampaignVerdictTest : public testing::TestWithParam<CampaignVerdict> {};

TEST_P(CampaignVerdictTest, NamesEachBrokenRuleByLevel) {
    CampaignReport report;
    report.Levels = GetParam().levels;
    // The limit is 5 in every case, yet the problem text must give the row's own tries, 2 for the
    // lost l2.
    report.MaxTries = 5;
    report.LevelsInCampaign = GetParam().levelsInCampaign;
    EXPECT_EQ(report.Problems(), GetParam().problems);
    EXPECT_EQ(report.Finished(), GetParam().finished);
}

// With 2 rows for 3 levels, a lost last level is named alone, without the line about stopping
// short. An idle win is a problem too, but leaves the campaign finished.
INSTANTIATE_TEST_SUITE_P(
    Rules, CampaignVerdictTest,
    testing::Values(
        CampaignVerdict{"Holds", {CampaignRow("l1", true), CampaignRow("l2", true, false, 3)}, 2, true, {}},
        CampaignVerdict{"NotWonInItsTries",
                        {CampaignRow("l1", true), CampaignRow("l2", false, false, 2)},
                        3,
                        false,
                        {"l2: not won in 2 tries (lose at wave 2/5; lose at wave 2/5)"}},
        CampaignVerdict{"WonByDoingNothing",
                        {CampaignRow("l1", true, true), CampaignRow("l2", true)},
                        2,
                        true,
                        {"l1: won by doing nothing (the idle bot wins it from the same save)"}},
        CampaignVerdict{"StoppedShort",
                        {CampaignRow("l1", true)},
                        2,
                        false,
                        {"the campaign stopped after 1 of its 2 levels"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CampaignTable, OneLinePerLevelThenTheSummary) {
    CampaignReport report;
    report.MaxTries = 5;
    report.LevelsInCampaign = 2;
    CampaignLevel first = CampaignRow("level_01", true);
    first.Tutorial = true;
    first.Stars = 2.5f;
    first.Scores = 5696;
    first.Paid = 450;
    CampaignLevel second = CampaignRow("level_02", true, false, 2);
    second.LabBought = {"machine_gun_1_DamageInc_0", "Player_X2DamageSkill_0"};
    second.WaitedSeconds = 900.0;
    report.Levels = {first, second};

    const std::string table = report.Table();
    // The newline before the name and the space after it tie the match to the start of a row, so
    // the cells below are looked for in that row alone.
    const std::size_t start = table.find("\nlevel_01 ");
    ASSERT_NE(start, std::string::npos) << table;
    const std::string line = table.substr(start + 1, table.find('\n', start + 1) - start - 1);
    for (const char* cell :
         {" 1 ", " - ", " win (tutorial) ", " 2.5 ", " 5696 ", " 450 ", " 0 min ", " loses"}) {
        EXPECT_NE(line.find(cell), std::string::npos) << cell << " in: " << line;
    }
    EXPECT_NE(table.find("machine_gun_1_DamageInc_0, Player_X2DamageSkill_0"), std::string::npos) << table;
    EXPECT_NE(table.find("15 min"), std::string::npos) << table;
    // Totals over both rows: 1 + 2 tries, no upgrade plus 2, and 900 seconds / 60 = 15 minutes.
    EXPECT_NE(
        table.find("campaign finished: 2 of 2 levels won in 3 tries (at most 5 a level), 2 lab upgrades "
                   "bought, 15 minutes waited for energy"),
        std::string::npos)
        << table;
    const std::string markdown = report.Markdown();
    EXPECT_NE(markdown.find("| level_02 | 2 | machine_gun_1_DamageInc_0, Player_X2DamageSkill_0 | win |"),
              std::string::npos)
        << markdown;
}

} // namespace
