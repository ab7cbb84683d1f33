// Main-menu scene bindings.
#include "core/main_menu_scene_installer.h"

namespace Installers {

// The main menu's controller joins here with the menus.
void MainMenuSceneInstaller::InstallBindings(Container&) {}

} // namespace Installers
