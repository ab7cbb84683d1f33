// The counting text: what it shows while it counts on real time, rounded halves to even, and where it ends.
#include "battle_ui/animate_value_text.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

// Drives the counter with simulated frames and reads the string it shows. SetValue starts a count
// that needs one second to reach its target, and Tweens::Update, called from a frame hook, moves
// it on. Second is that duration in frames, so the tests can stop a count at a half or a quarter
// and compare the text with the value worked out by hand.
constexpr int Second = 64;

class AnimateValueTextTest : public testing::Test {
protected:
    AnimateValueTextTest() {
        // 1/64 is exact in binary, so 32 steps add up to exactly 0.5 and the halfway values are
        // true ties.
        engine.GetTime().fixedStep = 1.0f / Second;
        engine.AddFrameHook(FramePhase::AfterUpdate,
                            [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        GameObject& object = engine.ProjectScene().CreateGameObject("Money");
        text = &object.AddComponent<Text>();
        counter = &object.AddComponent<AnimateValueText>();
        // Battle paused: the counter still counts.
        Time::SetTimeScale(0.0f);
    }
    // Tweens are global, so they are killed here, before the engine and its objects are destroyed
    // with the members.
    ~AnimateValueTextTest() override { Tweens::KillAll(); }

    Engine engine;
    Text* text = nullptr;
    AnimateValueText* counter = nullptr;
};

struct HalfwayCase {
    int from;
    int to;
    const char* halfway; // shown after half the animation time
};

class AnimateValueHalfwayTest : public AnimateValueTextTest,
                                public testing::WithParamInterface<HalfwayCase> {};

TEST_P(AnimateValueHalfwayTest, ShowsTheRoundedValueWhileCountingAndTheTargetAfter) {
    counter->SetValue(GetParam().from);
    engine.RunFrames(Second + 1);
    ASSERT_EQ(text->GetText(), std::to_string(GetParam().from));

    counter->SetValue(GetParam().to);
    engine.RunFrames(Second / 2);
    EXPECT_EQ(text->GetText(), GetParam().halfway);
    engine.RunFrames(Second / 2);
    EXPECT_EQ(text->GetText(), std::to_string(GetParam().to));
    EXPECT_EQ(counter->AnimateValue(), static_cast<float>(GetParam().to));
}

// 2.5 and 3.5 together tell the rule apart: rounding halves up would show 3 and 4, rounding them
// down 2 and 3.
INSTANTIATE_TEST_SUITE_P(Values, AnimateValueHalfwayTest,
                         testing::Values(HalfwayCase{0, 5, "2"},   // 2.5 goes to the even 2
                                         HalfwayCase{0, 7, "4"},   // 3.5 goes to the even 4
                                         HalfwayCase{0, 3, "2"},   // 1.5
                                         HalfwayCase{10, 5, "8"},  // 7.5, counting down
                                         HalfwayCase{0, -3, "-2"}, // -1.5
                                         HalfwayCase{0, 4, "2"}));

TEST_F(AnimateValueTextTest, ANewTargetCountsOnFromWhatIsShown) {
    counter->SetValue(100);
    engine.RunFrames(Second / 2);
    ASSERT_EQ(text->GetText(), "50");
    counter->SetValue(0);
    // Had the count restarted from the old target of 100, the text would read 75 here.
    engine.RunFrames(Second / 4);
    EXPECT_EQ(text->GetText(), "38") << "a quarter of the way from 50 down to 0 is 37.5";
    engine.RunFrames(Second);
    EXPECT_EQ(text->GetText(), "0");
}

TEST_F(AnimateValueTextTest, ACounterHiddenWhileCountingFinishesWhenShownAgain) {
    counter->SetValue(40);
    engine.RunFrames(Second / 4);
    counter->GetGameObject().SetActive(false);
    // A full second passes while hidden, enough to finish the count, yet the text stays at the 10
    // it had reached.
    engine.RunFrames(Second);
    EXPECT_EQ(text->GetText(), "10");
    counter->GetGameObject().SetActive(true);
    engine.RunFrames(Second);
    EXPECT_EQ(text->GetText(), "40");
}

} // namespace
