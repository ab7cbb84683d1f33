// A row or a column of children with spacing between them. By default children keep their own sizes; with
// control and force-expand along the row the group shares its length out equally, and across the row it
// stretches them to its full thickness.
#pragma once

#include "platform/ui/layout_group.h"

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control) { Set(_childControlWidth, control); }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control) { Set(_childControlHeight, control); }
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { Set(_childForceExpandWidth, expand); }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { Set(_childForceExpandHeight, expand); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;

private:
    bool _vertical;
    float _spacing = 0.0f;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};
