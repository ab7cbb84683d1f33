// Battle flow: start of the battle, the wave schedule and spawning, money,
// lives, state, bonuses, charges and the energy charge for a battle left
// unfinished.
#include "battle/battle_manager.h"

#include "abilities/bonus_menu_item.h"
#include "battle/battle_events.h"
#include "battle/cheat_events.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_menu.h"
#include "core/event_manager.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "progression/game_database.h"
#include "progression/level_stats_data.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "services/level_weapons_data.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"
#include "towers/tower_parameters.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t WaveSettingsCapacity = 50;
constexpr std::size_t ShowRoadsCapacity = 10;

// The row the bonus was bought through shows the times bought, the next price and the uses now held.
void Refresh(BonusMenuItem* item, int bonusNum, int price, int count) {
    if (item) {
        item->UpdateValues(bonusNum, price, count);
    }
}

} // namespace

BattleManager::BattleManager() {
    _currentWaveSettings.reserve(WaveSettingsCapacity);
    _showRoadsCash.reserve(ShowRoadsCapacity);
}

void BattleManager::Inject(const Container& container) {
    _audioManager = &container.Resolve<AudioManager>();
    _gameDatabase = &container.Resolve<GameDatabase>();
    _popupManager = &container.Resolve<PopupManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _roadsContainer = &container.Resolve<RoadsContainer>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _interfacePanel = &container.Resolve<InterfacePanel>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _unitsPreLoadManager = &container.Resolve<UnitsPreLoadManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
}

void BattleManager::Configure(const Settings& settings) {
    _soundTracks = settings.SoundTracks;
    _ambient = settings.Ambient;
}

void BattleManager::OnEnable() {
    EventManager::Attach<TutorialStepComplite>(this, &BattleManager::OnTutorialStepComplite);
    EventManager::Attach<LevelMoteyChangedByCheatEvent>(this, &BattleManager::OnLevelMoteyChangedByCheat);
    EventManager::Attach<LevelStateChangedByCheatEvent>(this, &BattleManager::OnLevelStateChangedByCheat);
    EventManager::Attach<TestSaveLoadedEvent>(this, &BattleManager::OnTestSaveLoaded);
}

void BattleManager::OnDisable() {
    EventManager::Detach<TutorialStepComplite>(this, &BattleManager::OnTutorialStepComplite);
    EventManager::Detach<LevelMoteyChangedByCheatEvent>(this, &BattleManager::OnLevelMoteyChangedByCheat);
    EventManager::Detach<LevelStateChangedByCheatEvent>(this, &BattleManager::OnLevelStateChangedByCheat);
    EventManager::Detach<TestSaveLoadedEvent>(this, &BattleManager::OnTestSaveLoaded);
}

void BattleManager::Start() {
    _tutorialManager->TryLevelTutorial();
    LevelStartSettings();
    if (_testSave) {
        RestoreTestSave(*_testSave);
        _testSave.reset();
    }
    _unitsPreLoadManager->Create();
    if (!_soundTracks.Tracks.empty()) {
        const int track = Random::Global().Range(0, static_cast<int>(_soundTracks.Tracks.size()));
        _audioManager->SetLevelMusic(_soundTracks.Tracks[static_cast<std::size_t>(track)].Track, _ambient);
    }
    CountMoneyTotal();
    _interfacePanel->SetWaveEnemyIco(_currentWave);
    _interfacePanel->SetActiveBonusMenuButton(_currentLevel->BonusMenuSettings.IsActive);
    _analyticsManager->BattleLoaded(_currentLevel->HashCode);
}

// Leaving the scene after the first wave started, and not by winning, costs the
// energy.
void BattleManager::OnDestroy() {
    if (IsUseEnergy()) {
        _playerManager->SpendEnergy(1);
    }
}

void BattleManager::OnApplicationPause(bool pause) {
    if (IsUseEnergy()) {
        _playerManager->SpendEnergy(pause ? 1 : -1);
    }
}

