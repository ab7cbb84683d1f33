// The charging pulse of the ability buttons, on real time.
#include "abilities/charge_pulse.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

// Animates the fill and icon of a charging button with two sequences; starting either one kills
// both first, so they never fight over the same colours. Configure and then CaptureBaseColors must
// run before the rest, which works from those images and colours.
void ChargePulse::Configure(Image& fill, Image& ico, float fadeMin, float fadeTime, float settledFillAlpha) {
    _fill = &fill;
    _ico = &ico;
    _fadeMin = fadeMin;
    _fadeTime = fadeTime;
    _settledFillAlpha = settledFillAlpha;
}

void ChargePulse::CaptureBaseColors() {
    _icoBaseColor = _ico->GetColor();
    _fillBaseColor = _fill->GetColor();
}

void ChargePulse::Start() {
    _finishTween.Kill();
    _regenTween.Kill();
    // Both colours are reset, so a pulse begun during a fade does not start from a half-faded
    // fill. One breath takes twice the fade time, 1 s at 0.5.
    _fill->SetColor(_fillBaseColor);
    _ico->SetColor(_icoBaseColor.WithAlpha(_fadeMin));
    _regenTween = Sequence::Create();
    _regenTween.Append(DoFade(*_fill, _fadeMin, _fadeTime))
        .Append(DoFade(*_fill, _fillBaseColor.a, _fadeTime))
        .SetLoops(-1)
        .SetUpdate(true);
}

void ChargePulse::Finish() {
    _regenTween.Kill();
    _finishTween.Kill();
    _finishTween = Sequence::Create();
    _finishTween.Append(DoFade(*_fill, _settledFillAlpha, _fadeTime))
        .Join(DoFade(*_ico, _icoBaseColor.a, _fadeTime))
        .SetUpdate(true);
}

void ChargePulse::Kill() {
    _regenTween.Kill();
    _finishTween.Kill();
}

void ChargePulse::Dim() {
    _finishTween.Kill();
    _fill->SetColor(_fillBaseColor);
    _ico->SetColor(_icoBaseColor.WithAlpha(_fadeMin));
}
