// GameObject: activation through parents, component lifecycle calls, deferred and immediate destruction.
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <algorithm>

GameObject::GameObject(Scene& scene, std::string name)
    : _name(std::move(name)), _scene(&scene), _transform(*this),
      _lifeToken(std::make_shared<const bool>(true)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    if (!_activeSelf || !_scene->IsRunning()) {
        return false;
    }
    const Transform* parent = _transform.Parent();
    return !parent || parent->GetGameObject().ActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) {
        Activate();
    } else if (wasActive && !isActive) {
        Deactivate();
    }
}

GameObject& GameObject::CreateChild(std::string name, bool active) {
    return _scene->CreateGameObject(std::move(name), &_transform, active);
}

void GameObject::Attach(std::unique_ptr<Component> component,
                        const std::function<void(Component&)>& beforeAwake) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _scene->GetEngine().RegisterComponent(c);
    if (beforeAwake) {
        beforeAwake(c);
    }
    if (!ActiveInHierarchy()) {
        return;
    }
    c._awakeCalled = true;
    c.Awake();
    if (ActiveInHierarchy() && c._enabled && !c._enableCalled && !c._destroyed) {
        c._enableCalled = true;
        c.OnEnable();
        _scene->GetEngine().QueueStart(c);
    }
}

// Called when the object has become active in the hierarchy. The flags make it safe to reach an object twice,
// so children added by a callback during the walk are handled once.
void GameObject::Activate() {
    Engine& engine = _scene->GetEngine();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!ActiveInHierarchy()) {
            return;
        }
        Component& c = *_components[i];
        if (c._destroyed) {
            continue;
        }
        if (!c._awakeCalled) {
            c._awakeCalled = true;
            c.Awake();
        }
        if (ActiveInHierarchy() && c._enabled && !c._enableCalled) {
            c._enableCalled = true;
            c.OnEnable();
            engine.QueueStart(c);
        }
    }
    for (std::size_t i = 0; i < _transform._children.size(); ++i) {
        if (!ActiveInHierarchy()) {
            return;
        }
        GameObject& child = _transform._children[i]->GetGameObject();
        if (child._activeSelf) {
            child.Activate();
        }
    }
}

// Called when the object has stopped being active in the hierarchy: OnDisable and routine stops, down the
// tree.
void GameObject::Deactivate() {
    Engine& engine = _scene->GetEngine();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._enableCalled) {
            c._enableCalled = false;
            c.OnDisable();
        }
        engine.StopRoutinesOf(c);
    }
    for (std::size_t i = 0; i < _transform._children.size(); ++i) {
        GameObject& child = _transform._children[i]->GetGameObject();
        if (child._activeSelf) {
            child.Deactivate();
        }
    }
}

void GameObject::Destroy(GameObject& object) {
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    object._scene->GetEngine().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    component._destroyRequested = true;
    component._gameObject->_scene->GetEngine().QueueDestroy(component);
}

void GameObject::DestroyNow() {
    Engine& engine = _scene->GetEngine();
    if (ActiveInHierarchy()) {
        Deactivate();
    }
    // OnDestroy for every awake component of the subtree, parents first.
    std::vector<GameObject*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->_transform._children) {
            subtree.push_back(&child->GetGameObject());
        }
    }
    for (GameObject* object : subtree) {
        object->_destroyRequested = true;
        for (const auto& component : object->_components) {
            engine.StopRoutinesOf(*component);
            if (component->_awakeCalled && !component->_destroyed) {
                component->_destroyed = true;
                component->OnDestroy();
            }
            component->_destroyed = true;
        }
    }
    for (GameObject* object : subtree) {
        engine.NotifyFreed(&object->_transform);
        for (const auto& component : object->_components) {
            engine.UnregisterComponent(*component);
            engine.NotifyFreed(component.get());
        }
    }
    _transform.DetachFromParent();
    // Children go first so that no released object is still referenced by a live parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->_scene->Release(**it);
    }
}

void GameObject::RemoveDestroyedComponents() {
    std::erase_if(_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
}

void GameObject::MoveToScene(Scene& scene) {
    if (_scene == &scene) {
        return;
    }
    std::unique_ptr<GameObject> self = _scene->Release(*this);
    _scene = &scene;
    scene.Adopt(std::move(self));
    for (Transform* child : _transform._children) {
        child->GetGameObject().MoveToScene(scene);
    }
}
