// A polyline in world (or local) space with widths and colours running from its start to its end: range
// rings and road arrows project their points through the field, so they draw as the field sees them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector3.h"

#include <vector>

class LineRenderer : public Component {
public:
    const std::vector<Vector3>& Positions() const { return _positions; }
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    // Throws std::out_of_range naming the index and count.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    // Points through the object's transform (and so the field's projection) when false.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { _widthMultiplier = multiplier; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }

    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Width and colour at a fraction t of the way along the line (0 start, 1 end), clamped.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // One of them, without a copy of all; index in [0, PositionCount()).
    Vector3 WorldPosition(int index) const;

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};
