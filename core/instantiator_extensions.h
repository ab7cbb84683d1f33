// Run-time creation of injected objects from templates (pools, road arrows, popups, tutorial pointers).
#pragma once

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

#include <stdexcept>

// Copies a template through the injecting instantiator and hands back the component the caller
// asked for instead of the bare game object. The three overloads differ in how the copy is placed
// and end in the same lookup, so a template that lacks the component throws instead of giving the
// caller a null.
class InstantiatorExtensions {
public:
    template <class T> static T& Instantiate(const Instantiator& instantiator, const Template& templ) {
        return ComponentOf<T>(instantiator.Instantiate(templ), templ);
    }
    template <class T>
    static T& Instantiate(const Instantiator& instantiator, const Template& templ, Transform& parent) {
        return ComponentOf<T>(instantiator.Instantiate(templ, &parent), templ);
    }
    template <class T>
    static T& Instantiate(const Instantiator& instantiator, const Template& templ, Vector3 position,
                          float rotationZ, Transform* parent) {
        return ComponentOf<T>(instantiator.Instantiate(templ, position, rotationZ, parent), templ);
    }

private:
    // The template is passed along for its name in the error text.
    template <class T> static T& ComponentOf(GameObject& copy, const Template& templ) {
        if (T* component = copy.GetComponent<T>()) {
            return *component;
        }
        throw std::runtime_error("Instantiate: template \"" + templ.Name + "\" has no " + ClassName<T>());
    }
};
