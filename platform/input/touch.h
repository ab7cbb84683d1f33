// One pointer on the screen during a frame: a finger, or the mouse while its primary button is held.
#pragma once

#include "platform/engine/math/vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // 0 is the mouse or the first finger; further fingers take the smallest free number.
    int FingerId = 0;
    // Screen pixels, origin at the bottom left, y up.
    Vector2 Position;
    // Movement since the previous frame (zero in the frame it began).
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};