void BattleManager::LevelStartSettings() {
    _report.Clear();
    _currentLevel = _sceneSwitchManager->Level();
    if (!_currentLevel) {
        throw std::logic_error("BattleManager: the scene switcher holds no level for this battle");
    }
    if (_currentLevel->Waves.empty()) {
        throw std::logic_error(fmt::format("BattleManager: level '{}' has no waves", _currentLevel->Name));
    }
    SetMoney(_currentLevel->Money);
    SetLives(_currentLevel->Lives);
    SetCurrentWaveSettings();
    ShowRoads(_currentWave);
    _isWasLose = false;
}

void BattleManager::CountMoneyTotal() {
    int total = _currentLevel->Money;
    for (const EnemyWaveSettings& wave : _currentLevel->Waves) {
        for (const EnemyLineSettings& line : wave.Lines) {
            total += line.Count * line.Enemy->Parameters.Price;
        }
    }
    total += _currentLevel->RewardAndScoresSettings.CoefForWaveForceReward *
             _currentLevel->WaveForceButtonBonusMoney * (WaveCount() - 1);
    _moneyTotal += total;
}

int BattleManager::WaveCount() const {
    return static_cast<int>(_currentLevel->Waves.size());
}

// A waiting line and the lines after it, up to the next waiting line, start
// from the latest spawn among the lines since the previous waiting point.
void BattleManager::SetCurrentWaveSettings() {
    _currentWaveSettings.clear();
    float base = 0.0f;
    float last = 0.0f;
    for (const EnemyLineSettings& line : _currentLevel->Waves[static_cast<std::size_t>(_currentWave)].Lines) {
        if (line.WaitPrevious) {
            base = last;
            last = 0.0f;
        }
        for (int i = 0; i < line.Count; ++i) {
            const float time = (line.TimeStart + base) + line.TimeDelta * static_cast<float>(i);
            last = std::max(last, time);
            EnemyLineSettings entry;
            entry.Enemy = line.Enemy;
            entry.Road = line.Road;
            entry.Lives = line.Lives;
            entry.TimeStart = time;
            // Kept in order of time as it fills, after every entry of the same time, as a stable sort would
            // order them; unlike a stable sort it needs no buffer, so a wave that starts does not allocate.
            const auto at = std::upper_bound(
                _currentWaveSettings.begin(), _currentWaveSettings.end(), time,
                [](float value, const EnemyLineSettings& settings) { return value < settings.TimeStart; });
            _currentWaveSettings.insert(at, entry);
        }
    }
    // Added, not assigned: enemies of an early-called wave still alive keep the
    // next wave waiting.
    _currentWaveEnemiesCount += static_cast<int>(_currentWaveSettings.size());
    _interfacePanel->Wave().SetText(fmt::format("{}/{}", _currentWave + 1, WaveCount()));
}

void BattleManager::SetCurrentWave(int index, bool withCountdown) {
    _currentWave = index;
    SetCurrentWaveSettings();
    if (withCountdown) {
        ShowRoads(_currentWave);
        _interfacePanel->StartNextWaveTimer(_currentLevel->WaveStartTime);
    } else {
        _interfacePanel->StartNextWaveTimer(-1.0f);
    }
}

void BattleManager::ShowRoads(int wave) {
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->HideRoadSteps())) {
        return;
    }
    _showRoadsCash.clear();
    for (const EnemyLineSettings& line : _currentLevel->Waves[static_cast<std::size_t>(wave)].Lines) {
        if (std::find(_showRoadsCash.begin(), _showRoadsCash.end(), line.Road) == _showRoadsCash.end()) {
            _showRoadsCash.push_back(line.Road);
            _roadsContainer->ShowRoad(line.Road);
        }
    }
}

void BattleManager::OnTutorialStepComplite() {
    if (_currentLevel && _tutorialManager->IsCurrentStepAt(_tutorialManager->ShowRoadImmediatelySteps())) {
        ShowRoads(_currentWave);
    }
}

void BattleManager::OnLevelMoteyChangedByCheat(const LevelMoteyChangedByCheatEvent& evt) {
    SetMoney(_moneyTemp + evt.Value());
}

