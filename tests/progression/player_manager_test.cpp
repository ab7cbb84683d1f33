// Player profile over a real store: fresh install, loading, money and level changes with their events,
// store keys and analytics, the open-level and record rules, enemies met, lab purchases and cloud reloads.
#include "tests/progression/project_fixture.h"

#include "battle/enemy_parameters.h"
#include "core/core_events.h"
#include "progression/lab_updates_events.h"
#include "progression/progression_events.h"
#include "progression/update_data.h"

#include <functional>

namespace {

// Runs the player profile inside the full set of project services and checks each change in up to
// four places: the manager's own value, the stored key, the events sent and the analytics reports.
// These lists keep the new values in the order they were announced. The fixture attaches them
// before any test calls StartProject, so the first money and level entries come from loading the
// profile, not from the test's actions. A test that needs an existing profile writes it to the
// store before StartProject.
struct ProfileEvents {
    std::vector<int> Money;
    std::vector<int> Level;
    std::vector<int> NotEnoughMoney;
    std::vector<int> NotEnoughLevel;
    void OnMoney(const ChangePlayerMoneyEvent& e) { Money.push_back(e.NewValue()); }
    void OnLevel(const ChangePlayerLevelEvent& e) { Level.push_back(e.NewValue()); }
    void OnNotEnoughMoney(const NotEnoughPlayerMoneyEvent& e) {
        NotEnoughMoney.push_back(e.NotEnoughmoney());
    }
    void OnNotEnoughLevel(const NotEnoughPlayerLevelEvent& e) {
        NotEnoughLevel.push_back(e.NotEnoughLevel());
    }
};

// Builds a won record whose other fields are fixed, so equal arguments give equal records and a
// test can rebuild the expected one instead of keeping it.
LevelStatsData Won(int hash, int lives, int scores) {
    LevelStatsData data;
    data.HashCode = hash;
    data.Lives = lives;
    data.LivesTotal = 20;
    data.MoneyLevel = 150;
    data.MoneyReward = 80;
    data.Scores = scores;
    data.IsNewLevel = true;
    data.LeaderboardId = "board_" + std::to_string(hash);
    return data;
}

class PlayerManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        // The base SetUp clears the event manager, so the handlers have to be attached after it.
        ProjectFixture::SetUp();
        MakeCampaign(3);
        EventManager::Attach<ChangePlayerMoneyEvent>(&events, &ProfileEvents::OnMoney);
        EventManager::Attach<ChangePlayerLevelEvent>(&events, &ProfileEvents::OnLevel);
        EventManager::Attach<NotEnoughPlayerMoneyEvent>(&events, &ProfileEvents::OnNotEnoughMoney);
        EventManager::Attach<NotEnoughPlayerLevelEvent>(&events, &ProfileEvents::OnNotEnoughLevel);
    }
    // Hash codes follow the campaign: with three levels, Hash(0) to Hash(2) are 1000 to 1002. The
    // index is not checked.
    int Hash(int index) const { return levels.Levels[static_cast<std::size_t>(index)].HashCode; }

    ProfileEvents events;
};

TEST_F(PlayerManagerTest, FreshInstallStartsWithBaseMoneyLevelZeroFullEnergyAndOnlyTheFirstLevelOpen) {
    StartProject();

    EXPECT_EQ(player->Money(), Economy().MoneyBase());
    EXPECT_EQ(player->Level(), 0);
    // The defaults are written and announced at once.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), Economy().MoneyBase());
    // A level of 0 could be mistaken for a missing value, so the presence of the key is checked
    // rather than the number.
    ASSERT_TRUE(Saver::KeyExists(Saver::PLAYER_LEVEL));
    EXPECT_EQ(events.Money, std::vector<int>{Economy().MoneyBase()});
    EXPECT_EQ(events.Level, std::vector<int>{0});

    const LevelStatsData first = player->LoadLevel(Hash(0));
    EXPECT_EQ(first.HashCode, Hash(0));
    EXPECT_EQ(first.Scores, 0);
    // A record with hash code 0 means the level is closed. An open level that was never played
    // returns its own hash with no scores, as the first one does above.
    EXPECT_EQ(player->LoadLevel(Hash(1)).HashCode, 0);
    EXPECT_EQ(player->GetLastOpenLevel(), Hash(0));

    EXPECT_EQ(player->EnergyTotal(), Economy().EnergyBase());
    EXPECT_EQ(player->Energy(), Economy().EnergyBase());
    // Full energy is kept as the absence of this key, not as a stored moment.
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL));
    EXPECT_TRUE(player->EnemiesFound().empty());
}

