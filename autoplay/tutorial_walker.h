// A new player who presses only what the tutorial shows: the control under the tutorial's pointer as it is
// drawn on screen, the big message once it has settled, and the win menu's Continue when a battle is won.
// The campaign bot walks the tutorial with it, and the tutorial scenarios check each step it reaches.
#pragma once

#include "tutorial/tutorial_step.h"

#include "platform/engine/math/vector2.h"

#include <optional>
#include <string>
#include <vector>

class Engine;
class TutorialManager;

class TutorialWalker {
public:
    static TutorialManager& Tutorial();
    // The centre of the pointer as it is drawn, once it has found its place.
    static std::optional<Vector2> Pointer();

    // One press of what the tutorial asks for now; false when there is nothing to press yet (a wave runs, a
    // message is still moving in, a scene is loading), after stepping one frame.
    bool PressNext(Engine& engine);
    // The presses made so far, one line each, for failure messages.
    const std::vector<std::string>& Presses() const { return _presses; }
    // Frames walked so far, the frames of the presses included.
    int Frame() const { return _frame; }

private:
    void Tap(Engine& engine, Vector2 point, const std::string& what);

    std::vector<std::string> _presses;
    int _frame = 0;
};
