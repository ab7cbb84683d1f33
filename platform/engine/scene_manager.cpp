// Scene registry and the deferred scene replacement.
#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <stdexcept>

// Turns registered names into live scenes, with at most one active scene and one pending load.
// LoadSceneAsync only records the request; ProcessPendingLoad later unloads the old scene, builds
// and runs the new one, then calls the completion.
SceneManager::SceneManager(Engine& engine) : _engine(&engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::LoadSceneAsync(const std::string& name, Completion onComplete) {
    // Checked here so that the at() in ProcessPendingLoad finds its builder.
    if (!_builders.contains(name)) {
        throw std::invalid_argument("SceneManager: no scene named \"" + name + "\" is registered");
    }
    if (_pending) {
        Log::Warning("SceneManager: load of \"{}\" replaces the pending load of \"{}\"", name,
                     _pending->name);
    }
    _pending = PendingLoad{name, std::move(onComplete)};
}

void SceneManager::UnloadActive() {
    if (_active) {
        // Done before the reset, so ActiveScene still returns this scene while its objects are
        // torn down.
        _active->DestroyAllNow();
        _active.reset();
    }
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) {
        return;
    }
    PendingLoad load = std::move(*_pending);
    // Cleared before any callback runs, so a load requested by the builder, an Awake or the
    // completion stays pending for the next call.
    _pending.reset();
    UnloadActive();
    _active = std::make_unique<Scene>(*_engine, load.name);
    _builders.at(load.name)(*_active);
    _active->Run();
    if (load.onComplete) {
        load.onComplete();
    }
}
