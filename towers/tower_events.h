// News a tower sends about itself: it came onto the field or left it, so aura towers can link or unlink.
#pragma once

#include "core/event_manager.h"

class TowerController;

class TowerAuraEnableEvent : public EventManager::IEvent {
public:
    explicit TowerAuraEnableEvent(TowerController& tower) : _tower(&tower) {}
    TowerController& Tower() const { return *_tower; }

private:
    TowerController* _tower;
};

class TowerAuraDisableEvent : public EventManager::IEvent {
public:
    explicit TowerAuraDisableEvent(TowerController& tower) : _tower(&tower) {}
    TowerController& Tower() const { return *_tower; }

private:
    TowerController* _tower;
};
