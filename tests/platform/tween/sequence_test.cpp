// Sequences: layout of append, join, insert and intervals, callback order across items, loops, nesting.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/engine/math/vector3.h"

#include <map>
#include <stdexcept>

namespace {

// Records at which clock time each item started and completed.
struct Timings {
    // Run moves this forward before it steps the tweens, so a callback reads the time at the end
    // of the step that fired it.
    float Clock = 0.0f;
    // Reading a name that was never recorded inserts 0, and no expected time in the table is 0, so
    // a callback that did not fire still fails the check.
    std::map<std::string, float> Started;
    std::map<std::string, float> Completed;

    // The callbacks hold a pointer to this object, so the Timings must stay in place for as long
    // as the tween can still fire.
    Tween Track(Tween tween, const std::string& name) {
        return tween.OnStart([this, name] { Started[name] = Clock; }).OnComplete([this, name] {
            Completed[name] = Clock;
        });
    }
};

} // namespace

class SequenceTest : public TweenTest {
protected:
    // The getters and setters capture the address of their Box. As fixture members the boxes
    // outlive the tweens, because TearDown kills all tweens before the members are destroyed.
    Box _a, _b, _c, _d, _e;

    // Steps in quarter seconds, keeping timings' clock in step with the tween clock.
    static void Run(Timings& timings, float seconds) {
        // A quarter is exact in binary, so the sums carry no rounding error and the tests can
        // compare times with EXPECT_EQ. A step that is not a power of two would break that.
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            timings.Clock += 0.25f;
            Step(0.25f);
        }
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    Timings timings;
    Sequence seq = Sequence::Create();
    // Times in the comments include the final PrependInterval, which moves everything already
    // placed by 1 s. Before it, a runs 0 to 1, c runs 1 to 2, and e takes 2 to 3 including its
    // delay. The interval then ends at 3.5, so the callback lands on 4.5.
    seq.Append(timings.Track(Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f), "a"))         // 1 .. 2
        .Join(timings.Track(Tween::To(_b.Get(), _b.Set(), 1.0f, 0.5f), "b"))          // 1 .. 1.5
        .Append(timings.Track(Tween::To(_c.Get(), _c.Set(), 1.0f, 1.0f), "c"))        // 2 .. 3
        .Insert(0.5f, timings.Track(Tween::To(_d.Get(), _d.Set(), 1.0f, 0.25f), "d")) // 1.5 .. 1.75
        // Its delay counts as part of its length: starts at 3.5, ends at 4.
        .Insert(2.0f, timings.Track(Tween::To(_e.Get(), _e.Set(), 1.0f, 0.5f).SetDelay(0.5f), "e"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { timings.Started["callback"] = timings.Clock; }) // 4.5
        .PrependInterval(1.0f)
        .OnComplete([&] { timings.Completed["sequence"] = timings.Clock; });
    Step(0.0f); // the clock starts here
    // 24 steps of a quarter second, which goes past the end at 4.5, so the completion callback is
    // reached too.
    Run(timings, 6.0f);

    struct Row {
        const char* name;
        float start;
        float end;
    };
    for (const Row& row :
         {Row{"a", 1.0f, 2.0f}, Row{"b", 1.0f, 1.5f}, Row{"c", 2.0f, 3.0f}, Row{"d", 1.5f, 1.75f}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(timings.Started[row.name], row.start);
        EXPECT_EQ(timings.Completed[row.name], row.end);
    }
    // This also checks that e's delay was counted. Without it e would end at 2.5 and the callback
    // would fall on 4.0 instead of 4.5.
    EXPECT_EQ(timings.Started["callback"], 4.5f);
    EXPECT_EQ(timings.Completed["sequence"], 4.5f);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Tween inner = Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(1.0f).Append(inner);
    // Both were created as separate tweens, but appending hands inner over to the sequence, so
    // only the sequence is counted.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(0.5f);
    EXPECT_EQ(_a.Value, 0.0f); // not updated on its own during the interval
    // Now at 1.5 s: the interval used the first second, so inner is half way.
    Step(1.0f);
    EXPECT_FLOAT_EQ(_a.Value, 0.5f);
    EXPECT_TRUE(inner.IsPlaying());
    // A nested tween has no playback of its own. Pausing it directly throws, while pausing the
    // sequence also makes inner report that it is not playing.
    EXPECT_THROW(inner.Pause(), std::logic_error);
    seq.Pause();
    EXPECT_FALSE(inner.IsPlaying());
    Step(1.0f);
    EXPECT_FLOAT_EQ(_a.Value, 0.5f);
}

TEST_F(SequenceTest, ChainedMovesPickUpWhereThePreviousOneEnded) {
    Vector3 position;
    const auto get = [&] { return position; };
    const auto set = [&](Vector3 v) { position = v; };
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To(get, set, Vector3{2.0f, 0.0f}, 1.0f))
        .Append(Tween::To(get, set, Vector3{2.0f, 4.0f}, 1.0f));
    // Half a second into the second move. It reads its start value when it begins, so it goes from
    // (2, 0) to (2, 4) and is at (2, 2). A start captured while building would be (0, 0) and give
    // (1, 2).
    Step(1.5f);
    EXPECT_EQ(position, (Vector3{2.0f, 2.0f}));
    Step(0.5f);
    EXPECT_EQ(position, (Vector3{2.0f, 4.0f}));
}

