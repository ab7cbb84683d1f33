// Player profile: loading the mirrors of the store, money and level changes with their events, level
// records and the open-level rule, enemies met, and energy spending.
#include "progression/player_manager.h"

#include "battle/enemy_levels_database_settings.h"
#include "battle/enemy_parameters.h"
#include "core/core_events.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "core/timer_events.h"
#include "menus/popup_manager.h"
#include "progression/game_database.h"
#include "progression/lab_updates_events.h"
#include "progression/lab_updates_manager.h"
#include "progression/progression_events.h"
#include "progression/update_data.h"
#include "services/analytics_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/log.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Energy upgrades add their first value, truncated toward zero.
int EnergyAdded(const UpdateData& update) {
    // Reading the front of an empty list is undefined, so an upgrade without values is logged and
    // counts as 0. Otherwise a value of 2.9 adds 2.
    if (update.Setting.Values.empty()) {
        Log::Error("PlayerManager: energy upgrade '{}' has no value; it adds no energy", update.Setting.Id);
        return 0;
    }
    return static_cast<int>(update.Setting.Values.front());
}

} // namespace

void PlayerManager::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _timeManager = &container.Resolve<TimeManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
}

void PlayerManager::Awake() {
    Init();
}

// Each attach here has its matching detach in OnDisable; a new subscription needs both.
void PlayerManager::OnEnable() {
    EventManager::Attach<LabUpdateBuyedEvent>(this, &PlayerManager::OnLabUpdateBuyed);
    EventManager::Attach<CloudSaveLoadedEvent>(this, &PlayerManager::OnCloudSaveLoaded);
}

void PlayerManager::OnDisable() {
    EventManager::Detach<LabUpdateBuyedEvent>(this, &PlayerManager::OnLabUpdateBuyed);
    EventManager::Detach<CloudSaveLoadedEvent>(this, &PlayerManager::OnCloudSaveLoaded);
}

// Runs on waking and again after a cloud save is loaded, so each mirror is assigned afresh and
// nothing carries over from the earlier profile.
void PlayerManager::Init() {
    // Going through the setter also writes the starting money to the store on a first run and
    // tells the listeners about the loaded value.
    SetMoney(Saver::KeyExists(Saver::PLAYER_MONEY) ? Saver::Load<int>(Saver::PLAYER_MONEY)
                                                   : _gameDatabase->MoneyBase());
    SetLevel(Saver::KeyExists(Saver::PLAYER_LEVEL) ? Saver::Load<int>(Saver::PLAYER_LEVEL) : 0);
    // The bought upgrades must be known before the energy capacity counts them.
    _labUpdatesManager->Init();
    // Restarting from the base keeps a second Init from counting upgrades twice. A base of 5 with
    // upgrades of 1 and 2 gives 8 each time.
    _energyTotal = _gameDatabase->EnergyBase();
    for (const UpdateData* update : _labUpdatesManager->GetEnergyUpdates()) {
        _energyTotal += EnergyAdded(*update);
    }
    _levelsData =
        Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA).value_or(std::vector<LevelStatsData>{});
    _enemiesFound = Saver::LoadList<int>(Saver::ENEMIES_FOUND).value_or(std::vector<int>{});
}

void PlayerManager::OnCloudSaveLoaded() {
    Init();
}

// The mirror and the store are both updated before the event goes out, so a listener that calls
// Money() already sees the new amount. No lower limit is applied here; buyers check IsEnoughMoney
// first.
void PlayerManager::SetMoney(int value) {
    _moneyTemp = value;
    Saver::Save(Saver::PLAYER_MONEY, value);
    EventManager::Send(ChangePlayerMoneyEvent(value));
}

void PlayerManager::SetLevel(int value) {
    _levelTemp = value;
    Saver::Save(Saver::PLAYER_LEVEL, value);
    EventManager::Send(ChangePlayerLevelEvent(value));
}

// Analytics receives the signed change, not the new balance, so spending callers pass a negated
// price.
void PlayerManager::ChangeMoney(int amount, const std::string& source) {
    SetMoney(_moneyTemp + amount);
    _analyticsManager->PlayerMoney(amount, source);
}

void PlayerManager::OnBattleWin(int money, bool isNewLevel) {
    SetMoney(_moneyTemp + money);
    if (isNewLevel) {
        SetLevel(_levelTemp + 1);
    }
    _popupManager->SetCanShowAppReview();
    // The cloud save comes after both the money and the level are in the store, so it can include
    // the whole result of the win.
    _googlePlayManager->SaveData();
    _analyticsManager->PlayerMoney(money, "OnBattleWin");
}

void PlayerManager::OnBattleWinAdComplete(int money) {
    ChangeMoney(money, "OnBattleWinAdComplete");
}

void PlayerManager::OnDailyReward(int money) {
    ChangeMoney(money, "OnDailyReward");
}

