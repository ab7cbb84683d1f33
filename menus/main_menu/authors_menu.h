// The credits: who made the game, in a popup opened from the settings tab.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

class Button;

class AuthorsMenu : public Popup, public PopupSetup::Plain {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);

    void Show() override;
    void Close() override;

protected:
    void Awake() override;

private:
    Settings _settings;
};
