// Handle to a sequence: tweens, intervals and callbacks played one after another or together.
// Build it before its first update; the tweens placed in it belong to it and stop updating on their own.
#pragma once

#include "platform/tween/tween.h"
#include "platform/tween/tween_controls.h"

#include <functional>

class SequenceCore;

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    static Sequence Create();

    // Starts when everything placed so far has ended.
    Sequence& Append(const Tween& tween);
    // Starts together with the item placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // A sequence placed inside another one.
    operator Tween() const;

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}

    SequenceCore& Core(const char* operation) const;
};
