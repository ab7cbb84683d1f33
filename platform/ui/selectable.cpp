// Selectable state kept from the pointer and selection events.
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

// Pointer and selection callbacks record flags, and CurrentSelectionState turns them into one
// state when asked. The event system owns the selection: a press asks it to select this object,
// and _selected follows through OnSelect and OnDeselect. Switching off a selected widget clears
// the system's selection as well.
void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && _selected) {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).Interactable;
}

// The first match wins: a selected widget under the pointer reads Selected, not Highlighted, and a
// press whose pointer has moved off stops reading Pressed.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pressed && _pointerInside) {
        return SelectionState::Pressed;
    }
    if (_selected) {
        return SelectionState::Selected;
    }
    return _pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pressed = true;
    if (IsInteractable()) {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetSelectedGameObject(&GetGameObject());
        }
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
}

void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
}

void Selectable::Awake() {
    RectTransform::Require(GetGameObject());
}

void Selectable::OnDisable() {
    _pressed = false;
    _pointerInside = false;
    if (_selected) {
        EventSystem* system = EventSystem::Current();
        // Another object may be the current selection by now, and it must keep it.
        if (system && system->CurrentSelectedGameObject() == &GetGameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
        // Cleared here too, because without an event system nothing above resets it.
        _selected = false;
    }
}
