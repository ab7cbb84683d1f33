// The battle flow through its HUD: the counters it writes, the countdown that starts the next wave, the
// early call starting its wave on the next frame, and the revival resuming play.
#include "tests/battle/battle_manager_fixture.h"

#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_speed_controler.h"

#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace {

// Checks what the player sees and feels through the interface panel while a battle runs: counter
// texts, the countdown between waves and the speed of time. The battle is changed through its own
// calls, and the panel or the pending spawns are read afterwards. Countdown, early call and
// spawning need frames to take effect, so the order of calls and Frames matters, whereas the
// counters are read straight after the change.
class BattleHudTest : public BattleManagerFixture {};

TEST_F(BattleHudTest, TheCountersShowLivesWaveAndMoney) {
    SingleEnemyWaves(3, 12).Money = 240;
    StartBattle();
    EXPECT_EQ(interfacePanel->Lives().GetText(), "12");
    // The wave is shown counting from one, while CurrentWave counts from zero.
    EXPECT_EQ(interfacePanel->Wave().GetText(), "1/3");
    EXPECT_EQ(interfacePanel->Money().RealValue(), 240.0f);

    battle->StartWave();
    Frames(1, 0.25f);
    // The wave has one enemy, so one escape changes two counters: a life goes, and the wave moves
    // to 2 of 3.
    battle->OnLoseLive("Scout");
    EXPECT_EQ(interfacePanel->Lives().GetText(), "11");
    EXPECT_EQ(interfacePanel->Wave().GetText(), "2/3");
    battle->StartWaveForceBonus(60);
    // 240 at the start plus the bonus of 60.
    EXPECT_EQ(interfacePanel->Money().RealValue(), 300.0f);
}

TEST_F(BattleHudTest, TheNextWaveStartsByItselfAfterTheLevelsCountdownOfBattleTime) {
    const EnemyKind* a = Kind("A", 10);
    Level({EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 1)}}, EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 2)}}})
        .WaveStartTime = 2.0f;
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    Kill(1);
    ASSERT_EQ(battle->CurrentWave(), 1);

    Frames(7, 0.25f); // 1.75 s of the 2 s countdown
    // Two pending entries mean that the second wave is loaded but not yet started.
    EXPECT_EQ(battle->CurrentWaveSettings().size(), 2u);
    Time::SetTimeScale(0.0f);
    // Ten seconds of frames at time scale zero, five times the countdown, must not use up the last
    // quarter second.
    Frames(40, 0.25f);
    EXPECT_EQ(battle->CurrentWaveSettings().size(), 2u) << "the countdown runs on battle time";
    Time::SetTimeScale(1.0f);
    // One more second takes battle time from 1.75 to 2.75 s, past the countdown and the spawns at
    // the wave's start.
    Frames(4, 0.25f);
    EXPECT_TRUE(battle->CurrentWaveSettings().empty());
    EXPECT_EQ(ActiveEnemies(), 3) << "the first wave's enemy was only counted off, it is still there";
}

TEST_F(BattleHudTest, AnEarlyCalledWaveStartsOnTheNextFrame) {
    const EnemyKind* a = Kind("A", 10);
    Level({EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 1)}}, EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 1)}},
           EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 1)}}});
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    Kill(1);
    battle->StartWave(); // wave 2, as its countdown would
    Frames(1, 0.25f);
    ASSERT_TRUE(battle->CurrentWaveSettings().empty()) << "wave 2 is on the field";

    battle->StartWaveForce();
    // Right after the call wave 3 is loaded but waiting, as the start itself comes with a frame.
    EXPECT_EQ(battle->CurrentWaveSettings().size(), 1u);
    Frames(2, 0.25f);
    EXPECT_EQ(battle->CurrentWave(), 2);
    EXPECT_TRUE(battle->CurrentWaveSettings().empty()) << "wave 3 came without a countdown";
    // Kill takes an enemy off the count but leaves it on the field, so three are active.
    EXPECT_EQ(ActiveEnemies(), 3);
    // The count holds one enemy each of waves 2 and 3.
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 2);
    EXPECT_EQ(interfacePanel->Wave().GetText(), "3/3");
}

TEST_F(BattleHudTest, TheRevivalResumesPlayAsTheSpeedTogglesSay) {
    SingleEnemyWaves(2, 1);
    StartBattle();
    battle->StartWave();
    battle->OnLoseLive("Scout");
    interfacePanel->BattleSpeedControler().PauseExternal(); // as the lose menu does when it opens
    ASSERT_EQ(Time::TimeScale(), 0.0f);

    battle->OnLoseMenuAdBonusLives(2);

    // Adding lives has to undo the menu's pause too, or the revived battle would stand still.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(interfacePanel->Lives().GetText(), "2");
}

} // namespace
