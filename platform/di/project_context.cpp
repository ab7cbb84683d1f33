// Project context lifetime: created once in the engine's project scene, installers run, services made.
#include "platform/di/project_context.h"

#include "platform/di/installer.h"
#include "platform/di/instantiator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <vector>

namespace {

// Keeps one container and one root object for the whole process. EnsureStarted builds both on its
// first call and afterwards returns the same container. The template must be set before that call
// to shape the root, and it survives Reset, so the next start builds from it again.
struct ProjectState {
    Template projectTemplate;
    std::unique_ptr<Container> container;
    ObjectRef<GameObject> root;
};

ProjectState& State() {
    static ProjectState state;
    return state;
}

} // namespace

void ProjectContext::SetTemplate(Template projectTemplate) {
    State().projectTemplate = std::move(projectTemplate);
}

bool ProjectContext::IsStarted() {
    return State().container != nullptr;
}

Container* ProjectContext::TryGet() {
    return State().container.get();
}

Container& ProjectContext::EnsureStarted() {
    ProjectState& state = State();
    if (state.container) {
        return *state.container;
    }
    Scene& projectScene = Engine::Current().ProjectScene();
    // Stored before installers run, so a nested EnsureStarted returns this container instead of
    // starting a second one.
    state.container = std::make_unique<Container>(projectScene, nullptr);
    Container& container = *state.container;
    // The binding holds only a reference; Own keeps the instantiator alive with the container.
    container.BindInstance(*container.Own(std::make_unique<Instantiator>(container)));

    GameObject& root = projectScene.CreateGameObject("ProjectContext", nullptr, false);
    state.root = &root;
    if (state.projectTemplate.IsValid()) {
        state.projectTemplate.Build(root);
    }
    std::vector<Installer*> installers;
    root.GetComponentsInChildren(installers, true);
    for (Installer* installer : installers) {
        installer->InstallBindings(container);
    }
    // Runs after every installer, so a service may depend on bindings from a later one.
    container.CreateEagerInstances();
    container.InjectGameObject(root);
    root.SetActive(true);
    Log::Debug("Project context started with {} installer(s)", installers.size());
    return container;
}

void ProjectContext::Reset() {
    ProjectState& state = State();
    // The root may already be gone, so it is looked up through its reference before being
    // destroyed.
    if (GameObject* root = state.root.Get()) {
        GameObject::Destroy(*root);
    }
    state.container.reset();
    state.root = nullptr;
}
