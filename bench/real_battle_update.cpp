// The cost of one update of the real battle scene: the battle of level 4 built the way the game builds it
// (views, HUD, event system and all), with 0, 6, 30 or 120 towers of every kind the scene can build at their
// content ranges, and 100, 200, 1,000 or 5,000 enemies of the level's own lines that are hit, die and are
// replaced as in play. Nothing is drawn; the time is the engine's frame step, and the heap allocations per
// frame are counted once the pools are warm. One more case plays 200 enemies and 30 towers with the whole lab
// and both skills and an air strike running the whole time, pressed and dragged on the HUD's own buttons.
#include "abilities/skill_button.h"
#include "abilities/support_button.h"
#include "autoplay/lab_profile.h"
#include "autoplay/menu_taps.h"
#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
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
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include "autoplay/allocation_counter.h"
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
// Past the warm-up the battle goes on until this many frames in a row allocated nothing, so the measure
// starts once every pool has met its peak (a kind's enemies, explosions, a grid cell's crowd), or until the
// limit.
constexpr int QuietFrames = 6 * MeasuredFrames;
constexpr int WarmUpLimitFrames = 60 * 60 * 4;
// How many times the level's waves are repeated; see RealBattle.
constexpr int WaveCopies = 1000;

// Level 4's field, where its two roads run; towers stand on a grid spread over it.
constexpr float FieldLeft = 1.5f;
constexpr float FieldBottom = 0.5f;
constexpr float FieldWidth = 21.0f;
constexpr float FieldHeight = 13.6f;

// Uses of every skill and strike kind for the abilities case, as the bonus menu hands them out: more than a
// measure spends, so a run that ends is followed by the next at once.
constexpr int AbilityUses = 1000;

