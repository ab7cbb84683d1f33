// Fluent options, playback control and state queries shared by the Tween and Sequence handles.
// Every call on an empty handle or on a tween that has been killed is a harmless no-op. A tween placed in a
// sequence follows the sequence's update type, pause and auto-kill; controlling it directly is an error.
#pragma once

#include "platform/tween/tween_core.h"

#include <functional>
#include <memory>

template <class Self> class TweenControls {
public:
    // Seconds to wait before starting; only before the first update.
    Self& SetDelay(float seconds) {
        return Configure([&](TweenCore& core) { core.SetDelay(seconds); });
    }
    Self& SetEase(Ease ease) {
        return Configure([&](TweenCore& core) { core.SetEase(ease); });
    }
    // count: -1 for endless, otherwise at least 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Configure([&](TweenCore& core) { core.SetLoops(count, type); });
    }
    // true: advance on unscaled time, so it keeps running while the game is paused.
    Self& SetUpdate(bool unscaled) {
        return Configure([&](TweenCore& core) { core.SetUnscaled(unscaled); });
    }
    // false: a finished tween stays alive (complete, not playing) so it can be restarted.
    Self& SetAutoKill(bool autoKill) {
        return Configure([&](TweenCore& core) { core.SetAutoKill(autoKill); });
    }
    Self& SetTarget(const void* target) {
        return Configure([&](TweenCore& core) { core.SetTarget(target); });
    }
    Self& OnStart(std::function<void()> callback) {
        return Configure([&](TweenCore& core) { core.SetOnStart(std::move(callback)); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Configure([&](TweenCore& core) { core.SetOnUpdate(std::move(callback)); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Configure([&](TweenCore& core) { core.SetOnComplete(std::move(callback)); });
    }
    Self& OnKill(std::function<void()> callback) {
        return Configure([&](TweenCore& core) { core.SetOnKill(std::move(callback)); });
    }

    void Pause() {
        Control([](TweenCore& core) { core.Pause(); });
    }
    // Resumes a paused tween; a finished one kept by SetAutoKill(false) needs Restart.
    void Play() {
        Control([](TweenCore& core) { core.Play(); });
    }
    // Back to the start values and the delay, then plays again; OnStart does not fire a second time.
    void Restart() {
        Control([](TweenCore& core) { core.Restart(); });
    }
    // Jumps to the end value, firing what is on the way and OnComplete.
    void Complete() {
        Control([](TweenCore& core) { core.Complete(); });
    }
    // complete: jump to the end value and fire OnComplete before OnKill.
    void Kill(bool complete = false) {
        Control([complete](TweenCore& core) { core.Kill(complete); });
    }

    bool IsActive() const { return _core && _core->IsActive(); }
    // Stays true after a finished tween was auto-killed.
    bool IsComplete() const { return _core && _core->IsComplete(); }
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    const void* Target() const { return _core ? _core->Target() : nullptr; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    std::shared_ptr<TweenCore> _core;

private:
    template <class F> Self& Configure(F&& apply) {
        if (_core) {
            apply(*_core);
        }
        return static_cast<Self&>(*this);
    }
    // Holds the tween while its callbacks run: one of them may drop the handle this was called on.
    template <class F> void Control(F&& apply) {
        if (const std::shared_ptr<TweenCore> keep = _core) {
            apply(*keep);
        }
    }
};
