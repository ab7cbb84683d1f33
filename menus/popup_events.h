// Events of the popup service: a popup that holds the battle camera has opened or closed, and the back key
// was pressed with no popup open.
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

// The main menu answers it with the exit confirmation, the battle with its pause menu.
struct ShowDefaultPopupEvent : EventManager::IEvent {};
