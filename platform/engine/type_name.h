// The plain class name of a type ("BattleManager", without namespaces), for naming created objects.
#pragma once

#include <string>
#include <typeinfo>

std::string DemangledClassName(const std::type_info& type);

template <class T> std::string ClassName() {
    return DemangledClassName(typeid(T));
}
