// The game in a window, for td play.
#pragma once

#include <string>

class GameRuntime;
class Sprites;

struct WindowPlayOptions {
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
};

// Boots the runtime once the window is up and runs it until the window closes.
int PlayInWindow(GameRuntime& runtime, const Sprites& sprites, const WindowPlayOptions& options = {});
