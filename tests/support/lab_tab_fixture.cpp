// LabTabFixture: a main menu reached the way a player's start reaches it, with the tab laid over it.
#include "tests/support/lab_tab_fixture.h"

#include "autoplay/input_driver.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <stdexcept>

// Writes a save, starts the game on it, waits for the main menu and then builds tabs over that
// menu on request. The save is closed before the runtime is created, because the runtime works on
// the same data folder. Construction throws when the menu does not come up, so a fixture that
// exists has a running game.
LabTabFixture::LabTabFixture(const std::function<void()>& prepare) {
    EventManager::Clear();
    Saver::Open(Data.Path());
    // Saved before prepare runs, so prepare can still overwrite the step.
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    if (prepare) {
        prepare();
    }
    Saver::Close();
    _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{Data.Path(), TD_CONTENT_DIR, 7});
    _runtime->Boot();
    Engine& engine = _runtime->GetEngine();
    const bool arrived = engine.RunUntil(
        [&] {
            return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu &&
                   !engine.GetSceneManager().IsLoading();
        },
        600);
    if (!arrived) {
        throw std::runtime_error("LabTabFixture: the main menu did not come up");
    }
    // The loading picture fades away over the first frames of the menu.
    engine.RunFrames(180);
}

LabTabFixture::~LabTabFixture() {
    // The game goes down first, so that whatever it leaves in the shared EventManager is cleared
    // too and does not reach the next test.
    _runtime.reset();
    EventManager::Clear();
}

LabTabPreview LabTabFixture::Open(LabPreviewTab tab, const std::function<void(GameRuntime&)>& adjust) {
    if (adjust) {
        adjust(*_runtime);
    }
    const Container* scene = SceneContext::ForScene(*GetEngine().ActiveScene());
    if (!scene) {
        throw std::runtime_error("LabTabFixture: the main menu has no scene context");
    }
    // The content is read here, after adjust has run, so its changes reach the tab being built.
    LabTabPreview preview = BuildLabTabPreview(*scene, _runtime->Content(), tab);
    RunFrames(60);
    return preview;
}

Engine& LabTabFixture::GetEngine() {
    return _runtime->GetEngine();
}

const Container& LabTabFixture::Project() const {
    return ProjectContext::EnsureStarted();
}

void LabTabFixture::Tap(const GameObject& element) {
    InputDriver(GetEngine()).Tap(element);
}

void LabTabFixture::RunFrames(int frames) {
    GetEngine().RunFrames(frames);
}
