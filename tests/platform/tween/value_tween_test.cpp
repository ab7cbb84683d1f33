// Value tweens: end points, easing, start values read at start, From, zero duration and big steps.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

using ValueTweenTest = TweenTest;

TEST_F(ValueTweenTest, EveryValueTypeGoesFromItsStartThroughTheMidpointToItsEnd) {
    Box f{2.0f};
    Vector2 v2{0.0f, 10.0f};
    Vector3 v3{1.0f, 1.0f, 1.0f};
    Color c = Color::Black();
    Tween::To(f.Get(), f.Set(), 6.0f, 1.0f);
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4.0f, 0.0f}, 1.0f);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3.0f, -1.0f, 5.0f}, 1.0f);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White().WithAlpha(0.0f), 1.0f);

    Step(0.0f); // starts: start values read, nothing moved yet
    EXPECT_EQ(f.Value, 2.0f);
    EXPECT_EQ(v2, (Vector2{0.0f, 10.0f}));

    Step(0.5f);
    EXPECT_FLOAT_EQ(f.Value, 4.0f);
    EXPECT_EQ(v2, (Vector2{2.0f, 5.0f}));
    EXPECT_EQ(v3, (Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));

    Step(0.5f);
    EXPECT_EQ(f.Value, 6.0f);
    EXPECT_EQ(v2, (Vector2{4.0f, 0.0f}));
    EXPECT_EQ(v3, (Vector3{3.0f, -1.0f, 5.0f}));
    EXPECT_EQ(c, Color::White().WithAlpha(0.0f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ValueTweenTest, EaseShapesTheMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    for (const Case& c : {Case{Ease::Linear, 50.0f}, Case{Ease::InQuad, 25.0f}, Case{Ease::OutQuad, 75.0f},
                          Case{Ease::InCubic, 12.5f}, Case{Ease::OutBack, 108.76975f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Box box;
        Tween::To(box.Get(), box.Set(), 100.0f, 2.0f).SetEase(c.ease);
        Step(1.0f);
        EXPECT_NEAR(box.Value, c.atHalf, 1e-3f);
        Step(1.0f);
        EXPECT_EQ(box.Value, 100.0f);
    }
}

TEST_F(ValueTweenTest, StartValueIsReadWhenTheDelayEnds) {
    Box box{1.0f};
    Tween::To(box.Get(), box.Set(), 3.0f, 1.0f).SetDelay(0.5f);
    Step(0.25f);
    box.Value = 2.0f; // something else moved it during the delay
    Step(0.25f);      // the delay ends here: 2 becomes the start
    EXPECT_EQ(box.Value, 2.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.Value, 2.5f);
}

TEST_F(ValueTweenTest, FromShowsTheFromValueAtOnceAndEndsOnTheCurrentValue) {
    Box scale{1.0f};
    Tween::From(scale.Get(), scale.Set(), 0.0f, 1.0f).SetDelay(1.0f);
    EXPECT_EQ(scale.Value, 0.0f); // no flash at full size while the delay runs
    Step(1.0f);
    EXPECT_EQ(scale.Value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(scale.Value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(scale.Value, 1.0f);
}

TEST_F(ValueTweenTest, ZeroDurationCompletesOnItsFirstUpdateEvenWithNoTimePassing) {
    Box box;
    bool completed = false;
    Tween t = Tween::To(box.Get(), box.Set(), 7.0f, 0.0f).OnComplete([&] { completed = true; });
    EXPECT_EQ(box.Value, 0.0f);
    Tweens::Update(0.0f, 0.0f);
    EXPECT_EQ(box.Value, 7.0f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTweenTest, ABigStepLandsExactlyOnTheEndValue) {
    // 0.1 and 0.7 are not exact in binary; start + (end - start) * 1 would miss 0.7f.
    Box box{0.1f};
    Vector3 position{0.1f, 0.2f, 0.3f};
    Tween::To(box.Get(), box.Set(), 0.7f, 0.3f).SetEase(Ease::OutBack);
    Tween::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{0.7f, 1.3f, -0.9f}, 0.3f);
    Step(0.1f);
    Step(10.0f);
    EXPECT_EQ(box.Value, 0.7f);
    EXPECT_EQ(position, (Vector3{0.7f, 1.3f, -0.9f}));
}

TEST_F(ValueTweenTest, ATweenCreatedDuringAnUpdateFirstMovesInTheNextOne) {
    Box first;
    Box second;
    Tween::To(first.Get(), first.Set(), 1.0f, 0.5f).OnComplete([&] {
        Tween::To(second.Get(), second.Set(), 1.0f, 1.0f);
    });
    Step(0.5f); // first completes and creates second
    EXPECT_EQ(first.Value, 1.0f);
    EXPECT_EQ(second.Value, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(second.Value, 0.5f);
}

TEST_F(ValueTweenTest, BadArgumentsAreRejectedWithTheReason) {
    Box box;
    EXPECT_THROW(Tween::To(box.Get(), box.Set(), 1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(Tween::To(box.Get(), nullptr, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tween::From(nullptr, box.Set(), 1.0f, 1.0f), std::invalid_argument);
    Tween t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f);
    EXPECT_THROW(t.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(t.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(t.SetDelay(-0.5f), std::invalid_argument);
    try {
        Tween::To(box.Get(), box.Set(), 1.0f, -1.0f);
        FAIL() << "a negative duration was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Tween::To: the duration must be a finite number of seconds >= 0, got -1");
    }
    Step(0.25f);
    EXPECT_THROW(t.SetDelay(1.0f), std::logic_error); // already running
    EXPECT_EQ(Tweens::ActiveCount(), 1);              // and nothing was lost
    EXPECT_FLOAT_EQ(box.Value, 0.25f);
}

TEST_F(ValueTweenTest, AccessorsOfAnySizeWorkAndAreFreedWithTheirTween) {
    // The accessors keep small captures inside the tween and large ones on the heap; both must play and
    // let go of what they hold once the tween is killed. A setter may return something, which is dropped.
    auto token = std::make_shared<int>(0);
    Box box;
    std::array<float, 16> offsets{};
    offsets[15] = 2.0f;
    Tween small = Tween::To([token, &box] { return box.Value; },
                            [token, &box](float v) { return box.Value = v; }, 1.0f, 1.0f);
    Tween large = Tween::To([token, offsets, &box] { return box.Value - offsets[15]; },
                            [token, offsets, &box](float v) { box.Value = v + offsets[15]; }, 1.0f, 1.0f);
    EXPECT_EQ(token.use_count(), 5);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.Value, 3.0f); // the large pair ran last and read what the small one left
    EXPECT_EQ(token.use_count(), 1);  // both completed and were auto-killed

    // An empty std::function is refused like nullptr.
    EXPECT_THROW(Tween::To(std::function<float()>(), box.Set(), 1.0f, 1.0f), std::invalid_argument);
}
