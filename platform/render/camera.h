// The orthographic camera: how much of the world the screen shows and the conversions between screen
// pixels (bottom-left origin, y up, like input), viewport (0..1) and world points.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector3.h"

class Camera : public Component {
public:
    // Half the visible world height.
    float OrthographicSize() const { return _orthographicSize; }
    // Throws std::invalid_argument unless positive.
    void SetOrthographicSize(float size);
    // Width over height: the screen's unless set.
    float Aspect() const;
    // Throws std::invalid_argument unless positive.
    void SetAspect(float aspect);
    void ResetAspect() { _aspect = 0.0f; }

    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // z passes through unchanged in every conversion.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // The most recently enabled camera still enabled, or null.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f; // 0 follows the screen
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};
