// Scene context start: project first, then the scene's bindings, eager instances and injection of the scene.
#include "platform/di/scene_context.h"

#include "platform/di/installer.h"
#include "platform/di/instantiator.h"
#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Builds a scene's container and keeps a process-wide map from each scene to its running context.
// Run starts the project container, makes the scene container on top of it, registers the context,
// then lets the installers bind, creates the eager instances and injects the scene's roots, in
// that order. ContainerFor reads the map through ForScene and turns to the project container when
// the scene has no entry; OnDestroy takes the entry out.
std::map<const Scene*, SceneContext*>& ContextsByScene() {
    static std::map<const Scene*, SceneContext*> contexts;
    return contexts;
}

} // namespace

void SceneContext::Awake() {
    if (_autoRun) {
        Run();
    }
}

void SceneContext::Run() {
    if (_container) {
        throw std::logic_error("SceneContext of \"" + GetGameObject().GetScene().Name() +
                               "\" is already running");
    }
    Container& project = ProjectContext::EnsureStarted();
    Scene& scene = GetGameObject().GetScene();
    _container = std::make_unique<Container>(scene, &project);
    _container->BindInstance(*_container->Own(std::make_unique<Instantiator>(*_container)));
    // Registered before the installers run, so a lookup made while they bind or while objects are
    // injected already finds this container.
    ContextsByScene()[&scene] = this;

    std::vector<Installer*> installers;
    GetGameObject().GetComponentsInChildren(installers, true);
    for (Installer* installer : installers) {
        installer->InstallBindings(*_container);
    }
    // Waits for the last installer, since an eager instance may need a binding from any of them.
    _container->CreateEagerInstances();
    // Roots are walked by index: an injected component may create objects.
    for (std::size_t i = 0; i < scene.Roots().size(); ++i) {
        _container->InjectGameObject(scene.Roots()[i]->GetGameObject());
    }
    Log::Debug("Scene context of \"{}\" started", scene.Name());
}

void SceneContext::OnDestroy() {
    auto& contexts = ContextsByScene();
    auto it = contexts.find(&GetGameObject().GetScene());
    // A later Run in the same scene replaces the entry, so a context removes it only while it is
    // its own.
    if (it != contexts.end() && it->second == this) {
        contexts.erase(it);
    }
}

const Container* SceneContext::ForScene(const Scene& scene) {
    auto& contexts = ContextsByScene();
    auto it = contexts.find(&scene);
    return it != contexts.end() ? it->second->_container.get() : nullptr;
}

const Container* SceneContext::ContainerFor(const GameObject& object) {
    const Container* scene = ForScene(object.GetScene());
    return scene ? scene : ProjectContext::TryGet();
}
