// A headless battle field for the battle tests: a real engine, container and instantiator, roads, the unit
// pools with registered health-bar and effect templates, and enemy kinds with bare templates.
#pragma once

#include "battle/enemies_database_settings.h"
#include "battle/enemy_line_settings.h"
#include "battle/isometric_unit.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EnemyController;
class RoadController;
class RoadsContainer;
class UnitsContainer;

// Sprite ids "s<sector>f<frame>".
IsometricUnit::ViewTable MakeViews(int sectors, int frames);

struct RoadLayout {
    std::vector<Vector2> Points;
    float OffsetMax = 1.0f;
    float OffsetDelta = 0.25f;
    int NoRepeatOffsetCount = 3;
};

class BattleFixture : public testing::Test {
protected:
    BattleFixture();
    ~BattleFixture() override;

    // Seconds of one frame step; a power of two keeps the arithmetic of the tests exact.
    void SetFrameTime(float seconds);
    void RunSeconds(float seconds);

    // Builds the roads container with one road per layout; call once, before making enemies.
    void BuildRoads(const std::vector<RoadLayout>& roads);
    // A new enemy kind in the catalogue (which is reserved, so the lines' pointers stay valid).
    const EnemyKind& AddKind(const std::string& id, EnemyType type = EnemyType::Ground,
                             float ballisticArmor = 0.0f, float energyArmor = 0.0f, float speed = 1.0f);
    EnemyLineSettings Line(const EnemyKind& kind, float lives = 100.0f, int road = 0) const;
    EnemyController& Spawn(const EnemyKind& kind, float lives = 100.0f, int road = 0);
    RoadController& Road(int index) const;

    // Live copies of an effect template among the pooled explosions.
    int ActiveEffects(const std::string& templateName) const;
    int AllEffects(const std::string& templateName) const;

    Engine engine;
    EnemiesDatabaseSettings database;
    Container container{engine.ProjectScene(), nullptr};
    UnitsContainer* units = nullptr;
    RoadsContainer* roads = nullptr;
    std::map<std::int32_t, Template> enemyTemplates;
    IsometricUnit::ViewTable views = MakeViews(8, 10);
};
