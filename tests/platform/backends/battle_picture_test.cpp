// Pictures of a real battle made with `td shot`, read back pixel by pixel: what a player would see as a
// glitch at the window sizes the game runs at.
#include "tests/support/td_process.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Rgb = std::array<int, 3>;

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Read as RGBA once, so scanning a region does not convert the picture per pixel.
Picture Rgba(SDL_Surface* picture) {
    return Picture(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

Rgb At(const SDL_Surface& rgba, int x, int y) {
    const auto* row = static_cast<const Uint8*>(rgba.pixels) + y * rgba.pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
}

Picture Shot(const TempDir& scratch, const std::string& level, const std::string& size,
             const std::string& more = "") {
    const std::filesystem::path out = scratch.Path() / ("shot_" + size + ".png");
    const TdRun run =
        RunTd("--data-dir " + (scratch.Path() / "data").string() + " shot --scene Battle --level " + level +
                  " --frames 30 --size " + size + " --out " + out.string() + " " + more,
              scratch);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return Picture(IMG_Load(out.string().c_str()), SDL_FreeSurface);
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

// The background beyond the field (the picture's top-left corner at these sizes) never shows between two
// grass cells, whatever the scale the window gives the field.
TEST(BattlePicture, NoBackgroundShowsBetweenGrassCells) {
    for (const char* size : {"1024x768", "1280x720", "2340x1080"}) {
        TempDir scratch;
        const Picture picture = Shot(scratch, "level_01", size);
        ASSERT_NE(picture, nullptr) << size;
        const Picture rgba = Rgba(picture.get());
        const Rgb background = At(*rgba, 0, 0);
        // The middle of the screen is all field at the camera's start.
        const int w = picture->w;
        const int h = picture->h;
        int seams = 0;
        for (int y = h / 3; y < 2 * h / 3; y += 1) {
            for (int x = w / 3; x < 2 * w / 3; x += 1) {
                seams += Near(At(*rgba, x, y), background, 6) ? 1 : 0;
            }
        }
        // A seam grid gives hundreds; the build tiles' dark steel may come within a shade of the background
        // at a few pixels.
        EXPECT_LT(seams, 40) << size << ": background pixels in the middle of the field";
    }
}

} // namespace
