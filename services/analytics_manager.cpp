// Analytics events and their properties, written as JSON lines.
#include "services/analytics_manager.h"

#include "battle/enemy_level_database_settings.h"
#include "core/saver.h"
#include "progression/level_stats_data.h"
#include "progression/player_manager.h"
#include "services/level_weapons_data.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <fmt/format.h>

#include <fstream>
#include <random>

namespace {

std::string ActiveSceneName() {
    const Scene* scene = Engine::Current().ActiveScene();
    return scene ? scene->Name() : std::string{};
}

} // namespace

void AnalyticsManager::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
}

// The folder is looked up at every event: the save may be opened after this service starts.
void AnalyticsManager::LogEvent(std::string_view name, const Properties& properties) {
    const std::filesystem::path& folder = Saver::SAVE_SETTINGS.DataFolder;
    if (folder.empty()) {
        Log::Error(
            "AnalyticsManager: the save is not open, so there is no data folder; event '{}' is dropped",
            name);
        return;
    }
    const std::filesystem::path file = folder / FileName;
    Properties line;
    line["Event"] = name;
    line["Properties"] = properties;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    out.flush();
    if (!out) {
        // The game carries on whatever becomes of its analytics.
        Log::Error("AnalyticsManager: could not append event '{}' to {}", name, file.string());
    }
}

// Made from the system's entropy rather than the game's seeded random, so seeded runs stay the same; an id
// that cannot be kept is still shown for this run.
std::string AnalyticsManager::GetDeviceId() const {
    const std::filesystem::path& folder = Saver::SAVE_SETTINGS.DataFolder;
    if (folder.empty()) {
        return {};
    }
    const std::filesystem::path file = folder / DeviceIdFileName;
    std::string id;
    if (std::ifstream in(file, std::ios::binary); in && std::getline(in, id) && !id.empty()) {
        return id;
    }
    std::random_device entropy;
    id = fmt::format("{:08x}{:08x}", entropy(), entropy());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    if (!out) {
        Log::Error("AnalyticsManager: could not keep the device identifier in {}", file.string());
    }
    return id;
}

void AnalyticsManager::AuthorsMenuClick() {
    LogEvent("AuthorsMenuClick", Properties::object());
}

void AnalyticsManager::LanguageClick(const std::string& oldLanguage, const std::string& newLanguage) {
    Properties properties;
    properties["OldLanguage"] = oldLanguage;
    properties["NewLanguage"] = newLanguage;
    LogEvent("LanguageClick", properties);
}

void AnalyticsManager::BattleLoaded(int levelHashCode) {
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
    properties["LivesTotal"] = stats.LivesTotal;
    properties["Lives"] = stats.Lives;
    properties["Scores"] = stats.Scores;
    properties["MoneyLevel"] = stats.MoneyLevel;
    properties["MoneyReward"] = stats.MoneyReward;
    properties["IsNewLevel"] = stats.IsNewLevel;
    properties["LevelWeaponsData"] = weapons.ToJson();
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    properties["PlayerEnergy"] = _playerManager->Energy();
    LogEvent("BattleWin", properties);
}

void AnalyticsManager::BattleRestart(const EnemyLevelDatabaseSettings& level, int money, int wave,
                                     BattleState state) {
    BattleLeft("BattleRestart", level, money, wave, state);
}

void AnalyticsManager::BattleExit(const EnemyLevelDatabaseSettings& level, int money, int wave,
                                  BattleState state) {
    BattleLeft("BattleExit", level, money, wave, state);
}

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
    if (step >= ::TutorialStep::Complite) {
        return;
    }
    Properties properties;
    properties["Step"] = TutorialStepName(step);
    LogEvent("TutorialStep", properties);
}

void AnalyticsManager::PlayerMoney(int value, const std::string& data) {
    Properties properties;
    properties["Value"] = value;
    properties["Scene"] = ActiveSceneName();
    properties["Data"] = data;
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    LogEvent("PlayerMoney", properties);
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
    LogEvent("DailyRewardMessageClick", Properties::object());
}

void AnalyticsManager::DailyBonusCollect() {
    LogEvent("DailyBonusCollect", Properties::object());
}

void AnalyticsManager::ResetEnergyMessageClick() {
    Properties properties;
    properties["Scene"] = ActiveSceneName();
    properties["PlayerEnergy"] = _playerManager->Energy();
    properties["PlayerEnergyTotal"] = _playerManager->EnergyTotal();
    properties["PlayerMoney"] = _playerManager->Money();
    properties["PlayerLevel"] = _playerManager->Level();
    LogEvent("ResetEnergyMessageClick", properties);
}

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
