// A list of listeners the interface raises (a button's click, a toggle's new value). Listeners added while it
// is raised first hear the next raise; one removed meanwhile is not called any more. Raising allocates
// nothing, so a widget can raise every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = _nextId++;
        (_raising > 0 ? _added : _listeners).push_back({id, std::move(listener)});
        return id;
    }
    // Unknown ids (already removed) are ignored.
    void RemoveListener(ListenerId id) {
        for (std::vector<Entry>* list : {&_listeners, &_added}) {
            for (Entry& entry : *list) {
                if (entry.id == id) {
                    Drop(entry);
                }
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (std::vector<Entry>* list : {&_listeners, &_added}) {
            for (Entry& entry : *list) {
                Drop(entry);
            }
        }
        Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const std::vector<Entry>* list : {&_listeners, &_added}) {
            for (const Entry& entry : *list) {
                count += entry.id != 0 ? 1 : 0;
            }
        }
        return count;
    }

    void Invoke(Args... args) {
        ++_raising;
        struct Done {
            UiEvent& event;
            ~Done() {
                --event._raising;
                event.Compact();
            }
        } done{*this};
        // The list does not grow while raising (additions wait in _added), so entries stay in place.
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].id != 0) {
                _listeners[i].listener(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    // While raising, the entry's function may be the one running: it is only marked, and freed afterwards.
    void Drop(Entry& entry) {
        entry.id = 0;
        if (_raising == 0) {
            entry.listener = nullptr;
        }
    }
    void Compact() {
        if (_raising > 0) {
            return;
        }
        std::erase_if(_listeners, [](const Entry& e) { return e.id == 0; });
        for (Entry& entry : _added) {
            if (entry.id != 0) {
                _listeners.push_back(std::move(entry));
            }
        }
        _added.clear();
    }

    std::vector<Entry> _listeners;
    std::vector<Entry> _added;
    ListenerId _nextId = 1;
    int _raising = 0;
};
