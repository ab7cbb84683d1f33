// The battle test save of a development build: one button stores the running battle's level, money, wave
// and towers under TEST_SAVE, the other loads that level again and puts them back. The buttons show only
// in developer mode.
#pragma once

#include "battle/test_save_data.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class BattleManager;
class Button;
class EnemyLevelsDatabaseSettings;
class GameObject;
class PopupManager;
class SceneSwitchManager;
class UnitsContainer;

class TestSaveManager : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* Buttons = nullptr; // the object holding both buttons
        Button* Save = nullptr;
        Button* Load = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Save();
    // Nothing happens while nothing is stored; a record that cannot be read is reported and changes nothing.
    void Load();
    const TestSaveData& Data() const { return _data; }

protected:
    void Awake() override;

private:
    UnitsContainer* _unitsContainer = nullptr;
    BattleManager* _battleManager = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    PopupManager* _popupManager = nullptr;
    Settings _settings;
    TestSaveData _data;
};
