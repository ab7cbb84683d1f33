// The sprite registry: every picture the game draws, by id, with its size and pivot and, when painted with
// pixels, its RGBA picture. Renderers and interface images name sprites by these ids.
#pragma once

#include "platform/engine/math/vector2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Sprite {
    int Width = 0;
    int Height = 0;
    // Pixels from the top left, y down: the point placed on the renderer's position.
    Vector2 Pivot;
    // Straight RGBA, 4 bytes a pixel, rows top to bottom; empty for a sprite registered without pixels.
    std::vector<std::uint8_t> Pixels;
    // Grows each time the id is painted again, so a backend knows its texture is stale.
    std::uint32_t Revision = 0;

    bool HasPixels() const { return !Pixels.empty(); }
};

class Sprites {
public:
    // Sprite pixels per world unit, the scale at which sprites appear in the world.
    static constexpr float PixelsPerUnit = 100.0f;

    // Registers or replaces a sprite. Throws when the size is not positive or the pixels do not match it.
    void Add(const std::string& id, int width, int height, Vector2 pivot,
             std::vector<std::uint8_t> pixels = {});
    // Registers a sprite whose pixels paint returns the first time the sprite is looked up (Find, Get, All),
    // so a start-up paints only what it shows. paint must return width * height * 4 bytes; it is called at
    // most once, and not at all when the id is registered again first.
    void AddUnpainted(const std::string& id, int width, int height, Vector2 pivot,
                      std::function<std::vector<std::uint8_t>()> paint);
    // Registers id as another name of the sprite `of` (which must be registered): both find the same
    // picture, kept once, and a backend makes one texture of it. Painting `of` again shows under both;
    // adding id with pixels later makes it a sprite of its own. Throws naming the ids when `of` is unknown.
    void AddAlias(const std::string& id, std::string_view of);
    // Null when the id is unknown.
    const Sprite* Find(std::string_view id) const;
    // Throws naming the id when it is unknown.
    const Sprite& Get(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    // Sprites and aliases.
    std::size_t Count() const { return _sprites.size() + _aliases.size(); }
    // The sprites with pictures of their own (aliases left out), every one painted.
    const std::map<std::string, Sprite, std::less<>>& All() const;

private:
    // The sprite or alias of the id as it is, painted or not; null when unknown.
    const Sprite* Locate(std::string_view id) const;
    // Paints the sprite now if it waits for its pixels.
    void PaintIfUnpainted(const Sprite& sprite) const;

    // Mutable because looking a sprite up may paint it.
    mutable std::map<std::string, Sprite, std::less<>> _sprites;
    mutable std::unordered_map<const Sprite*, std::function<std::vector<std::uint8_t>()>> _unpainted;
    // Map nodes never move, so an alias keeps pointing at its sprite.
    std::map<std::string, const Sprite*, std::less<>> _aliases;
};
