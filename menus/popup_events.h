// Events of the popup service: a popup has been enabled or disabled.
#pragma once

#include "core/event_manager.h"

class Popup;

struct PopupShowEvent : EventManager::IEvent {
    explicit PopupShowEvent(const Popup* popup) : _popup(popup) {}
    const Popup* GetPopup() const { return _popup; }

private:
    const Popup* _popup;
};

struct PopupCloseEvent : EventManager::IEvent {
    explicit PopupCloseEvent(const Popup* popup) : _popup(popup) {}
    const Popup* GetPopup() const { return _popup; }

private:
    const Popup* _popup;
};
