// The world's sprites and lines in drawing order, gathered from the active scene and the project scene:
// sorting layer first, then depth (farther up the screen drawn first), then order in layer.
#pragma once

#include "platform/engine/math/vector3.h"

#include <vector>

class Engine;
class LineRenderer;
class SpriteRenderer;

struct WorldDrawItem {
    // Exactly one of the two is set.
    const SpriteRenderer* Sprite = nullptr;
    const LineRenderer* Line = nullptr;
    // The sprite's world point, or the line object's.
    Vector3 Position;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // The order it was gathered in, the last tie-break.
    int Sequence = 0;
};

// Replaces items with the active and enabled renderers of the running scenes, back to front.
void CollectWorldDrawList(Engine& engine, std::vector<WorldDrawItem>& items);
