// The sprite registry.
#include "platform/render/sprites.h"

#include "platform/render/sprite_handle.h"

#include <fmt/format.h>

#include <stdexcept>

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
    if (const auto alias = _aliases.find(id); alias != _aliases.end()) {
        _aliases.erase(alias);
    }
    auto& sprite = _sprites[id];
    sprite.Width = width;
    sprite.Height = height;
    sprite.Pivot = pivot;
    sprite.Pixels = std::move(pixels);
    ++sprite.Revision;
}

void Sprites::AddAlias(const std::string& id, std::string_view of) {
    const Sprite* sprite = Find(of);
    if (sprite == nullptr) {
        throw std::invalid_argument(
            fmt::format("Sprites::AddAlias: '{}' cannot name sprite '{}', which is not registered", id, of));
    }
    if (const auto own = _sprites.find(id); own != _sprites.end()) {
        if (sprite == &own->second) {
            throw std::invalid_argument(fmt::format("Sprites::AddAlias: sprite '{}' cannot name itself", id));
        }
        for (const auto& [name, target] : _aliases) {
            if (target == &own->second) {
                throw std::invalid_argument(fmt::format(
                    "Sprites::AddAlias: sprite '{}' cannot become a name of '{}' while '{}' names it", id, of,
                    name));
            }
        }
        _sprites.erase(own);
    }
    const SpriteHandle interned(id);
    _aliases.insert_or_assign(id, sprite);
}

const Sprite* Sprites::Find(std::string_view id) const {
    if (const auto found = _sprites.find(id); found != _sprites.end()) {
        return &found->second;
    }
    const auto alias = _aliases.find(id);
    return alias == _aliases.end() ? nullptr : alias->second;
}

const Sprite& Sprites::Get(std::string_view id) const {
    const Sprite* sprite = Find(id);
    if (sprite == nullptr) {
        throw std::out_of_range(fmt::format("Sprites::Get: no sprite '{}' is registered", id));
    }
    return *sprite;
}
