// The exit confirmation's buttons.
#include "menus/main_menu/exit_game_popup.h"

#include "core/application_quit.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

// Enabling the popup plays its opening, three of the four buttons lead to Close, which destroys
// it, and the yes button asks the application to quit, with Configure having to run before Awake
// wires them.
void ExitGamePopup::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.Yes || !settings.No) {
        throw std::invalid_argument("ExitGamePopup::Configure: the content and all four buttons are needed");
    }
    _settings = settings;
}

void ExitGamePopup::Awake() {
    Popup::Awake();
    if (!_settings.Content) {
        throw std::logic_error("ExitGamePopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    for (Button* button : {_settings.Close, _settings.CloseLayer, _settings.No}) {
        button->onClick.AddListener([this] { Close(); });
    }
    // Yes does not close the popup itself, so the lambda needs nothing from this object.
    _settings.Yes->onClick.AddListener([] { ApplicationQuit::Request(); });
}

void ExitGamePopup::OnEnable() {
    // The base joins the popup stack before the opening starts from scale 0.
    Popup::OnEnable();
    PlayOpen(*_settings.Content);
}

void ExitGamePopup::Close() {
    DestroyPopup();
}
