// The current frame's input: pointers and touches, mouse buttons and wheel, keys. Backends and input scripts
// Feed raw events; they queue up and take effect together at the start of the next frame step, so every
// component sees the same state for the whole frame. Screen positions are pixels with the origin at the
// bottom left and y up (backends convert from their window system). Main thread only.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

#include <cstddef>
#include <functional>
#include <span>

class Engine;

class Input {
public:
    Input() = delete;

    // Applies the queued events at the start of each of the engine's frame steps. Starts from a clean
    // state (no pointers, keys or queued events); installing again into the same engine does nothing.
    static void Install(Engine& engine);
    static void Feed(const InputEvent& event);
    // Told of every event as it takes effect at the start of a frame step, in order (a recorder of the
    // input a battle received); an empty function removes it.
    static void SetAppliedListener(std::function<void(const InputEvent&)> listener);
    static std::size_t PendingEventCount();

    // Pointers in the order they went down. A touch that ended stays for the frame it ended in.
    static int TouchCount();
    // Throws std::out_of_range for an index outside [0, TouchCount()).
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches();
    static const Touch* FindTouch(int fingerId);

    // Where pointer 0 (the mouse, or the first finger) was last seen, held or not.
    static Vector2 MousePosition();
    // False until pointer 0 has reported a position.
    static bool MousePresent();
    // 0 is the primary button, which the first touch also counts as; 1 the secondary, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame: x to the right, y away from the user.
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();

private:
    static void BeginFrame();
};
