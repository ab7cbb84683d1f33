// A stored real-time target: the same moment on the since-boot clock and on the local wall clock.
#pragma once

#include "platform/engine/date_time.h"

#include <cmath>
#include <cstdint>

struct TimeAndTicks {
    std::int64_t LastChangeElapsedRealtime = 0; // since-boot reading (ms) when the target last moved
    std::int64_t ElapsedRealtime = 0;           // target on the since-boot clock (ms); 0 = no target
    ::DateTime DateTime;                        // the target as local wall-clock time

    bool IsZero() const {
        return LastChangeElapsedRealtime == 0 && ElapsedRealtime == 0 && DateTime.Ticks == 0;
    }

    // Moves the target; the since-boot clock takes whole seconds only, the wall clock keeps fractions.
    // The wall clock takes the nearest tick: a float such as 1.9 is stored a hair below its written value,
    // and truncating would lose a tick on every such move.
    void AddSeconds(float seconds, std::int64_t changeElapsedRealtime) {
        LastChangeElapsedRealtime = changeElapsedRealtime;
        ElapsedRealtime += static_cast<std::int64_t>(seconds) * 1000;
        DateTime = DateTime + TimeSpan{std::llround(static_cast<double>(seconds) * TimeSpan::TicksPerSecond)};
    }

    bool operator==(const TimeAndTicks&) const = default;
};
