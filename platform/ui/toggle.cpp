// Toggle value changes and group membership.
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/toggle_group.h"

// Clicks and setters go through Set, which consults the group before it changes the value, then
// updates the graphic and notifies. Group registration follows the enabled state: OnEnable joins,
// OnDisable leaves, and SetGroup swaps groups.
void Toggle::SetIsOn(bool isOn) {
    Set(isOn, true);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    Set(isOn, false);
}

bool Toggle::InActiveGroup() const {
    const ToggleGroup* group = _group.Get();
    return group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
}

void Toggle::Set(bool isOn, bool notify) {
    if (_isOn == isOn) {
        return;
    }
    if (!isOn && InActiveGroup() && !_group->AllowSwitchOff()) {
        ToggleGroup& group = *_group;
        // Off just while the group is asked, so this toggle does not count itself among those on.
        _isOn = false;
        const bool othersOn = group.AnyTogglesOn();
        _isOn = true;
        if (!othersOn) {
            return; // the last one on stays on
        }
    }
    _isOn = isOn;
    if (isOn && InActiveGroup()) {
        _group->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    if (notify) {
        // Raised last, so listeners find the group told and the graphic updated.
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get(); old && old != group) {
        old->UnregisterToggle(*this);
    }
    _group = group;
    // A toggle that is not active only stores the group here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
        // The value may have been turned on while disabled, when Set does not tell the group, so
        // it is announced now.
        if (_isOn && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
}
