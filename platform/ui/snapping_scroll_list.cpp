// Dragging, coasting, settling and the panel effects of the snapping scroll list.
#include "platform/ui/snapping_scroll_list.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"

#include <cmath>

namespace {

// Closer than this (canvas units) and slower than kRestSpeed, the list is at rest on its target.
constexpr float kRestDistance = 0.5f;
constexpr float kRestSpeed = 5.0f;
// Beyond the first and last panel a drag moves the list only this share of the pointer's movement.
constexpr float kOverscrollResistance = 0.5f;
// How much of the newest frame's speed the drag velocity takes in.
constexpr float kVelocitySmoothing = 0.5f;

// A critically damped spring from current towards target: moves value and velocity one step.
void SmoothDamp(float& value, float& velocity, float target, float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = value - target;
    const float pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    value = target + (change + pull) * decay;
}

} // namespace

void SnappingScrollList::SetContent(RectTransform& content) {
    _content = content;
    PlacePanels();
    PlaceContent();
}

void SnappingScrollList::SetDecelerationRate(float rate) {
    _decelerationRate = Mathf::Clamp(rate, 0.001f, 0.999f);
}

void SnappingScrollList::SetTransitionEffects(float sideScale, float sideAlpha) {
    _sideScale = sideScale;
    _sideAlpha = Mathf::Clamp01(sideAlpha);
}

int SnappingScrollList::PanelCount() const {
    const RectTransform* content = _content.Get();
    return content ? content->GetTransform().ChildCount() : 0;
}

float SnappingScrollList::PanelStep() const {
    if (PanelCount() == 0) {
        return 0.0f;
    }
    const GameObject& first = _content->GetTransform().GetChild(0).GetGameObject();
    const RectTransform* panel = first.GetComponent<RectTransform>();
    const Vector2 size = panel ? panel->SizeDelta() : Vector2::Zero();
    return (_axis == RectAxis::Horizontal ? size.x : size.y) + _spacing;
}

float SnappingScrollList::MaxPosition() const {
    return static_cast<float>(PanelCount() > 0 ? PanelCount() - 1 : 0) * PanelStep();
}

int SnappingScrollList::ClampIndex(int index) const {
    return Mathf::Clamp(index, 0, PanelCount() > 0 ? PanelCount() - 1 : 0);
}

int SnappingScrollList::CurrentIndex() const {
    const float step = PanelStep();
    if (step <= 0.0f) {
        return 0;
    }
    return ClampIndex(static_cast<int>(std::lround(_position / step)));
}

int SnappingScrollList::TargetIndex() const {
    return _moving ? _target : CurrentIndex();
}

void SnappingScrollList::GoToPanel(int index) {
    if (_dragging || PanelCount() == 0) {
        return;
    }
    _target = ClampIndex(index);
    _moving = true;
}

void SnappingScrollList::JumpToPanel(int index) {
    _target = ClampIndex(index);
    _position = static_cast<float>(_target) * PanelStep();
    _velocity = 0.0f;
    _moving = false;
    _chosenPending = true;
    PlacePanels();
    PlaceContent();
}

void SnappingScrollList::PlacePanels() const {
    if (!_content) {
        return;
    }
    const float step = PanelStep();
    const Transform& content = _content->GetTransform();
    for (int i = 0; i < content.ChildCount(); ++i) {
        RectTransform& panel = RectTransform::Require(content.GetChild(i).GetGameObject());
        const float along = static_cast<float>(i) * step;
        panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panel.SetPivot({0.5f, 0.5f});
        panel.SetAnchoredPosition(_axis == RectAxis::Horizontal ? Vector2{along, 0.0f}
                                                                : Vector2{0.0f, -along});
    }
}

void SnappingScrollList::PlaceContent() const {
    if (!_content) {
        return;
    }
    _content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _content->SetAnchoredPosition(_axis == RectAxis::Horizontal ? Vector2{-_position, 0.0f}
                                                                : Vector2{0.0f, _position});
}

void SnappingScrollList::ApplyTransitionEffects() {
    const float step = PanelStep();
    if (step <= 0.0f || (_sideScale == 1.0f && _sideAlpha == 1.0f)) {
        return;
    }
    const Transform& content = _content->GetTransform();
    for (int i = 0; i < content.ChildCount(); ++i) {
        GameObject& panel = content.GetChild(i).GetGameObject();
        const float distance = Mathf::Clamp01(Mathf::Abs(static_cast<float>(i) * step - _position) / step);
        if (_sideScale != 1.0f) {
            const float scale = Mathf::LerpUnclamped(1.0f, _sideScale, distance);
            panel.GetTransform().SetLocalScale({scale, scale, 1.0f});
        }
        if (_sideAlpha != 1.0f) {
            CanvasGroup* group = panel.GetComponent<CanvasGroup>();
            (group ? *group : panel.AddComponent<CanvasGroup>())
                .SetAlpha(Mathf::Lerp(1.0f, _sideAlpha, distance));
        }
    }
}