// Only an end of the battle is asked for, and only once: a second win would pay and store twice.
void BattleManager::OnLevelStateChangedByCheat(const LevelStateChangedByCheatEvent& evt) {
    if (!_currentLevel || _battleStateTemp == ::BattleState::BattleWin ||
        _battleStateTemp == ::BattleState::BattleLose) {
        return;
    }
    SetBattleState(evt.State());
}

// The level is loaded for the test save before the battle starts; the record waits for the start.
void BattleManager::OnTestSaveLoaded(const TestSaveLoadedEvent& evt) {
    if (_currentLevel) {
        RestoreTestSave(evt.Data());
    } else {
        _testSave = evt.Data();
    }
}

// The reloaded level waits for its first press again, now at the stored wave with the stored money; the
// wave's schedule replaces the first wave's, so its enemies are counted once.
void BattleManager::RestoreTestSave(const TestSaveData& data) {
    if (data.SceneHashCode != _currentLevel->HashCode) {
        return;
    }
    SetMoney(data.Money);
    _currentWaveEnemiesCount = 0;
    _roadsContainer->CloseRoads();
    _currentWave = std::clamp(data.Wave, 0, WaveCount() - 1);
    SetCurrentWaveSettings();
    ShowRoads(_currentWave);
    _interfacePanel->SetWaveEnemyIco(_currentWave);
}

void BattleManager::StartWave() {
    _interfacePanel->StartWave();
    _enemyCreateTimer = 0.0f;
    _roadsContainer->CloseRoads();
    SetBattleState(::BattleState::BattleStart);
}

void BattleManager::StartWaveForce() {
    SetCurrentWave(_currentWave + 1, false);
}

void BattleManager::StartWaveForceBonus(int bonus) {
    SetMoney(_moneyTemp + bonus);
}

// There is no wave after the last one, so nothing to show.
void BattleManager::ShowNextRoads() {
    if (_currentLevel && _currentWave + 1 < WaveCount()) {
        ShowRoads(_currentWave + 1);
    }
}

// Scaled time: double speed spawns twice as fast and a paused battle spawns
// nothing.
void BattleManager::Update() {
    if (_enemyCreateTimer == -1.0f) {
        return;
    }
    _enemyCreateTimer += Time::DeltaTime();
    for (std::size_t i = 0; i < _currentWaveSettings.size();) {
        if (_currentWaveSettings[i].TimeStart < _enemyCreateTimer) {
            // Taken out of the list before the pool sees it, so whatever the new
            // enemy sets off finds the schedule already up to date.
            const EnemyLineSettings entry = _currentWaveSettings[i];
            _currentWaveSettings.erase(_currentWaveSettings.begin() + static_cast<std::ptrdiff_t>(i));
            _unitsContainer->CreateEnemy(entry);
        } else {
            ++i;
        }
    }
    if (_currentWaveSettings.empty()) {
        _enemyCreateTimer = -1.0f;
        // The early call is offered neither during the first wave nor during the
        // last.
        if (_currentWave < WaveCount() - 1 && _currentWave != 0) {
            _interfacePanel->ShowWaveForceButton();
        }
    }
}

void BattleManager::SetBattleState(::BattleState state) {
    _battleStateTemp = state;
    _audioManager->OnBattleStateChanged(state);
    if (state == ::BattleState::BattleWin) {
        OnBattleWin();
    } else if (state == ::BattleState::BattleLose) {
        _popupManager->ShowLoseMenu(_interfacePanel, this);
    }
}

// Each ratio on its own in single precision, then truncated toward zero (both are never negative): bought
// lives count in the lives denominator, and the money term rewards spending little of what the level offered.
int BattleManager::GetScores() const {
    const RewardAndScoresSettings& weights = _currentLevel->RewardAndScoresSettings;
    const float lives =
        static_cast<float>(_livesTemp) / static_cast<float>(_currentLevel->Lives + _bonusLives);
    const float money = static_cast<float>(_moneyTotal) / static_cast<float>(_moneySpend + 1);
    const float livesTerm = lives * static_cast<float>(weights.BaseScoresForLives);
    const float moneyTerm = money * static_cast<float>(weights.BaseScoresForMoney);
    // Saturating: a level paying much and a battle spending nothing can pass the int range.
    return Mathf::FloorToInt(livesTerm + moneyTerm);
}

