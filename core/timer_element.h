// A live countdown bound to one save key: reports the remaining time about once a second and deletes the
// key when the target is reached.
#pragma once

#include "core/time_and_ticks.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <functional>
#include <string>

class TimeManager;
struct TimerElementDeleteExternalEvent;
struct TimerElementUpdateExternalEvent;

class TimerElement {
public:
    using UpdateCallback = std::function<void(std::int64_t remainingMilliseconds)>;

    TimerElement() = default;
    // Removes itself, so an owner that forgets Remove leaves nothing dangling behind.
    ~TimerElement();
    TimerElement(const TimerElement&) = delete;
    TimerElement& operator=(const TimerElement&) = delete;

    // Registers with the manager, reads the stored target under `key` (none if absent), reports at once and
    // listens for the timer events. Again with the same manager it logs "Duplicate timer element" and keeps
    // one registration; with another manager it moves there.
    void Init(std::string key, UpdateCallback onUpdate, TimeManager& timeManager);
    // Reports the remaining time; an idle element (no target) reports only when `ignoreElapsedRealtime`.
    // At 0 a newer target found in the store takes over; otherwise the key is deleted before the report, so
    // the callback may start a new target. Throws std::logic_error when the element has no time manager
    // (never initialised, or the manager is gone).
    void Update(bool ignoreElapsedRealtime);
    // Stops listening and ticking; owners call it when the display that shows the countdown is disabled.
    void Remove();

private:
    void OnTimerElementUpdateExternalEvent(const TimerElementUpdateExternalEvent& evt);
    void OnTimerElementDeleteExternalEvent(const TimerElementDeleteExternalEvent& evt);
    // The remaining time, with the target brought up to date where the store or a reboot outdated it.
    std::int64_t RefreshRemaining(TimeManager& timeManager);

    std::string _key;
    UpdateCallback _onUpdate;
    ObjectRef<TimeManager> _timeManager;
    TimeAndTicks _timeToFull;
};
