// Callback order and callbacks that kill, restart or create tweens while they run.
#include "tests/platform/tween/tween_fixture.h"

#include <memory>

using TweenCallbacksTest = TweenTest;
using Events = std::vector<std::string>;

TEST_F(TweenCallbacksTest, StartOnceAfterTheDelayThenUpdatesThenCompleteThenKill) {
    Box box;
    Tween::To(box.Get(), box.Set(), 1.0f, 1.0f)
        .SetDelay(0.5f)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(0.25f);
    EXPECT_TRUE(Log.empty()); // still in the delay
    // The steps end at 0.75, 1.25 and 1.75 s. Start and the first update share the step that
    // leaves the 0.5 s delay, and the last step passes the end at 1.5 s, so it updates before it
    // completes.
    Step(0.5f);
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(Log, (Events{"start", "update", "update", "update", "complete", "kill"}));
}

TEST_F(TweenCallbacksTest, OneHugeStepStillFiresEveryCallbackInOrder) {
    Box box;
    Tween::To(box.Get(), box.Set(), 1.0f, 1.0f)
        .SetDelay(2.0f)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Covers the delay of 2 s and the duration of 1 s in one go. A step gives one OnUpdate however
    // much time it spans.
    Step(100.0f);
    EXPECT_EQ(Log, (Events{"start", "update", "complete", "kill"}));
    EXPECT_EQ(box.Value, 1.0f);
}

TEST_F(TweenCallbacksTest, ATweenKillingItselfStopsAtOnce) {
    struct Case {
        const char* killIn;
        Events expected;
    };
    // The step is longer than the tween, so start, update and completion are all due in it. A kill
    // in one of them must drop the later ones, leaving only the kill event.
    for (const Case& c : {Case{"start", {"start", "kill"}}, Case{"update", {"start", "update", "kill"}},
                          Case{"complete", {"start", "update", "complete", "kill"}}}) {
        SCOPED_TRACE(c.killIn);
        Log.clear();
        Box box;
        // Declared before the tween is made because the callbacks capture it by reference and use
        // it to kill their own tween.
        Tween t;
        const std::string killIn = c.killIn;
        const auto noteAndMaybeKill = [&](std::string name) {
            return [&, name] {
                Log.push_back(name);
                if (name == killIn) {
                    t.Kill();
                }
            };
        };
        // With auto-kill off, the "kill" entry can only come from the callback's own Kill and not
        // from the tween finishing.
        t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f)
                .SetAutoKill(false)
                .OnStart(noteAndMaybeKill("start"))
                .OnUpdate(noteAndMaybeKill("update"))
                .OnComplete(noteAndMaybeKill("complete"))
                .OnKill(Note("kill"));
        Step(2.0f);
        // A second step would add entries to the log if the killed tween were still being updated.
        Step(2.0f);
        EXPECT_EQ(Log, c.expected);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenCallbacksTest, CompletingItselfFromOnUpdateFinishesOnce) {
    Box box;
    Tween t;
    t = Tween::To(box.Get(), box.Set(), 10.0f, 1.0f)
            .OnUpdate([&] {
                Log.push_back("update");
                t.Complete();
            })
            .OnComplete(Note("complete"));
    // Only a quarter of the duration passes, so the end value and the completion come from
    // Complete and not from time running out.
    Step(0.25f);
    // The running OnUpdate is not re-entered by the jump to the end.
    EXPECT_EQ(Log, (Events{"update", "complete"}));
    EXPECT_EQ(box.Value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCallbacksTest, RestartFromOnCompletePlaysAgainInsteadOfDying) {
    Box box;
    int completions = 0;
    Tween t;
    t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f).OnComplete([&] {
        // Only the first completion restarts; without this check the tween would replay after
        // every completion and never die.
        if (++completions == 1) {
            t.Restart();
        }
    });
    Step(1.0f);
    // Auto-kill is on, so this shows that a restart made inside OnComplete cancels the kill that
    // would otherwise follow.
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(box.Value, 0.0f); // back on the start value
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.Value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCallbacksTest, ACallbackCanReplaceItselfAndKillOtherTweens) {
    Box a;
    Box b;
    Tween other;
    Tween t;
    // This tween is created first and is updated before other, so it can kill other before that
    // one has moved b at all.
    t = Tween::To(a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([&] {
        Log.push_back("first");
        other.Kill();
        // Swaps the callback while it is running. The new one is first called in the next step, so
        // "second" appears only once in the log.
        t.OnUpdate(Note("second"));
    });
    other = Tween::To(b.Get(), b.Set(), 1.0f, 10.0f).OnKill(Note("other killed"));
    Step(0.25f); // other is killed before its turn in this same update
    Step(0.25f);
    EXPECT_EQ(Log, (Events{"first", "other killed", "second"}));
    EXPECT_EQ(b.Value, 0.0f);
}

TEST_F(TweenCallbacksTest, KilledTweensLetGoOfTheirCallbacks) {
    // Callbacks holding their own handle must not keep the tween alive in a cycle.
    auto token = std::make_shared<int>(0);
    Box box;
    Tween completing = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f);
    completing.OnComplete([completing, token] { (void)completing; });
    Tween killed = Tween::To(box.Get(), box.Set(), 1.0f, 5.0f);
    killed.OnUpdate([killed, token] { (void)killed; }).OnKill([token] {});
    // One count for token itself, one for completing's callback and two for the callbacks of
    // killed.
    EXPECT_EQ(token.use_count(), 4);
    // Finishes the 1 s tween, which is then killed automatically. The 5 s one is still running and
    // is killed by hand, so both ways of dying must release the callbacks.
    Step(1.0f);
    killed.Kill();
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenCallbacksTest, KillAllFromACallbackDuringTheUpdateIsSafe) {
    Box a;
    Box b;
    Tween::To(a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); });
    Tween later = Tween::To(b.Get(), b.Set(), 1.0f, 1.0f);
    // The first tween's OnUpdate empties the manager while it is still going through its tweens.
    // The second one must then be skipped, so b stays at 0.
    Step(0.5f);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(b.Value, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenCallbacksTest, UpdateCannotBeCalledFromACallback) {
    Box box;
    bool threw = false;
    Tween::To(box.Get(), box.Set(), 1.0f, 1.0f).OnStart([&] {
        // Caught inside the callback so that the exception does not leave through the outer
        // update, which has to finish its own step.
        try {
            Tweens::Update(0.1f, 0.1f);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    Step(0.5f);
    EXPECT_TRUE(threw);
    // The refused call advanced nothing: had its 0.1 s been added, the value would be 0.6.
    EXPECT_FLOAT_EQ(box.Value, 0.5f);
}
