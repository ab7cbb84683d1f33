// Transform shortcuts built on the generic tweens; axis moves leave the other axes free for other tweens.
#include "platform/tween/transform_tweens.h"

#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

namespace {

// One coordinate of the world or local position, the others left where they are at every step.
Tween MoveAxis(Transform& transform, float Vector3::*axis, bool local, float end, float duration) {
    // Both lambdas hold the transform by reference and the axis as a member pointer, so one body
    // serves x and y, and each call reaches the live object.
    return Tween::To([&transform, axis,
                      local] { return (local ? transform.LocalPosition() : transform.Position()).*axis; },
                     [&transform, axis, local](float value) {
                         // The whole position is read again at each step. With a vector kept from
                         // the start, say (0, 0, 0), an x tween would write y = 0 over the
                         // progress of a y tween running beside it.
                         Vector3 position = local ? transform.LocalPosition() : transform.Position();
                         position.*axis = value;
                         local ? transform.SetLocalPosition(position) : transform.SetPosition(position);
                     },
                     end, duration)
        .SetTarget(&transform);
}

} // namespace

// Writes the full vector at every step, so two scale tweens running on one transform overwrite
// each other.
Tween DoScale(Transform& transform, Vector3 endScale, float duration) {
    return Tweens::DoScale(
        &transform, [&transform] { return transform.LocalScale(); },
        [&transform](Vector3 scale) { transform.SetLocalScale(scale); }, endScale, duration);
}

// Ends uniform whatever the start: from (1, 2, 1) with endScale 1.5 it finishes at (1.5, 1.5,
// 1.5).
Tween DoScale(Transform& transform, float endScale, float duration) {
    return DoScale(transform, Vector3(endScale, endScale, endScale), duration);
}

// Drives all three coordinates, so it competes with a DoMoveX or DoMoveY running on the same
// transform.
Tween DoMove(Transform& transform, Vector3 endPosition, float duration) {
    return Tweens::DoMove(
        &transform, [&transform] { return transform.Position(); },
        [&transform](Vector3 position) { transform.SetPosition(position); }, endPosition, duration);
}

// endX is a destination, not an offset: from x = 3, an endX of 5 moves by 2.
Tween DoMoveX(Transform& transform, float endX, float duration) {
    return MoveAxis(transform, &Vector3::x, false, endX, duration);
}

Tween DoMoveY(Transform& transform, float endY, float duration) {
    return MoveAxis(transform, &Vector3::y, false, endY, duration);
}

Tween DoLocalMove(Transform& transform, Vector3 endPosition, float duration) {
    return Tweens::DoMove(
        &transform, [&transform] { return transform.LocalPosition(); },
        [&transform](Vector3 position) { transform.SetLocalPosition(position); }, endPosition, duration);
}

// Passing true makes MoveAxis both read and write the local position; mixing the two spaces would
// make the object jump.
Tween DoLocalMoveX(Transform& transform, float endX, float duration) {
    return MoveAxis(transform, &Vector3::x, true, endX, duration);
}

Tween DoLocalMoveY(Transform& transform, float endY, float duration) {
    return MoveAxis(transform, &Vector3::y, true, endY, duration);
}

// The angle is handled as a plain number with no wrap-around: if the getter reads 350 and
// endDegrees is 10, the tween turns back through 340 degrees instead of ahead through 20.
Tween DoLocalRotateZ(Transform& transform, float endDegrees, float duration) {
    return Tween::To([&transform] { return transform.LocalRotationZ(); },
                     [&transform](float degrees) { transform.SetLocalRotationZ(degrees); }, endDegrees,
                     duration)
        .SetTarget(&transform);
}
