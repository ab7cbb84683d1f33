// Frame input: events take effect at the next step, one change per pointer or key a frame, phases and deltas.
#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Feeds pointer, key and wheel events and reads the input state back after each engine step.
// Events wait in a queue until a step takes them, and a second change of the same pointer or key
// is held for a later frame together with everything fed after it. The state is reached through
// static calls rather than an object, so each test installs it into its own new engine before
// feeding anything.
class InputFrames : public testing::Test {
protected:
    void SetUp() override { Input::Install(engine); }
    Engine engine;
};

TEST_F(InputFrames, FedEventsWaitForTheNextStep) {
    Input::Feed(InputEvent::PointerDown({10, 20}));
    Input::Feed(InputEvent::KeyDown(KeyCode::Space));
    // Feeding alone changes nothing that can be read; the state moves only with a step.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::PendingEventCount(), 0u);
}

TEST_F(InputFrames, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    Input::Feed(InputEvent::PointerDown({100, 100}));
    engine.Step();
    // A step without events ends the one-frame "down" and turns the touch stationary, while the
    // button stays held.
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::Feed(InputEvent::PointerMove({110, 100}));
    // Moves do not hold each other back: both are taken in one frame, and the delta runs from the
    // last frame's position, (100, 100) to (130, 95).
    Input::Feed(InputEvent::PointerMove({130, 95}));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(30, -5));

    // The release carries a position of its own, which still counts as movement: 140 - 130 = 10.
    // The touch stays listed for this frame so that its end can be seen.
    Input::Feed(InputEvent::PointerUp({140, 95}));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // One step later the touch is gone, but the mouse keeps the position of the release.
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(140, 95));
}

TEST_F(InputFrames, PressAndReleaseInOneFrameStillShowTwoFrames) {
    Input::Feed(InputEvent::PointerDown({5, 5}));
    // The same pointer has already changed in this frame, so the release waits for the next step.
    // The key behind it waits too, which keeps events in the order they were fed.
    Input::Feed(InputEvent::PointerUp({5, 5}));
    Input::Feed(InputEvent::KeyDown(KeyCode::Escape));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "events after a held-back one wait with it";
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    // The held-back release and the key belong to different sources, so the second step takes
    // both.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFrames, KeysShowDownHeldAndUpOncePerFrame) {
    Input::Feed(InputEvent::KeyDown(KeyCode::Digit2));
    // Held back like a pointer's release, so even a press and release fed together can be read as
    // down in one frame and up in the next.
    Input::Feed(InputEvent::KeyUp(KeyCode::Digit2));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Digit2));
    EXPECT_TRUE(Input::GetKey(KeyCode::Digit2));
    EXPECT_TRUE(Input::AnyKeyDown());
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Digit2));
    EXPECT_FALSE(Input::GetKey(KeyCode::Digit2));
    EXPECT_FALSE(Input::AnyKeyDown());
    // A repeated key down from a held key is not a new press.
    Input::Feed(InputEvent::KeyDown(KeyCode::F11));
    engine.Step();
    // The key is still held from the step before, so it stays down without a second "down".
    Input::Feed(InputEvent::KeyDown(KeyCode::F11));
    engine.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::F11));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
}

TEST_F(InputFrames, FingersKeepTheirOrderAndOnlyPointerZeroIsTheMouse) {
    // Touches are listed in the order of their presses, not by number, so finger 1 comes first
    // here. The mouse follows pointer 0, wherever that stands in the list.
    Input::Feed(InputEvent::PointerDown({10, 10}, 1));
    Input::Feed(InputEvent::PointerDown({20, 20}, 0));
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(20, 20));
    Input::Feed(InputEvent::PointerUp({10, 10}, 1));
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "another finger lifting is not the primary button";
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // An index past the list throws rather than giving an empty touch.
    EXPECT_THROW(Input::GetTouch(5), std::out_of_range);
}

TEST_F(InputFrames, CancelEndsTheTouchAndOtherButtonsMakeNoTouch) {
    // Only the left button makes a touch. The right one shows as mouse button 1, even on pointer
    // 0.
    Input::Feed(InputEvent::PointerDown({10, 10}, 0, MouseButton::Right));
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::Feed(InputEvent::PointerDown({30, 30}, 2));
    engine.Step();
    Input::Feed(InputEvent::PointerCancel({30, 30}, 2));
    engine.Step();
    // Looks the touch up by its pointer number, not by its place in the list. Like an ended touch,
    // a cancelled one can still be found in its last frame.
    EXPECT_EQ(Input::FindTouch(2)->Phase, TouchPhase::Canceled);
}

TEST_F(InputFrames, HoverMovesTheMouseWithoutATouchAndWheelLastsOneFrame) {
    // No mouse is reported until a pointer event has been taken by a step.
    EXPECT_FALSE(Input::MousePresent());
    Input::Feed(InputEvent::PointerMove({300, 200}));
    Input::Feed(InputEvent::WheelScroll({0, -1}));
    // Wheel events of one frame add up, -1 and -2 giving -3, and are not held back as a second key
    // change would be.
    Input::Feed(InputEvent::WheelScroll({0, -2}));
    engine.Step();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_EQ(Input::MousePosition(), Vector2(300, 200));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, -3));
    // The sum belongs to one frame only; a step without wheel events brings it back to zero.
    engine.Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsName) {
    // Starts at 1, leaving value 0 out, and relies on the key values running without gaps up to
    // the count. Two keys with the same name would fail here, as the name can lead back to only
    // one of them.
    for (int i = 1; i < KeyCodeCount; ++i) {
        const KeyCode key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << i;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::F11), "F11");
    EXPECT_EQ(KeyCodeName(KeyCode::BackQuote), "BackQuote");
    EXPECT_FALSE(KeyCodeFromName("None"));
    // Names are matched with their case: "Space" is a key, "space" is not.
    EXPECT_FALSE(KeyCodeFromName("space"));
}

TEST(InputInstall, AgainIntoTheSameEngineKeepsStateAndANewEngineStartsClean) {
    {
        Engine engine;
        Input::Install(engine);
        Input::Feed(InputEvent::PointerDown({1, 1}));
        engine.Step();
        // Installed again while a touch is held, and the touch must survive it. A second hook
        // would advance the input twice in one step, and the key's "down" would be over before it
        // could be read.
        Input::Install(engine);
        Input::Feed(InputEvent::KeyDown(KeyCode::A));
        engine.Step();
        EXPECT_EQ(Input::TouchCount(), 1);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A)) << "a second install must not add a second hook";
        EXPECT_EQ(Input::PendingEventCount(), 0u);
        // Left in the queue on purpose when this engine goes away, so that the next install has a
        // held touch, a held key and a waiting event to clear.
        Input::Feed(InputEvent::KeyUp(KeyCode::A));
    }
    Engine engine;
    Input::Install(engine);
    // Nothing of the first engine may carry over: no touch, no held key and no waiting event.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::PendingEventCount(), 0u);
}

} // namespace
