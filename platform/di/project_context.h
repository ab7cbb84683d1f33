// The project context: one container for the whole run, made from the game's project template on first need.
#pragma once

#include "platform/di/container.h"
#include "platform/engine/template.h"

#include <memory>

class GameObject;

class ProjectContext {
public:
    // The template whose installers bind the global services (set once at start-up by the game).
    static void SetTemplate(Template projectTemplate);
    // Starts the project context if it is not running yet; returns its container.
    static Container& EnsureStarted();
    static bool IsStarted();
    static Container* TryGet();
    // Drops the context (the engine that owned its objects is gone); tests and shutdown.
    static void Reset();
};
