// The system clocks give plausible readings, and the process holder swaps them in and out.
#include "platform/services/clock.h"

#include <gtest/gtest.h>

namespace {

// One object stands in for both clocks, with readings a real system would not give, so a test can
// tell at once which clock answered.
struct FixedClock final : ISinceBootClock, IWallClock {
    std::int64_t ElapsedRealtimeMilliseconds() override { return 42; }
    DateTime LocalNow() override { return DateTime::FromCalendar(2030, 1, 2); }
};

} // namespace

TEST(Clock, SinceBootNeverGoesBack) {
    SystemSinceBootClock clock;
    std::int64_t previous = clock.ElapsedRealtimeMilliseconds();
    EXPECT_GT(previous, 0);
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = clock.ElapsedRealtimeMilliseconds();
        // Equal readings are allowed, since many calls fall within the same millisecond.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(Clock, WallClockIsAPlausibleLocalDate) {
    const DateTime::Calendar now = SystemWallClock().LocalNow().ToCalendar();
    EXPECT_GE(now.Year, 2024);
    EXPECT_LT(now.Year, 2200);
}

TEST(Clock, HolderTakesInjectedClocksAndFallsBackToTheSystem) {
    FixedClock fixed;
    // The holder is given the address of a local, so ResetToSystem has to run before this test
    // ends. The checks between are EXPECTs, which do not return early.
    Clock::SetSinceBoot(&fixed);
    Clock::SetWall(&fixed);
    EXPECT_EQ(Clock::SinceBoot().ElapsedRealtimeMilliseconds(), 42);
    EXPECT_EQ(Clock::Wall().LocalNow(), DateTime::FromCalendar(2030, 1, 2));

    // Null brings back the system clock for this one slot; the other still answers 42.
    Clock::SetWall(nullptr);
    EXPECT_NE(Clock::Wall().LocalNow(), DateTime::FromCalendar(2030, 1, 2));
    EXPECT_EQ(Clock::SinceBoot().ElapsedRealtimeMilliseconds(), 42);

    Clock::ResetToSystem();
    EXPECT_NE(dynamic_cast<SystemSinceBootClock*>(&Clock::SinceBoot()), nullptr);
    EXPECT_NE(dynamic_cast<SystemWallClock*>(&Clock::Wall()), nullptr);
}
