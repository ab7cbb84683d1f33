// The bots through the real input path: the greedy bot with the whole lab wins the first level by building
// and upgrading from the tower menu, and doing nothing loses it.
#include "autoplay/battle_sim.h"
#include "core/event_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs whole battles with a chosen bot and judges each twice, by the counters in its result and by
// searching the text trace written along the way. Level, seed and lab are fixed for each
// comparison, so the bot is what differs between its runs. Each run gets its own data folder and a
// cleared EventManager, which keeps saves and listeners of one battle out of the next.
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
    // No enemy may be left unaccounted for at the end: each one spawned was either killed or got
    // through.
    EXPECT_EQ(greedy.EnemiesKilled + greedy.EnemiesEscaped, greedy.EnemiesSpawned);
    const std::string lines = greedyTrace.str();
    EXPECT_NE(lines.find(" bot build "), std::string::npos);
    EXPECT_EQ(lines.find("skipped"), std::string::npos) << "every press the bot chose went through";

    TempDir idleData;
    std::ostringstream idleTrace;
    const BattleSimResult idle = PlayFirstLevel(SimBot::Idle, idleData, idleTrace);
    EXPECT_EQ(idle.FinalState, BattleState::BattleLose);
    EXPECT_EQ(idle.EnemiesKilled, 0);
    // Looks for the bare word, not for a build line, so any action logged for the idle bot fails
    // the test.
    EXPECT_EQ(idleTrace.str().find(" bot "), std::string::npos);
}

// level_04 brings crowds enough for the skills and strikes; the bot reaches them only through their buttons,
// and the trace shows each use.
TEST(Bots, GreedyUsesItsChargedSkillsAndStrikesAndTheTowersOnlyBotDoesNot) {
    // The folder is local to the call, so the second bot cannot start from the first one's save.
    // The trace belongs to the caller, who reads it after the run.
    const auto play = [](SimBot bot, std::ostringstream& trace) {
        EventManager::Clear();
        TempDir data;
        BattleSimOptions options;
        options.Level = "level_04";
        options.Seed = 1;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.Bot = bot;
        options.Lab = LabProfile::Parse("all");
        return BattleSim::Run(options, &trace);
    };
    std::ostringstream greedyTrace;
    const BattleSimResult greedy = play(SimBot::Greedy, greedyTrace);
    EXPECT_EQ(greedy.FinalState, BattleState::BattleWin);
    EXPECT_GT(greedy.SkillUses, 0);
    EXPECT_GT(greedy.Strikes, 0);
    const std::string lines = greedyTrace.str();
    // Counters show only that some skill was used; these lines show that both kinds were, and the
    // next two do the same for the strikes.
    EXPECT_NE(lines.find(" skill X2DamageSkill use 1"), std::string::npos);
    EXPECT_NE(lines.find(" skill X2SpeedSkill use 1"), std::string::npos);
    EXPECT_NE(lines.find(" strike Support"), std::string::npos);
    EXPECT_NE(lines.find(" bot air strike at "), std::string::npos);
    EXPECT_EQ(lines.find("skipped"), std::string::npos) << "every press and drag the bot chose went through";

    std::ostringstream towersTrace;
    // Same level, seed and lab as the greedy run, so the zeros come from the bot's choice and not
    // from a battle without charged skills.
    const BattleSimResult towers = play(SimBot::GreedyTowers, towersTrace);
    EXPECT_EQ(towers.SkillUses, 0);
    EXPECT_EQ(towers.Strikes, 0);
    EXPECT_EQ(towersTrace.str().find(" skill "), std::string::npos);
}

TEST(Bots, AnUnknownBotNameIsAnError) {
    EXPECT_EQ(BotByName("greedy"), SimBot::Greedy);
    EXPECT_EQ(BotByName("greedy-towers"), SimBot::GreedyTowers);
    EXPECT_EQ(BotByName("idle"), SimBot::Idle);
    // A mistyped name has to throw; falling back to some bot would let a run pass for another
    // one's.
    EXPECT_THROW(BotByName("clever"), std::invalid_argument);
}

} // namespace
