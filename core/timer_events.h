// Events that extend, start or cancel a running countdown by its save key.
#pragma once

#include "core/event_manager.h"
#include "core/time_and_ticks.h"

#include <string>

class TimeManager;

// The stored target under `key` moved `seconds` later, or, when none is running, a target `seconds` from
// now. Only a live countdown on the key saves it when the event arrives; 0 seconds refreshes it as is.
struct TimerElementUpdateExternalEvent : EventManager::IEvent {
    TimerElementUpdateExternalEvent(std::string key, float seconds, const TimeManager& timeManager);

    const std::string Key;
    const TimeAndTicks TimeToFull;
};

// The countdown on `key` is over now: its target is deleted.
struct TimerElementDeleteExternalEvent : EventManager::IEvent {
    explicit TimerElementDeleteExternalEvent(std::string key) : Key(std::move(key)) {}

    const std::string Key;
};
