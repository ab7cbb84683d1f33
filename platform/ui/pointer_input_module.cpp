// Pointer processing: hover, press, drag and release for each pointer, one frame at a time.
#include "platform/ui/pointer_input_module.h"

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_raycaster.h"

namespace {

GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    if (!a || !b) {
        return nullptr;
    }
    for (GameObject* candidate = a; candidate; candidate = ExecuteEvents::Parent(*candidate)) {
        if (b->GetTransform().IsChildOf(candidate->GetTransform())) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

PointerInputModule::PointerInputModule(EventSystem& system) : _system(system) {
    _slots.reserve(10);
    _results.reserve(16);
}

PointerInputModule::Slot& PointerInputModule::SlotFor(int pointerId) {
    Slot* free = nullptr;
    for (Slot& slot : _slots) {
        if (slot.inUse && slot.data.PointerId == pointerId) {
            return slot;
        }
        if (!slot.inUse && !free) {
            free = &slot;
        }
    }
    if (!free) {
        free = &_slots.emplace_back();
    }
    free->data = PointerEventData{};
    free->data.PointerId = pointerId;
    free->inUse = true;
    free->hitTested = false;
    return *free;
}

const PointerEventData* PointerInputModule::GetPointerData(int pointerId) const {
    for (const Slot& slot : _slots) {
        if (slot.inUse && slot.data.PointerId == pointerId) {
            return &slot.data;
        }
    }
    return nullptr;
}

void PointerInputModule::Process() {
    for (Slot& slot : _slots) {
        slot.seen = false;
    }
    bool pointerZeroTouching = false;
    const std::span<const Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        Slot& slot = SlotFor(touch.FingerId);
        slot.seen = true;
        PointerEventData& data = slot.data;
        pointerZeroTouching = pointerZeroTouching || touch.FingerId == 0;
        data.Position = touch.Position;
        data.Delta = touch.DeltaPosition;
        RaycastIfStale(slot, touch.Phase == TouchPhase::Stationary);
        EnterAndExit(data, data.PointerCurrentRaycast.Object.Get());
        if (touch.Phase == TouchPhase::Began) {
            if (data.IsPointerDown) {
                Release(data, true); // its end never came
            }
            Press(data);
        } else if (data.IsPointerDown) {
            Drag(data);
        }
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            if (data.IsPointerDown) {
                Release(data, touch.Phase == TouchPhase::Canceled);
            }
            if (touch.FingerId != 0) { // a lifted finger hovers nothing; the mouse stays where it is
                EnterAndExit(data, nullptr);
                slot.inUse = false;
            }
        }
    }
    for (Slot& slot : _slots) {
        if (slot.inUse && !slot.seen && slot.data.IsPointerDown) {
            Release(slot.data, true); // the touch went away without ending
            if (slot.data.PointerId != 0) {
                EnterAndExit(slot.data, nullptr);
                slot.inUse = false;
            }
        }
    }
    if (!pointerZeroTouching && Input::MousePresent()) {
        Slot& slot = SlotFor(0);
        PointerEventData& data = slot.data;
        data.Delta = Input::MousePosition() - data.Position;
        data.Position = Input::MousePosition();
        RaycastIfStale(slot, true);
        EnterAndExit(data, data.PointerCurrentRaycast.Object.Get());
    }
}

void PointerInputModule::ReleaseAll() {
    for (Slot& slot : _slots) {
        if (!slot.inUse) {
            continue;
        }
        if (slot.data.IsPointerDown) {
            Release(slot.data, true);
        }
        EnterAndExit(slot.data, nullptr);
        slot.inUse = false;
    }
}

// A pointer resting over a screen that does not change (a mouse left where it was, a headless run after its
// last tap) costs nothing. An element that moves, appears or hides under it goes through a placement or a
// switch that changes the generation, so the next frame hit tests again and sends enter and exit. World
// targets (the field under a camera that zooms) are hit tested again at the next move or press; nothing
// in the world hovers.
void PointerInputModule::RaycastIfStale(Slot& slot, bool rests) {
    const std::uint64_t generation = Canvas::HitTestGeneration();
    if (rests && slot.hitTested && slot.hitTestPosition == slot.data.Position &&
        slot.hitTestGeneration == generation) {
        return;
    }
    Raycast(slot.data);
    slot.hitTested = true;
    slot.hitTestPosition = slot.data.Position;
    slot.hitTestGeneration = generation;
}

void PointerInputModule::Raycast(PointerEventData& data) {
    _system.RaycastAll(data.Position, _results);
    if (_results.empty()) {
        PointerRaycasters::RaycastFirst(data.Position, _results);
    }
    data.PointerCurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
}

// Exit goes to the old object and its parents up to the first one the new object shares, enter from the new
// object up to the same point, so moving between two buttons of one panel leaves the panel hovered.
void PointerInputModule::EnterAndExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.PointerEnter.Get();
    if (old == target) {
        return;
    }
    GameObject* common = CommonAncestor(old, target);
    for (GameObject* object = old; object && object != common; object = ExecuteEvents::Parent(*object)) {
        ExecuteEvents::Execute(object, data, &IPointerExitHandler::OnPointerExit);
    }
    data.PointerEnter = target;
    for (GameObject* object = target; object && object != common; object = ExecuteEvents::Parent(*object)) {
        ExecuteEvents::Execute(object, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void PointerInputModule::Press(PointerEventData& data) {
    GameObject* hit = data.PointerCurrentRaycast.Object.Get();
    data.IsPointerDown = true;
    data.EligibleForClick = true;
    data.Dragging = false;
    data.Delta = {};
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    data.SelectedObject = _system.CurrentSelectedGameObject();

    // A press on anything but the selected object's own branch drops the selection; a selectable that
    // takes the press selects itself.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != _system.CurrentSelectedGameObject()) {
        _system.SetSelectedGameObject(nullptr);
    }
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.PointerPress = pressed ? pressed : click;
    data.RawPointerPress = hit;
    data.PointerClick = click;
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void PointerInputModule::Drag(PointerEventData& data) {
    const float threshold = static_cast<float>(_system.PixelDragThreshold());
    const float moved = (data.Position - data.PressPosition).SqrMagnitude();
    if (data.EligibleForClick && moved > 0.0f && moved >= threshold * threshold) {
        data.EligibleForClick = false;
        if (GameObject* drag = data.PointerDrag.Get()) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.Dragging = true;
            // A drag taken over by a parent (a scrolling list) lets go of the button it started on.
            GameObject* pressed = data.PointerPress.Get();
            if (pressed && pressed != drag) {
                ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
                data.PointerPress = nullptr;
                data.RawPointerPress = nullptr;
            }
        }
    }
    if (data.Dragging && data.Delta != Vector2::Zero()) {
        ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

void PointerInputModule::Release(PointerEventData& data, bool canceled) {
    ExecuteEvents::Execute(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* click = data.PointerClick.Get();
    if (!canceled && data.EligibleForClick && click &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.PointerCurrentRaycast.Object.Get()) ==
            click) {
        ExecuteEvents::Execute(click, data, &IPointerClickHandler::OnPointerClick);
    }
    if (data.Dragging) {
        ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.IsPointerDown = false;
    data.EligibleForClick = false;
    data.Dragging = false;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    data.PointerClick = nullptr;
    data.PointerDrag = nullptr;
}
