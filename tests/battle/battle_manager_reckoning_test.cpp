// The win reckoning: scores and reward by their formulas, the repeat-win reduction by the stored best, and
// the merge of the stored result, with the figures worked out by hand.
#include "tests/battle/battle_manager_fixture.h"

#include <limits>
#include <optional>

namespace {

class ReckoningTest : public BattleManagerFixture {
protected:
    // 12 enemies worth 5 each on a level of 100 money and 20 lives: the money total is 100 + 12 * 5 = 160.
    // Ten of them get through and two are killed, so the battle is won with 10 lives and nothing spent.
    LevelStatsData WinWithTenLives() {
        EnemyLevelDatabaseSettings& level =
            Level({EnemyWaveSettings{{Line(Kind("A", 5), 0.0f, 0.0f, 12)}}}, 100, 20);
        level.RewardAndScoresSettings = {100, 100, 100, 2};
        StartBattle();
        battle->StartWave();
        Frames(1, 0.25f);
        for (int i = 0; i < 10; ++i) {
            battle->OnLoseLive("A");
        }
        Kill(2);
        EXPECT_EQ(battle->BattleState(), BattleState::BattleWin);
        EXPECT_EQ(CountRecords(openedPopups, PopupKind::WinMenu), 1);
        return openedPopups.back().Stats;
    }
};

// Scores = trunc(10 / 20 * 100 + 160 / (0 + 1) * 100) = 50 + 16000; reward = trunc(10 / 20 * 100) = 50.
TEST_F(ReckoningTest, AFirstWinIsScoredByTheFormulasAndStoredAsItIs) {
    const LevelStatsData stats = WinWithTenLives();
    EXPECT_EQ(battle->MoneyTotal(), 160);
    EXPECT_EQ(stats.Scores, 16050);
    EXPECT_EQ(stats.MoneyReward, 50);
    EXPECT_TRUE(stats.IsNewLevel);
    EXPECT_EQ(stats.Lives, 10);
    EXPECT_EQ(stats.LivesTotal, 20);
    EXPECT_EQ(stats.MoneyLevel, battle->Money());
    EXPECT_EQ(player->LoadLevel(1000), stats);
    const std::vector<nlohmann::ordered_json> wins = AnalyticsEvents("BattleWin");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]["Properties"]["Scores"], 16050);
    EXPECT_EQ(
        wins[0]["Properties"]["LevelWeaponsData"],
        R"({"BonusMoney":0,"BonusLives":0,"X2DamageBuyCount":0,"X2SpeedBuyCount":0,"SupportDamageBuyCount":0,)"
        R"("SupportSlowBuyCount":0,"X2DamageUseCount":0,"X2SpeedUseCount":0,"SupportDamageUseCount":0,)"
        R"("SupportSlowUseCount":0,"TowersAnalyticData":{"Data":[]}})");
}

// Values content allows: a thousand enemies worth 1,000,000 each (the most a level may pay in all), nothing
// spent and a million scores per unit of the money ratio pass the int range; the scores stop at its top
// instead of wrapping round.
TEST_F(ReckoningTest, ScoresBeyondTheIntRangeStopAtItsTop) {
    EnemyLevelDatabaseSettings& level =
        Level({EnemyWaveSettings{{Line(Kind("A", 1'000'000), 0.0f, 0.0f, 1'000)}}}, 100, 20);
    level.RewardAndScoresSettings = {100, 1'000'000, 100, 2};
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    for (int i = 0; i < 10; ++i) {
        battle->OnLoseLive("A");
    }
    Kill(1'000 - 10);
    ASSERT_EQ(battle->BattleState(), BattleState::BattleWin);
    EXPECT_EQ(openedPopups.back().Stats.Scores, std::numeric_limits<int>::max());
    EXPECT_EQ(openedPopups.back().Stats.MoneyReward, 50);
}

struct RepeatCase {
    const char* Name;
    int PreviousScores;
    int PreviousLives;
    int PreviousLivesTotal;
    int Reward;       // 50 divided by the economy's 3, or by 1.5 when the new scores beat the best
    int StoredLives;  // the old lives stay while the lives total is the same and they were more
    int StoredScores; // the better of the two
};

class RepeatWinTest : public ReckoningTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatWinTest, ReducesTheRewardAndMergesTheStoredBest) {
    const RepeatCase& c = GetParam();
    StartProject();
    LevelStatsData previous;
    previous.HashCode = 1000;
    previous.Scores = c.PreviousScores;
    previous.Lives = c.PreviousLives;
    previous.LivesTotal = c.PreviousLivesTotal;
    MakeCampaign(1);
    player->AddLevelData(previous);

    const LevelStatsData stats = WinWithTenLives();
    EXPECT_FALSE(stats.IsNewLevel);
    EXPECT_EQ(stats.MoneyReward, c.Reward);
    EXPECT_EQ(stats.Lives, 10) << "the menu shows this battle's own result";
    const LevelStatsData stored = player->LoadLevel(1000);
    EXPECT_EQ(stored.Lives, c.StoredLives);
    EXPECT_EQ(stored.Scores, c.StoredScores);
    EXPECT_EQ(stored.LivesTotal, 20);
    EXPECT_EQ(stored.MoneyReward, c.Reward);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatWinTest,
                         testing::Values(RepeatCase{"LowerScores", 20000, 15, 20, 17, 15, 20000},
                                         RepeatCase{"SameScores", 16050, 15, 20, 17, 15, 16050},
                                         RepeatCase{"HigherScores", 100, 15, 20, 33, 15, 16050},
                                         RepeatCase{"FewerLivesBefore", 100, 5, 20, 33, 10, 16050},
                                         RepeatCase{"OtherLivesTotal", 100, 15, 23, 33, 10, 16050}),
                         [](const testing::TestParamInfo<RepeatCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
