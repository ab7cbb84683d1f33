// Binds the battle scene's own controllers, placed in the scene, into its context.
#pragma once

#include "core/extended_installer.h"

namespace Installers {

class BattleSceneInstaller : public ExtendedInstaller {
public:
    void InstallBindings(Container& container) override;
};

} // namespace Installers
