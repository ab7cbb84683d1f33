// The battle field of the unit tests: the battle scene of the battle-flow fixture (project services, battle
// controller, pools, preloading, scene context) with roads laid out by the test, every enemy effect template
// registered, and enemy kinds with bare templates.
#pragma once

#include "tests/battle/battle_manager_fixture.h"

#include "battle/enemy_line_settings.h"
#include "battle/isometric_unit.h"

#include "platform/di/container.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/template.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EnemyController;
class RoadController;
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

    // Seconds of one frame step; a power of two keeps the arithmetic of the tests exact.
    void SetFrameTime(float seconds);

    // The roads of the battle scene, before it begins; one straight road unless a test lays out its own.
    void BuildRoads(std::vector<RoadLayout> layouts) { _layouts = std::move(layouts); }
    // Starts the battle of a one-level campaign. Unless waves are given, its one wave holds scouts enough
    // that the tests' kills and escapes never end it.
    void Begin(std::vector<EnemyWaveSettings> waves = {});
    // The battle scene's context, for making objects in it.
    const Container& BattleContainer() const { return *_battleContainer; }

    // A new enemy kind in the catalogue (which is reserved, so the lines' pointers stay valid).
    const EnemyKind& AddKind(const std::string& id, EnemyType type = EnemyType::Ground,
                             float ballisticArmor = 0.0f, float energyArmor = 0.0f, float speed = 1.0f);
    EnemyLineSettings SpawnLine(const EnemyKind& kind, float lives = 100.0f, int road = 0) const;
    EnemyController& Spawn(const EnemyKind& kind, float lives = 100.0f, int road = 0);
    RoadController& Road(int index) const;

    // Copies of an effect template among the pooled explosions: playing, and in all.
    int ActiveEffects(const std::string& templateName) const;
    int AllEffects(const std::string& templateName) const;

    UnitsPreLoadManager* preLoader = nullptr;
    const EnemyKind* scout = nullptr;

private:
    void BuildBattle(Scene& scene);
    template <class T> T& AddInjected(GameObject& object);

    std::vector<RoadLayout> _layouts{{{{0.0f, 0.0f}, {100.0f, 0.0f}}}};
    std::unique_ptr<Container> _battleContainer;
    std::map<std::int32_t, Template> _enemyTemplates;
    IsometricUnit::ViewTable _views = MakeViews(8, 10);
    float _frameSeconds = 0.0f;
};
