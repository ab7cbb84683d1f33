// The economy settings: starting money, energy, repeat-win divisors, daily bonus, reminders, review prompt.
// Values come only from content; the class gives none of its own.
#pragma once

#include "progression/push_reward.h"

#include <cstdint>
#include <vector>

// Holds the economy numbers as plain fields that other classes read through const getters and that
// ContentPack fills in as a friend. Until it does, the numbers are 0 and the reward list is empty,
// so a reader must not rely on them before the content is loaded. Durations are stored in whole
// seconds.
class ContentPack;

class GameDatabase {
public:
    int MoneyBase() const { return _moneyBase; }
    int EnergyBase() const { return _energyBase; }
    int TimeForOneEnergy() const { return _timeForOneEnergy; }
    // Timers count in milliseconds. The value is widened before the multiplication, because a
    // 32-bit int would overflow above 2147483 seconds. EnergyStats divides by the result, so the
    // content must give a period above 0.
    std::int64_t TimeForOneEnergyMilliseconds() const { return std::int64_t{_timeForOneEnergy} * 1000; }
    int PriceForOneEnergy() const { return _priceForOneEnergy; }
    float CoefDecreaseRewardForRepeatWin() const { return _coefDecreaseRewardForRepeatWin; }
    float CoefDecreaseRewardForRepeatWinWithMoreScores() const {
        return _coefDecreaseRewardForRepeatWinWithMoreScores;
    }
    int MinPlayerLevelDailyReward() const { return _minPlayerLevelDailyReward; }
    int TimeDailyReward() const { return _timeDailyReward; }
    int DailyRewardBase() const { return _dailyRewardBase; }
    int MinTimeOfDayHoursForPush() const { return _minTimeOfDayHoursForPush; }
    int MaxTimeOfDayHoursForPush() const { return _maxTimeOfDayHoursForPush; }
    int MinPlayerLevelPushReward() const { return _minPlayerLevelPushReward; }
    // Returns a reference into the database, not a copy, so it must not outlive the database.
    const std::vector<PushReward>& PushRewards() const { return _pushRewards; }
    int AppReviewMinPlayerLevel() const { return _appReviewMinPlayerLevel; }
    int AppReviewTimeRequest() const { return _appReviewTimeRequest; }

private:
    friend class ContentPack; // the only writer: content/economy.json

    int _moneyBase = 0;
    int _energyBase = 0;
    int _timeForOneEnergy = 0; // seconds
    int _priceForOneEnergy = 0;
    float _coefDecreaseRewardForRepeatWin = 0.0f;
    float _coefDecreaseRewardForRepeatWinWithMoreScores = 0.0f;
    int _minPlayerLevelDailyReward = 0;
    int _timeDailyReward = 0; // seconds
    int _dailyRewardBase = 0;
    int _minTimeOfDayHoursForPush = 0;
    int _maxTimeOfDayHoursForPush = 0;
    int _minPlayerLevelPushReward = 0;
    std::vector<PushReward> _pushRewards;
    int _appReviewMinPlayerLevel = 0;
    int _appReviewTimeRequest = 0; // seconds
};
