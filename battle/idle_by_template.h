// The idle copies of each template of one pool kind, in the order of the pool's disabled list, so a factory
// finds the first idle copy of its template without walking the copies of every other template.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class T> class IdleByTemplate {
public:
    void Add(T& element, std::int32_t hashCode) { _idle[hashCode].push_back(&element); }

    void Remove(T& element, std::int32_t hashCode) {
        auto it = _idle.find(hashCode);
        if (it == _idle.end()) {
            return;
        }
        std::vector<T*>& copies = it->second;
        auto found = std::find(copies.begin(), copies.end(), &element);
        if (found != copies.end()) {
            copies.erase(found);
        }
    }

    T* First(std::int32_t hashCode) const {
        auto it = _idle.find(hashCode);
        return it == _idle.end() || it->second.empty() ? nullptr : it->second.front();
    }

private:
    // A template's list keeps its capacity when it runs empty, so reuse never allocates.
    std::unordered_map<std::int32_t, std::vector<T*>> _idle;
};
