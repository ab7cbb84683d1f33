// What interface event handlers are told: the selection for select events, and for pointer events where
// the pointer is, where it went down and which objects it pressed, drags and hovers.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"
#include "platform/input/input_event.h"
#include "platform/ui/raycast_result.h"

struct BaseEventData {
    // The event system's selected object when the event was sent.
    ObjectRef<GameObject> SelectedObject;
};

struct PointerEventData : BaseEventData {
    // 0 is the mouse or the first finger.
    int PointerId = 0;
    // Touches and the primary mouse button press interface elements; they report Left.
    MouseButton Button = MouseButton::Left;
    // Screen pixels, origin at the bottom left, y up.
    Vector2 Position;
    // Movement since the previous frame.
    Vector2 Delta;
    Vector2 PressPosition;
    bool IsPointerDown = false;
    // Still a click if released now: down and up on the same object, not moved past the drag threshold.
    bool EligibleForClick = false;
    // A drag handler is being dragged.
    bool Dragging = false;

    // The object being hovered (the hit itself; enter and exit go to its parents too).
    ObjectRef<GameObject> PointerEnter;
    // The object that took the press (the first press handler from the hit up, else the click handler).
    ObjectRef<GameObject> PointerPress;
    // What the press actually hit.
    ObjectRef<GameObject> RawPointerPress;
    // The click handler found at the press; a release over the same one clicks.
    ObjectRef<GameObject> PointerClick;
    // The drag handler found at the press.
    ObjectRef<GameObject> PointerDrag;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
};
