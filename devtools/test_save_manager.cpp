// Storing and reloading the battle test save.
#include "devtools/test_save_manager.h"

#include "battle/battle_manager.h"
#include "battle/cheat_events.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "battle/units_container.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "towers/tower_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/store_error.h"
#include "platform/ui/button.h"

#include <algorithm>
#include <stdexcept>

// Takes a snapshot of the running battle, writes it to a single save slot, and later reopens that
// level and hands the snapshot over. Configure supplies the buttons and Inject the managers; Awake
// needs both, because it asks the popup manager for test mode and hooks the clicks to Save and
// Load. Both directions go through _data, which Data() exposes. Load does not put anything back
// itself: it passes the record to the scene switch in a callback that sends TestSaveLoadedEvent.
void TestSaveManager::Configure(const Settings& settings) {
    if (!settings.Buttons || !settings.Save || !settings.Load) {
        throw std::invalid_argument(
            "TestSaveManager::Configure: the buttons' object and both buttons are needed");
    }
    _settings = settings;
}

void TestSaveManager::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _battleManager = &container.Resolve<BattleManager>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
    _popupManager = &container.Resolve<PopupManager>();
}

void TestSaveManager::Awake() {
    if (!_settings.Buttons) {
        throw std::logic_error("TestSaveManager on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _settings.Buttons->SetActive(_popupManager->IsTestMode());
    _settings.Save->onClick.AddListener([this] { Save(); });
    _settings.Load->onClick.AddListener([this] { Load(); });
}

void TestSaveManager::Save() {
    const EnemyLevelDatabaseSettings* level = _battleManager->CurrentLevel();
    if (!level) {
        Log::Warning("TestSaveManager: the battle has not started; there is nothing to save yet");
        return;
    }
    // Start from an empty record: _data may still hold the towers of an earlier save or load, and
    // the loop below only appends.
    _data = {};
    _data.SceneHashCode = level->HashCode;
    _data.Money = _battleManager->Money();
    _data.Wave = _battleManager->CurrentWave();
    for (const TowerController* tower : _unitsContainer->TowersActive) {
        _data.Towers.push_back(tower->Data());
    }
    Saver::Save(Saver::TEST_SAVE, _data);
    // The wave is stored as the battle counts it and only the log adds one, so a stored 0 is
    // reported as wave 1.
    Log::Info("TestSaveManager: saved level {} with {} money, wave {} and {} towers", level->Name,
              _data.Money, _data.Wave + 1, _data.Towers.size());
}

void TestSaveManager::Load() {
    try {
        // If reading throws, the assignment never happens and _data keeps what it held before.
        _data = Saver::Load<TestSaveData>(Saver::TEST_SAVE);
    } catch (const StoreError& error) {
        Log::Error("TestSaveManager: the test save cannot be read: {}", error.what());
        return;
    }
    // A hash of 0 counts as no stored battle and ends the load without a message, so a level needs
    // a nonzero hash for its save to load.
    if (_data.SceneHashCode == 0) {
        return;
    }
    const auto& levels = _levels->Levels;
    const auto level =
        std::find_if(levels.begin(), levels.end(), [this](const EnemyLevelDatabaseSettings& l) {
            return l.HashCode == _data.SceneHashCode;
        });
    if (level == levels.end()) {
        Log::Error("TestSaveManager: the test save is of level {}, which the campaign does not have",
                   _data.SceneHashCode);
        return;
    }
    // This manager goes with the scene being left, so the callback carries its own copy of the record.
    _sceneSwitchManager->LoadTestLevel(*level,
                                       [data = _data] { EventManager::Send(TestSaveLoadedEvent(data)); });
}
