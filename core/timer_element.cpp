// Countdown bookkeeping against the store: report, delete at 0, follow the timer events.
#include "core/timer_element.h"

#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "core/timer_events.h"

#include <fmt/format.h>

#include <stdexcept>

// Keeps one countdown in step with its saved target. Init loads the target and registers for ticks
// and timer events; ticks and matching events both end in Update, which gets the remaining time
// from RefreshRemaining, clears a finished target and calls the owner's callback. The target lives
// both in _timeToFull and in the store, so the handlers change both before they report.
TimerElement::~TimerElement() {
    Remove();
}

void TimerElement::Init(std::string key, UpdateCallback onUpdate, TimeManager& timeManager) {
    if (!onUpdate) {
        throw std::invalid_argument(
            fmt::format("TimerElement::Init: countdown '{}' has no update callback", key));
    }
    if (TimeManager* previous = _timeManager.Get(); previous && previous != &timeManager) {
        previous->RemoveTimeElement(*this);
    }
    _key = std::move(key);
    _onUpdate = std::move(onUpdate);
    _timeManager = &timeManager;
    timeManager.AddTimeElement(*this);
    _timeToFull = Saver::Load<TimeAndTicks>(_key);
    Update(true);
    // Detached first so that a repeated Init does not leave the handlers attached twice.
    EventManager::Detach<TimerElementDeleteExternalEvent>(this,
                                                          &TimerElement::OnTimerElementDeleteExternalEvent);
    EventManager::Detach<TimerElementUpdateExternalEvent>(this,
                                                          &TimerElement::OnTimerElementUpdateExternalEvent);
    EventManager::Attach<TimerElementDeleteExternalEvent>(this,
                                                          &TimerElement::OnTimerElementDeleteExternalEvent);
    EventManager::Attach<TimerElementUpdateExternalEvent>(this,
                                                          &TimerElement::OnTimerElementUpdateExternalEvent);
}

void TimerElement::Update(bool ignoreElapsedRealtime) {
    TimeManager* timeManager = _timeManager.Get();
    if (!timeManager) {
        throw std::logic_error(fmt::format("TimerElement::Update: countdown '{}' has no time manager (not "
                                           "initialised, or the manager is gone)",
                                           _key));
    }
    if (_timeToFull.ElapsedRealtime == 0 && !ignoreElapsedRealtime) {
        return;
    }
    const std::int64_t remaining = RefreshRemaining(*timeManager);
    if (remaining == 0) {
        _timeToFull = {};
        Saver::DeleteKey(_key);
    }
    _onUpdate(remaining);
}

std::int64_t TimerElement::RefreshRemaining(TimeManager& timeManager) {
    std::int64_t remaining = timeManager.GetTimeRemaining(_timeToFull);
    if (remaining == 0) {
        // A newer target may have been stored without an event (energy spent while a panel was up); it
        // takes over instead of being deleted with the old one.
        const TimeAndTicks stored = Saver::Load<TimeAndTicks>(_key);
        // An equal copy means nothing newer was stored, and this also covers an idle element with
        // no saved key. A different one is adopted, and if it is overdue as well, Update deletes
        // it.
        if (stored == _timeToFull) {
            return 0;
        }
        _timeToFull = stored;
        remaining = timeManager.GetTimeRemaining(_timeToFull);
        if (remaining == 0) {
            return 0;
        }
    }
    const std::int64_t now = timeManager.GetCurrentElapsedTime();
    // Say the target was set at 500000 for 560000, and after a reboot the clock reads 20000 with
    // 45000 ms left by the wall clock. The target becomes 65000, set at 20000, and later ticks can
    // use the since-boot clock again.
    if (now < _timeToFull.LastChangeElapsedRealtime) {
        // Set before a reboot. Once this boot's clock passes the old reading it would be trusted against the
        // old boot's target, so the target moves onto this boot's clock at the time the wall clock gives.
        const bool isStored = Saver::Load<TimeAndTicks>(_key) == _timeToFull;
        _timeToFull.LastChangeElapsedRealtime = now;
        _timeToFull.ElapsedRealtime = now + remaining;
        if (isStored) {
            Saver::Save<TimeAndTicks>(_key, _timeToFull);
        }
    }
    return remaining;
}

// The key, callback and saved target stay as they are, so a later Init with the same key picks the
// countdown up again.
void TimerElement::Remove() {
    EventManager::Detach<TimerElementDeleteExternalEvent>(this,
                                                          &TimerElement::OnTimerElementDeleteExternalEvent);
    EventManager::Detach<TimerElementUpdateExternalEvent>(this,
                                                          &TimerElement::OnTimerElementUpdateExternalEvent);
    if (TimeManager* timeManager = _timeManager.Get()) {
        timeManager->RemoveTimeElement(*this);
    }
}

void TimerElement::OnTimerElementUpdateExternalEvent(const TimerElementUpdateExternalEvent& evt) {
    if (evt.Key != _key) {
        return;
    }
    _timeToFull = evt.TimeToFull;
    Saver::Save<TimeAndTicks>(_key, _timeToFull);
    Update(true);
}

void TimerElement::OnTimerElementDeleteExternalEvent(const TimerElementDeleteExternalEvent& evt) {
    if (evt.Key != _key) {
        return;
    }
    _timeToFull = {};
    // Deleted before Update, because RefreshRemaining reads the store at 0 and would take the
    // cancelled target up again.
    Saver::DeleteKey(_key);
    Update(true);
}
