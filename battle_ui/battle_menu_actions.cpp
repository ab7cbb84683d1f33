// Restart, next level and leave for the battle menus.
#include "battle_ui/battle_menu_actions.h"

#include "battle/battle_manager.h"
#include "battle/enemy_levels_database_settings.h"
#include "core/scene_switch_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "menus/popup_setups.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"

// Carries out what the battle menus offer: it checks the player's energy where a battle is about
// to start, hands the scene switch and the menu's close callback to the scene switch manager, and
// reports a restarted or abandoned battle to analytics. Inject must run before anything but the
// static ShowEnergyIcons.
void BattleMenuActions::Inject(const Container& container) {
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
}

void BattleMenuActions::Restart(const BattleManager* battle, Close close) {
    if (!_playerManager->HasEnergy()) {
        // close is dropped without being called, so the menu stays open beneath the popup.
        _popupManager->ShowResetEnergyPopup(true);
        return;
    }
    _sceneSwitchManager->LoadLevel(_sceneSwitchManager->Level(), std::move(close));
    // Runs after the switch was requested, so the battle must still exist when LoadLevel returns.
    if (battle && battle->CurrentLevel()) {
        _analyticsManager->BattleRestart(*battle->CurrentLevel(), battle->Money(), battle->CurrentWave(),
                                         battle->BattleState());
    }
}

const EnemyLevelDatabaseSettings* BattleMenuActions::NextLevel() const {
    const EnemyLevelDatabaseSettings* current = _sceneSwitchManager->Level();
    const auto& levels = _levels->Levels;
    // Writing i + 1 on the left avoids size() - 1, which would wrap around for an empty list. With
    // three levels i takes 0 and 1, so the last level finds no match and gives null.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        // Compares addresses, so the current level must be an element of this very list; an equal
        // copy would not match.
        if (&levels[i] == current) {
            return &levels[i + 1];
        }
    }
    return nullptr;
}

void BattleMenuActions::LoadNextLevel(Close close) {
    const EnemyLevelDatabaseSettings* next = NextLevel();
    // Decided before the energy check, so finishing the last level leads to the main menu even
    // without energy.
    if (!next) {
        LoadMainMenu(std::move(close));
        return;
    }
    if (!_playerManager->HasEnergy()) {
        _popupManager->ShowResetEnergyPopup(true);
        return;
    }
    _sceneSwitchManager->LoadLevel(next, std::move(close));
}

void BattleMenuActions::Leave(const BattleManager* battle, Close close) {
    LoadMainMenu(std::move(close));
    if (battle && battle->CurrentLevel()) {
        _analyticsManager->BattleExit(*battle->CurrentLevel(), battle->Money(), battle->CurrentWave(),
                                      battle->BattleState());
    }
}

void BattleMenuActions::LoadMainMenu(Close close) {
    _sceneSwitchManager->LoadMainMenu(std::move(close));
}

void BattleMenuActions::ShowReport() {
    // A null or differently typed popup makes the cast null, and nothing is shown.
    if (auto* report = dynamic_cast<PopupSetup::Plain*>(_popupManager->Instantiate(PopupKind::ReportPopup))) {
        report->Show();
    }
}

void BattleMenuActions::ShowEnergyIcons(const std::vector<ObjectRef<GameObject>>& icons,
                                        const BattleManager* battle) {
    // Without a battle every icon is hidden.
    const bool useEnergy = battle && battle->IsUseEnergy();
    for (const ObjectRef<GameObject>& icon : icons) {
        if (GameObject* object = icon.Get()) {
            object->SetActive(useEnergy);
        }
    }
}
