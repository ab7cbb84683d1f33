// Analytics events and their properties, in the order they are added, handed to the analytics client.
#include "services/analytics_manager.h"

#include "battle/enemy_level_database_settings.h"
#include "core/saver.h"
#include "progression/level_stats_data.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "progression/updates_database_settings.h"
#include "services/level_weapons_data.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace {

// Builds named events as ordered property lists and hands them to the analytics client. Events
// with properties go through LogEvent and those without go straight to the client, but both paths
// pass through Client(), which finishes setup on first use. Battle events share one stored
// counter: BattleLoaded advances it and the lose, win, restart and exit events only read it, so
// BattleLoaded has to come first in each battle. Player figures are read from the profile at the
// moment an event is built, so the caller's order decides whether they show the state before or
// after a change.
std::string ActiveSceneName() {
    const Scene* scene = Engine::Current().ActiveScene();
    return scene ? scene->Name() : std::string{};
}

} // namespace

// Keeps a plain pointer that this service does not own. Events reporting money, level or energy
// use it directly, so injection has to come before them.
void AnalyticsManager::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
}

void AnalyticsManager::Awake() {
    // An event or a device id request may have run Init through Client() already; the flag keeps
    // setup from running twice.
    if (!_isInit) {
        Init();
    }
}

void AnalyticsManager::Init() {
    _client = &AnalyticsClient::Instance();
    _client->SetLogging(true);
    // The key is read only here, so SetApiKey has to be called before the first Init. A key set
    // later changes the field but is not passed on.
    _client->Init(_apiKey);
    // Set last, so an exception thrown by the steps above leaves the flag false and the next call
    // tries again.
    _isInit = true;
}

AnalyticsClient& AnalyticsManager::Client() {
    if (!_isInit) {
        Init();
    }
    _client->SetFolder(Saver::SAVE_SETTINGS.DataFolder);
    return *_client;
}

void AnalyticsManager::LogEvent(std::string_view name, const Properties& properties) {
    Client().LogEvent(name, properties);
}

std::string AnalyticsManager::GetDeviceId() {
    // Going through Client() lets this be called before Awake, with the data folder already set.
    return Client().GetDeviceId();
}

void AnalyticsManager::AuthorsMenuClick() {
    Client().LogEvent("AuthorsMenuClick");
}

void AnalyticsManager::LanguageClick(const std::string& oldLanguage, const std::string& newLanguage) {
    Properties properties;
    properties["OldLanguage"] = oldLanguage;
    properties["NewLanguage"] = newLanguage;
    LogEvent("LanguageClick", properties);
}

void AnalyticsManager::BattleLoaded(int levelHashCode) {
    // Advanced before it is read below: if the counter goes from 41 to 42, this event carries 42,
    // and so do the battle's later events until the next BattleLoaded.
    Saver::IncBattlesTotalCount();
    Properties properties;
    properties["IdBattle"] = Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT);
    properties["LevelHashCode"] = levelHashCode;
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent("BattleLoaded", properties);
}

void AnalyticsManager::BattleLose(const EnemyLevelDatabaseSettings& level, int money, int wave,
                                  const std::string& lastEnemyId) {
    Properties properties;
    properties["IdBattle"] = Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT);
    properties["LevelHashCode"] = level.HashCode;
    // The total comes from the level's settings, not from a count of lives left.
    properties["LivesTotal"] = level.Lives;
    properties["Wave"] = wave;
    properties["MoneyLevel"] = money;
    properties["LastEnemyId"] = lastEnemyId;
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent("BattleLose", properties);
}

void AnalyticsManager::BattleWin(const LevelStatsData& stats, const LevelWeaponsData& weapons) {
    Properties properties;
    properties["IdBattle"] = Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT);
    properties["LevelHashCode"] = stats.HashCode;
    // Total and remaining lives both come from this run's result, so 20 and 17 show a win that
    // cost 3 lives.
    properties["LivesTotal"] = stats.LivesTotal;
    properties["Lives"] = stats.Lives;
    properties["Scores"] = stats.Scores;
    properties["MoneyLevel"] = stats.MoneyLevel;
    properties["MoneyReward"] = stats.MoneyReward;
    properties["IsNewLevel"] = stats.IsNewLevel;
    properties["LevelWeaponsData"] = weapons.ToJson();
    // The balance at this moment, sent beside MoneyReward; whether it already includes the reward
    // depends on when the caller reports the win.
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent("BattleWin", properties);
}

