// The wave schedule: lines expanded into timed spawns with waiting lines, and spawning by scaled time.
#include "tests/battle/battle_manager_fixture.h"

namespace {

using Times = std::vector<float>;

// Follows a wave from its lines to enemies on the field. StartBattle expands the lines into a list
// of single spawns sorted by time, and StartWave sets the timer going that takes entries off the
// list as Frames adds scaled time. The quarter-second frames are exact in binary, so a timer that
// lands precisely on a spawn moment can be told from one just past it. The same waves also decide
// which roads are shown before a start, and the tutorial step can hold those back.
class BattleScheduleTest : public BattleManagerFixture {};

// Lines are given in the level's order; Expected lists their spawn times after expansion, sorted
// and with repeats kept.
struct ScheduleCase {
    const char* Name;
    std::vector<EnemyLineSettings> Lines;
    Times Expected;
};

TEST_F(BattleScheduleTest, LinesExpandIntoSpawnTimesWithWaitingLines) {
    const EnemyKind* a = Kind("A", 1);
    // A line gives kind, start, step, count and whether it waits. Three enemies from 0 with step 1
    // come at 0, 1 and 2, so a waiting line with start 2 comes at 2 + 2 = 4. In the fifth case the
    // empty waiting line moves the waiting point to 2, but the next waiting line looks only at
    // spawns since then, finds none and falls back to 0, so its enemy comes at 0 + 1 = 1.
    const std::vector<ScheduleCase> cases{
        {"waiting line starts after the latest spawn",
         {Line(a, 0.0f, 1.0f, 3), Line(a, 2.0f, 0.0f, 1, true)},
         {0.0f, 1.0f, 2.0f, 4.0f}},
        {"two waiting lines in a row: the second waits only for the first",
         {Line(a, 0.0f, 1.0f, 3), Line(a, 1.0f, 0.0f, 1, true), Line(a, 0.5f, 0.0f, 1, true)},
         {0.0f, 1.0f, 2.0f, 3.0f, 3.5f}},
        {"lines after a waiting line share its waiting point",
         {Line(a, 5.0f, 0.0f, 1), Line(a, 1.0f, 0.0f, 1, true), Line(a, 0.0f, 2.0f, 2)},
         {5.0f, 5.0f, 6.0f, 7.0f}},
        {"a waiting line without enemies still moves the waiting point",
         {Line(a, 0.0f, 1.0f, 3), Line(a, 9.0f, 0.0f, 0, true), Line(a, 1.0f, 0.0f, 1)},
         {0.0f, 1.0f, 2.0f, 3.0f}},
        {"a waiting line right after an empty one has no spawns to wait for",
         {Line(a, 0.0f, 1.0f, 3), Line(a, 9.0f, 0.0f, 0, true), Line(a, 1.0f, 0.0f, 1, true)},
         {0.0f, 1.0f, 1.0f, 2.0f}},
        {"interleaved lines come out sorted by time",
         {Line(a, 0.5f, 2.0f, 2), Line(a, 0.0f, 2.0f, 2)},
         {0.0f, 0.5f, 2.0f, 2.5f}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Level({EnemyWaveSettings{c.Lines}});
        StartBattle();
        EXPECT_EQ(PendingTimes(), c.Expected);
        // The count comes from the expanded spawns, so a line without enemies adds nothing to it.
        EXPECT_EQ(battle->CurrentWaveEnemiesCount(), static_cast<int>(c.Expected.size()));
        // Each case needs a battle of its own, so this one is left before the next level is
        // loaded.
        LeaveToMainMenu();
    }
}

TEST_F(BattleScheduleTest, SpawnEntriesCarryTheLineEnemyRoadAndLivesAsSingleSpawns) {
    const EnemyKind* a = Kind("A", 1);
    const EnemyKind* b = Kind("B", 2);
    EnemyLineSettings boss = Line(b, 3.0f, 0.0f, 1, false, 2);
    // The lives are set on the line, not on the kind, and have to reach the spawn entry unchanged.
    boss.Lives = 250.0f;
    Level({EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 1, false, 1), boss}}});
    StartBattle();

    const std::vector<EnemyLineSettings>& entries = battle->CurrentWaveSettings();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Enemy, b);
    EXPECT_EQ(entries[1].Road, 2);
    EXPECT_EQ(entries[1].Lives, 250.0f);
    EXPECT_EQ(entries[1].TimeStart, 3.0f);
    EXPECT_EQ(entries[1].TimeDelta, 0.0f);
    // An expanded entry stands for one enemy by itself, so the step, count and waiting flag of its
    // line are cleared. Reading Count as the number of enemies to spawn would give none.
    EXPECT_EQ(entries[1].Count, 0);
    EXPECT_FALSE(entries[1].WaitPrevious);
    EXPECT_EQ(entries[0].Road, 1);
}

