// The exit confirmation: yes quits the game, no (or the close cross, or a press beside the panel) keeps it.
#pragma once

#include "menus/popup.h"

#include "platform/engine/object_ref.h"

class Button;

class ExitGamePopup : public Popup {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        Button* Yes = nullptr;
        Button* No = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Settings _settings;
};
