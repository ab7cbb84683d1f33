// Timeline shared by value tweens and sequences: delay, loops, time easing, callbacks and kill state.
// Game code holds Tween / Sequence handles; these cores are owned by the manager (top-level tweens) or
// by the sequence they were placed in.
#pragma once

#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    void SetDelay(float seconds);
    void SetEase(Ease ease);
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled);
    void SetAutoKill(bool autoKill);
    void SetTarget(const void* target);
    void SetOnStart(std::function<void()> callback);
    void SetOnUpdate(std::function<void()> callback);
    void SetOnComplete(std::function<void()> callback);
    void SetOnKill(std::function<void()> callback);

    void Pause();
    void Play();
    void Restart();
    void Complete();
    void Kill(bool complete);

    bool IsActive() const { return !_killed; }
    bool IsComplete() const { return _completed; }
    bool IsPlaying() const;
    bool IsNested() const { return _parent != nullptr; }
    bool IsUnscaled() const { return _unscaled; }
    const void* Target() const { return _target; }

    // Manager side: a top-level tween that is neither paused nor finished moves on by delta seconds.
    bool CanAdvance() const { return !_killed && _parent == nullptr && !_paused && !_completed; }
    void Advance(double delta) { GoTo(_position + delta); }

    // Kills the tweens of target nested anywhere below this one; returns how many.
    virtual int KillNested(const void* target, bool complete);

protected:
    TweenCore() = default;

    // Length of one loop; zero-length tweens play a single pass whatever their loop count.
    virtual double CycleDuration() const = 0;
    // Fixes the timeline before the first step (sequences lay out their items here).
    virtual void Lock();
    virtual void OnFirstStart() {}
    // Shows the state at position, firing nested callbacks; false once a callback took over this tween.
    virtual bool Render(double from, double to, std::uint32_t moveId) = 0;
    // Shows the state at position without callbacks (position < 0: before anything started).
    virtual void RenderSilent(double position) = 0;
    virtual void KillChildren() {}
    // Drops every closure once killed, so captures (often the tween's own handle) are freed.
    virtual void ReleaseResources();

    float EasedFraction(double position) const;
    bool PlaysForward(std::int64_t loop) const;
    // Calls a callback slot; false when the callback killed, restarted or moved this tween.
    bool Fire(std::function<void()>& slot, std::uint32_t moveId);
    bool Superseded(std::uint32_t moveId) const { return _killed || _moveId != moveId; }

    struct LoopPoint {
        std::int64_t Loop;
        double Time;
    };
    LoopPoint LoopPointAt(double position) const;

    bool _killed = false;
    bool _locked = false;
    std::int64_t _loops = 1;
    LoopType _loopType = LoopType::Restart;

private:
    friend class SequenceCore;

    double TotalDuration() const;
    bool HasBegun() const { return _started || _locked; }
    // Moves the playhead, firing start, update and complete on the way.
    void GoTo(double position);
    // Moves the playhead silently (rewinds, loop restarts).
    void Seek(double position);
    void CompleteNow();
    void KillNow();
    void RequireOwnControl(const char* operation) const;
    void RequireOpenTimeline(const char* operation) const;

    double _delay = 0.0;
    Ease _ease = Ease::Linear;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _paused = false;
    const void* _target = nullptr;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;

    double _position = 0.0; // seconds since play, delay included
    bool _started = false;
    bool _completed = false;
    std::uint32_t _moveId = 0; // bumped by every move, so a move can tell a callback made another one
    TweenCore* _parent = nullptr;
};
