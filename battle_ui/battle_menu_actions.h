// What the pause, lose and win menus do with the battle: play the level again, go on to the next one, or
// leave it, each behind the loading picture and checked against the energy a new battle needs.
#pragma once

#include "platform/engine/object_ref.h"

#include <functional>
#include <vector>

class AnalyticsManager;
class BattleManager;
class Container;
class EnemyLevelDatabaseSettings;
class EnemyLevelsDatabaseSettings;
class GameObject;
class PlayerManager;
class PopupManager;
class SceneSwitchManager;

class BattleMenuActions {
public:
    using Close = std::function<void()>;

    void Inject(const Container& container);

    // Without energy the refill popup opens over the menu instead; with it the level loads again and close
    // runs once loading has started. The battle is reported when one is given.
    void Restart(const BattleManager* battle, Close close);
    // The level after the battle's in campaign order, none after the last one.
    const EnemyLevelDatabaseSettings* NextLevel() const;
    void LoadNextLevel(Close close);
    // Back to the main menu, reporting the battle when one is given.
    void Leave(const BattleManager* battle, Close close);
    // The way out of a battle, to the main menu.
    void LoadMainMenu(Close close);
    // Opens the battle report over the menu.
    void ShowReport();
    // The energy marks on a menu's buttons show only where leaving the battle costs energy.
    static void ShowEnergyIcons(const std::vector<ObjectRef<GameObject>>& icons, const BattleManager* battle);

private:
    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    PopupManager* _popupManager = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
};