TEST_F(PlayerManagerTest, StoredProfileIsLoadedAndAnnounced) {
    Saver::Save(Saver::PLAYER_MONEY, 1234);
    Saver::Save(Saver::PLAYER_LEVEL, 3);
    // The record carries the hash of a campaign level, which is how LoadLevel finds it again.
    Saver::Save(Saver::PLAYER_LEVELS_DATA, std::vector<LevelStatsData>{Won(Hash(0), 15, 900)});
    Saver::Save(Saver::ENEMIES_FOUND, std::vector<int>{7, 9});
    StartProject();

    EXPECT_EQ(player->Money(), 1234);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(events.Money, std::vector<int>{1234});
    EXPECT_EQ(events.Level, std::vector<int>{3});
    EXPECT_EQ(player->LoadLevel(Hash(0)), Won(Hash(0), 15, 900));
    EXPECT_EQ(player->EnemiesFound(), (std::vector<int>{7, 9}));
}

TEST_F(PlayerManagerTest, StoredZeroMoneyIsKeptRatherThanReplacedByTheBase) {
    // Zero is a valid balance. Only a missing key may bring the base money, otherwise a player who
    // spent everything would receive it again at the next start.
    Saver::Save(Saver::PLAYER_MONEY, 0);
    StartProject();
    EXPECT_EQ(player->Money(), 0);
}

TEST_F(PlayerManagerTest, FirstWinOpensTheNextLevelAndRaisesTheLevelOnce) {
    StartProject();
    const int base = player->Money();

    // A win takes two calls: this one changes the money and the player level, and AddLevelData
    // stores the record that opens the next campaign level.
    player->OnBattleWin(100, true);
    player->AddLevelData(Won(Hash(0), 18, 700));

    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->Money(), base + 100);
    EXPECT_EQ(player->LoadLevel(Hash(0)).Scores, 700);
    EXPECT_EQ(player->LoadLevel(Hash(1)).HashCode, Hash(1)) << "the level after a won one is open";
    EXPECT_EQ(player->LoadLevel(Hash(2)).HashCode, 0);
    EXPECT_EQ(player->GetLastOpenLevel(), Hash(1));

    player->OnBattleWin(40, false);
    EXPECT_EQ(player->Level(), 1) << "a repeat win never raises the player level";
    EXPECT_EQ(player->Money(), base + 140);
    // The repeat win sends a money event but no level event, so the list ends at 1.
    EXPECT_EQ(events.Level, (std::vector<int>{0, 1}));
    EXPECT_EQ(events.Money, (std::vector<int>{base, base + 100, base + 140}));
}

TEST_F(PlayerManagerTest, EveryLevelWonMakesTheLastLevelTheLastOpenOne) {
    StartProject();
    for (int i = 0; i < 3; ++i) {
        player->AddLevelData(Won(Hash(i), 10, 500));
    }
    // No level follows the third, so the answer stays at 1002 instead of running past the end of
    // the campaign.
    EXPECT_EQ(player->GetLastOpenLevel(), Hash(2));
}

TEST_F(PlayerManagerTest, ALevelOutsideTheCampaignIsNeverOpen) {
    StartProject();
    EXPECT_EQ(player->LoadLevel(424242).HashCode, 0);
}

TEST_F(PlayerManagerTest, WinIsInTheStoreAtOnceAndSurvivesAForcedStop) {
    StartProject();
    player->OnBattleWin(250, true);
    player->AddLevelData(Won(Hash(0), 12, 640));
    const int money = player->Money();

    // Nothing is held back for a later flush: reopening the file finds everything.
    Saver::Close();
    // Opening the same folder again also leaves the store open for the components, which are
    // destroyed before the fixture closes it.
    Saver::Open(folder.Path());
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), money);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 1);
    EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA),
              std::vector<LevelStatsData>{Won(Hash(0), 12, 640)});
}

TEST_F(PlayerManagerTest, AddLevelDataStoresTheRecordAsGivenReplacingTheOldOne) {
    StartProject();
    // The second level is recorded first, so the stored order differs from the campaign order and
    // shows where a replacement lands.
    player->AddLevelData(Won(Hash(1), 5, 300));
    player->AddLevelData(Won(Hash(0), 20, 900));
    // The caller merges; a record with lower scores and fewer lives is stored unchanged.
    player->AddLevelData(Won(Hash(1), 2, 100));

    // The new record takes the place of the old one at the front; it is not appended after the
    // record of the first level.
    const std::vector<LevelStatsData> expected{Won(Hash(1), 2, 100), Won(Hash(0), 20, 900)};
    EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA), expected);
    EXPECT_EQ(player->LoadLevel(Hash(1)), Won(Hash(1), 2, 100));
}

