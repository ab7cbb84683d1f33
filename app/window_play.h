// The game in a window, for td play.
#pragma once

#include <functional>

class GameRuntime;

struct WindowPlayOptions {
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    // Asked after every frame step; true closes the window as its close button would. Scripted runs end so.
    std::function<bool()> ShouldClose;
};

// Paints the game's art, opens the window, boots the runtime once the window is up and runs it until the
// window closes. Throws std::runtime_error with the reason when no window or font can be had.
int PlayInWindow(GameRuntime& runtime, const WindowPlayOptions& options = {});
