// The components one frame callback goes to, in creation order, kept as they start, enable, disable and go.
#pragma once

#include <cstdint>
#include <vector>

class Component;

class CallbackList {
public:
    // `order` is the component's creation number; it places the component and finds it again.
    void Add(Component& component, std::uint64_t order);
    void Remove(const Component& component, std::uint64_t order);

    // Visits the listed components in order. A callback may add or remove components: one removed before the
    // walk reaches it is skipped, one added after the current place is visited, one added before it is not.
    template <class Call> void ForEach(const Call& call) {
        _walking = true;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            if (Component* component = _entries[_cursor].component) {
                call(*component);
            }
        }
        _walking = false;
    }

    // Drops removed entries once they are a good share of the list; not during a walk.
    void Compact();

private:
    struct Entry {
        std::uint64_t order;
        Component* component; // null once removed; the slot is reused if the component comes back
    };
    std::vector<Entry>::iterator Find(std::uint64_t order);

    std::vector<Entry> _entries; // sorted by order
    std::size_t _removed = 0;
    std::size_t _cursor = 0;
    bool _walking = false;
};
