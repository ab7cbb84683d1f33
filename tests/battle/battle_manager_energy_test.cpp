// The energy a battle costs: charged when the scene goes (or the application pauses) after the first wave
// started and the battle was not won, once the tutorial is complete.
#include "tests/battle/battle_manager_fixture.h"

namespace {

// Plays battles to different points, leaves or pauses them and compares the player's energy with
// the full amount. The tutorial step is saved before the battle starts, and the charge is read
// after the scene has gone or the pause was reported.
class BattleEnergyTest : public BattleManagerFixture {
protected:
    void SetUp() override {
        BattleManagerFixture::SetUp();
        // One wave of one enemy and a single life: one kill wins the battle and one lost life
        // loses it.
        SingleEnemyWaves(1, 1);
    }
    int Full() const { return player->EnergyTotal(); }
};

TEST_F(BattleEnergyTest, LeavingCostsEnergyOnlyInARunningOrLostBattleAfterTheTutorial) {
    struct Case {
        const char* Name;
        bool TutorialComplete;
        std::function<void(BattleManager&)> Play;
        bool UsesEnergy;
    };
    const std::vector<Case> cases{
        {"left before the first wave", true, [](BattleManager&) {}, false},
        {"left while running", true, [](BattleManager& b) { b.StartWave(); }, true},
        {"left from the lose menu", true,
         [](BattleManager& b) {
             b.StartWave();
             b.OnLoseLive("Scout");
         },
         true},
        {"won", true,
         [this](BattleManager& b) {
             b.StartWave();
             // The kill is reported straight to the battle, so no enemy has to be on the field.
             b.OnKillEnemy(enemies.Enemies.front().Parameters);
         },
         false},
        {"tutorial still running", false, [](BattleManager& b) { b.StartWave(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The player outlives the cases, so the energy spent in one has to be cleared for the next
        // to start from full.
        Saver::DeleteKey(Saver::TIMER_ENERGY_TO_FULL);
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(c.TutorialComplete ? TutorialStep::Complite
                                                                              : TutorialStep::StartWave_0));
        StartBattle();
        c.Play(*battle);
        // Asked before leaving, which sets the battle pointer to null.
        EXPECT_EQ(battle->IsUseEnergy(), c.UsesEnergy);
        LeaveToMainMenu();
        EXPECT_EQ(player->Energy(), c.UsesEnergy ? Full() - 1 : Full());
    }
}

// The energy goes from full to one less on pause and back to full on return, with the battle still
// running.
TEST_F(BattleEnergyTest, GoingToTheBackgroundChargesAndComingBackRefunds) {
    CompleteTutorial();
    StartBattle();
    battle->StartWave();

    battle->OnApplicationPause(true);
    EXPECT_EQ(player->Energy(), Full() - 1) << "a battle killed in the background stays paid";
    battle->OnApplicationPause(false);
    EXPECT_EQ(player->Energy(), Full());
}

TEST_F(BattleEnergyTest, GoingToTheBackgroundBeforeTheFirstWaveCostsNothing) {
    CompleteTutorial();
    StartBattle();
    battle->OnApplicationPause(true);
    EXPECT_EQ(player->Energy(), Full());
}

} // namespace
