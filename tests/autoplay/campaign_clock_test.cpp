// The campaign's clocks: they stand in for the system's while they live, move with the frames of the game
// they follow and with the waits, keep the time played when they let go of a game, and give the system's
// back.
#include "autoplay/campaign_clock.h"

#include "platform/engine/engine.h"

#include <gtest/gtest.h>

namespace {

TEST(CampaignClock, MovesWithTheFramesPlayedAndTheWaitsOnly) {
    std::int64_t start = 0;
    DateTime wallStart;
    {
        CampaignClock clock;
        EXPECT_EQ(&Clock::SinceBoot(), &clock);
        start = Clock::SinceBoot().ElapsedRealtimeMilliseconds();
        wallStart = Clock::Wall().LocalNow();
        {
            Engine engine;
            clock.Follow(&engine);
            engine.RunFrames(120); // two seconds at 60 frames a second
            EXPECT_EQ(Clock::SinceBoot().ElapsedRealtimeMilliseconds(), start + 2000);
            clock.Follow(nullptr);
        }
        clock.Wait(15 * 60 * 1000);
        EXPECT_EQ(Clock::SinceBoot().ElapsedRealtimeMilliseconds(), start + 2000 + 15 * 60 * 1000)
            << "the time played stays after the game is let go";
        EXPECT_EQ(Clock::Wall().LocalNow().Ticks - wallStart.Ticks,
                  TimeSpan::FromMilliseconds(2000 + 15 * 60 * 1000).Ticks);
        EXPECT_EQ(clock.WaitedMilliseconds(), 15 * 60 * 1000);
    }
    EXPECT_NE(dynamic_cast<SystemSinceBootClock*>(&Clock::SinceBoot()), nullptr)
        << "the system's clock is back";
}

} // namespace
