// The game service popup's buttons and its one answer.
#include "services/game_service_popup.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>

// The buttons and Close() end in Answer(), which hands the waiting callback its result and then
// destroys the popup. Awake() wires the buttons, Show() stores the message and the callback, and
// OnDestroy() answers false if the callback is still waiting. Configure() has to run before
// Awake(), which throws without the content.
void GameServicePopup::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.Message || !settings.Ok) {
        throw std::invalid_argument(
            "GameServicePopup::Configure: the content, the message, the ok button and both ways to close are "
            "needed");
    }
    _settings = settings;
}

void GameServicePopup::Awake() {
    Popup::Awake();
    if (!_settings.Content) {
        throw std::logic_error("GameServicePopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // Cancel is the one part Configure() lets be null, hence the check inside the loop.
    for (Button* button : {_settings.Close, _settings.CloseLayer, _settings.Cancel}) {
        if (button) {
            button->onClick.AddListener([this] { Answer(false); });
        }
    }
    _settings.Ok->onClick.AddListener([this] { Answer(true); });
}

void GameServicePopup::OnEnable() {
    Popup::OnEnable();
    PlayOpen(*_settings.Content);
}

void GameServicePopup::Show(const std::string& message, std::function<void(bool)> answer) {
    _settings.Message->SetText(message);
    _answer = std::move(answer);
}

void GameServicePopup::Answer(bool ok) {
    // The callback moves to a local and the member is cleared before the call, so OnDestroy()
    // finds nothing to answer a second time. A moved-from std::function has no guaranteed state,
    // hence the explicit null.
    if (auto answer = std::move(_answer)) {
        _answer = nullptr;
        answer(ok);
    }
    DestroyPopup();
}

void GameServicePopup::Close() {
    Answer(false);
}

// A popup that goes with its scene or the game still answers, so the service's request ends.
void GameServicePopup::OnDestroy() {
    if (auto answer = std::move(_answer)) {
        _answer = nullptr;
        answer(false);
    }
}
