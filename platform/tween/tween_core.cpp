// Playhead movement, loops and callback order common to every tween.
#include "platform/tween/tween_core.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Puts a callback back into its slot after it ran, unless it replaced itself or its tween died meanwhile.
struct PutBack {
    // Killed is a reference, so the destructor sees the flag as the callback left it, not as it
    // was before the call.
    std::function<void()>& Slot;
    std::function<void()>& Running;
    const bool& Killed;
    // Running in a destructor restores the callback even when it throws. After a kill the slot
    // stays empty, so the captures are freed.
    ~PutBack() {
        if (!Slot && !Killed) {
            Slot.swap(Running);
        }
    }
};

} // namespace

// A bad value throws even on a killed tween; only a valid one is silently ignored there.
void TweenCore::SetDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument(
            fmt::format("SetDelay: the delay must be a finite number of seconds >= 0, got {}", seconds));
    }
    if (_killed) {
        return;
    }
    RequireOpenTimeline("SetDelay");
    if (HasBegun()) {
        throw std::logic_error(
            "SetDelay: the tween has already started; set its delay before its first update");
    }
    _delay = seconds;
}

void TweenCore::SetEase(Ease ease) {
    if (!_killed) {
        _ease = ease;
    }
}

// Unlike the delay, the count of a top-level tween may still change while it runs, since totals
// are computed afresh on each move.
void TweenCore::SetLoops(int count, LoopType type) {
    if (count == 0 || count < -1) {
        throw std::invalid_argument(
            fmt::format("SetLoops: the loop count must be -1 (endless) or at least 1, got {}", count));
    }
    if (_killed) {
        return;
    }
    if (_parent != nullptr) {
        RequireOpenTimeline("SetLoops");
        if (count < 0) {
            throw std::logic_error(
                "SetLoops: a tween inside a sequence can't loop endlessly, the sequence would "
                "never go on; loop the sequence instead");
        }
    }
    _loops = count;
    _loopType = type;
}

void TweenCore::SetUnscaled(bool unscaled) {
    if (!_killed) {
        _unscaled = unscaled;
    }
}

void TweenCore::SetAutoKill(bool autoKill) {
    if (!_killed) {
        _autoKill = autoKill;
    }
}

void TweenCore::SetTarget(const void* target) {
    if (!_killed) {
        _target = target;
    }
}

void TweenCore::SetOnStart(std::function<void()> callback) {
    if (!_killed) {
        _onStart = std::move(callback);
    }
}

void TweenCore::SetOnUpdate(std::function<void()> callback) {
    if (!_killed) {
        _onUpdate = std::move(callback);
    }
}

void TweenCore::SetOnComplete(std::function<void()> callback) {
    if (!_killed) {
        _onComplete = std::move(callback);
    }
}

void TweenCore::SetOnKill(std::function<void()> callback) {
    if (!_killed) {
        _onKill = std::move(callback);
    }
}

void TweenCore::Pause() {
    if (!_killed) {
        RequireOwnControl("Pause");
        _paused = true;
    }
}

void TweenCore::Play() {
    if (!_killed) {
        RequireOwnControl("Play");
        _paused = false;
    }
}

// Seek clamps -1 to position 0, so the delay is waited out again. _started stays set, which keeps
// OnStart from firing twice.
void TweenCore::Restart() {
    if (!_killed) {
        RequireOwnControl("Restart");
        Seek(-1.0);
        _paused = false;
    }
}

void TweenCore::Complete() {
    if (!_killed) {
        RequireOwnControl("Complete");
        CompleteNow();
    }
}

// Has no RequireOwnControl check, so a tween inside a sequence can be killed on its own.
// Completing may already kill the tween; KillNow then returns at once and OnKill fires just once.
void TweenCore::Kill(bool complete) {
    if (_killed) {
        return;
    }
    if (complete) {
        CompleteNow();
    }
    KillNow();
}

bool TweenCore::IsPlaying() const {
    if (_killed || _paused || _completed) {
        return false;
    }
    return _parent == nullptr || _parent->IsPlaying();
}

int TweenCore::KillNested(const void*, bool) {
    return 0;
}

void TweenCore::Lock() {
    _locked = true;
}

// _onKill is left out because KillNow has already moved it into a local.
void TweenCore::ReleaseResources() {
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onComplete = nullptr;
}

// Time is mirrored before easing, so a yoyo pass retraces the same curve backwards. With delay 1,
// cycle 2 and two yoyo loops, position 3.5 is 0.5 into loop 1, so t is 0.25 and the ease gets
// 0.75.
float TweenCore::EasedFraction(double position) const {
    if (position < _delay) {
        return 0.0f;
    }
    const double cycle = CycleDuration();
    if (cycle <= 0.0) {
        return 1.0f;
    }
    const LoopPoint point = LoopPointAt(position);
    const double t = point.Time / cycle;
    return EaseValue(_ease, static_cast<float>(PlaysForward(point.Loop) ? t : 1.0 - t));
}

bool TweenCore::PlaysForward(std::int64_t loop) const {
    return _loopType == LoopType::Restart || loop % 2 == 0;
}

