// Analytics events as JSON lines in the data folder: names, properties in order, the battle number and
// the tutorial steps reported only while the tutorial runs.
#include "tests/progression/project_fixture.h"

#include "platform/engine/log.h"

namespace {

// Raises analytics events through a started project with a two-level campaign and checks what they
// leave behind. One test compares the raw lines of the file, since only the text shows the order
// of the properties; the others read events back as parsed JSON, some filtered by event name. The
// save matters as much as the file: the battle counter lives there, and without an open save no
// event is written.
class AnalyticsManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(2);
        StartProject();
    }
};

TEST_F(AnalyticsManagerTest, EachEventIsOneJsonLineWithItsNameAndProperties) {
    analytics->BattleLoaded(1001);
    analytics->BattleLose(levels.Levels[1], 35, 4, "Tank");

    std::ifstream in(folder.Path() / AnalyticsManager::FileName);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    // Both lines are expected to carry this same time, so the test relies on the clock standing
    // still between the two events.
    const std::string time = R"({"Time":")" + clock.LocalNow().ToIsoString() + R"(",)";
    const std::string energy = std::to_string(player->Energy());
    EXPECT_EQ(first, time +
                         R"("Event":"BattleLoaded","Properties":{"IdBattle":1,"LevelHashCode":1001,)"
                         R"("PlayerEnergy":)" +
                         energy + "}}");
    // The loss repeats IdBattle 1 from the load before it and takes the hash 1001 from the second
    // level itself.
    EXPECT_EQ(second, time +
                          R"("Event":"BattleLose","Properties":{"IdBattle":1,"LevelHashCode":1001,)"
                          R"("LivesTotal":0,"Wave":4,"MoneyLevel":35,"LastEnemyId":"Tank","PlayerEnergy":)" +
                          energy + "}}");
}

TEST_F(AnalyticsManagerTest, BattleNumbersCountLoadsAndCarryOverToTheLoss) {
    // The load raises the stored 41 to 42 and saves it; the loss reports 42 without counting
    // again.
    Saver::Save(Saver::BATTLES_TOTAL_COUNT, 41);
    analytics->BattleLoaded(1000);
    analytics->BattleLose(levels.Levels[0], 0, 0, "Scout");
    const std::vector<nlohmann::ordered_json> events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["Properties"]["IdBattle"], 42);
    EXPECT_EQ(events[1]["Properties"]["IdBattle"], 42);
    EXPECT_EQ(Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT), 42);
}

TEST_F(AnalyticsManagerTest, TutorialStepsAreReportedByNameOnlyWhileTheTutorialRuns) {
    analytics->TutorialStep(TutorialStep::Welcome_1);
    analytics->TutorialStep(TutorialStep::GetLevelReward_1);
    // The finished step is not reported, so three calls leave two events.
    analytics->TutorialStep(TutorialStep::Complite);
    const std::vector<nlohmann::ordered_json> steps = AnalyticsEvents("TutorialStep");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["Properties"]["Step"], "Welcome_1");
    EXPECT_EQ(steps[1]["Properties"]["Step"], "GetLevelReward_1");
}

TEST_F(AnalyticsManagerTest, PlayerMoneyReportsTheActiveSceneByName) {
    // An empty builder is enough, as only the scene's name is reported. The load is asynchronous,
    // so a step has to run before the scene is the active one.
    engine.GetSceneManager().RegisterScene("MainMenu", [](Scene&) {});
    engine.GetSceneManager().LoadSceneAsync("MainMenu");
    engine.Step();
    analytics->PlayerMoney(-20, "OnResetEnergyBuyed");
    EXPECT_EQ(AnalyticsEvents("PlayerMoney").back()["Properties"]["Scene"], "MainMenu");
}

TEST_F(AnalyticsManagerTest, WithoutAnOpenSaveEventsAreDroppedWithAnError) {
    Saver::Close();
    std::vector<std::string> errors;
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // Welcome_2 belongs to the running tutorial, so the closed save is what stops this event.
    analytics->TutorialStep(TutorialStep::Welcome_2);
    // The listener holds a reference to the local errors, so it must be removed before that vector
    // goes out of scope.
    Log::SetListener(nullptr);
    Saver::Open(folder.Path());

    EXPECT_TRUE(AnalyticsEvents().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'TutorialStep' is dropped"), std::string::npos) << errors[0];
}

} // namespace
