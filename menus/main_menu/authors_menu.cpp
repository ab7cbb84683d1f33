// The credits popup's opening and closing.
#include "menus/main_menu/authors_menu.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

// Configure stores the parts, Awake wires both close buttons to Close, which destroys the popup,
// and the opening bounce plays only when Show is called, not on enabling.
void AuthorsMenu::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer) {
        throw std::invalid_argument("AuthorsMenu::Configure: the content and both close buttons are needed");
    }
    _settings = settings;
}

void AuthorsMenu::Awake() {
    Popup::Awake();
    // Content stands for all three parts: Configure stores them together or throws, so the buttons
    // need no check of their own.
    if (!_settings.Content) {
        throw std::logic_error("AuthorsMenu on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _settings.Close->onClick.AddListener([this] { Close(); });
    _settings.CloseLayer->onClick.AddListener([this] { Close(); });
}

void AuthorsMenu::Show() {
    PlayOpen(*_settings.Content);
}

void AuthorsMenu::Close() {
    DestroyPopup();
}
