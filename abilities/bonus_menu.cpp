// The battle bonus menu: its rows, the pause it holds, and the money display with its pulse.
#include "abilities/bonus_menu.h"

#include "abilities/bonus_menu_item.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "core/event_manager.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "progression/update_data.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Sells battle bonuses from a popup while the battle is held. Show pauses the battle through the
// HUD, builds the rows and starts listening for money events; a row's purchase runs the
// BattleManager method that AddItem was given. Close only destroys the popup, and OnDisable gives
// back the pause, the menu buttons and the canvas order. Configure and Inject must both come
// before Awake, and Show needs a battle with a current level.
constexpr Color PulseColor{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void BonusMenu::Configure(const Settings& settings) {
    const std::string& name = GetGameObject().Name();
    if (!settings.Content || !settings.Close || !settings.Money || !settings.MoneyIco ||
        !settings.BonusMenuItemTemplate.IsValid() || !settings.BonusMenuItemsContainer) {
        throw std::invalid_argument("BonusMenu on \"" + name +
                                    "\": the content, close button, money display, row template and row "
                                    "container are needed");
    }
    for (const float seconds : {settings.IcoTweenGrowTime, settings.IcoTweenNormalTime}) {
        // NaN compares false with everything, so the sign test alone would let it through;
        // isfinite stops it.
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            throw std::invalid_argument(
                fmt::format("BonusMenu on \"{}\": pulse times must be seconds >= 0, got {}", name, seconds));
        }
    }
    _settings = settings;
    _close = settings.Close;
    _money = settings.Money;
    _moneyIco = settings.MoneyIco;
}

// The container pointer is kept because AddItem instantiates rows with it later, so the container
// has to outlive that use. Localization may be absent; Text and Format then fall back to the term.
void BonusMenu::Inject(const Container& container) {
    Popup::Inject(container);
    _container = &container;
    _playerManager = &container.Resolve<PlayerManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _localization = container.TryResolve<Localization>();
}

std::string BonusMenu::Text(const std::string& term) const {
    return _localization ? _localization->Translate(term) : term;
}

// Without localisation the term itself is the fmt pattern: "+{0}" with 50 gives "+50". It is known
// only at run time, hence fmt::runtime, and a malformed pattern throws fmt::format_error.
std::string BonusMenu::Format(const std::string& term, int amount) const {
    return _localization ? _localization->Format(term, amount) : fmt::format(fmt::runtime(term), amount);
}

