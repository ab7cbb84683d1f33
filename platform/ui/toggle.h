// An on/off switch. A click flips it; in a toggle group, turning one on turns the others off. Its graphic
// (the check mark) is enabled exactly while it is on.
#pragma once

#include "platform/engine/object_ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new value whenever it changes, except through SetIsOnWithoutNotify.
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // In a group that does not allow switching off, the toggle that is on stays on.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    ToggleGroup* Group() const { return _group.Get(); }
    // Null leaves the group. A toggle that is on joining a group turns the group's others off.
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notify);
    void ShowGraphic();
    bool InActiveGroup() const;

    bool _isOn = false;
    ObjectRef<ToggleGroup> _group;
    ObjectRef<Graphic> _graphic;
};
