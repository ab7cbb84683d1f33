// Counting text: one tween from the shown value to the target, restarted on every new target.
#include "battle_ui/animate_value_text.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

void AnimateValueText::SetTimeAnimation(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument(fmt::format(
            "AnimateValueText on \"{}\": the animation time must be a finite number of seconds >= 0, "
            "got {}",
            GetGameObject().Name(), seconds));
    }
    _timeAnimation = seconds;
}

void AnimateValueText::SetSound(std::string sound, bool ignoreFirstTime) {
    _sound = std::move(sound);
    _ignoreFirstTimeSound = ignoreFirstTime;
}

void AnimateValueText::Inject(const Container& container) {
    _audioManager = container.TryResolve<AudioManager>();
}

void AnimateValueText::Awake() {
    _text = GetComponent<Text>();
    if (!_text) {
        throw std::logic_error("AnimateValueText on \"" + GetGameObject().Name() +
                               "\" needs a Text on the same object");
    }
    Show(_animateValueTemp);
}

void AnimateValueText::SetValue(int value) {
    _realValueTemp = static_cast<float>(value);
    Animate();
}

void AnimateValueText::Animate() {
    _tween.Kill();
    _tween = Tween::To([this] { return _animateValueTemp; }, [this](float value) { Show(value); },
                       _realValueTemp, _timeAnimation)
                 .SetUpdate(true)
                 .SetTarget(this)
                 .OnComplete([this] { _soundInstance.Stop(AudioStopMode::AllowFadeout); });
    if (!_ignoreFirstTimeSound || !_isFirstTime) {
        _soundInstance.Start();
    }
    _isFirstTime = false;
}

void AnimateValueText::Show(float value) {
    _animateValueTemp = value;
    if (Text* text = _text.Get()) {
        text->SetText(fmt::format("{}", Mathf::RoundToInt(value)));
    }
}

// A counter hidden in the middle of counting picks up where it stopped.
void AnimateValueText::OnEnable() {
    if (_audioManager && !_sound.empty() && !_soundInstance.IsValid()) {
        _soundInstance = _audioManager->CreateInstance(_sound, GetTransform().Position());
    }
    if (_animateValueTemp != _realValueTemp) {
        Animate();
    }
}

// The counter's sound is released with it; a counter enabled again makes a fresh one when it counts.
void AnimateValueText::OnDisable() {
    _tween.Kill();
    _soundInstance.Stop(AudioStopMode::AllowFadeout);
    _soundInstance.Release();
}
