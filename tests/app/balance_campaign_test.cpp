// td balance --campaign on copies of the content pack broken on purpose: a level nobody can win stops the
// campaign there after the tries allowed, with the waits for energy the losses cost, and a level that doing
// nothing wins is named though the campaign finishes. The real pack's campaign is CI's balance gate
// (scripts/test), played in full there.
#include "autoplay/campaign_runner.h"
#include "tests/support/content_copy.h"
#include "tests/support/td_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The table line of a level, or empty.
std::string CampaignTableLine(const std::string& table, const std::string& level) {
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(level + " ") || line.starts_with("| " + level + " ")) {
            return line;
        }
    }
    return {};
}

TEST(BalanceCampaign, ALevelNobodyCanWinStopsTheCampaignThereNamingIt) {
    const ContentCopy content;
    content.ScaleLevelHitPoints("level_03", 100.0);
    // Two units of energy: the third try onwards must wait for one to come back.
    content.Edit("economy.json", [](nlohmann::json& economy) { economy["energyBase"] = 2; });
    const TempDir scratch;
    const TdRun run = RunTd("--content-dir " + content.Path().string() + " balance --campaign --markdown " +
                                (scratch.Path() / "campaign.md").string(),
                            scratch);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_NE(run.Err.find("level_03: not won in " + std::to_string(CampaignRunner::MaxTries) + " tries"),
              std::string::npos)
        << run.Err;

    const std::string line = CampaignTableLine(run.Out, "level_03");
    ASSERT_FALSE(line.empty()) << run.Out;
    std::istringstream cells(line);
    std::string level;
    int tries = 0;
    cells >> level >> tries;
    EXPECT_EQ(tries, CampaignRunner::MaxTries);
    EXPECT_EQ(line.find(" 0 min "), std::string::npos)
        << "the losses cost energy it had to wait for: " << line;
    EXPECT_TRUE(CampaignTableLine(run.Out, "level_04").empty()) << "the level after it stays locked:\n"
                                                                << run.Out;
    EXPECT_NE(CampaignTableLine(run.Out, "level_02").find("win (tutorial)"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("campaign NOT finished: 2 of 10 levels won"), std::string::npos) << run.Out;

    std::ifstream markdown(scratch.Path() / "campaign.md");
    const std::string written((std::istreambuf_iterator<char>(markdown)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(CampaignTableLine(written, "level_03").empty()) << written;
}

TEST(BalanceCampaign, ALevelWonByDoingNothingIsNamedThoughTheCampaignFinishes) {
    const ContentCopy content;
    // A campaign of four levels, the last with lives enough to outlast every enemy that walks through, so
    // standing by wins it too.
    content.Edit("levels.json", [](nlohmann::json& levels) {
        nlohmann::json& names = levels.at("levels");
        names.erase(names.begin() + 4, names.end());
    });
    content.Edit("levels/level_04.json", [](nlohmann::json& level) { level["lives"] = 100000; });
    const TempDir scratch;
    const TdRun run = RunTd("--content-dir " + content.Path().string() + " balance --campaign", scratch);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_NE(run.Err.find("level_04: won by doing nothing"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("level_03: won by doing nothing"), std::string::npos) << run.Err;
    EXPECT_NE(CampaignTableLine(run.Out, "level_04").find("WINS"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("campaign finished: 4 of 4 levels won"), std::string::npos) << run.Out;
}

TEST(BalanceCampaign, PlaysTheWholeCampaignOnlyAndSaysSoInItsHelp) {
    const TempDir scratch;
    const TdRun mixed = RunTd("balance --campaign --level level_01", scratch);
    EXPECT_NE(mixed.ExitCode, 0);
    EXPECT_NE(mixed.Err.find("--campaign plays the whole campaign"), std::string::npos) << mixed.Err;
    const TdRun help = RunTd("balance --help", scratch);
    EXPECT_NE(help.Out.find("--campaign"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find(std::to_string(CampaignRunner::MaxTries) + " tries"), std::string::npos)
        << help.Out;
}

} // namespace
