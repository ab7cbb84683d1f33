// World raycasts onto the build tiles.
#include "towers/tile_raycaster.h"

#include "towers/tile_tower.h"
#include "towers/tile_tower_handling.h"
#include "towers/tiles_tower_container.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

#include <cmath>
#include <stdexcept>

namespace {

// Answers pointer raycasts by converting the screen point to the field and testing it against
// squares around the tiles and their move handles. While enabled, the component is registered with
// the pointer raycasters; Awake fetches the container whose tiles Raycast walks. The two
// conversion functions use the main camera, or a fixed scale about the screen centre when there is
// none.
Vector2 ScreenCentre() {
    return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
}

// Tested in the transform's local space, so the square turns and scales with the object; points on
// its edge count as inside.
bool Covers(const Transform& transform, Vector2 worldPoint, float halfSize) {
    const Vector3 local = transform.InverseTransformPoint(Vector3(worldPoint));
    return std::abs(local.x) <= halfSize && std::abs(local.y) <= halfSize;
}

} // namespace

Vector2 FieldScreenToWorld(Vector2 screenPoint) {
    if (const Camera* camera = Camera::Main()) {
        return camera->ScreenToWorldPoint(Vector3(screenPoint)).XY();
    }
    // Without a camera, the screen centre is the field's origin; FieldWorldToScreen undoes exactly
    // this.
    return (screenPoint - ScreenCentre()) * (1.0f / FieldPixelsPerUnit);
}

Vector2 FieldWorldToScreen(Vector2 worldPoint) {
    if (const Camera* camera = Camera::Main()) {
        return camera->WorldToScreenPoint(Vector3(worldPoint)).XY();
    }
    return worldPoint * FieldPixelsPerUnit + ScreenCentre();
}

void TileRaycaster::Awake() {
    _container = GetGameObject().GetComponent<TilesTowerContainer>();
    if (!_container) {
        throw std::logic_error("TileRaycaster on \"" + GetGameObject().Name() +
                               "\" needs a TilesTowerContainer");
    }
}

void TileRaycaster::OnEnable() {
    PointerRaycasters::Register(*this);
}

void TileRaycaster::OnDisable() {
    PointerRaycasters::Unregister(*this);
}

// Appends at most one result, and leaves the list untouched on a miss.
void TileRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    const Vector2 world = FieldScreenToWorld(screenPoint);
    auto hit = [&](GameObject& object) {
        RaycastResult result;
        result.Object = &object;
        result.ScreenPosition = screenPoint;
        result.Raycaster = this;
        results.push_back(result);
    };
    // Handles of all tiles are tried before any tile, so a handle lying over a neighbouring tile
    // still takes the pointer.
    for (TileTower* tile : _container->Tiles()) {
        const TileTowerHandling* handling = tile->TileTowerHandling();
        if (handling && handling->IsActiveAndEnabled() &&
            Covers(handling->GetTransform(), world, HandlingHalfSize)) {
            hit(handling->GetGameObject());
            return;
        }
    }
    // Where tiles overlap, the earlier one in the container's order wins.
    for (TileTower* tile : _container->Tiles()) {
        if (tile->IsActiveAndEnabled() && Covers(tile->GetTransform(), world, TileHalfSize)) {
            hit(tile->GetGameObject());
            return;
        }
    }
}
