// Scenes registered by name with a builder; loading replaces the current scene on a later frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Completion = std::function<void()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return _builders.contains(name); }
    std::vector<std::string> SceneNames() const;

    // The current scene is unloaded and the named one built at the start of the next frame step; the
    // completion runs once its objects are awake. Throws std::invalid_argument for an unknown name.
    void LoadSceneAsync(const std::string& name, Completion onComplete = nullptr);
    bool IsLoading() const { return _pending.has_value(); }

    Scene* ActiveScene() const { return _active.get(); }

private:
    friend class Engine;
    void ProcessPendingLoad();
    void UnloadActive();

    struct PendingLoad {
        std::string name;
        Completion onComplete;
    };

    Engine* _engine;
    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::optional<PendingLoad> _pending;
};
