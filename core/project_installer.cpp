// Project bindings, in the order the services come up.
#include "core/project_installer.h"

#include "core/content_pack.h"
#include "core/save_manager.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "tutorial/tutorial_manager.h"

#include <stdexcept>

void ProjectInstaller::InstallBindings(Container& container) {
    if (!_setup.Content) {
        throw std::logic_error("ProjectInstaller: no content is set");
    }
    BindComponentTemplate<SaveManager>(container, _setup.SaveManager);
    BindComponentTemplate<TimeManager>(container, _setup.TimeManager);
    BindComponentTemplate<TutorialManager>(container, _setup.TutorialManager);
    BindComponentTemplate<SceneSwitchManager>(container, _setup.SceneSwitcher);

    BindSelf(container, _setup.Content->Economy);
    BindSelf(container, _setup.Content->Campaign);
    BindSelf(container, _setup.Content->Enemies);
}
