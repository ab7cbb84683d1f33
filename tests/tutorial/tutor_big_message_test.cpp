// The tutorial's big message in the real first battle: taps count only once it has settled, it closes itself
// when left alone, a close folds it away and moves on once more, and all of it runs while the battle is
// paused.
#include "menus/popup_manager.h"
#include "tests/support/tutor_fixture.h"
#include "tutorial/tutor_big_message.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

namespace {

class TutorBigMessageTest : public TutorFixture {
protected:
    // Shows the message and waits until a tap would count.
    TutorBigMessage& ShowSettled(const std::string& text) {
        Popups().ShowTutorialBigMessage(text);
        TutorBigMessage* message = BigMessage();
        EXPECT_NE(message, nullptr);
        EXPECT_TRUE(GetEngine().RunUntil([&] { return message->IsSettled(); }, 60 * 5));
        return *message;
    }
    int Step() const { return static_cast<int>(Tutorial().CurrentStep()); }
};

TEST_F(TutorBigMessageTest, TapsWhileTheTextChangesDoNothingAndATapAfterItSettlesAdvancesOnce) {
    const int start = Step();
    Popups().ShowTutorialBigMessage("First");
    TutorBigMessage& message = *BigMessage();
    // Over every popup, in the popup service's tutorial container.
    EXPECT_EQ(message.GetTransform().Parent(), Popups().TutorialContainer());
    // The presenter is still walking in and the text fading up.
    Tap(message.GetGameObject());
    EXPECT_FALSE(message.IsSettled());
    EXPECT_EQ(Step(), start);

    ASSERT_TRUE(GetEngine().RunUntil([&] { return message.IsSettled(); }, 60 * 5));
    EXPECT_EQ(message.CurrentText(), "First");
    Tap(message.GetGameObject());
    EXPECT_EQ(Step(), start + 1);

    // A new text in the same popup: tapping during its change counts for nothing.
    Popups().ShowTutorialBigMessage("Second");
    EXPECT_EQ(BigMessage(), &message);
    Tap(message.GetGameObject());
    EXPECT_EQ(Step(), start + 1);
    ASSERT_TRUE(GetEngine().RunUntil([&] { return message.IsSettled(); }, 60 * 5));
    EXPECT_EQ(message.CurrentText(), "Second");
    Tap(message.GetGameObject());
    EXPECT_EQ(Step(), start + 2);
}

TEST_F(TutorBigMessageTest, LeftAloneItClosesItselfAfterItsTimeAndAdvancesOnce) {
    const int start = Step();
    ShowSettled("Wait for me");
    RunSeconds(19.5f);
    EXPECT_EQ(Step(), start);
    RunSeconds(1.0f);
    EXPECT_EQ(Step(), start + 1);
    // The step had no message of its own: the old one stays, and does not run through the steps.
    RunSeconds(5.0f);
    EXPECT_EQ(Step(), start + 1);
}

TEST_F(TutorBigMessageTest, AClosingMessageAdvancesOnceMoreWhenItsFoldingEndsAndGoesAway) {
    const int start = Step();
    TutorBigMessage& message = ShowSettled("Bye");
    const ObjectRef<TutorBigMessage> open(message);
    Popups().CloseTutorialBigMessage();
    EXPECT_FALSE(message.IsShow());
    // A tap, and a second close, while it folds change nothing.
    Tap(message.GetGameObject());
    Popups().CloseTutorialBigMessage();
    EXPECT_EQ(Step(), start);
    ASSERT_TRUE(GetEngine().RunUntil([&] { return !open; }, 60 * 5));
    EXPECT_EQ(Step(), start + 1);
    GetEngine().RunFrames(30);
    EXPECT_EQ(Step(), start + 1);
    // The next message opens a fresh popup.
    Popups().ShowTutorialBigMessage("Hello again");
    ASSERT_NE(BigMessage(), nullptr);
    EXPECT_TRUE(BigMessage()->IsShow());
}

TEST_F(TutorBigMessageTest, EverythingPlaysWhileTheBattleIsPaused) {
    Time::SetTimeScale(0.0f);
    const int start = Step();
    TutorBigMessage& message = ShowSettled("Paused");
    Tap(message.GetGameObject());
    EXPECT_EQ(Step(), start + 1);
    RunSeconds(21.0f);
    EXPECT_EQ(Step(), start + 2);
    const ObjectRef<TutorBigMessage> open(message);
    Popups().CloseTutorialBigMessage();
    EXPECT_TRUE(GetEngine().RunUntil([&] { return !open; }, 60 * 5));
    EXPECT_EQ(Step(), start + 3);
    Time::SetTimeScale(1.0f);
}

} // namespace
