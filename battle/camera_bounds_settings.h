// The battle camera of a level: the allowed rectangle (world units), its start and the zoom limits.
#pragma once

#include "platform/engine/math/vector2.h"

struct CameraBoundsSettings {
    Vector2 ScaleBound{1.0f, 1.0f}; // width and height of the allowed rectangle
    Vector2 Offset;                 // centre of the allowed rectangle
    Vector2 Position;               // where the camera starts
    float Size = 10.0f;             // orthographic size at the start
    float MinZoom = 7.0f;
    float MaxZoom = 15.0f;
};
