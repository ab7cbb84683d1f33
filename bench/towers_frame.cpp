// The cost of one battle frame with 50 towers of every kind (machine guns, shotguns, lasers, rocket
// launchers, area towers) firing at 1,000 enemies, every tower reaching every enemy, and the heap allocations
// per frame once the pools are warm, which must be none.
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
#include "scenes/area_tower_template.h"
#include "scenes/laser_tower_template.h"
#include "scenes/rocket_launcher_tower_template.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "towers/machine_gun_tower.h"
#include "towers/shotgun_tower.h"
#include "towers/tower_groups_database.h"
#include "towers/tower_template_settings.h"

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
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

// Makes 8 sectors of 12 frames, 96 view names in all, from "gun_0_0" to "gun_7_11" for the name
// "gun". The table sits behind a shared pointer, so its holders need not copy the names.
IsometricUnit::ViewTable Views(const std::string& name) {
    auto views = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
    for (int sector = 0; sector < 8; ++sector) {
        IsometricUnit::AnimationViews frames;
        for (int frame = 0; frame < 12; ++frame) {
            frames.Views.push_back(fmt::format("{}_{}_{}", name, sector, frame));
        }
        views->push_back(std::move(frames));
    }
    return views;
}

// Fills in what the tower kinds have in common; callers change single fields of the result before
// they add it to the database. The hash is made from the id, and both are used later: the
// constructor creates towers by hash and looks up their templates by id.
TowerParameters Tower(const std::string& id, int toolsCount, SearchType searchType) {
    TowerParameters parameters;
    parameters.Id = id;
    parameters.HashCode = HashCode(id);
    parameters.Damage = 1.0f;
    // Far more than the field needs: the longest way from a tower to a road corner, (36, 32) to
    // (-60, -60), is about 133 units.
    parameters.RadiusFire = 2000.0f;
    parameters.FireSpeed = 4.0f;
    parameters.RotationSpeed = 180.0f;
    parameters.ToolsCount = toolsCount;
    parameters.AngBetweenTargetFireConditions = 15;
    parameters.TimeShootDelay = 0.1f;
    parameters.SearchType = searchType;
    parameters.EnemyTypeToSearchPriority = {EnemyType::Air, EnemyType::Ground, EnemyType::Water};
    return parameters;
}

