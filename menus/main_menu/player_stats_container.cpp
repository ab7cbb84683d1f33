// The money counter, the level number and their refusal pulses.
#include "menus/main_menu/player_stats_container.h"

#include "battle_ui/animate_value_text.h"
#include "battle_ui/ico_pulse.h"
#include "core/event_manager.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

#include <stdexcept>
#include <string>

// The counters are filled once on waking and then follow the player's change events while the
// component is enabled. The change handlers read the current value from the player manager instead
// of taking it from the event. The two refusal events leave the numbers alone and pulse the
// matching icon, each through its own sequence, so a money pulse and a level pulse can run side by
// side. Inject must precede Awake, which already reads the player manager.
void PlayerStatsContainer::Configure(const Settings& settings) {
    if (!settings.Money || !settings.Level || !settings.MoneyIco || !settings.LevelIco) {
        throw std::invalid_argument(
            "PlayerStatsContainer::Configure: the counters and both icons are needed");
    }
    if (settings.IcoTweenGrowTime < 0.0f || settings.IcoTweenNormalTime < 0.0f) {
        throw std::invalid_argument("PlayerStatsContainer::Configure: the pulse times must not be negative");
    }
    _money = settings.Money;
    _level = settings.Level;
    _moneyIco = settings.MoneyIco;
    _levelIco = settings.LevelIco;
    _icoTweenScale = settings.IcoTweenScale;
    _icoTweenGrowTime = settings.IcoTweenGrowTime;
    _icoTweenNormalTime = settings.IcoTweenNormalTime;
}

void PlayerStatsContainer::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
}

void PlayerStatsContainer::Awake() {
    // The money reference stands for all four parts, since Configure assigns none of them until
    // its checks have passed.
    if (!_money) {
        throw std::logic_error("PlayerStatsContainer on \"" + GetGameObject().Name() +
                               "\" was not configured");
    }
    // Events report only later changes, so the starting values have to be written here.
    UpdateMoney();
    UpdateLevel();
}

void PlayerStatsContainer::OnEnable() {
    EventManager::Attach<ChangePlayerMoneyEvent>(this, &PlayerStatsContainer::OnChangeMoney);
    EventManager::Attach<ChangePlayerLevelEvent>(this, &PlayerStatsContainer::OnChangeLevel);
    EventManager::Attach<NotEnoughPlayerMoneyEvent>(this, &PlayerStatsContainer::OnNotEnoughMoney);
    EventManager::Attach<NotEnoughPlayerLevelEvent>(this, &PlayerStatsContainer::OnNotEnoughLevel);
}

void PlayerStatsContainer::OnDisable() {
    EventManager::Detach<ChangePlayerMoneyEvent>(this, &PlayerStatsContainer::OnChangeMoney);
    EventManager::Detach<ChangePlayerLevelEvent>(this, &PlayerStatsContainer::OnChangeLevel);
    EventManager::Detach<NotEnoughPlayerMoneyEvent>(this, &PlayerStatsContainer::OnNotEnoughMoney);
    EventManager::Detach<NotEnoughPlayerLevelEvent>(this, &PlayerStatsContainer::OnNotEnoughLevel);
    // The pulses are stopped with the subscriptions, so no tween keeps driving an icon after the
    // container is disabled.
    _moneySequence.Kill();
    _levelSequence.Kill();
}

void PlayerStatsContainer::UpdateMoney() {
    // The reference gives null when the counter object is gone, and the update is then skipped.
    if (AnimateValueText* money = _money.Get()) {
        money->SetValue(_playerManager->Money());
    }
}

void PlayerStatsContainer::UpdateLevel() {
    if (Text* level = _level.Get()) {
        level->SetText(std::to_string(_playerManager->Level()));
    }
}

void PlayerStatsContainer::OnNotEnoughMoney() {
    if (Graphic* ico = _moneyIco.Get()) {
        Pulse(*ico, _moneySequence);
    }
}

void PlayerStatsContainer::OnNotEnoughLevel() {
    if (Graphic* ico = _levelIco.Get()) {
        Pulse(*ico, _levelSequence);
    }
}

// The caller passes the sequence that belongs to the icon, which is how this const method can
// replace a running pulse. With the default settings the pulse gets a scale of 1.5, a grow time of
// 0.2 s and a return time of 0.14 s, 0.34 s together.
void PlayerStatsContainer::Pulse(Graphic& ico, Sequence& sequence) const {
    IcoPulse{_icoTweenScale, _icoTweenGrowTime, _icoTweenNormalTime}.Play(ico, sequence);
}