TEST_F(BattleScheduleTest, NothingSpawnsBeforeTheFirstWaveIsStarted) {
    const EnemyKind* a = Kind("A", 1);
    Level({EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 3)}}});
    StartBattle();
    EXPECT_EQ(units->EnemiesGroundBallisticDisable.size(), 3u) << "the pools were filled for the waves";
    // Five seconds pass, well beyond the last spawn at 2 s, but without StartWave the wave timer
    // does not run.
    Frames(20, 0.25f);
    EXPECT_EQ(PendingTimes(), (Times{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleLoad);
}

TEST_F(BattleScheduleTest, SpawnsFollowScaledTimeStrictlyAfterTheirMoment) {
    const EnemyKind* a = Kind("A", 1);
    // The last line waits for the spawn at 2 and starts 2 s later, so the moments are 0, 1, 2 and
    // 4.
    Level({EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 3), Line(a, 2.0f, 0.0f, 1, true)}}});
    StartBattle();
    battle->StartWave();

    Frames(1, 0.25f);
    EXPECT_EQ(PendingTimes(), (Times{1.0f, 2.0f, 4.0f}));
    EXPECT_EQ(ActiveEnemies(), 1);
    Frames(3, 0.25f); // timer exactly 1: not yet
    EXPECT_EQ(PendingTimes(), (Times{1.0f, 2.0f, 4.0f}));
    // The timer is now 1.25, past the moment instead of on it.
    Frames(1, 0.25f);
    EXPECT_EQ(PendingTimes(), (Times{2.0f, 4.0f}));
    EXPECT_EQ(ActiveEnemies(), 2);

    // Double speed: each frame counts twice.
    Time::SetTimeScale(2.0f);
    Frames(3, 0.25f); // timer 2.75
    // 1.25 plus three frames of 0.5 is 2.75, which passes the spawn at 2 and leaves the one at 4.
    EXPECT_EQ(PendingTimes(), (Times{4.0f}));

    // Paused: nothing moves, however long.
    Time::SetTimeScale(0.0f);
    Frames(100, 0.25f);
    EXPECT_EQ(PendingTimes(), (Times{4.0f}));

    Time::SetTimeScale(1.0f);
    // From 2.75, five normal frames add 1.25 and land exactly on 4, which again is not enough.
    Frames(5, 0.25f); // timer 4.0
    EXPECT_EQ(PendingTimes(), (Times{4.0f}));
    Frames(1, 0.25f);
    EXPECT_TRUE(PendingTimes().empty());
    EXPECT_EQ(ActiveEnemies(), 4);
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 4) << "spawned enemies are still alive";
}

TEST_F(BattleScheduleTest, SeveralEnemiesSpawnInOneFrame) {
    const EnemyKind* a = Kind("A", 1);
    // The first line spawns at 0, 0.05, 0.1, 0.15 and 0.2, all before the first frame's 0.25.
    // Taking one entry a frame would leave four of them late.
    Level({EnemyWaveSettings{{Line(a, 0.0f, 0.05f, 5), Line(a, 0.3f, 0.0f, 1)}}});
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    EXPECT_EQ(PendingTimes(), (Times{0.3f}));
    EXPECT_EQ(ActiveEnemies(), 5);
    Frames(1, 0.25f);
    EXPECT_TRUE(PendingTimes().empty());
    EXPECT_EQ(ActiveEnemies(), 6);
}

} // namespace

namespace {

// The first wave uses road 2 twice and road 0 once, the second only road 1, so the road numbers
// tell which wave is being shown.
class BattleRoadsTest : public BattleManagerFixture {
protected:
    void SetUp() override {
        BattleManagerFixture::SetUp();
        const EnemyKind* a = Kind("A", 1);
        Level({EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 1, false, 2), Line(a, 0.0f, 1.0f, 1, false, 0),
                                  Line(a, 1.0f, 1.0f, 1, false, 2)}},
               EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 1, false, 1)}}});
    }
};

TEST_F(BattleRoadsTest, TheRoadsOfTheComingWaveShowUntilItStarts) {
    StartBattle();
    // Road 2 is listed once although two lines use it.
    EXPECT_EQ(ShownRoads(), (std::vector<int>{0, 2}));
    battle->StartWave();
    EXPECT_TRUE(ShownRoads().empty());

    battle->ShowNextRoads();
    EXPECT_EQ(ShownRoads(), (std::vector<int>{1}));
    // The roads are closed by hand, so if road 1 shows again below, the end of the wave has opened
    // it.
    roads->CloseRoads();
    Frames(1, 0.25f);
    // The third enemy is due only at 1 s and has not spawned yet, but the wave's count includes
    // it, so three kills finish the wave.
    Kill(3);
    EXPECT_EQ(ShownRoads(), (std::vector<int>{1})) << "the next wave's roads show for its countdown";
}

TEST_F(BattleRoadsTest, TutorialStepsCanHideTheRoadsAndShowThemLater) {
    // The step is saved before StartProject, so the battle starts while the tutorial is on a step
    // that hides roads.
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::ShowBuildTile_0));
    StartProject();
    TutorialManager::Settings steps;
    steps.HideRoadSteps = {TutorialStep::ShowBuildTile_0};
    steps.ShowRoadImmediatelySteps = {TutorialStep::ShowTowerMenu_0};
    tutorial->Configure(steps);
    StartBattle();
    EXPECT_TRUE(ShownRoads().empty());

    // The next step is in the show list, so the roads held back at the start of the battle appear
    // without a new call to the battle.
    tutorial->NextStep();
    EXPECT_EQ(ShownRoads(), (std::vector<int>{0, 2}));
}

} // namespace
