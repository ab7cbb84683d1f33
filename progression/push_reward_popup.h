// The return reward: opened when the game starts from a reward notification; closing it, by any way, pays.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"

class Button;
class PlayerManager;
class Text;

class PushRewardPopup : public Popup, public PopupSetup::WithAmount {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        ::Text* Text = nullptr;
        Button* Yes = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Set(int reward) override;
    void Close() override;
    int Reward() const { return _reward; }

protected:
    void Awake() override;

private:
    PlayerManager* _playerManager = nullptr;
    Transform* _content = nullptr;
    ObjectRef<::Text> _text;
    ObjectRef<Button> _yes;
    int _reward = 0;
    bool _isPaid = false;
};
