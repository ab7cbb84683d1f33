// Restart and yoyo loops, endless loops, and completion only after the last loop.
#include "tests/platform/tween/tween_fixture.h"

using TweenLoopsTest = TweenTest;

TEST_F(TweenLoopsTest, ValuesAtChosenTimesForRestartAndYoyo) {
    struct Case {
        LoopType type;
        float time;
        float expected;
    };
    // Tween 0 -> 8 over 1 s, three loops; the time is absolute from the first update.
    for (const Case& c : {
             // Restart at 1.75 is 0.75 into the second loop: 8 * 0.75 = 6. Yoyo at 1.25 is a
             // quarter into the backward pass: 8 - 2 = 6. At 3 s and later the value stays on 8
             // instead of wrapping to the start of a fourth loop.
             Case{LoopType::Restart, 0.25f, 2.0f},
             Case{LoopType::Restart, 1.25f, 2.0f},
             Case{LoopType::Restart, 1.75f, 6.0f},
             Case{LoopType::Restart, 2.5f, 4.0f},
             Case{LoopType::Restart, 3.0f, 8.0f},
             Case{LoopType::Restart, 9.0f, 8.0f},
             Case{LoopType::Yoyo, 0.25f, 2.0f},
             Case{LoopType::Yoyo, 1.25f, 6.0f},
             Case{LoopType::Yoyo, 1.75f, 2.0f},
             Case{LoopType::Yoyo, 2.25f, 2.0f},
             Case{LoopType::Yoyo, 3.0f, 8.0f},
         }) {
        SCOPED_TRACE(testing::Message()
                     << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " at " << c.time);
        // Cases that end before 3 s leave their tween running with a getter and setter for a Box
        // that has gone out of scope, so it must be killed before the next step.
        Tweens::KillAll();
        Box box;
        Tween::To(box.Get(), box.Set(), 8.0f, 1.0f).SetLoops(3, c.type);
        Step(c.time);
        EXPECT_FLOAT_EQ(box.Value, c.expected);
    }
}

TEST_F(TweenLoopsTest, AnEvenYoyoEndsBackOnTheStartAndCompletesOnceAfterTheLastLoop) {
    // Starts at 1, not 0, so the final check tells a return to the start value from a reset to
    // zero.
    Box box{1.0f};
    int completions = 0;
    Tween t = Tween::To(box.Get(), box.Set(), 3.0f, 0.5f).SetLoops(4, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // Seven quarters make 1.75 s, just short of the 4 * 0.5 = 2 s total, so the three loop ends
    // passed so far must not have fired OnComplete.
    Step(0.25f, 7);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsActive());
    Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.Value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopsTest, EndlessLoopsNeverComplete) {
    Box box;
    bool completed = false;
    Tween t = Tween::To(box.Get(), box.Set(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    // 300 s in steps that do not divide the 0.5 s loop evenly, so loop ends fall inside steps. The
    // next step crosses 20000 loops at once.
    Step(0.3f, 1000);
    Step(10000.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsComplete());
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenLoopsTest, CompletingAnEndlessTweenLandsOnTheEndValue) {
    // Caught on a backward yoyo pass, it still finishes forward on its end value.
    Box box;
    bool completed = false;
    Tween t = Tween::To(box.Get(), box.Set(), 4.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    // Half way through the second pass, which runs from 4 back to 0.
    Step(1.5f);
    EXPECT_FLOAT_EQ(box.Value, 2.0f);
    t.Complete();
    EXPECT_EQ(box.Value, 4.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopsTest, TheDelayIsWaitedOnceNotEveryLoop) {
    Box box;
    Tween::To(box.Get(), box.Set(), 4.0f, 1.0f).SetDelay(1.0f).SetLoops(2);
    // The loops run from 1 to 2 s and from 2 to 3 s, so both 1.5 s and 2.5 s are half way. If the
    // delay were waited again, the second loop would not begin until 3 s.
    Step(1.5f);
    EXPECT_FLOAT_EQ(box.Value, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.Value, 2.0f);
    Step(0.5f);
    EXPECT_EQ(box.Value, 4.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
