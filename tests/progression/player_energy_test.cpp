// Energy as the profile keeps it: one stored moment at which energy is full again, moved by spending and
// clamped to the capacity, read against the hand-driven clocks.
#include "tests/progression/project_fixture.h"

#include "tutorial/tutorial_step.h"

namespace {

class PlayerEnergyTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
    }
    std::int64_t Period() const { return Economy().TimeForOneEnergyMilliseconds(); }
    std::int64_t Remaining() const {
        return timeManager->GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL));
    }
};

TEST_F(PlayerEnergyTest, OneAbandonedBattleMissesOneUnitForOnePeriod) {
    StartProject();
    const int total = player->EnergyTotal();
    player->SpendEnergy(1);

    ASSERT_TRUE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
    EXPECT_EQ(Remaining(), Period());
    EXPECT_EQ(player->Energy(), total - 1);

    clock.Advance(Period() / 2);
    EXPECT_EQ(player->Energy(), total - 1);
    // Reached but not yet cleared by a live countdown: still one unit short, as the stored moment says.
    clock.Advance(Period() / 2);
    EXPECT_EQ(Remaining(), 0);
    EXPECT_EQ(player->Energy(), total - 1);
}

TEST_F(PlayerEnergyTest, SpendingMoreThanTheCapacityIsClampedToAnEmptyStore) {
    StartProject();
    const int total = player->EnergyTotal();
    for (int i = 0; i < total + 2; ++i) {
        player->SpendEnergy(1);
    }
    EXPECT_EQ(Remaining(), total * Period()) << "never more than the whole capacity missing";
    EXPECT_EQ(player->Energy(), 0);
    clock.Advance(1);
    EXPECT_EQ(player->Energy(), 0);
    clock.Advance(Period());
    EXPECT_EQ(player->Energy(), 1);
}

TEST_F(PlayerEnergyTest, SpendingAddsToATargetAlreadyRunning) {
    StartProject();
    const int total = player->EnergyTotal();
    player->SpendEnergy(1);
    clock.Advance(Period() / 3);
    player->SpendEnergy(1);
    EXPECT_EQ(Remaining(), 2 * Period() - Period() / 3);
    EXPECT_EQ(player->Energy(), total - 2);
}

TEST_F(PlayerEnergyTest, PauseAndResumeGiveTheUnitBackAndLeaveEnergyFull) {
    StartProject();
    player->SpendEnergy(1);
    player->SpendEnergy(-1);
    // A target that is already due would read as one unit missing until some countdown removed it.
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
    EXPECT_EQ(player->Energy(), player->EnergyTotal());
}

TEST_F(PlayerEnergyTest, ResumeWhileRefillingMovesTheTargetBackOnePeriod) {
    StartProject();
    player->SpendEnergy(2);
    clock.Advance(1000);
    player->SpendEnergy(1);
    player->SpendEnergy(-1);
    EXPECT_EQ(Remaining(), 2 * Period() - 1000);
    EXPECT_EQ(player->Energy(), player->EnergyTotal() - 2);
}

TEST_F(PlayerEnergyTest, TheTutorialPlaysWithoutEnergy) {
    StartProject();
    const int total = player->EnergyTotal();
    player->SpendEnergy(total);
    ASSERT_EQ(player->Energy(), 0);
    EXPECT_TRUE(player->HasEnergy()) << "tutorial not complete";

    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    tutorial->TryLevelTutorial();
    EXPECT_FALSE(player->HasEnergy());
    clock.Advance(Period() + 1);
    EXPECT_TRUE(player->HasEnergy());
}

} // namespace
