// Towers on the battle field of the battle tests: a tower catalogue and lab catalogue bound in the project,
// tower templates registered under the tower's id, build spots as plain scene objects, and enemies that stand
// where the test puts them.
#pragma once

#include "tests/support/battle_fixture.h"

#include "progression/updates_database_settings.h"
#include "towers/tower_groups_database.h"
#include "towers/tower_parameters.h"

#include "platform/engine/math/vector2.h"

#include <string>

class EnemyController;
class TowerController;

class TowerFixture : public BattleFixture {
protected:
    void SetUp() override;

    // A tower record of the catalogue: ballistic, radius 5, fires twice a second, turns 360 degrees a second,
    // fires within 10 degrees of its target, shoots at once; the test adjusts it before registering.
    TowerParameters MakeParameters(const std::string& id) const;
    // Adds the record to the catalogue (a group of its own) and registers a template for it.
    const TowerParameters& AddMachineGun(TowerParameters parameters);
    const TowerParameters& AddShotgun(TowerParameters parameters, float angleFire, float distColideMax);
    // The tower's chain is open in the lab from the start.
    void Unlock(const TowerParameters& parameters);

    // A built tower on a spot at pos.
    TowerController& Build(const TowerParameters& parameters, Vector2 pos);
    // A standing enemy of the kind at pos.
    EnemyController& Place(const EnemyKind& kind, Vector2 pos, float lives = 1000.0f);
    // Hit points left, as the enemy's health bar keeps them.
    static float Hp(const EnemyController& enemy);
    void Frames(int count) { engine.RunFrames(count); }
    void SetTimeScale(float scale) { engine.GetTime().timeScale = scale; }

    TowerGroupsDatabase towers;
    UpdatesDatabaseSettings updates;
};
