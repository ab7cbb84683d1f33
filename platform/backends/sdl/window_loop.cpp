// The window and its frame loop.
#include "platform/backends/sdl/window_loop.h"

#include "platform/backends/sdl/alsa_log.h"
#include "platform/backends/sdl/frame_renderer.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Opens the game window and runs the engine in it until the user quits. The session starts SDL,
// then RunWindow makes the window and renderer and enters the loop, where each turn handles
// waiting events, runs the fixed steps now due and draws one frame. ReportSize keeps the window
// and output sizes, which are handed to the input with each event, in line with the real window
// and passes pixel sizes on to Screen.
struct SdlSession {
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            throw std::runtime_error(fmt::format("window: SDL did not start: {}", SDL_GetError()));
        }
        // Without a screen SDL falls back to drivers that draw nowhere; a window nobody sees is no game.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // A driver named in SDL_VIDEODRIVER was asked for, so running without a visible window is
        // then allowed.
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            // The destructor does not run when the constructor throws, so SDL is shut down by hand
            // here.
            SDL_Quit();
            throw std::runtime_error("window: there is no display to open a window on (video driver \"" +
                                     driver + "\")");
        }
        RouteAlsaErrorsToLog();
        // Started apart from video, so that a failure here does not stop the window from opening.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "td: no audio device (%s); playing silent\n", SDL_GetError());
            // The dummy driver keeps the mixer working, so the game runs the same without sound.
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            SDL_InitSubSystem(SDL_INIT_AUDIO);
        }
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Tells the game the drawable size in pixels, which differs from the window size on high-DPI screens.
void ReportSize(SDL_Window* window, SDL_Renderer* renderer, Vector2& windowSize, Vector2& outputSize) {
    int w = 0;
    int h = 0;
    // The window size is in screen units and the output size in pixels: a 1280x720 window on a 2x
    // display can have a 2560x1440 output.
    SDL_GetWindowSize(window, &w, &h);
    windowSize = {static_cast<float>(w), static_cast<float>(h)};
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // An empty output is ignored, leaving the last usable size in outputSize and Screen.
    if (w > 0 && h > 0) {
        outputSize = {static_cast<float>(w), static_cast<float>(h)};
        // SDL can send both SIZE_CHANGED and RESIZED for one resize; the comparison keeps the
        // second from setting the same size again.
        if (w != Screen::Width() || h != Screen::Height()) {
            Screen::SetSize(w, h);
        }
    }
}

} // namespace

int RunWindow(Engine& engine, const Sprites& sprites, const WindowOptions& options) {
    // SDL reads this hint when a texture is created, so it must be set before any are made; "1"
    // selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Declared first so that it is destroyed last: the frame renderer, the SDL renderer and the
    // window must all go before SDL_Quit.
    SdlSession session;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                         options.Height, flags),
        &SDL_DestroyWindow);
    if (!window) {
        throw std::runtime_error(fmt::format("window: cannot open a {}x{} window: {}", options.Width,
                                             options.Height, SDL_GetError()));
    }
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
        &SDL_DestroyRenderer);
    if (!renderer) {
        // Falls back to drawing on the CPU when no accelerated renderer with vsync can be made.
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        throw std::runtime_error(fmt::format("window: no renderer for the window: {}", SDL_GetError()));
    }
    FrameRenderer frames(renderer.get(), sprites);
    SdlInput input;
    Vector2 windowSize;
    Vector2 outputSize;
    // Called before OnReady, so the callback already finds the real pixel size in Screen.
    ReportSize(window.get(), renderer.get(), windowSize, outputSize);
    if (options.OnReady) {
        options.OnReady();
    }

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The clock starts after OnReady, so time spent there does not count as game time.
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0.0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                // The current turn still finishes: remaining events, due steps and one last frame.
                running = false;
            } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                         event.window.event == SDL_WINDOWEVENT_RESIZED)) {
                ReportSize(window.get(), renderer.get(), windowSize, outputSize);
            } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                         event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
                if (options.OnFocusChanged) {
                    options.OnFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                }
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                       event.key.repeat == 0) {
                // Asks the window for its state instead of keeping a flag, which could drift from
                // it. Key repeats are excluded above, or holding F11 would keep flipping the mode.
                const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else {
                input.Handle(event, windowSize, outputSize);
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a breakpoint) costs at most the maximum delta, not a burst of steps.
        pending += std::min(static_cast<double>(now - last) / frequency,
                            static_cast<double>(Time::MaximumDeltaTime()));
        // Moves to now even when the delta was capped, so the excess time is dropped and not made
        // up later.
        last = now;
        const double step = Time::FixedStep();
        // What is left over carries into the next frame. With a step of 0.02 and frames of 0.0167
        // s, the first frame runs no step and the second runs one, leaving about 0.0133. The step
        // must be above zero or this loop would not end.
        while (pending >= step) {
            engine.Step();
            pending -= step;
        }
        // Draws once per turn, even when no step was due or several ran.
        frames.Draw(engine);
        SDL_RenderPresent(renderer.get());
    }
    return 0;
}
