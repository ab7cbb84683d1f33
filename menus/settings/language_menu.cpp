// The language buttons and the reload after a choice.
#include "menus/settings/language_menu.h"

#include "core/core_events.h"
#include "core/event_manager.h"
#include "core/instantiator_extensions.h"
#include "core/scene_switch_manager.h"
#include "services/analytics_manager.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Builds its buttons from the localization's list when the object wakes and turns a press into a
// language change and a scene load. Configure and Inject must both come before Awake, which uses
// the settings and services they store. Show only plays the opening, while Choose does the
// switching and leaves the closing to the scene load's callback.
void LanguageMenu::Configure(Settings settings) {
    if (!settings.ButtonTemplate.IsValid() || !settings.Content || !settings.Close || !settings.CloseLayer) {
        throw std::invalid_argument(
            "LanguageMenu::Configure: the button template, the content and both close buttons are needed");
    }
    _settings = std::move(settings);
}

void LanguageMenu::Inject(const Container& container) {
    Popup::Inject(container);
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _localization = &container.Resolve<Localization>();
    // The container is kept by address for Awake, so it must still exist then.
    _container = &container;
}

void LanguageMenu::Awake() {
    Popup::Awake();
    // Configure refuses a null content, so a null here means it was never called.
    if (!_settings.Content) {
        throw std::logic_error("LanguageMenu on \"" + GetGameObject().Name() + "\" was not configured");
    }
    const Instantiator instantiator(*_container);
    Transform& parent = _settings.Buttons ? *_settings.Buttons : *_settings.Content;
    for (const Language& language : _localization->Languages()) {
        Button& button =
            InstantiatorExtensions::Instantiate<Button>(instantiator, _settings.ButtonTemplate, parent);
        button.GetGameObject().SetName("Language_" + language.Code);
        if (Transform* label = button.GetTransform().Find("Text")) {
            if (Text* text = label->GetGameObject().GetComponent<Text>()) {
                // The term is looked up in the table of the button's own language, not the current
                // one.
                text->SetText(_localization->Translate(_settings.LanguageTerm, language.Code));
            }
        }
        // The listener outlives the loop, so it captures its own copy of the code.
        const std::string code = language.Code;
        button.onClick.AddListener([this, code] { Choose(code); });
        _buttons.push_back(&button);
    }
    _settings.Close->onClick.AddListener([this] { Close(); });
    _settings.CloseLayer->onClick.AddListener([this] { Close(); });
}

void LanguageMenu::Show() {
    PlayOpen(*_settings.Content);
}

// The language already in use reloads the menu as well. A second press while the reload starts is ignored.
void LanguageMenu::Choose(const std::string& language) {
    if (_isChosen) {
        return;
    }
    // Never cleared again, so one menu instance accepts one choice.
    _isChosen = true;
    // Reported before the switch, while the current language is still the old one: going from "en"
    // to "fr" reports "en" and "fr", but after the switch both would be "fr".
    _analyticsManager->LanguageClick(_localization->CurrentLanguage(), language);
    // On failure no change event is sent, yet the main menu still reloads.
    if (!_localization->SetCurrentLanguage(language)) {
        Log::Error("LanguageMenu: there is no table for the language '{}'", language);
    } else {
        EventManager::Send(LanguageChangedEvent{});
    }
    _sceneSwitchManager->LoadMainMenu([this] { Close(); });
}

void LanguageMenu::Close() {
    DestroyPopup();
}
