// The world's sprites and lines in drawing order, gathered from the active scene and the project scene:
// sorting layer first, then depth (farther up the screen drawn first), then order in layer.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/render/sprite_handle.h"

#include <vector>

class Engine;
class LineRenderer;

struct WorldDrawItem {
    // Set for a line; a sprite otherwise, drawn from the fields below.
    const LineRenderer* Line = nullptr;
    SpriteHandle Sprite;
    // The object's lossy scale, or a batch sprite's own.
    Vector2 Scale = Vector2::One();
    Color Tint = Color::White();
    bool FlipX = false;
    bool FlipY = false;
    // The sprite's world point, or the line object's.
    Vector3 Position;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // The order it was gathered in, the last tie-break.
    int Sequence = 0;
};

// Replaces items with the active and enabled renderers of the running scenes, back to front. A sprite batch's
// sprites come after the children of its object, in the batch's own order.
void CollectWorldDrawList(Engine& engine, std::vector<WorldDrawItem>& items);
