// Reading back the pixels of a drawn picture in the backend tests.
#pragma once

#include <SDL.h>

#include <array>

using Rgb = std::array<int, 3>;

// The colour at (x, y), y down from the top, whatever the surface's pixel format.
inline Rgb PixelAt(SDL_Surface* picture, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    const Rgb rgb{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(rgba);
    return rgb;
}
