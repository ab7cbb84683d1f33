// The cost of drawing one battle frame at 1280x720: the real battle scene of level 4 with 30 towers of every
// kind firing at 200 enemies that never die (health bars, shots, rockets, beams, explosions on screen),
// drawn through the game's frame renderer with SDL's software renderer into an offscreen picture, and with
// the accelerated renderer in a window when there is a display (run it under Xvfb for that figure). The frame
// steps between draws are not timed; bench_battle_frame and bench_towers_frame measure those.
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "battle_ui/interface_panel.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/art/game_art.h"
#include "scenes/game_runtime.h"
#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "tutorial/tutorial_step.h"

#include "bench/scratch_save.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

// The SDL backend comes with its headers: a build of this program that does not link it still runs, and
// says what it lacks.
#if __has_include(<SDL.h>)
#include "platform/backends/sdl/frame_renderer.h"

#include <SDL.h>
#define TD_DRAWN_FRAME_HAS_SDL 1
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef TD_DRAWN_FRAME_HAS_SDL
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int EnemyCount = 200;
constexpr int TowerCount = 30;
constexpr const char* LevelName = "level_04";

// A battle of the content's level 4 with a build tile on every point of a 6 by 5 grid over the field, a
// tower of each kind in turn on every tile, and enemies topped up to 200 along both roads. Lives and hit
// points are out of reach, so the picture stays a battle in full swing however long it is measured.
class DrawnBattle {
public:
    DrawnBattle() {
        Log::SetMinimumLevel(LogLevel::Warning);
        Screen::SetSize(Width, Height);
        _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_save.Path(), ContentFolder(), 1});
        PaintGameArt(_painter, _sprites, _runtime->Content());
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        EnemyLevelDatabaseSettings& level = Level();
        level.Lives = 99'999;
        level.Tiles.clear();
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 6; ++column) {
                level.Tiles.push_back({1.5f + 4.2f * static_cast<float>(column),
                                       0.5f + 3.4f * static_cast<float>(row),
                                       false,
                                       {}});
            }
        }
        Load(level);
        BuildTowers();
        for (const EnemyWaveSettings& wave : level.Waves) {
            for (const EnemyLineSettings& line : wave.Lines) {
                _lines.push_back(line);
                _lines.back().Lives = 1e9f;
            }
        }
        // Ten seconds of spawning one enemy every third frame spreads them along the roads.
        for (int frame = 0; frame < 600; ++frame) {
            if (frame % 3 == 0) {
                TopUpEnemies(frame / 3 + 1);
            }
            _runtime->GetEngine().Step();
        }
    }

    // One frame step with the enemies topped up to 200 again.
    void Step() {
        TopUpEnemies(EnemyCount);
        _runtime->GetEngine().Step();
    }
    Engine& GetEngine() { return _runtime->GetEngine(); }
    const Sprites& GetSprites() const { return _sprites; }
    int ActiveEnemies() const {
        return static_cast<int>(
            _units->EnemiesAirBallisticActive.size() + _units->EnemiesAirEnergyActive.size() +
            _units->EnemiesGroundBallisticActive.size() + _units->EnemiesGroundEnergyActive.size() +
            _units->EnemiesWaterBallisticActive.size() + _units->EnemiesWaterEnergyActive.size());
    }
    int Towers() const { return static_cast<int>(_units->TowersActive.size()); }
    int TowerKinds() const { return _towerKinds; }

