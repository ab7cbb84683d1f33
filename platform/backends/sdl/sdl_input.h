// SDL events to the game's input: window pixels flipped to a bottom-left origin, the mouse as pointer 0,
// fingers on the smallest free pointer ids, the wheel, and keys (the phone's back key as Escape).
#pragma once

#include "platform/input/input_event.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <set>

class SdlInput {
public:
    // Feeds Input for the events the game reads; windowSize and outputSize convert window points to pixels.
    void Handle(const SDL_Event& event, Vector2 windowSize, Vector2 outputSize);

    // The game's key for an SDL key, if it reads that key.
    static std::optional<KeyCode> TranslateKey(SDL_Keycode key);

private:
    int FreePointerId() const;

    bool _mouseHeld = false;
    std::map<SDL_FingerID, int> _fingers;
};
