// The orthographic camera.
#include "platform/render/camera.h"

#include "platform/engine/screen.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    // Created on first use and shared by OnEnable, OnDisable and Main. The pointers do not own
    // their cameras.
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::SetOrthographicSize(float size) {
    // The negated test refuses NaN as well as zero and negatives. The world-to-viewport conversion
    // divides by this size.
    if (!(size > 0.0f)) {
        throw std::invalid_argument(
            fmt::format("Camera::SetOrthographicSize: must be positive, got {}", size));
    }
    _orthographicSize = size;
}

float Camera::Aspect() const {
    if (_aspect > 0.0f) {
        return _aspect;
    }
    // Worked out on each call rather than stored, so _aspect stays 0 and keeps meaning "follow the
    // screen".
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f)) {
        throw std::invalid_argument(fmt::format("Camera::SetAspect: must be positive, got {}", aspect));
    }
    _aspect = aspect;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 centre = GetTransform().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // The camera's position maps to 0.5, 0.5. With size 5, aspect 2 and the camera at x 0, half
    // the width is 10, so world x 5 gives 5 / 20 + 0.5 = 0.75. Only the position of the transform
    // counts, not its rotation or scale.
    return {(world.x - centre.x) / (2.0f * halfWidth) + 0.5f,
            (world.y - centre.y) / (2.0f * halfHeight) + 0.5f, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 centre = GetTransform().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // The exact inverse of WorldToViewportPoint: viewport x 0.75 in the same setup gives 0.25 * 2
    // * 10 = 5. Change both together.
    return {centre.x + (viewport.x - 0.5f) * 2.0f * halfWidth,
            centre.y + (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

float Camera::PixelsPerUnit() const {
    // Taken from the height: 720 pixels at size 5 show 10 units, so 72 pixels each. Across the
    // width it holds only while the aspect is the screen's own.
    return static_cast<float>(Screen::Height()) / (2.0f * _orthographicSize);
}

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.back();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Removing keeps the order of the others, so Main falls back to the camera enabled before this
    // one. The pointer must not stay behind once the camera is gone.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}
