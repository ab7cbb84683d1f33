// The level list's panels, built once per visit and refreshed in place.
#include "menus/levels/battle_sub_menu.h"

#include "battle/enemy_levels_database_settings.h"
#include "core/event_manager.h"
#include "core/instantiator_extensions.h"
#include "menus/levels/level_button.h"
#include "menus/levels/play_button.h"
#include "menus/levels/sub_battle_controller.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/snapping_scroll_list.h"

#include <stdexcept>

// Fills the level list with one panel per level and passes the chosen level on to the play button.
// ConfigureBattle and Inject must come before Init, whose SetLevels creates the panels once and
// later gives the same panels fresh statistics. _levels runs in reverse database order. A chosen
// panel calls SetScene, which stores its level in _level; the cheat handler changes that level's
// data and redraws the list.
void BattleSubMenu::ConfigureBattle(BattleSettings settings) {
    if (!settings.LevelButtonTemplate.IsValid() || !settings.SubBattleController || !settings.Play) {
        throw std::invalid_argument(
            "BattleSubMenu::ConfigureBattle: the panel template, the list controller and the play button are "
            "needed");
    }
    _settings = std::move(settings);
}

void BattleSubMenu::Inject(const Container& container) {
    SubMenu::Inject(container);
    _levelsDatabase = &container.Resolve<EnemyLevelsDatabaseSettings>();
    _playerManager = &container.Resolve<PlayerManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _instantiator.emplace(container);
}

void BattleSubMenu::Init() {
    SetLevels();
}

void BattleSubMenu::SetLevels() {
    if (!_settings.SubBattleController) {
        throw std::logic_error("BattleSubMenu on \"" + GetGameObject().Name() + "\" was not configured");
    }
    SubBattleController& controller = *_settings.SubBattleController;
    const auto& levels = _levelsDatabase->Levels;
    const int count = static_cast<int>(levels.size());
    if (_levels.empty()) {
        RectTransform* content = controller.Scroll().Content();
        if (!content) {
            throw std::logic_error("BattleSubMenu: the level list has no content to put the panels in");
        }
        // With three levels the panels are made for indices 2, 1, 0. Each must already be under
        // the content when Set runs, because LevelButton works out its number from its sibling
        // index.
        for (int i = count - 1; i >= 0; --i) {
            LevelButton& button = InstantiatorExtensions::Instantiate<LevelButton>(
                *_instantiator, _settings.LevelButtonTemplate, content->GetTransform());
            _levels.push_back(&button);
            button.Set(controller, _playerManager->LoadLevel(levels[static_cast<std::size_t>(i)].HashCode));
        }
        return;
    }
    // Mirrors the building order: with three levels, panel 0 gets level 2. The test against count
    // keeps the index from going below zero.
    for (int k = 0; k < static_cast<int>(_levels.size()) && k < count; ++k) {
        _levels[static_cast<std::size_t>(k)]->Set(
            controller, _playerManager->LoadLevel(levels[static_cast<std::size_t>(count - 1 - k)].HashCode));
    }
}

void BattleSubMenu::OnEnable() {
    SubMenu::OnEnable();
    EventManager::Attach<LevelStatChangedByCheatEvent>(this, &BattleSubMenu::OnLevelStatChangedByCheat);
    if (_tutorialManager && _tutorialManager->NextStep(&_tutorialManager->ShowBattleMenuSteps())) {
        _settings.Play->ShowTutorPoint();
    }
}

void BattleSubMenu::OnDisable() {
    EventManager::Detach<LevelStatChangedByCheatEvent>(this, &BattleSubMenu::OnLevelStatChangedByCheat);
}

// A locked level is chosen with no level: there is nothing to edit then.
void BattleSubMenu::OnLevelStatChangedByCheat(const LevelStatChangedByCheatEvent& evt) {
    if (!_level) {
        return;
    }
    // The deletion runs for either kind of event. If it returns false and the event opens the
    // level, a record with just the hash is added, since a non-zero hash is what LevelButton takes
    // as unlocked.
    if (!_playerManager->DeleteLevelData(_level->HashCode) && evt.IsOpened()) {
        LevelStatsData empty;
        empty.HashCode = _level->HashCode;
        _playerManager->AddLevelData(empty);
    }
    SetLevels();
}

// A locked panel passes a null level, which also turns the cheat handler into a no-op.
void BattleSubMenu::SetScene(bool isActive, const EnemyLevelDatabaseSettings* level) {
    _level = level;
    _settings.Play->Set(isActive, level);
}