void PlayerManager::OnPushReward(int money) {
    ChangeMoney(money, "OnPushReward");
}

// The price arrives as a positive number and is negated here. Whether the player can afford it
// must be settled by the caller.
void PlayerManager::OnResetEnergyBuyed(int price) {
    ChangeMoney(-price, "OnResetEnergyBuyed");
}

void PlayerManager::OnBonusMenuItemBuyed(int price, const std::string& data) {
    ChangeMoney(-price, data);
}

void PlayerManager::OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt) {
    const UpdateData& update = evt.UpdateData();
    // An energy upgrade raises the capacity at once, without another Init. It happens before the
    // money event, so listeners that react to the payment already read the new EnergyTotal.
    if (update.Setting.Type == AbilityTypes::EnergyAdd) {
        _energyTotal += EnergyAdded(update);
    }
    SetMoney(_moneyTemp - update.Setting.Price);
    _googlePlayManager->SaveData();
    _analyticsManager->PlayerMoney(-update.Setting.Price, update.Setting.Id);
}

// Sends the shortfall rather than the price: with 70 money and a price of 100 the event carries
// 30. Call it only after IsEnoughMoney has failed, or the number is zero or negative. The second
// argument is not used.
void PlayerManager::NoEnoughMoneyEvent(int price, const std::string&) {
    EventManager::Send(NotEnoughPlayerMoneyEvent(price - _moneyTemp));
}

// The same shortfall for levels: an upgrade for level 8 at player level 5 reports 3.
void PlayerManager::NoEnoughLevelEvent(int updateLevel) {
    EventManager::Send(NotEnoughPlayerLevelEvent(updateLevel - _levelTemp));
}

// A level is open when the one before it in campaign order has a record; its own record and the
// player level play no part. In a campaign A, B, C with a record for A only, B is open and C is
// locked. A hash that is not in the campaign counts as locked.
bool PlayerManager::IsLevelOpen(int hashCode) const {
    const std::vector<EnemyLevelDatabaseSettings>& levels = _levels->Levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].HashCode != hashCode) {
            continue;
        }
        // The first level has no predecessor, and this return also keeps the i - 1 below in range.
        if (i == 0) {
            return true;
        }
        const int previous = levels[i - 1].HashCode;
        return std::any_of(_levelsData.begin(), _levelsData.end(),
                           [previous](const LevelStatsData& data) { return data.HashCode == previous; });
    }
    return false;
}

// Returns a copy, so changes to it are kept only through AddLevelData. A caller tells a locked
// level from an open one without a record by the HashCode.
LevelStatsData PlayerManager::LoadLevel(int hashCode) const {
    auto it = std::find_if(_levelsData.begin(), _levelsData.end(),
                           [hashCode](const LevelStatsData& data) { return data.HashCode == hashCode; });
    if (it != _levelsData.end()) {
        return *it;
    }
    LevelStatsData empty;
    empty.HashCode = IsLevelOpen(hashCode) ? hashCode : 0;
    return empty;
}

int PlayerManager::GetLastOpenLevel() const {
    const std::vector<EnemyLevelDatabaseSettings>& levels = _levels->Levels;
    // The fallback at the end reads the last level, which an empty list does not have.
    if (levels.empty()) {
        throw std::logic_error("PlayerManager::GetLastOpenLevel: the campaign has no levels");
    }
    // The scan stops at the first gap, not after the furthest win: with records for A and C but
    // not B it returns B.
    for (const EnemyLevelDatabaseSettings& level : levels) {
        const bool won =
            std::any_of(_levelsData.begin(), _levelsData.end(),
                        [&level](const LevelStatsData& data) { return data.HashCode == level.HashCode; });
        if (!won) {
            return level.HashCode;
        }
    }
    return levels.back().HashCode;
}

// Replacing a record with the same HashCode keeps at most one per level as records are added,
// which the first-match search in LoadLevel relies on. The new record overwrites every field,
// lower scores included.
void PlayerManager::AddLevelData(const LevelStatsData& data) {
    auto it = std::find_if(_levelsData.begin(), _levelsData.end(), [&data](const LevelStatsData& stored) {
        return stored.HashCode == data.HashCode;
    });
    if (it != _levelsData.end()) {
        *it = data;
    } else {
        _levelsData.push_back(data);
    }
    Saver::Save(Saver::PLAYER_LEVELS_DATA, _levelsData);
}

bool PlayerManager::DeleteLevelData(int hashCode) {
    // The number of erased records decides the result, and the store is written only if something
    // was removed.
    if (std::erase_if(_levelsData,
                      [hashCode](const LevelStatsData& data) { return data.HashCode == hashCode; }) == 0) {
        return false;
    }
    Saver::Save(Saver::PLAYER_LEVELS_DATA, _levelsData);
    return true;
}

