// The settings tab's buttons and texts.
#include "menus/settings/settings_sub_menu.h"

#include "core/application_version.h"
#include "core/event_manager.h"
#include "menus/popup_manager.h"
#include "services/analytics_manager.h"
#include "services/google_play_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>
#include <string>

// Fills the settings tab's texts each time the tab is shown and routes its three buttons to the
// sign-in, popup and analytics services. ConfigureSettings must run before Awake, which checks for
// it, and Inject before OnEnable, which uses the services at once. The signed-in state reaches
// ShowLogin by two paths: a query in OnEnable, and SocialLoginEvent while the tab is enabled.
void SettingsSubMenu::ConfigureSettings(const SettingsTab& settings) {
    if (!settings.Social || !settings.Language || !settings.Authors || !settings.SocialText ||
        !settings.NicknameText || !settings.PlayerIdText || !settings.AppVerText) {
        throw std::invalid_argument(
            "SettingsSubMenu::ConfigureSettings: the three buttons and the five texts are needed");
    }
    _settings = settings;
}

void SettingsSubMenu::Inject(const Container& container) {
    SubMenu::Inject(container);
    _popupManager = &container.Resolve<PopupManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
}

void SettingsSubMenu::Awake() {
    // One pointer is enough to test, since ConfigureSettings stores the tab only when all the
    // widgets it checks are present.
    if (!_settings.Social) {
        throw std::logic_error("SettingsSubMenu on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // The handlers are added here and not in OnEnable, which runs at each showing and would add
    // them again.
    _settings.Social->onClick.AddListener([this] { _googlePlayManager->Login(); });
    _settings.Language->onClick.AddListener([this] { _popupManager->ShowLanguageMenu(); });
    _settings.Authors->onClick.AddListener([this] {
        _popupManager->ShowAuthorsMenu();
        _analyticsManager->AuthorsMenuClick();
    });
}

void SettingsSubMenu::OnEnable() {
    SubMenu::OnEnable();
    // The query catches a sign-in or sign-out that happened while the tab was disabled and
    // detached from the event.
    ShowLogin(_googlePlayManager->IsAuthenticated());
    EventManager::Attach<SocialLoginEvent>(this, &SettingsSubMenu::OnSocialLogin);
    const std::string id = _analyticsManager->GetDeviceId();
    // Without a localization service the bare identifier is shown; an empty identifier hides the
    // whole text.
    _settings.PlayerIdText->SetText(_localization ? _localization->Format(_settings.PlayerIdFormat, id) : id);
    _settings.PlayerIdText->GetGameObject().SetActive(!id.empty());
    const std::string version(ApplicationVersion());
    _settings.AppVerText->SetText(_localization ? _localization->Format(_settings.AppVerFormat, version)
                                                : version);
}

void SettingsSubMenu::OnDisable() {
    EventManager::Detach<SocialLoginEvent>(this, &SettingsSubMenu::OnSocialLogin);
}

void SettingsSubMenu::OnSocialLogin(const SocialLoginEvent& e) {
    ShowLogin(e.IsLogIn());
}

void SettingsSubMenu::ShowLogin(bool isLogIn) {
    const std::string& term = isLogIn ? _settings.LogOut : _settings.LogIn;
    _settings.SocialText->SetText(_localization ? _localization->Translate(term) : term);
    _settings.NicknameText->SetText(_googlePlayManager->UserNickname());
    // The nickname text is written in both states, but a signed-out player does not see it.
    _settings.NicknameText->GetGameObject().SetActive(isLogIn);
}
