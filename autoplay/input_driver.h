// Presses interface elements the way a player does: a pointer press and release at the element's place on
// screen, fed through the input layer, so whatever covers the element gets the press instead.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/input/key_code.h"

#include <functional>

class Engine;
class GameObject;

class InputDriver {
public:
    explicit InputDriver(Engine& engine) : _engine(&engine) {}
    // afterStep runs after every frame the driver steps, so a watcher of the battle sees each one.
    InputDriver(Engine& engine, std::function<void()> afterStep)
        : _engine(&engine), _afterStep(std::move(afterStep)) {}

    // The centre of the element's rect on screen (the object must carry a RectTransform).
    static Vector2 ScreenCenter(const GameObject& element);
    // Press in one frame, release in the next; steps the engine through both.
    void Tap(Vector2 screenPoint) const;
    void Tap(const GameObject& element) const { Tap(ScreenCenter(element)); }
    // Press at `from`, move to `to` over `frames` frames, release there in the frame after.
    void Drag(Vector2 from, Vector2 to, int frames) const;
    // Key down in one frame, up in the next (the back key is Escape).
    void PressKey(KeyCode key) const;

private:
    void Step() const;

    Engine* _engine;
    std::function<void()> _afterStep;
};
