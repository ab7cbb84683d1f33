// The tutorial's small message in the real first battle: made under the scene's message holder, slid in with
// its text, its text changed in place, slid out and gone on close, on unscaled time.
#include "tests/support/tutor_fixture.h"
#include "tutorial/tutor_message.h"
#include "tutorial/tutorial_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

// Drives the small message through the tutorial service and watches its position, text, alpha and
// lifetime from outside. Settles runs the engine until the animation ends, then Panel and TextOf
// read the result from named children, so renaming "Message", "TextBlock" or "Text" in the object
// tree breaks these tests. An ObjectRef tells whether the message still exists, which the raw
// pointer cannot.
class TutorMessageTest : public TutorFixture {
protected:
    static RectTransform& Panel(const TutorMessage& message) {
        return *message.GetTransform().Find("Message")->GetGameObject().GetComponent<RectTransform>();
    }
    static std::string TextOf(const TutorMessage& message) {
        return message.GetTransform()
            .Find("Message/TextBlock/Text")
            ->GetGameObject()
            .GetComponent<Text>()
            ->GetText();
    }
    // False if the message is still animating at the limit of 60 * 5 = 300, so a stuck animation
    // fails the test and does not hang it.
    bool Settles(const TutorMessage& message) const {
        return GetEngine().RunUntil([&] { return !message.IsAnimating(); }, 60 * 5);
    }
};

TEST_F(TutorMessageTest, ItSlidesInWithItsTextChangesItInPlaceAndSlidesOutAndGoesOnClose) {
    // With scaled time stopped, a slide that depended on it would never finish and Settles would
    // fail.
    Time::SetTimeScale(0.0f);
    Tutorial().ShowMiniMessage("Build here");
    TutorMessage* message = Tutorial().CurrentTutorMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTransform().Parent()->GetGameObject().Tag(), "Messages");
    // Read before the engine runs on, so this is where the slide starts.
    const float outside = Panel(*message).AnchoredPosition().x;
    ASSERT_TRUE(Settles(*message));
    EXPECT_TRUE(message->IsShow());
    EXPECT_GT(Panel(*message).AnchoredPosition().x, outside);
    EXPECT_EQ(TextOf(*message), "Build here");
    const float inside = Panel(*message).AnchoredPosition().x;

    Tutorial().ShowMiniMessage("Now start the wave");
    EXPECT_EQ(Tutorial().CurrentTutorMessage(), message);
    ASSERT_TRUE(Settles(*message));
    EXPECT_EQ(TextOf(*message), "Now start the wave");
    // Exact equality is meant: a change of text must leave the panel where it was.
    EXPECT_EQ(Panel(*message).AnchoredPosition().x, inside);

    const ObjectRef<TutorMessage> shown(message);
    Tutorial().CloseMiniMessage();
    EXPECT_FALSE(message->IsShow());
    // Waits on the reference, because message must not be followed once the object is gone.
    ASSERT_TRUE(GetEngine().RunUntil([&] { return !shown; }, 60 * 5));
    // The next message makes a new panel.
    Tutorial().ShowMiniMessage("Again");
    ASSERT_NE(Tutorial().CurrentTutorMessage(), nullptr);
    EXPECT_TRUE(Tutorial().CurrentTutorMessage()->IsShow());
}

TEST_F(TutorMessageTest, AMessageArrivingWhileTheLastOneSlidesOutBringsItBack) {
    Tutorial().ShowMiniMessage("One");
    TutorMessage* message = Tutorial().CurrentTutorMessage();
    ASSERT_TRUE(Settles(*message));
    const ObjectRef<TutorMessage> shown(message);
    Tutorial().CloseMiniMessage();
    // Stops partway through the slide-out, while the object still exists.
    GetEngine().RunFrames(5);
    Tutorial().ShowMiniMessage("Two");
    ASSERT_TRUE(Settles(*message));
    // Gives a removal left over from the close time to happen; shown would then be empty.
    GetEngine().RunFrames(60);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(message->IsShow());
    EXPECT_EQ(TextOf(*message), "Two");
    EXPECT_EQ(Panel(*message).GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

} // namespace
