// Draws many sprites for one component: a trail's particles, each placed and tinted when the frame is
// gathered rather than kept as an object of its own that the frame would move, scale and recolour.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/render/sprite_handle.h"

struct BatchSprite {
    SpriteHandle Sprite;
    // In world space, as a sprite renderer's object would stand.
    Vector3 Position;
    // The whole scale down the hierarchy, as an object's lossy scale.
    Vector2 Scale = Vector2::One();
    Color Tint = Color::White();
};

class SpriteBatchRenderer : public Component {
public:
    // The sprites drawn this frame, back to front where they tie in depth.
    virtual int SpriteCount() const = 0;
    virtual BatchSprite SpriteAt(int index) const = 0;

    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};
