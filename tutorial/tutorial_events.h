// Events of the tutorial.
#pragma once

#include "core/event_manager.h"

// The tutorial's current step changed; listeners look at TutorialManager::CurrentStep.
struct TutorialStepComplite : EventManager::IEvent {};
