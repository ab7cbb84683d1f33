// Tween shortcuts for a Transform. Each is keyed to the transform, so Tweens::Kill(&transform) stops them;
// whoever destroys the transform must do that first.
#pragma once

#include "platform/engine/math/vector3.h"
#include "platform/tween/tween.h"

class Transform;

Tween DoScale(Transform& transform, Vector3 endScale, float duration);
Tween DoScale(Transform& transform, float endScale, float duration);
// World position.
Tween DoMove(Transform& transform, Vector3 endPosition, float duration);
Tween DoMoveX(Transform& transform, float endX, float duration);
Tween DoMoveY(Transform& transform, float endY, float duration);
Tween DoLocalMove(Transform& transform, Vector3 endPosition, float duration);
Tween DoLocalMoveX(Transform& transform, float endX, float duration);
Tween DoLocalMoveY(Transform& transform, float endY, float duration);
// Degrees, counter-clockwise.
Tween DoLocalRotateZ(Transform& transform, float endDegrees, float duration);
