// Start-up routine of the first scene.
#include "core/first_scene_manager.h"

#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"

// Brings the game up in timed steps: Start launches a coroutine that waits, runs the scene
// context, waits again and hands over to the tutorial. The order matters, because the last step
// uses the service that Inject stores.
void FirstSceneManager::Inject(const Container& container) {
    _tutorialManager = &container.Resolve<TutorialManager>();
}

void FirstSceneManager::Start() {
    StartRoutine(StartUp());
}

Routine FirstSceneManager::StartUp() {
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Screen::SetGyroscopeEnabled(false);
    co_await WaitForSeconds{_waitBeforeLoad};
    if (SceneContext* context = _sceneContext.Get()) {
        context->Run(); // the project context comes up first, then this scene's; that fills _tutorialManager
    }
    co_await WaitForSeconds{_waitAfterLoad};
    // Still null when no scene context was set, as nothing has been injected then.
    if (!_tutorialManager) {
        Log::Error("FirstSceneManager: no tutorial service after the scene context started");
        co_return;
    }
    _tutorialManager->TryLoadFirstLevelTutorial();
}
