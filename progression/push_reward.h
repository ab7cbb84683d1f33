// One reminder notification and the player money it pays when the game is opened from it.
#pragma once

#include "platform/engine/math/vector4.h"

struct PushReward {
    Vector4 Time; // days, hours, minutes, seconds after the moment of scheduling
    int Reward = 0;
};
