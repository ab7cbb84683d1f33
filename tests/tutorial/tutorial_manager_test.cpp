// The tutorial step machine: load rules, advancing through lists, storage and the step event.
#include "core/event_manager.h"
#include "core/saver.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

namespace {

class TutorialFlow : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Saver::Open(data.Path());
        EventManager::Attach<TutorialStepComplite>(this, &TutorialFlow::OnStep);
    }
    void TearDown() override {
        EventManager::Clear();
        Saver::Close();
    }
    void OnStep() { ++steps; }

    TutorialManager& Make(const TutorialManager::Settings& settings) {
        TutorialManager& t =
            engine.ProjectScene().CreateGameObject("TutorialManager").AddComponent<TutorialManager>();
        t.Configure(settings);
        return t;
    }

    TempDir data;
    Engine engine;
    int steps = 0;
};

TEST_F(TutorialFlow, LoadAppliesOnlyTheFirstMatchingRule) {
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::BuildTower_0));
    TutorialManager::Settings settings;
    settings.SaveRules = {{TutorialStep::StartWave_0, TutorialStep::Welcome_1},
                          {TutorialStep::BuildTower_0, TutorialStep::ShowBuildTile_0},
                          {TutorialStep::BuildTower_0, TutorialStep::Welcome_2}};
    TutorialManager& tutorial = Make(settings);
    tutorial.TryLevelTutorial();
    EXPECT_EQ(tutorial.CurrentStep(), TutorialStep::ShowBuildTile_0);
    EXPECT_EQ(steps, 1);
}

TEST_F(TutorialFlow, NextStepWithAListAdvancesOnlyFromAStepInIt) {
    TutorialManager::Settings settings;
    settings.SaveSteps = {TutorialStep::Welcome_2};
    TutorialManager& tutorial = Make(settings);
    tutorial.TryMainMenuTutorial(); // nothing stored: Welcome_0
    const TutorialManager::Steps later{TutorialStep::StartWave_0};
    EXPECT_FALSE(tutorial.NextStep(&later));
    EXPECT_EQ(tutorial.CurrentStep(), TutorialStep::Welcome_0);
    EXPECT_TRUE(tutorial.NextStep());
    const TutorialManager::Steps now{TutorialStep::Welcome_1};
    EXPECT_TRUE(tutorial.NextStep(&now));
    EXPECT_EQ(tutorial.CurrentStep(), TutorialStep::Welcome_2);
    EXPECT_EQ(steps, 3);
    // Only steps named for saving are stored.
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Welcome_2));
    EXPECT_TRUE(tutorial.NextStep());
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Welcome_2));
}

// A list the content leaves empty names no step, so nothing it gates moves the tutorial; no list at all
// always does.
TEST_F(TutorialFlow, AnEmptyListGatesNothingForward) {
    TutorialManager& tutorial = Make({});
    tutorial.TryLevelTutorial();
    const TutorialManager::Steps none;
    EXPECT_FALSE(tutorial.NextStep(&none));
    EXPECT_FALSE(tutorial.NextStep(&tutorial.BuildTowerSteps()));
    EXPECT_EQ(tutorial.CurrentStep(), TutorialStep::Welcome_0);
    EXPECT_EQ(steps, 1) << "only the load announced a step";
    EXPECT_TRUE(tutorial.NextStep(nullptr));
    EXPECT_EQ(tutorial.CurrentStep(), TutorialStep::Welcome_1);
}

TEST_F(TutorialFlow, CompliteIsStoredAndAnswersNoListTest) {
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::GetLevelReward_1));
    TutorialManager::Settings settings;
    settings.LockTilesSteps = {TutorialStep::GetLevelReward_1, TutorialStep::Complite};
    TutorialManager& tutorial = Make(settings);
    tutorial.TryLevelTutorial();
    EXPECT_TRUE(tutorial.IsCurrentStepAt(tutorial.LockTilesSteps()));
    EXPECT_FALSE(tutorial.IsComplite());
    tutorial.NextStep();
    EXPECT_TRUE(tutorial.IsComplite());
    EXPECT_FALSE(tutorial.IsCurrentStepAt(tutorial.LockTilesSteps()));
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Complite));
}

TEST(TutorialStepNames, EveryStepHasItsNameBothWays) {
    for (int i = 0; i <= static_cast<int>(TutorialStep::Complite); ++i) {
        const auto step = static_cast<TutorialStep>(i);
        TutorialStep parsed{};
        ASSERT_TRUE(TryParseTutorialStep(TutorialStepName(step), parsed)) << i;
        EXPECT_EQ(parsed, step);
    }
    TutorialStep unused{};
    EXPECT_FALSE(TryParseTutorialStep("Welcome_9", unused));
}

} // namespace
