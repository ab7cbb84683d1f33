// Rectangle placement from anchors, pivot and offsets, and conversions to and from screen pixels.
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace {

// Turns anchors, pivot, anchored position and size delta into a local rectangle and a transform
// position. Most setters go through Change, which flags the canvases when a value differs and then
// calls Refresh. Refresh climbs to a root canvas or the topmost linked rectangle, then places each
// one on the way back down, caching the result in _rect. The getters and screen conversions
// refresh first, so they answer from the current placement.
Vector2 Times(Vector2 a, Vector2 b) {
    return Vector3::Scale(a, b).XY();
}

} // namespace

RectTransform& RectTransform::Require(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change(min, max, _pivot, _anchoredPosition, _sizeDelta);
}

void RectTransform::SetPivot(Vector2 pivot) {
    Change(_anchorMin, _anchorMax, pivot, _anchoredPosition, _sizeDelta);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Change(_anchorMin, _anchorMax, _pivot, position, _sizeDelta);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Change(_anchorMin, _anchorMax, _pivot, _anchoredPosition, size);
}

// Code that sets the same values every frame (a panel following a tile) leaves the canvases settled.
void RectTransform::Change(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                           Vector2 sizeDelta) {
    if (anchorMin != _anchorMin || anchorMax != _anchorMax || pivot != _pivot ||
        anchoredPosition != _anchoredPosition || sizeDelta != _sizeDelta) {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _pivot = pivot;
        _anchoredPosition = anchoredPosition;
        _sizeDelta = sizeDelta;
        Canvas::SetDirty();
    }
    // Runs even when no value differs, because the parent's rectangle may have changed since the
    // last placement.
    Refresh();
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Times(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Times(_sizeDelta, Vector2::One() - _pivot);
}

// Moving one corner keeps the other where it is.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    // The position takes the share of the change on the far side of the pivot. With pivot 0.5,
    // position 0 and size 100, moving the minimum from -50 to -30 gives position 10 and size 80,
    // so the maximum stays at 50.
    Change(_anchorMin, _anchorMax, _pivot, _anchoredPosition + Times(change, Vector2::One() - _pivot),
           _sizeDelta - change);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    Change(_anchorMin, _anchorMax, _pivot, _anchoredPosition + Times(change, _pivot), _sizeDelta + change);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = ParentRectTransform();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2::Zero();
    Vector2 sizeDelta = _sizeDelta;
    if (axis == RectAxis::Horizontal) {
        // Inverts SizeIn: a parent 200 wide with anchors 0.25 and 0.75 spans 100, so a size of 120
        // stores a delta of 20. With no parent rectangle the span is zero and the delta is the
        // whole size.
        sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    Change(_anchorMin, _anchorMax, _pivot, _anchoredPosition, sizeDelta);
}

void RectTransform::StretchToParent() {
    Change(Vector2::Zero(), Vector2::One(), _pivot, Vector2::Zero(), Vector2::Zero());
}

Rect RectTransform::GetRect() const {
    Refresh();
    return _rect;
}

Affine2D RectTransform::LocalToScreen() const {
    Refresh();
    return GetTransform().LocalToWorld();
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Affine2D toScreen = LocalToScreen();
    // Read after LocalToScreen, which has just refreshed it. Corners run from the minimum corner
    // along y first, then across x.
    const Rect& r = _rect;
    return {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x, r.y + r.height}),
            toScreen.Apply({r.x + r.width, r.y + r.height}), toScreen.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
    const std::array<Vector2, 4> corners = GetWorldCorners();
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    // Rotation can put any corner at an extreme, so all four are compared; a rotated element gets
    // the box around it, larger than itself.
    for (const Vector2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    const Affine2D toScreen = LocalToScreen();
    // A transform flattened to zero scale on an axis has no inverse, so there is no local point
    // and ContainsScreenPoint answers false.
    if (toScreen.Determinant() == 0.0f) {
        return std::nullopt;
    }
    return toScreen.Inverse().Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint);
    return local && _rect.Contains(*local);
}

void RectTransform::Relink() const {
    // The component count stands in for a change check: the three lookups are repeated only when
    // it differs from the count last seen.
    const std::size_t count = GetGameObject().Components().size();
    if (count == _linkedComponentCount) {
        return;
    }
    _linkedComponentCount = count;
    _canvas = GetComponent<Canvas>();
    _group = GetComponent<CanvasGroup>();
    _graphic = GetComponent<Graphic>();
}

Canvas* RectTransform::LinkedCanvas() const {
    Relink();
    return _canvas.Get();
}

CanvasGroup* RectTransform::LinkedGroup() const {
    Relink();
    return _group.Get();
}

Graphic* RectTransform::LinkedGraphic() const {
    Relink();
    return _graphic.Get();
}

// Looks at the direct parent only, so a plain Transform in between ends the chain of rectangles.
RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return Times(parentRect.Size(), _anchorMax - _anchorMin) + _sizeDelta;
}

// With a parent spanning -100 to 100, anchors 0 and 0.5, pivot 0.5, position 10 and delta -20, the
// span is 100, the size 80 and the local position -40. The element then covers -80 to 0 in the
// parent.
const Rect& RectTransform::Place(const Rect& parentRect) const {
    const Vector2 anchorMin = parentRect.Min() + Times(parentRect.Size(), _anchorMin);
    const Vector2 anchorSpan = Times(parentRect.Size(), _anchorMax - _anchorMin);
    const Vector2 size = anchorSpan + _sizeDelta;
    const Vector2 position = anchorMin + Times(anchorSpan, _pivot) + _anchoredPosition;
    // The local origin is the pivot, so the rectangle starts a pivot's share of the size before
    // it.
    _rect = Rect(-Times(size, _pivot), size);
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // An unchanged position is not written again, and z keeps its own value because placement
    // concerns only x and y.
    if (local.x != position.x || local.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    return _rect;
}

void RectTransform::Refresh() const {
    // A root canvas sets its own rectangle instead of following a parent, which ends the climb.
    if (const Canvas* canvas = LinkedCanvas(); canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot(*this);
        return;
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        // The parent must be placed first, since the next line reads its cached rectangle
        // directly.
        parent->Refresh();
        Place(parent->_rect);
    } else {
        Place(Rect());
    }
}

// A layout that finds its children where it left them changes nothing.
void RectTransform::PlaceFromTopLeft(float left, float top, Vector2 size) {
    const Vector2 corner(0.0f, 1.0f);
    // Anchored to the top-left corner with y upwards, so the distance down turns negative. Left 5,
    // top 10, size 100 by 40 and pivot 0.5 give position (55, -30).
    const Vector2 position(left + size.x * _pivot.x, -(top + size.y * (1.0f - _pivot.y)));
    if (_anchorMin == corner && _anchorMax == corner && _anchoredPosition == position && _sizeDelta == size) {
        return;
    }
    _anchorMin = _anchorMax = corner;
    _anchoredPosition = position;
    _sizeDelta = size;
    // Unlike Change, this does not refresh: the cached rectangle and transform keep their old
    // values until the next placement.
    Canvas::SetDirty();
}

// Shown, hidden, added, removed or moved: the elements around it may sit elsewhere now.
void RectTransform::OnEnable() {
    Canvas::SetDirty();
}

void RectTransform::OnDisable() {
    Canvas::SetDirty();
}

void RectTransform::OnHierarchyMoved() {
    Canvas::SetDirty();
}
