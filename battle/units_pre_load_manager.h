// Fills the battle's pools when the battle starts, from the level's waves, so the first waves create nothing.
#pragma once

#include "platform/engine/component.h"

class EnemiesDatabaseSettings;
class LabUpdatesManager;
class SceneSwitchManager;
class TowerGroupsDatabase;
class UnitsContainer;

class UnitsPreLoadManager : public Component {
public:
    void Inject(const Container& container) override;

    // Once, by the battle controller at the start of the battle: towers, then enemies.
    void Create();

private:
    void CreateTowers();
    void CreateEnemies();

    UnitsContainer* _unitsContainer = nullptr;
    const SceneSwitchManager* _sceneSwitchManager = nullptr;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    const LabUpdatesManager* _labUpdatesManager = nullptr;
    int _countTowers = 1;
    int _enemyExplosionCount = 3;
    int _startVfxPreLoadCount = 3;
    int _endVfxPreLoadCount = 3;
};
