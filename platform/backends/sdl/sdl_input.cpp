// SDL event translation.
#include "platform/backends/sdl/sdl_input.h"

#include "platform/input/input.h"

namespace {

// Turns SDL mouse, touch, wheel and key events into input events and feeds them to Input. Handle
// converts each position to output pixels with y pointing up, then dispatches on the event type.
// The mouse reports as pointer 0, while a finger takes a free id when it lands and keeps it until
// it lifts, so the held-mouse flag and the finger map have to follow every press and release.
// Buttons other than right and middle count as left.
MouseButton ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

} // namespace

std::optional<KeyCode> SdlInput::TranslateKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Relies on the letters being consecutive in both SDL's keycodes and KeyCode: SDLK_c is 2
        // past SDLK_a, so it becomes KeyCode::A + 2. The digit and function key ranges below need
        // the same order.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    default:
        // Keys without a counterpart give an empty result, and Handle then feeds nothing.
        return std::nullopt;
    }
}

// Collects the ids in use and counts up from 0 to the first gap: with the mouse held and fingers
// on 1 and 3, the next finger gets 2. With nothing held it gets 0.
int SdlInput::FreePointerId() const {
    std::set<int> used;
    if (_mouseHeld) {
        used.insert(0);
    }
    for (const auto& [finger, id] : _fingers) {
        used.insert(id);
    }
    int id = 0;
    while (used.contains(id)) {
        ++id;
    }
    return id;
}

void SdlInput::Handle(const SDL_Event& event, Vector2 windowSize, Vector2 outputSize) {
    // Window points and output pixels differ on high-density displays. A window size of zero falls
    // back to a scale of 1 instead of dividing by zero.
    const float scaleX = windowSize.x > 0.0f ? outputSize.x / windowSize.x : 1.0f;
    const float scaleY = windowSize.y > 0.0f ? outputSize.y / windowSize.y : 1.0f;
    auto mousePoint = [&](int x, int y) {
        // With an 800x600 window and a 1600x1200 output, the mouse at (100, 50) becomes (200,
        // 1100).
        return Vector2(static_cast<float>(x) * scaleX, outputSize.y - static_cast<float>(y) * scaleY);
    };
    // SDL gives finger positions as fractions of the window, so they scale by the output size
    // directly: (0.25, 0.25) on 1600x1200 becomes (400, 900).
    auto fingerPoint = [&](float x, float y) { return Vector2(x * outputSize.x, (1.0f - y) * outputSize.y); };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return; // the finger events report it
        }
        const MouseButton button = ButtonOf(event.button.button);
        const Vector2 at = mousePoint(event.button.x, event.button.y);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (button == MouseButton::Left) {
            // Only the left button sets this flag, which keeps a finger landing during a drag off
            // id 0.
            _mouseHeld = down;
        }
        Input::Feed(down ? InputEvent::PointerDown(at, 0, button) : InputEvent::PointerUp(at, 0, button));
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::Feed(InputEvent::PointerMove(mousePoint(event.motion.x, event.motion.y), 0));
        }
        return;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its amounts negated; multiplying by -1 restores the usual
        // direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::Feed(InputEvent::WheelScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
        return;
    }
    case SDL_FINGERDOWN: {
        // The id is chosen before the finger enters the map, and later motion and release events
        // look it up there.
        const int id = FreePointerId();
        _fingers[event.tfinger.fingerId] = id;
        Input::Feed(InputEvent::PointerDown(fingerPoint(event.tfinger.x, event.tfinger.y), id));
        return;
    }
    case SDL_FINGERMOTION:
        // Motion of a finger whose landing was not recorded is dropped, since it has no pointer
        // id.
        if (const auto found = _fingers.find(event.tfinger.fingerId); found != _fingers.end()) {
            Input::Feed(
                InputEvent::PointerMove(fingerPoint(event.tfinger.x, event.tfinger.y), found->second));
        }
        return;
    case SDL_FINGERUP:
        if (const auto found = _fingers.find(event.tfinger.fingerId); found != _fingers.end()) {
            Input::Feed(InputEvent::PointerUp(fingerPoint(event.tfinger.x, event.tfinger.y), found->second));
            // Erased only after the release is fed, because the event reads the id from this
            // entry; from here the id is free for another finger.
            _fingers.erase(found);
        }
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key feeds a single KeyDown until it is released.
        if (event.key.repeat != 0) {
            return;
        }
        if (const auto key = TranslateKey(event.key.keysym.sym)) {
            Input::Feed(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
        }
        return;
    default:
        return;
    }
}
