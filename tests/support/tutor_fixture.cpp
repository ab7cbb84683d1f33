// Bringing a new player's first battle up for the tutorial's presentation tests.
#include "tests/support/tutor_fixture.h"

#include "autoplay/input_driver.h"
#include "core/application_quit.h"
#include "core/event_manager.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tutorial/tutor_big_message.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <cmath>
#include <stdexcept>
#include <string>

void TutorFixture::SetUp() {
    EventManager::Clear();
    ApplicationQuit::SetHandler(nullptr);
    runtime = std::make_unique<GameRuntime>(GameRuntime::Options{data.Path(), TD_CONTENT_DIR, 3});
    runtime->Boot();
    Engine& engine = runtime->GetEngine();
    // Any active scene other than the first scene and the main menu counts as the battle, once no
    // switch is in progress. The switch manager is asked only after the scene itself qualifies.
    const auto inBattle = [&] {
        const Scene* scene = engine.ActiveScene();
        return scene && scene->Name() != SceneNames::FirstScene && scene->Name() != SceneNames::MainMenu &&
               !ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess();
    };
    // Waits at most 1800 frames. A failed ASSERT returns from SetUp, leaving the steps below
    // undone.
    ASSERT_TRUE(engine.RunUntil(inBattle, 60 * 30)) << "a new player does not reach the first battle";
    // The tests show their own messages and pointers; the content's would come in between.
    Tutorial().Configure({});
    Popups().CloseTutorialBigMessage();
    Tutorial().CloseMiniMessage();
    engine.RunFrames(120);
}

void TutorFixture::TearDown() {
    // The runtime goes first, while the data folder still exists; the folder is removed later,
    // when the fixture's members are destroyed.
    runtime.reset();
    EventManager::Clear();
}

Engine& TutorFixture::GetEngine() const {
    return runtime->GetEngine();
}

PopupManager& TutorFixture::Popups() {
    return ProjectContext::EnsureStarted().Resolve<PopupManager>();
}

TutorialManager& TutorFixture::Tutorial() {
    return ProjectContext::EnsureStarted().Resolve<TutorialManager>();
}

TutorBigMessage* TutorFixture::BigMessage() {
    // The cast gives null both for a null popup and for one of another type, so callers must check
    // the result.
    return dynamic_cast<TutorBigMessage*>(Popups().LastPopup(PopupKind::TutorBigMessage));
}

GameObject& TutorFixture::ScenePart(const std::string& path) const {
    for (Transform* root : GetEngine().ActiveScene()->Roots()) {
        const std::string& name = root->GetGameObject().Name();
        if (path == name) {
            return root->GetGameObject();
        }
        // For "Interface/Top/Button" the root "Interface" matches and "Top/Button" is looked up
        // below it. The added slash keeps a root "Inter" from matching. When the lookup fails the
        // loop goes on, so another root of the same name still gets its turn.
        if (path.starts_with(name + "/")) {
            if (Transform* found = root->Find(path.substr(name.size() + 1))) {
                return found->GetGameObject();
            }
        }
    }
    throw std::runtime_error("the scene has no " + path);
}

void TutorFixture::Tap(const GameObject& element) const {
    InputDriver(GetEngine()).Tap(element);
}

void TutorFixture::RunSeconds(float seconds) const {
    // Rounds up to whole frames so the run is not cut short: with a step of 0.02, 0.05 seconds is
    // 2.5 steps and runs 3 frames.
    GetEngine().RunFrames(static_cast<int>(std::ceil(seconds / Time::FixedStep())));
}
