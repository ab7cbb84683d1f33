// GameObject: activation through parents, component lifecycle calls, deferred and immediate destruction.
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

#include <algorithm>

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _transform(*this), _lifeToken(std::make_shared<const bool>(true)),
      _name(std::move(name)) {}

GameObject::~GameObject() = default;

// A parent is always in its child's scene, so the scene is asked once for the whole chain.
bool GameObject::ActiveInHierarchy() const {
    return _activeInTree && _scene->IsRunning();
}

// An object whose own value did not change leaves its subtree's as it was: each of them depends only on the
// objects above it.
void GameObject::RefreshActiveInTree() {
    const Transform* parent = _transform.Parent();
    const bool active =
        _activeSelf && !_dying && (parent == nullptr || parent->GetGameObject()._activeInTree);
    if (active == _activeInTree) {
        return;
    }
    _activeInTree = active;
    for (Transform* child : _transform._children) {
        child->GetGameObject().RefreshActiveInTree();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInTree();
    // Settled even when the activity in the hierarchy did not change: inside an activation walk the object
    // may be active but not awake yet, or inactive but not disabled yet. For a settled object it is a no-op.
    if (ActiveInHierarchy()) {
        Activate();
    } else {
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
    c.EnableIfDue();
}

// Activation walks take the children as they were before the walk's first callback: callbacks may reparent
// them while it runs, so each is visited where it is by then (an index walk would skip the one after a child
// moved away). The snapshot lives on the engine's shared walk stack, so walks do not allocate once it grew.
std::size_t GameObject::PushChildren() {
    std::vector<GameObject*>& stack = _scene->GetEngine()._walkStack;
    const std::size_t begin = stack.size();
    for (Transform* child : _transform._children) {
        stack.push_back(&child->GetGameObject());
    }
    return begin;
}

template <class Visit> void GameObject::VisitPushedChildren(std::size_t begin, const Visit& visit) {
    std::vector<GameObject*>& stack = _scene->GetEngine()._walkStack;
    const std::size_t end = stack.size();
    for (std::size_t i = begin; i < end; ++i) {
        visit(*stack[i]);
    }
    stack.resize(begin);
}

// Called when the object has become active in the hierarchy. The flags make it safe to reach an object twice.
// A callback that deactivates the object ends the component walk; the deactivation has already undone it.
void GameObject::Activate() {
    const std::size_t children = PushChildren();
    for (std::size_t i = 0; i < _components.size() && ActiveInHierarchy(); ++i) {
        Component& c = *_components[i];
        if (c._destroying) {
            continue;
        }
        if (!c._awakeCalled) {
            c._awakeCalled = true;
            c.Awake();
        }
        c.EnableIfDue();
    }
    VisitPushedChildren(children, [](GameObject& child) {
        if (child.ActiveInHierarchy()) {
            child.Activate();
        }
    });
}

// Called when the object has stopped being active in the hierarchy: OnDisable and routine stops, down the
// tree. A callback that activates the object again ends the component walk, as the activation re-enabled it.
void GameObject::Deactivate() {
    Engine& engine = _scene->GetEngine();
    const std::size_t children = PushChildren();
    for (std::size_t i = 0; i < _components.size() && !ActiveInHierarchy(); ++i) {
        Component& c = *_components[i];
        c.DisableIfEnabled();
        engine.StopRoutinesOf(c);
    }
    VisitPushedChildren(children, [](GameObject& child) {
        if (child._activeSelf && !child.ActiveInHierarchy()) {
            child.Deactivate();
        }
    });
}

void GameObject::Destroy(GameObject& object) {
    if (object._destroyRequested || object._dying) {
        return;
    }
    object._destroyRequested = true;
    object._scene->GetEngine().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component._destroyRequested || component._destroying) {
        return;
    }
    component._destroyRequested = true;
    component._gameObject->_scene->GetEngine().QueueDestroy(component);
}

// The teardown of this object and its subtree. Callbacks may re-enter it: destroys they ask for inside the
// subtree are already under way, objects they hang below a dying one go with it, and a dying child they
// detach still goes (it has had its OnDisable) and leaves no list holding it. Nothing is freed until every
// OnDisable and OnDestroy of the subtree has run.
void GameObject::DestroyNow() {
    if (_dying) {
        return;
    }
    Engine& engine = _scene->GetEngine();
    const bool wasActive = ActiveInHierarchy();
    std::vector<GameObject*> dying;
    MarkDying(dying);
    if (wasActive) {
        Deactivate();
    }
    // A dying child moved out of the subtree during the walk was not reached by it.
    for (GameObject* object : dying) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            object->_components[i]->DisableIfEnabled();
        }
    }
    // OnDestroy for every awake component, parents first; then anything new below a dying object.
    std::size_t done = 0;
    while (done < dying.size()) {
        for (; done < dying.size(); ++done) {
            GameObject& object = *dying[done];
            for (std::size_t i = 0; i < object._components.size(); ++i) {
                Component& c = *object._components[i];
                c._destroying = true;
                engine.StopRoutinesOf(c);
                if (c._awakeCalled && !c._destroyed) {
                    c._destroyed = true;
                    c.OnDestroy();
                }
                c._destroyed = true;
            }
        }
        for (std::size_t i = 0; i < done; ++i) {
            for (Transform* child : dying[i]->_transform._children) {
                child->GetGameObject().MarkDying(dying);
            }
        }
    }
    for (GameObject* object : dying) {
        engine.NotifyFreed(&object->_transform);
        for (const auto& component : object->_components) {
            engine.UnregisterComponent(*component);
            engine.NotifyFreed(component.get());
        }
    }
    // Only links from live objects and scene roots need undoing; dying parents go with their children.
    for (GameObject* object : dying) {
        const Transform* parent = object->_transform._parent;
        if (!parent || !parent->GetGameObject()._dying) {
            object->_transform.DetachFromParent();
        }
    }
    // Children go first so that no released object is still referenced by a live parent.
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
        (*it)->_scene->Release(**it);
    }
}

// Marks the object and its subtree as dying, in breadth-first order, skipping what is already marked.
void GameObject::MarkDying(std::vector<GameObject*>& dying) {
    if (_dying) {
        return;
    }
    const std::size_t first = dying.size();
    dying.push_back(this);
    _dying = true;
    _activeInTree = false;
    for (std::size_t i = first; i < dying.size(); ++i) {
        GameObject& object = *dying[i];
        object._destroyRequested = true;
        for (const auto& component : object._components) {
            component->_destroying = true;
        }
        for (Transform* child : object._transform._children) {
            GameObject& c = child->GetGameObject();
            if (!c._dying) {
                c._dying = true;
                c._activeInTree = false;
                dying.push_back(&c);
            }
        }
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
