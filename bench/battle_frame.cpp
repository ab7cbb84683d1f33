// The cost of one battle frame with 100, 1,000 and 5,000 enemies walking a long winding road, alone and under
// fire (hits, burns with their fire trails, slows, armour weakening, teleports with their flashes), and the
// heap allocations per frame once the pools are warm, which must be none.
#include "battle/battle_manager.h"
#include "battle/effect_templates.h"
#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_template.h"
#include "battle/hp_bar_template.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/log.h"
#include "platform/engine/math/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"

#include <fmt/format.h>

#include "autoplay/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Ten minutes of walking at the fastest speed stay far from the end of this road.
std::vector<Vector2> WindingRoad() {
    std::vector<Vector2> points;
    for (int row = 0; row < 30; ++row) {
        const float y = static_cast<float>(row) * 4.0f;
        const bool east = row % 2 == 0;
        points.push_back({east ? 0.0f : 1000.0f, y});
        points.push_back({east ? 1000.0f : 0.0f, y});
    }
    return points;
}

// A battle field on a real engine, container and instantiator: one road, the pools, four enemy kinds.
class Field {
public:
    explicit Field(int enemyCount) {
        Random::Global().Seed(1);
        Resources::Register(MakeHpBarTemplate("HpBar", Gradient()));
        Resources::Register(MakeExplosionTemplate("StartVfx", 0.5f));
        Resources::Register(MakeExplosionTemplate("TeleportVfx", 0.5f));
        Resources::Register(MakeExplosionTemplate("Boom", 1.0f));
        Resources::Register(MakeTrailTemplate("Fire", 0.5f));
        _database.EnemyInfo = "HpBar";
        _database.StartVfx = "StartVfx";
        _database.TeleportationVfx = "TeleportVfx";
        _database.FireTemplate = "Fire";
        const EnemyType types[] = {EnemyType::Ground, EnemyType::Air, EnemyType::Water, EnemyType::Ground};
        for (int i = 0; i < 4; ++i) {
            EnemyKind& kind = _database.Enemies.emplace_back();
            kind.Parameters.Id = fmt::format("kind{}", i);
            kind.Parameters.HashCode = HashCode(kind.Parameters.Id);
            kind.Parameters.Type = types[i];
            kind.Parameters.BallisticArmorPercent = i == 3 ? 40.0f : 10.0f;
            kind.Parameters.Speed = 1.0f + static_cast<float>(i) * 0.5f;
            kind.Explosions = {"Boom"};
            _templates.push_back(MakeEnemyTemplate(kind, _views));
        }
        _container.BindInstance(_database);

        // The enemies here neither die nor escape, so the battle controller is only there to be found.
        GameObject& battleObject = _engine.ProjectScene().CreateGameObject("BattleManager", nullptr, false);
        _container.BindInstance(battleObject.AddComponent<BattleManager>());

        Instantiator instantiator(_container);
        _units = &instantiator.InstantiateComponentOnNewGameObject<UnitsContainer>("UnitsContainer");
        _units->SetEnemyTemplateSource([this](const EnemyKind& kind) -> const Template& {
            return _templates[static_cast<std::size_t>(&kind - _database.Enemies.data())];
        });
        _container.BindInstance(*_units);
        const std::vector<Vector2> road = WindingRoad();
        Template field{
            "Roads", HashCode("Roads"), [&road](GameObject& root) {
                root.AddComponent<RoadsContainer>();
                GameObject& roadObject = root.CreateChild("Road");
                GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
                for (const Vector2 point : road) {
                    checkpoints.CreateChild("Point").GetTransform().SetLocalPosition(Vector3(point));
                }
                roadObject.AddComponent<RoadController>().SetCheckpoints(checkpoints.GetTransform());
            }};
        _container.BindInstance(*instantiator.Instantiate(field).GetComponent<RoadsContainer>());

        _enemies.reserve(static_cast<std::size_t>(enemyCount));
        for (int i = 0; i < enemyCount; ++i) {
            EnemyLineSettings line;
            line.Enemy = &_database.Enemies[static_cast<std::size_t>(i % 4)];
            line.Lives = 1e9f;
            _enemies.push_back(&_units->CreateEnemy(line));
        }
    }

    ~Field() { Resources::Clear(); }

    // What the towers would do in a frame: a hit on every hundredth enemy, each in turn, and with the hits of
    // one second in six a burn, a slow, an armour weakening or a teleport. The pattern repeats every ten
    // seconds.
    void Fire() {
        const std::size_t count = _enemies.size();
        const std::size_t effect = (_frame / 100) % 6;
        for (std::size_t i = _frame % 100; i < count; i += 100) {
            EnemyController& enemy = *_enemies[i];
            enemy.TakeDamage(1.0f, DamageType::Ballistic);
            switch (effect) {
            case 0:
                enemy.TakePoisonDamage(3.0f, 1.0f, DamageType::Energy);
                break;
            case 1:
                enemy.TakeSlowDamage(8.0f);
                break;
            case 2:
                enemy.TakeArmorDamage(20.0f, 2.0f, DamageType::Ballistic);
                break;
            case 3:
                enemy.Teleportation(4.0f);
                break;
            default:
                break;
            }
        }
        ++_frame;
    }

    Engine& GetEngine() { return _engine; }

private:
    Engine _engine;
    Container _container{_engine.ProjectScene(), nullptr};
    EnemiesDatabaseSettings _database;
    std::vector<Template> _templates;
    IsometricUnit::ViewTable _views = [] {
        auto views = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
        for (int sector = 0; sector < 8; ++sector) {
            IsometricUnit::AnimationViews frames;
            for (int frame = 0; frame < 12; ++frame) {
                frames.Views.push_back(fmt::format("walk_{}_{}", sector, frame));
            }
            views->push_back(std::move(frames));
        }
        return views;
    }();
    UnitsContainer* _units = nullptr;
    std::vector<EnemyController*> _enemies;
    std::size_t _frame = 0;
};

void Measure(benchmark::State& state, bool underFire) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Field field(static_cast<int>(state.range(0)));
    Engine& engine = field.GetEngine();
    // Twenty seconds: every kind of effect has played and gone back to its pool at least once.
    for (int frame = 0; frame < 1200; ++frame) {
        if (underFire) {
            field.Fire();
        }
        engine.Step();
    }

    const long before = allocations.load();
    for (auto _ : state) {
        if (underFire) {
            field.Fire();
        }
        engine.Step();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["enemies"] = static_cast<double>(state.range(0));
}

void BM_BattleFrameWalking(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_BattleFrameWalking)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameUnderFire(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_BattleFrameUnderFire)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
