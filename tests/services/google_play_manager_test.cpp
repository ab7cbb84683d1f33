// Achievement unlocks asked for while nobody is signed in: kept, once each, for the sign-in to report.
#include "tests/progression/project_fixture.h"

namespace {

class GooglePlayManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
        StartProject();
    }
};

TEST_F(GooglePlayManagerTest, UnlocksWaitInOrderOncePerIdAndAnEmptyIdIsNone) {
    googlePlay->UnlockAchievement("rocket_kill");
    googlePlay->UnlockAchievement("");
    googlePlay->UnlockAchievement("level_won");
    googlePlay->UnlockAchievement("rocket_kill");
    EXPECT_EQ(googlePlay->PendingAchievements(), (std::vector<std::string>{"rocket_kill", "level_won"}));
}

} // namespace
