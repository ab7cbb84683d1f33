// Binds the main-menu scene's controller into its context.
#pragma once

#include "core/extended_installer.h"

namespace Installers {

class MainMenuSceneInstaller : public ExtendedInstaller {
public:
    void InstallBindings(Container& container) override;
};

} // namespace Installers