// A battle field on a real engine, container and instantiator: a square road round the towers, the pools,
// three enemy kinds that never die, and 50 towers in the middle.
class Field {
public:
    // Builds the field from the bottom up: effect templates, enemy kinds and towers first, then
    // the pools, then the road, and the units last, since creating them draws on all of these.
    Field(int towerCount, int enemyCount) {
        // A fixed seed starts the global random sequence at the same point in every run, which
        // keeps runs comparable.
        Random::Global().Seed(1);
        // Later code refers to these four templates by name only, so the names here must match
        // those in the database and in the tower templates.
        Resources::Register(MakeHpBarTemplate("HpBar", Gradient()));
        Resources::Register(MakeExplosionTemplate("StartVfx", 0.5f));
        Resources::Register(MakeExplosionTemplate("Spark", 0.2f));
        Resources::Register(MakeExplosionTemplate("Flash", 0.1f));
        _database.EnemyInfo = "HpBar";
        _database.StartVfx = "StartVfx";
        const EnemyType types[] = {EnemyType::Ground, EnemyType::Air, EnemyType::Water};
        // Each pass adds one kind and one template, which keeps the two lists in step; the
        // template source below relies on equal indices.
        for (int i = 0; i < 3; ++i) {
            EnemyKind& kind = _database.Enemies.emplace_back();
            kind.Parameters.Id = fmt::format("kind{}", i);
            kind.Parameters.HashCode = HashCode(kind.Parameters.Id);
            kind.Parameters.Type = types[i];
            // The water kind, i = 2, gets 40 percent and the other two get 10.
            kind.Parameters.BallisticArmorPercent = i == 2 ? 40.0f : 10.0f;
            // Gives speeds of 1.0, 1.5 and 2.0, so the kinds draw apart along the road instead of
            // moving as one clump.
            kind.Parameters.Speed = 1.0f + static_cast<float>(i) * 0.5f;
            _templates.push_back(MakeEnemyTemplate(kind, _views));
        }
        _container.BindInstance(_database);
        // Fills _towers and registers a template for each of its records; it has to come before
        // the towers are created below.
        RegisterTowers();
        _container.BindInstance(_towers);

        // The enemies here neither die nor escape, so the battle controller is only there to be found; the
        // sound and game services only record what the towers ask of them.
        GameObject& battleObject = _engine.ProjectScene().CreateGameObject("BattleManager", nullptr, false);
        _container.BindInstance(battleObject.AddComponent<BattleManager>());
        _container.BindInstance(battleObject.AddComponent<AudioManager>());
        _container.BindInstance(battleObject.AddComponent<GooglePlayManager>());

        Instantiator instantiator(_container);
        _units = &instantiator.InstantiateComponentOnNewGameObject<UnitsContainer>("UnitsContainer");
        // The index is the kind's distance from the start of the list, 1 for the second kind. This
        // works only for a reference to an element of _database.Enemies itself; a copy of a kind
        // would give a meaningless index.
        _units->SetEnemyTemplateSource([this](const EnemyKind& kind) -> const Template& {
            return _templates[static_cast<std::size_t>(&kind - _database.Enemies.data())];
        });
        // A tower's template is registered under the id of its parameters, so the id alone finds
        // it.
        _units->SetTowerTemplateSource([](const TowerParameters& parameters) -> const Template& {
            return Resources::Load(parameters.Id);
        });
        _container.BindInstance(*_units);
        Template field{
            "Roads", HashCode("Roads"), [](GameObject& root) {
                root.AddComponent<RoadsContainer>();
                GameObject& roadObject = root.CreateChild("Road");
                GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
                // The road is no closed loop but the same four corners 50 times over, 200
                // checkpoints in all. A lap is 4 * 120 = 480 units and the last side is left out,
                // so the road is 23,880 units long and the enemies keep circling the towers.
                for (int lap = 0; lap < 50; ++lap) {
                    for (const Vector2 point : {Vector2{-60.0f, -60.0f}, Vector2{60.0f, -60.0f},
                                                Vector2{60.0f, 60.0f}, Vector2{-60.0f, 60.0f}}) {
                        checkpoints.CreateChild("Point").GetTransform().SetLocalPosition(Vector3(point));
                    }
                }
                // Called once all the points exist as children of the transform that is handed
                // over.
                roadObject.AddComponent<RoadController>().SetCheckpoints(checkpoints.GetTransform());
            }};
        _container.BindInstance(*instantiator.Instantiate(field).GetComponent<RoadsContainer>());

        // The kinds take turns, so 1,000 enemies are 334 of the first kind and 333 of each of the
        // others.
        for (int i = 0; i < enemyCount; ++i) {
            EnemyLineSettings line;
            // Points into the database, which outlives this local line.
            line.Enemy = &_database.Enemies[static_cast<std::size_t>(i % 3)];
            // Enough lives to outlast the fire of towers whose Damage is 1, so the crowd keeps its
            // size through warm-up and measure.
            line.Lives = 1e9f;
            _units->CreateEnemy(line);
        }
        // Towers stand ten to a row, 8 units apart: tower 0 is at (-36, 0) and tower 49 at (36,
        // 32), inside the road's corners at 60 units. The row comes from an integer division, so
        // it has to be taken before the cast to float.
        for (int i = 0; i < towerCount; ++i) {
            GameObject& spot = _engine.ProjectScene().CreateGameObject(fmt::format("Tile{}", i));
            spot.GetTransform().SetLocalPosition(Vector3(
                Vector2{static_cast<float>(i % 10) * 8.0f - 36.0f, static_cast<float>(i / 10) * 8.0f}));
            const auto& groups = _towers.Groups;
            // The groups take turns as well: with six groups, 50 towers give nine each of the
            // first two and eight of each other one. Every group needs at least one tower for
            // front().
            const TowerParameters& kind = *groups[static_cast<std::size_t>(i) % groups.size()].Towers.front();
            _units->CreateTower(kind.HashCode, nullptr, spot.GetTransform(), 0.0f);
        }
    }

    // The registry is global and its templates refer to records in _towers and _settings. The
    // destructor body runs before the members are destroyed, so the templates go while those
    // records still exist.
    ~Field() { Resources::Clear(); }

