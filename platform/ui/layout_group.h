// Base of the layout groups, which place their active children inside their own rectangle (less padding).
// Every active group is applied before the late updates of each frame in which something on the canvases
// changed, parents before the groups inside them, so children added, shown, hidden or resized are in place
// by the time anything is drawn; Rebuild applies one at once. Children are pinned to the group's top-left
// corner and sized by the group.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/rect.h"
#include "platform/ui/text_anchor.h"

#include <span>

class RectTransform;

struct RectOffset {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { Set(_padding, padding); }
    // Where the children as a block sit in the space left over.
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { Set(_childAlignment, alignment); }

    // Places the children now.
    void Rebuild();
    // Applies every active group, parents first.
    static void RebuildAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // rect is the group's own rectangle; children are its active children with a RectTransform, in order.
    virtual void Arrange(const Rect& rect, std::span<RectTransform* const> children) = 0;

    // Size of child from its anchors and size delta within the group's rectangle.
    static Vector2 ChildSize(const RectTransform& child, const Rect& rect);
    // Puts child at (left, top) from the group's top-left corner, y downwards, sized size.
    static void PlaceChild(RectTransform& child, float left, float top, Vector2 size);
    // For setters: a changed setting lays the groups out again at the next placement (the layouts run only
    // when something on the canvases changed).
    template <class T> static void Set(T& setting, const T& value) {
        if (!(setting == value)) {
            setting = value;
            SettingChanged();
        }
    }
    static void SettingChanged();

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};
