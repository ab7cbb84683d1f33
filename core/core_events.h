// Events of the game's foundation services.
#pragma once

#include "core/event_manager.h"

// The local save was replaced by a cloud copy: everything kept in memory must be read again.
struct CloudSaveLoadedEvent : EventManager::IEvent {};

// The player chose another language: a screen that stays open through it shows its captions again.
struct LanguageChangedEvent : EventManager::IEvent {};
