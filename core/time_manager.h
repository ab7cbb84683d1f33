// The project-wide timer service: how long remains until a stored real-time target, countdown texts, and
// the once-a-second tick of every live countdown.
#pragma once

#include "core/time_and_ticks.h"
#include "platform/engine/component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TimerElement;

class TimeManager : public Component {
public:
    // Countdowns still registered go quiet: they are removed and stop listening for timer events.
    ~TimeManager() override;

    // Seconds between two ticks (content may override the default of one second).
    void SetTimeToUpdate(float seconds) { _timeToUpdate = seconds; }

    // Milliseconds since the device booted, sleep included.
    std::int64_t GetCurrentElapsedTime() const;
    // Now on both clocks, as a target that is due at once.
    TimeAndTicks GetCurrentTime() const;
    // Milliseconds until `time`, never negative. The since-boot clock decides while the device has stayed on
    // since the target was set and the target is still ahead on it, so moving the wall clock does not
    // change a countdown; otherwise (after a reboot, or once passed on the since-boot clock) the wall clock
    // does.
    std::int64_t GetTimeRemaining(const TimeAndTicks& time) const;
    // The remaining time as text, in float arithmetic; with a period > 0 only the part within the current
    // period ("time to the next unit"). Throws std::invalid_argument for a format FormatTimeSpan rejects.
    static std::string GetTimeRemainingString(std::int64_t timeRemainingMilliseconds,
                                              std::int64_t timeToOneRestoreMilliseconds,
                                              std::string_view format);

    // Registering twice logs "Duplicate timer element" and keeps one registration.
    void AddTimeElement(TimerElement& element);
    void RemoveTimeElement(TimerElement& element);

protected:
    // Unscaled time, so countdowns keep running while a battle is paused.
    void Update() override;

private:
    bool IsRegistered(const TimerElement& element) const;

    float _timeToUpdate = 1.0f;
    float _timeToUpdateCurrent = 0.0f;
    std::vector<TimerElement*> _timeElements;
    std::vector<TimerElement*> _updating; // the copy a tick walks, kept so ticks reuse its capacity
};
