// A new player pressing only what the tutorial shows, with the store checked after every press.
#include "tests/support/tutorial_session.h"

#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

SceneSwitchManager& Switcher() {
    return ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
}

// The last save step at or before `step`: what the store holds once the player has walked there.
std::optional<TutorialStep> LastSaveStep(const TutorialManager::Settings& settings, TutorialStep step) {
    // Walks the enum values from 0, so it relies on the steps being numbered in playing order.
    // With save steps 2 and 5, step 4 gives 2 and step 1 gives none. Complite counts as a save
    // step even when the settings do not list it.
    std::optional<TutorialStep> last;
    for (int i = 0; i <= static_cast<int>(step); ++i) {
        const auto s = static_cast<TutorialStep>(i);
        if (s == TutorialStep::Complite ||
            std::find(settings.SaveSteps.begin(), settings.SaveSteps.end(), s) != settings.SaveSteps.end()) {
            last = s;
        }
    }
    return last;
}

} // namespace

// Only a reference is kept, so the folder must outlive the session.
TutorialSession::TutorialSession(const TempDir& data) : _data(data) {}

TutorialSession::~TutorialSession() {
    // Harmless after an explicit Quit, since resetting an empty pointer does nothing.
    Quit();
}

void TutorialSession::Start() {
    EventManager::Clear();
    _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_data.Path(), TD_CONTENT_DIR, 3});
    _runtime->Boot();
    Engine& engine = _runtime->GetEngine();
    // The main menu is accepted here as well as a battle. On a timeout the ASSERT leaves only
    // Start, and the calling test carries on unless it checks for the failure.
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            return engine.ActiveScene() && engine.ActiveScene()->Name() != SceneNames::FirstScene &&
                   !Switcher().IsSwitchProcess();
        },
        60 * 30))
        << "the start-up never handed over";
}

void TutorialSession::Quit() {
    _runtime.reset();
    EventManager::Clear();
}

Engine& TutorialSession::GetEngine() const {
    return _runtime->GetEngine();
}

TutorialManager& TutorialSession::Tutorial() {
    return TutorialWalker::Tutorial();
}

TutorialStep TutorialSession::Step() const {
    return Tutorial().CurrentStep();
}

std::optional<TutorialStep> TutorialSession::Stored() const {
    // With no game running, the store is opened just for this read and closed again below. While a
    // game runs, its own open store is used and must stay open.
    if (!_runtime) {
        Saver::Open(_data.Path());
    }
    std::optional<TutorialStep> stored;
    // Checking the key first keeps "nothing stored" apart from a stored step 0.
    if (Saver::KeyExists(Saver::TUTORIAL_STEP)) {
        stored = static_cast<TutorialStep>(Saver::Load<int>(Saver::TUTORIAL_STEP));
    }
    if (!_runtime) {
        Saver::Close();
    }
    return stored;
}

std::string TutorialSession::SceneName() const {
    const Scene* scene = GetEngine().ActiveScene();
    return scene ? scene->Name() : std::string();
}

std::optional<Vector2> TutorialSession::Pointer() {
    return TutorialWalker::Pointer();
}

bool TutorialSession::PressNext() {
    return _walker.PressNext(GetEngine());
}

void TutorialSession::PlayUntil(TutorialStep step, int maxFrames) {
    // The walker's frame count carries over between calls, so the limit is set from its current
    // value: starting at frame 1000, the default 21600 frames end at 22600.
    const int end = _walker.Frame() + maxFrames;
    // A step already reached or passed ends the loop at once, without a press.
    while (Step() < step) {
        ASSERT_LT(_walker.Frame(), end) << "stuck at " << TutorialStepName(Step()) << " in " << SceneName()
                                        << " on the way to " << TutorialStepName(step) << "; presses:\n"
                                        << fmt::format("{}", fmt::join(Presses(), "\n"));
        // A false return has still stepped a frame, so waiting also counts towards the limit.
        if (PressNext()) {
            // The step is read again after the press, so the expected value takes in any step that
            // press completed.
            const std::optional<TutorialStep> expected =
                LastSaveStep(_runtime->Content().Tutorial.Manager, Step());
            ASSERT_EQ(Stored(), expected) << "after " << Presses().back();
        }
    }
}
