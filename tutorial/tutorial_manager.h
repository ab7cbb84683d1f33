// The tutorial's step machine: the current step, its storage, and the step lists other components consult.
#pragma once

#include "tutorial/tutorial_load_rules.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <functional>
#include <string>
#include <vector>

class GameObject;
class PopupManager;
class SceneSwitchManager;
class Transform;
class TutorMessage;
class TutorPoint;
class TutorPointActivator;

class TutorialManager : public Component {
public:
    using Steps = std::vector<TutorialStep>;

    void Inject(const Container& container) override;

    // Start-up: a player at the very first step goes straight into the first level, anyone else to the menu.
    void TryLoadFirstLevelTutorial();
    // Battle start and main-menu start load the step again.
    void TryLevelTutorial();
    void TryMainMenuTutorial();

    // Advances with no list, or when list holds the current step (an empty list never); returns whether it
    // advanced.
    bool NextStep(const Steps* list = nullptr);
    bool IsCurrentStepAt(const Steps& list) const;
    bool IsCurrentStep(TutorialStep step) const { return _currentStepTemp == step; }
    bool IsComplite() const { return _currentStepTemp > TutorialStep::GetLevelReward_1; }
    bool IsShowExitPoputAtLevel() const { return _currentStepTemp < _showExitPopupAtLevelStep; }
    // While a tutorial pointer is shown only the control it points at reacts; a control that ignores the
    // tutorial always does.
    bool IsLockByTutorial(const GameObject& object, bool isIgnoreTutorial) const;
    TutorialStep CurrentStep() const { return _currentStepTemp; }

    // Content of the service's template.
    struct Settings {
        Steps SaveSteps;
        std::vector<TutorialLoadRules> SaveRules;
        TutorialStep ShowExitPopupAtLevelStep = TutorialStep::Welcome_0;
        Steps LockTilesSteps, HideRoadSteps, ShowRoadImmediatelySteps, IgnoreCreateEnemiesSteps,
            CameraActiveSteps, BuildTowerSteps, StartWaveSteps, DestroyWaveSteps, HideTowerMenuSteps,
            WinMenuSteps, HideInterfaceSafeAreaSteps, HideInterfaceBottomSteps, ShowInterfaceSafeAreaSteps,
            ShowInterfaceBottomSteps, ShowMainMenuSteps, ShowLabMenuSteps, BuyUpdatesSteps,
            ShowBattleMenuSteps, PlaySteps;
    };
    void Configure(const Settings& settings);

    // The on-screen helpers: the pointer and the small message, each made under the given parent.
    struct Templates {
        std::function<TutorMessage&(Transform& parent)> Message;
        std::function<TutorPoint&(Transform& parent)> Point;
    };
    void SetTemplates(Templates templates);
    // Removes the pointer on screen and points a new one, in the popup service's tutorial container, at the
    // activator's control.
    void ShowTutorPoint(TutorPointActivator& activator);
    // Shows text in the small message, made under the scene object tagged "Messages" if none is on screen.
    void ShowMiniMessage(const std::string& text);
    void CloseMiniMessage();
    TutorPoint* CurrentTutorPoint() const { return _currentTutorPoint.Get(); }
    TutorMessage* CurrentTutorMessage() const { return _tutorMessage.Get(); }

    const Steps& LockTilesSteps() const { return _lockTilesSteps; }
    const Steps& HideRoadSteps() const { return _hideRoadSteps; }
    const Steps& ShowRoadImmediatelySteps() const { return _showRoadImmediatelySteps; }
    const Steps& IgnoreCreateEnemiesSteps() const { return _ignoreCreateEnemiesSteps; }
    const Steps& CameraActiveSteps() const { return _cameraActiveSteps; }
    const Steps& BuildTowerSteps() const { return _buildTowerSteps; }
    const Steps& StartWaveSteps() const { return _startWaveSteps; }
    const Steps& DestroyWaveSteps() const { return _destroyWaveSteps; }
    const Steps& HideTowerMenuSteps() const { return _hideTowerMenuSteps; }
    const Steps& WinMenuSteps() const { return _winMenuSteps; }
    const Steps& HideInterfaceSafeAreaSteps() const { return _hideInterfaceSafeAreaSteps; }
    const Steps& HideInterfaceBottomSteps() const { return _hideInterfaceBottomSteps; }
    const Steps& ShowInterfaceSafeAreaSteps() const { return _showInterfaceSafeAreaSteps; }
    const Steps& ShowInterfaceBottomSteps() const { return _showInterfaceBottomSteps; }
    const Steps& ShowMainMenuSteps() const { return _showMainMenuSteps; }
    const Steps& ShowLabMenuSteps() const { return _showLabMenuSteps; }
    const Steps& BuyUpdatesSteps() const { return _buyUpdatesSteps; }
    const Steps& ShowBattleMenuSteps() const { return _showBattleMenuSteps; }
    const Steps& PlaySteps() const { return _playSteps; }

private:
    TutorialStep LoadStep();
    void SetCurrentStep(TutorialStep step);
    void RemoveTutorPoint();

    SceneSwitchManager* _sceneSwitchManager = nullptr;
    TutorialStep _currentStepTemp = TutorialStep::Welcome_0;
    ObjectRef<GameObject> _currentTutorPointActivator; // the control the pointer on screen points at
    PopupManager* _popupManager = nullptr;             // none in tools that show nothing
    Templates _templates;
    ObjectRef<TutorPoint> _currentTutorPoint;
    ObjectRef<TutorMessage> _tutorMessage;

    Steps _saveSteps;
    std::vector<TutorialLoadRules> _saveRules;
    TutorialStep _showExitPopupAtLevelStep = TutorialStep::Welcome_0;
    Steps _lockTilesSteps, _hideRoadSteps, _showRoadImmediatelySteps, _ignoreCreateEnemiesSteps,
        _cameraActiveSteps, _buildTowerSteps, _startWaveSteps, _destroyWaveSteps, _hideTowerMenuSteps,
        _winMenuSteps, _hideInterfaceSafeAreaSteps, _hideInterfaceBottomSteps, _showInterfaceSafeAreaSteps,
        _showInterfaceBottomSteps, _showMainMenuSteps, _showLabMenuSteps, _buyUpdatesSteps,
        _showBattleMenuSteps, _playSteps;
};
