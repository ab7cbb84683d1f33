// Pointer taps through the input layer.
#include "autoplay/input_driver.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <stdexcept>

// Gestures are turned into pointer and key events, with one engine step after each, so press and
// release fall in different frames. Elements are reduced to a screen point first, after a canvas
// update so that the rect is current.
Vector2 InputDriver::ScreenCenter(const GameObject& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    if (!rect) {
        throw std::invalid_argument("InputDriver: \"" + element.Name() + "\" is not an interface element");
    }
    Canvas::ForceUpdateCanvases();
    return rect->ScreenRect().Center();
}

void InputDriver::Tap(Vector2 screenPoint) const {
    Input::Feed(InputEvent::PointerDown(screenPoint));
    Step();
    Input::Feed(InputEvent::PointerUp(screenPoint));
    Step();
}

void InputDriver::Drag(Vector2 from, Vector2 to, int frames) const {
    Input::Feed(InputEvent::PointerDown(from));
    Step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land on `to`: over 4 frames the steps are 0.25, 0.5,
        // 0.75 and 1. With 0 frames the loop, and its division, is skipped.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::Feed(InputEvent::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        Step();
    }
    Input::Feed(InputEvent::PointerUp(to));
    Step();
}

void InputDriver::PressKey(KeyCode key) const {
    Input::Feed(InputEvent::KeyDown(key));
    Step();
    Input::Feed(InputEvent::KeyUp(key));
    Step();
}

void InputDriver::Step() const {
    _engine->Step();
    if (_afterStep) {
        _afterStep();
    }
}
