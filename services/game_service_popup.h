// The local game service's own windows inside the game: the sign-in prompt (sign in or cancel) and its
// screens (the unlocked achievements, the best scores of the leaderboards), each a message and its buttons.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include <functional>
#include <string>

class Button;
class Text;

class GameServicePopup : public Popup, public PopupSetup::WithText {
public:
    // Editor values; set before the object wakes. Cancel is missing on the screens.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        Text* Message = nullptr;
        Button* Ok = nullptr;
        Button* Cancel = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    // `answer` is called once: true for the ok button, false however else the popup goes.
    void Show(const std::string& message, std::function<void(bool)> answer);
    // A message with nobody waiting for the answer.
    void Show(const std::string& message) override { Show(message, nullptr); }
    void ClosePopup() override { Close(); }
    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Answer(bool ok);

    Settings _settings;
    std::function<void(bool)> _answer;
};
