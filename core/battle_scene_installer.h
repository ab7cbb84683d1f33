// Binds the battle scene's own controllers, placed in the scene, into its context.
#pragma once

#include "core/extended_installer.h"

class BattleManager;
class CameraController;
class InterfacePanel;
class PlayerAbilitiesManager;
class RoadsContainer;
class TilesTowerContainer;
class UnitsContainer;
class UnitsPreLoadManager;

namespace Installers {

class BattleSceneInstaller : public ExtendedInstaller {
public:
    // The scene objects, set by the scene as it is built.
    struct Setup {
        ::CameraController* Camera = nullptr;
        ::UnitsPreLoadManager* PreLoad = nullptr;
        ::BattleManager* Battle = nullptr;
        ::UnitsContainer* Units = nullptr;
        ::TilesTowerContainer* Tiles = nullptr;
        ::RoadsContainer* Roads = nullptr;
        ::InterfacePanel* Hud = nullptr;
        ::PlayerAbilitiesManager* Abilities = nullptr;
    };
    void Configure(const Setup& setup) { _setup = setup; }

    void InstallBindings(Container& container) override;

private:
    Setup _setup;
};

} // namespace Installers
