// Tutorial step machine: loading with the resume rules, advancing, storing and announcing steps.
#include "tutorial/tutorial_manager.h"

#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "tutorial/tutorial_events.h"

#include "platform/di/container.h"
#include "platform/engine/log.h"

#include <algorithm>

namespace {

bool Contains(const TutorialManager::Steps& steps, TutorialStep step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

} // namespace

void TutorialManager::Inject(const Container& container) {
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
}

void TutorialManager::Configure(const Settings& s) {
    _saveSteps = s.SaveSteps;
    _saveRules = s.SaveRules;
    _showExitPopupAtLevelStep = s.ShowExitPopupAtLevelStep;
    _lockTilesSteps = s.LockTilesSteps;
    _hideRoadSteps = s.HideRoadSteps;
    _showRoadImmediatelySteps = s.ShowRoadImmediatelySteps;
    _ignoreCreateEnemiesSteps = s.IgnoreCreateEnemiesSteps;
    _cameraActiveSteps = s.CameraActiveSteps;
    _buildTowerSteps = s.BuildTowerSteps;
    _startWaveSteps = s.StartWaveSteps;
    _destroyWaveSteps = s.DestroyWaveSteps;
    _hideTowerMenuSteps = s.HideTowerMenuSteps;
    _winMenuSteps = s.WinMenuSteps;
    _hideInterfaceSafeAreaSteps = s.HideInterfaceSafeAreaSteps;
    _hideInterfaceBottomSteps = s.HideInterfaceBottomSteps;
    _showInterfaceSafeAreaSteps = s.ShowInterfaceSafeAreaSteps;
    _showInterfaceBottomSteps = s.ShowInterfaceBottomSteps;
    _showMainMenuSteps = s.ShowMainMenuSteps;
    _showLabMenuSteps = s.ShowLabMenuSteps;
    _buyUpdatesSteps = s.BuyUpdatesSteps;
    _showBattleMenuSteps = s.ShowBattleMenuSteps;
    _playSteps = s.PlaySteps;
}

void TutorialManager::TryLoadFirstLevelTutorial() {
    if (LoadStep() == TutorialStep::Welcome_0) {
        _sceneSwitchManager->LoadLevel(nullptr);
    } else {
        _sceneSwitchManager->LoadMainMenu();
    }
}

void TutorialManager::TryLevelTutorial() {
    LoadStep();
}

void TutorialManager::TryMainMenuTutorial() {
    LoadStep();
}

TutorialStep TutorialManager::LoadStep() {
    auto step = static_cast<TutorialStep>(Saver::Load<int>(Saver::TUTORIAL_STEP));
    for (const TutorialLoadRules& rule : _saveRules) {
        if (rule.LoadedStep == step) {
            step = rule.RealStep;
            break;
        }
    }
    SetCurrentStep(step);
    return step;
}

// A list gates: an empty one names no step, so it never lets the tutorial move on. Only no list at all
// advances unconditionally.
bool TutorialManager::NextStep(const Steps* list) {
    if (list && !Contains(*list, _currentStepTemp)) {
        return false;
    }
    SetCurrentStep(static_cast<TutorialStep>(static_cast<int>(_currentStepTemp) + 1));
    return true;
}

bool TutorialManager::IsLockByTutorial(const GameObject& object, bool isIgnoreTutorial) const {
    const GameObject* pointed = _currentTutorPointActivator.Get();
    return !isIgnoreTutorial && pointed && pointed != &object;
}

bool TutorialManager::IsCurrentStepAt(const Steps& list) const {
    return _currentStepTemp != TutorialStep::Complite && Contains(list, _currentStepTemp);
}

void TutorialManager::SetCurrentStep(TutorialStep step) {
    Log::Info("Tutorial step {}", TutorialStepName(step));
    _currentStepTemp = step;
    EventManager::Send(TutorialStepComplite{});
    if (step == TutorialStep::Complite || Contains(_saveSteps, step)) {
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(step));
    }
}
