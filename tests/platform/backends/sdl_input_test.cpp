// SDL events reach the game's input with a bottom-left origin in drawable pixels, the mouse as pointer 0,
// fingers on the smallest free ids, and the back key as Escape.
#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made SDL events through SdlInput and reads the outcome from the static Input
// functions. Input is installed on the engine before each test. Handle only passes an event on, so
// a test calls engine.Step before it looks at touches or keys.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override { Input::Install(engine); }

    // A 100x50 window drawn at twice the pixels.
    void Handle(const SDL_Event& event) { input.Handle(event, {100.0f, 50.0f}, {200.0f, 100.0f}); }

    // Positions are window coordinates with y down from the top. Device 0 stands for a real mouse,
    // as opposed to SDL_TOUCH_MOUSEID.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = 0;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, y down, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    Engine engine;
    SdlInput input;
};

TEST_F(SdlInputTest, MouseIsPointerZeroInBottomLeftPixels) {
    Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 5));
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    // x is 10 x 2 = 20; y is turned over before scaling, (50 - 5) x 2 = 90.
    EXPECT_EQ(Input::GetTouch(0).Position, (Vector2{20.0f, 90.0f}));
}

TEST_F(SdlInputTest, FingersTakeTheSmallestFreeIds) {
    Handle(Finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f));
    Handle(Finger(SDL_FINGERDOWN, 72, 0.1f, 0.1f));
    engine.Step();
    const Touch* first = Input::FindTouch(0);
    ASSERT_NE(first, nullptr);
    // 0.5 x 200 = 100 across, and (1 - 0.25) x 100 = 75 up from the bottom.
    EXPECT_EQ(first->Position, (Vector2{100.0f, 75.0f}));
    ASSERT_NE(Input::FindTouch(1), nullptr);
    // Lifting the first finger frees id 0 while the second still holds 1, so the next finger must
    // get 0 and not 2.
    Handle(Finger(SDL_FINGERUP, 71, 0.5f, 0.25f));
    engine.Step();
    Handle(Finger(SDL_FINGERDOWN, 73, 0.9f, 0.9f));
    engine.Step();
    const Touch* reused = Input::FindTouch(0);
    ASSERT_NE(reused, nullptr);
    EXPECT_NEAR(reused->Position.x, 180.0f, 1e-3f);
}

TEST_F(SdlInputTest, TouchSynthesisedMouseIsIgnored) {
    SDL_Event event = Mouse(SDL_MOUSEBUTTONDOWN, 10, 5);
    // SDL marks the mouse events it makes out of touches with this id. Counting them would report
    // one finger twice.
    event.button.which = SDL_TOUCH_MOUSEID;
    Handle(event);
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, BackKeyAndEscapeAreEscape) {
    Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (const Case c :
         {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_q, KeyCode::Q}, Case{SDLK_7, KeyCode::Digit7},
          Case{SDLK_F11, KeyCode::F11}, Case{SDLK_LEFT, KeyCode::LeftArrow}}) {
        EXPECT_EQ(SdlInput::TranslateKey(c.sdl), c.key) << c.sdl;
    }
    // A key the game has no code for gives an empty optional, not some default key.
    EXPECT_FALSE(SdlInput::TranslateKey(SDLK_PRINTSCREEN).has_value());
}

} // namespace
