// Row and column placement.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include "platform/ui/rect_transform.h"

namespace {

// Lays out a row or a column with the same arithmetic, reading and writing vector components
// through Along and Across, which return references for that purpose. Arrange first adds up the
// length of all children to find where the first one starts, then places them in order from a
// running offset.
float& Along(Vector2& v, bool vertical) {
    return vertical ? v.y : v.x;
}

float& Across(Vector2& v, bool vertical) {
    return vertical ? v.x : v.y;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    if (children.empty()) {
        return;
    }
    const RectOffset& padding = Padding();
    Vector2 inner(rect.width - static_cast<float>(padding.Left + padding.Right),
                  rect.height - static_cast<float>(padding.Top + padding.Bottom));
    // Alignment as fractions of the free space, measured from the left and from the top.
    const Vector2 fraction = TextAnchorFraction(ChildAlignment());
    Vector2 align(fraction.x, 1.0f - fraction.y);
    // Both switches of an axis are needed; control or force-expand alone leaves the children's
    // sizes as they are.
    const bool fillAlong = _vertical ? _childControlHeight && _childForceExpandHeight
                                     : _childControlWidth && _childForceExpandWidth;
    const bool fillAcross = _vertical ? _childControlWidth && _childForceExpandWidth
                                      : _childControlHeight && _childForceExpandHeight;
    const float count = static_cast<float>(children.size());
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    const float shared = (Along(inner, _vertical) - _spacing * (count - 1.0f)) / count;

    float total = _spacing * (count - 1.0f);
    for (const RectTransform* child : children) {
        Vector2 size = ChildSize(*child, rect);
        total += fillAlong ? shared : Along(size, _vertical);
    }
    // When the children fill the length, total equals it and this is 0. Children that overflow
    // make it negative: 400 in 300, centred, starts at -50.
    float along = (Along(inner, _vertical) - total) * Along(align, _vertical);
    for (RectTransform* child : children) {
        Vector2 size = ChildSize(*child, rect);
        if (fillAlong) {
            Along(size, _vertical) = shared;
        }
        if (fillAcross) {
            Across(size, _vertical) = Across(inner, _vertical);
        }
        // A stretched child leaves no free space across, so alignment has no effect on it.
        const float across = (Across(inner, _vertical) - Across(size, _vertical)) * Across(align, _vertical);
        const float left = static_cast<float>(padding.Left) + (_vertical ? across : along);
        const float top = static_cast<float>(padding.Top) + (_vertical ? along : across);
        PlaceChild(*child, left, top, size);
        along += Along(size, _vertical) + _spacing;
    }
}
