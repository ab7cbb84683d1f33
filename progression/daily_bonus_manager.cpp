// The daily bonus's countdown on its stored target, and the refresh of its displays.
#include "progression/daily_bonus_manager.h"

#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "progression/daily_bonus_button.h"
#include "progression/daily_bonus_message.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"

#include "platform/di/container.h"

// Runs the bonus countdown and keeps one ready flag in step with the button and the message that
// show it. The timer reports to OnTimer, which stores the remaining milliseconds, hands them to
// the button and, at 0, raises _isDailyBonusActive and refreshes both displays. OnTakeBonus lowers
// the flag again. Inject must run first, because the timer's callback reads the player's level and
// the level limit.
void DailyBonusManager::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _timeManager = &container.Resolve<TimeManager>();
}

bool DailyBonusManager::IsDailyBonusAvailable() const {
    return _playerManager->Level() >= _gameDatabase->MinPlayerLevelDailyReward();
}

void DailyBonusManager::Start() {
    _isDailyBonusActive = false;
    _isStarted = true;
    // The first report comes at once: 0 when no countdown is stored.
    _timerDailyBonus.Init(
        Saver::TIMER_DAILY_REWARD, [this](std::int64_t remaining) { OnTimer(remaining); }, *_timeManager);
}

void DailyBonusManager::OnEnable() {
    EventManager::Attach<ChangePlayerLevelEvent>(this, &DailyBonusManager::OnChangePlayerLevel);
    // On the first enabling Start has not run yet and sets up the timer itself; later enablings
    // must do it here, since OnDisable removed it.
    if (_isStarted) {
        _timerDailyBonus.Init(
            Saver::TIMER_DAILY_REWARD, [this](std::int64_t remaining) { OnTimer(remaining); }, *_timeManager);
    }
}

void DailyBonusManager::OnDisable() {
    EventManager::Detach<ChangePlayerLevelEvent>(this, &DailyBonusManager::OnChangePlayerLevel);
    _timerDailyBonus.Remove();
}

void DailyBonusManager::OnTimer(std::int64_t remaining) {
    // Once the flag is up, further reports are ignored: 5000 updates the button, the first 0
    // raises the flag and refreshes, a second 0 does nothing.
    if (!IsDailyBonusAvailable() || _isDailyBonusActive) {
        return;
    }
    _timeDailyBonusRemaining = remaining;
    _isDailyBonusActive = remaining == 0;
    if (DailyBonusButton* button = _dailyBonus.Get()) {
        button->UpdateTimer(remaining);
    }
    if (_isDailyBonusActive) {
        Refresh();
    }
}

void DailyBonusManager::OnChangePlayerLevel(const ChangePlayerLevelEvent&) {
    Refresh();
    if (_isStarted) {
        // OnTimer drops reports below the needed level, so a level change has to prompt the timer
        // again.
        _timerDailyBonus.Update(true);
    }
}

void DailyBonusManager::OnTakeBonus() {
    // The flag changes before Refresh, because the message reads it there.
    _isDailyBonusActive = false;
    Refresh();
}

void DailyBonusManager::Refresh() {
    if (DailyBonusButton* button = _dailyBonus.Get()) {
        button->Refresh();
    }
    if (DailyBonusMessage* message = _dailyBonusMessage.Get()) {
        message->Refresh();
    }
}

void DailyBonusManager::SetDailyButton(DailyBonusButton& button) {
    _dailyBonus = &button;
    button.Refresh();
    button.UpdateTimer(_timeDailyBonusRemaining);
}

void DailyBonusManager::ClearDailyButton() {
    _dailyBonus = nullptr;
}

void DailyBonusManager::SetDailyMessage(DailyBonusMessage& message) {
    _dailyBonusMessage = &message;
    message.Refresh();
}

void DailyBonusManager::ClearDailyMessage() {
    _dailyBonusMessage = nullptr;
}
