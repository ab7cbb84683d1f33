// A warm interface pulse allocates nothing: a scale and a colour tween joined in a sequence, killed and
// built again as the HUD does on every life lost, reuse the blocks and item lists of the dead ones.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "tests/platform/tween/allocation_count.h"
#include "tests/platform/tween/tween_fixture.h"

namespace {

class WarmSequenceAllocationTest : public TweenTest {
protected:
    // The pulse of the HUD icons: grow and redden, then shrink back and whiten.
    void Pulse() {
        _sequence.Kill();
        _sequence = Sequence::Create();
        _sequence.Append(DoScale(_transform, 1.3f, 0.1f))
            .Join(DoColor(_icon, Color(1.0f, 0.0f, 0.0f, 1.0f), 0.1f))
            .Append(DoScale(_transform, 1.0f, 0.2f))
            .Join(DoColor(_icon, Color::White(), 0.2f))
            .SetUpdate(true);
    }

    Engine _engine;
    GameObject& _object = _engine.ProjectScene().CreateGameObject("icon");
    RectTransform& _rect = _object.AddComponent<RectTransform>();
    Image& _icon = _object.AddComponent<Image>();
    Transform& _transform = _object.GetTransform();
    Sequence _sequence;
};

TEST_F(WarmSequenceAllocationTest, RebuildingAWarmPulseAllocatesNothing) {
    // Warm: a few pulses cut short and one played through, so every pool and list has its blocks.
    for (int i = 0; i < 4; ++i) {
        Pulse();
        Step(0.05f);
    }
    Step(0.1f, 4);
    ASSERT_FALSE(_sequence.IsActive());
    EXPECT_EQ(_icon.GetColor(), Color::White());

    const long before = AllocationCount();
    for (int i = 0; i < 100; ++i) {
        Pulse();
        Step(0.05f);
    }
    const long during = AllocationCount() - before;
    EXPECT_EQ(during, 0) << "allocations in 100 rebuilt pulses";

    // Still a real pulse: halfway through the grow it is red-tinted and bigger, and it ends as it began.
    EXPECT_GT(_transform.LocalScale().x, 1.0f);
    EXPECT_LT(_icon.GetColor().g, 1.0f);
    Step(0.1f, 4);
    EXPECT_FALSE(_sequence.IsActive());
    EXPECT_EQ(_transform.LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(_icon.GetColor(), Color::White());
}

} // namespace
