// The early wave call on the battle HUD: a confirm-style button (its first press shows where the next wave
// comes from, the second calls it) whose fill drains over the offer's window, and a label that pops up with
// the bonus paid.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

class BattleManager;
class ButtonExtension;
class GameObject;
class Image;
class RoadsContainer;
class Text;
class Transform;
class TutorialManager;

class StartWaveForceButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        // Asks for confirmation; its own object is the one shown while the offer is open.
        ButtonExtension* Button = nullptr;
        GameObject* Label = nullptr; // the bonus label's object
        Transform* BtnTransform = nullptr;
        Transform* PriceTransform = nullptr;
        Image* Fill = nullptr;
        ::Text* Text = nullptr;
        float CoefBloop = 1.2f;
        float TimeTweenWithoutBloop = 0.2f;
        float TimeTweenBloop = 0.13f;
        float TimeShowBonus = 2.0f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Opens the offer, unless the level pays no bonus for an early call.
    void ShowButton();
    // Closes the offer and pays what is left of it, once per offer.
    void CloseButton();

    // The share of the bonus still on offer, 0 to 1.
    float Fill() const;
    // Whether the first press has shown the next wave's roads and the next one calls the wave.
    bool IsAwaitingConfirm() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // The confirming press.
    void OnClick();
    // What is left of the offer, paid at most once per offer.
    void PayBonus();
    // round(fill * bonus), with the label popping; nothing once the fill is empty.
    void PayFill();
    void Pop(Transform& transform, Sequence& sequence) const;

    BattleManager* _battleManager = nullptr;
    RoadsContainer* _roadsContainer = nullptr;
    TutorialManager* _tutorialManager = nullptr;

    ObjectRef<ButtonExtension> _button;
    ObjectRef<GameObject> _label;
    // Transforms go with their objects, which the refs above watch.
    Transform* _btnTransform = nullptr;
    Transform* _priceTransform = nullptr;
    ObjectRef<Image> _fill;
    ObjectRef<::Text> _text;
    float _coefBloop = 1.2f;
    float _timeTweenWithoutBloop = 0.2f;
    float _timeTweenBloop = 0.13f;
    float _timeShowBonus = 2.0f;

    float _moneyBonus = 0.0f;
    float _time = 0.0f;
    float _fullTime = 0.0f;
    float _fullBonusTime = 0.0f;
    // One payment per offer: closing the offer pays, and the call itself closes it.
    bool _bonusPaid = true;
    Sequence _showButtonTween;
    Sequence _closeButtonTween;
    Sequence _showBonusTween;
};
