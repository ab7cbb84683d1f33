// Toggle group membership and the one-on rule.
#include "platform/ui/toggle_group.h"

#include "platform/ui/toggle.h"

#include <algorithm>

// Keeps non-owning toggle pointers in joining order and answers queries by scanning them, so no
// separate record of the current choice is held. Registering and unregistering only edit the list.
// The rule itself is enforced by NotifyToggleOn, which turns the other members off, and
// EnsureValidState, which repairs a group with none or several on.
bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* toggle : _toggles) {
        if (toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    for (Toggle* toggle : _toggles) {
        if (toggle->IsOn()) {
            out.push_back(toggle);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Lifted for the loop, because a toggle that is on would otherwise stay on; the owner's
    // setting is put back afterwards.
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    // By index: a listener may leave the group.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        _toggles[i]->Set(false, sendCallback);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i] != &toggle) {
            _toggles[i]->Set(false, sendCallback);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || _toggles.empty() || !IsActiveAndEnabled()) {
        return;
    }
    // The earliest to join wins: with the second and third members on, the second stays and the
    // third is turned off.
    if (Toggle* first = GetFirstActiveToggle()) {
        NotifyToggleOn(*first);
    } else {
        _toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}