TEST_F(SequenceTest, OneBigStepFiresEveryItemsCallbacksInTimeOrder) {
    Sequence seq = Sequence::Create();
    // Layout: a 0 to 2, b 1 to 3, callback at 1.5. The inserted b extends the sequence, so c is
    // appended at 3, not at 2, and with no length it starts and completes at that same moment.
    seq.Append(
           Tween::To(_a.Get(), _a.Set(), 1.0f, 2.0f).OnStart(Note("a start")).OnComplete(Note("a complete")))
        .Insert(
            1.0f,
            Tween::To(_b.Get(), _b.Set(), 1.0f, 2.0f).OnStart(Note("b start")).OnComplete(Note("b complete")))
        .InsertCallback(1.5f, Note("callback 1.5"))
        .Append(
            Tween::To(_c.Get(), _c.Set(), 1.0f, 0.0f).OnStart(Note("c start")).OnComplete(Note("c complete")))
        .OnStart(Note("sequence start"))
        .OnComplete(Note("sequence complete"))
        .OnKill(Note("sequence kill"));
    // One step far longer than the 3 s sequence. The items must still be played in timeline order,
    // not one item at a time, or a would complete before b starts.
    Step(60.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"sequence start", "a start", "b start", "callback 1.5",
                                             "a complete", "b complete", "c start", "c complete",
                                             "sequence complete", "sequence kill"}));
    EXPECT_EQ(_a.Value, 1.0f);
    EXPECT_EQ(_b.Value, 1.0f);
    EXPECT_EQ(_c.Value, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayItemsAndCallbacksEachLoop) {
    int calls = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f))
        .AppendCallback([&] { ++calls; })
        .Append(Tween::To(_a.Get(), _a.Set(), 3.0f, 1.0f))
        .SetLoops(3);
    // One loop lasts 2 s, so this is 0.5 s into the second, and the callback at 1 s has fired in
    // the first loop only. Without the rewind the tween would start from 3, not 0.
    Step(2.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(_a.Value, 0.5f); // second loop, first half of the first tween: values were rewound
    // The remaining 3.5 s pass inside this one step, which still has to fire the callback for both
    // the second and the third loop.
    Step(10.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(_a.Value, 3.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheItemsBackwards) {
    int calls = 0;
    Sequence seq = Sequence::Create();
    // One pass lasts 2 s, with a in the first second, the callback at 1 and b in the second. The
    // passes run forward over 0 to 2, back over 2 to 4 and forward over 4 to 6. Time 2.5 is
    // therefore position 1.5, and time 3.5 is position 0.5.
    seq.Append(Tween::To(_a.Get(), _a.Set(), 4.0f, 1.0f))
        .AppendCallback([&] { ++calls; })
        .Append(Tween::To(_b.Get(), _b.Set(), 4.0f, 1.0f))
        .SetLoops(3, LoopType::Yoyo);
    Step(2.5f); // back half way through b
    EXPECT_EQ(_a.Value, 4.0f);
    EXPECT_FLOAT_EQ(_b.Value, 2.0f);
    Step(1.0f); // back half way through a, b at its start again
    EXPECT_FLOAT_EQ(_a.Value, 2.0f);
    EXPECT_EQ(_b.Value, 0.0f);
    Step(0.5f);
    EXPECT_EQ(_a.Value, 0.0f);
    EXPECT_EQ(calls, 1); // callbacks fire on forward passes only
    // Time 5.5 is position 1.5 on the third, forward pass: the callback at 1 has been passed again
    // and b is half way.
    Step(1.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(_b.Value, 2.0f);
    Step(0.5f);
    EXPECT_EQ(_b.Value, 4.0f);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, ACallbackKillingItsOwnSequenceStopsEverythingAfterIt) {
    Sequence seq = Sequence::Create();
    // a has already finished when the callback runs, yet its OnKill is logged only after
    // "callback". A nested tween is not killed when it completes but together with its sequence.
    seq.Append(Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f).OnKill(Note("a kill")))
        .AppendCallback([&] {
            Log.push_back("callback");
            seq.Kill();
        })
        .Append(Tween::To(_b.Get(), _b.Set(), 1.0f, 1.0f).OnStart(Note("b start")).OnKill(Note("b kill")))
        .OnComplete(Note("sequence complete"))
        .OnKill(Note("sequence kill"));
    // Long enough to cover the whole timeline, so b would start in this same step if the kill did
    // not stop it.
    Step(5.0f);
    // b gets its OnKill although it never started, and the items are killed before the sequence
    // reports its own kill.
    EXPECT_EQ(Log, (std::vector<std::string>{"callback", "a kill", "b kill", "sequence kill"}));
    EXPECT_EQ(_b.Value, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ANestedTweenCanCompleteItsSequenceFromItsOwnCallback) {
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f).OnComplete([&] { seq.Complete(); }))
        .Append(Tween::To(_b.Get(), _b.Set(), 1.0f, 1.0f).OnComplete(Note("b complete")))
        .OnComplete(Note("sequence complete"));
    // Ends exactly where a does, so b can only reach its end value through the Complete call in
    // a's callback.
    Step(1.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"b complete", "sequence complete"}));
    EXPECT_EQ(_b.Value, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AKeptSequenceReplaysFromTheStart) {
    int calls = 0;
    Sequence seq = Sequence::Create();
    // Keeping the sequence is what makes Restart work, since a killed one ignores it. The callback
    // sits at time 0, so it fires in the first step and again in the first step after the restart.
    seq.AppendCallback([&] { ++calls; }).Append(Tween::To(_a.Get(), _a.Set(), 2.0f, 1.0f)).SetAutoKill(false);
    Step(1.0f);
    EXPECT_TRUE(seq.IsComplete());
    seq.Restart();
    // Restart writes the start value at once, without waiting for the next step.
    EXPECT_EQ(_a.Value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(_a.Value, 1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, SequencesNest) {
    Sequence inner = Sequence::Create();
    inner.Append(Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f)).AppendCallback(Note("inner end"));
    Sequence outer = Sequence::Create();
    outer.AppendCallback(Note("outer begin")).Append(inner).AppendCallback(Note("outer end"));
    EXPECT_EQ(Tweens::ActiveCount(), 1); // inner belongs to outer now
    Step(0.5f);
    EXPECT_FLOAT_EQ(_a.Value, 0.5f);
    // The inner callback, the end of inner and the last outer callback all fall on 1 s, so the log
    // shows that ties keep the order in which they were placed.
    Step(0.5f);
    EXPECT_EQ(Log, (std::vector<std::string>{"outer begin", "inner end", "outer end"}));
}

TEST_F(SequenceTest, MisusedBuildingCallsSayWhatWentWrong) {
    Tween running = Tween::To(_a.Get(), _a.Set(), 1.0f, 1.0f);
    Tween endless = Tween::To(_b.Get(), _b.Set(), 1.0f, 1.0f).SetLoops(-1);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(5.0f);
    // This step starts running, endless and seq, so they are past the point where they can be
    // placed or built. fresh is created after it and is still open for building.
    Step(0.25f);
    Sequence fresh = Sequence::Create();
    EXPECT_THROW(fresh.Append(running), std::logic_error);
    EXPECT_THROW(fresh.Append(endless), std::logic_error);
    // An argument that is wrong in itself, such as an empty handle or a negative time, gives
    // invalid_argument. A call that does not fit the state of the objects gives logic_error.
    EXPECT_THROW(fresh.Append(Tween{}), std::invalid_argument);
    EXPECT_THROW(fresh.Append(fresh), std::logic_error);
    EXPECT_THROW(fresh.Insert(-1.0f, Tween::To(_c.Get(), _c.Set(), 1.0f, 1.0f)), std::invalid_argument);
    EXPECT_THROW(Sequence{}.AppendInterval(1.0f), std::logic_error);
    try {
        seq.AppendInterval(1.0f);
        FAIL() << "a started sequence accepted a new item";
    } catch (const std::logic_error& e) {
        // The full text is compared, so rewording the message in the sequence code means changing
        // it here as well.
        EXPECT_STREQ(
            e.what(),
            "Sequence::AppendInterval: the sequence has already started; build it before its first update");
    }
    Tween placed = Tween::To(_c.Get(), _c.Set(), 1.0f, 1.0f);
    // Once placed, the tween belongs to fresh. It can neither go into a second sequence nor be
    // made endless, which would leave its parent without an end.
    fresh.Append(placed);
    EXPECT_THROW(Sequence::Create().Append(placed), std::logic_error);
    EXPECT_THROW(placed.SetLoops(-1), std::logic_error);
    // The failed calls lost nothing: the running tweens still play.
    Step(0.25f);
    EXPECT_FLOAT_EQ(_a.Value, 0.5f);
}
