// Presses interface elements the way a player does: a pointer press and release at the element's place on
// screen, fed through the input layer, so whatever covers the element gets the press instead.
#pragma once

#include "platform/engine/math/vector2.h"

class Engine;
class GameObject;

class InputDriver {
public:
    explicit InputDriver(Engine& engine) : _engine(&engine) {}

    // The centre of the element's rect on screen (the object must carry a RectTransform).
    static Vector2 ScreenCenter(const GameObject& element);
    // Press in one frame, release in the next; steps the engine through both.
    void Tap(Vector2 screenPoint) const;
    void Tap(const GameObject& element) const { Tap(ScreenCenter(element)); }

private:
    Engine* _engine;
};
