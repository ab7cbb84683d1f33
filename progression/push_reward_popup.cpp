// The return reward's amount and its one-time payment on close.
#include "progression/push_reward_popup.h"

#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>

void PushRewardPopup::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Text || !settings.Yes) {
        throw std::invalid_argument("PushRewardPopup::Configure: the content, the text and the button are needed");
    }
    _content = settings.Content;
    _text = settings.Text;
    _yes = settings.Yes;
}

void PushRewardPopup::Inject(const Container& container) {
    Popup::Inject(container);
    _playerManager = &container.Resolve<PlayerManager>();
}

void PushRewardPopup::Awake() {
    Popup::Awake();
    if (!_content) {
        throw std::logic_error("PushRewardPopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _yes->onClick.AddListener([this] { Close(); });
}

void PushRewardPopup::Set(int reward) {
    _reward = reward;
    _text->SetText("+" + std::to_string(reward));
    PlayOpen(*_content);
}

void PushRewardPopup::Close() {
    // The back key and the button may both close it in one frame: the reward is paid once.
    if (_isPaid) {
        return;
    }
    _isPaid = true;
    _playerManager->OnPushReward(_reward);
    DestroyPopup();
}
