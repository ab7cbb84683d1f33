// The main menu: its tabs and their toggles, the start-of-menu sequence (tutorial, the first sign-in offer,
// the notice of new levels to come), the menu music, and the back key's exit confirmation.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>
#include <vector>

class AudioManager;
class BattleSubMenu;
class Button;
class ChangePlayerLevelEvent;
class EnemyLevelsDatabaseSettings;
class GooglePlayManager;
class LabSubMenu;
class PlayerManager;
class PopupManager;
class Toggle;
class TutorialManager;
class WikiSubMenu;

class MainMenuManager : public Component {
public:
    // Editor values; set before the object wakes. Each toggle's value-change handler (bound by the scene)
    // shows and hides its tab.
    struct Settings {
        std::vector<Toggle*> Toggles;
        Toggle* DailyBonusToggle = nullptr;
        Button* Achievements = nullptr; // none when the menu has no such button
        ::BattleSubMenu* BattleMenu = nullptr;
        LabSubMenu* LabMenu = nullptr;
        WikiSubMenu* WikiMenu = nullptr;
        std::string Music;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Called by the daily bonus note: shows the tab that holds the bonus.
    void ShowDailyReward();

    ::BattleSubMenu* BattleSubMenu() const { return _settings.BattleMenu; }
    LabSubMenu* LabMenu() const { return _settings.LabMenu; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnChangePlayerLevel();
    void OnShowDefaultPopup();
    void OnLabUpdate();
    void CheckLevelsComingSoon();

    AudioManager* _audioManager = nullptr;
    PopupManager* _popupManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    Settings _settings;
};
