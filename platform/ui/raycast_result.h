// One thing found under a screen point: an interface element, or a field object from a world raycaster.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

class IPointerRaycaster;

struct RaycastResult {
    ObjectRef<GameObject> Object;
    Vector2 ScreenPosition;
    // The canvas layer's sorting order; 0 for world hits.
    int SortingOrder = 0;
    // Null for interface elements.
    const IPointerRaycaster* Raycaster = nullptr;

    bool IsValid() const { return static_cast<bool>(Object); }
};
