// System clocks over clock_gettime, and the process-wide holder.
#include "platform/services/clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

// 1970-01-01 counted in ticks from 0001-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

// Both system clocks read through here, so a failed read becomes an exception with the clock's
// name and not a zero time.
timespec ReadClock(clockid_t id, const char* name) {
    timespec now{};
    if (clock_gettime(id, &now) != 0) {
        throw std::runtime_error(std::string("Clock: clock_gettime(") + name +
                                 ") failed: " + std::strerror(errno));
    }
    return now;
}

SystemSinceBootClock systemSinceBoot;
SystemWallClock systemWall;
// These two pointers are never null: they start at the system clocks, and the setters replace null
// with them.
ISinceBootClock* sinceBoot = &systemSinceBoot;
IWallClock* wall = &systemWall;

} // namespace

std::int64_t SystemSinceBootClock::ElapsedRealtimeMilliseconds() {
    const timespec now = ReadClock(CLOCK_BOOTTIME, "CLOCK_BOOTTIME");
    // Whole seconds and leftover nanoseconds are joined and the rest is cut off: 12 s and
    // 345,678,901 ns give 12345.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

DateTime SystemWallClock::LocalNow() {
    const timespec now = ReadClock(CLOCK_REALTIME, "CLOCK_REALTIME");
    tm local{};
    // Only the zone offset is taken from the result, since tm has no fraction of a second.
    if (localtime_r(&now.tv_sec, &local) == nullptr) {
        throw std::runtime_error("Clock: localtime_r cannot convert " + std::to_string(now.tv_sec) +
                                 " s since 1970 to local time");
    }
    // One tick is 100 ns, hence the division.
    const std::int64_t utcTicks =
        static_cast<std::int64_t>(now.tv_sec) * TimeSpan::TicksPerSecond + now.tv_nsec / 100;
    // tm_gmtoff is in seconds east of UTC, daylight saving included, so a zone two hours ahead
    // adds 7200 seconds' worth of ticks.
    return {UnixEpochTicks + utcTicks +
            static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
}

ISinceBootClock& Clock::SinceBoot() {
    return *sinceBoot;
}

IWallClock& Clock::Wall() {
    return *wall;
}

void Clock::SetSinceBoot(ISinceBootClock* clock) {
    sinceBoot = clock ? clock : &systemSinceBoot;
}

void Clock::SetWall(IWallClock* clock) {
    wall = clock ? clock : &systemWall;
}

void Clock::ResetToSystem() {
    sinceBoot = &systemSinceBoot;
    wall = &systemWall;
}
