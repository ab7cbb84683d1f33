// The player's money and level at the top of the main menu; each icon pulses when a spend or a level-gated
// action is refused.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

class AnimateValueText;
class ChangePlayerLevelEvent;
class ChangePlayerMoneyEvent;
class Graphic;
class PlayerManager;
class Text;

class PlayerStatsContainer : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        AnimateValueText* Money = nullptr;
        Text* Level = nullptr;
        Graphic* MoneyIco = nullptr;
        Graphic* LevelIco = nullptr;
        float IcoTweenScale = 1.5f;
        float IcoTweenGrowTime = 0.2f;
        float IcoTweenNormalTime = 0.14f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateMoney();
    void UpdateLevel();
    void OnChangeMoney(const ChangePlayerMoneyEvent&) { UpdateMoney(); }
    void OnChangeLevel(const ChangePlayerLevelEvent&) { UpdateLevel(); }
    void OnNotEnoughMoney();
    void OnNotEnoughLevel();
    void Pulse(Graphic& ico, Sequence& sequence) const;

    PlayerManager* _playerManager = nullptr;
    ObjectRef<AnimateValueText> _money;
    ObjectRef<Text> _level;
    ObjectRef<Graphic> _moneyIco;
    ObjectRef<Graphic> _levelIco;
    float _icoTweenScale = 1.5f;
    float _icoTweenGrowTime = 0.2f;
    float _icoTweenNormalTime = 0.14f;
    Sequence _moneySequence;
    Sequence _levelSequence;
};
