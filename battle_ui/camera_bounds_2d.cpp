// Camera bounds: limits from the view's half extents, x by the aspect and y by the orthographic size.
#include "battle_ui/camera_bounds_2d.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

#include <algorithm>

void CameraBounds2D::Initialize(Camera& camera) {
    _camera = &camera;
    const float a = camera.Aspect();
    _maxSize = std::min(scaleBound.x / (a + a), scaleBound.y * 0.5f);
    ClampBounds();
}

void CameraBounds2D::ClampBounds() {
    if (!_camera) {
        return;
    }
    const float a = _camera->Aspect();
    const float s = _camera->OrthographicSize();
    maxXlimit = {offset.x - scaleBound.x * 0.5f + a * s, offset.x + scaleBound.x * 0.5f - a * s};
    maxYlimit = {offset.y - scaleBound.y * 0.5f + s, offset.y + scaleBound.y * 0.5f - s};
    Transform& transform = _camera->GetTransform();
    Vector3 position = transform.LocalPosition();
    // Lower limit first, then upper: a view wider than the rectangle rests at the upper limit.
    position.x = std::min(std::max(position.x, maxXlimit.x), maxXlimit.y);
    position.y = std::min(std::max(position.y, maxYlimit.x), maxYlimit.y);
    transform.SetLocalPosition(position);
    BoundRect = Rect::MinMaxRect(maxXlimit.x, maxYlimit.x, maxXlimit.y, maxYlimit.y);
}
