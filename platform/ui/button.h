// A push button: a click (press and release over it) of an interactable button raises onClick.
#pragma once

#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Raises onClick when the button is active and interactable, as a click of the player would.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};
