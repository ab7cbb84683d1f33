// Point and area tests of Rect.
#include "platform/engine/math/rect.h"

// Compares edges one axis at a time, and both axes must pass.
bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(Rect other) const {
    const Vector2 min = Min();
    const Vector2 max = Max();
    const Vector2 otherMin = other.Min();
    const Vector2 otherMax = other.Max();
    // Spans 0..10 and 10..20 do not overlap, because 10 < 10 is false.
    return otherMax.x > min.x && otherMin.x < max.x && otherMax.y > min.y && otherMin.y < max.y;
}
