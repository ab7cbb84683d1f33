// The line renderer.
#include "platform/render/line_renderer.h"

#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Holds a line's points and works out its width, colour and world positions on request. Points are
// stored as given, and the world or local choice is applied only when they are read through
// WorldPosition, so changing it never rewrites them. Single-point access by SetPosition and
// GetPosition goes through this check first.
void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(
            fmt::format("LineRenderer: position index {} is out of range for {} positions", index, count));
    }
}

} // namespace

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index, _positions.size());
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, _positions.size());
    return _positions[static_cast<std::size_t>(index)];
}

float LineRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // The multiplier scales the blended width: from 2 to 4 at t 0.25 is 2.5, and a multiplier of
    // 0.5 makes it 1.25.
    return (_startWidth + (_endWidth - _startWidth) * t) * _widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(_startColor, _endColor, std::clamp(t, 0.0f, 1.0f));
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> world;
    world.reserve(_positions.size());
    for (int i = 0; i < PositionCount(); ++i) {
        world.push_back(WorldPosition(i));
    }
    return world;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    // Not range-checked, so the caller must keep the index valid, as the loop in WorldPositions
    // does.
    const Vector3 point = _positions[static_cast<std::size_t>(index)];
    return _useWorldSpace ? point : GetTransform().TransformPoint(point);
}