private:
    EnemyLevelDatabaseSettings& Level() {
        for (EnemyLevelDatabaseSettings& level : _runtime->Content().Campaign.Levels) {
            if (level.Name == LevelName) {
                return level;
            }
        }
        throw std::runtime_error(fmt::format("bench: the content has no level \"{}\"", LevelName));
    }

    void Load(const EnemyLevelDatabaseSettings& level) {
        Engine& engine = _runtime->GetEngine();
        if (!_runtime->LoadBattle(level)) {
            throw std::runtime_error(fmt::format("bench: the battle of \"{}\" did not come up", level.Name));
        }
        _scene = SceneContext::ForScene(*engine.ActiveScene());
        if (!_scene) {
            throw std::runtime_error("bench: the battle scene has no running scene context");
        }
        _battle = &_scene->Resolve<BattleManager>();
        _units = &_scene->Resolve<UnitsContainer>();
    }

    // Built the player's way: the tile selected, then the battle charges the price and the menu builds.
    void BuildTowers() {
        _battle->StartWaveForceBonus(1'000'000);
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
        for (std::size_t i = 0; i < tiles.size() && i < static_cast<std::size_t>(TowerCount); ++i) {
            EventManager::Send(TileSelectedEvent(tiles[i]));
            _battle->OnUpdateTower(*kinds[i % kinds.size()]);
        }
        EventManager::Send(TileSelectedEvent(nullptr));
        _towerKinds = static_cast<int>(kinds.size());
        _runtime->GetEngine().RunFrames(2);
        if (Towers() != TowerCount) {
            throw std::runtime_error(fmt::format("bench: {} towers stand, not {}", Towers(), TowerCount));
        }
    }

    void TopUpEnemies(int target) {
        while (ActiveEnemies() < target) {
            _units->CreateEnemy(_lines[_nextLine++ % _lines.size()]);
        }
    }

    ScratchSave _save;
    std::unique_ptr<GameRuntime> _runtime;
    PixelPainter _painter;
    Sprites _sprites;
    const Container* _scene = nullptr;
    BattleManager* _battle = nullptr;
    UnitsContainer* _units = nullptr;
    std::vector<EnemyLineSettings> _lines;
    std::size_t _nextLine = 0;
    int _towerKinds = 0;
};

DrawnBattle& Battle() {
    static DrawnBattle battle;
    return battle;
}

// Steps untimed, draws and presents timed; wall-clock time, since a GPU driver works in threads of its own.
void MeasureDraws(benchmark::State& state, SDL_Renderer* renderer) {
    DrawnBattle& battle = Battle();
    FrameRenderer frames(renderer, battle.GetSprites());
    // The first draws upload every texture.
    for (int frame = 0; frame < 10; ++frame) {
        battle.Step();
        frames.Draw(battle.GetEngine());
        SDL_RenderPresent(renderer);
    }
    for (auto _ : state) {
        state.PauseTiming();
        battle.Step();
        state.ResumeTiming();
        frames.Draw(battle.GetEngine());
        SDL_RenderPresent(renderer);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(fmt::format("{} renderer, {} enemies, {} towers of {} kinds",
                               info.name ? info.name : "unknown", battle.ActiveEnemies(), battle.Towers(),
                               battle.TowerKinds()));
}

void BM_DrawnBattleFrameSoftware(benchmark::State& state) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!surface) {
        state.SkipWithError(fmt::format("no {}x{} picture: {}", Width, Height, SDL_GetError()).c_str());
        return;
    }
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    if (!renderer) {
        state.SkipWithError(fmt::format("no software renderer: {}", SDL_GetError()).c_str());
        return;
    }
    MeasureDraws(state, renderer.get());
}

void BM_DrawnBattleFrameAccelerated(benchmark::State& state) {
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("td bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, 0),
        &SDL_DestroyWindow);
    if (!window) {
        state.SkipWithError(fmt::format("no {}x{} window: {}", Width, Height, SDL_GetError()).c_str());
        return;
    }
    // No vsync: the figure is the frame's cost, not the wait for the screen.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED), &SDL_DestroyRenderer);
    if (!renderer) {
        state.SkipWithError(fmt::format("no accelerated renderer: {}", SDL_GetError()).c_str());
        return;
    }
    MeasureDraws(state, renderer.get());
}

// A real display, not one of the drivers SDL falls back to that draw nowhere.
bool HasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return driver != "offscreen" && driver != "dummy";
}

} // namespace
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
#ifdef TD_DRAWN_FRAME_HAS_SDL
    benchmark::RegisterBenchmark("BM_DrawnBattleFrame/software", BM_DrawnBattleFrameSoftware)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    if (HasDisplay()) {
        benchmark::RegisterBenchmark("BM_DrawnBattleFrame/accelerated", BM_DrawnBattleFrameAccelerated)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    } else {
        std::fprintf(stderr, "bench_drawn_battle_frame: no display, so no accelerated renderer case; run it "
                             "under Xvfb (xvfb-run -a) for that figure\n");
    }
#else
    std::fprintf(stderr, "bench_drawn_battle_frame: built without the SDL backend; link the program to "
                         "td_platform_backend_headless to draw\n");
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
