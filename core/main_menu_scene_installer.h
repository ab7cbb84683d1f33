// Binds the main-menu scene's controller, placed in the scene, into its context.
#pragma once

#include "core/extended_installer.h"

class MainMenuManager;

namespace Installers {

class MainMenuSceneInstaller : public ExtendedInstaller {
public:
    // The scene object, set by the scene as it is built.
    void Configure(::MainMenuManager& mainMenuManager) { _mainMenuManager = &mainMenuManager; }

    void InstallBindings(Container& container) override;

private:
    ::MainMenuManager* _mainMenuManager = nullptr;
};

} // namespace Installers
