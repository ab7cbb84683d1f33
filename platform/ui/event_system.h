// The interface's event system: the one current instance hit tests pointers against the canvases each
// frame (through its pointer input module), keeps the selected object and answers what lies under a point.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/pointer_input_module.h"
#include "platform/ui/raycast_result.h"

#include <vector>

class Canvas;
class GameObject;

class EventSystem : public Component {
public:
    EventSystem();

    // The first enabled event system, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old object and select to the new one. A change asked for while one is being
    // sent is refused with an error in the log.
    void SetSelectedGameObject(GameObject* selected);

    // Pixels a pressed pointer must move before it drags (and no longer clicks).
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // The interface elements under the screen point, topmost first: higher canvas layers first, then later
    // in hierarchy order first. Only active, enabled raycast targets count, and only where every canvas
    // group above blocks raycasts. World raycasters are not asked.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // Whether an interface element lies under the pointer now (pointer 0 also while only hovering).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The pointer's state as of this frame's processing; null for a pointer that is not there.
    const PointerEventData* GetPointerData(int pointerId) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerInputModule _module;
    ObjectRef<GameObject> _selected;
    int _pixelDragThreshold = 10;
    bool _changingSelection = false;
    mutable std::vector<Canvas*> _layers;
    mutable std::vector<RaycastResult> _scratch;
};
