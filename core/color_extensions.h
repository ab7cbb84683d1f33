// Colour helpers of the interface code.
#pragma once

#include "platform/engine/math/color.h"

struct ColorExtensions {
    // The colour with its alpha replaced by fade.
    static constexpr Color GetFadeColor(Color color, float fade) { return color.WithAlpha(fade); }
};
