// The player's colour choice: the standard palette or the colour-blind one, kept in the store and put in
// use at start-up and the moment it changes.
#pragma once

#include "platform/engine/component.h"

class PaletteManager : public Component {
public:
    // Stores the choice and switches the palette at once.
    void SetColourBlind(bool value);
    // The stored choice, read from the store at every call; off when never chosen.
    bool IsColourBlind() const;

protected:
    // The stored palette, before any screen is built.
    void Awake() override;
};
