// A template (prefab): a named builder that fills a fresh root object, plus the stable hash pools compare.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GameObject;

struct Template {
    std::string Name;
    std::int32_t HashCode = 0;
    std::function<void(GameObject& root)> Build;

    bool IsValid() const { return static_cast<bool>(Build); }
};
