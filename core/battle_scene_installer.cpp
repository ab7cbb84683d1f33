// Battle scene bindings, in the order the battle's controllers come up.
#include "core/battle_scene_installer.h"

#include "abilities/player_abilities_manager.h"
#include "battle/battle_manager.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "battle_ui/camera_controller.h"
#include "battle_ui/interface_panel.h"
#include "towers/tiles_tower_container.h"

#include <stdexcept>

namespace Installers {

// Hands the eight controllers of the battle scene to the container, so Configure must have run
// with all of them before InstallBindings. The check stands before the first bind: one null
// pointer throws and leaves the container without any binding from this call, and it also makes
// the dereferences below valid.
void BattleSceneInstaller::InstallBindings(Container& container) {
    if (!_setup.Camera || !_setup.PreLoad || !_setup.Battle || !_setup.Units || !_setup.Tiles ||
        !_setup.Roads || !_setup.Hud || !_setup.Abilities) {
        throw std::logic_error("BattleSceneInstaller: the battle scene did not set all of its controllers");
    }
    BindSelf(container, *_setup.Camera);
    BindSelf(container, *_setup.PreLoad);
    BindSelf(container, *_setup.Battle);
    BindSelf(container, *_setup.Units);
    BindSelf(container, *_setup.Tiles);
    BindSelf(container, *_setup.Roads);
    BindSelf(container, *_setup.Hud);
    BindSelf(container, *_setup.Abilities);
}

} // namespace Installers
