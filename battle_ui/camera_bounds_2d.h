// Keeps the battle camera's view inside the field's allowed rectangle and limits how far it can zoom out.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"

class Camera;

class CameraBounds2D : public Component {
public:
    Vector2 scaleBound{1.0f, 1.0f}; // width and height of the allowed rectangle, world units
    Vector2 offset;                 // its centre
    Vector2 maxXlimit;              // smallest and largest camera x (recomputed)
    Vector2 maxYlimit;              // smallest and largest camera y (recomputed)
    Rect BoundRect;

    void Initialize(Camera& camera);
    // Clamps the camera into the limits of its current size and aspect.
    void ClampBounds();
    // The largest orthographic size whose view still fits the rectangle.
    float MaxSize() const { return _maxSize; }

private:
    Camera* _camera = nullptr;
    float _maxSize = 0.0f;
};
