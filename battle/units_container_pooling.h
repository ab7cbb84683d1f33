// What the pool factories of every kind share: moving an instance between a pool's active and idle lists,
// and making a fresh idle copy of a template. The laser and rocket pools live in files of their own.
#pragma once

#include "battle/units_container.h"

#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/type_name.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

template <class T> void MoveBetweenPoolLists(std::vector<T*>& from, std::vector<T*>& to, T& element) {
    auto it = std::find(from.begin(), from.end(), &element);
    if (it != from.end()) {
        from.erase(it);
    }
    to.push_back(&element);
}

template <class T> T& UnitsContainer::CreateNew(const Template& templ, ::Transform* parent) {
    GameObject& copy = _instantiator->Instantiate(templ, parent ? parent : &GetTransform(), false);
    T* element = copy.GetComponent<T>();
    if (!element) {
        throw std::invalid_argument("UnitsContainer: template \"" + templ.Name + "\" has no " +
                                    ClassName<T>());
    }
    element->Init();
    return *element;
}