void SnappingScrollList::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _moving = false;
    _velocity = 0.0f;
    _dragMove = 0.0f;
}

void SnappingScrollList::OnDrag(PointerEventData& eventData) {
    if (!_dragging) {
        return;
    }
    // Pointer movement is in screen pixels; the panels are laid out in canvas units.
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport) {
        return;
    }
    const auto now = viewport->ScreenPointToLocalPoint(eventData.Position);
    const auto before = viewport->ScreenPointToLocalPoint(eventData.Position - eventData.Delta);
    if (!now || !before) {
        return;
    }
    const Vector2 moved = *now - *before;
    // Dragging right shows the panels on the left; dragging up shows the ones below.
    float along = _axis == RectAxis::Horizontal ? -moved.x : moved.y;
    if (_position + along < 0.0f || _position + along > MaxPosition()) {
        along *= kOverscrollResistance;
    }
    _position += along;
    _dragMove += along;
    PlaceContent();
}

void SnappingScrollList::OnEndDrag(PointerEventData&) {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    const float deltaTime = Time::UnscaledDeltaTime();
    if (_dragMove != 0.0f && deltaTime > 0.0f) {
        _velocity = Mathf::LerpUnclamped(_velocity, _dragMove / deltaTime, kVelocitySmoothing);
    }
    _dragMove = 0.0f;
    // Coasting at a speed that falls to rate per second travels speed / -ln(rate) in all.
    const float coast = _velocity / -std::log(_decelerationRate);
    const float step = PanelStep();
    _target = step > 0.0f ? ClampIndex(static_cast<int>(std::lround((_position + coast) / step))) : 0;
    _moving = true;
}

void SnappingScrollList::ReadWheelAndKeys() {
    int move = 0;
    const Vector2 wheel = Input::MouseScrollDelta();
    const RectTransform* viewport = GetComponent<RectTransform>();
    if ((wheel.x != 0.0f || wheel.y != 0.0f) && Input::MousePresent() && viewport &&
        viewport->ContainsScreenPoint(Input::MousePosition())) {
        // Scrolling away from the user or to the left goes back towards the first panel.
        move += wheel.x - wheel.y > 0.0f ? 1 : -1;
    }
    if (_keyboardEnabled) {
        const bool horizontal = _axis == RectAxis::Horizontal;
        move += Input::GetKeyDown(horizontal ? KeyCode::RightArrow : KeyCode::DownArrow) ? 1 : 0;
        move -= Input::GetKeyDown(horizontal ? KeyCode::LeftArrow : KeyCode::UpArrow) ? 1 : 0;
    }
    if (move != 0) {
        GoToPanel(TargetIndex() + move);
    }
}

void SnappingScrollList::Settle(float deltaTime) {
    _target = ClampIndex(_target); // panels may have gone since the move began
    const float target = static_cast<float>(_target) * PanelStep();
    if (deltaTime > 0.0f) {
        SmoothDamp(_position, _velocity, target, _snapTime, deltaTime);
    }
    if (Mathf::Abs(_position - target) < kRestDistance && Mathf::Abs(_velocity) < kRestSpeed) {
        _position = target;
        _velocity = 0.0f;
        _moving = false;
        _chosenPending = true;
    }
}

void SnappingScrollList::OnDisable() {
    // A hidden list hears no more of its drag or its frames: it finishes where it was headed at once.
    if (IsMoving()) {
        _dragging = false;
        JumpToPanel(TargetIndex());
    }
}

void SnappingScrollList::Update() {
    if (PanelCount() == 0) {
        return;
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    PlacePanels();
    if (_dragging) {
        // Sampled every frame, so a pointer held still before the release lets the velocity fall away.
        if (deltaTime > 0.0f) {
            _velocity = Mathf::LerpUnclamped(_velocity, _dragMove / deltaTime, kVelocitySmoothing);
        }
        _dragMove = 0.0f;
    } else {
        ReadWheelAndKeys();
        if (_moving) {
            Settle(deltaTime);
        }
    }
    PlaceContent();
    ApplyTransitionEffects();
    if (_chosenPending && !IsMoving()) {
        _chosenPending = false;
        onPanelChosen.Invoke(CurrentIndex());
    }
}
