// A named object in a scene: one Transform, owned components, children through the transform.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;

class alignas(64) GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // A new child object (active unless asked otherwise; it wakes once its parent is active).
    GameObject& CreateChild(std::string name, bool active = true);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), nullptr);
        return ref;
    }
    // As AddComponent, with a step that runs after attaching and before Awake (dependency injection).
    template <class T>
    T& AddComponentWith(std::unique_ptr<T> component, const std::function<void(Component&)>& beforeAwake) {
        T& ref = *component;
        Attach(std::move(component), beforeAwake);
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroyed) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroyed) {
                out.push_back(found);
            }
        }
        for (const Transform* child : _transform.Children()) {
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Deferred to the end of the frame: OnDisable, then OnDestroy, then the object and its children are gone.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    bool IsDestroying() const { return _destroyRequested; }

    const LifeToken& GetLifeToken() const { return _lifeToken; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& beforeAwake);
    void Activate();
    void Deactivate();
    std::size_t PushChildren();
    template <class Visit> void VisitPushedChildren(std::size_t begin, const Visit& visit);
    void DestroyNow();
    void MarkDying(std::vector<GameObject*>& dying);
    void RemoveDestroyedComponents();
    void MoveToScene(Scene& scene);
    // Works _activeInTree out again after this object's flags or parent changed, and down the subtree.
    void RefreshActiveInTree();

    // The fields a frame reads come first and the object starts on a cache line, so moving an object, asking
    // whether it is active and walking to its parent read the object's first line alone.
    Scene* _scene;
    std::size_t _sceneIndex = 0; // slot in the scene's object list
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _dying = false; // its teardown has begun: no longer active in the hierarchy, freed at its end
    // Active itself and so is every object above it, none of them dying: the hierarchy part of
    // ActiveInHierarchy, kept as flags and parents change, so asking costs no walk up the parents.
    bool _activeInTree = true;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    LifeToken _lifeToken;
    std::string _name;
    std::string _tag = "Untagged";
};

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
