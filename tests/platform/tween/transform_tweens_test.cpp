// Transform shortcuts: local and world moves, axis moves, scale, rotation, and kill by the transform.
#include "platform/tween/transform_tweens.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "tests/platform/tween/tween_fixture.h"

// Puts a panel under a root object, so that moving the root makes the panel's local and world
// positions differ.
class TransformTweensTest : public TweenTest {
protected:
    // Members are initialised in the order they are declared, and each line below uses the one
    // above it. Keep the order, with the engine first so that it is also destroyed last.
    Engine _engine;
    GameObject& _root = _engine.ProjectScene().CreateGameObject("menu");
    GameObject& _panel = _root.CreateChild("panel");
    Transform& _transform = _panel.GetTransform();
};

TEST_F(TransformTweensTest, LocalAndWorldMovesEndWhereAsked) {
    _root.GetTransform().SetLocalPosition({10.0f, 0.0f});
    _transform.SetLocalPosition({1.0f, 1.0f});
    DoMove(_transform, {14.0f, 5.0f}, 1.0f); // world: local (4, 5) under the root
    // The panel starts at world x = 10 + 1 = 11, so half way to 14 is 12.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(_transform.Position().x, 12.5f);
    Step(0.5f);
    EXPECT_EQ(_transform.LocalPosition(), (Vector3{4.0f, 5.0f}));

    DoLocalMove(_transform, {0.0f, 1.0f}, 1.0f);
    Step(1.0f);
    EXPECT_EQ(_transform.LocalPosition(), (Vector3{0.0f, 1.0f}));
}

TEST_F(TransformTweensTest, AxisMovesOnTheSameTransformDoNotFight) {
    DoLocalMoveX(_transform, 4.0f, 1.0f);
    DoLocalMoveY(_transform, -2.0f, 2.0f);
    // X has finished while Y is half way to -2. Each tween may write only its own axis, or the two
    // would overwrite each other's result.
    Step(1.0f);
    EXPECT_EQ(_transform.LocalPosition(), (Vector3{4.0f, -1.0f}));
    Step(1.0f);
    EXPECT_EQ(_transform.LocalPosition(), (Vector3{4.0f, -2.0f}));

    _root.GetTransform().SetLocalPosition({0.0f, 10.0f});
    // With the root at y = 10 the panel's world position is (4, 8), so half way to (0, 20) is (2,
    // 14).
    DoMoveY(_transform, 20.0f, 1.0f);
    DoMoveX(_transform, 0.0f, 1.0f);
    Step(0.5f);
    EXPECT_EQ(_transform.Position(), (Vector3{2.0f, 14.0f}));
    Step(0.5f);
    EXPECT_EQ(_transform.Position(), (Vector3{0.0f, 20.0f}));
}

TEST_F(TransformTweensTest, ScaleAndRotation) {
    // The single number applies to all three axes: from 1 to 0.5, half way is 0.75 on each.
    DoScale(_transform, 0.5f, 1.0f);
    DoLocalRotateZ(_transform, 90.0f, 1.0f);
    Step(0.5f);
    EXPECT_EQ(_transform.LocalScale(), (Vector3{0.75f, 0.75f, 0.75f}));
    EXPECT_FLOAT_EQ(_transform.LocalRotationZ(), 45.0f);
    Step(0.5f);
    DoScale(_transform, Vector3{2.0f, 1.0f, 1.0f}, 1.0f);
    Step(1.0f);
    EXPECT_EQ(_transform.LocalScale(), (Vector3{2.0f, 1.0f, 1.0f}));
}

TEST_F(TransformTweensTest, KillingByTheTransformStopsAllOfItsShortcuts) {
    Transform& other = _root.GetTransform();
    DoScale(_transform, 2.0f, 1.0f);
    DoLocalMove(_transform, {5.0f, 5.0f}, 1.0f);
    DoLocalRotateZ(_transform, 30.0f, 1.0f);
    DoLocalMoveX(other, 3.0f, 1.0f);
    // The shortcuts register the transform as their target, which is how one call finds the scale,
    // move and rotation. The root's move has another target and plays on.
    EXPECT_EQ(Tweens::Kill(&_transform), 3);
    Step(1.0f);
    // Nothing was stepped before the kill, so the transform still has its initial values.
    EXPECT_EQ(_transform.LocalScale(), Vector3::One());
    EXPECT_EQ(_transform.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(other.LocalPosition().x, 3.0f);
}
