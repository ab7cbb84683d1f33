// Base of every behaviour attached to a GameObject, with the lifecycle moments the engine calls.
#pragma once

#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"

#include <cstdint>
#include <memory>

class Container;
class GameObject;
class Transform;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // The component's own switch; OnEnable/OnDisable follow it while the object is active in the hierarchy.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enableCalled; }

    template <class T> T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then resumes from the frame loop until it ends, its
    // object deactivates, StopRoutine/StopAllRoutines is called, or the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Collaborators from the dependency-injection container, filled before Awake.
    virtual void Inject(const Container&) {}

    const LifeToken& GetLifeToken() const { return _lifeToken; }
    bool IsDestroying() const { return _destroyRequested; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing but tell the engine that the class has no such callback, so the frame
    // stops visiting the component for it; an override never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After the object's transform moved in the hierarchy: a new parent, or another place among its siblings.
    virtual void OnHierarchyMoved() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    // OnEnable once the component is awake, switched on, not being torn down and its object is active.
    void EnableIfDue();
    void DisableIfEnabled();

    GameObject* _gameObject = nullptr;
    LifeToken _lifeToken;
    std::uint64_t _order = 0; // creation number: the place in the engine's Update and LateUpdate lists
    bool _enabled = true;
    bool _awakeCalled = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool _startCalled = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroying = false; // its teardown has begun: OnDisable/OnDestroy run, nothing enables it again
    bool _destroyed = false;
    bool _noUpdate = false; // the class has no Update (the base one ran)
    bool _noLateUpdate = false;
};
