// The sprite registry.
#include "platform/render/sprites.h"

#include "platform/render/sprite_handle.h"

#include <fmt/format.h>

#include <stdexcept>

// Keeps sprites in a map by id, beside a table of pending paint functions keyed by sprite address
// and a table of aliases pointing at sprites. Add checks its input before changing anything, then
// overwrites the sprite in place, so aliases and held pointers see the new picture. Lookups go
// through Locate, and Find then runs a pending paint, so even a const lookup can change pixels and
// revision.
void Sprites::Add(const std::string& id, int width, int height, Vector2 pivot,
                  std::vector<std::uint8_t> pixels) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument(
            fmt::format("Sprites::Add: sprite '{}' must have a positive size, got {}x{}", id, width, height));
    }
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!pixels.empty() && pixels.size() != expected) {
        throw std::invalid_argument(
            fmt::format("Sprites::Add: sprite '{}' is {}x{} and needs {} bytes, got {}", id, width, height,
                        expected, pixels.size()));
    }
    // Interned now, so naming a painted sprite on a renderer later never allocates.
    const SpriteHandle interned(id);
    // An id is either a sprite or an alias, never both, so registering it as a sprite ends the
    // alias.
    if (const auto alias = _aliases.find(id); alias != _aliases.end()) {
        _aliases.erase(alias);
    }
    auto& sprite = _sprites[id];
    // A paint function left from an earlier registration would otherwise overwrite these pixels at
    // the next lookup.
    _unpainted.erase(&sprite);
    sprite.Width = width;
    sprite.Height = height;
    sprite.Pivot = pivot;
    sprite.Pixels = std::move(pixels);
    ++sprite.Revision;
}

// Add must run first: it checks the size and drops any earlier paint function, so it would drop
// this one too if called after. The revision rises here and again when the pixels arrive.
void Sprites::AddUnpainted(const std::string& id, int width, int height, Vector2 pivot,
                           std::function<std::vector<std::uint8_t>()> paint) {
    Add(id, width, height, pivot);
    _unpainted.insert_or_assign(&_sprites.find(id)->second, std::move(paint));
}

void Sprites::PaintIfUnpainted(const Sprite& sprite) const {
    const auto found = _unpainted.find(&sprite);
    if (found == _unpainted.end()) {
        return;
    }
    // Taken out of the table before it runs, so paint may itself look up or register sprites
    // without running twice or upsetting the iterator.
    const auto paint = std::move(found->second);
    _unpainted.erase(found);
    // The sprite lives in the mutable map, so it may change here.
    Sprite& painted = const_cast<Sprite&>(sprite);
    std::vector<std::uint8_t> pixels = paint();
    const auto expected =
        static_cast<std::size_t>(painted.Width) * static_cast<std::size_t>(painted.Height) * 4;
    if (pixels.size() != expected) {
        throw std::logic_error(fmt::format("Sprites: a sprite of {}x{} was painted with {} bytes, not {}",
                                           painted.Width, painted.Height, pixels.size(), expected));
    }
    painted.Pixels = std::move(pixels);
    ++painted.Revision;
}

const std::map<std::string, Sprite, std::less<>>& Sprites::All() const {
    // Starts again from begin() each time, because painting erases the entry and may add others.
    while (!_unpainted.empty()) {
        PaintIfUnpainted(*_unpainted.begin()->first);
    }
    return _sprites;
}

void Sprites::AddAlias(const std::string& id, std::string_view of) {
    // Locate follows an existing alias to its sprite, so aliases never chain, and it does not
    // trigger painting.
    const Sprite* sprite = Locate(of);
    if (sprite == nullptr) {
        throw std::invalid_argument(
            fmt::format("Sprites::AddAlias: '{}' cannot name sprite '{}', which is not registered", id, of));
    }
    if (const auto own = _sprites.find(id); own != _sprites.end()) {
        if (sprite == &own->second) {
            throw std::invalid_argument(fmt::format("Sprites::AddAlias: sprite '{}' cannot name itself", id));
        }
        // Erasing a sprite that other aliases point at would leave them dangling.
        for (const auto& [name, target] : _aliases) {
            if (target == &own->second) {
                throw std::invalid_argument(fmt::format(
                    "Sprites::AddAlias: sprite '{}' cannot become a name of '{}' while '{}' names it", id, of,
                    name));
            }
        }
        // Goes before the sprite, since the key is its address and a later sprite could be given
        // the same one.
        _unpainted.erase(&own->second);
        _sprites.erase(own);
    }
    const SpriteHandle interned(id);
    _aliases.insert_or_assign(id, sprite);
}

const Sprite* Sprites::Locate(std::string_view id) const {
    if (const auto found = _sprites.find(id); found != _sprites.end()) {
        return &found->second;
    }
    const auto alias = _aliases.find(id);
    return alias == _aliases.end() ? nullptr : alias->second;
}

const Sprite* Sprites::Find(std::string_view id) const {
    const Sprite* sprite = Locate(id);
    if (sprite != nullptr && !_unpainted.empty()) {
        PaintIfUnpainted(*sprite);
    }
    return sprite;
}

const Sprite& Sprites::Get(std::string_view id) const {
    const Sprite* sprite = Find(id);
    if (sprite == nullptr) {
        throw std::out_of_range(fmt::format("Sprites::Get: no sprite '{}' is registered", id));
    }
    return *sprite;
}
