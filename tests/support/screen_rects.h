// Rectangle tests of the layout tests: whether one screen rectangle lies inside another (to half a pixel) and
// whether two overlap.
#pragma once

#include "platform/engine/math/rect.h"

inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
