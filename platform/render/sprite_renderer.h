// Draws one registered sprite upright at its object's world point, tinted and optionally flipped.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/render/sprite_handle.h"

#include <string>

class SpriteRenderer : public Component {
public:
    const std::string& SpriteId() const { return _sprite.Id(); }
    SpriteHandle Sprite() const { return _sprite; }
    // Empty draws nothing. A handle kept by the caller sets the id without looking it up.
    void SetSpriteId(SpriteHandle id) { _sprite = id; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // Layers draw in ascending order; inside a layer, depth then order in layer decide.
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    SpriteHandle _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};
