// The popup service: opens the game's modal windows from their templates, keeps the stack of open popups,
// answers the back key (Escape) from the top of the stack, shows the loading blocker and the went-wrong
// notice, runs the in-app review prompt (through the platform's review service) when it is due, and keeps the
// developer log of test builds.
//
// Adding a popup:
//   1. Derive it from Popup (menus/popup.h). If its Show operation passes arguments, implement the matching
//      interface of menus/popup_setups.h (a new shape of arguments gets a new interface there). Its Close()
//      kills its own tweens and calls DestroyPopup().
//   2. Build its template in scenes/ (the object tree with the popup component configured, usually from
//      PopupLayout in scenes/popup_layout.h) and register it in RegisterPopupTemplates
//      (scenes/popup_templates.cpp) under its PopupKind name.
//   3. Open it with its Show operation here; a Show whose template is not registered logs an error naming
//      the kind and opens nothing.
#pragma once

#include "platform/di/instantiator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BattleManager;
class Button;
class ErrorLogController;
class GameObject;
class GameDatabase;
class InterfacePanel;
class LoadingImage;
class PlayerManager;
class Popup;
class SceneSwitchManager;
class Text;
class TimeManager;
class Transform;
struct LevelStatsData;

// The names popup templates are registered under, one per kind of popup.
namespace PopupKind {
inline constexpr std::string_view GameMenu = "GameMenu";
inline constexpr std::string_view WinMenu = "WinMenu";
inline constexpr std::string_view LoseMenu = "LoseMenu";
inline constexpr std::string_view BonusMenu = "BonusMenu";
inline constexpr std::string_view ResetEnergyPopup = "ResetEnergyPopup";
inline constexpr std::string_view PushRewardPopup = "PushRewardPopup";
inline constexpr std::string_view CloudSaveLoadPopup = "CloudSaveLoadPopup";
inline constexpr std::string_view ExitGamePopup = "ExitGamePopup";
inline constexpr std::string_view LevelsComingSoon = "LevelsComingSoon";
inline constexpr std::string_view AuthorsMenu = "AuthorsMenu";
inline constexpr std::string_view LanguageMenu = "LanguageMenu";
inline constexpr std::string_view TutorBigMessage = "TutorBigMessage";
inline constexpr std::string_view ReportPopup = "ReportPopup";
inline constexpr std::string_view CheatsPopup = "CheatsPopup"; // the developer panel
} // namespace PopupKind

class PopupManager : public Component {
public:
    // Editor values of the service's template; every part may be missing in tools and tests that draw
    // nothing (popups then become roots of the project scene, and there is no blocker or notice to show).
    struct Settings {
        GameObject* PopupsContainer = nullptr;   // later children draw on top
        GameObject* TutorialContainer = nullptr; // the tutorial's big message
        ::LoadingImage* LoadingImage = nullptr;
        ErrorLogController* ErrorLog = nullptr;
    };
    void Configure(const Settings& settings);
    // The developer objects of the service's template, all under one object that players never see.
    struct DeveloperSettings {
        GameObject* Objects = nullptr;         // shown only in developer mode
        GameObject* CheatsContainer = nullptr; // the developer panel's parent, drawn above the popups
        Button* CheatsButton = nullptr;        // opens or closes the developer panel
        GameObject* LogViewer = nullptr;
        Text* LogText = nullptr;
        Button* LogButton = nullptr; // shows or hides the log viewer
    };
    void ConfigureDeveloper(const DeveloperSettings& settings);
    void Inject(const Container& container) override;
    // Developer mode of the service's template: the blocker's way out, the developer panel's button and the
    // on-screen log.
    void SetTestMode(bool isTestMode);
    bool IsTestMode() const { return _isTestMode; }
    // The developer panel: opened when it is closed, closed when it is open. Nothing outside developer mode.
    void ToggleCheatsPopup();
    void ToggleLogViewer();

