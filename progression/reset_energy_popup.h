// The energy refill popup: refill at once for money, or by watching a rewarded advert a limited number of
// times per time window. It closes by itself when energy comes back to full meanwhile.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <string>

class AdButton;
class AdDatabase;
class AnalyticsManager;
class AnimateValueText;
class AudioManager;
class Button;
class ChangePlayerMoneyEvent;
class GameDatabase;
class GameObject;
class Image;
class NotEnoughPlayerMoneyEvent;
class PlayerManager;
class Text;
class TimeManager;

class ResetEnergyPopup : public Popup, public PopupSetup::WithFlag {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        GameObject* MoneyDisplay = nullptr;
        AnimateValueText* Money = nullptr; // counts to the player's money
        Image* MoneyIco = nullptr;
        Button* Buy = nullptr;
        AdButton* Ad = nullptr;
        Text* Price = nullptr;
        float TimeToUpdate = 0.5f;
        std::string ClickEffect; // audio event paths; empty is silent
        std::string ClickDisableEffect;
        float IcoTweenScale = 1.5f;
        float IcoTweenGrowTime = 0.2f;
        float IcoTweenNormalTime = 0.14f;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Show(bool showMoney) override;
    void Close() override;

    int Price() const { return _price; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Recalculate();
    void OnClose();
    void OnBuy();
    void OnAd();
    // Whether a refill advert is left in the current window; starts a fresh allowance once a window ended.
    bool IsAdActive();
    void OnChangePlayerMoney(const ChangePlayerMoneyEvent& evt);
    void OnNotEnoughPlayerMoney(const NotEnoughPlayerMoneyEvent& evt);

    const AdDatabase* _adDatabase = nullptr;
    const GameDatabase* _gameDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    AudioManager* _audioManager = nullptr;

    Settings _settings;
    Transform* _content = nullptr;
    ObjectRef<GameObject> _moneyDisplay;
    ObjectRef<AnimateValueText> _money;
    ObjectRef<Image> _moneyIco;
    ObjectRef<Text> _priceText;
    ObjectRef<AdButton> _ad;
    float _time = 0.0f;
    int _price = 0;
    int _energyCurrentTemp = 0;
    bool _isShown = false;
    bool _isClosed = false;
    Sequence _moneySequence;
};