void AnalyticsManager::BattleRestart(const EnemyLevelDatabaseSettings& level, int money, int wave,
                                     BattleState state) {
    // Restart and exit share one builder, so their events carry the same properties and differ
    // only in name.
    BattleLeft("BattleRestart", level, money, wave, state);
}

void AnalyticsManager::BattleExit(const EnemyLevelDatabaseSettings& level, int money, int wave,
                                  BattleState state) {
    BattleLeft("BattleExit", level, money, wave, state);
}

// Carries what BattleLose does, except that the battle state takes the place of the last enemy.
void AnalyticsManager::BattleLeft(std::string_view name, const EnemyLevelDatabaseSettings& level, int money,
                                  int wave, BattleState state) {
    Properties properties;
    properties["IdBattle"] = Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT);
    properties["LevelHashCode"] = level.HashCode;
    properties["LivesTotal"] = level.Lives;
    properties["Wave"] = wave;
    properties["MoneyLevel"] = money;
    properties["BattleState"] = BattleStateName(state);
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent(name, properties);
}

void AnalyticsManager::TutorialStep(::TutorialStep step) {
    // The test relies on the enum's order: Complite and whatever is declared after it are dropped,
    // so a new step that should be reported belongs before it. The leading :: is needed because
    // this method's name hides the enum's inside the class.
    if (step >= ::TutorialStep::Complite) {
        return;
    }
    Properties properties;
    properties["Step"] = TutorialStepName(step);
    LogEvent("TutorialStep", properties);
}

void AnalyticsManager::PlayerMoney(int value, const std::string& data) {
    Properties properties;
    // The change, while PlayerMoney below is the balance: spending 50 out of 200 gives -50 here,
    // and 150 there if the profile was updated first.
    properties["Value"] = value;
    properties["Scene"] = ActiveSceneName();
    properties["Data"] = data;
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    LogEvent("PlayerMoney", properties);
}

void AnalyticsManager::LabUpdate(const UpdateData& updateData) {
    Properties properties;
    properties["Id"] = updateData.Setting.Id;
    properties["Type"] = AbilityTypesName(updateData.Setting.Type);
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent("LabUpdate", properties);
}

void AnalyticsManager::AdClick(AdType type) {
    Properties properties;
    properties["Type"] = AdTypeName(type);
    LogEvent("AdClick", properties);
}

void AnalyticsManager::Notification(const std::string& data) {
    Properties properties;
    properties["Data"] = data;
    LogEvent("Notification", properties);
}

void AnalyticsManager::DailyRewardMessageClick() {
    Client().LogEvent("DailyRewardMessageClick");
}

void AnalyticsManager::DailyBonusCollect() {
    Client().LogEvent("DailyBonusCollect");
}

void AnalyticsManager::ResetEnergyMessageClick() {
    Properties properties;
    // Tells apart energy panels in different scenes; an empty string when no scene is active.
    properties["Scene"] = ActiveSceneName();
    properties["PlayerEnergy"] = _playerManager->Energy();
    properties["PlayerEnergyTotal"] = _playerManager->EnergyTotal();
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    LogEvent("ResetEnergyMessageClick", properties);
}

// The three arguments are sent as given, while energy and money are read now, so a call made after
// the refill reports the refilled energy.
void AnalyticsManager::ResetEnergyPopup(bool isReset, int moneyCost, bool isAd) {
    Properties properties;
    properties["IsReset"] = isReset;
    properties["MoneyCost"] = moneyCost;
    properties["Scene"] = ActiveSceneName();
    properties["PlayerEnergy"] = _playerManager->Energy();
    properties["PlayerEnergyTotal"] = _playerManager->EnergyTotal();
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    properties["IsAd"] = isAd;
    LogEvent("ResetEnergyPopup", properties);
}

// Four of the arguments are plain ints, so a swapped pair would still compile: the local level and
// money come first, then the cloud's.
void AnalyticsManager::CloudSaveLoad(bool isLoad, int levelCurrent, int moneyCurrent, int levelCloud,
                                     int moneyCloud) {
    Properties properties;
    properties["IsLoad"] = isLoad;
    properties["LevelCurrent"] = levelCurrent;
    properties["MoneyCurrent"] = moneyCurrent;
    properties["LevelCloud"] = levelCloud;
    properties["MoneyCloud"] = moneyCloud;
    LogEvent("CloudSaveLoad", properties);
}
