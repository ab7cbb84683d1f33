// A scene: the objects it owns, its root order, and whether its objects are awake yet.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class GameObject;
class Transform;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }

    // Objects made while the scene is being built wake together when it starts running.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool active = true);
    const std::vector<Transform*>& Roots() const { return _roots; }
    bool IsRunning() const { return _running; }

    // A root by name, or a slash path below it ("Canvas/Hud/StartWave").
    GameObject* Find(std::string_view path) const;
    // The first object active in the hierarchy with the tag.
    GameObject* FindWithTag(std::string_view tag) const;
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;

    void Run();
    void DestroyAllNow();
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(Transform& root, int index = -1);
    void RemoveRoot(Transform& root);

    Engine* _engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    bool _running = false;
};
