// The event bus's handler sets and delivery.
#include "core/event_manager.h"

#include <algorithm>
#include <span>

namespace {

// Battle frames send events every frame, so the copy of a handler set lives on the stack unless the set is
// unusually large.
template <class Handler> class Snapshot {
public:
    explicit Snapshot(const std::vector<Handler>& set) {
        // A set of 16 handlers still fits the inline array; 17 go to the heap vector. The span
        // covers just the copied handlers, so the unset rest of the array is never read.
        if (set.size() <= InlineCapacity) {
            std::copy(set.begin(), set.end(), _inline);
            _handlers = {_inline, set.size()};
        } else {
            _heap = set;
            _handlers = _heap;
        }
    }
    // The span may point into this object's own array, so a copied snapshot would view the storage
    // of the one it came from.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::span<const Handler> Handlers() const { return _handlers; }

private:
    static constexpr std::size_t InlineCapacity = 16;
    Handler _inline[InlineCapacity];
    std::vector<Handler> _heap;
    std::span<const Handler> _handlers;
};

} // namespace

EventManager::HandlerMap& EventManager::HandlersMap() {
    // Built on first use, so handlers can be attached even while other static objects are still
    // being constructed.
    static HandlerMap map;
    return map;
}

EventManager::HandlerMap& EventManager::SimpleHandlersMap() {
    static HandlerMap map;
    return map;
}

void EventManager::Add(HandlerMap& map, EventKey key, const Handler& handler) {
    HandlerSet& set = map[key];
    // Attaching the same handler twice keeps one entry, so it is called once per send and a single
    // detach removes it.
    if (std::find(set.begin(), set.end(), handler) == set.end()) {
        set.push_back(handler);
    }
}

void EventManager::Remove(HandlerMap& map, EventKey key, const Handler& handler) {
    const auto entry = map.find(key);
    if (entry == map.end()) {
        return;
    }
    HandlerSet& set = entry->second;
    const auto found = std::find(set.begin(), set.end(), handler);
    if (found != set.end()) {
        set.erase(found);
    }
    if (set.empty()) {
        // This destroys the set that the reference above names, so nothing may use it afterwards.
        map.erase(entry);
    }
}

void EventManager::Deliver(EventKey key, const void* evt) {
    {
        // Handlers run from the copy: one attached meanwhile waits for the next send, and one
        // detached meanwhile is still called in this send, so its object must live until then.
        const Snapshot<Handler> typed(HandlersMap()[key]);
        for (const Handler& handler : typed.Handlers()) {
            handler.Call(handler, evt);
        }
    }
    // Looked up only now: typed handlers may have attached or detached simple ones.
    const HandlerMap& simpleMap = SimpleHandlersMap();
    const auto simpleSet = simpleMap.find(key);
    if (simpleSet == simpleMap.end()) {
        return;
    }
    const Snapshot<Handler> simple(simpleSet->second);
    for (const Handler& handler : simple.Handlers()) {
        handler.Call(handler, nullptr);
    }
}

std::size_t EventManager::HandlerCount() {
    std::size_t count = 0;
    for (const HandlerMap* map : {&HandlersMap(), &SimpleHandlersMap()}) {
        for (const auto& [key, handlers] : *map) {
            // An object attached to three events counts three times.
            count += handlers.size();
        }
    }
    return count;
}

void EventManager::Clear() {
    HandlersMap().clear();
    SimpleHandlersMap().clear();
}
