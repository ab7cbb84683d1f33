// Battle scene bindings.
#include "core/battle_scene_installer.h"

namespace Installers {

// The battle controllers join here as the battle is built; the scene context already gives every battle
// object the project services.
void BattleSceneInstaller::InstallBindings(Container&) {}

} // namespace Installers
