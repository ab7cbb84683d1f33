// The cloud popup's answers.
#include "services/cloud_save_load_popup.h"

#include "menus/popup_manager.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"
#include "services/google_play_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>
#include <string>

// Lets the player choose between the cloud copy and the local progress. Configure has to run
// before Awake, and Set supplies the cloud's figures and the action to run on acceptance. Both
// answers report the choice, close the popup and save through GooglePlayManager; accepting also
// runs the action first and closes the game menu last.
void CloudSaveLoadPopup::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.Level || !settings.Money ||
        !settings.Ok || !settings.No) {
        throw std::invalid_argument(
            "CloudSaveLoadPopup::Configure: the content, both texts and all four buttons are needed");
    }
    _settings = settings;
}

void CloudSaveLoadPopup::Inject(const Container& container) {
    Popup::Inject(container);
    _playerManager = &container.Resolve<PlayerManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
}

void CloudSaveLoadPopup::Awake() {
    Popup::Awake();
    // Testing one field is enough, because Configure stores the settings only when every pointer
    // is present.
    if (!_settings.Content) {
        throw std::logic_error("CloudSaveLoadPopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // Closing without an answer changes nothing: the copy is offered again at the next comparison.
    for (Button* button : {_settings.Close, _settings.CloseLayer}) {
        button->onClick.AddListener([this] { Close(); });
    }
    _settings.Ok->onClick.AddListener([this] { OnOk(); });
    _settings.No->onClick.AddListener([this] { OnNo(); });
}

void CloudSaveLoadPopup::OnEnable() {
    Popup::OnEnable();
    PlayOpen(*_settings.Content);
}

// Writes through the configured texts, so Configure comes first; a second call replaces the
// figures and the action.
void CloudSaveLoadPopup::Set(int level, int money, std::function<void()> action) {
    _level = level;
    _money = money;
    _action = std::move(action);
    _settings.Level->SetText(std::to_string(level));
    _settings.Money->SetText(std::to_string(money));
}

void CloudSaveLoadPopup::OnOk() {
    // Reported before the action runs, since the action may change the profile's level and money.
    _analyticsManager->CloudSaveLoad(true, _playerManager->Level(), _playerManager->Money(), _level, _money);
    // Held here: closing destroys this popup, and the rest still runs.
    PopupManager* popups = _popupManager;
    GooglePlayManager* googlePlay = _googlePlayManager;
    // Moved into a local so the callable outlives the popup; an empty one is skipped.
    const std::function<void()> action = std::move(_action);
    if (action) {
        action();
    }
    Close();
    // Saving follows the action, so it sees whatever progress the action put in place.
    googlePlay->SaveData();
    popups->CloseGameMenu();
}

void CloudSaveLoadPopup::OnNo() {
    _analyticsManager->CloudSaveLoad(false, _playerManager->Level(), _playerManager->Money(), _level, _money);
    // Copied out before Close for the same reason as in OnOk. No action runs here and the game
    // menu is left alone.
    GooglePlayManager* googlePlay = _googlePlayManager;
    Close();
    googlePlay->SaveData();
}

void CloudSaveLoadPopup::Close() {
    DestroyPopup();
}
