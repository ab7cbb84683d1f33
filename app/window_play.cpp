// td play's window: the art is painted first, the runtime boots when the window and renderer exist, then the
// window loop runs it.
#include "app/window_play.h"

#include "scenes/art/game_art.h"
#include "scenes/game_runtime.h"

#include "platform/backends/sdl/window_loop.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

int PlayInWindow(GameRuntime& runtime, const WindowPlayOptions& options) {
    Sprites sprites;
    PixelPainter painter;
    PaintGameArt(painter, sprites, runtime.Content());
    WindowOptions window;
    window.Width = options.Width;
    window.Height = options.Height;
    window.Fullscreen = options.Fullscreen;
    window.OnReady = [&runtime] { runtime.Boot(); };
    return RunWindow(runtime.GetEngine(), sprites, window);
}
