// Callback list: a sorted vector with emptied slots, so a walk keeps its place while callbacks change it.
#include "platform/engine/callback_list.h"

#include <algorithm>

std::vector<CallbackList::Entry>::iterator CallbackList::Find(std::uint64_t order) {
    return std::lower_bound(_entries.begin(), _entries.end(), order,
                            [](const Entry& entry, std::uint64_t value) { return entry.order < value; });
}

void CallbackList::Add(Component& component, std::uint64_t order) {
    const auto at = Find(order);
    if (at != _entries.end() && at->order == order) {
        if (!at->component) {
            at->component = &component;
            --_removed;
        }
        return;
    }
    const auto index = static_cast<std::size_t>(at - _entries.begin());
    _entries.insert(at, Entry{order, &component});
    // An entry placed before the one being visited moves it up by one; the walk follows it.
    if (_walking && index <= _cursor) {
        ++_cursor;
    }
}

void CallbackList::Remove(const Component& component, std::uint64_t order) {
    const auto at = Find(order);
    if (at != _entries.end() && at->order == order && at->component == &component) {
        at->component = nullptr;
        ++_removed;
    }
}

void CallbackList::Compact() {
    if (_walking || _removed * 4 < _entries.size() + 16) {
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
    _removed = 0;
}
