// A horizontal slider: a value from 0 to 1 shown by a fill and a handle along its own rectangle. A press
// jumps the value to the pointer and a drag follows it; the value is raised at every change and once more,
// as settled, when the pointer lets go.
#pragma once

#include "platform/engine/object_ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    // Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    UiEvent<float> onValueChanged;
    // Raised with the value when the pointer that moved it lets go.
    UiEvent<float> onValueSettled;

    float Value() const { return _value; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    // The image filled from the left as far as the value (its fill amount), and the handle, whose anchors
    // are set to the value along the slider. Either may be null.
    void SetFill(Image* fill);
    void SetHandle(RectTransform* handle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    // A hidden slider is moved by nothing, and settles nothing when it comes back.
    void OnDisable() override;

private:
    void Set(float value, bool notify);
    // The value under a screen point, along the slider's own rectangle.
    void MoveTo(const PointerEventData& eventData);
    void Show();

    float _value = 0.0f;
    bool _moving = false;
    ObjectRef<Image> _fill;
    ObjectRef<RectTransform> _handle;
};
