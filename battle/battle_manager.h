// The controller of one battle: state, wave schedule and spawning, battle money and lives, bonus and
// charge counters, and the energy charge for a battle that is left unfinished.
#pragma once

#include "battle/battle_report.h"
#include "battle/battle_state.h"
#include "battle/enemy_line_settings.h"
#include "battle/soundtracks.h"
#include "battle/test_save_data.h"
#include "progression/ability_types.h"
#include "services/level_weapons_data.h"
#include "services/towers_analytic_data.h"

#include "platform/engine/component.h"

#include <optional>
#include <string>
#include <vector>

class AnalyticsManager;
class AudioManager;
class BonusMenuItem;
class EnemyLevelDatabaseSettings;
class GameDatabase;
class GooglePlayManager;
class InterfacePanel;
class LevelMoteyChangedByCheatEvent;
class LevelStateChangedByCheatEvent;
class PlayerManager;
class PopupManager;
class RoadsContainer;
class SceneSwitchManager;
class TestSaveLoadedEvent;
class TileTower;
class TutorialManager;
class UnitsContainer;
class UnitsPreLoadManager;
struct EnemyParameters;
struct TowerParameters;

class BattleManager : public Component {
public:
    BattleManager();

    void Inject(const Container& container) override;

    // Editor values of the battle scene's controller.
    struct Settings {
        Soundtracks SoundTracks; // one is picked at random per battle
        std::string Ambient;     // audio event path
    };
    void Configure(const Settings& settings);

    int Money() const { return _moneyTemp; }
    int Lives() const { return _livesTemp; }
    int CurrentWave() const { return _currentWave; }
    ::BattleState BattleState() const { return _battleStateTemp; }
    // None until the battle has started.
    const EnemyLevelDatabaseSettings* CurrentLevel() const { return _currentLevel; }
    bool IsWasLose() const { return _isWasLose; }
    // The current wave's spawns still to come, by time; and the enemies scheduled or alive that have
    // neither been killed nor left the road.
    const std::vector<EnemyLineSettings>& CurrentWaveSettings() const { return _currentWaveSettings; }
    int CurrentWaveEnemiesCount() const { return _currentWaveEnemiesCount; }

    void StartWave();
    // The early call: the next wave becomes current at once and starts on the HUD's next frame.
    void StartWaveForce();
    void StartWaveForceBonus(int bonus);
    void ShowNextRoads();
    void SetBattleState(::BattleState state);

    // The caller has checked that the money suffices.
    void OnUpdateTower(const TowerParameters& parameters);
    void OnTowerSell(const TowerParameters& parameters);
    void OnTowerDowngrade(const TowerParameters& parameters);

    void OnKillEnemy(const EnemyParameters& parameters);
    void OnLoseLive(const std::string& enemyId);

    // The bonus menu has already charged the player money; the bought row, when given, is refreshed with
    // the times bought, the next price and the current charges.
    void OnBonusMoney(BonusMenuItem* item);
    void OnBonusLives(BonusMenuItem* item);
    void OnBonusDamageX2(BonusMenuItem* item);
    void OnBonusSpeedX2(BonusMenuItem* item);
    void OnBonusSupportDamage(BonusMenuItem* item);
    void OnBonusSupportSlow(BonusMenuItem* item);

    int GetBonusMoneyPrice() const;
    int GetBonusLivesPrice() const;
    int GetBonusDamageX2Price() const;
    int GetBonusSpeedX2Price() const;
    int GetBonusSupportDamagePrice() const;
    int GetBonusSupportSlowPrice() const;

    int GetBonusMoneyNum() const;
    int GetBonusLivesNum() const;
    int GetBonusDamageX2Num() const;
    int GetBonusSpeedX2Num() const;
    int GetBonusSupportDamageNum() const;
    int GetBonusSupportSlowNum() const;

    // Skill and support buttons report every change of their charges; a drop counts as a use.
    void SetAbilityCount(AbilityTypes type, int count);
    // -1 for kinds that are not skills or air support.
    int GetAbilityCount(AbilityTypes type) const;
    int GetAbilityUseCount(AbilityTypes type) const;

    void OnLoseMenuOpened();
    void OnLoseMenuAdBonusLives(int count);

    // Whether leaving the battle now costs one energy.
    bool IsUseEnergy() const;
    // The application going to the background charges the energy and coming back gives it back.
    void OnApplicationPause(bool pause);

    void AddTowerToAnalyticData(const TileTower& tile);

    // The end-of-battle reckoning, by this moment's lives and money: scores, and the player-money reward
    // before any repeat-win reduction.
    int GetScores() const;
    int GetReward() const;
    int MoneyTotal() const { return _moneyTotal; }
    int MoneySpend() const { return _moneySpend; }
    // What the towers did and what got through in this battle.
    BattleReport& Report() { return _report; }
    const BattleReport& Report() const { return _report; }
    LevelWeaponsData GetLevelWeaponsData() const;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetMoney(int value);
    void SetLives(int value);
    void LevelStartSettings();
    void CountMoneyTotal();
    void SetCurrentWaveSettings();
    void SetCurrentWave(int index, bool withCountdown);
    void ShowRoads(int wave);
    void OnEnemyLeave();
    void OnBattleWin();
    void OnTutorialStepComplite();
    // The developer panel and the test save.
    void OnLevelMoteyChangedByCheat(const LevelMoteyChangedByCheatEvent& evt);
    void OnLevelStateChangedByCheat(const LevelStateChangedByCheatEvent& evt);
    void OnTestSaveLoaded(const TestSaveLoadedEvent& evt);
    void RestoreTestSave(const TestSaveData& data);
    int WaveCount() const;
    int BonusPrice(int firstPrice, int timesBought) const;

    AudioManager* _audioManager = nullptr;
    const GameDatabase* _gameDatabase = nullptr;
    PopupManager* _popupManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    UnitsContainer* _unitsContainer = nullptr;
    RoadsContainer* _roadsContainer = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
    InterfacePanel* _interfacePanel = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    UnitsPreLoadManager* _unitsPreLoadManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;

    Soundtracks _soundTracks;
    std::string _ambient;

    const EnemyLevelDatabaseSettings* _currentLevel = nullptr;
    std::vector<EnemyLineSettings> _currentWaveSettings;
    int _currentWave = 0;
    int _currentWaveEnemiesCount = 0;
    int _moneyTemp = 0;
    int _livesTemp = 0;
    ::BattleState _battleStateTemp = ::BattleState::BattleLoad;
    float _enemyCreateTimer = -1.0f;
    std::vector<int> _showRoadsCash;
    int _x2DamageCount = 0;
    int _x2SpeedCount = 0;
    int _supportDamageCount = 0;
    int _supportSlowCount = 0;
    int _bonusMoney = 0;
    int _bonusLives = 0;
    int _bonusX2Damage = 0;
    int _bonusX2Speed = 0;
    int _bonusSupportDamage = 0;
    int _bonusSupportSlow = 0;
    int _x2DamageUseCount = 0;
    int _x2SpeedUseCount = 0;
    int _supportDamageUseCount = 0;
    int _supportSlowUseCount = 0;
    int _moneyTotal = 0;
    int _moneySpend = 0;
    bool _isWasLose = false;
    ::TowersAnalyticData _towersAnalyticData;
    BattleReport _report;
    // A test save that arrived before the battle started, taken back when it does.
    std::optional<TestSaveData> _testSave;
};
