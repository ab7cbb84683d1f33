// World raycasts for pointers, so the battle field's colliders can take presses: when no interface element
// lies under a pointer, the registered raycasters are asked in priority order and the first that finds
// anything gives the hit. They always rank below every canvas.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/ui/raycast_result.h"

#include <span>
#include <vector>

class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // Appends what lies under the screen point, nearest first (Raycaster set to this).
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) = 0;
    // Higher first; read when the raycaster registers.
    virtual int RaycastPriority() const { return 0; }
};

class PointerRaycasters {
public:
    PointerRaycasters() = delete;

    // A raycaster registers while it can be hit (a component: from OnEnable to OnDisable); equal priorities
    // keep the order of registration. Registering twice does nothing.
    static void Register(IPointerRaycaster& raycaster);
    static void Unregister(IPointerRaycaster& raycaster);
    static std::span<IPointerRaycaster* const> All();
    // Appends the hits of the first raycaster that finds anything; false if none did.
    static bool RaycastFirst(Vector2 screenPoint, std::vector<RaycastResult>& results);
};
