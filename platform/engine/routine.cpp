// Routine coroutine plumbing: nesting by symmetric transfer and the waits, which record when to resume.
#include "platform/engine/routine.h"

#include "platform/engine/engine.h"

// Links coroutines into parent-child chains and records what a suspended one waits for. Awaiting a
// Routine moves its handle into a ChildAwaiter, which ties child to parent and transfers control
// into the child; the child's final suspend transfers back, and await_resume unlinks and destroys
// it. The wait types only fill in the promise's RoutineWait and resume nothing themselves.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        DestroyRoutineChain(_handle);
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    DestroyRoutineChain(_handle);
}

Routine::Handle Routine::Release() noexcept {
    Handle handle = _handle;
    _handle = nullptr;
    return handle;
}

Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{Release()};
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child};
    parent.promise().child = child;
    child.promise().parent = parent;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    Handle finished = child;
    child = nullptr;
    // Copied out first, because destroy() frees the promise that holds it.
    std::exception_ptr error = finished.promise().error;
    // Without this, DestroyRoutineChain on the parent would later follow a link to a destroyed
    // frame.
    finished.promise().parent.promise().child = nullptr;
    finished.destroy();
    if (error) {
        std::rethrow_exception(error);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (parent) {
        return parent;
    }
    // A root routine has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

void DestroyRoutineChain(Routine::Handle root) noexcept {
    while (root) {
        // Read before destroy(), which frees the promise holding the link.
        Routine::Handle child = root.promise().child;
        root.destroy();
        root = child;
    }
}

namespace {

void Suspend(Routine::Handle handle, RoutineWait::Kind kind, double resumeAt = 0.0,
             std::function<bool()> condition = nullptr) {
    const TimeState& time = Engine::Current().GetTime();
    RoutineWait& wait = handle.promise().wait;
    wait.kind = kind;
    wait.resumeAt = resumeAt;
    wait.suspendedFrame = time.frameCount;
    wait.condition = std::move(condition);
}

} // namespace

void WaitForNextFrame::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    // The deadline is absolute: 2.5 seconds awaited at time 10 gives 12.5.
    Suspend(handle, RoutineWait::Kind::Seconds, Engine::Current().GetTime().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::RealSeconds, Engine::Current().GetTime().unscaledTime + seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::Until, 0.0, condition);
}

void WaitWhile::await_suspend(Routine::Handle handle) const {
    // Reuses Until with the test negated; the lambda carries its own copy of the condition, so it
    // does not rely on this wait object.
    Suspend(handle, RoutineWait::Kind::Until, 0.0, [condition = condition] { return !condition(); });
}
