// Packaged templates looked up by name (the game registers its templates at start-up).
#pragma once

#include "platform/engine/template.h"

#include <map>
#include <string>

class Resources {
public:
    static void Register(const Template& templ);
    // Throws std::out_of_range naming the template when none has that name.
    static const Template& Load(const std::string& name);
    static bool Contains(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, Template>& Library();
};
