// One raw input happening, as a backend or an input script reports it to Input::Feed.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/input/key_code.h"

#include <cstdint>

enum class InputEventType { PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, KeyDown, KeyUp };

enum class MouseButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
    InputEventType Type = InputEventType::PointerMove;
    // Pointer events: 0 is the mouse or the first finger.
    int PointerId = 0;
    // Pointer down and up: only the left button (and every finger) makes a touch; the others are button
    // state of the mouse alone.
    MouseButton Button = MouseButton::Left;
    // Pointer events: screen pixels, origin at the bottom left, y up.
    Vector2 Position;
    // Wheel: x to the right, y away from the user (scrolling up).
    Vector2 Wheel;
    KeyCode Key = KeyCode::None;

    static constexpr InputEvent PointerDown(Vector2 position, int pointerId = 0,
                                            MouseButton button = MouseButton::Left) {
        return {InputEventType::PointerDown, pointerId, button, position, {}, KeyCode::None};
    }
    static constexpr InputEvent PointerMove(Vector2 position, int pointerId = 0) {
        return {InputEventType::PointerMove, pointerId, MouseButton::Left, position, {}, KeyCode::None};
    }
    static constexpr InputEvent PointerUp(Vector2 position, int pointerId = 0,
                                          MouseButton button = MouseButton::Left) {
        return {InputEventType::PointerUp, pointerId, button, position, {}, KeyCode::None};
    }
    // The system took the pointer away (an incoming call, a system gesture): no click may come of it.
    static constexpr InputEvent PointerCancel(Vector2 position, int pointerId = 0) {
        return {InputEventType::PointerCancel, pointerId, MouseButton::Left, position, {}, KeyCode::None};
    }
    static constexpr InputEvent WheelScroll(Vector2 delta) {
        return {InputEventType::Wheel, 0, MouseButton::Left, {}, delta, KeyCode::None};
    }
    static constexpr InputEvent KeyDown(KeyCode key) {
        return {InputEventType::KeyDown, 0, MouseButton::Left, {}, {}, key};
    }
    static constexpr InputEvent KeyUp(KeyCode key) {
        return {InputEventType::KeyUp, 0, MouseButton::Left, {}, {}, key};
    }
};
