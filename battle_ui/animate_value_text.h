// A counter text that counts up (or down) to each new value instead of jumping to it: the battle money.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"

#include <string>

class Text;

class AnimateValueText : public Component {
public:
    // Seconds from the shown value to a new target; throws std::invalid_argument when negative or not finite.
    void SetTimeAnimation(float seconds);
    // The sound that runs while the text counts (empty: silent); with ignoreFirstTime the first count is
    // silent. Set before the object wakes.
    void SetSound(std::string sound, bool ignoreFirstTime);
    void Inject(const Container& container) override;

    // The new target; the text counts to it on unscaled time, so it moves on while the battle is paused.
    void SetValue(int value);
    float RealValue() const { return _realValueTemp; }
    float AnimateValue() const { return _animateValueTemp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Animate();
    void Show(float value);

    AudioManager* _audioManager = nullptr;
    std::string _sound;
    bool _ignoreFirstTimeSound = false;
    bool _isFirstTime = true;
    AudioInstance _soundInstance;
    float _timeAnimation = 1.0f;
    float _realValueTemp = 0.0f;
    float _animateValueTemp = 0.0f;
    ObjectRef<Text> _text;
    Tween _tween;
};
