// The lab's one buy button, acting on the card in the centre of the list: the price while the upgrade can be
// bought, otherwise why not (bought, closed) with a tip naming what is missing.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <string>

class AudioManager;
class ButtonCustom;
class ChangePlayerLevelEvent;
class ChangePlayerMoneyEvent;
class GameObject;
class LabUpdateBuyedEvent;
class LabUpdatesManager;
class Localization;
class PlayerManager;
class Text;
class TutorPointActivator;
class TutorialManager;
class UpdateData;

class LabBuyButton : public Component {
public:
    enum class BuyStates : std::int32_t { Normal = 0, Closed = 1, Buyed = 2 };
    enum class BuyTipStates : std::int32_t { NoTip = 0, NoUnlockPrev = 1, NoEnoughLevel = 2 };

    // Editor values; set before the object wakes. The texts are localisation terms.
    struct Settings {
        ButtonCustom* Button = nullptr; // reports clicks while unusable too
        ::Text* Text = nullptr;
        GameObject* Ico = nullptr; // the money icon beside the price
        ::Text* TipText = nullptr;
        GameObject* Tip = nullptr;
        std::string BuyedText, ClosedText, NoUnlockPrevText, NoEnoughLevelText;
        ::TutorPointActivator* TutorPointActivator =
            nullptr;                              // the tutorial's pointer at the button; may be none
        std::string UnlockEffect, NoUnlockEffect; // audio event paths; empty is silent
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // The card in the centre changed (or what decides its state did): the button now acts on it.
    void OnLabUpdateChoosed(const UpdateData& update);
    void Set(BuyStates buyState, BuyTipStates buyTipState, int price);
    void ShowTutorPoint();

    const UpdateData* UpdateDataCurrent() const { return _updateDataCurrent; }
    BuyStates State() const { return _state; }
    BuyTipStates TipState() const { return _tipState; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy();
    void Refuse();
    void Refresh();
    void OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt);
    void PlayOneShot(const std::string& path);

    PlayerManager* _playerManager = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;
    const Localization* _localization = nullptr;
    Settings _settings;
    ObjectRef<ButtonCustom> _button;
    ObjectRef<::Text> _text;
    ObjectRef<GameObject> _ico;
    ObjectRef<::Text> _tipText;
    ObjectRef<GameObject> _tip;
    ObjectRef<::TutorPointActivator> _tutorPointActivator;
    const UpdateData* _updateDataCurrent = nullptr;
    BuyStates _state = BuyStates::Closed;
    BuyTipStates _tipState = BuyTipStates::NoTip;
};
