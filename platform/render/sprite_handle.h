// Interned sprite ids: each distinct id is kept once for the whole program and a handle names it by pointer,
// so renderers store, copy and compare ids without touching the heap, whatever their length. An id is
// interned the first time it is seen (the registry interns every sprite it is given), so naming a painted
// sprite again only looks it up.
#pragma once

#include <string>
#include <string_view>

class SpriteHandle {
public:
    // The empty id, which names no sprite.
    SpriteHandle() = default;
    // Implicit, so any spelling of an id names the sprite.
    SpriteHandle(std::string_view id);
    SpriteHandle(const std::string& id) : SpriteHandle(std::string_view(id)) {}
    SpriteHandle(const char* id) : SpriteHandle(std::string_view(id)) {}

    const std::string& Id() const { return *_id; }
    bool Empty() const { return _id->empty(); }
    // Two handles of the same id are the same pointer.
    friend bool operator==(SpriteHandle a, SpriteHandle b) { return a._id == b._id; }

private:
    static const std::string& EmptyId();

    const std::string* _id = &EmptyId();
};
