// The cost of one update of the real battle scene: the battle of level 4 built the way the game builds it
// (views, HUD, event system and all), with 0, 6, 30 or 120 towers of every kind the scene can build at their
// content ranges, and 100, 200, 1,000 or 5,000 enemies of the level's own lines that are hit, die and are
// replaced as in play. Nothing is drawn; the time is the engine's frame step, and the heap allocations per
// frame are counted once the pools are warm.
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include "bench/allocation_counter.h"
#include "bench/scratch_save.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* LevelName = "level_04";
// Seconds of play before the measure: the field fills, the pools reach their size.
constexpr int WarmUpFrames = 60 * 20;
constexpr int MeasuredFrames = 600;

// Level 4's field, where its two roads run; towers stand on a grid spread over it.
constexpr float FieldLeft = 1.5f;
constexpr float FieldBottom = 0.5f;
constexpr float FieldWidth = 21.0f;
constexpr float FieldHeight = 13.6f;

class RealBattle {
public:
    RealBattle(int enemies, int towers) : _enemies(enemies) {
        Log::SetMinimumLevel(LogLevel::Warning);
        _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_save.Path(), ContentFolder(), 1});
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        EnemyLevelDatabaseSettings& level = Level();
        // The player never runs out of lives, so the battle goes on however long it is measured.
        level.Lives = 999'999;
        if (towers > 0) {
            LayTiles(level, towers);
        }
        Load(level);
        BuildTowers(towers);
        for (const EnemyWaveSettings& wave : level.Waves) {
            for (const EnemyLineSettings& line : wave.Lines) {
                _lines.push_back(line);
            }
        }
        if (_lines.empty()) {
            throw std::runtime_error(fmt::format("bench: \"{}\" has no enemy lines", LevelName));
        }
        // Enemies come in at most a tenth of the count a second, spread along the roads like waves.
        _spawnPerFrame = std::max(1, static_cast<int>(std::ceil(enemies / 600.0)));
        for (int frame = 0; frame < WarmUpFrames; ++frame) {
            Step();
        }
    }

    void Step() {
        for (int i = 0; i < _spawnPerFrame && ActiveEnemies() < _enemies; ++i) {
            _units->CreateEnemy(_lines[_nextLine++ % _lines.size()]);
        }
        _runtime->GetEngine().Step();
    }
    int ActiveEnemies() const {
        return static_cast<int>(
            _units->EnemiesAirBallisticActive.size() + _units->EnemiesAirEnergyActive.size() +
            _units->EnemiesGroundBallisticActive.size() + _units->EnemiesGroundEnergyActive.size() +
            _units->EnemiesWaterBallisticActive.size() + _units->EnemiesWaterEnergyActive.size());
    }
    int Towers() const { return static_cast<int>(_units->TowersActive.size()); }
    int Trails() const { return static_cast<int>(_units->TrailsActive.size()); }

private:
    EnemyLevelDatabaseSettings& Level() {
        for (EnemyLevelDatabaseSettings& level : _runtime->Content().Campaign.Levels) {
            if (level.Name == LevelName) {
                return level;
            }
        }
        throw std::runtime_error(fmt::format("bench: the content has no level \"{}\"", LevelName));
    }

    // A build tile for every tower on a grid of about the field's proportions.
    static void LayTiles(EnemyLevelDatabaseSettings& level, int towers) {
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(towers * 1.5))));
        const int rows = (towers + columns - 1) / columns;
        level.Tiles.clear();
        for (int i = 0; i < towers; ++i) {
            const int column = i % columns;
            const int row = i / columns;
            level.Tiles.push_back({FieldLeft + FieldWidth * static_cast<float>(column) /
                                                   static_cast<float>(std::max(1, columns - 1)),
                                   FieldBottom + FieldHeight * static_cast<float>(row) /
                                                     static_cast<float>(std::max(1, rows - 1)),
                                   false,
                                   {}});
        }
    }

    void Load(const EnemyLevelDatabaseSettings& level) {
        if (!_runtime->LoadBattle(level)) {
            throw std::runtime_error(fmt::format("bench: the battle of \"{}\" did not come up", level.Name));
        }
        _scene = SceneContext::ForScene(*_runtime->GetEngine().ActiveScene());
        if (!_scene) {
            throw std::runtime_error("bench: the battle scene has no running scene context");
        }
        _battle = &_scene->Resolve<BattleManager>();
        _units = &_scene->Resolve<UnitsContainer>();
    }

    // Built the player's way: the tile selected, then the battle charges the price and the menu builds.
    void BuildTowers(int towers) {
        if (towers == 0) {
            return;
        }
        _battle->StartWaveForceBonus(100'000'000);
        std::vector<const TowerParameters*> kinds;
        for (const TowerGroupDatabase& group : _runtime->Content().Towers.Groups) {
            if (!group.Towers.empty() && _units->HasTowerTemplate(*group.Towers.front())) {
                kinds.push_back(group.Towers.front());
            }
        }
        if (kinds.empty()) {
            throw std::runtime_error("bench: the content has no tower the battle scene can build");
        }
        const auto& tiles = _scene->Resolve<TilesTowerContainer>().Tiles();
        for (std::size_t i = 0; i < tiles.size() && i < static_cast<std::size_t>(towers); ++i) {
            EventManager::Send(TileSelectedEvent(tiles[i]));
            _battle->OnUpdateTower(*kinds[i % kinds.size()]);
        }
        EventManager::Send(TileSelectedEvent(nullptr));
        _runtime->GetEngine().RunFrames(2);
        if (Towers() != towers) {
            throw std::runtime_error(fmt::format("bench: {} towers stand, not {}", Towers(), towers));
        }
    }

    int _enemies;
    ScratchSave _save;
    std::unique_ptr<GameRuntime> _runtime;
    const Container* _scene = nullptr;
    BattleManager* _battle = nullptr;
    UnitsContainer* _units = nullptr;
    std::vector<EnemyLineSettings> _lines;
    std::size_t _nextLine = 0;
    int _spawnPerFrame = 1;
};

void BM_RealBattleUpdate(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int towers = static_cast<int>(state.range(1));
    RealBattle battle(enemies, towers);
    long enemyFrames = 0;
    long trailFrames = 0;
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        battle.Step();
        enemyFrames += battle.ActiveEnemies();
        trailFrames += battle.Trails();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - allocationsBefore) / frames;
    state.counters["enemies"] = static_cast<double>(enemyFrames) / frames;
    state.counters["trails"] = static_cast<double>(trailFrames) / frames;
    state.SetLabel(fmt::format("{} towers", battle.Towers()));
}

BENCHMARK(BM_RealBattleUpdate)
    ->ArgNames({"enemies", "towers"})
    ->ArgsProduct({{100, 200, 1000, 5000}, {0, 6, 30, 120}})
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
