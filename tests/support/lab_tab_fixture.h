// The lab and encyclopedia tabs on the real game: a save prepared in a temporary folder, the game started on
// the real content pack up to its main menu, and the tab built there as the main menu frames it, so tests
// tap its real buttons through the input layer and read the store afterwards.
#pragma once

#include "scenes/lab_tab_preview.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <memory>

class Container;
class Engine;
class GameObject;
class GameRuntime;

class LabTabFixture {
public:
    // prepare writes the save before the game starts (the store is open while it runs).
    explicit LabTabFixture(const std::function<void()>& prepare = {});
    ~LabTabFixture();

    // Builds the tab and lets it settle; adjust may change the content before it is built.
    LabTabPreview Open(LabPreviewTab tab, const std::function<void(GameRuntime&)>& adjust = {});
    Engine& GetEngine();
    GameRuntime& Runtime() { return *_runtime; }
    const Container& Project() const;
    void Tap(const GameObject& element);
    void RunFrames(int frames);

    TempDir Data;

private:
    std::unique_ptr<GameRuntime> _runtime;
};
