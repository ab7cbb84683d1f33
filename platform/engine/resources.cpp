// The template library.
#include "platform/engine/resources.h"

#include <stdexcept>

// Keeps one map from name to template for the whole process; it is built on the first call, so
// registering does not depend on static initialisation order.
std::map<std::string, Template>& Resources::Library() {
    static std::map<std::string, Template> library;
    return library;
}

void Resources::Register(const Template& templ) {
    // A name registered twice keeps the later template.
    Library()[templ.Name] = templ;
}

const Template& Resources::Load(const std::string& name) {
    auto it = Library().find(name);
    if (it == Library().end()) {
        throw std::out_of_range("Resources: no template named \"" + name + "\"");
    }
    // Refers into the map, so it dangles after Clear.
    return it->second;
}

bool Resources::Contains(const std::string& name) {
    return Library().contains(name);
}

void Resources::Clear() {
    Library().clear();
}
