// A service of the running game's project context, for tests that reach past the screen to check a result.
#pragma once

#include "platform/di/project_context.h"

template <class Service> Service& ProjectService() {
    return ProjectContext::EnsureStarted().Resolve<Service>();
}
