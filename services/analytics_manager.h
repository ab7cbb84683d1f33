// Product analytics: gameplay and economy events, each an event name with named properties, handed to the
// analytics client, which keeps them as JSON lines in the data folder.
#pragma once

#include "battle/battle_state.h"
#include "progression/ad_type.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/component.h"
#include "platform/services/analytics_client.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class EnemyLevelDatabaseSettings;
class PlayerManager;
struct LevelStatsData;
struct LevelWeaponsData;
class UpdateData;

class AnalyticsManager : public Component {
public:
    static constexpr std::string_view FileName = AnalyticsClient::FileName;
    static constexpr std::string_view DeviceIdFileName = AnalyticsClient::DeviceIdFileName;

    // The analytics project key, from the content's economy settings.
    void SetApiKey(std::string apiKey) { _apiKey = std::move(apiKey); }

    void Inject(const Container& container) override;
    void Awake() override;

    // The identifier players quote to support; empty when the save is not open.
    std::string GetDeviceId();
    void AuthorsMenuClick();
    void LanguageClick(const std::string& oldLanguage, const std::string& newLanguage);

    // A battle scene started; it numbers the battle that the later events of the battle carry.
    void BattleLoaded(int levelHashCode);
    // The last life was lost.
    void BattleLose(const EnemyLevelDatabaseSettings& level, int money, int wave,
                    const std::string& lastEnemyId);
    // A win, with this run's result before the merge with the stored one.
    void BattleWin(const LevelStatsData& stats, const LevelWeaponsData& weapons);
    // A restart or an exit from the pause or lose menu.
    void BattleRestart(const EnemyLevelDatabaseSettings& level, int money, int wave, BattleState state);
    void BattleExit(const EnemyLevelDatabaseSettings& level, int money, int wave, BattleState state);
    // Steps are reported only while the tutorial runs.
    void TutorialStep(::TutorialStep step);
    // A player-money change by the profile: the signed amount and where it came from.
    void PlayerMoney(int value, const std::string& data);
    // A lab upgrade was bought and recorded.
    void LabUpdate(const UpdateData& updateData);
    // An advert offer was pressed, before the advert plays.
    void AdClick(AdType type);
    // The game was opened from a notification carrying `data`.
    void Notification(const std::string& data);
    void DailyRewardMessageClick();
    void DailyBonusCollect();
    // The refill button of an energy panel.
    void ResetEnergyMessageClick();
    // The refill popup closed, or energy was refilled for money or by an advert.
    void ResetEnergyPopup(bool isReset, int moneyCost, bool isAd);
    // The cloud popup was answered: load the cloud copy (true) or keep the local progress, with both sides'
    // player level and money.
    void CloudSaveLoad(bool isLoad, int levelCurrent, int moneyCurrent, int levelCloud, int moneyCloud);

private:
    using Properties = nlohmann::ordered_json; // properties keep the order they are added in

    void LogEvent(std::string_view name, const Properties& properties);
    void Init();
    // Initialises first when needed, then points the client at the store's folder: the save may be opened
    // after this service starts.
    AnalyticsClient& Client();
    void BattleLeft(std::string_view name, const EnemyLevelDatabaseSettings& level, int money, int wave,
                    BattleState state);

    PlayerManager* _playerManager = nullptr;
    std::string _apiKey;
    AnalyticsClient* _client = nullptr;
    bool _isInit = false;
};
