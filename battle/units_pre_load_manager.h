// Fills the battle's pools when the battle starts, from the level's waves, so the first waves create nothing.
#pragma once

#include "platform/engine/component.h"

class EnemiesDatabaseSettings;
class SceneSwitchManager;
class UnitsContainer;

class UnitsPreLoadManager : public Component {
public:
    void Inject(const Container& container) override;

    // Once, by the battle controller at the start of the battle.
    void Create();

private:
    void CreateEnemies();

    UnitsContainer* _unitsContainer = nullptr;
    const SceneSwitchManager* _sceneSwitchManager = nullptr;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    int _enemyExplosionCount = 3;
    int _startVfxPreLoadCount = 3;
    int _endVfxPreLoadCount = 3;
};
