// At most one toggle on among its members (exactly one unless switching off is allowed), like tabs or a
// choice of language. Toggles are members while they are enabled.
#pragma once

#include "platform/engine/component.h"

#include <vector>

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The first member that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    // Appends the members that are on, in the order they joined.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    // Turns every member off, even where switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every member but toggle off; toggle must be a member.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Without switching off, turns the first member on when none is, and keeps only the first of several.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};
