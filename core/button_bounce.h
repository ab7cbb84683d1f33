// The press bounce shared by the game's buttons: shrink on press, overshoot and settle on release, on
// unscaled time so it plays while the battle is paused.
#pragma once

#include "platform/tween/sequence.h"

#include <optional>

class Transform;

struct ButtonBounceSettings {
    float CoefBloopMin = 0.8f;
    float CoefBloopMax = 1.1f;
    float TimeBloopMin = 0.1f;
    float TimeBloopMax = 0.14f;
};

class ButtonBounce {
public:
    void Press(Transform& effect, const ButtonBounceSettings& settings);
    void Release(Transform& effect, const ButtonBounceSettings& settings);
    void Kill();

private:
    std::optional<Sequence> _effect;
};
