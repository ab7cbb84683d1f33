// The game's tween manager: owns every running tween, steps them once per frame step and kills them by
// target. A single static manager, since the game has one tween clock; tests reset it with KillAll().
// Main thread only.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/tween.h"

#include <functional>
#include <memory>

class Tweens {
public:
    Tweens() = delete;

    // Called by the engine once per frame step. Each tween advances by the delta of its update type;
    // tweens created during this call first move in the next one.
    static void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween of target, nested ones in sequences included (their sequence plays on without
    // them); complete: they jump to their end values first. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    // Scene teardown: kills every tween, also those created by OnKill callbacks meanwhile.
    static void KillAll();
    // Live top-level tweens and sequences (paused and finished-but-kept ones included).
    static int ActiveCount();

    // Shortcuts keyed to target, so Kill(target) stops them with their object.
    static Tween DoFade(const void* target, std::function<float()> get, std::function<void(float)> set,
                        float endAlpha, float duration);
    static Tween DoColor(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                         Color endColor, float duration);
    static Tween DoScale(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                         Vector3 endScale, float duration);
    static Tween DoScale(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                         float endScale, float duration);
    static Tween DoMove(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                        Vector3 endPosition, float duration);
    static Tween DoAnchorPos(const void* target, std::function<Vector2()> get,
                             std::function<void(Vector2)> set, Vector2 endPosition, float duration);

private:
    friend class Tween;
    friend class Sequence;

    static void Add(std::shared_ptr<TweenCore> core);
};
