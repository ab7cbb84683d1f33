// A warm frame of the real battle scene allocates nothing: level 4 with 30 towers of every buildable kind
// firing at 200 enemies, views and HUD included, stepped and drawn by the software renderer `td shot` uses.
// This program counts every operator new.
#include "autoplay/allocation_counter.h"
#include "autoplay/crowded_battle.h"

#include "platform/backends/sdl/frame_renderer.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Forty seconds of battle: pools (enemies, shots, explosions) and the renderer's caches reach their peak.
constexpr int WarmUpFrames = 2400;
constexpr int CountedFrames = 600;

TEST(WarmFrameAllocationTest, SteppingAndDrawingTheCrowdedBattleAllocatesNothing) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Screen::SetSize(1280, 720);
    CrowdedBattle battle({TD_CONTENT_DIR, "level_04", 200, 30});
    ASSERT_EQ(battle.Towers(), 30);
    ASSERT_GE(battle.TowerKinds(), 5);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    ASSERT_TRUE(surface) << SDL_GetError();
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    ASSERT_TRUE(renderer) << SDL_GetError();
    FrameRenderer frames(renderer.get(), battle.GetSprites());
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        battle.Step();
        frames.Draw(battle.GetEngine());
    }

    long inUpdates = 0;
    long inDraws = 0;
    int firstFrame = -1;
    for (int frame = 0; frame < CountedFrames; ++frame) {
        const long before = allocations.load();
        battle.Step();
        const long stepped = allocations.load();
        frames.Draw(battle.GetEngine());
        const long drawn = allocations.load();
        inUpdates += stepped - before;
        inDraws += drawn - stepped;
        if (firstFrame < 0 && drawn != before) {
            firstFrame = frame;
        }
    }
    EXPECT_EQ(battle.ActiveEnemies(), 200);
    EXPECT_EQ(inUpdates, 0) << "allocations in " << CountedFrames << " warm updates (first in frame "
                            << firstFrame << ")";
    EXPECT_EQ(inDraws, 0) << "allocations in " << CountedFrames << " warm draws (first in frame "
                          << firstFrame << ")";
}

} // namespace
