// The popup service's lose-menu request, the in-app review prompt's conditions and interval, and the
// developer log.
#include "tests/progression/project_fixture.h"

#include "platform/engine/time.h"

namespace {

class PopupManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
    }
    void StartAtLevel(int level) {
        Saver::Save(Saver::PLAYER_LEVEL, level);
        StartProject();
    }
    std::int64_t ReviewInterval() const { return std::int64_t{Economy().AppReviewTimeRequest()} * 1000; }
};

TEST_F(PopupManagerTest, APlayerBelowTheMinimumLevelIsNeverAskedForAReview) {
    StartAtLevel(Economy().AppReviewMinPlayerLevel() - 1);
    popups->SetCanShowAppReview();
    EXPECT_FALSE(popups->CanShowAppReview());
    popups->ShowInAppReview();
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_APP_REVIEW));
}

TEST_F(PopupManagerTest, AReviewRequestPushesTheNextOneAFullIntervalAway) {
    StartAtLevel(Economy().AppReviewMinPlayerLevel());
    popups->SetCanShowAppReview();
    ASSERT_TRUE(popups->CanShowAppReview()) << "never asked before";

    popups->ShowInAppReview();

    EXPECT_FALSE(popups->CanShowAppReview());
    EXPECT_FALSE(popups->IsInGameReviewProcess()) << "the failed request ended the review";
    EXPECT_EQ(timeManager->GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_APP_REVIEW)),
              ReviewInterval());

    popups->SetCanShowAppReview();
    EXPECT_FALSE(popups->CanShowAppReview());
    clock.Advance(ReviewInterval() - 1);
    popups->SetCanShowAppReview();
    EXPECT_FALSE(popups->CanShowAppReview());
    clock.Advance(1);
    popups->SetCanShowAppReview();
    EXPECT_TRUE(popups->CanShowAppReview());
}

TEST_F(PopupManagerTest, TheReviewRunsOnlyWhenItWasFoundDue) {
    StartAtLevel(Economy().AppReviewMinPlayerLevel());
    popups->ShowInAppReview();
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_APP_REVIEW));
}

TEST_F(PopupManagerTest, TheDeveloperLogIsKeptOnlyInTestMode) {
    StartProject();
    popups->AddLog("hidden");
    popups->SetTestMode(true);
    popups->AddLog("GPGS SignIn: Success");
    EXPECT_EQ(popups->LogText(), "GPGS SignIn: Success\n\n");
}

} // namespace
