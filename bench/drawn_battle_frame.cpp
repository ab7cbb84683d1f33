// The cost of drawing one battle frame at 1280x720: the real battle scene of level 4 with 30 towers of every
// kind firing at 200 enemies that never die (health bars, shots, rockets, beams, explosions on screen),
// drawn through the game's frame renderer with SDL's software renderer into an offscreen picture, and with
// the accelerated renderer in a window when there is a display (run it under Xvfb for that figure). The frame
// steps between draws are not timed (bench_battle_frame and bench_towers_frame measure those); the heap
// allocations of both, per warm frame, are counted.
#include "autoplay/allocation_counter.h"
#include "autoplay/crowded_battle.h"
#include "bench/scratch_save.h"

#include "platform/engine/log.h"
#include "platform/engine/screen.h"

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
#include <string>

#ifdef TD_DRAWN_FRAME_HAS_SDL
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int EnemyCount = 200;
constexpr int TowerCount = 30;
constexpr const char* LevelName = "level_04";

CrowdedBattle& Battle() {
    static CrowdedBattle battle([] {
        Log::SetMinimumLevel(LogLevel::Warning);
        Screen::SetSize(Width, Height);
        return CrowdedBattle::Options{ContentFolder(), LevelName, EnemyCount, TowerCount};
    }());
    // Thirty seconds more, so the pools have met their peak before frames are counted.
    static const bool warm = [] {
        for (int frame = 0; frame < 1800; ++frame) {
            battle.Step();
        }
        return true;
    }();
    static_cast<void>(warm);
    return battle;
}

// Steps untimed, draws and presents timed; wall-clock time, since a GPU driver works in threads of its own.
void MeasureDraws(benchmark::State& state, SDL_Renderer* renderer) {
    CrowdedBattle& battle = Battle();
    FrameRenderer frames(renderer, battle.GetSprites());
    // Ten seconds of drawn frames first: every texture uploaded, the pictures first shown painted, the scaled
    // copies made.
    for (int frame = 0; frame < 600; ++frame) {
        battle.Step();
        frames.Draw(battle.GetEngine());
        SDL_RenderPresent(renderer);
    }
    long inUpdates = 0;
    long inDraws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = allocations.load();
        battle.Step();
        inUpdates += allocations.load() - before;
        state.ResumeTiming();
        const long stepped = allocations.load();
        frames.Draw(battle.GetEngine());
        SDL_RenderPresent(renderer);
        inDraws += allocations.load() - stepped;
    }
    const auto frameCount = static_cast<double>(state.iterations());
    state.counters["allocs/update"] = static_cast<double>(inUpdates) / frameCount;
    state.counters["allocs/draw"] = static_cast<double>(inDraws) / frameCount;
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
