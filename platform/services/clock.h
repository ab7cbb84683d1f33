// The two clocks real-time waiting reads: milliseconds since the device booted (sleep included) and the
// local wall clock, both replaceable so tests can move time, reboot and change the date.
#pragma once

#include "platform/engine/date_time.h"

#include <cstdint>

class ISinceBootClock {
public:
    virtual ~ISinceBootClock() = default;
    // Restarts near zero on every boot; never goes back while the device stays on.
    virtual std::int64_t ElapsedRealtimeMilliseconds() = 0;
};

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // Local date-time now; the user may set it to anything at any moment.
    virtual DateTime LocalNow() = 0;
};

// CLOCK_BOOTTIME, which keeps counting through suspend.
class SystemSinceBootClock final : public ISinceBootClock {
public:
    std::int64_t ElapsedRealtimeMilliseconds() override;
};

// CLOCK_REALTIME shifted by the local time-zone offset in force now, to full tick precision.
class SystemWallClock final : public IWallClock {
public:
    DateTime LocalNow() override;
};

// The clocks the whole process reads. The setters take a clock the caller keeps alive until it puts the
// system one back (null or ResetToSystem).
class Clock {
public:
    static ISinceBootClock& SinceBoot();
    static IWallClock& Wall();
    static void SetSinceBoot(ISinceBootClock* clock);
    static void SetWall(IWallClock* clock);
    static void ResetToSystem();
};
