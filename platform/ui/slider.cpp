// Slider.
#include "platform/ui/slider.h"

#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Values set by code and by the pointer both go through Set, which clamps, stores, updates the
// fill and handle, then notifies. A left press starts a move, drags continue it while _moving
// holds, and the release ends it and reports the settled value.
void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetFill(Image* fill) {
    _fill = fill;
    Show();
}

void Slider::SetHandle(RectTransform* handle) {
    _handle = handle;
    Show();
}

void Slider::Set(float value, bool notify) {
    // std::clamp would let a NaN through, and since NaN never equals itself the check below would
    // count every repeat as a change.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    Show();
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

void Slider::Show() {
    if (Image* fill = _fill.Get()) {
        fill->SetFillAmount(_value);
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchors({_value, handle->AnchorMin().y}, {_value, handle->AnchorMax().y});
    }
}

void Slider::MoveTo(const PointerEventData& eventData) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const std::optional<Vector2> local = rect->ScreenPointToLocalPoint(eventData.Position);
    const Rect area = rect->GetRect();
    if (!local || area.width <= 0.0f) {
        return;
    }
    // The rectangle is measured from the pivot, so its left edge is subtracted first: with x -100
    // and width 200, a local x of 50 gives 150 / 200 = 0.75.
    SetValue((local->x - area.x) / area.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable() || eventData.Button != MouseButton::Left) {
        return;
    }
    _moving = true;
    MoveTo(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (_moving && IsInteractable()) {
        MoveTo(eventData);
    }
}

void Slider::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    if (!_moving) {
        return;
    }
    _moving = false;
    // Interactability is not asked here, so a slider switched off mid-drag still settles.
    onValueSettled.Invoke(_value);
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    _moving = false;
}
