// td play's window: the runtime boots when the window and renderer exist, then the window loop runs it.
#include "app/window_play.h"

#include "platform/backends/sdl/window_loop.h"
#include "scenes/game_runtime.h"

int PlayInWindow(GameRuntime& runtime, const Sprites& sprites, const WindowPlayOptions& options) {
    WindowOptions window;
    window.Width = options.Width;
    window.Height = options.Height;
    window.Fullscreen = options.Fullscreen;
    window.OnReady = [&runtime] { runtime.Boot(); };
    return RunWindow(runtime.GetEngine(), sprites, window);
}