// The callback is moved out of its slot while it runs, so it may replace itself or kill the tween
// without destroying the function being executed. An empty slot still reports whether the move is
// current.
bool TweenCore::Fire(std::function<void()>& slot, std::uint32_t moveId) {
    if (slot) {
        std::function<void()> running;
        running.swap(slot);
        const PutBack putBack{slot, running, _killed};
        running();
    }
    return !Superseded(moveId);
}

// An inner boundary belongs to the next loop, the final one to the last. With no delay, cycle 2
// and three loops, position 4 gives loop 2 at time 0, but position 6 gives loop 2 at time 2, not
// loop 3.
TweenCore::LoopPoint TweenCore::LoopPointAt(double position) const {
    const double cycle = CycleDuration();
    const double local = position - _delay;
    if (cycle <= 0.0 || local <= 0.0) {
        return {0, 0.0};
    }
    if (_loops > 0 && local >= cycle * static_cast<double>(_loops)) {
        return {_loops - 1, cycle}; // the very end: last loop, full length
    }
    const double loop = std::floor(local / cycle);
    return {static_cast<std::int64_t>(loop), std::clamp(local - loop * cycle, 0.0, cycle)};
}

// Infinity for endless tweens keeps "to < total" true in GoTo, so they never complete by
// advancing.
double TweenCore::TotalDuration() const {
    const double cycle = CycleDuration();
    if (cycle <= 0.0) {
        return _delay;
    }
    if (_loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return _delay + cycle * static_cast<double>(_loops);
}

void TweenCore::GoTo(double position) {
    if (_killed) {
        return;
    }
    Lock();
    const double total = TotalDuration();
    const double to = std::clamp(position, 0.0, total);
    const double from = _position;
    // Standing at the end without being completed must go on: a restarted zero-length tween moves
    // from 0 to 0 and still has to fire OnComplete.
    if (_started && to == from && (_completed || to < total)) {
        return; // nothing new to show
    }
    // Each later step compares this id with _moveId, so a callback that moves or kills the tween
    // ends this older move.
    const std::uint32_t id = ++_moveId;
    _position = to;
    if (to < total) {
        _completed = false;
    }
    // Time past the delay is kept: with delay 1, a step from 0.9 to 1.1 starts the tween 0.1
    // seconds in.
    if (!_started) {
        if (to < _delay) {
            return;
        }
        // Set before the callbacks, so a move made from OnStart doesn't start the tween a second
        // time.
        _started = true;
        OnFirstStart();
        if (Superseded(id) || !Fire(_onStart, id)) {
            return;
        }
    } else if (to < _delay && from <= _delay) {
        return; // waiting out the delay again after a restart
    }
    if (!Render(from, to, id) || !Fire(_onUpdate, id) || to < total) {
        return;
    }
    // Set before OnComplete, so the callback sees a finished tween. If it restarts the tween, Fire
    // returns false and the auto-kill is skipped.
    _completed = true;
    if (Fire(_onComplete, id) && _parent == nullptr && _autoKill) {
        KillNow();
    }
}

// Bumping _moveId without firing callbacks also cancels a GoTo still in progress. A negative
// position is stored as 0 but rendered as -1, which tells "before the start" from "at 0".
void TweenCore::Seek(double position) {
    if (_killed) {
        return;
    }
    Lock();
    const bool before = position < 0.0;
    const double total = TotalDuration();
    _position = std::clamp(position, 0.0, total);
    _completed = _started && !before && _position >= total;
    ++_moveId;
    if (_started) {
        RenderSilent(before ? -1.0 : _position);
    }
}

void TweenCore::CompleteNow() {
    if (_killed || _completed) {
        return;
    }
    // Needed before CycleDuration is read, because a sequence lays out its items when it locks.
    Lock();
    if (_loops < 0 && CycleDuration() > 0.0) {
        // An endless tween ends at the end of its current forward pass, on its end value.
        std::int64_t last = LoopPointAt(std::max(_position, _delay)).Loop;
        // An endless yoyo in loop 3 is running backwards, so it ends with loop 4: _loops becomes 5
        // and the total turns finite.
        if (!PlaysForward(last)) {
            ++last;
        }
        _loops = last + 1;
    }
    GoTo(TotalDuration());
}

// The flag goes up first, so a Kill from inside OnKill returns at once. OnKill runs last, from a
// local, when children and the other closures are already released.
void TweenCore::KillNow() {
    if (_killed) {
        return;
    }
    _killed = true;
    ++_moveId;
    KillChildren();
    std::function<void()> onKill;
    onKill.swap(_onKill);
    ReleaseResources();
    if (onKill) {
        onKill();
    }
}

void TweenCore::RequireOwnControl(const char* operation) const {
    if (_parent != nullptr) {
        throw std::logic_error(
            fmt::format("{}: the tween plays inside a sequence; control the sequence instead", operation));
    }
}

// Looks at the direct parent only; until that sequence locks, delay and loops of its tweens can
// still change.
void TweenCore::RequireOpenTimeline(const char* operation) const {
    if (_parent != nullptr && _parent->_locked) {
        throw std::logic_error(
            fmt::format("{}: the tween's sequence has already started, so its timeline is fixed", operation));
    }
}
