// The tutorial step machine: load rules, advancing through lists, storage, the step's messages and the
// analytics report, on the project's real services.
#include "core/event_manager.h"
#include "core/saver.h"
#include "tests/progression/project_fixture.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TutorialStep S(int i) {
    return static_cast<TutorialStep>(i);
}

class TutorialFlow : public ProjectFixture {
protected:
    void SetUp() override {
        StartProject();
        EventManager::Attach<TutorialStepComplite>(this, &TutorialFlow::OnStep);
    }
    void TearDown() override { EventManager::Detach<TutorialStepComplite>(this, &TutorialFlow::OnStep); }
    void OnStep() { ++steps; }

    // Configures the service and loads the stored step, as a battle start does.
    TutorialManager& Load(const TutorialManager::Settings& settings,
                          std::optional<TutorialStep> stored = {}) {
        if (stored) {
            Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(*stored));
        }
        tutorial->Configure(settings);
        steps = 0;
        tutorial->TryLevelTutorial();
        return *tutorial;
    }
    static TutorialMessage Message(TutorialStep step, TutorialMessageType type, std::string text,
                                   bool autoNext, std::string scene = {}) {
        return {step, type, std::move(text), std::move(scene), autoNext};
    }

    int steps = 0;
};

TEST_F(TutorialFlow, LoadAppliesOnlyTheFirstMatchingRule) {
    TutorialManager::Settings settings;
    settings.SaveRules = {{TutorialStep::StartWave_0, TutorialStep::Welcome_1},
                          {TutorialStep::BuildTower_0, TutorialStep::ShowBuildTile_0},
                          {TutorialStep::BuildTower_0, TutorialStep::Welcome_2}};
    TutorialManager& t = Load(settings, TutorialStep::BuildTower_0);
    EXPECT_EQ(t.CurrentStep(), TutorialStep::ShowBuildTile_0);
    EXPECT_EQ(steps, 1);
}

// No list and an empty list both move on; a list moves on only from a step it names; nothing goes past the
// end.
TEST_F(TutorialFlow, NextStepFollowsItsList) {
    struct Case {
        const char* name;
        TutorialStep from;
        std::optional<TutorialManager::Steps> list;
        bool advances;
    };
    const Case cases[] = {
        {"no list", TutorialStep::Welcome_0, std::nullopt, true},
        {"empty list", TutorialStep::StartWave_0, TutorialManager::Steps{}, true},
        {"list with the step", TutorialStep::StartWave_0, TutorialManager::Steps{TutorialStep::StartWave_0},
         true},
        {"list without it", TutorialStep::StartWave_0, TutorialManager::Steps{TutorialStep::StartWave_1},
         false},
        {"at the end, no list", TutorialStep::Complite, std::nullopt, false},
        {"at the end, empty list", TutorialStep::Complite, TutorialManager::Steps{}, false},
    };
    for (const Case& c : cases) {
        TutorialManager& t = Load({}, c.from);
        const bool advanced = t.NextStep(c.list ? &*c.list : nullptr);
        EXPECT_EQ(advanced, c.advances) << c.name;
        const TutorialStep expected = c.advances ? S(static_cast<int>(c.from) + 1) : c.from;
        EXPECT_EQ(t.CurrentStep(), expected) << c.name;
        EXPECT_EQ(steps, c.advances ? 2 : 1) << c.name << ": the load and each move announce a step";
    }
}

TEST_F(TutorialFlow, OnlySaveStepsAndTheEndAreStored) {
    TutorialManager::Settings settings;
    settings.SaveSteps = {TutorialStep::Welcome_2};
    TutorialManager& t = Load(settings);
    t.NextStep();
    EXPECT_FALSE(Saver::KeyExists(Saver::TUTORIAL_STEP)) << "Welcome_1 is not a save step";
    t.NextStep();
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Welcome_2));
    t.NextStep();
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Welcome_2));

    Load(settings, TutorialStep::GetLevelReward_1).NextStep();
    EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), static_cast<int>(TutorialStep::Complite));
}

TEST_F(TutorialFlow, TheEndAnswersNoListAndIsReportedNoMore) {
    TutorialManager::Settings settings;
    settings.LockTilesSteps = {TutorialStep::GetLevelReward_1, TutorialStep::Complite};
    TutorialManager& t = Load(settings, TutorialStep::GetLevelReward_1);
    EXPECT_TRUE(t.IsCurrentStepAt(t.LockTilesSteps()));
    EXPECT_FALSE(t.IsComplite());
    t.NextStep();
    EXPECT_TRUE(t.IsComplite());
    EXPECT_FALSE(t.IsCurrentStepAt(t.LockTilesSteps()));

    const auto reported = AnalyticsEvents("TutorialStep");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["Properties"]["Step"], "GetLevelReward_1");
}

// An automatic advance runs even when the text has nothing to show, and each advance runs the next step's
// messages before the walk goes on, so a chain of automatic messages crosses several steps at once.
TEST_F(TutorialFlow, AutomaticMessagesAdvanceEvenWithNothingToShow) {
    TutorialManager::Settings settings;
    settings.Messages = {Message(TutorialStep::Welcome_0, TutorialMessageType::Mini, "", true),
                         Message(TutorialStep::Welcome_1, TutorialMessageType::Big, "", true),
                         Message(TutorialStep::Welcome_2, TutorialMessageType::Close, "", false)};
    TutorialManager& t = Load(settings);
    EXPECT_EQ(t.CurrentStep(), TutorialStep::Welcome_2);
    EXPECT_EQ(steps, 3);
    // Each step is reported once its messages are handled, so the deepest step of the chain comes first.
    std::vector<std::string> reported;
    for (const auto& event : AnalyticsEvents("TutorialStep")) {
        reported.push_back(event["Properties"]["Step"]);
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"Welcome_2", "Welcome_1", "Welcome_0"}));
}

// With no level chosen, a message bound to a battle's scene ends the walk: the later messages of the step,
// bound or not, are skipped too.
TEST_F(TutorialFlow, AMessageOfAnotherSceneEndsTheWalk) {
    TutorialManager::Settings settings;
    settings.Messages = {
        Message(TutorialStep::Welcome_0, TutorialMessageType::Mini, "", true, "Battle_level_02"),
        Message(TutorialStep::Welcome_0, TutorialMessageType::Mini, "", true),
        Message(TutorialStep::Welcome_1, TutorialMessageType::Mini, "", true)};
    TutorialManager& t = Load(settings);
    EXPECT_EQ(t.CurrentStep(), TutorialStep::Welcome_0);

    Load(settings, TutorialStep::Welcome_1);
    EXPECT_EQ(t.CurrentStep(), TutorialStep::Welcome_2) << "an unbound message applies anywhere";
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
