// The popup service's lose-menu request, the in-app review prompt's conditions and interval, and the
// developer log.
#include "tests/progression/project_fixture.h"

#include "platform/engine/time.h"
#include "platform/services/review_service.h"

#include <fstream>

namespace {

// Runs the popup service inside a started project and watches what it does about in-app reviews.
// SetCanShowAppReview works out whether a review is due, CanShowAppReview reads that answer, and
// ShowInAppReview acts on it, so a test calls them in this order and leaves one out to see what
// depends on it. The saved TIMER_APP_REVIEW entry is the trace of a request: absent when nothing
// was asked, a full interval long right after one. The last test turns to the log text and test
// mode instead.
class PopupManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
    }
    // The level goes into the save before the project starts, so that the services find it there
    // when they come up.
    void StartAtLevel(int level) {
        Saver::Save(Saver::PLAYER_LEVEL, level);
        StartProject();
    }
    // The factor of 1000 brings the setting to the unit of the clock and of GetTimeRemaining.
    // Widening comes first because a setting of 3,000,000 would give 3,000,000,000, past the range
    // of a 32-bit int.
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
    EXPECT_FALSE(popups->IsInGameReviewProcess())
        << "without a folder the request fails, which ends the review";
    EXPECT_EQ(timeManager->GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_APP_REVIEW)),
              ReviewInterval());

    popups->SetCanShowAppReview();
    EXPECT_FALSE(popups->CanShowAppReview());
    // One unit short of the interval the review is still not due; the single unit added below
    // makes it due, so the end of the interval itself counts.
    clock.Advance(ReviewInterval() - 1);
    popups->SetCanShowAppReview();
    EXPECT_FALSE(popups->CanShowAppReview());
    clock.Advance(1);
    popups->SetCanShowAppReview();
    EXPECT_TRUE(popups->CanShowAppReview());
}

TEST_F(PopupManagerTest, ADueReviewIsRequestedAndLaunchedThroughTheReviewService) {
    ReviewService::Local().SetFolder(folder.Path());
    StartAtLevel(Economy().AppReviewMinPlayerLevel());
    popups->SetCanShowAppReview();
    popups->ShowInAppReview();
    // The service is reached through a static call, so a folder left set would carry over into
    // later tests.
    ReviewService::Local().SetFolder({});

    EXPECT_FALSE(popups->IsInGameReviewProcess()) << "the launched flow ended the review";
    std::ifstream in(folder.Path() / LocalReviewService::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"Step":"RequestReviewFlow"})",
                                               R"({"Step":"LaunchReviewFlow"})"}));
    EXPECT_EQ(timeManager->GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_APP_REVIEW)),
              ReviewInterval());
}

TEST_F(PopupManagerTest, TheReviewRunsOnlyWhenItWasFoundDue) {
    StartAtLevel(Economy().AppReviewMinPlayerLevel());
    // The level is high enough, but SetCanShowAppReview was not called, so no timer is written.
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
