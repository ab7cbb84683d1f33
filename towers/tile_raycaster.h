// Pointer hits on the battle field's build tiles and their move controls: a screen point is taken to the
// world, then through the field's projection into each tile's own space, where a tile covers a square of
// the field (a diamond on screen).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"
#include "platform/ui/pointer_raycaster.h"

class TilesTowerContainer;

// Screen and world through the main camera; a field with no camera (the tile tests) is seen from a fixed
// place, world origin at the screen's centre.
constexpr float FieldPixelsPerUnit = 64.0f;
Vector2 FieldScreenToWorld(Vector2 screenPoint);
Vector2 FieldWorldToScreen(Vector2 worldPoint);

class TileRaycaster : public Component, public IPointerRaycaster {
public:
    // Half the side of the squares that take presses, in field units.
    static constexpr float TileHalfSize = 0.5f;
    static constexpr float HandlingHalfSize = 0.25f;

    // Move controls first: they sit on their tiles and are the smaller target.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TilesTowerContainer* _container = nullptr;
};