TEST_F(PlayerManagerTest, ResetLevelsDataForgetsEveryRecord) {
    StartProject();
    player->AddLevelData(Won(Hash(0), 20, 900));
    player->ResetLevelsData();
    // The key itself is removed, so no empty list stays behind.
    EXPECT_FALSE(Saver::KeyExists(Saver::PLAYER_LEVELS_DATA));
    EXPECT_EQ(player->LoadLevel(Hash(1)).HashCode, 0);
    EXPECT_EQ(player->GetLastOpenLevel(), Hash(0));
}

// One way of changing the money. Amount is the signed change expected in the balance, so purchases
// are negative here although Call passes a positive price. Source is the text expected in the
// report's Data property.
struct MoneyCase {
    const char* Name;
    std::function<void(PlayerManager&)> Call;
    int Amount;
    const char* Source;
};

TEST_F(PlayerManagerTest, EveryMoneyChangeIsStoredAnnouncedAndReportedWithItsSource) {
    const std::vector<MoneyCase> cases{
        {"win", [](PlayerManager& p) { p.OnBattleWin(120, false); }, 120, "OnBattleWin"},
        {"win advert", [](PlayerManager& p) { p.OnBattleWinAdComplete(60); }, 60, "OnBattleWinAdComplete"},
        {"daily", [](PlayerManager& p) { p.OnDailyReward(30); }, 30, "OnDailyReward"},
        {"reminder", [](PlayerManager& p) { p.OnPushReward(200); }, 200, "OnPushReward"},
        {"energy refill", [](PlayerManager& p) { p.OnResetEnergyBuyed(45); }, -45, "OnResetEnergyBuyed"},
        {"bonus item", [](PlayerManager& p) { p.OnBonusMenuItemBuyed(25, "BonusMoney"); }, -25, "BonusMoney"},
    };
    StartProject();
    // All cases run on one player and add up: from the base the balance goes to +120, +180, +210,
    // +410, +365 and +340.
    int expected = player->Money();
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Call(*player);
        expected += c.Amount;
        EXPECT_EQ(player->Money(), expected);
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), expected);
        EXPECT_EQ(events.Money.back(), expected);
        // The log is read from the file again on every pass, so its last PlayerMoney entry belongs
        // to the case just run.
        const nlohmann::ordered_json report = AnalyticsEvents("PlayerMoney").back()["Properties"];
        EXPECT_EQ(report["Value"], c.Amount);
        EXPECT_EQ(report["Data"], c.Source);
        EXPECT_EQ(report["PlayerMoney"], expected) << "reported after the change";
        EXPECT_EQ(report["PlayerLevel"], 0);
    }
    // One report per case also shows that announcing the loaded money at the start writes no
    // report.
    EXPECT_EQ(AnalyticsEvents("PlayerMoney").size(), cases.size());
    // Comparing the dumped text fixes the order of the properties as well as their values.
    EXPECT_EQ(AnalyticsEvents("PlayerMoney").front()["Properties"].dump(),
              R"({"Value":120,"Scene":"","Data":"OnBattleWin","PlayerMoney":)" +
                  std::to_string(Economy().MoneyBase() + 120) + R"(,"PlayerLevel":0})");
}

TEST_F(PlayerManagerTest, WinAsksForTheCloudUploadAndTheReviewPrompt) {
    // One level below the minimum, so the single first win below is what reaches it.
    Saver::Save(Saver::PLAYER_LEVEL, Economy().AppReviewMinPlayerLevel() - 1);
    StartProject();
    popups->SetTestMode(true);

    player->OnBattleWin(10, true);

    EXPECT_TRUE(popups->CanShowAppReview()) << "the new level reaches the review prompt's minimum";
    // Not signed in to the game service, so the upload ends at its check.
    EXPECT_EQ(popups->LogText(), "GPGS SaveData error: Not Authenticated\n\n");
}

TEST_F(PlayerManagerTest, RefusalsSendWhatIsMissing) {
    StartProject();
    const int money = player->Money();
    EXPECT_TRUE(player->IsEnoughMoney(money));
    EXPECT_FALSE(player->IsEnoughMoney(money + 1));
    EXPECT_TRUE(player->IsEnoughLevel(0));
    EXPECT_FALSE(player->IsEnoughLevel(2));

    // The first argument is the full price. The event carries only the shortfall, 70, which is the
    // price less the balance.
    player->NoEnoughMoneyEvent(money + 70, "LabBuyButton");
    player->NoEnoughLevelEvent(3);
    EXPECT_EQ(events.NotEnoughMoney, std::vector<int>{70});
    EXPECT_EQ(events.NotEnoughLevel, std::vector<int>{3});
    // A refusal only informs; the balance stays as it was.
    EXPECT_EQ(player->Money(), money);
}

