// Animator parameters, clip length and speed, and clip events fired once each as time passes them.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs clips on an Animator and compares the names their events leave behind. SetUp adds a
// one-second "Move" that plays once and a half-second "Idle" that loops; "Move" comes first and is
// current without a Play call. Advance moves the time, called directly or through engine frames,
// and events it passes append to the shared list fired, whose whole content and order the tests
// check.
class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        animator.AddClip(
            {"Move", 1.0f, false, {{0.0f, Mark("start")}, {0.25f, Mark("lock")}, {1.0f, Mark("unlock")}}});
        animator.AddClip({"Idle", 0.5f, true, {{0.0f, Mark("idle0")}, {0.25f, Mark("idle")}}});
    }
    // The callback keeps a pointer to the fixture and its own copy of the name, so it may run long
    // after SetUp has returned.
    std::function<void()> Mark(std::string name) {
        return [this, name] { fired.push_back(name); };
    }

    // Declared before engine, so it is destroyed after the engine whose clips hold callbacks
    // writing here.
    std::vector<std::string> fired;
    Engine engine;
    Animator& animator = engine.ProjectScene().CreateGameObject("Tile").AddComponent<Animator>();
};

using Names = std::vector<std::string>;

TEST_F(AnimatorTest, ParametersReadBackAndDefaultToOff) {
    EXPECT_FALSE(animator.GetBool("Open"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    animator.SetBool("Open", true);
    animator.SetFloat("Speed", 2.5f);
    animator.SetTrigger("Go");
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator.IsTriggerSet("Go"));
    animator.ResetTrigger("Go");
    EXPECT_FALSE(animator.IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, EventsFireOnceEachWhenTimePassesThem) {
    EXPECT_EQ(animator.CurrentClipName(), "Move");
    EXPECT_EQ(animator.CurrentClipLength(), 1.0f);
    animator.Advance(0.1f);
    // The event at time 0 fires with the first Advance, not when the clip is added.
    EXPECT_EQ(fired, (Names{"start"}));
    animator.Advance(0.15f); // lands exactly on the lock point
    EXPECT_EQ(fired, (Names{"start", "lock"}));
    animator.Advance(5.0f);
    // The second long step shows that "unlock" does not fire again once the clip has ended.
    animator.Advance(5.0f);
    EXPECT_EQ(fired, (Names{"start", "lock", "unlock"}));
    // A clip that does not loop keeps counting past its end instead of stopping at 1.
    EXPECT_GT(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHoldsTheClip) {
    animator.SetSpeed(0.0f);
    animator.Advance(1.0f);
    // With speed 0 even the event at time 0 stays unfired.
    EXPECT_TRUE(fired.empty());
    animator.SetSpeed(2.0f);
    animator.Advance(0.2f);
    EXPECT_FLOAT_EQ(animator.CurrentTime(), 0.4f);
    EXPECT_EQ(fired, (Names{"start", "lock"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryPass) {
    animator.Play("Idle");
    // 1.1 is 0.5 + 0.5 + 0.1, so the third pass reaches only the event at 0.
    animator.Advance(1.1f); // two passes and a bit
    EXPECT_EQ(fired, (Names{"idle0", "idle", "idle0", "idle", "idle0"}));
    EXPECT_NEAR(animator.CurrentTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerSwitchesClipAndIsConsumed) {
    animator.AddTriggerTransition("Rest", "Idle");
    animator.Advance(0.1f);
    animator.SetTrigger("Rest");
    // The pending trigger switches clips before this step is counted: 0.3 into "Idle" passes 0 and
    // 0.25, and "lock" never fires although 0.1 + 0.3 would have passed it.
    animator.Advance(0.3f);
    EXPECT_EQ(animator.CurrentClipName(), "Idle");
    EXPECT_EQ(animator.CurrentClipLength(), 0.5f);
    EXPECT_FALSE(animator.IsTriggerSet("Rest"));
    EXPECT_EQ(fired, (Names{"start", "idle0", "idle"}));
}

TEST_F(AnimatorTest, UpdateAdvancesByTheFrameStep) {
    engine.RunFrames(20); // a third of a second at 60 frames a second
    EXPECT_EQ(fired, (Names{"start", "lock"}));
}

TEST_F(AnimatorTest, BadClipsAndUnknownNamesThrow) {
    EXPECT_THROW(animator.AddClip({"Zero", 0.0f}), std::invalid_argument);
    EXPECT_THROW(animator.AddClip({"Move", 1.0f}), std::invalid_argument);
    EXPECT_THROW(animator.Play("Fly"), std::invalid_argument);
    // None of the refused calls disturbs the current clip.
    EXPECT_EQ(animator.CurrentClipName(), "Move");
}

} // namespace