class RealBattle {
public:
    RealBattle(int enemies, int towers, bool abilities = false) : _enemies(enemies), _abilities(abilities) {
        Log::SetMinimumLevel(LogLevel::Warning);
        _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_save.Path(), ContentFolder(), 1});
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        if (abilities) {
            LabProfile::Parse("all").Write(_runtime->Content().Updates, 3);
        }
        EnemyLevelDatabaseSettings& level = Level();
        // The player never runs out of lives, so the battle goes on however long it is measured.
        level.Lives = 999'999;
        if (towers > 0) {
            LayTiles(level, towers);
        }
        // Every kill counts against the current wave, and a battle whose waves are all killed is won: the win
        // menu would come over the HUD the abilities are pressed on, and the battle would be over while it is
        // measured. So the level's waves come too late to spawn and many times over, more than the longest
        // warm-up and measure kill, while the crowd comes from copies of their lines as before.
        std::vector<EnemyLineSettings> lines;
        for (const EnemyWaveSettings& wave : level.Waves) {
            lines.insert(lines.end(), wave.Lines.begin(), wave.Lines.end());
        }
        const std::vector<EnemyWaveSettings> waves = level.Waves;
        level.Waves.clear();
        for (int copy = 0; copy < WaveCopies; ++copy) {
            for (EnemyWaveSettings wave : waves) {
                for (EnemyLineSettings& line : wave.Lines) {
                    line.TimeStart += 1e7f;
                }
                level.Waves.push_back(std::move(wave));
            }
        }
        Load(level);
        BuildTowers(towers);
        if (abilities) {
            GiveAbilities();
        }
        _lines = std::move(lines);
        if (_lines.empty()) {
            throw std::runtime_error(fmt::format("bench: \"{}\" has no enemy lines", LevelName));
        }
        if (abilities) {
            FillEnemyPools();
        }
        // Enemies come in at most a tenth of the count a second, spread along the roads like waves.
        _spawnPerFrame = std::max(1, static_cast<int>(std::ceil(enemies / 600.0)));
        // Strikes empty whole stretches of road at once, so the health bars and effects the refills wake take
        // longer to have all been used once.
        const int warmUp = abilities ? 3 * WarmUpFrames : WarmUpFrames;
        for (int frame = 0; frame < warmUp; ++frame) {
            Step();
        }
        long quietSince = _frames;
        for (long allocated = allocations.load();
             _frames - quietSince < QuietFrames && _frames < WarmUpLimitFrames;) {
            Step();
            if (allocations.load() != allocated) {
                allocated = allocations.load();
                quietSince = _frames;
            }
        }
        _warmUpFrames = _frames;
    }

    // One frame, or the two of a skill's tap or the dozen of a strike's drag when one is due.
    void Step() {
        for (int i = 0; i < _spawnPerFrame && ActiveEnemies() < _enemies; ++i) {
            _units->CreateEnemy(_lines[_nextLine++ % _lines.size()]);
        }
        if (_abilities && KeepAbilitiesRunning()) {
            return;
        }
        _runtime->GetEngine().Step();
        ++_frames;
    }
    long Frames() const { return _frames; }
    long WarmedUpFrames() const { return _warmUpFrames; }
    bool AbilitiesRunning() const {
        return _taps->AbilityButton(AbilityTypes::X2DamageSkill)->GetComponent<SkillButton>()->IsRunning() &&
               _taps->AbilityButton(AbilityTypes::X2SpeedSkill)->GetComponent<SkillButton>()->IsRunning() &&
               !_units->SupportAreasActive.empty();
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

    // A strike empties a stretch of road at once and the crowd is topped up from every line in turn, so how
    // many of each kind stand at once wanders far and for long; the pools get a crowd of every line's kind
    // ahead, and the warm-up need not wait for the last peak of each.
    void FillEnemyPools() {
        std::vector<EnemyController*> made;
        for (const EnemyLineSettings& line : _lines) {
            for (int i = 0; i < _enemies; ++i) {
                made.push_back(&_units->CreateEnemy(line));
            }
            for (EnemyController* enemy : made) {
                enemy->GetGameObject().SetActive(false);
            }
            made.clear();
        }
    }

    void GiveAbilities() {
        // Bought uses make a button ready at once, charged or not, so the waves need not start.
        for (const AbilityTypes type : {AbilityTypes::X2DamageSkill, AbilityTypes::X2SpeedSkill,
                                        AbilityTypes::SupportDamage, AbilityTypes::SupportSlow}) {
            for (int i = 0; i < AbilityUses; ++i) {
                EventManager::Send(BonusMenuAbilityBuyedEvent(type));
            }
        }
        _taps = std::make_unique<MenuTaps>(_runtime->GetEngine(), *_scene, [this] { ++_frames; });
    }

    // Taps a skill whose run has ended, and drags a strike onto an enemy on screen once the last one landed;
    // true when that took the frame.
    bool KeepAbilitiesRunning() {
        for (const AbilityTypes type : {AbilityTypes::X2DamageSkill, AbilityTypes::X2SpeedSkill}) {
            if (_taps->AbilityButton(type)->GetComponent<SkillButton>()->IsReady()) {
                _taps->PressSkill(type);
                return true;
            }
        }
        if (!_units->SupportAreasActive.empty()) {
            return false;
        }
        for (const EnemyController* enemy : _units->EnemiesGroundBallisticActive) {
            const Vector2 at = enemy->UnitPosition().XY();
            if (_taps->CanCallSupportAt(at)) {
                _taps->CallSupport(
                    _strikes++ % 2 == 0 ? AbilityTypes::SupportDamage : AbilityTypes::SupportSlow, at);
                return true;
            }
        }
        return false;
    }

    int _enemies;
    bool _abilities;
    long _frames = 0;
    long _warmUpFrames = 0;
    int _strikes = 0;
    std::unique_ptr<MenuTaps> _taps;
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
    state.counters["warm-up s"] = static_cast<double>(battle.WarmedUpFrames()) / 60.0;
    state.SetLabel(fmt::format("{} towers", battle.Towers()));
}

BENCHMARK(BM_RealBattleUpdate)
    ->ArgNames({"enemies", "towers"})
    ->ArgsProduct({{100, 200, 1000, 5000}, {0, 6, 30, 120}})
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// Allocations per frame over every frame the measure steps, the taps' and drags' included; the time is per
// iteration, which is one frame but for the few that tap or drag.
void BM_RealBattleUpdateWithAbilities(benchmark::State& state) {
    RealBattle battle(200, 30, true);
    long runningFrames = 0;
    const long framesBefore = battle.Frames();
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        battle.Step();
        runningFrames += battle.AbilitiesRunning() ? 1 : 0;
    }
    const auto frames = static_cast<double>(battle.Frames() - framesBefore);
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - allocationsBefore) / frames;
    state.counters["frames"] = frames;
    state.counters["warm-up s"] = static_cast<double>(battle.WarmedUpFrames()) / 60.0;
    state.counters["all running"] =
        static_cast<double>(runningFrames) / static_cast<double>(state.iterations());
    state.SetLabel(fmt::format("{} towers, {} enemies", battle.Towers(), battle.ActiveEnemies()));
}

BENCHMARK(BM_RealBattleUpdateWithAbilities)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
