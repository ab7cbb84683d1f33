// The manager: kill by handle and by target, scaled and unscaled time, playback control, auto-kill, and no
// heap traffic once tweens are running.
#include "tests/platform/tween/allocation_count.h"
#include "tests/platform/tween/tween_fixture.h"

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

#include <limits>
#include <stdexcept>

using TweensTest = TweenTest;

TEST_F(TweensTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    Box box;
    Tween t = Tween::To(box.Get(), box.Set(), 10.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(0.5f);
    t.Kill();
    // The log below holds a single "kill", so OnKill does not fire for the second call.
    t.Kill(); // a second kill is a no-op
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.Value, 5.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(t.IsActive());
    // IsComplete tells a tween that finished from one that was stopped on the way; IsActive is
    // false for both.
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweensTest, KillCompletingJumpsToTheEndAndFiresCompleteFirst) {
    Box box;
    Tween t = Tween::To(box.Get(), box.Set(), 10.0f, 1.0f)
                  .SetDelay(3.0f)
                  .OnStart(Note("start"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    Step(0.5f);
    // The tween is still in its 3 s delay and has not started. Completing it fires OnStart first,
    // so a start callback is not skipped before OnComplete.
    t.Kill(true);
    EXPECT_EQ(box.Value, 10.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, KillByTargetStopsOnlyThatTargetsTweensNestedOnesIncluded) {
    // Only the addresses of these two matter, as the identity of a target; their values are never
    // read.
    int popup = 0;
    int hud = 0;
    Box fade, scale, hudFade, inSequence, afterIt;
    Tweens::DoFade(&popup, fade.Get(), fade.Set(), 1.0f, 1.0f);
    Tweens::DoScale(
        &popup,
        [&] {
            return Vector3{scale.Value, scale.Value, 1.0f};
        },
        [&](Vector3 v) { scale.Value = v.x; }, 2.0f, 1.0f);
    Tween hudTween = Tweens::DoFade(&hud, hudFade.Get(), hudFade.Set(), 1.0f, 1.0f);
    Sequence seq = Sequence::Create();
    // Only the first item carries the popup target. The sequence itself and the item after it have
    // none, so a kill by that target must leave them running.
    seq.Append(Tweens::DoFade(&popup, inSequence.Get(), inSequence.Set(), 1.0f, 1.0f))
        .Append(Tween::To(afterIt.Get(), afterIt.Set(), 1.0f, 1.0f));
    Step(0.5f);

    // The three are the fade, the scale and the fade nested in the sequence.
    EXPECT_EQ(Tweens::Kill(&popup), 3);
    Step(2.0f);
    EXPECT_FLOAT_EQ(fade.Value, 0.5f);
    EXPECT_FLOAT_EQ(scale.Value, 1.0f);
    EXPECT_FLOAT_EQ(inSequence.Value, 0.5f); // muted: its sequence went on without it
    EXPECT_EQ(afterIt.Value, 1.0f);
    EXPECT_EQ(hudFade.Value, 1.0f);
    EXPECT_TRUE(hudTween.IsComplete());
    // A target with nothing left to kill gives 0, whereas a null target is rejected as a mistake
    // by the caller.
    EXPECT_EQ(Tweens::Kill(&popup), 0);
    EXPECT_THROW(Tweens::Kill(nullptr), std::invalid_argument);
}

TEST_F(TweensTest, KillByTargetCanCompleteTheTweens) {
    int panel = 0;
    Box box;
    Tweens::DoFade(&panel, box.Get(), box.Set(), 0.0f, 1.0f).OnComplete(Note("complete"));
    // Box starts at 0, which is also the fade's end value, so it is moved to 1 to make the jump
    // visible. The tween has not been updated yet when it is completed.
    box.Value = 1.0f;
    Tweens::Kill(&panel, true);
    EXPECT_EQ(box.Value, 0.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, WhileTheGameIsPausedScaledTweensHoldAndUnscaledOnesFinish) {
    Box world, menu;
    Tween scaled = Tween::To(world.Get(), world.Set(), 1.0f, 1.0f);
    Tween unscaled = Tween::To(menu.Get(), menu.Set(), 1.0f, 1.0f).SetUpdate(true);
    // Both advance by a quarter here. The four updates that follow give the unscaled tween another
    // full second, enough to finish, and the scaled one nothing.
    Tweens::Update(0.25f, 0.25f);
    for (int i = 0; i < 4; ++i) {
        Tweens::Update(0.0f, 0.25f); // timeScale 0
    }
    EXPECT_FLOAT_EQ(world.Value, 0.25f);
    // A stopped game clock is not the same as a paused tween: it still counts as playing and goes
    // on when time does.
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_EQ(menu.Value, 1.0f);
    EXPECT_TRUE(unscaled.IsComplete());
    Tweens::Update(0.5f, 0.1f); // double speed: scaled time runs ahead
    // 0.25 + 0.5: the scaled tween takes the first argument and ignores the 0.1 s of real time.
    EXPECT_FLOAT_EQ(world.Value, 0.75f);
}

TEST_F(TweensTest, PausePlayAndRestart) {
    Box box;
    Tween t = Tween::To(box.Get(), box.Set(), 4.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    // Half a second of delay and half a second of movement, so the value is 2. The second spent
    // paused adds nothing, and a quarter second after Play makes it 3.
    Step(1.0f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(1.0f);
    EXPECT_FLOAT_EQ(box.Value, 2.0f);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.Value, 3.0f);
    t.Restart(); // back to the start value, delay waited again, OnStart not fired twice
    EXPECT_EQ(box.Value, 0.0f);
    Step(0.5f);
    EXPECT_EQ(box.Value, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.Value, 1.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"start"}));
}

TEST_F(TweensTest, ActiveAndCompleteAfterFinishingWithAndWithoutAutoKill) {
    struct Case {
        bool autoKill;
        bool active;
        bool playing;
        int count;
    };
    // Both tweens finish. With auto-kill the tween leaves the manager but its handle still reports
    // completion; without it the tween stays active and counted, though no longer playing.
    for (const Case& c : {Case{true, false, false, 0}, Case{false, true, false, 1}}) {
        SCOPED_TRACE(c.autoKill);
        Tweens::KillAll();
        Box box;
        Tween t = Tween::To(box.Get(), box.Set(), 1.0f, 0.5f).SetAutoKill(c.autoKill);
        EXPECT_TRUE(t.IsActive());
        EXPECT_FALSE(t.IsComplete());
        Step(1.0f);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_TRUE(t.IsComplete());
        EXPECT_EQ(t.IsPlaying(), c.playing);
        EXPECT_EQ(Tweens::ActiveCount(), c.count);
    }
}

TEST_F(TweensTest, AKeptTweenCanBeReplayed) {
    Box box;
    int completions = 0;
    Tween t =
        Tween::To(box.Get(), box.Set(), 2.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Step(1.0f);
    Step(1.0f); // finished tweens sit still
    EXPECT_EQ(completions, 1);
    t.Restart();
    EXPECT_FALSE(t.IsComplete());
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.Value, 1.0f);
    Step(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(box.Value, 2.0f);
}

TEST_F(TweensTest, AHandleOutlivingItsTweenIsHarmless) {
    Box box;
    Tween t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(1.0f);
    Tweens::KillAll();
    Step(1.0f);
    // Unlike the building calls on a started sequence, setters on a handle whose tween is dead are
    // ignored and do not throw.
    t.SetDelay(1.0f).SetEase(Ease::OutQuad).OnComplete(Note("never"));
    t.Pause();
    t.Play();
    t.Restart();
    t.Complete();
    // Asking for completion does not bring a dead tween to its end value either: the box stays at
    // 0 and nothing is logged.
    t.Kill(true);
    seq.Restart();
    // Long enough for a revived tween to wait the 1 s delay and finish, so a Restart that had any
    // effect would show in the box or the log.
    Step(2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(box.Value, 0.0f);
    EXPECT_TRUE(Log.empty());
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweensTest, BadDeltasAreRejected) {
    EXPECT_THROW(Tweens::Update(-0.1f, 0.0f), std::invalid_argument);
    // NaN needs its own case, because a plain check for a delta below zero is false for it and
    // would let it through.
    EXPECT_THROW(Tweens::Update(0.0f, std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST_F(TweensTest, SteppingRunningTweensAllocatesNothing) {
    // Too big for std::function's inline buffer: any copy of these per step would allocate.
    long counters[4] = {};
    // The three extra pointers lead into the array that is already captured, so they add size to
    // the lambda and not access to more data.
    const auto heavy = [&counters, p = &counters[1], q = &counters[2], r = &counters[3]] {
        ++counters[0];
        ++*p;
        ++*q;
        ++*r;
    };
    Box a, b, c;
    Vector2 anchor;
    // The 100 s duration keeps this tween running through all the steps below, so the measured
    // stretch includes no completion or kill of it.
    Tween::To(a.Get(), a.Set(), 1.0f, 100.0f).OnUpdate(heavy).SetEase(Ease::OutBack);
    Tween::To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2{5.0f, 5.0f}, 100.0f)
        .SetLoops(-1);
    Sequence seq = Sequence::Create();
    // Endless 0.5 s passes, so the measured steps also cross many loop ends, in both directions,
    // and fire the callback placed in the sequence.
    seq.Append(Tween::To(b.Get(), b.Set(), 1.0f, 0.5f))
        .AppendCallback(heavy)
        .Join(Tween::To(c.Get(), c.Set(), 1.0f, 0.5f).OnUpdate(heavy))
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate(heavy);
    Step(0.1f); // first step starts them: start values, sequence layout
    const long before = AllocationCount();
    Step(1.0f / 60.0f, 600);
    // The counter covers the whole program, setup included, so only the difference across the
    // steps means anything.
    EXPECT_EQ(AllocationCount() - before, 0);
    // The OnUpdate of a and that of the sequence each run once a step. With the starting step that
    // is 2 * 601 = 1202 calls, before those of c and the sequence callback are added.
    EXPECT_GT(counters[0], 1200); // the callbacks did run
}
