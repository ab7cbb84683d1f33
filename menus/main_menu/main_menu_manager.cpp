// The main menu's start-up and its answers to the events of the profile and the popup service.
#include "menus/main_menu/main_menu_manager.h"

#include "battle/enemy_level_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/popup_events.h"
#include "menus/popup_manager.h"
#include "menus/wiki/wiki_sub_menu.h"
#include "progression/lab_updates_events.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

#include <stdexcept>

// Start prepares the three sub menus, brings the tabs in line with their toggles, runs the
// tutorial and then considers the sign-in and the coming-soon notice. Configure and Inject must
// come before that, since the later hooks use the stored parts and services unchecked. While
// enabled, the menu also answers events: a request for the default popup opens the exit
// confirmation, and a change of player level is passed on as a lab update, which refreshes the lab
// tab.
void MainMenuManager::Configure(const Settings& settings) {
    if (settings.Toggles.empty() || !settings.DailyBonusToggle || !settings.BattleMenu || !settings.LabMenu ||
        !settings.WikiMenu) {
        throw std::invalid_argument(
            "MainMenuManager::Configure: the tab toggles, the daily bonus toggle and the level, lab and "
            "encyclopedia tabs are needed");
    }
    for (const Toggle* toggle : settings.Toggles) {
        if (!toggle) {
            throw std::invalid_argument("MainMenuManager::Configure: a tab toggle is missing");
        }
    }
    _settings = settings;
}

void MainMenuManager::Inject(const Container& container) {
    _audioManager = &container.Resolve<AudioManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
}

void MainMenuManager::Awake() {
    // BattleMenu stands for all the required parts, because Configure stores the settings only
    // after checking them together. Achievements is optional and gets its own test below.
    if (!_settings.BattleMenu) {
        throw std::logic_error("MainMenuManager on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _audioManager->SetMainMenuMusic(_settings.Music);
    if (_settings.Achievements) {
        _settings.Achievements->onClick.AddListener([this] { _googlePlayManager->ShowAchievementsUI(); });
    }
}

void MainMenuManager::OnEnable() {
    // Each Attach here has its Detach in OnDisable with the same event and method; a new
    // subscription needs both, or events would still reach a disabled menu.
    EventManager::Attach<ChangePlayerLevelEvent>(this, &MainMenuManager::OnChangePlayerLevel);
    EventManager::Attach<ShowDefaultPopupEvent>(this, &MainMenuManager::OnShowDefaultPopup);
    EventManager::Attach<LabUpdateEvent>(this, &MainMenuManager::OnLabUpdate);
}

void MainMenuManager::OnDisable() {
    EventManager::Detach<ChangePlayerLevelEvent>(this, &MainMenuManager::OnChangePlayerLevel);
    EventManager::Detach<ShowDefaultPopupEvent>(this, &MainMenuManager::OnShowDefaultPopup);
    EventManager::Detach<LabUpdateEvent>(this, &MainMenuManager::OnLabUpdate);
}

void MainMenuManager::Start() {
    // The sub menus are initialised before the toggles' handlers run, because those handlers may
    // show them.
    _settings.BattleMenu->Init();
    _settings.LabMenu->Init();
    _settings.WikiMenu->Init();
    // The tabs whose toggles are on are shown, every other one hidden.
    for (Toggle* toggle : _settings.Toggles) {
        // Invoking the handler with the present value applies the starting state without changing
        // the toggle.
        toggle->onValueChanged.Invoke(toggle->IsOn());
    }
    // The daily bonus toggle is a separate setting from the Toggles list, so it gets its own call.
    _settings.DailyBonusToggle->onValueChanged.Invoke(_settings.DailyBonusToggle->IsOn());

    _tutorialManager->TryMainMenuTutorial();
    _tutorialManager->NextStep(&_tutorialManager->ShowMainMenuSteps());
    // Completion is read after the tutorial calls above. Sign-in is started only with the tutorial
    // complete and no earlier sign-in, and the first data load waits for the sign-in callback.
    if (_tutorialManager->IsComplite() && !_googlePlayManager->IsWasSignIn()) {
        _googlePlayManager->SignIn([this] { _googlePlayManager->FirstTimeLoadData(); });
    }
    CheckLevelsComingSoon();
}

void MainMenuManager::CheckLevelsComingSoon() {
    // back() on an empty vector is undefined behaviour, so an empty database leaves here.
    if (_levels->Levels.empty()) {
        return;
    }
    const int count = static_cast<int>(_levels->Levels.size());
    const LevelStatsData last = _playerManager->LoadLevel(_levels->Levels.back().HashCode);
    // Say there are 30 levels and the last has a score: a stored 25 shows the notice, which saves
    // 30 as it wakes, so the next visit compares 30 with 30 and stays quiet. After growth to 35
    // the last level is a different one, and nothing shows until that one has a score.
    if (last.Scores > 0 && Saver::Load<int>(Saver::LEVELS_COMING_SOON) != count) {
        _popupManager->ShowLevelsComingSoon();
    }
}

void MainMenuManager::ShowDailyReward() {
    _settings.DailyBonusToggle->SetIsOn(true);
}

void MainMenuManager::OnChangePlayerLevel() {
    // Sent as an event instead of calling UpdateLab directly, so other listeners to lab updates
    // hear of the new level too. This menu receives it back in OnLabUpdate.
    EventManager::Send(LabUpdateEvent());
}

void MainMenuManager::OnShowDefaultPopup() {
    _popupManager->ShowExitGamePopup();
}

void MainMenuManager::OnLabUpdate() {
    _settings.LabMenu->UpdateLab();
}
