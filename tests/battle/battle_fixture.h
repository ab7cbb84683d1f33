// A headless battle field for the battle tests: a battle started through scene switching on the real project
// services and battle controller, with the unit pools, registered health-bar and effect templates, roads,
// and enemy kinds with bare templates.
#pragma once

#include "tests/battle/battle_manager_fixture.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_line_settings.h"
#include "battle/isometric_unit.h"

#include "platform/engine/math/vector2.h"
#include "platform/engine/template.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EnemyController;
class RoadController;
class RoadsContainer;
class UnitsContainer;
class UnitsPreLoadManager;

// Sprite ids "s<sector>f<frame>".
IsometricUnit::ViewTable MakeViews(int sectors, int frames);

struct RoadLayout {
    std::vector<Vector2> Points;
    float OffsetMax = 1.0f;
    float OffsetDelta = 0.25f;
    int NoRepeatOffsetCount = 3;
};

class BattleFixture : public BattleManagerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Seconds of one frame step; a power of two keeps the arithmetic of the tests exact.
    void SetFrameTime(float seconds);

    // Builds the roads container with one road per layout; call once, before the battle begins.
    void BuildRoads(const std::vector<RoadLayout>& roads);
    // Starts the battle of a one-level campaign. Unless waves are given, its one wave holds scouts enough
    // that the tests' kills and escapes never end it.
    void Begin(std::vector<EnemyWaveSettings> waves = {});
    // A new enemy kind in the catalogue (which is reserved, so the lines' pointers stay valid).
    const EnemyKind& AddKind(const std::string& id, EnemyType type = EnemyType::Ground,
                             float ballisticArmor = 0.0f, float energyArmor = 0.0f, float speed = 1.0f);
    EnemyLineSettings SpawnLine(const EnemyKind& kind, float lives = 100.0f, int road = 0) const;
    EnemyController& Spawn(const EnemyKind& kind, float lives = 100.0f, int road = 0);
    RoadController& Road(int index) const;

    // Copies of an effect template among the pooled explosions: playing, and in all.
    int ActiveEffects(const std::string& templateName) const;
    int AllEffects(const std::string& templateName) const;

    EnemiesDatabaseSettings database;
    UnitsContainer* units = nullptr;
    RoadsContainer* roads = nullptr;
    UnitsPreLoadManager* preLoader = nullptr;
    const EnemyKind* scout = nullptr;
    std::map<std::int32_t, Template> enemyTemplates;
    IsometricUnit::ViewTable views = MakeViews(8, 10);
};
