// Base of the interactive widgets: an interactable switch that canvas groups can override, and the pressed,
// hovered and selected state a renderer or a widget's look reads. A press on an interactable one selects it
// in the event system.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/event_handlers.h"

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // The widget's own switch.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own switch, the canvas groups above, and being active and enabled.
    bool IsInteractable() const;

    // The pointer that went down on it is still down (wherever it is now).
    bool IsPressed() const { return _pressed; }
    bool IsPointerInside() const { return _pointerInside; }
    bool IsSelected() const { return _selected; }
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    // Drops press, hover and selection: a hidden widget holds none of them.
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _pointerInside = false;
    bool _selected = false;
};
