// Routines: each wait resumes at the right frame, nesting, and the ways a routine is stopped.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts coroutines on a component, steps the engine frame by frame and checks in which frame each
// wait lets the body go on. Every test gets a new engine holding one object with one component,
// and the routine bodies append to a log in the fixture that is then compared whole, so a missing,
// extra or misplaced resumption shows. A body runs inside the call that starts it up to its first
// wait; after that only an engine step moves it on.
class Host : public Component {};

class Routines : public testing::Test {
public:
    Engine engine;
    // Members initialise in declaration order: the object comes from the engine and the component
    // from the object, so these lines must stay in this order.
    GameObject& object = engine.ProjectScene().CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    // Stamps the text with the current frame count, so an entry made before the first step ends in
    // "@0".
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(Routines, RunsAtOnceUntilTheFirstWaitThenResumesNextFrame) {
    // The fixture is a parameter, not a capture: the coroutine keeps its parameters, while the
    // closure is a temporary that is gone once this statement ends, and a capture read after a
    // wait would dangle.
    host.StartRoutine([](Routines& t) -> Routine {
        t.Mark("begin");
        co_await WaitForNextFrame{};
        t.Mark("next");
        co_await WaitForEndOfFrame{};
        t.Mark("end-of-frame");
    }(*this));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
    // One step serves both waits: the next-frame wait ends in frame 1, and the end-of-frame wait
    // begun there ends in that same frame.
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "next@1", "end-of-frame@1"}));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(Routines, ScaledSecondsHoldWhilePausedAndRealSecondsDoNot) {
    // With a quarter second per frame, half a second is exactly two frames.
    engine.GetTime().fixedStep = 0.25f;
    host.StartRoutine([](Routines& t) -> Routine {
        co_await WaitForSeconds{0.5f};
        t.Mark("scaled");
    }(*this));
    host.StartRoutine([](Routines& t) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        t.Mark("real");
    }(*this));
    Time::SetTimeScale(0.0f);
    // At time scale 0 the scaled wait gains nothing in frames 1 to 4, while the real one is over
    // at frame 2. Back at scale 1 the scaled wait still needs its full two frames, hence frame 6.
    engine.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"real@2"}));
    Time::SetTimeScale(1.0f);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real@2", "scaled@6"}));
}

TEST_F(Routines, ZeroSecondsStillWaitsOneFrame) {
    host.StartRoutine([](Routines& t) -> Routine {
        co_await WaitForSeconds{0.0f};
        t.Mark("zero");
    }(*this));
    EXPECT_TRUE(log.empty());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1"}));
}

TEST_F(Routines, WaitUntilAndWaitWhileCheckEachFrame) {
    int counter = 0;
    // The counter comes in by reference, so the conditions see the increments made by the loop
    // below. It is raised before each step and therefore equals the frame number when checked: 3
    // ends the first wait, 5 the second.
    host.StartRoutine([](Routines& t, int& c) -> Routine {
        co_await WaitUntil{[&c] { return c >= 3; }};
        t.Mark("until");
        co_await WaitWhile{[&c] { return c < 5; }};
        t.Mark("while");
    }(*this, counter));
    for (int i = 0; i < 6; ++i) {
        ++counter;
        engine.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"until@3", "while@5"}));
}

Routine Child(Routines& t, std::vector<std::string>& log) {
    log.push_back("child-begin");
    co_await WaitForNextFrame{};
    log.push_back("child-end");
    (void)t;
}

TEST_F(Routines, AwaitingARoutineRunsItInsideAndResumesAfterIt) {
    host.StartRoutine([](Routines& t) -> Routine {
        t.log.push_back("parent-begin");
        // The child starts within the parent's own run, so its first line is logged before
        // StartRoutine returns.
        co_await Child(t, t.log);
        t.log.push_back("parent-end");
    }(*this));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // The child's end and the parent's next line fall in one step; returning from a nested routine
    // costs no extra frame.
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutinesForGood) {
    host.StartRoutine([](Routines& t) -> Routine {
        for (;;) {
            t.Mark("tick");
            co_await WaitForNextFrame{};
        }
    }(*this));
    engine.Step();
    object.SetActive(false);
    engine.RunFrames(2);
    // Switching the object back on must not revive the loop: the log stays at two ticks and no
    // routine is counted as running.
    object.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@0", "tick@1"}));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopRoutineStopAllAndDestroy) {
    // The name is taken by value so that the coroutine owns its copy across waits. The wait comes
    // before the mark, so a routine first logs in the frame after its start.
    auto forever = [](Routines& t, std::string name) -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
            t.Mark(name);
        }
    };
    RoutineHandle a = host.StartRoutine(forever(*this, "a"));
    host.StartRoutine(forever(*this, "b"));
    // Frame 1 logs a and b, frame 2 only b because a was stopped, and frame 3 nothing.
    engine.Step();
    host.StopRoutine(a);
    engine.Step();
    host.StopAllRoutines();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));

    host.StartRoutine(forever(*this, "c"));
    GameObject::Destroy(object);
    engine.RunFrames(2);
    EXPECT_EQ(log.back(), "c@4"); // alive, and resumed, until the end of the frame it was destroyed in
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    host.StartRoutine([](Routines& t, GameObject& o) -> Routine {
        co_await WaitForNextFrame{};
        t.Mark("hide");
        // The routine is stopped from inside its own body. The rest of the body up to the next
        // wait still runs, and that wait never returns.
        o.SetActive(false);
        t.Mark("still running until the next wait");
        co_await WaitForNextFrame{};
        t.Mark("never");
    }(*this, object));
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"hide@1", "still running until the next wait@1"}));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    object.SetActive(false);
    RoutineHandle handle = host.StartRoutine([](Routines& t) -> Routine {
        t.Mark("ran");
        co_return;
    }(*this));
    // A refused start gives an invalid handle and does not run even the part before the first
    // wait.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(log.empty());
}

} // namespace
