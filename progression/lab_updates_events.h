// Events of the lab.
#pragma once

#include "core/event_manager.h"

class UpdateData;

// An upgrade was bought; the buy button has already checked money, level and order.
class LabUpdateBuyedEvent : public EventManager::IEvent {
public:
    explicit LabUpdateBuyedEvent(const ::UpdateData& updateData) : _updateData(&updateData) {}
    const ::UpdateData& UpdateData() const { return *_updateData; }

private:
    const ::UpdateData* _updateData;
};

// Developer tooling asks for an upgrade to be forgotten.
class LabUpdateDelEvent : public EventManager::IEvent {
public:
    explicit LabUpdateDelEvent(const ::UpdateData& updateData) : _updateData(&updateData) {}
    const ::UpdateData& UpdateData() const { return *_updateData; }

private:
    const ::UpdateData* _updateData;
};

// An upgrade's new-upgrade mark was seen.
class LabUpdateWasShowEvent : public EventManager::IEvent {};

// The lab display must be refreshed.
class LabUpdateEvent : public EventManager::IEvent {};

// The developer panel asks the lab screen to forget the upgrade on its buy button.
class LabUpdateDelByCheatEvent : public EventManager::IEvent {};

// The developer panel asks for every bought upgrade to be forgotten.
class LabClearAllByCheatEvent : public EventManager::IEvent {};
