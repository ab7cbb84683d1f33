// Main-menu scene bindings.
#include "core/main_menu_scene_installer.h"

#include "menus/main_menu/main_menu_manager.h"

#include <stdexcept>

namespace Installers {

// Binds the scene's MainMenuManager for injection; Configure must run first, or installation stops
// with a logic_error rather than dereferencing null.
void MainMenuSceneInstaller::InstallBindings(Container& container) {
    if (!_mainMenuManager) {
        throw std::logic_error("MainMenuSceneInstaller: the main-menu scene did not set its MainMenuManager");
    }
    BindSelf(container, *_mainMenuManager);
}

} // namespace Installers
