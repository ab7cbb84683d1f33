// Tutorial step machine: loading with the resume rules, advancing, storing and announcing steps.
#include "tutorial/tutorial_manager.h"

#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "tutorial/tutor_message.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_events.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <algorithm>

namespace {

// Holds the tutorial's current step and passes each change of it through SetCurrentStep, which
// removes the pointer, announces the step and stores it if required. LoadStep feeds it from
// storage and NextStep from the current step's number. Activators that hear the announcement may
// call back into ShowTutorPoint, which makes the pointer that IsLockByTutorial then consults.
// Inject must run before the start-up call, and SetTemplates before a pointer or small message is
// to appear.
bool Contains(const TutorialManager::Steps& steps, TutorialStep step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

} // namespace

void TutorialManager::Inject(const Container& container) {
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    // The popup service is optional; without it ShowTutorPoint logs an error and shows nothing.
    _popupManager = container.TryResolve<PopupManager>();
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
    // The comparison sees the step after the resume rules, so a stored step that a rule turns into
    // Welcome_0 also leads into the level.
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
        // The first matching rule wins and its result is not looked up again: with rules 6 to 4
        // and 4 to 0, a stored 6 resumes at 4.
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
    // With a list of 3 and 7 and current step 3, the first call moves to 4 and a second call with
    // the same list returns false.
    if (list && !Contains(*list, _currentStepTemp)) {
        return false;
    }
    // Adding one relies on the steps being numbered without gaps in playing order.
    SetCurrentStep(static_cast<TutorialStep>(static_cast<int>(_currentStepTemp) + 1));
    return true;
}

bool TutorialManager::IsLockByTutorial(const GameObject& object, bool isIgnoreTutorial) const {
    // Once the pointed object is gone this is null and nothing is locked, so a vanished control
    // cannot block the others.
    const GameObject* pointed = _currentTutorPointActivator.Get();
    return !isIgnoreTutorial && _currentTutorPoint && pointed && pointed != &object;
}

bool TutorialManager::IsCurrentStepAt(const Steps& list) const {
    // A finished tutorial matches no list, even one that names Complite.
    return _currentStepTemp != TutorialStep::Complite && Contains(list, _currentStepTemp);
}

void TutorialManager::SetCurrentStep(TutorialStep step) {
    Log::Info("Tutorial step {}", TutorialStepName(step));
    _currentStepTemp = step;
    // The step is set and the old pointer removed before the event goes out: listeners read the
    // new step and may show a new pointer in reply, which a later removal would destroy.
    RemoveTutorPoint();
    EventManager::Send(TutorialStepComplite{});
    // A step outside the save list leaves the earlier stored value in place, so the next load
    // resumes from that one. Complite is stored whatever the list says.
    if (step == TutorialStep::Complite || Contains(_saveSteps, step)) {
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(step));
    }
}

void TutorialManager::SetTemplates(Templates templates) {
    _templates = std::move(templates);
}

void TutorialManager::ShowTutorPoint(TutorPointActivator& activator) {
    // The old pointer goes even if the new one cannot be made, which also lifts its lock.
    RemoveTutorPoint();
    Transform* container = _popupManager ? _popupManager->TutorialContainer() : nullptr;
    if (!container || !_templates.Point) {
        Log::Error("Tutorial: no pointer can be shown at \"{}\" (no tutorial container or pointer template)",
                   activator.GetGameObject().Name());
        return;
    }
    TutorPoint& point = _templates.Point(*container);
    point.Set(activator);
    _currentTutorPoint = &point;
    // The game object is kept, not the activator, because IsLockByTutorial compares object
    // addresses.
    _currentTutorPointActivator = &activator.GetGameObject();
}

void TutorialManager::RemoveTutorPoint() {
    if (TutorPoint* point = _currentTutorPoint.Get()) {
        GameObject::Destroy(point->GetGameObject());
    }
    // Both references are cleared at once, so the lock ends here without depending on when the
    // destroyed object actually disappears.
    _currentTutorPoint = nullptr;
    _currentTutorPointActivator = nullptr;
}

void TutorialManager::ShowMiniMessage(const std::string& text) {
    TutorMessage* message = _tutorMessage.Get();
    // A message already being destroyed counts as absent and is replaced; a live one is reused and
    // just given the new text.
    if (!message || message->GetGameObject().IsDestroying()) {
        GameObject* holder = GetGameObject().GetScene().GetEngine().FindWithTag("Messages");
        if (!holder || !_templates.Message) {
            Log::Error(
                "Tutorial: the small message \"{}\" has nowhere to show (no object tagged \"Messages\" "
                "or no message template)",
                text);
            return;
        }
        message = &_templates.Message(holder->GetTransform());
        _tutorMessage = message;
    }
    message->Show(text);
}

void TutorialManager::CloseMiniMessage() {
    if (TutorMessage* message = _tutorMessage.Get(); message && !message->GetGameObject().IsDestroying()) {
        message->Close();
    }
}
