// The project services of a running game over a real store in a temporary folder, with hand-driven clocks
// and the shipped economy settings: the ground the profile and battle tests stand on.
#pragma once

#include "battle/enemy_levels_database_settings.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "menus/popup_manager.h"
#include "progression/ad_manager.h"
#include "progression/daily_bonus_manager.h"
#include "progression/game_database.h"
#include "progression/lab_updates_manager.h"
#include "progression/notification_manager.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scripted_game_service.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service.h"
#include "platform/services/notification_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

// The store stays open until the engine has destroyed every component, so leaving a battle in teardown
// still finds it.
class OpenSave {
public:
    explicit OpenSave(const TempDir& folder) { Saver::Open(folder.Path()); }
    ~OpenSave() { Saver::Close(); }
    OpenSave(const OpenSave&) = delete;
    OpenSave& operator=(const OpenSave&) = delete;
};

// The local platform services of one test: a scripted advert provider, the notification file in the test's
// folder and a scripted game service (signed out unless a test scripts a sign-in), put back to the process
// defaults afterwards.
class LocalServices {
public:
    explicit LocalServices(const TempDir& folder) {
        AdService::Set(&ads);
        notifications.SetFolder(folder.Path());
        NotificationService::Set(&notifications);
        GameService::Set(&gameService);
    }
    ~LocalServices() {
        AdService::Set(nullptr);
        NotificationService::Set(nullptr);
        GameService::Set(nullptr);
    }
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    LocalAdService ads;
    LocalNotificationService notifications;
    ScriptedGameService gameService;
};

class ProjectFixture : public testing::Test {
protected:
    void SetUp() override { EventManager::Clear(); }
    void TearDown() override { EventManager::Clear(); }

    // A campaign of `count` levels with distinct hash codes, each played in the scene "Battle".
    void MakeCampaign(int count) {
        levels.Levels.clear();
        for (int i = 0; i < count; ++i) {
            EnemyLevelDatabaseSettings level;
            level.HashCode = 1000 + i;
            level.Name = "level_" + std::to_string(i + 1);
            level.Scene = "Battle";
            levels.Levels.push_back(level);
        }
    }

    // The services as the project context makes them: created together, injected, then woken in order.
    void StartProject() {
        GameObject& root = engine.ProjectScene().CreateGameObject("ProjectContext", nullptr, false);
        timeManager = &Add<TimeManager>(root);
        sceneSwitch = &Add<SceneSwitchManager>(root);
        tutorial = &Add<TutorialManager>(root);
        audio = &Add<AudioManager>(root);
        analytics = &Add<AnalyticsManager>(root);
        analytics->SetApiKey(content.AnalyticsKey);
        popups = &Add<PopupManager>(root);
        googlePlay = &Add<GooglePlayManager>(root);
        lab = &Add<LabUpdatesManager>(root);
        player = &Add<PlayerManager>(root);
        adManager = &Add<AdManager>(root);
        dailyBonus = &Add<DailyBonusManager>(root);
        notificationManager = &Add<NotificationManager>(root);
        container.BindInstance(content.Economy);
        container.BindInstance(content.Ads);
        container.BindInstance(levels);
        container.InjectGameObject(root);
        root.SetActive(true);
    }

    const GameDatabase& Economy() const { return content.Economy; }

    // After StartProject: the player has finished the tutorial.
    void CompleteTutorial() {
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        tutorial->TryLevelTutorial();
    }

    // Every analytics event written so far, in order, with properties in the order they were added.
    std::vector<nlohmann::ordered_json> AnalyticsEvents() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(folder.Path() / AnalyticsManager::FileName);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::ordered_json::parse(line));
        }
        return events;
    }
    std::vector<nlohmann::ordered_json> AnalyticsEvents(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (nlohmann::ordered_json& event : AnalyticsEvents()) {
            if (event["Event"] == name) {
                found.push_back(std::move(event));
            }
        }
        return found;
    }

    TempDir folder;
    FakeClock clock;
    OpenSave save{folder};
    LocalServices services{folder};
    ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
    EnemyLevelsDatabaseSettings levels;
    Engine engine;
    Container container{engine.ProjectScene(), nullptr};

    TimeManager* timeManager = nullptr;
    SceneSwitchManager* sceneSwitch = nullptr;
    TutorialManager* tutorial = nullptr;
    AudioManager* audio = nullptr;
    AnalyticsManager* analytics = nullptr;
    PopupManager* popups = nullptr;
    GooglePlayManager* googlePlay = nullptr;
    LabUpdatesManager* lab = nullptr;
    PlayerManager* player = nullptr;
    AdManager* adManager = nullptr;
    DailyBonusManager* dailyBonus = nullptr;
    NotificationManager* notificationManager = nullptr;

private:
    template <class T> T& Add(GameObject& root) {
        T& component = root.AddComponent<T>();
        container.BindInstance(component);
        return component;
    }
};
