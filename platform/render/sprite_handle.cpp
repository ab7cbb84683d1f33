// The table of interned sprite ids.
#include "platform/render/sprite_handle.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};

// Never shrinks: ids are few (a few thousand) and handles to them live anywhere.
struct InternedIds {
    std::mutex Lock;
    std::unordered_set<std::string, IdHash, std::equal_to<>> Ids;
};

InternedIds& Table() {
    static InternedIds table;
    return table;
}

} // namespace

SpriteHandle::SpriteHandle(std::string_view id) {
    if (id.empty()) {
        return;
    }
    InternedIds& table = Table();
    const std::lock_guard<std::mutex> hold(table.Lock);
    auto found = table.Ids.find(id);
    if (found == table.Ids.end()) {
        found = table.Ids.emplace(id).first;
    }
    _id = &*found;
}

const std::string& SpriteHandle::EmptyId() {
    static const std::string empty;
    return empty;
}
