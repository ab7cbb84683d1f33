// Nine-point alignment inside a rectangle, shared by text alignment and layout child alignment.
#pragma once

#include "platform/engine/math/vector2.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where the anchor sits as fractions of the rectangle: x 0 left to 1 right, y 0 bottom to 1 top.
constexpr Vector2 TextAnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}