int BattleManager::GetReward() const {
    const float lives =
        static_cast<float>(_livesTemp) / static_cast<float>(_currentLevel->Lives + _bonusLives);
    return Mathf::FloorToInt(lives * static_cast<float>(_currentLevel->RewardAndScoresSettings.BaseMoney));
}

LevelWeaponsData BattleManager::GetLevelWeaponsData() const {
    LevelWeaponsData data;
    data.BonusMoney = _bonusMoney;
    data.BonusLives = _bonusLives;
    data.X2DamageBuyCount = _bonusX2Damage;
    data.X2SpeedBuyCount = _bonusX2Speed;
    data.SupportDamageBuyCount = _bonusSupportDamage;
    data.SupportSlowBuyCount = _bonusSupportSlow;
    data.X2DamageUseCount = _x2DamageUseCount;
    data.X2SpeedUseCount = _x2SpeedUseCount;
    data.SupportDamageUseCount = _supportDamageUseCount;
    data.SupportSlowUseCount = _supportSlowUseCount;
    data.TowersAnalyticData = _towersAnalyticData;
    return data;
}

// The win reckoning: this run's result, the repeat-win reduction of the reward, the win menu (which pays),
// analytics, then the merge with the stored best, which is what the profile keeps and the game service hears.
void BattleManager::OnBattleWin() {
    const int scores = GetScores();
    int reward = GetReward();
    LevelStatsData stats;
    stats.HashCode = _currentLevel->HashCode;
    stats.Lives = _livesTemp;
    stats.LivesTotal = _currentLevel->Lives + _bonusLives;
    stats.MoneyLevel = _moneyTemp;
    stats.Scores = scores;
    stats.LeaderboardId = _currentLevel->LeaderboardId;

    const LevelStatsData previous = _playerManager->LoadLevel(_currentLevel->HashCode);
    if (previous.Scores != 0) {
        const float coef = previous.Scores < scores
                               ? _gameDatabase->CoefDecreaseRewardForRepeatWinWithMoreScores()
                               : _gameDatabase->CoefDecreaseRewardForRepeatWin();
        reward = Mathf::RoundToInt(static_cast<float>(reward) / coef);
    }
    _tutorialManager->NextStep(&_tutorialManager->WinMenuSteps());
    stats.IsNewLevel = previous.Scores == 0;
    stats.MoneyReward = reward;
    _popupManager->ShowWinMenu(stats);
    _analyticsManager->BattleWin(stats, GetLevelWeaponsData());

    LevelStatsData merged = stats;
    if (previous.Scores >= 1) {
        if (previous.LivesTotal == stats.LivesTotal && previous.Lives > stats.Lives) {
            merged.Lives = previous.Lives;
        }
        merged.Scores = std::max(previous.Scores, stats.Scores);
    }
    _playerManager->AddLevelData(merged);
    _googlePlayManager->ReportScores(merged.LeaderboardId, merged.Scores);
    _googlePlayManager->UnlockAchievement(_currentLevel->AchievementId);
}

void BattleManager::SetMoney(int value) {
    _moneyTemp = value;
    _interfacePanel->Money().SetValue(value);
    EventManager::Send(ChangeBattleMoneyEvent(value));
}

void BattleManager::SetLives(int value) {
    _livesTemp = value;
    _interfacePanel->Lives().SetText(fmt::format("{}", value));
}

void BattleManager::OnUpdateTower(const TowerParameters& parameters) {
    SetMoney(_moneyTemp - parameters.Price);
    _interfacePanel->TowerMenu().SetTowerToTile(parameters);
    _moneySpend += parameters.Price;
    _report.OnSpend(parameters);
}

void BattleManager::OnTowerSell(const TowerParameters& parameters) {
    SetMoney(_moneyTemp + parameters.SellPrice);
}

