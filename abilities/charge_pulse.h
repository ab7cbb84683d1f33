// The breathing of a charging skill or support button: the fill fades in and out while the charge grows,
// and settles when the button is ready. Shared by both kinds of button, which differ only in where the fill
// settles.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

class Image;

class ChargePulse {
public:
    // settledFillAlpha: the fill's alpha once the pulse finishes.
    void Configure(Image& fill, Image& ico, float fadeMin, float fadeTime, float settledFillAlpha);
    // The base colours, taken when the button first comes up.
    void CaptureBaseColors();

    bool IsRunning() const { return _regenTween.IsActive(); }
    void Start();
    // Stops the pulse, fading the fill to its settled alpha and the icon back to its base alpha.
    void Finish();
    void Kill();

    // The look of a button whose skill runs or that waits for its first charge.
    void Dim();

private:
    ObjectRef<Image> _fill;
    ObjectRef<Image> _ico;
    float _fadeMin = 0.3f;
    float _fadeTime = 0.5f;
    float _settledFillAlpha = 0.0f;
    Color _icoBaseColor;
    Color _fillBaseColor;
    Sequence _regenTween;
    Sequence _finishTween;
};
