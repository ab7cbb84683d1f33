// A hand-driven pair of clocks for tests of real-time waiting: it stands in for the system clocks from
// construction until it is destroyed.
#pragma once

#include "platform/services/clock.h"

#include <cstdint>

class FakeClock final : public ISinceBootClock, public IWallClock {
public:
    // Reading right after a boot, so "since-boot went backwards" is easy to arrange.
    static constexpr std::int64_t BootMilliseconds = 1000;

    // Starts one hour into a boot on 2026-03-14 12:00 local time.
    FakeClock();
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t ElapsedRealtimeMilliseconds() override { return _sinceBoot; }
    DateTime LocalNow() override { return _wall; }

    void SetSinceBoot(std::int64_t milliseconds) { _sinceBoot = milliseconds; }
    void SetWall(DateTime wall) { _wall = wall; }
    // Real time passing: both clocks move.
    void Advance(std::int64_t milliseconds);
    // The device restarted: the since-boot clock starts again; the wall clock carries on.
    void Reboot() { _sinceBoot = BootMilliseconds; }
    // The user changed the date or time: only the wall clock moves.
    void JumpWall(TimeSpan span) { _wall = _wall + span; }

private:
    std::int64_t _sinceBoot;
    DateTime _wall;
};
