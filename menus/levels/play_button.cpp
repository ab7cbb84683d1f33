// Starting the chosen level.
#include "menus/levels/play_button.h"

#include "battle/enemy_level_database_settings.h"
#include "core/button_custom.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "progression/player_manager.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Shows whether the chosen level can be played and starts it on a click. Configure must come
// before Awake, which hooks up OnClick. Set stores the level and redraws the button, caption and
// energy icon; OnClick later works from that stored level.
void PlayButton::Configure(const Settings& settings) {
    if (!settings.Button || !settings.Text || !settings.Ico) {
        throw std::invalid_argument(
            "PlayButton::Configure: the button, its caption and the energy icon are needed");
    }
    _settings = settings;
}

void PlayButton::Inject(const Container& container) {
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _localization = container.TryResolve<Localization>();
}

void PlayButton::Awake() {
    if (!_settings.Button) {
        throw std::logic_error("PlayButton on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _settings.Button->onClick.AddListener([this] { OnClick(); });
}

void PlayButton::Set(bool isActive, const EnemyLevelDatabaseSettings* level) {
    _settings.Button->SetActive(isActive);
    _level = level;
    const std::string& term = isActive ? _settings.NormalText : _settings.ClosedText;
    // Without localisation the raw term is shown.
    _settings.Text->SetText(_localization ? _localization->Translate(term) : term);
    // Battles of the tutorial are free, so the cost shows only after it.
    _settings.Ico->SetActive(isActive && _tutorialManager->IsComplite());
}

// A locked level's button is unusable: its clicks arrive as onDisableClick and start nothing.
void PlayButton::OnClick() {
    if (!_level) {
        return;
    }
    // The level stays stored when energy is lacking, so a later click can start it without
    // choosing it again.
    if (!_playerManager->HasEnergy()) {
        _popupManager->ShowResetEnergyPopup(false);
        return;
    }
    _sceneSwitchManager->LoadLevel(_level);
    // The tutorial moves on only once a load has been requested; clicks that end at either check
    // above leave it where it was.
    _tutorialManager->NextStep(&_tutorialManager->PlaySteps());
}

void PlayButton::ShowTutorPoint() {
    // The activator is optional and not checked by Configure.
    if (_settings.TutorPointActivator) {
        _settings.TutorPointActivator->Show();
    }
}
