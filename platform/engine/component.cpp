// Component base: enabled switch and routines, delegating the bookkeeping to the engine.
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

Component::Component() : _lifeToken(std::make_shared<const bool>(true)) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (enabled) {
        EnableIfDue();
    } else {
        DisableIfEnabled();
    }
}

// A component switched on by a sibling or a parent while its object activates waits for its own Awake: the
// activation walk enables it right after waking it.
void Component::EnableIfDue() {
    if (_awakeCalled && _enabled && !_enableCalled && !_destroying && _gameObject->ActiveInHierarchy()) {
        Engine& engine = Engine::Current();
        _enableCalled = true;
        engine.UpdateRunLists(*this);
        OnEnable();
        engine.QueueStart(*this);
    }
}

void Component::DisableIfEnabled() {
    if (_enableCalled) {
        _enableCalled = false;
        Engine::Current().UpdateRunLists(*this);
        OnDisable();
    }
}

void Component::Update() {
    _noUpdate = true;
    Engine::Current().UpdateRunLists(*this);
}

void Component::LateUpdate() {
    _noLateUpdate = true;
    Engine::Current().UpdateRunLists(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(*this);
}
