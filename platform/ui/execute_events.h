// Sending an interface event to the components that handle it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

#include <cstddef>

class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    template <class Handler> static bool HasHandler(const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
                return true;
            }
        }
        return false;
    }

    // The first object from start upwards with an active, enabled Handler; null if none.
    template <class Handler> static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object; object = Parent(*object)) {
            if (HasHandler<Handler>(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    // Calls method on every active, enabled Handler of target; false if it has none.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, Data& data, void (Handler::*method)(Data&)) {
        if (!target) {
            return false;
        }
        bool handled = false;
        // By index: a handler may add components to its object.
        const auto& components = target->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (Handler* handler = dynamic_cast<Handler*>(component)) {
                (handler->*method)(data);
                handled = true;
            }
        }
        return handled;
    }

    // Sends to the first handler from start upwards, the way events bubble; returns the object it went to.
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* start, Data& data, void (Handler::*method)(Data&)) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute(target, data, method);
        return target;
    }

    static GameObject* Parent(const GameObject& object) {
        const Transform* parent = object.GetTransform().Parent();
        return parent ? &parent->GetGameObject() : nullptr;
    }
};
