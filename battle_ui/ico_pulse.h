// The pulse of a counter's icon when something is refused for want of it: the icon swells and turns red,
// then settles back to its size and colour. The battle HUD and the main menu's stats share it.
#pragma once

#include "platform/tween/sequence.h"

class Graphic;

struct IcoPulse {
    float Scale = 1.5f;       // the swell, capped so a pulse started during another never grows past it
    float GrowTime = 0.2f;    // seconds
    float NormalTime = 0.14f; // seconds

    // Kills the icon's running pulse (sequence) and starts a new one in its place, on unscaled time.
    void Play(Graphic& ico, Sequence& sequence) const;
};
