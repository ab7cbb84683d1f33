// A component that declares bindings into a context's container.
#pragma once

#include "platform/engine/component.h"

class Container;

class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};
