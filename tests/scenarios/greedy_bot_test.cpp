// The bots through the real input path: the greedy bot with the whole lab wins the first level by building
// and upgrading from the tower menu, and doing nothing loses it.
#include "core/event_manager.h"
#include "devtools/battle_sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

BattleSimResult PlayFirstLevel(SimBot bot, const TempDir& data, std::ostringstream& trace) {
    EventManager::Clear();
    BattleSimOptions options;
    options.Level = "level_01";
    options.Seed = 5;
    options.DataFolder = data.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    options.Bot = bot;
    options.Lab = LabProfile::Parse("all");
    return BattleSim::Run(options, &trace);
}

TEST(Bots, GreedyWithTheWholeLabWinsTheFirstLevelAndIdleLosesIt) {
    TempDir greedyData;
    std::ostringstream greedyTrace;
    const BattleSimResult greedy = PlayFirstLevel(SimBot::Greedy, greedyData, greedyTrace);
    EXPECT_EQ(greedy.FinalState, BattleState::BattleWin);
    EXPECT_GT(greedy.Lives, 0);
    EXPECT_EQ(greedy.EnemiesKilled + greedy.EnemiesEscaped, greedy.EnemiesSpawned);
    const std::string lines = greedyTrace.str();
    EXPECT_NE(lines.find(" bot build "), std::string::npos);
    EXPECT_EQ(lines.find("skipped"), std::string::npos) << "every press the bot chose went through";

    TempDir idleData;
    std::ostringstream idleTrace;
    const BattleSimResult idle = PlayFirstLevel(SimBot::Idle, idleData, idleTrace);
    EXPECT_EQ(idle.FinalState, BattleState::BattleLose);
    EXPECT_EQ(idle.EnemiesKilled, 0);
    EXPECT_EQ(idleTrace.str().find(" bot "), std::string::npos);
}

TEST(Bots, AnUnknownBotNameIsAnError) {
    EXPECT_EQ(BotByName("greedy"), SimBot::Greedy);
    EXPECT_EQ(BotByName("idle"), SimBot::Idle);
    EXPECT_THROW(BotByName("clever"), std::invalid_argument);
}

} // namespace
