// Placement of an interface element inside its parent's rectangle: anchors, pivot, anchored position and
// size. The rectangle is worked out from the parent's RectTransform, or at a root canvas from the screen;
// the element's Transform is moved to match, so its world space is screen pixels (origin at the bottom
// left, y up) and the Transform's own rotation and scale (a press bounce) carry into the world corners.
// The Transform's local position belongs to this component: set the anchored position instead.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

#include <array>
#include <cstddef>
#include <optional>

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    // The RectTransform of object, added if it has none.
    static RectTransform& Require(GameObject& object);

    // Fractions of the parent's rectangle the corners hang from; equal anchors pin a point, different ones
    // stretch with the parent.
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    // The point the element is positioned and scaled about, as fractions of its own rectangle.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    // The pivot's offset from the anchor point (the point between the anchors at the pivot's fractions).
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    // The size beyond the span between the anchors: the size itself when the anchors meet.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Makes the size along axis `size` while the anchors stay.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors at the parent's corners with no offsets: covers the parent exactly.
    void StretchToParent();

    // The rectangle in the element's own space, around the pivot.
    Rect GetRect() const;
    // Own space to screen pixels.
    Affine2D LocalToScreen() const;
    // Screen corners: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The smallest screen rectangle around the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Nothing while the element is scaled to nothing.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyMoved() override;

private:
    friend class Canvas;
    friend class CanvasWalker;
    friend class LayoutGroup;

    // Sets the placement, marks the canvases for placing if it changed, and places the element now.
    void Change(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                Vector2 sizeDelta);

    // The components on the same object that the canvas walk asks for, looked up again whenever the
    // object's component list changes.
    Canvas* LinkedCanvas() const;
    CanvasGroup* LinkedGroup() const;
    Graphic* LinkedGraphic() const;
    void Relink() const;

    // Works out the rectangle inside parentRect (the parent's own-space rectangle) and moves the Transform.
    const Rect& Place(const Rect& parentRect) const;
    // Places the parents first, then this.
    void Refresh() const;
    RectTransform* ParentRectTransform() const;
    Vector2 SizeIn(const Rect& parentRect) const;
    // Pins the element's top-left corner at (left, top) from the parent's top-left corner (y down), sized
    // size; what layout groups do to their children. Leaves the placement to the next walk.
    void PlaceFromTopLeft(float left, float top, Vector2 size);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Rect _rect;
    mutable ObjectRef<Canvas> _canvas;
    mutable ObjectRef<CanvasGroup> _group;
    mutable ObjectRef<Graphic> _graphic;
    mutable std::size_t _linkedComponentCount = 0;
};
