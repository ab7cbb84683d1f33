// The real game brought up for the tutorial's presentation tests: a new player's first battle, started from
// an empty data folder, with the tutorial's own step lists and messages cleared so each test drives the
// messages and the pointer itself through the real templates and presses them through the input layer.
#pragma once

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

class Engine;
class GameObject;
class GameRuntime;
class PopupManager;
class TutorBigMessage;
class TutorialManager;

class TutorFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine& GetEngine() const;
    static PopupManager& Popups();
    static TutorialManager& Tutorial();
    // The big message on screen, if any.
    static TutorBigMessage* BigMessage();
    // The scene object at path under the active scene's roots ("Interface/...").
    GameObject& ScenePart(const std::string& path) const;
    void Tap(const GameObject& element) const;
    void RunSeconds(float seconds) const;

    TempDir data;
    std::unique_ptr<GameRuntime> runtime;
};