    // The template of one kind of popup; a later registration replaces an earlier one.
    void SetTemplate(std::string_view kind, Template templ);
    bool HasTemplate(std::string_view kind) const;
    // Every kind with a template, in name order, so tools can open every popup the game can show.
    std::vector<std::string> TemplateKinds() const;
    // A new popup of the kind on top of the stack, not yet set up (its Show operation does that); none, with
    // an error logged, when no template is registered.
    Popup* Instantiate(std::string_view kind) { return Create(kind, _popupsContainer.Get()); }

    void ShowGameMenu(InterfacePanel* panel, BattleManager* battle);
    void CloseGameMenu();
    void ShowWinMenu(const LevelStatsData& stats);
    void ShowLoseMenu(InterfacePanel* panel, BattleManager* battle);
    void CloseLoseMenu();
    void ShowBonusMenu(InterfacePanel* panel, BattleManager* battle);
    void CloseBonusMenu();
    void ShowResetEnergyPopup(bool showMoney);
    void CloseResetEnergyPopup();
    void ShowPushReward(int reward);
    void ClosePushReward();
    void ShowCloudSaveLoadPopup(int level, int money, std::function<void()> action);
    void CloseCloudSaveLoadPopup();
    void ShowExitGamePopup();
    void CloseExitGamePopup();
    void ShowLevelsComingSoon();
    void CloseLevelsComingSoon();
    void ShowAuthorsMenu();
    void CloseAuthorsMenu();
    void ShowLanguageMenu();
    void CloseLanguageMenu();
    // The message is created once and reused by later calls.
    void ShowTutorialBigMessage(const std::string& text);
    void CloseTutorialBigMessage();
    Transform* TutorialContainer() const;

    // The last popup of a kind opened and not yet destroyed, if any.
    Popup* LastPopup(std::string_view kind) const;
    // Open popups in the order they were enabled; the last one is on top.
    const std::vector<Popup*>& ActivePopups() const { return _activePopups; }
    // Only the base popup's hooks call these.
    void PopupEnabled(Popup& popup);
    void PopupDisabled(Popup& popup);

    // The blocker over everything while an advert or the game-service sign-in runs.
    void ShowLoading();
    void CloseLoading();
    ::LoadingImage* LoadingImage() const { return _loadingImage.Get(); }
    // Used when an advert fails to show.
    void ShowErrorLogSomethingWrong();

    // After every win: the prompt becomes due when the player is senior enough and the last one is old.
    void SetCanShowAppReview();
    // After every scene load: runs the prompt when it is due.
    void ShowInAppReview();
    bool CanShowAppReview() const { return _canShowAppReview; }
    bool IsInGameReviewProcess() const { return _inGameReviewProcess; }

    void AddLog(const std::string& text);
    const std::string& LogText() const { return _logText; }

protected:
    void Awake() override;
    void Update() override;

private:
    // A new copy of the kind's template as the last child of parent (so it lands on top of the stack),
    // remembered as the kind's last instance. None, with an error logged, when no template is registered.
    Popup* Create(std::string_view kind, GameObject* parent);
    template <class Setup> Setup* CreateWith(std::string_view kind, GameObject* parent);
    void CloseLast(std::string_view kind);
    void InAppReview();

    const GameDatabase* _gameDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
    std::optional<Instantiator> _instantiator;

    ObjectRef<GameObject> _popupsContainer;
    ObjectRef<GameObject> _tutorialContainer;
    ObjectRef<::LoadingImage> _loadingImage;
    ObjectRef<ErrorLogController> _errorLog;
    bool _isTestMode = false;
    ObjectRef<GameObject> _developerObjects;
    ObjectRef<GameObject> _cheatsContainer;
    ObjectRef<Button> _cheatsButton;
    ObjectRef<GameObject> _logViewer;
    ObjectRef<Text> _logViewerText;
    ObjectRef<Button> _logButton;
    std::map<std::string, Template, std::less<>> _templates;
    std::map<std::string, ObjectRef<Popup>, std::less<>> _lastPopups;
    std::vector<Popup*> _activePopups;
    bool _canShowAppReview = false;
    bool _inGameReviewProcess = false;
    std::string _logText;
};
