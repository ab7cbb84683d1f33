// Headless frames and screenshots.
#include "platform/backends/headless/headless_runner.h"

#include "platform/backends/sdl/frame_renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/input/input_script.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <system_error>

// Runs an engine for a number of frames, or draws its current state into a PNG without a window.
// The picture goes from FrameRenderer into a surface in memory, from there into a temporary file,
// and by rename to the asked path. Neither function advances the game for the other: a screenshot
// shows whatever the frames run so far have left. Failures are thrown as exceptions.
void RunHeadlessFrames(Engine& engine, int frames, InputScript* script) {
    if (frames < 0) {
        throw std::invalid_argument(
            fmt::format("headless: the frame count must not be negative, got {}", frames));
    }
    if (script != nullptr) {
        script->Install(engine);
    }
    engine.RunFrames(frames);
}

void SaveScreenshot(Engine& engine, const Sprites& sprites, const std::filesystem::path& path) {
    // Software drawing onto a surface needs no display and no video subsystem.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error(fmt::format("shot: cannot make a {}x{} picture for {}: {}", Screen::Width(),
                                             Screen::Height(), path.string(), SDL_GetError()));
    }
    {
        // The inner scope ends the frame renderer with its textures first, then the SDL renderer,
        // and the surface they drew into last.
        std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
            SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
        if (!renderer) {
            throw std::runtime_error(
                fmt::format("shot: no software renderer for {}: {}", path.string(), SDL_GetError()));
        }
        FrameRenderer frames(renderer.get(), sprites);
        frames.Draw(engine);
        // SDL may hold draw commands back in a batch; presenting carries them out, so the surface
        // is complete before it is saved.
        SDL_RenderPresent(renderer.get());
    }
    // For shot.png this is shot.png.part in the same folder, so the rename stays within one
    // directory.
    std::filesystem::path temporary = path;
    temporary += ".part";
    if (IMG_SavePNG(surface.get(), temporary.string().c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(fmt::format("shot: cannot write {}: {}", path.string(), IMG_GetError()));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(fmt::format("shot: cannot write {}: {}", path.string(), error.message()));
    }
}
