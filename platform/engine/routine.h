// Routines: C++20 coroutines started on a component that wait (frames, scaled or real seconds, end of frame,
// a condition, another routine) and are resumed by the frame loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

class Component;

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double resumeAt = 0.0;           // Seconds: scaled game time; RealSeconds: unscaled time
    std::int64_t suspendedFrame = 0; // every wait but EndOfFrame resumes on a later frame
    std::function<bool()> condition; // Until
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;  // the nested routine this one awaits
        Handle parent; // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a routine runs it at once, inside the awaiting one, and resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    ChildAwaiter operator co_await() && noexcept;
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Destroys a routine frame together with the nested frames it awaits.
void DestroyRoutineChain(Routine::Handle root) noexcept;

struct RoutineHandle {
    std::uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The awaitables. Each resumes no earlier than the next frame, except WaitForEndOfFrame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