void BattleManager::OnTowerDowngrade(const TowerParameters& parameters) {
    SetMoney(_moneyTemp + parameters.DowngradePrice);
}

void BattleManager::OnKillEnemy(const EnemyParameters& parameters) {
    SetMoney(_moneyTemp + parameters.Price);
    OnEnemyLeave();
}

// One life per escaped enemy, whatever its hit points. Enemies escaping in the frame of the loss, before the
// lose menu stops the battle, still cost their lives, but the loss itself (lose menu and analytics) is
// handled once for each time the battle goes into the lost state.
void BattleManager::OnLoseLive(const std::string& enemyId) {
    SetLives(_livesTemp - 1);
    if (_livesTemp <= 0 && _battleStateTemp != ::BattleState::BattleLose) {
        SetBattleState(::BattleState::BattleLose);
        _analyticsManager->BattleLose(*_currentLevel, _moneyTemp, _currentWave, enemyId);
    }
    OnEnemyLeave();
    _interfacePanel->LoseLive();
}

void BattleManager::OnEnemyLeave() {
    _currentWaveEnemiesCount -= 1;
    if (_currentWaveEnemiesCount != 0) {
        return;
    }
    _tutorialManager->NextStep(&_tutorialManager->DestroyWaveSteps());
    if (_currentWave < WaveCount() - 1) {
        SetCurrentWave(_currentWave + 1, true);
    } else if (_livesTemp > 0) {
        SetBattleState(::BattleState::BattleWin);
    }
}

int BattleManager::BonusPrice(int firstPrice, int timesBought) const {
    const float power = std::pow(static_cast<float>(_currentLevel->BonusMenuSettings.PriceMultiplier),
                                 static_cast<float>(timesBought));
    // Saturates: after enough purchases a bonus is out of reach instead of wrapping round to a cheap price.
    const std::int64_t price = static_cast<std::int64_t>(firstPrice) * Mathf::FloorToInt(power);
    return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
}

void BattleManager::OnBonusMoney(BonusMenuItem* item) {
    const int count = _currentLevel->BonusMenuSettings.BonusMoneyCount;
    SetMoney(_moneyTemp + count);
    _bonusMoney += count;
    Refresh(item, GetBonusMoneyNum(), GetBonusMoneyPrice(), -1);
}

void BattleManager::OnBonusLives(BonusMenuItem* item) {
    const int count = _currentLevel->BonusMenuSettings.BonusLivesCount;
    SetLives(_livesTemp + count);
    _bonusLives += count;
    Refresh(item, GetBonusLivesNum(), GetBonusLivesPrice(), -1);
}

// The matching button adds the charge and reports its new count before the send
// returns.
void BattleManager::OnBonusDamageX2(BonusMenuItem* item) {
    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::X2DamageSkill));
    _bonusX2Damage += 1;
    Refresh(item, _bonusX2Damage, GetBonusDamageX2Price(), _x2DamageCount);
}

void BattleManager::OnBonusSpeedX2(BonusMenuItem* item) {
    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::X2SpeedSkill));
    _bonusX2Speed += 1;
    Refresh(item, _bonusX2Speed, GetBonusSpeedX2Price(), _x2SpeedCount);
}

void BattleManager::OnBonusSupportDamage(BonusMenuItem* item) {
    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::SupportDamage));
    _bonusSupportDamage += 1;
    Refresh(item, _bonusSupportDamage, GetBonusSupportDamagePrice(), _supportDamageCount);
}

void BattleManager::OnBonusSupportSlow(BonusMenuItem* item) {
    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::SupportSlow));
    _bonusSupportSlow += 1;
    Refresh(item, _bonusSupportSlow, GetBonusSupportSlowPrice(), _supportSlowCount);
}

