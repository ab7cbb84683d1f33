// The real game brought up for the tutorial's presentation tests: a new player's first battle, started from
// an empty data folder, with the tutorial's own step lists and messages cleared so each test drives the
// messages and the pointer itself through the real templates and presses them through the input layer.
#pragma once

#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class Engine;
class GameObject;
class GameRuntime;
class PopupManager;
class TileTower;
class TutorBigMessage;
class TutorPointActivator;
class TutorialManager;

class TutorFixture : public testing::Test {
protected:
    TutorFixture();
    ~TutorFixture() override;
    void SetUp() override;
    void TearDown() override;

    Engine& GetEngine() const;
    static PopupManager& Popups();
    static TutorialManager& Tutorial();
    // The big message on screen, if any.
    static TutorBigMessage* BigMessage();
    // The scene object at path under the active scene's roots ("Interface/...").
    GameObject& ScenePart(const std::string& path) const;
    // The battle's build tiles, left to right on screen.
    std::vector<TileTower*> Tiles() const;
    // A pointer activator added to a control of the running scene, as the scene builders add them.
    static TutorPointActivator& AddActivator(GameObject& control, std::vector<TutorialStep> steps = {});
    void Tap(const GameObject& element) const;
    void Tap(const TileTower& tile) const;
    void RunSeconds(float seconds) const;

    TempDir data;
    std::unique_ptr<GameRuntime> runtime;
};
