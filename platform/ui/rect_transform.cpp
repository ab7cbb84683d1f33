// Rectangle placement from anchors, pivot and offsets, and conversions to and from screen pixels.
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace {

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
    _anchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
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
    _sizeDelta -= change;
    _anchoredPosition += Times(change, Vector2::One() - _pivot);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Times(change, _pivot);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = ParentRectTransform();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2::Zero();
    if (axis == RectAxis::Horizontal) {
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    Refresh();
}

void RectTransform::StretchToParent() {
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    _anchoredPosition = Vector2::Zero();
    _sizeDelta = Vector2::Zero();
    Refresh();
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
    const Rect& r = _rect;
    return {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x, r.y + r.height}),
            toScreen.Apply({r.x + r.width, r.y + r.height}), toScreen.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
    const std::array<Vector2, 4> corners = GetWorldCorners();
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    const Affine2D toScreen = LocalToScreen();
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

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return Times(parentRect.Size(), _anchorMax - _anchorMin) + _sizeDelta;
}

const Rect& RectTransform::Place(const Rect& parentRect) const {
    const Vector2 anchorMin = parentRect.Min() + Times(parentRect.Size(), _anchorMin);
    const Vector2 anchorSpan = Times(parentRect.Size(), _anchorMax - _anchorMin);
    const Vector2 size = anchorSpan + _sizeDelta;
    const Vector2 position = anchorMin + Times(anchorSpan, _pivot) + _anchoredPosition;
    _rect = Rect(-Times(size, _pivot), size);
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    if (local.x != position.x || local.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    return _rect;
}

void RectTransform::Refresh() const {
    if (const Canvas* canvas = LinkedCanvas(); canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot(*this);
        return;
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        parent->Refresh();
        Place(parent->_rect);
    } else {
        Place(Rect());
    }
}

void RectTransform::PlaceFromTopLeft(float left, float top, Vector2 size) {
    _anchorMin = _anchorMax = Vector2(0.0f, 1.0f);
    _anchoredPosition = {left + size.x * _pivot.x, -(top + size.y * (1.0f - _pivot.y))};
    _sizeDelta = size;
}
