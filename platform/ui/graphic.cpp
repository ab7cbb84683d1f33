// Graphic base: its rect transform, canvas and effective colour.
#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

// Reports to Canvas whenever the raycast flag or the enabled state changes, since either alters
// what pointers can hit. The rect transform, canvas and group alpha are looked up on each call and
// not cached.
void Graphic::SetRaycastTarget(bool target) {
    if (_raycastTarget != target) {
        _raycastTarget = target;
        Canvas::HitAreasChanged();
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

// Climbs the tree on every call; an own alpha of 0.8 under a group of 0.5 gives 0.4.
Color Graphic::EffectiveColor() const {
    return _color.WithAlpha(_color.a * CanvasGroup::Resolve(GetGameObject()).Alpha);
}

void Graphic::Awake() {
    RectTransform::Require(GetGameObject());
}

void Graphic::OnEnable() {
    Canvas::HitAreasChanged();
}

void Graphic::OnDisable() {
    Canvas::HitAreasChanged();
}
