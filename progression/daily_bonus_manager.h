// The daily bonus: available from a player level on, ready once its countdown has run out, taken from the
// main menu's button. It keeps the state the button and the message show.
#pragma once

#include "core/timer_element.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <cstdint>

class ChangePlayerLevelEvent;
class DailyBonusButton;
class DailyBonusMessage;
class GameDatabase;
class PlayerManager;
class TimeManager;

class DailyBonusManager : public Component {
public:
    void Inject(const Container& container) override;

    bool IsDailyBonusAvailable() const;
    bool IsDailyBonusActive() const { return _isDailyBonusActive; }
    std::int64_t TimeDailyBonusRemaining() const { return _timeDailyBonusRemaining; }

    // Registering refreshes the display at once.
    void SetDailyButton(DailyBonusButton& button);
    void ClearDailyButton();
    void SetDailyMessage(DailyBonusMessage& message);
    void ClearDailyMessage();

    void OnTakeBonus();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimer(std::int64_t remainingMilliseconds);
    void OnChangePlayerLevel(const ChangePlayerLevelEvent& evt);
    void Refresh();

    const GameDatabase* _gameDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;

    TimerElement _timerDailyBonus;
    bool _isStarted = false;
    bool _isDailyBonusActive = false;
    std::int64_t _timeDailyBonusRemaining = 0;
    ObjectRef<DailyBonusMessage> _dailyBonusMessage;
    ObjectRef<DailyBonusButton> _dailyBonus;
};
