// Button bounce sequences.
#include "core/button_bounce.h"

#include "platform/tween/transform_tweens.h"

// Plays the scale bounce as one owned sequence: Press and Release first Kill the running one, so
// two sequences of the same ButtonBounce never compete for the scale.
void ButtonBounce::Kill() {
    if (_effect && _effect->IsActive()) {
        _effect->Kill();
    }
    _effect.reset();
}

void ButtonBounce::Press(Transform& effect, const ButtonBounceSettings& settings) {
    Kill();
    _effect = Sequence::Create();
    _effect->Append(DoScale(effect, settings.CoefBloopMin, settings.TimeBloopMax)).SetUpdate(true);
}

void ButtonBounce::Release(Transform& effect, const ButtonBounceSettings& settings) {
    Kill();
    _effect = Sequence::Create();
    // With the default settings the scale goes to 1.1 in 0.14 s, then to 1 in 0.1 s.
    _effect->Append(DoScale(effect, settings.CoefBloopMax, settings.TimeBloopMax))
        .Append(DoScale(effect, 1.0f, settings.TimeBloopMin))
        .SetUpdate(true);
}
