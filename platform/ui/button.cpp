// Button clicks.
#include "platform/ui/button.h"

// Raises onClick for a pointer click or a direct Press, but only while interactable.
void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}
