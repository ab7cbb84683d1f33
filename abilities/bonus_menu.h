// The battle bonus menu: a popup that holds the battle still and sells, for player money or one advert each
// per battle, extra battle money, extra lives and one more use of each skill and air-support kind owned.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"
#include "progression/ability_types.h"
#include "progression/ad_type.h"

#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"
#include "platform/tween/sequence.h"

#include <string>
#include <vector>

class AnimateValueText;
class BonusMenuItem;
class Button;
class ChangePlayerMoneyEvent;
class Graphic;
class LabUpdatesManager;
class Localization;
class NotEnoughPlayerMoneyEvent;
class PlayerManager;

class BonusMenu : public Popup, public PopupSetup::WithBattle {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr; // the panel that scales in
        Button* Close = nullptr;
        AnimateValueText* Money = nullptr; // the player's money
        Graphic* MoneyIco = nullptr;       // pulses when the money is short
        Template BonusMenuItemTemplate;    // makes a BonusMenuItem
        Transform* BonusMenuItemsContainer = nullptr;
        std::string MoneyBonusSprite;
        std::string LivesBonusSprite;
        std::string DamageX2BonusSprite;
        std::string SpeedX2BonusSprite;
        std::string SupportDamageBonusSprite;
        std::string SupportSlowBonusSprite;
        // Terms of the player's language; the two formats' "{0}" stands for the amount.
        std::string MoneyBonusFormat;
        std::string LivesBonusFormat;
        std::string DamageX2BonusDesc;
        std::string SpeedX2BonusDesc;
        std::string SupportDamageBonusDesc;
        std::string SupportSlowBonusDesc;
        float IcoTweenScale = 1.5f;
        float IcoTweenGrowTime = 0.2f;
        float IcoTweenNormalTime = 0.14f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Show(InterfacePanel* panel, BattleManager* battle) override;
    void Close() override;

    // The rows in the order shown.
    const std::vector<BonusMenuItem*>& Items() const { return _items; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    BonusMenuItem& AddItem(const std::string& sprite, const std::string& description,
                           void (BattleManager::*reward)(BonusMenuItem*), AdType adType);
    void SetMoneyBonus();
    void SetLivesBonus();
    void SetAbilityBonus(AbilityTypes kind, const std::string& sprite, const std::string& description,
                         void (BattleManager::*reward)(BonusMenuItem*), int bought, int price, AdType adType);
    void OnPlayerMoneyChanged(const ChangePlayerMoneyEvent& event);
    void OnNotEnoughPlayerMoney(const NotEnoughPlayerMoneyEvent& event);
    void IcoTween();
    // The term in the player's language; the term itself without the localisation layer.
    std::string Text(const std::string& term) const;
    std::string Format(const std::string& term, int amount) const;

    const Container* _container = nullptr;
    PlayerManager* _playerManager = nullptr;
    const LabUpdatesManager* _labUpdatesManager = nullptr;
    const Localization* _localization = nullptr;
    Settings _settings;
    ObjectRef<Button> _close;
    ObjectRef<AnimateValueText> _money;
    ObjectRef<Graphic> _moneyIco;
    ObjectRef<InterfacePanel> _interfacePanel;
    ObjectRef<BattleManager> _battleManager;
    std::vector<BonusMenuItem*> _items;
    Sequence _moneySequence;
    bool _isShown = false;
};
