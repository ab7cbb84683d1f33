// Remaining-time rules and the countdown tick.
#include "core/time_manager.h"

#include "core/timer_element.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/time_span_format.h"
#include "platform/services/clock.h"

#include <algorithm>
#include <cmath>

// Works out how long remains until a stored target, turns that into text and ticks the registered
// countdowns. Update counts down unscaled time and, when it runs out, calls each listed
// TimerElement, which asks GetTimeRemaining in turn. The list holds plain pointers it does not
// own, so an element takes itself out before it dies, and this destructor makes those still listed
// let go.
TimeManager::~TimeManager() {
    // Moved out first because Remove can call back into RemoveTimeElement, which erases from
    // _timeElements and would disturb this loop.
    const std::vector<TimerElement*> elements = std::move(_timeElements);
    _timeElements.clear();
    for (TimerElement* element : elements) {
        element->Remove();
    }
}

std::int64_t TimeManager::GetCurrentElapsedTime() const {
    return Clock::SinceBoot().ElapsedRealtimeMilliseconds();
}

TimeAndTicks TimeManager::GetCurrentTime() const {
    TimeAndTicks now;
    now.LastChangeElapsedRealtime = GetCurrentElapsedTime();
    now.ElapsedRealtime = GetCurrentElapsedTime();
    now.DateTime = Clock::Wall().LocalNow();
    return now;
}

std::int64_t TimeManager::GetTimeRemaining(const TimeAndTicks& time) const {
    const TimeAndTicks now = GetCurrentTime();
    const std::int64_t elapsed = now.ElapsedRealtime;
    // Set at 10000 for 70000 and read at 30000, a target has 40000 ms left. After a reboot, at
    // 5000, the first test fails and the wall clock decides, as it does within the very
    // millisecond the target was set.
    if (time.LastChangeElapsedRealtime < elapsed && elapsed >= 1 && elapsed < time.ElapsedRealtime) {
        return time.ElapsedRealtime - elapsed;
    }
    const std::int64_t milliseconds = (time.DateTime - now.DateTime).Ticks / TimeSpan::TicksPerMillisecond;
    return milliseconds > 0 ? milliseconds : 0;
}

std::string TimeManager::GetTimeRemainingString(std::int64_t timeRemainingMilliseconds,
                                                std::int64_t timeToOneRestoreMilliseconds,
                                                std::string_view format) {
    auto value = static_cast<float>(timeRemainingMilliseconds);
    if (timeToOneRestoreMilliseconds > 0) {
        const auto period = static_cast<float>(timeToOneRestoreMilliseconds);
        // With 150000 ms left and a period of 60000, 2.5 is cut to 2 and 30000 remains; an exact
        // multiple gives 0.
        value -= std::trunc(value / period) * period;
    }
    return FormatTimeSpan(TimeSpan::FromMilliseconds(value), format);
}

void TimeManager::AddTimeElement(TimerElement& element) {
    if (IsRegistered(element)) {
        Log::Error("Duplicate timer element");
        return;
    }
    _timeElements.push_back(&element);
}

void TimeManager::RemoveTimeElement(TimerElement& element) {
    std::erase(_timeElements, &element);
}

bool TimeManager::IsRegistered(const TimerElement& element) const {
    return std::find(_timeElements.begin(), _timeElements.end(), &element) != _timeElements.end();
}

void TimeManager::Update() {
    _timeToUpdateCurrent -= Time::UnscaledDeltaTime();
    if (_timeToUpdateCurrent >= 0.0f) {
        return;
    }
    // A countdown's callback may remove countdowns (its own display closing); those removed are skipped,
    // those added wait for the next tick.
    // Taken out while it is walked, so a tick started from a callback gets a list of its own.
    std::vector<TimerElement*> elements = std::move(_updating);
    elements.assign(_timeElements.begin(), _timeElements.end());
    for (TimerElement* element : elements) {
        if (IsRegistered(*element)) {
            element->Update(false);
        }
    }
    _updating = std::move(elements);
    _timeToUpdateCurrent = _timeToUpdate;
}