TEST_F(PlayerManagerTest, AnEnemyKindMetTwiceIsStoredOnce) {
    StartProject();
    EnemyParameters tank;
    tank.HashCode = 77;
    EnemyParameters plane;
    // Hash codes may be negative, and the list keeps the order of first meeting rather than
    // sorting.
    plane.HashCode = -5;
    player->TryFoundEnemy(tank);
    player->TryFoundEnemy(plane);
    player->TryFoundEnemy(tank);
    EXPECT_EQ(player->EnemiesFound(), (std::vector<int>{77, -5}));
    EXPECT_EQ(Saver::LoadList<int>(Saver::ENEMIES_FOUND), (std::vector<int>{77, -5}));
}

TEST_F(PlayerManagerTest, BoughtLabUpgradeIsPaidAndAnEnergyUpgradeRaisesTheCapacity) {
    StartProject();
    popups->SetTestMode(true);
    const int money = player->Money();
    UpdateData energy;
    energy.Setting.Type = AbilityTypes::EnergyAdd;
    // The fraction makes the conversion visible: 2.9 adds 2 units of capacity, where rounding
    // would add 3.
    energy.Setting.Values = {2.9f};
    energy.Setting.Price = 300;
    energy.Setting.Id = "Player_EnergyAdd_0";
    UpdateData damage;
    damage.Setting.Type = AbilityTypes::DamageInc;
    damage.Setting.Values = {15.0f};
    damage.Setting.Price = 50;
    damage.Setting.Id = "MachineGun_DamageInc_0";

    EventManager::Send(LabUpdateBuyedEvent(energy));
    EventManager::Send(LabUpdateBuyedEvent(damage));

    EXPECT_EQ(player->EnergyTotal(), Economy().EnergyBase() + 2) << "the value is truncated";
    // Both prices are taken, 300 and 50, although only the first upgrade touches the energy.
    EXPECT_EQ(player->Money(), money - 350);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), money - 350);
    const std::vector<nlohmann::ordered_json> reports = AnalyticsEvents("PlayerMoney");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["Properties"]["Value"], -300);
    EXPECT_EQ(reports[0]["Properties"]["Data"], "Player_EnergyAdd_0");
    EXPECT_EQ(reports[1]["Properties"]["Data"], "MachineGun_DamageInc_0");
    // Each purchase asks for its own upload, so the message of the failed check appears twice.
    EXPECT_EQ(popups->LogText(), std::string("GPGS SaveData error: Not Authenticated\n\n") +
                                     "GPGS SaveData error: Not Authenticated\n\n");
}

TEST_F(PlayerManagerTest, DisabledProfileNoLongerPaysForLabUpgrades) {
    StartProject();
    const int money = player->Money();
    UpdateData damage;
    damage.Setting.Price = 50;
    // Once disabled, the manager must no longer react to purchases; if it did, the balance would
    // drop by 50.
    player->SetEnabled(false);
    EventManager::Send(LabUpdateBuyedEvent(damage));
    EXPECT_EQ(player->Money(), money);
}

TEST_F(PlayerManagerTest, CloudCopyReloadsEveryMirrorAndAnnouncesIt) {
    StartProject();
    player->OnDailyReward(10);
    // These values go straight to the store, as a downloaded copy would, so until the event
    // arrives the manager still holds the base money plus 10.
    Saver::Save(Saver::PLAYER_MONEY, 9000);
    Saver::Save(Saver::PLAYER_LEVEL, 6);
    Saver::Save(Saver::PLAYER_LEVELS_DATA,
                std::vector<LevelStatsData>{Won(Hash(0), 1, 1), Won(Hash(1), 2, 2)});
    Saver::Save(Saver::ENEMIES_FOUND, std::vector<int>{3});
    // This project has no scenes: the game service's restart at the first scene is tested with the service.
    googlePlay->SetEnabled(false);

    EventManager::Send(CloudSaveLoadedEvent{});

    EXPECT_EQ(player->Money(), 9000);
    EXPECT_EQ(player->Level(), 6);
    EXPECT_EQ(events.Money.back(), 9000);
    EXPECT_EQ(events.Level.back(), 6);
    // Records for the first two levels open the third, which shows that the level records were
    // read again along with the money.
    EXPECT_EQ(player->GetLastOpenLevel(), Hash(2));
    EXPECT_EQ(player->EnemiesFound(), std::vector<int>{3});
}

} // namespace
