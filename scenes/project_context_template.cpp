// Templates of the global services, each an object holding its service component.
#include "scenes/project_context_template.h"

#include "core/project_installer.h"
#include "core/save_manager.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"

namespace {

template <class T> Template ServiceTemplate(const char* name, std::function<void(T&)> configure = nullptr) {
    return {name, HashCode(name), [configure](GameObject& root) {
                T& component = root.AddComponent<T>();
                if (configure) {
                    configure(component);
                }
            }};
}

} // namespace

Template MakeProjectContextTemplate(ContentPack& content) {
    return {"ProjectContext", HashCode("ProjectContext"), [&content](GameObject& root) {
                ProjectInstaller::Setup setup;
                setup.SaveManager = ServiceTemplate<SaveManager>("SaveManager");
                setup.TimeManager = ServiceTemplate<TimeManager>("TimeManager");
                setup.TutorialManager = ServiceTemplate<TutorialManager>("TutorialManager");
                setup.SceneSwitcher =
                    ServiceTemplate<SceneSwitchManager>("SceneSwitchManager", [](SceneSwitchManager& s) {
                        s.SetScenes(SceneNames::FirstScene, SceneNames::MainMenu);
                    });
                setup.Content = &content;
                root.AddComponent<ProjectInstaller>().Configure(std::move(setup));
            }};
}
