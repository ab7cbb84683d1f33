// Easing curves for tweens: map linear progress in [0, 1] to eased progress.
#pragma once

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for t in [0, 1] (clamped). Exactly 0 at 0 and exactly 1 at 1, so a tween lands on its
// end value whatever the curve; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);