void PlayerManager::ResetLevelsData() {
    // With the key gone, the next Init reads the missing list as empty, matching the cleared
    // mirror.
    Saver::DeleteKey(Saver::PLAYER_LEVELS_DATA);
    _levelsData.clear();
}

void PlayerManager::TryFoundEnemy(const EnemyParameters& enemy) {
    // Each enemy kind is kept once, so meeting it again neither grows the list nor writes the
    // store.
    if (std::find(_enemiesFound.begin(), _enemiesFound.end(), enemy.HashCode) != _enemiesFound.end()) {
        return;
    }
    _enemiesFound.push_back(enemy.HashCode);
    Saver::Save(Saver::ENEMIES_FOUND, _enemiesFound);
}

int PlayerManager::Energy() const {
    // A missing key is how full energy is stored.
    if (!Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL)) {
        return _energyTotal;
    }
    const TimeAndTicks full = Saver::Load<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL);
    const std::int64_t period = _gameDatabase->TimeForOneEnergyMilliseconds();
    // Whole periods still to wait, counting a started one: at the moment of spending one unit the target
    // is exactly one period ahead, and that is one unit missing, not two. A stored target always counts
    // at least one unit, even once reached, until a live countdown removes it.
    const std::int64_t remaining = _timeManager->GetTimeRemaining(full);
    // Adding period - 1 rounds the division up. With a period of 600000 ms, a wait of 600000 gives
    // 1 missing unit, 600001 gives 2, and a reached target gives 0, which is raised to 1.
    const std::int64_t missing = std::max<std::int64_t>(1, (remaining + period - 1) / period);
    // The missing count can exceed the capacity, for example by the fraction of a second
    // SpendEnergy may leave above its cap, so the result is held at 0.
    return static_cast<int>(std::max<std::int64_t>(0, _energyTotal - missing));
}

bool PlayerManager::HasEnergy() const {
    // The second half lets a player without energy start battles until the tutorial is complete.
    return Energy() > 0 || !_tutorialManager->IsComplite();
}

void PlayerManager::SpendEnergy(int value) {
    TimeAndTicks full = Saver::Load<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL);
    // A zero ElapsedRealtime is taken as no stored target: energy is full, and the wait starts
    // from now.
    if (full.ElapsedRealtime == 0) {
        full = _timeManager->GetCurrentTime();
    }
    // The target moves by whole periods from where it stood, so progress towards the current unit
    // is kept. With 10-minute periods and 15 minutes left, spending one unit leaves 25 minutes.
    full.AddSeconds(static_cast<float>(_gameDatabase->TimeForOneEnergy() * value),
                    _timeManager->GetCurrentElapsedTime());
    // The longest wait allowed, that of an empty bar: 5 units of 600000 ms make 3000000 ms.
    // Multiplying in 64 bits avoids an int overflow.
    const std::int64_t max = std::int64_t{_energyTotal} * _gameDatabase->TimeForOneEnergyMilliseconds();
    const std::int64_t remaining = _timeManager->GetTimeRemaining(full);
    if (remaining > max) {
        // Pulls the target back by the excess, in whole seconds. With 3600000 ms remaining against
        // a cap of 3000000, this adds -600 seconds. An excess under one second divides to 0 and
        // stays.
        full.AddSeconds(static_cast<float>((remaining - max) / -1000), _timeManager->GetCurrentElapsedTime());
    }
    // A moment already reached means energy is full: storing it would count one unit as missing until a
    // live countdown happened to remove it.
    if (_timeManager->GetTimeRemaining(full) == 0) {
        Saver::DeleteKey(Saver::TIMER_ENERGY_TO_FULL);
        return;
    }
    Saver::Save(Saver::TIMER_ENERGY_TO_FULL, full);
}

void PlayerManager::ResetEnergy() {
    EventManager::Send(TimerElementDeleteExternalEvent(Saver::TIMER_ENERGY_TO_FULL));
    // A screen without an energy panel has no live countdown to delete the key: the refill must hold anyway.
    Saver::DeleteKey(Saver::TIMER_ENERGY_TO_FULL);
}

// Not reported to analytics: a developer's edits are not the economy's.
void PlayerManager::AddMoneyByCheats(int amount) {
    SetMoney(_moneyTemp + amount);
}

void PlayerManager::AddLevelByCheats(int amount) {
    SetLevel(_levelTemp + amount);
}

// Through the spending path, so the refill moment moves as for a battle; the live countdown is told to read
// the stored moment again.
void PlayerManager::AddEnergyByCheats(int amount) {
    // Giving units back is spending a negative number: an amount of 2 moves the target two periods
    // earlier, and if that moment has been reached, SpendEnergy deletes the key.
    SpendEnergy(-amount);
    EventManager::Send(TimerElementUpdateExternalEvent(Saver::TIMER_ENERGY_TO_FULL, 0.0f, *_timeManager));
}