// Lives granted by the lose-menu advert count as bought lives too.
int BattleManager::GetBonusMoneyNum() const {
    return _bonusMoney / _currentLevel->BonusMenuSettings.BonusMoneyCount;
}
int BattleManager::GetBonusLivesNum() const {
    return _bonusLives / _currentLevel->BonusMenuSettings.BonusLivesCount;
}
int BattleManager::GetBonusDamageX2Num() const {
    return _bonusX2Damage;
}
int BattleManager::GetBonusSpeedX2Num() const {
    return _bonusX2Speed;
}
int BattleManager::GetBonusSupportDamageNum() const {
    return _bonusSupportDamage;
}
int BattleManager::GetBonusSupportSlowNum() const {
    return _bonusSupportSlow;
}

int BattleManager::GetBonusMoneyPrice() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusMoneyPrice, GetBonusMoneyNum());
}
int BattleManager::GetBonusLivesPrice() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusLivesPrice, GetBonusLivesNum());
}
int BattleManager::GetBonusDamageX2Price() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusDamageX2Price, GetBonusDamageX2Num());
}
int BattleManager::GetBonusSpeedX2Price() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusSpeedX2Price, GetBonusSpeedX2Num());
}
int BattleManager::GetBonusSupportDamagePrice() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusSupportDamagePrice, GetBonusSupportDamageNum());
}
int BattleManager::GetBonusSupportSlowPrice() const {
    return BonusPrice(_currentLevel->BonusMenuSettings.BonusSupportSlowPrice, GetBonusSupportSlowNum());
}

void BattleManager::SetAbilityCount(AbilityTypes type, int count) {
    int* stored = nullptr;
    int* uses = nullptr;
    switch (type) {
    case AbilityTypes::X2SpeedSkill:
        stored = &_x2SpeedCount;
        uses = &_x2SpeedUseCount;
        break;
    case AbilityTypes::X2DamageSkill:
        stored = &_x2DamageCount;
        uses = &_x2DamageUseCount;
        break;
    case AbilityTypes::SupportDamage:
        stored = &_supportDamageCount;
        uses = &_supportDamageUseCount;
        break;
    case AbilityTypes::SupportSlow:
        stored = &_supportSlowCount;
        uses = &_supportSlowUseCount;
        break;
    default:
        return;
    }
    if (count < *stored) {
        *uses += 1;
    }
    *stored = count;
}

int BattleManager::GetAbilityCount(AbilityTypes type) const {
    switch (type) {
    case AbilityTypes::X2SpeedSkill:
        return _x2SpeedCount;
    case AbilityTypes::X2DamageSkill:
        return _x2DamageCount;
    case AbilityTypes::SupportDamage:
        return _supportDamageCount;
    case AbilityTypes::SupportSlow:
        return _supportSlowCount;
    default:
        return -1;
    }
}

int BattleManager::GetAbilityUseCount(AbilityTypes type) const {
    switch (type) {
    case AbilityTypes::X2SpeedSkill:
        return _x2SpeedUseCount;
    case AbilityTypes::X2DamageSkill:
        return _x2DamageUseCount;
    case AbilityTypes::SupportDamage:
        return _supportDamageUseCount;
    case AbilityTypes::SupportSlow:
        return _supportSlowUseCount;
    default:
        return -1;
    }
}

void BattleManager::OnLoseMenuOpened() {
    _isWasLose = true;
}

void BattleManager::OnLoseMenuAdBonusLives(int count) {
    SetLives(_livesTemp + count);
    _bonusLives += count;
    SetBattleState(::BattleState::BattleStart);
    _interfacePanel->BattleSpeedControler().PlayExternal();
}

bool BattleManager::IsUseEnergy() const {
    return _tutorialManager->IsComplite() &&
           (_battleStateTemp == ::BattleState::BattleStart || _battleStateTemp == ::BattleState::BattleLose);
}

void BattleManager::AddTowerToAnalyticData(const TileTower& tile) {
    TowerAnalyticData entry;
    const TowerController* tower = tile.Tower();
    entry.Id = tower ? tower->Parameters().Id : "EMPTY";
    entry.Pos = Vector2{tile.Data().X, tile.Data().Y};
    entry.Wave = _currentWave;
    _towersAnalyticData.Data.push_back(entry);
}
