// The level-selection tab: one panel per level in a snapping list (the last level first, so the first level
// is at the right end) and the play button for the chosen one.
#pragma once

#include "menus/sub_menu.h"

#include "platform/di/instantiator.h"
#include "platform/engine/template.h"

#include <optional>
#include <vector>

class EnemyLevelDatabaseSettings;
class EnemyLevelsDatabaseSettings;
class LevelButton;
class LevelStatChangedByCheatEvent;
class PlayButton;
class PlayerManager;
class SubBattleController;
class TutorialManager;

class BattleSubMenu : public SubMenu {
public:
    // Editor values; set before the object wakes.
    struct BattleSettings {
        Template LevelButtonTemplate; // its root carries a LevelButton
        ::SubBattleController* SubBattleController = nullptr;
        ::PlayButton* Play = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void ConfigureBattle(BattleSettings settings);
    void Inject(const Container& container) override;

    // Builds the panels the first time and refreshes them afterwards.
    void Init();
    void SetScene(bool isActive, const EnemyLevelDatabaseSettings* level);

    const std::vector<LevelButton*>& Levels() const { return _levels; }
    const EnemyLevelDatabaseSettings* Level() const { return _level; }
    ::PlayButton& PlayButton() const { return *_settings.Play; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLevels();
    void OnLevelStatChangedByCheat(const LevelStatChangedByCheatEvent& evt);

    const EnemyLevelsDatabaseSettings* _levelsDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    std::optional<Instantiator> _instantiator;
    BattleSettings _settings;
    std::vector<LevelButton*> _levels;
    const EnemyLevelDatabaseSettings* _level = nullptr;
};
