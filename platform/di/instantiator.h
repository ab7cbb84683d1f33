// Makes object trees from templates with every component's collaborators filled before its Awake.
#pragma once

#include "platform/engine/math/vector3.h"

#include <memory>
#include <string>

class Container;
class GameObject;
class Transform;
struct Template;

class Instantiator {
public:
    explicit Instantiator(const Container& container) : _container(&container) {}

    // Without a parent the copy becomes a root of the container's scene.
    GameObject& Instantiate(const Template& templ, Transform* parent = nullptr, bool active = true) const;
    GameObject& Instantiate(const Template& templ, Vector3 position, float rotationZ,
                            Transform* parent) const;
    // The two halves of Instantiate, for callers that must publish the copy before it is injected: build it
    // inactive, then inject it and activate it as asked.
    GameObject& Build(const Template& templ, Transform* parent = nullptr) const;
    void Finish(GameObject& copy, bool active = true) const;

    // A new object holding a new component T, injected before it wakes.
    template <class T>
    T& InstantiateComponentOnNewGameObject(const std::string& name, Transform* parent = nullptr) const;

    const Container& GetContainer() const { return *_container; }

private:
    GameObject& CreateInactiveRoot(const std::string& name, Transform* parent) const;
    const Container* _container;
};

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

template <class T>
T& Instantiator::InstantiateComponentOnNewGameObject(const std::string& name, Transform* parent) const {
    GameObject& object = CreateInactiveRoot(name, parent);
    T& component = object.AddComponent<T>();
    _container->InjectGameObject(object);
    object.SetActive(true);
    return component;
}