    Engine& GetEngine() { return _engine; }

private:
    // The returned references are held across later AddTower calls, in the groups and in the
    // template lambdas, so all of this depends on AddTower keeping its records at fixed addresses.
    void RegisterTowers() {
        const TowerParameters& gun = _towers.AddTower(Tower("gun", 1, SearchType::ByDistance));
        // Built like the gun, from the same MachineGunTower template code, but it picks its
        // targets by angle.
        const TowerParameters& sweeper = _towers.AddTower(Tower("sweeper", 1, SearchType::ByAngle));
        const TowerParameters& shotgun = _towers.AddTower(Tower("shotgun", 5, SearchType::ByDistance));
        // AddTower hands back a const reference, so the fields that differ are set on a local
        // record before it is moved in.
        TowerParameters laserRecord = Tower("laser", 3, SearchType::ByDistance);
        laserRecord.DamageType = DamageType::Energy;
        const TowerParameters& laser = _towers.AddTower(std::move(laserRecord));
        TowerParameters rocketRecord = Tower("rocket", 3, SearchType::ByDistance);
        rocketRecord.DamageType = DamageType::Universal;
        // An eighth of the fire speed that the other kinds get from Tower().
        rocketRecord.FireSpeed = 0.5f;
        const TowerParameters& rocket = _towers.AddTower(std::move(rocketRecord));
        TowerParameters areaRecord = Tower("area", 1, SearchType::ByDistance);
        areaRecord.AuraRadius = 20.0f;
        const TowerParameters& area = _towers.AddTower(std::move(areaRecord));
        // One group for each tower; the order decides which kind the constructor puts on which
        // spot.
        _towers.Groups = {{{&gun}}, {{&sweeper}}, {{&shotgun}}, {{&laser}}, {{&rocket}}, {{&area}}};
        // The lambda copies the pointer, since the loop variable is gone by the time a tower is
        // built. The view table is made once, at registration, and not for each tower.
        for (const TowerParameters* parameters : {&gun, &sweeper}) {
            Resources::Register(Template{parameters->Id, parameters->HashCode,
                                         [parameters, views = Views(parameters->Id)](GameObject& root) {
                                             MachineGunTower& tower = root.AddComponent<MachineGunTower>();
                                             tower.SetViews(views);
                                             tower.SetParameters(*parameters);
                                             // Looked up when a tower is built, not when its
                                             // template is registered.
                                             tower.SetHitExplosion(&Resources::Load("Spark"));
                                         }});
        }
        // Capturing shotgun by reference binds to the record in _towers, not to the local name, so
        // it stays valid after this method returns.
        Resources::Register(
            Template{shotgun.Id, shotgun.HashCode, [&shotgun, views = Views(shotgun.Id)](GameObject& root) {
                         ShotgunTower& tower = root.AddComponent<ShotgunTower>();
                         tower.SetViews(views);
                         tower.SetParameters(shotgun);
                         tower.SetExplosions(&Resources::Load("Spark"), &Resources::Load("Flash"));
                         tower.SetFan(40.0f, 1.0f);
                     }});
        // The other kinds as the battle scenes build them from content.
        Register(laser, TowerKind::Laser,
                 {{"laserTemplate", "Beam"}, {"fireExplosion", "Flash"}, {"endLineVfx", "Spark"}});
        Register(rocket, TowerKind::RocketLauncher,
                 {{"rocketTemplate", "Rocket"}, {"fireExplosion", "Flash"}});
        Register(area, TowerKind::Area, {{"gas", "Gas"}});
    }

    // Completes a settings record for a tower and registers the template made from both. The
    // effects map pairs the name of an effect with the resource to use for it.
    void Register(const TowerParameters& tower, TowerKind kind, std::map<std::string, std::string> effects) {
        // Adding to the end of a deque leaves its existing elements where they are; a vector could
        // move them and break the pointers the templates hold.
        TowerTemplateSettings& settings = _settings.emplace_back();
        settings.Tower = tower.HashCode;
        settings.Kind = kind;
        settings.Look = tower.Id;
        settings.Effects = std::move(effects);
        // Starts empty because each branch makes its template with a different function; every
        // branch fills it, so the dereference below always has a value.
        std::optional<Template> templ;
        switch (kind) {
        case TowerKind::Laser:
            templ = MakeLaserTowerTemplate(tower, settings);
            break;
        case TowerKind::RocketLauncher:
            templ = MakeRocketLauncherTowerTemplate(tower, settings);
            break;
        // Takes the area kind and would take any kind without a case of its own.
        default:
            templ = MakeAreaTowerTemplate(tower, settings);
            break;
        }
        Resources::Register(std::move(*templ));
    }

    // Declared ahead of the container, whose initialiser already uses the engine's project scene.
    Engine _engine;
    Container _container{_engine.ProjectScene(), nullptr};
    EnemiesDatabaseSettings _database;
    TowerGroupsDatabase _towers;
    std::vector<Template> _templates;
    std::deque<TowerTemplateSettings> _settings; // the templates keep pointers into these
    // Initialised before the constructor body runs, which passes this one table to all three enemy
    // templates.
    IsometricUnit::ViewTable _views = Views("walk");
    // Not owned: the component belongs to a game object that the instantiator made.
    UnitsContainer* _units = nullptr;
};

void BM_TowersFrame(benchmark::State& state) {
    // Messages below warning level are dropped, so they don't add to the measured frames.
    Log::SetMinimumLevel(LogLevel::Warning);
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine& engine = field.GetEngine();
    // Eighty seconds: the enemies have spread round the road and the spark pools have grown to the most
    // sparks ever shown at once.
    for (int frame = 0; frame < 4800; ++frame) {
        engine.Step();
    }

    // Read after the set-up and warm-up, so the difference covers the measured steps alone.
    const long before = allocations.load();
    for (auto _ : state) {
        engine.Step();
    }
    const long allocated = allocations.load() - before;
    // Divided as doubles, so even rare allocations show: one in 1,000 frames reads 0.001 and not
    // 0.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["towers"] = static_cast<double>(state.range(0));
    state.counters["enemies"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_TowersFrame)->Args({50, 1000})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
