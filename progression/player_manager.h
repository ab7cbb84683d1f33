// The player's progress between battles: money, level, the results of won levels, the enemy kinds met and
// the energy that abandoned battles cost. Every change is written to the store at once.
#pragma once

#include "progression/level_stats_data.h"

#include "platform/engine/component.h"

#include <cstdint>
#include <string>
#include <vector>

class AnalyticsManager;
class EnemyLevelsDatabaseSettings;
class GameDatabase;
class GooglePlayManager;
class LabUpdateBuyedEvent;
class LabUpdatesManager;
class PopupManager;
class TimeManager;
class TutorialManager;
struct EnemyParameters;

class PlayerManager : public Component {
public:
    void Inject(const Container& container) override;

    int Money() const { return _moneyTemp; }
    int Level() const { return _levelTemp; }
    // Derived from the stored moment at which energy is full again: one unit missing per period still to
    // wait, a started period included; never below 0.
    int Energy() const;
    int EnergyTotal() const { return _energyTotal; }
    const std::vector<int>& EnemiesFound() const { return _enemiesFound; }

    // The win menu pays the reward; a level's first win also raises the player level.
    void OnBattleWin(int money, bool isNewLevel);
    void OnBattleWinAdComplete(int money);
    void OnDailyReward(int money);
    void OnPushReward(int money);
    void OnResetEnergyBuyed(int price);
    // `data` names the bought item's advert kind for the analytics source.
    void OnBonusMenuItemBuyed(int price, const std::string& data);

    bool IsEnoughMoney(int price) const { return _moneyTemp >= price; }
    bool IsEnoughLevel(int updateLevel) const { return _levelTemp >= updateLevel; }
    // Callers send these instead of buying when the check above fails.
    void NoEnoughMoneyEvent(int price, const std::string& data);
    void NoEnoughLevelEvent(int updateLevel);

    // The stored record; for a level never won, an empty record carrying the level's HashCode when it is
    // open and HashCode 0 when it is locked.
    LevelStatsData LoadLevel(int hashCode) const;
    // The first level in campaign order without a record, or the last level when all are won.
    int GetLastOpenLevel() const;
    // Stores the record as given (the caller merges it with the previous best).
    void AddLevelData(const LevelStatsData& data);
    // Forgets the level's record; false when there was none.
    bool DeleteLevelData(int hashCode);
    void ResetLevelsData();

    void TryFoundEnemy(const EnemyParameters& enemy);

    // Energy left, or the tutorial still running (its battles are free).
    bool HasEnergy() const;
    // Moves the full-again moment by one period per unit; a negative value gives units back.
    void SpendEnergy(int value);
    // Energy full at once: live countdowns hear of it, and the stored moment goes even when none runs.
    void ResetEnergy();

    // The developer panel's edits: money and level by the amount, energy by whole units (a negative amount
    // takes them), each stored at once and reported to what shows it.
    void AddMoneyByCheats(int amount);
    void AddLevelByCheats(int amount);
    void AddEnergyByCheats(int amount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void SetMoney(int value);
    void SetLevel(int value);
    void ChangeMoney(int amount, const std::string& source);
    bool IsLevelOpen(int hashCode) const;
    void OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt);
    void OnCloudSaveLoaded();

    const GameDatabase* _gameDatabase = nullptr;
    TimeManager* _timeManager = nullptr;
    PopupManager* _popupManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    const EnemyLevelsDatabaseSettings* _levels = nullptr;

    int _moneyTemp = 0;
    int _levelTemp = 0;
    int _energyTotal = 0;
    std::vector<LevelStatsData> _levelsData;
    std::vector<int> _enemiesFound;
};
