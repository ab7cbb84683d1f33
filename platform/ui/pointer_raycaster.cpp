// The registry of world raycasters, kept in priority order.
#include "platform/ui/pointer_raycaster.h"

#include <algorithm>

namespace {

// Keeps two shared lists in step: entries sorted by the priority read at registration, and the
// bare pointers rebuilt from them after each change, which lookups and RaycastFirst read.
// Raycasters are held by raw pointer, so each must unregister before it is destroyed.
struct Entry {
    IPointerRaycaster* raycaster;
    int priority;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<IPointerRaycaster*>& Ordered() {
    static std::vector<IPointerRaycaster*> ordered;
    return ordered;
}

void Reorder() {
    std::vector<IPointerRaycaster*>& ordered = Ordered();
    ordered.clear();
    for (const Entry& entry : Entries()) {
        ordered.push_back(entry.raycaster);
    }
}

} // namespace

void PointerRaycasters::Register(IPointerRaycaster& raycaster) {
    std::vector<Entry>& entries = Entries();
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const Entry& e) { return e.raycaster == &raycaster; })) {
        return;
    }
    const int priority = raycaster.RaycastPriority();
    // Stopping at the first strictly lower priority keeps equals in registration order: with 5, 3
    // held, a new 3 goes last and a new 4 between them.
    const auto at =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.priority < priority; });
    entries.insert(at, {&raycaster, priority});
    Reorder();
}

void PointerRaycasters::Unregister(IPointerRaycaster& raycaster) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.raycaster == &raycaster; });
    Reorder();
}

std::span<IPointerRaycaster* const> PointerRaycasters::All() {
    // The span views the shared list, so use it before the next Register or Unregister rebuilds
    // that list.
    return Ordered();
}

bool PointerRaycasters::RaycastFirst(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    const std::vector<IPointerRaycaster*>& ordered = Ordered();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // The caller's list may already hold hits, so growth is what counts as a find.
        const std::size_t before = results.size();
        ordered[i]->Raycast(screenPoint, results);
        if (results.size() > before) {
            return true;
        }
    }
    return false;
}
