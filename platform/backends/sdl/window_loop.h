// The game in a window: resizable, high-DPI aware, F11 for fullscreen; a fixed-step loop that runs the
// engine steps due in the real time passed (never more than the maximum delta a drawn frame) and draws with
// vsync.
#pragma once

#include <functional>
#include <string>

class Engine;
class Sprites;

struct WindowOptions {
    std::string Title = "td";
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    // Runs once the renderer exists and before the first step, where pictures are painted.
    std::function<void()> OnReady;
    // Told when the window gains (true) or loses (false) the keyboard focus: the player switched to or away
    // from the game.
    std::function<void(bool hasFocus)> OnFocusChanged;
};

// Returns when the window is closed. Throws std::runtime_error with SDL's reason when no window or renderer
// can be made; a missing audio device is only reported.
int RunWindow(Engine& engine, const Sprites& sprites, const WindowOptions& options);
