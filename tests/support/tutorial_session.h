// A new player's game for the tutorial scenarios: the real game on a data folder of its own, and a player
// who presses only what the tutorial shows (the TutorialWalker of the campaign bot), checked step by step.
#pragma once

#include "autoplay/tutorial_walker.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/math/vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Engine;
class GameRuntime;
class TutorialManager;

class TutorialSession {
public:
    explicit TutorialSession(const TempDir& data);
    ~TutorialSession();

    // Starts the game on the folder (again, after a Quit) and waits until the first scene has handed over.
    void Start();
    // Ends the game as a player closing it does: nothing more is stored than what the game stored itself.
    void Quit();

    Engine& GetEngine() const;
    static TutorialManager& Tutorial();
    TutorialStep Step() const;
    // The step stored under TUTORIAL_STEP, or none; read from the folder while the game is not running.
    std::optional<TutorialStep> Stored() const;
    std::string SceneName() const;
    // The centre of the pointer as it is drawn, once it has found its place.
    static std::optional<Vector2> Pointer();

    // One press of what the tutorial asks for now; false when there is nothing to press yet (a wave runs, a
    // message is still moving in, a scene is loading), after stepping one frame.
    bool PressNext();
    // Presses on until the step is reached, checking after each press that the store holds the last save
    // step passed. Fails the test when it takes longer than maxFrames.
    void PlayUntil(TutorialStep step, int maxFrames = 60 * 60 * 6);
    // The presses made so far, one line each, for failure messages.
    const std::vector<std::string>& Presses() const { return _walker.Presses(); }

private:
    const TempDir& _data;
    std::unique_ptr<GameRuntime> _runtime;
    TutorialWalker _walker;
};
