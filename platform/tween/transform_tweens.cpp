// Transform shortcuts built on the generic tweens; axis moves leave the other axes free for other tweens.
#include "platform/tween/transform_tweens.h"

#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

Tween DoScale(Transform& transform, Vector3 endScale, float duration) {
    return Tweens::DoScale(
        &transform, [&transform] { return transform.LocalScale(); },
        [&transform](Vector3 scale) { transform.SetLocalScale(scale); }, endScale, duration);
}

Tween DoScale(Transform& transform, float endScale, float duration) {
    return DoScale(transform, Vector3(endScale, endScale, endScale), duration);
}

Tween DoMove(Transform& transform, Vector3 endPosition, float duration) {
    return Tweens::DoMove(
        &transform, [&transform] { return transform.Position(); },
        [&transform](Vector3 position) { transform.SetPosition(position); }, endPosition, duration);
}

Tween DoMoveX(Transform& transform, float endX, float duration) {
    return Tween::To([&transform] { return transform.Position().x; },
                     [&transform](float x) {
                         Vector3 position = transform.Position();
                         position.x = x;
                         transform.SetPosition(position);
                     },
                     endX, duration)
        .SetTarget(&transform);
}

Tween DoMoveY(Transform& transform, float endY, float duration) {
    return Tween::To([&transform] { return transform.Position().y; },
                     [&transform](float y) {
                         Vector3 position = transform.Position();
                         position.y = y;
                         transform.SetPosition(position);
                     },
                     endY, duration)
        .SetTarget(&transform);
}

Tween DoLocalMove(Transform& transform, Vector3 endPosition, float duration) {
    return Tweens::DoMove(
        &transform, [&transform] { return transform.LocalPosition(); },
        [&transform](Vector3 position) { transform.SetLocalPosition(position); }, endPosition, duration);
}

Tween DoLocalMoveX(Transform& transform, float endX, float duration) {
    return Tween::To([&transform] { return transform.LocalPosition().x; },
                     [&transform](float x) {
                         Vector3 position = transform.LocalPosition();
                         position.x = x;
                         transform.SetLocalPosition(position);
                     },
                     endX, duration)
        .SetTarget(&transform);
}

Tween DoLocalMoveY(Transform& transform, float endY, float duration) {
    return Tween::To([&transform] { return transform.LocalPosition().y; },
                     [&transform](float y) {
                         Vector3 position = transform.LocalPosition();
                         position.y = y;
                         transform.SetLocalPosition(position);
                     },
                     endY, duration)
        .SetTarget(&transform);
}

Tween DoLocalRotateZ(Transform& transform, float endDegrees, float duration) {
    return Tween::To([&transform] { return transform.LocalRotationZ(); },
                     [&transform](float degrees) { transform.SetLocalRotationZ(degrees); }, endDegrees,
                     duration)
        .SetTarget(&transform);
}