void BonusMenu::Awake() {
    Popup::Awake();
    if (!_close) {
        throw std::logic_error("BonusMenu on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _close->onClick.AddListener([this] { Close(); });
    _money->SetValue(_playerManager->Money());
}

void BonusMenu::Show(InterfacePanel* panel, BattleManager* battle) {
    // Checked before anything is changed, so a refused call leaves the battle running and the HUD
    // as it was.
    if (!panel || !battle || !battle->CurrentLevel()) {
        throw std::invalid_argument("BonusMenu::Show: the menu needs the battle's HUD and a running battle");
    }
    _interfacePanel = panel;
    _battleManager = battle;
    panel->BattleSpeedControler().PauseExternal();
    PlayOpen(*_settings.Content);
    panel->SetActiveMenuButtons(false);
    panel->ChangeMainInfoCanvasSort(true);
    // Set before the rows are made: if AddItem throws on a bad template, OnDisable still knows it
    // has a pause to give back.
    _isShown = true;

    SetMoneyBonus();
    SetLivesBonus();
    SetAbilityBonus(AbilityTypes::X2DamageSkill, _settings.DamageX2BonusSprite, _settings.DamageX2BonusDesc,
                    &BattleManager::OnBonusDamageX2, battle->GetBonusDamageX2Num(),
                    battle->GetBonusDamageX2Price(), AdType::BonusMenuDamageX2);
    SetAbilityBonus(AbilityTypes::X2SpeedSkill, _settings.SpeedX2BonusSprite, _settings.SpeedX2BonusDesc,
                    &BattleManager::OnBonusSpeedX2, battle->GetBonusSpeedX2Num(),
                    battle->GetBonusSpeedX2Price(), AdType::BonusMenuSpeedX2);
    SetAbilityBonus(AbilityTypes::SupportDamage, _settings.SupportDamageBonusSprite,
                    _settings.SupportDamageBonusDesc, &BattleManager::OnBonusSupportDamage,
                    battle->GetBonusSupportDamageNum(), battle->GetBonusSupportDamagePrice(),
                    AdType::BonusMenuSupportDamage);
    SetAbilityBonus(AbilityTypes::SupportSlow, _settings.SupportSlowBonusSprite,
                    _settings.SupportSlowBonusDesc, &BattleManager::OnBonusSupportSlow,
                    battle->GetBonusSupportSlowNum(), battle->GetBonusSupportSlowPrice(),
                    AdType::BonusMenuSupportSlow);

    EventManager::Attach<ChangePlayerMoneyEvent>(this, &BonusMenu::OnPlayerMoneyChanged);
    EventManager::Attach<NotEnoughPlayerMoneyEvent>(this, &BonusMenu::OnNotEnoughPlayerMoney);
}

// Makes one row and ties its purchase to a BattleManager method. The row comes back without price
// or counts, so the caller has to follow with UpdateValues.
BonusMenuItem& BonusMenu::AddItem(const std::string& sprite, const std::string& description,
                                  void (BattleManager::*reward)(BonusMenuItem*), AdType adType) {
    const Instantiator instantiator(*_container);
    GameObject& row =
        instantiator.Instantiate(_settings.BonusMenuItemTemplate, _settings.BonusMenuItemsContainer);
    BonusMenuItem* item = row.GetComponent<BonusMenuItem>();
    if (!item) {
        throw std::invalid_argument("BonusMenu: template \"" + _settings.BonusMenuItemTemplate.Name +
                                    "\" has no BonusMenuItem");
    }
    // The callback holds an ObjectRef rather than the raw pointer, because the row keeps it for
    // later clicks and adverts; if the battle is gone by then, nothing happens.
    const ObjectRef<BattleManager> battle = _battleManager;
    item->Set(
        sprite, description,
        [battle, reward](BonusMenuItem* bought) {
            if (BattleManager* manager = battle.Get()) {
                (manager->*reward)(bought);
            }
        },
        adType);
    _items.push_back(item);
    return *item;
}

void BonusMenu::SetMoneyBonus() {
    BattleManager& battle = *_battleManager;
    // Show has already refused a battle without a current level, so the level is read directly.
    // The -1 below hides the count, since money is not a stored use.
    const int amount = battle.CurrentLevel()->BonusMenuSettings.BonusMoneyCount;
    AddItem(_settings.MoneyBonusSprite, Format(_settings.MoneyBonusFormat, amount),
            &BattleManager::OnBonusMoney, AdType::BonusMenuMoney)
        .UpdateValues(battle.GetBonusMoneyNum(), battle.GetBonusMoneyPrice(), -1);
}

void BonusMenu::SetLivesBonus() {
    BattleManager& battle = *_battleManager;
    const int amount = battle.CurrentLevel()->BonusMenuSettings.BonusLivesCount;
    AddItem(_settings.LivesBonusSprite, Format(_settings.LivesBonusFormat, amount),
            &BattleManager::OnBonusLives, AdType::BonusMenuLives)
        .UpdateValues(battle.GetBonusLivesNum(), battle.GetBonusLivesPrice(), -1);
}

// A kind is offered only to a player who bought it in the lab.
void BonusMenu::SetAbilityBonus(AbilityTypes kind, const std::string& sprite, const std::string& description,
                                void (BattleManager::*reward)(BonusMenuItem*), int bought, int price,
                                AdType adType) {
    const UpdateData* skill = _labUpdatesManager->GetSkillData(kind);
    if (!skill || !_labUpdatesManager->IsBuyed(skill->HashCode)) {
        return;
    }
    AddItem(sprite, Text(description), reward, adType)
        .UpdateValues(bought, price, _battleManager->GetAbilityCount(kind));
}

// Nothing is restored here: destroying the popup disables it, and OnDisable does the undoing, so a
// menu that goes some other way is undone too.
void BonusMenu::Close() {
    _open.Kill();
    DestroyPopup();
}

void BonusMenu::OnDisable() {
    Popup::OnDisable();
    // A menu disabled before Show has paused nothing, so resuming here would release a pause it
    // does not own. Clearing the flag also keeps a second disable from undoing twice.
    if (!_isShown) {
        return;
    }
    _isShown = false;
    if (InterfacePanel* panel = _interfacePanel.Get()) {
        panel->SetActiveMenuButtons(true);
        panel->ChangeMainInfoCanvasSort(false);
        panel->BattleSpeedControler().PlayExternal();
    }
    EventManager::Detach<ChangePlayerMoneyEvent>(this, &BonusMenu::OnPlayerMoneyChanged);
    EventManager::Detach<NotEnoughPlayerMoneyEvent>(this, &BonusMenu::OnNotEnoughPlayerMoney);
    _moneySequence.Kill();
}

void BonusMenu::OnPlayerMoneyChanged(const ChangePlayerMoneyEvent&) {
    _money->SetValue(_playerManager->Money());
}

void BonusMenu::OnNotEnoughPlayerMoney(const NotEnoughPlayerMoneyEvent&) {
    IcoTween();
}

// The grow target is capped, so a pulse started in the middle of another never swells past the cap.
void BonusMenu::IcoTween() {
    _moneySequence.Kill();
    Graphic& ico = *_moneyIco;
    Transform& transform = ico.GetTransform();
    // LocalScale is where the killed pulse left the icon. With a scale of 1.5, an icon at rest
    // gives 1.5, and one caught at 1.2 gives min(1.5, 1.8) = 1.5.
    const float grow = std::min(_settings.IcoTweenScale, _settings.IcoTweenScale * transform.LocalScale().x);
    _moneySequence = Sequence::Create();
    // Each Join runs alongside the Append before it, so size and colour move together: 0.2 s up to
    // red, then 0.14 s back with the default times. The last step ends at scale 1 and white
    // whatever the start, and SetUpdate(true) keeps the pulse moving while the battle is paused.
    _moneySequence.Append(DoScale(transform, grow, _settings.IcoTweenGrowTime))
        .Join(DoColor(ico, PulseColor, _settings.IcoTweenGrowTime))
        .Append(DoScale(transform, 1.0f, _settings.IcoTweenNormalTime))
        .Join(DoColor(ico, Color::White(), _settings.IcoTweenNormalTime))
        .SetUpdate(true);
}
